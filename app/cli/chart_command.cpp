/*
 * Runs the "chart" command's three sub-commands: genera builds a new chart or overwrites one in
 * the archive, elenco lists the archive's charts, and esporta writes one chart to a file,
 * optionally with a work, comfort zones and climate records drawn over it. runChart takes the
 * first argument as the sub-command and parses the rest into an Opzioni. It rejects unknown
 * sub-commands and stray arguments, then prepares the data folder, reads the settings and makes
 * sure an initial chart exists, in that order, before dispatching. Any option error goes through
 * Opzioni::fail, which writes the message and throws a Fail that only runChart catches and turns
 * into its exit code.
 */
#include "app/cli/chart_command.h"
#include "app/cli/input_file.h"

#include "app/cli/work_session.h"

#include "app/cli/json_writer.h"
#include "app/cli/stato_command.h"
#include "chart/chart_builder.h"
#include "chart/chart_file.h"
#include "chart/comfort_overlay.h"
#include "chart/initial_chart.h"
#include "climate/climate_overlay.h"
#include "climate/climate_reader.h"
#include "comfort/comfort_zone.h"
#include "document/settings.h"
#include "document/work_file.h"
#include "document/work_record_ops.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/number_parse.h"
#include "engine/text.h"

#include <cmath>
#include <map>
#include <optional>
#include <ostream>

namespace tarvelo::cli {

namespace {

// Every line this command writes on err starts with this text, so the messages can be told apart
// from those of other commands.
constexpr const char* Prefix = "tarvelo chart: ";

// Thrown only by Opzioni::fail and caught only in runChart, which returns the code it carries;
// this lets option errors leave from deep inside a sub-command in one step.
struct Fail {
    int code;
};

// Options of the form --name VALUE (or --name=VALUE), each at most once.
class Opzioni {
  public:
    // An argument that does not start with "--" is kept as positional. "--name=VALUE" splits at
    // the first '='. The four flags get the value "1". Any other option takes the next argument as
    // its value even if that argument starts with "--", so "--tbs-min --tbs-max 5" sets --tbs-min
    // to "--tbs-max" and leaves 5 as positional. Errors throw from the constructor, so no Opzioni
    // exists after a bad command line.
    Opzioni(std::span<const std::string> args, std::ostream& err) : err_(err) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string a = args[i];
            if (a.rfind("--", 0) != 0) {
                positional_.push_back(a);
                continue;
            }
            std::string value;
            if (const auto eq = a.find('='); eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
            } else if (a == "--json" || a == "--help" || a == "--comfort" || a == "--punti") {
                value = "1";
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                fail("manca il valore dell'opzione " + a);
            }
            // The map is keyed by the name without its value, so "--x-max=30" followed by "--x-max
            // 40" is caught as a repeat.
            if (!values_.emplace(a, value).second)
                fail("opzione ripetuta: " + a);
        }
    }
    // Each sub-command calls this first with its own names. Positional arguments are not checked
    // here, only the options.
    void allow(std::initializer_list<const char*> names) const {
        for (const auto& [k, v] : values_) {
            bool ok = false;
            for (const char* n : names)
                ok = ok || k == n;
            if (!ok)
                fail("opzione sconosciuta: " + k);
        }
    }
    bool has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> text(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }
    // An absent option gives nullopt, while one that is present but not a number fails instead of
    // being treated as absent.
    std::optional<double> number(const std::string& name) const {
        const auto t = text(name);
        if (!t)
            return std::nullopt;
        const auto v = parseNumber(*t);
        if (!v)
            fail("valore non numerico per " + name + ": \"" + *t + "\"");
        return v;
    }
    // Fractions, NaN and magnitudes above 30000 all fail the test, which also keeps the int cast
    // in range. For example "-40" gives -40, while "12.5" and "40000" both fail.
    std::optional<int> integer(const std::string& name) const {
        const auto v = number(name);
        if (!v)
            return std::nullopt;
        if (*v != std::floor(*v) || std::fabs(*v) > 30000)
            fail("il valore di " + name + " deve essere un numero intero");
        return static_cast<int>(*v);
    }
    int required(const std::string& name) const {
        const auto v = integer(name);
        if (!v)
            fail("manca l'opzione " + name);
        return *v;
    }
    const std::vector<std::string>& positional() const { return positional_; }
    // Writes the message with the help hint on err, then throws; callers may write code after it
    // as if it never returns.
    [[noreturn]] void fail(const std::string& message) const {
        err_ << Prefix << "errore: " << message << "\nPer l'aiuto: tarvelo chart --help\n";
        throw Fail{ExitBadInput};
    }

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
    std::ostream& err_;
};

// Takes the text up to the first CR, or the whole string when there is none, and converts it from
// CP1252 to UTF-8 for the text listing.
std::string primaRiga(const std::string& cp1252) {
    return cp1252ToUtf8(cp1252.substr(0, cp1252.find('\r')));
}

// The description as typed: "\n" (two characters) or a line feed starts
// the second line, stored with CR LF.
std::string descrizione(const std::string& utf8) {
    // A CR that was typed is dropped, so a CR LF pair typed by the user becomes one CR LF and not
    // two. For example "Riga1\nRiga2", typed with a backslash and n, becomes "Riga1", CR LF,
    // "Riga2".
    std::string s;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'n') {
            s += "\r\n";
            ++i;
        } else if (utf8[i] == '\n') {
            s += "\r\n";
        } else if (utf8[i] != '\r') {
            s += utf8[i];
        }
    }
    // The archive stores descriptions in CP1252, so the UTF-8 text typed by the user is converted
    // last.
    return utf8ToCp1252(s);
}

// Needs three whole-number options, with the pressure taken from --patm or from --quota but not
// both. On success only the new chart's code goes to out, so a script can capture it; every other
// message goes to err.
int genera(const Opzioni& o, const TDriveMdl& settings, ChartServices& services, std::ostream& out,
           std::ostream& err) {
    o.allow({"--tbs-min", "--tbs-max", "--x-max", "--patm", "--quota", "--descrizione",
             "--sovrascrivi", "--larghezza", "--altezza"});
    ParametriChart p;
    p.tbsMin = o.required("--tbs-min");
    p.tbsMax = o.required("--tbs-max");
    p.xMax = o.required("--x-max");
    // Checked before either option is read, so giving both always fails, even when each value
    // would be valid on its own.
    if (o.has("--patm") && o.has("--quota"))
        o.fail("indicare la pressione con --patm oppure con --quota, non con entrambe");
    if (const auto patm = o.number("--patm"))
        p.Patm = *patm;
    else if (const auto quota = o.number("--quota")) {
        if (std::string m = verificaQuota(*quota); !m.empty())
            o.fail(m);
        // The altitude passes verificaQuota first, where a non-empty message means it is rejected;
        // the pressure derived from it is then rounded to a whole number of pascals.
        p.Patm = std::round(pressureFromAltitude(*quota));
    }
    // Without --descrizione the text is built here already in the stored form, with its CR LF and
    // two lines, so it does not pass through descrizione(). For example tbs -10 to 50 gives a
    // first line starting "Diagramma -10...50".
    p.descrizione = o.text("--descrizione")
                        ? descrizione(*o.text("--descrizione"))
                        : "Diagramma " + std::to_string(p.tbsMin) + "..." +
                              std::to_string(p.tbsMax) + " \xB0" + "C, " +
                              FloatToStrFixed(p.Patm, 12, 0) + " Pa\r\nDiagramma psicrometrico";
    AreaVideo area;
    area.width = o.integer("--larghezza").value_or(1000);
    area.height = o.integer("--altezza").value_or(700);
    // When --sovrascrivi is absent, generaChart gets code 0 and true; when it is given, it gets
    // that code and false.
    const auto overwrite = o.integer("--sovrascrivi");
    const RisultatoGenerazione r = generaChart(p, overwrite.value_or(0), !overwrite,
                                               settings.archivio(), services.misura(), area);
    if (!r.esito.ok) {
        err << Prefix << "errore: " << r.esito.errore << "\n";
        // erroreDisco decides between a read or write failure (exit 1) and unusable data (exit 2).
        return r.erroreDisco ? ExitIo : ExitBadInput;
    }
    out << r.codice << "\n";
    return ExitOk;
}

// Reads the defaults, then the header of each code from 1 to NumChart. A JSON form and a text form
// are built side by side and only one is printed. A header that cannot be read stops the listing
// with ExitIo and nothing written on out; a damaged header is still listed and makes the final
// result ExitIo.
int elenco(const Opzioni& o, const TDriveMdl& settings, std::ostream& out, std::ostream& err) {
    o.allow({"--json"});
    const ArchivioDefault archivio = settings.archivio();
    TDefault d;
    if (Esito e = archivio.leggiDefault(d); !e.ok) {
        err << Prefix << "errore: " << e.errore << "\n";
        return ExitIo;
    }
    JsonWriter j;
    j.beginObject();
    j.integer("ChartDefault", d.ChartDefault);
    j.beginArray("Chart");
    std::string text = "codice  tbs [°C]      x [g/kg]  Patm [Pa]  descrizione\n";
    bool danneggiati = false;
    // With NumChart 0 the listing is only the column heading, or an empty "Chart" array in JSON.
    for (int code = 1; code <= d.NumChart; ++code) {
        TTestataChart h;
        if (Esito e = archivio.leggiTestataChart(code, h); !e.ok) {
            err << Prefix << "errore: " << e.errore << "\n";
            return ExitIo;
        }
        // A header that no chart could be drawn from is named as damaged,
        // not listed with the values it holds.
        Esito valida = verificaIntestazione(h, VersioneStampa);
        // The video check runs only when the print check passes, so the reported error is always
        // the first check that failed.
        if (valida.ok)
            valida = verificaIntestazione(h, VersioneVideo);
        if (!valida.ok) {
            danneggiati = true;
            j.beginObject();
            j.integer("codice", code);
            j.string("errore", valida.errore);
            j.endObject();
            char line[32];
            // "%3d" right-aligns the code in three columns and a '*' marks the default chart; for
            // example code 2 as the default gives "  2*" before the spaces.
            std::snprintf(line, sizeof line, "%3d%s   ", code, code == d.ChartDefault ? "*" : " ");
            text += line + std::string("intestazione non valida: ") + valida.errore + "\n";
            continue;
        }
        j.beginObject();
        j.integer("codice", code);
        j.string("descrizione", cp1252ToUtf8(h.description.testo()));
        j.integer("tbsMin", h.tbsMin);
        j.integer("tbsMax", h.tbsMax);
        j.integer("xMax", h.xMax);
        j.number("Patm", h.pressure);
        j.endObject();
        char line[160];
        // Signed fields keep the columns aligned. For example tbs -10 and 50 print as " -10 ...
        // +50", and "%-4d" left-aligns xMax 30 as "30  ".
        std::snprintf(line, sizeof line, "%3d%s   %+4d ... %+4d  0 ... %-4d %9s  ", code,
                      code == d.ChartDefault ? "*" : " ", h.tbsMin, h.tbsMax, h.xMax,
                      FloatToStrFixed(h.pressure, 12, 0).c_str());
        text += line + primaRiga(h.description.testo()) + "\n";
    }
    j.endArray();
    j.endObject();
    // Only the chosen form goes to out; the message about damaged headers always goes to err.
    out << (o.has("--json") ? j.str() : text);
    if (danneggiati)
        err << Prefix << "errore: il catalogo contiene diagrammi con l'intestazione non valida\n";
    return fineUscita(out, err, Prefix, danneggiati ? ExitIo : ExitOk);
}

// Needs exactly two positional arguments: the chart code and the target file. The header is read
// first, and the pressure it holds also sets the comfort zones. Each overlay is checked before
// anything is written, so a bad work, zone or climate file ends the command with no file produced.
int esporta(const Opzioni& o, const TDriveMdl& settings, ChartServices& services,
            std::ostream& err) {
    o.allow({"--versione", "--dpi", "--lavoro", "--comfort", "--clima", "--punti"});
    if (o.positional().size() != 2)
        o.fail("indicare il codice del diagramma e il file da scrivere");
    const auto code = parseNumber(o.positional()[0]);
    // The code must be a whole number from 1 to 65535; "3.0" is accepted as 3, while "0" and "2.5"
    // are rejected.
    if (!code || *code != std::floor(*code) || *code < 1 || *code > 65535)
        o.fail("codice di diagramma non valido: " + o.positional()[0]);
    const std::string versione = o.text("--versione").value_or("stampa");
    if (versione != "stampa" && versione != "video")
        o.fail("--versione vuole \"stampa\" o \"video\"");
    const int dpi = o.integer("--dpi").value_or(300);
    if (dpi < 10 || dpi > 1200)
        o.fail("--dpi deve stare tra 10 e 1200");
    TTestataChart h;
    if (Esito e = settings.archivio().leggiTestataChart(static_cast<int>(*code), h); !e.ok) {
        err << Prefix << "errore: " << e.errore << "\n";
        // A code the archive cannot give a header for is reported as unusable input (exit 2), not
        // as a read error.
        return ExitBadInput;
    }
    // A work drawn over the chart: read as "Apri" reads it, its states
    // placed with the scale of the chart exported.
    std::optional<FoglioLetto> foglio;
    if (const auto path = o.text("--lavoro")) {
        const TestataLetta t = leggiTestata(*path);
        // The optional is filled before reading, so leggiFoglio has an object to write into.
        foglio.emplace();
        // leggiTestata has three outcomes: a recognised file is read as a work sheet, a missing
        // one gets the unreadable-file message, and anything else is named as not a work.
        Esito letto =
            t.esito == Riconoscimento::Riconosciuto
                ? leggiFoglio(*path, settings.archivio(), *foglio)
                : Esito::fallito(t.esito == Riconoscimento::Mancante
                                     ? fileNonLeggibile(*path)
                                     : "il file " + *path + " non è un lavoro riconosciuto");
        // Values are checked only once the read has succeeded; NaN or infinite values inside a
        // work that reads correctly still stop the export.
        if (letto.ok && !valoriFiniti(foglio->lavoro))
            letto = Esito::fallito("il lavoro " + *path +
                                   " contiene valori non numerici (NaN o infiniti)");
        if (!letto.ok) {
            err << Prefix << "errore: " << letto.errore << "\n";
            return ExitBadInput;
        }
    }
    // The comfort zones of the folder's settings; both seasons when the
    // settings show neither, since they were asked for.
    std::optional<SovrapposizioneComfort> comfort;
    Sovrapposizioni sovrapposizioni;
    if (o.has("--comfort")) {
        std::vector<std::string> avvisi;
        ComfortSettings c = readComfortSettingsFile(settings.fileCartelle(), avvisi);
        for (const std::string& a : avvisi)
            err << Prefix << "avviso: " << a << "\n";
        if (!c.showSummer && !c.showWinter)
            c.showSummer = c.showWinter = true;
        for (const ZoneRequest& r :
             shownZoneRequests(c, h.pressure > 0 ? h.pressure : PatmStandard))
            if (const ComfortZone z = comfortZone(r); z.empty()) {
                err << Prefix << "errore: zona di comfort vuota: "
                    << (z.error.empty() ? checkZoneRequest(r) : z.error) << "\n";
                return ExitBadInput;
            }
        comfort.emplace(c);
        // The list holds a pointer into the optional, which stays valid because comfort is not
        // emplaced again before the export.
        sovrapposizioni.push_back(&*comfort);
    }
    // A climate year's records, under the comfort zones: their density, or
    // one dot per record with --punti.
    std::optional<SovrapposizioneClima> clima;
    // This is checked after the comfort zones, so their warnings may already be on err when the
    // command fails here.
    if (o.has("--punti") && !o.has("--clima"))
        o.fail("--punti vale solo con --clima");
    if (const auto path = o.text("--clima")) {
        EsitoClima letto = leggiFileClima(*path);
        // A read that succeeds with no usable record is turned into a data failure naming how many
        // records were discarded; its erroreLettura is false, so the command exits with 2.
        if (letto.ok && letto.anno.record.empty())
            letto = {false,
                     false,
                     "il file " + *path + " non ha record utilizzabili (" +
                         std::to_string(letto.anno.scartati()) + " scartati)",
                     {}};
        if (!letto.ok) {
            err << Prefix << "errore: " << testoVisibile(letto.errore) << "\n";
            return letto.erroreLettura ? ExitIo : ExitBadInput;
        }
        clima.emplace(std::make_shared<const AnnoClimatico>(std::move(letto.anno)),
                      o.has("--punti") ? ModoClima::Punti : ModoClima::Densita);
        // The climate overlay gets the comfort zones so its legend can give each zone's share of
        // the records.
        if (comfort)
            clima->setComfort(&*comfort);
        // Put at the front of the list, ahead of the comfort overlay.
        sovrapposizioni.insert(sovrapposizioni.begin(), &*clima);
    }
    const Esito e = services.esporta(settings.DIR_ARCHIVI, static_cast<int>(*code), h,
                                     o.positional()[1], versione == "video", dpi,
                                     foglio ? &foglio->lavoro : nullptr, sovrapposizioni);
    if (!e.ok) {
        err << Prefix << "errore: " << e.errore << "\n";
        // An error whose text mentions "formato" counts as unusable input (exit 2); any other
        // export error counts as a write error (exit 1).
        return e.errore.find("formato") != std::string::npos ? ExitBadInput : ExitIo;
    }
    return ExitOk;
}

} // namespace

const char* chartHelp() {
    return "Uso:\n"
           "  tarvelo [--dati CARTELLA] chart genera --tbs-min T --tbs-max T --x-max X\n"
           "          [--patm PA | --quota M] [--descrizione TESTO] [--sovrascrivi CODICE]\n"
           "          [--larghezza L --altezza A]\n"
           "  tarvelo [--dati CARTELLA] chart elenco [--json]\n"
           "  tarvelo [--dati CARTELLA] chart esporta CODICE FILE [--versione stampa|video]\n"
           "          [--dpi N] [--lavoro LAVORO.TRV] [--comfort] [--clima FILE [--punti]]\n"
           "\n"
           "genera   crea un diagramma nell'archivio (nuovo codice, o sovrascrive CODICE)\n"
           "         e ne scrive il codice; tbs in °C, x in g/kg (numeri interi); la\n"
           "         versione video è per un'area di L×A pixel (predefinita 1000×700);\n"
           "         nella descrizione \"\\n\" separa le due righe\n"
           "elenco   i diagrammi dell'archivio: codice (* il predefinito), campi, pressione\n"
           "esporta  scrive il diagramma come PNG, SVG o PDF secondo l'estensione di FILE:\n"
           "         la versione di stampa (predefinita) sul foglio con i titoli degli assi,\n"
           "         o quella video alla sua dimensione; --dpi per il PNG di stampa (300);\n"
           "         --lavoro disegna sul diagramma i trattamenti e i punti del lavoro, come\n"
           "         la finestra del diagramma (video) o come il foglio di stampa (stampa);\n"
           "         --comfort disegna le zone di comfort di [COMFORT] in TARVEX.INI (estiva\n"
           "         e invernale se le impostazioni non ne mostrano alcuna);\n"
           "         --clima disegna la densità dei record di un file climatico (EPW o CSV)\n"
           "         per cella del diagramma, con la legenda; con --punti un punto per\n"
           "         record, colorato per mese; con --comfort la legenda dà la quota dei\n"
           "         record in ogni zona di comfort\n"
           "\n"
           "Codici di uscita: 0 riuscito; 1 errore di lettura o scrittura; 2 dati errati.\n";
}

// With no arguments the help goes to err with exit 2; "--help" or "-h" as the first argument sends
// it to out with exit 0. Everything after that may throw Fail, which is turned into the return
// value here.
int runChart(std::span<const std::string> args, const std::string& dataFolder,
             ChartServices* services, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            (args.empty() ? err : out) << chartHelp();
            return args.empty() ? ExitBadInput : ExitOk;
        }
        const std::string sub = args[0];
        // The options are parsed before the sub-command is checked, so a malformed option is
        // reported even when the sub-command is unknown.
        const Opzioni o(args.subspan(1), err);
        // "--help" after any sub-command, even an unknown one, prints the help, as long as the
        // options parse.
        if (o.has("--help")) {
            out << chartHelp();
            return ExitOk;
        }
        if (sub != "genera" && sub != "elenco" && sub != "esporta")
            o.fail("sotto-comando sconosciuto: " + sub + " (genera, elenco, esporta)");
        // Only esporta takes positional arguments; the other two reject the first one they find.
        if (sub != "esporta" && !o.positional().empty())
            o.fail("argomento inatteso: " + o.positional()[0]);
        // Checked before the data folder is touched, so a build without graphics leaves the folder
        // unchanged.
        if (!services) {
            err << Prefix << "errore: la grafica non è disponibile in questa versione\n";
            return ExitIo;
        }
        std::vector<std::string> creati;
        if (Esito e = preparaCartellaDati(dataFolder, creati); !e.ok) {
            err << Prefix << "errore: " << e.errore << "\n";
            return ExitIo;
        }
        const TDriveMdl settings = TDriveMdl::crea(dataFolder);
        for (const std::string& a : settings.avvisi)
            err << Prefix << "attenzione: " << a << "\n";
        bool creato = false;
        // Runs before every sub-command. Its notice goes on err, so out still carries only the
        // sub-command's own result.
        if (Esito e = assicuraChartIniziale(settings, services->misura(), creato); !e.ok) {
            err << Prefix << "errore: " << e.errore << "\n";
            return ExitIo;
        }
        if (creato)
            err << Prefix << "creato il diagramma iniziale 1\n";
        if (sub == "genera")
            return genera(o, settings, *services, out, err);
        if (sub == "elenco")
            return elenco(o, settings, out, err);
        return esporta(o, settings, *services, err);
    } catch (const Fail& f) {
        return f.code;
    }
}

} // namespace tarvelo::cli
