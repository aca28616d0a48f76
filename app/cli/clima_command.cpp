/*
 * Runs the "clima" command. It reads an EPW or CSV climate file at the site pressure, optionally
 * leaves out suspect records, and reports on err the records discarded as out of range (up to a
 * limit). It then prints a summary of the year as text or JSON. With --impianto it opens a work
 * file, takes its plant scheme, runs it over every record (in parallel threads, optionally writing
 * one CSV row per record) and adds that result to the summary. Option errors come back from
 * leggiOpzioni as text rather than as exceptions, and each failure maps to exit 1 for reading or
 * writing and exit 2 for unusable data or options.
 */
#include "app/cli/clima_command.h"

#include "app/cli/clima_plant.h"
#include "app/cli/clima_report.h"
#include "app/cli/input_file.h"
#include "app/cli/output_file.h"
#include "app/cli/stato_command.h"
#include "app/cli/work_session.h"
#include "climate/climate_reader.h"
#include "climate/operating_hours.h"
#include "climate/suspect_records.h"
#include "document/work_record_ops.h"
#include "engine/altitude.h"
#include "engine/number_parse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>

namespace tarvelo::cli {

namespace {

constexpr const char* Prefix = "tarvelo clima: ";
// Records left out for a reason of their own, each named up to this many.
constexpr std::size_t FuoriCampoNominati = 20;

// Filled only by leggiOpzioni; every optional stays empty unless its option was given.
struct OpzioniClima {
    std::string file;
    bool json = false;
    bool escludiSospetti = false;
    std::optional<ZonaClima> zona;
    PressioneSito pressione;
    std::optional<std::string> impianto, csv;
    // leggiOpzioni only ever sets 1 to 256, so 0 always means the option was not given.
    int thread = 0; // every core
    // Over the work's year settings.
    std::optional<std::pair<int, int>> orario, giorni;
    bool regolazione = false;
};

// "T1,X1:T2,X2:..." in °C and g/kg.
std::optional<ZonaClima> leggiZona(const std::string& testo, std::string& errore) {
    ZonaClima zona;
    std::size_t inizio = 0;
    for (;;) {
        // On the last vertex find returns npos, and substr then takes the rest of the string.
        const std::size_t fine = testo.find(':', inizio);
        const std::string vertice = testo.substr(inizio, fine - inizio);
        // The comma parts a vertex's two numbers: a decimal comma would be
        // read as a third.
        const std::size_t virgola = std::count(vertice.begin(), vertice.end(), ',') == 1
                                        ? vertice.find(',')
                                        : std::string::npos;
        const std::optional<double> t =
            virgola == std::string::npos ? std::nullopt : parseNumber(vertice.substr(0, virgola));
        const std::optional<double> x =
            virgola == std::string::npos ? std::nullopt : parseNumber(vertice.substr(virgola + 1));
        if (!t || !x) {
            errore = "--zona vuole i vertici come T,X separati da \":\" (°C e g/kg, con il "
                     "punto decimale), non \"" +
                     vertice + "\"";
            return std::nullopt;
        }
        zona.push_back({*t, *x / 1000.0});
        if (fine == std::string::npos)
            break;
        inizio = fine + 1;
    }
    if (std::string m = verificaZona(zona); !m.empty()) {
        errore = m;
        return std::nullopt;
    }
    return zona;
}

// Empty when the options are usable, otherwise why not.
std::string leggiOpzioni(std::span<const std::string> args, OpzioniClima& o, bool& aiuto) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            aiuto = true;
            return {};
        }
        if (a == "--json") {
            o.json = true;
        } else if (a == "--escludi-sospetti") {
            o.escludiSospetti = true;
        } else if (a == "--regolazione") {
            o.regolazione = true;
        } else if (a == "--zona" || a == "--patm" || a == "--quota" || a == "--impianto" ||
                   a == "--csv" || a == "--thread" || a == "--orario" || a == "--giorni") {
            // An empty next argument counts as a missing value.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return "manca il valore di " + a;
            const std::string& v = args[++i];
            if (a == "--orario" || a == "--giorni") {
                const std::optional<std::pair<int, int>> n = leggiIntervallo(v);
                const bool ore = a == "--orario";
                if (!n)
                    return a + " vuole " +
                           (ore ? "H1-H2, ore intere da 0 a 24 (es. 8-18)"
                                : "D1-D2, giorni da 1 (lunedì) a 7 (domenica) "
                                  "(es. 1-5)") +
                           ", non \"" + v + "\"";
                // The range passes the hours or days check as well as the parse; a non-empty
                // message rejects it.
                if (std::string m = ore ? verificaOre(n->first, n->second, a)
                                        : verificaGiorni(n->first, n->second, a);
                    !m.empty())
                    return m;
                (ore ? o.orario : o.giorni) = n;
                continue;
            }
            if (a == "--impianto" || a == "--csv") {
                (a == "--impianto" ? o.impianto : o.csv) = v;
                continue;
            }
            if (a == "--thread") {
                const std::optional<double> n = parseNumber(v);
                if (!n || *n != std::floor(*n) || *n < 1 || *n > 256)
                    return "--thread vuole un numero intero da 1 a 256";
                o.thread = static_cast<int>(*n);
                continue;
            }
            if (a == "--zona") {
                std::string errore;
                if (o.zona = leggiZona(v, errore); !o.zona)
                    return errore;
                continue;
            }
            // Only --patm and --quota reach this point; infinities and NaN are rejected here, and
            // their ranges are checked after the loop.
            const std::optional<double> n = parseNumber(v);
            if (!n || !std::isfinite(*n))
                return a + " vuole un numero, non " + v;
            (a == "--patm" ? o.pressione.patm : o.pressione.quota) = *n;
        } else if (a.rfind("--", 0) == 0) {
            return "opzione sconosciuta: " + a;
        } else if (!o.file.empty()) {
            return "un file solo, non anche " + a;
        } else {
            o.file = a;
        }
    }
    if (o.file.empty())
        return "manca il file dei dati climatici (EPW o CSV)";
    // The plant-only options are refused without --impianto; a thread count counts as given
    // whenever it is non-zero.
    if (!o.impianto && (o.csv || o.thread || o.orario || o.giorni || o.regolazione))
        return "--csv, --thread, --orario, --giorni e --regolazione valgono solo con --impianto";
    if (o.pressione.patm && o.pressione.quota)
        return "indicare la pressione con --patm oppure con --quota, non con entrambe";
    // At most one of the two is set here, and the check's own message, empty when the value is
    // fine, becomes the result.
    if (o.pressione.patm)
        return verificaPressione(*o.pressione.patm);
    if (o.pressione.quota)
        return verificaQuota(*o.pressione.quota);
    return {};
}

// The plant scheme of the work file `percorso`: ExitOk with `schema` set,
// or the exit code after the reason on `err`.
int apriSchema(const std::string& percorso, const std::string& dataFolder, ChartServices* chart,
               std::ostream& err, std::optional<SchemaAnnuale>& schema, LimitiVerifiche& limiti,
               ComfortSettings& comfort) {
    // Checks the file itself first, so a missing file ends with exit 1 before any session is
    // opened.
    if (std::string m = fileNonLeggibile(percorso); !m.empty()) {
        err << Prefix << "errore: " << m << "\n";
        return ExitIo;
    }
    std::optional<SessioneLavoro> sessione;
    if (int codice = apriSessione(dataFolder, chart, Prefix, false, err, sessione);
        codice != ExitOk)
        return codice;
    CommandLineUi ui;
    Documento doc(sessione->settings, sessione->defaults);
    // The header is initialised before the file is opened into the document.
    doc.inizializzaTestata(ui.dataBreve());
    if (!doc.apriPercorso(ui, percorso, false)) {
        err << Prefix << "errore: " << messaggioInRiga(ui.messaggio) << "\n";
        return ExitBadInput;
    }
    const TLavoro& l = doc.lavoro;
    // The work's values are checked before its scheme, so a work with a bad number is refused
    // without a scheme check.
    if (const std::string v = valoreNonValido(l); !v.empty()) {
        err << Prefix << "errore: il lavoro contiene un valore non valido (" << v
            << "): nessun calcolo\n";
        return ExitBadInput;
    }
    if (const std::string m = verificaSchemaAnnuale(l); !m.empty()) {
        err << Prefix << "errore: " << percorso << ": " << m << "\n";
        return ExitBadInput;
    }
    // The three outputs are set only here, after every check has passed; on any failure they keep
    // the values they came with.
    schema = preparaSchemaAnnuale(l);
    limiti = sessione->settings.verifiche;
    comfort = sessione->comfort;
    return ExitOk;
}

} // namespace

const char* climaHelp() {
    return "Uso:\n"
           "  tarvelo clima FILE [--json] [--zona T1,X1:T2,X2:...] [--patm PA | --quota M]\n"
           "                [--escludi-sospetti]\n"
           "                [--impianto LAVORO.TRV [--csv USCITA.csv] [--thread N]\n"
           "                 [--orario H1-H2] [--giorni D1-D2] [--regolazione]]\n"
           "\n"
           "Legge un file climatico, EPW oppure CSV (colonne mese, giorno, ora, tbs e una tra\n"
           "UR [%], tdp [°C], x [g/kg]; facoltativa patm [Pa]), calcola lo stato dell'aria di\n"
           "ogni record e mostra la località, le condizioni di progetto (riscaldamento 99,6 e\n"
           "99 %, raffreddamento 0,4, 1 e 2 % con il bulbo umido coincidente,\n"
           "deumidificazione e entalpia 0,4 %) e la tabella dei mesi.\n"
           "\n"
           "  --json        il risultato in JSON (°C, x in kg/kg, h in J/kg)\n"
           "  --zona ...    conta i record dentro il poligono dei vertici dati\n"
           "                (tbs in °C, x in g/kg)\n"
           "  --patm PA     la pressione del sito, al posto di quella della quota del file\n"
           "  --quota M     la quota del sito, al posto di quella del file\n"
           "  --escludi-sospetti\n"
           "                lascia fuori dal calcolo i record sospetti (un salto di oltre\n"
           "                15 K in un'ora, la rugiada sopra il bulbo secco), che\n"
           "                altrimenti sono usati e solo elencati\n"
           "  --impianto LAVORO.TRV\n"
           "                fa funzionare lo schema d'impianto del lavoro (A..F) per ogni\n"
           "                record: tbsEst e UREst dal record, gli altri dati come da\n"
           "                progetto; gli schemi estivi (A, B, C) trattano i record più\n"
           "                caldi o più umidi dell'ambiente, quelli invernali (D, E, F) i\n"
           "                record più freddi; mostra i record calcolati, gli errori,\n"
           "                l'energia e i picchi di ogni trattamento e i mesi\n"
           "  --csv FILE    con --impianto: una riga per record, con le colonne di\n"
           "                \"impianto --csv\"\n"
           "  --thread N    con --impianto: i thread del calcolo (di norma tutti i core)\n"
           "  --orario H1-H2\n"
           "                con --impianto: l'impianto funziona nelle ore da H1 a H2 (un\n"
           "                record la cui ora, di fine intervallo 1..24, cade in H1+1..H2);\n"
           "                gli altri record sono \"fuori orario\", contati e senza energia\n"
           "  --giorni D1-D2\n"
           "                con --impianto: i giorni di funzionamento, 1 lunedì .. 7\n"
           "                domenica (il giorno della settimana dal DATA PERIODS dell'EPW,\n"
           "                dalla colonna anno del CSV, altrimenti da lunedì 1 gennaio)\n"
           "  --regolazione\n"
           "                con --impianto: regolazione ai carichi parziali dove il calcolo di\n"
           "                progetto non si fa (batteria a secco, umidificatore o\n"
           "                riscaldamento spento, free cooling, mezza stagione, ambiente\n"
           "                fuori progetto)\n"
           "Senza queste opzioni valgono quelle salvate nel lavoro (di norma tutte le ore\n"
           "di tutti i giorni, senza regolazione). Il carico sensibile di ogni ora segue la\n"
           "retta dei carichi del lavoro: Csens + UA·(t - tbsEst) d'estate, Csens +\n"
           "UA·(tbsEst - t) d'inverno (UA 0: i carichi di progetto in ogni ora).\n"
           "\n"
           "I record senza una pressione propria si calcolano alla pressione del sito (un\n"
           "CSV senza --patm né --quota: 101325 Pa). I record con valori mancanti e quelli\n"
           "fuori dal campo di calcolo (aria soprassatura compresa) sono scartati e contati.\n"
           "\n"
           "Codici di uscita: 0 fatto; 1 file che non esiste o non si legge, o errore di\n"
           "scrittura; 2 file inutilizzabili (anche una cartella, una pipe, un dispositivo)\n"
           "od opzioni inutilizzabili.\n";
}

int runClima(std::span<const std::string> args, const std::string& dataFolder, ChartServices* chart,
             std::ostream& out, std::ostream& err) {
    OpzioniClima o;
    bool aiuto = false;
    // Option errors are reported before the help check, with a hint pointing to the help.
    if (std::string errore = leggiOpzioni(args, o, aiuto); !errore.empty()) {
        err << Prefix << "errore: " << errore << "\n"
            << "Per l'aiuto: tarvelo clima --help\n";
        return ExitBadInput;
    }
    if (aiuto) {
        out << climaHelp();
        return ExitOk;
    }
    // The reader tells a folder, a pipe or a device from a file itself, as
    // for every window and command that opens a climate file.
    EsitoClima letto = leggiFileClima(o.file, o.pressione);
    if (!letto.ok) {
        err << Prefix << "errore: " << testoVisibile(letto.errore) << "\n";
        return letto.erroreLettura ? ExitIo : ExitBadInput;
    }
    // Runs before anything is counted or summarised, so the suspect records are missing from every
    // figure that follows.
    if (o.escludiSospetti)
        escludiSospetti(letto.anno);
    const AnnoClimatico& anno = letto.anno;
    for (std::size_t i = 0; i < anno.fuoriCampo.size() && i < FuoriCampoNominati; ++i)
        err << Prefix << "attenzione: riga " << anno.fuoriCampo[i].riga
            << ": record scartato: " << anno.fuoriCampo[i].motivo << "\n";
    if (anno.fuoriCampo.size() > FuoriCampoNominati)
        err << Prefix << "attenzione: altri " << anno.fuoriCampo.size() - FuoriCampoNominati
            << " record scartati perché fuori dal campo di calcolo\n";
    // Even when records were read, having none usable is a data failure, exit 2.
    if (anno.record.empty()) {
        err << Prefix << "errore: il file non ha record utilizzabili (" << anno.scartati()
            << " scartati)\n";
        return ExitBadInput;
    }

    // The summary is built first; the plant result is added into it afterwards.
    RiepilogoClima r = riepilogoClima(anno, o.file, o.zona);
    if (o.impianto) {
        std::optional<SchemaAnnuale> schema;
        LimitiVerifiche limiti;
        ComfortSettings comfort{};
        if (int codice = apriSchema(*o.impianto, dataFolder, chart, err, schema, limiti, comfort);
            codice != ExitOk)
            return codice;
        // The hours and days from the command line replace those saved in the work; those not
        // given keep the work's values.
        if (o.orario)
            std::tie(schema->orario.oraInizio, schema->orario.oraFine) = *o.orario;
        if (o.giorni)
            std::tie(schema->orario.giornoInizio, schema->orario.giornoFine) = *o.giorni;
        // The option can only switch regulation on, never off when the work has it on.
        schema->regolazione = schema->regolazione || o.regolazione;
        std::optional<OutputFile> csv;
        // The CSV target is opened before the year is run, so a target that cannot be opened stops
        // the command before any calculation.
        if (o.csv) {
            csv.emplace(*o.csv, out);
            if (!csv->isOpen()) {
                err << Prefix << "errore: " << csv->openError() << "\n";
                return ExitIo;
            }
        }
        // A thread count of 0 is passed when --thread was not given.
        r.impianto = corsaAnnualeInParallelo(*schema, anno, o.thread,
                                             csv ? &csv->stream() : nullptr, limiti, &comfort);
        // With a recovery, the same year without it, for what it saves.
        if (schema->recupero)
            r.impianto->senzaRecupero = corsaSenzaRecupero(*schema, anno, o.thread);
        std::string problema;
        // The CSV is committed after the run; if that fails the command exits with 1 and prints no
        // report.
        if (csv && !csv->commit(problema)) {
            err << Prefix << "errore: " << problema << "\n";
            return ExitIo;
        }
        // Records that could not be calculated only cause a warning; the command still ends with
        // the report and exit 0.
        if (r.impianto->falliti > 0)
            err << Prefix << "attenzione: " << r.impianto->falliti << " record su "
                << anno.record.size() << " non serviti (un errore di calcolo): l'energia "
                << "dell'anno è incompleta\n";
    }
    OutputFile target("", out);
    target.stream() << (o.json ? climaJson(r) : climaTesto(r));
    std::string problema;
    // A failed commit of the report gives exit 1 even though every calculation succeeded.
    if (!target.commit(problema)) {
        err << Prefix << "errore: " << problema << "\n";
        return ExitIo;
    }
    return ExitOk;
}

} // namespace tarvelo::cli
