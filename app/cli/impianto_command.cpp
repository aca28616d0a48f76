/*
 * Runs the `impianto` command. It parses the options and opens a session on the data folder, then
 * builds a new work on the default chart. It loads the chosen scheme's sample data and applies
 * each --set through impostaCampo. With --csv the prepared work becomes the base that
 * runImpiantoBatch copies for every row. Otherwise a single calculation runs, with or without
 * part-load control, under the work's chart pressure held in the global Patm. Its logs are
 * written, the work is optionally saved, and it is printed as text or JSON, with suggestions when
 * the run failed.
 */
#include "app/cli/impianto_command.h"

#include "app/cli/impianto_batch.h"
#include "app/cli/output_file.h"
#include "app/cli/stato_command.h"
#include "app/cli/work_json.h"
#include "app/cli/work_report.h"
#include "app/cli/work_session.h"
#include "document/document.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "engine/number_parse.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"
#include "plants/regolazione.h"
#include "plants/suggerimenti.h"
#include "treatments/risult_log.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace tarvelo::cli {

namespace {

// Put before every error line this file writes to `err`, so each message names the command.
constexpr const char* Prefix = "tarvelo impianto: ";

// Sets one zone-data field by its record name; an error text otherwise.
std::optional<std::string> impostaCampo(TLavoro& l, const std::string& nome,
                                        const std::string& testo) {
    // Plain real fields: any finite number is stored as given, with no range. The member pointers
    // let one loop below serve every name.
    const std::pair<const char*, double TLavoro::*> reali[] = {
        {"tbsInt", &TLavoro::tbsInt}, {"URInt", &TLavoro::URInt},   {"tbsEst", &TLavoro::tbsEst},
        {"UREst", &TLavoro::UREst},   {"tbsImm", &TLavoro::tbsImm}, {"tH2O", &TLavoro::tH2O},
        {"Csens", &TLavoro::Csens},   {"Clat", &TLavoro::Clat},     {"Cx", &TLavoro::Cx},
        {"Volume", &TLavoro::Volume}, {"Qrinn", &TLavoro::Qrinn},   {"Qimm", &TLavoro::Qimm},
        {"tSup", &TLavoro::tSup},     {"URD", &TLavoro::URD},       {"xPick", &TLavoro::xPick},
    };
    // Choice fields stored as small integers. Names that start with "um" accept 0..2 (kg/s, l/s,
    // m3/h); the others accept 0..1.
    const std::pair<const char*, std::uint8_t TLavoro::*> scelte[] = {
        {"flgCx", &TLavoro::flgCx},       {"flgQimm", &TLavoro::flgQimm},
        {"umQrinn", &TLavoro::umQrinn},   {"umQimm", &TLavoro::umQimm},
        {"flgXPick", &TLavoro::flgXPick}, {"flgRegolazione", &TLavoro::flgRegolazione},
    };
    // Parsed once for every branch. Each branch rejects a missing or out-of-range value with its
    // own message, so no text reaches the record unchecked.
    const std::optional<double> v = parseNumber(testo);
    // The zone's losses per kelvin: kW/K here as in the dialog, W/K in the
    // record.
    if (nome == "UA") {
        // The bound is MaxUA, held in W/K, divided by 1000 so it compares in kW/K. For example,
        // UA=2.5 passes and is stored as 2500 W/K.
        if (!v || !std::isfinite(*v) || *v < 0 || *v > MaxUA / 1000.0)
            return "UA (kW/K) vale da 0 a 1000000, non " + testo;
        l.UA = *v * 1000.0;
        return std::nullopt;
    }
    // The unit's recovery and fans: each within its range.
    if (nome == "RecBypassT") {
        // Empty: no bypass control.
        if (testo.empty()) {
            // Only the flag is cleared; RecBypassT keeps whatever it held before.
            l.flgRecBypass = 0;
            return std::nullopt;
        }
        // A valid number sets both the temperature and the flag, so only a value that passes this
        // range turns the bypass on.
        if (!v || !std::isfinite(*v) || *v < -50 || *v > 60)
            return "RecBypassT (°C) vale da -50 a 60, o vuoto per nessun bypass, non " + testo;
        l.RecBypassT = *v;
        l.flgRecBypass = 1;
        return std::nullopt;
    }
    // A ranged field of the recovery or fans: inclusive bounds, and whether it must be whole (the
    // type and motor fields are stored as uint8_t).
    struct Sezione {
        const char* nome;
        double minimo, massimo;
        bool intero;
    };
    static constexpr Sezione sezioni[] = {
        {"RecTipo", 0, 4, true},       {"RecAntigelo", 0, 2, true},    {"RecEtaT", 0, 1, false},
        {"RecEtaX", 0, 1, false},      {"VentImmDp", 0, 10000, false}, {"VentImmEta", 0, 1, false},
        {"VentImmMotore", 0, 1, true}, {"VentRipDp", 0, 10000, false}, {"VentRipEta", 0, 1, false},
        {"VentRipMotore", 0, 1, true}};
    for (const Sezione& z : sezioni) {
        if (nome != z.nome)
            continue;
        // Worked cases: RecTipo=3 passes, RecTipo=2.5 fails the whole-number test, and RecEtaT=1.2
        // fails the upper bound. The message prints the table's bounds, e.g. "RecTipo vale da 0 a
        // 4 (intero), non 2.5".
        if (!v || !std::isfinite(*v) || *v < z.minimo || *v > z.massimo ||
            (z.intero && *v != std::floor(*v))) {
            std::ostringstream o;
            o << nome << " vale da " << z.minimo << " a " << z.massimo
              << (z.intero ? " (intero)" : "") << ", non " << testo;
            return o.str();
        }
        // The range check has passed, so the casts to uint8_t cannot wrap. The final else covers
        // the one table name left, VentRipEta.
        if (nome == "RecTipo")
            l.RecTipo = static_cast<std::uint8_t>(*v);
        else if (nome == "RecAntigelo")
            l.RecAntigelo = static_cast<std::uint8_t>(*v);
        else if (nome == "VentImmMotore")
            l.VentImmMotore = static_cast<std::uint8_t>(*v);
        else if (nome == "VentRipMotore")
            l.VentRipMotore = static_cast<std::uint8_t>(*v);
        else if (nome == "RecEtaT")
            l.RecEtaT = *v;
        else if (nome == "RecEtaX")
            l.RecEtaX = *v;
        else if (nome == "VentImmDp")
            l.VentImmDp = *v;
        else if (nome == "VentImmEta")
            l.VentImmEta = *v;
        else if (nome == "VentRipDp")
            l.VentRipDp = *v;
        else
            l.VentRipEta = *v;
        return std::nullopt;
    }
    // Each name appears in one table only, so the first match is the only match.
    for (const auto& [n, campo] : reali) {
        if (nome != n)
            continue;
        if (!v || !std::isfinite(*v))
            return "il valore di " + nome + " non è un numero: " + testo;
        l.*campo = *v;
        return std::nullopt;
    }
    for (const auto& [n, campo] : scelte) {
        if (nome != n)
            continue;
        // rfind with position 0 is a prefix test: umQrinn and umQimm get 2, and flgCx, flgQimm,
        // flgXPick and flgRegolazione get 1.
        const int massimo = nome.rfind("um", 0) == 0 ? 2 : 1;
        // Whole numbers in range only. For example, flgCx=1 is stored, while umQimm=3 and
        // flgCx=0.5 are refused.
        if (!v || *v != std::floor(*v) || *v < 0 || *v > massimo)
            return nome + " vale da 0 a " + std::to_string(massimo) + ", non " + testo;
        l.*campo = static_cast<std::uint8_t>(*v);
        return std::nullopt;
    }
    // Reached for any name found in no table. This is the wording ImpostaCampo documents for a
    // name that is no field.
    return "campo sconosciuto: " + nome;
}

// One calculation per row of the CSV, written to `uscita` or the standard
// output.
int batch(const std::string& sorgente, const std::optional<std::string>& uscita,
          std::optional<std::string> tracce, int thread, bool conSuggerimenti, const TLavoro& base,
          const LimitiVerifiche& limiti, const ComfortSettings& comfort, std::istream& in,
          std::ostream& out, std::ostream& err) {
    // `file` lives for the whole function so that `input` can point at it during the batch. With
    // "-", `input` stays on the caller's stream.
    std::ifstream file;
    std::istream* input = &in;
    if (sorgente != "-") {
        // Binary mode hands the CSV reader the bytes, line endings included, as they are in the
        // file.
        file.open(nativePath(sorgente), std::ios::binary);
        if (!file) {
            err << Prefix << "errore: impossibile aprire il file " << sorgente << "\n";
            return ExitIo;
        }
        input = &file;
    }
    if (tracce) {
        std::error_code ec;
        // A failure here is not reported. Traces that then cannot be written are counted in
        // tracceFallite, which ends the run with ExitIo below.
        std::filesystem::create_directories(nativePath(*tracce), ec);
        // back() is valid because --tracce refuses an empty value. The separator is added so that
        // DETTAGLI_<row>.TXT can be appended directly to the folder.
        if (tracce->back() != '/')
            *tracce += '/';
    }
    // value_or("") gives an empty name when --out is absent; the help says the rows then go to the
    // standard output.
    OutputFile target(uscita.value_or(""), out);
    if (!target.isOpen()) {
        err << Prefix << "errore: " << target.openError() << "\n";
        return ExitIo;
    }
    // The rows are written through target.stream() and become the output only when commit
    // succeeds.
    const BatchSummary e = runImpiantoBatch(*input, target.stream(), err, base, impostaCampo,
                                            thread, tracce, limiti, conSuggerimenti, &comfort);
    // A read error gives ExitIo and a fatal input gives ExitBadInput. Both return before commit,
    // so that output is never committed.
    if (e.readError)
        return ExitIo;
    if (e.fatal)
        return ExitBadInput;
    std::string problema;
    // Failing to commit the output is a write error, reported with its reason.
    if (!target.commit(problema)) {
        err << Prefix << "errore: " << problema << "\n";
        return ExitIo;
    }
    // Rows with an error still leave the output committed and are only counted here. The trace
    // check comes first: 3 failed rows plus 1 unwritten trace give ExitIo, while 3 failed rows
    // alone give ExitBadInput.
    if (e.failed > 0)
        err << Prefix << e.failed << " righe su " << e.rows << " con un errore\n";
    // Traces asked for and not written are a write error, whatever the rows.
    if (e.tracceFallite > 0)
        return ExitIo;
    return e.failed > 0 ? ExitBadInput : ExitOk;
}

} // namespace

// The exit-code list at the end of this text is the contract runImpianto and batch keep.
const char* impiantoHelp() {
    return "Uso:\n"
           "  tarvelo [--dati CARTELLA] impianto A|B|C|D|E|F [--set CAMPO=VALORE]...\n"
           "          [--regolazione] [--salva USCITA.TRV] [--json] [--cartella CARTELLA]\n"
           "  tarvelo [--dati CARTELLA] impianto A|B|C|D|E|F [--set CAMPO=VALORE]...\n"
           "          [--regolazione] --csv INGRESSO.csv [--out USCITA.csv]\n"
           "          [--tracce CARTELLA] [--thread N] [--suggerimenti]\n"
           "\n"
           "Carica i dati d'esempio dello schema, applica i campi dati con --set, calcola,\n"
           "scrive DETTAGLI.TXT e RISULT.TXT nella cartella dei lavori (o in --cartella) e\n"
           "mostra il lavoro (--json come per \"lavoro\"); con --salva scrive il lavoro.\n"
           "Se lo schema non si calcola, \"Suggerimenti\" dice quale dato di progetto\n"
           "cambiare, uno alla volta e il meno possibile, perché si calcoli e superi gli\n"
           "avvisi delle verifiche (ghiaccio, immissione, ricambi, comfort), con il valore\n"
           "da dare a --set. Sono cambiati tbs e UR interne, tbs immissione, portate,\n"
           "t superficiale, UR punto D, tH2O; mai le condizioni esterne, i carichi né il\n"
           "volume.\n"
           "\n"
           "Campi (unità come memorizzate): tbsInt tbsEst tbsImm tH2O tSup (°C), URInt UREst\n"
           "URD (%), Csens Clat (kW), Cx (g/s), Volume (m3), Qrinn Qimm (kg/s), xPick (kg/kg);\n"
           "flgCx flgQimm flgXPick (0/1), umQrinn umQimm (0 kg/s, 1 l/s, 2 m3/h); UA (kW/K,\n"
           "le perdite per trasmissione e ventilazione della zona per kelvin, usate\n"
           "dall'anno), flgRegolazione (0/1).\n"
           "Recupero di calore e ventilatori: RecTipo (0 nessuno, 1 piastre, 2 batterie,\n"
           "3 ruota, 4 ruota entalpica), RecEtaT RecEtaX (0-1, rapporti EN 308),\n"
           "RecBypassT (°C; vuoto: nessun bypass), RecAntigelo (0 nessuna, 1\n"
           "preriscaldamento, 2 bypass); VentImmDp VentRipDp (Pa; 0 nessun ventilatore),\n"
           "VentImmEta VentRipEta (rendimento complessivo 0-1), VentImmMotore\n"
           "VentRipMotore (1 motore nel flusso d'aria).\n"
           "\n"
           "--regolazione (come --set flgRegolazione=1): regolazione ai carichi parziali;\n"
           "se il calcolo di progetto non riesce perché un componente non serve, l'unità\n"
           "funziona come la farebbe funzionare la regolazione (batteria a secco,\n"
           "umidificatore, preriscaldamento o riscaldamento spento, free cooling, mezza\n"
           "stagione, ambiente fuori progetto) e il risultato dice il modo e lo stato\n"
           "raggiunto dall'ambiente;\n"
           "con --csv le colonne Modo, tbsAmb, URAmb seguono gli ingressi.\n"
           "\n"
           "Con --csv: un calcolo per riga; le colonne del CSV hanno i nomi dei campi\n"
           "(quelle assenti e le celle vuote tengono i dati d'esempio); ogni riga d'uscita\n"
           "ha gli ingressi, CodiceErrore e il messaggio, Ctot, Qimm, QvVol, fs, gli stati\n"
           "dei punti (nome, tbs, UR, x, h) e le potenze dei trattamenti (Qs, Qt in W, qx\n"
           "in kg/s). --tracce scrive DETTAGLI_<riga>.TXT in CARTELLA; --thread N calcola\n"
           "su N processori (senza: su tutti); --suggerimenti aggiunge l'ultima colonna,\n"
           "Suggerimento: per una riga che non si calcola, il primo suggerimento.\n"
           "\"-\" legge lo standard input.\n"
           "\n"
           "Codici di uscita: 0 calcolo riuscito; 1 il calcolo ha dato un errore (con\n"
           "--csv: errore di lettura o scrittura, anche di una traccia); 2 dati od opzioni\n"
           "inutilizzabili (con --csv: anche una riga con un errore).\n";
}

// Gives the other overload an empty input stream, so --csv - finds no rows through this entry
// point.
int runImpianto(std::span<const std::string> args, const std::string& dataFolder,
                ChartServices* chart, std::ostream& out, std::ostream& err) {
    std::istringstream vuoto;
    return runImpianto(args, dataFolder, chart, vuoto, out, err);
}

int runImpianto(std::span<const std::string> args, const std::string& dataFolder,
                ChartServices* chart, std::istream& in, std::ostream& out, std::ostream& err) {
    std::optional<int> tipo;
    std::optional<std::string> salva, cartella, csv, uscita, tracce;
    // 0 means --thread was not given; the batch then computes on every core.
    int thread = 0;
    // --set pairs are kept in order and applied after the sample data, so a later --set of the
    // same field overrides an earlier one.
    std::vector<std::pair<std::string, std::string>> campi;
    bool json = false, conSuggerimenti = false, regolazione = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << impiantoHelp();
            return ExitOk;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--regolazione") {
            regolazione = true;
        } else if (a == "--suggerimenti") {
            conSuggerimenti = true;
        } else if (a == "--csv" || a == "--out" || a == "--tracce" || a == "--thread") {
            // These four options also refuse an empty value, unlike --set.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << Prefix << "errore: manca il valore di " << a << "\n";
                return ExitBadInput;
            }
            const std::string& v = args[++i];
            if (a == "--thread") {
                const std::optional<double> n = parseNumber(v);
                // For example, "4" gives 4, while "0", "2.5" and "300" are refused.
                if (!n || *n != std::floor(*n) || *n < 1 || *n > 256) {
                    err << Prefix << "errore: --thread vuole un numero intero da 1 a 256\n";
                    return ExitBadInput;
                }
                thread = static_cast<int>(*n);
            } else {
                (a == "--csv" ? csv : a == "--out" ? uscita : tracce) = v;
            }
        } else if (a == "--salva" || a == "--cartella" || a == "--set") {
            if (i + 1 >= args.size()) {
                err << Prefix << "errore: manca il valore di " << a << "\n";
                return ExitBadInput;
            }
            const std::string& v = args[++i];
            if (a == "--set") {
                const auto uguale = v.find('=');
                // An "=" must be present and must not come first. "tbsInt=" passes here with an
                // empty value for impostaCampo to judge; for RecBypassT an empty value turns the
                // bypass off.
                if (uguale == std::string::npos || uguale == 0) {
                    err << Prefix << "errore: --set vuole CAMPO=VALORE, non " << v << "\n";
                    return ExitBadInput;
                }
                campi.emplace_back(v.substr(0, uguale), v.substr(uguale + 1));
            } else if (v.empty()) {
                err << Prefix << "errore: " << a << " vuole un percorso, non un testo vuoto\n";
                return ExitBadInput;
            } else {
                (a == "--salva" ? salva : cartella) = v;
            }
        } else if (a.rfind("--", 0) == 0) {
            err << Prefix << "errore: opzione sconosciuta: " << a << "\n";
            return ExitBadInput;
        } else if (tipo || a.size() != 1 || a[0] < 'A' || a[0] > 'F') {
            err << Prefix << "errore: uno schema solo, da A a F, non " << a << "\n";
            return ExitBadInput;
        } else {
            tipo = a[0] - 'A';
        }
    }
    if (!tipo) {
        err << Prefix << "errore: manca lo schema (A..F)\n";
        return ExitBadInput;
    }
    // thread is non-zero only when --thread was given, so this catches every batch-only option
    // used without --csv.
    if (!csv && (uscita || tracce || thread || conSuggerimenti)) {
        // A single run that fails always says what to change.
        err << Prefix
            << "errore: --out, --tracce, --thread e --suggerimenti valgono solo con --csv\n";
        return ExitBadInput;
    }
    if (csv && (salva || json)) {
        err << Prefix << "errore: con --csv si scrive un CSV: niente --salva né --json\n";
        return ExitBadInput;
    }

    std::optional<SessioneLavoro> sessione;
    if (int codice = apriSessione(dataFolder, chart, Prefix, false, err, sessione);
        codice != ExitOk)
        return codice;
    const TDriveMdl& settings = sessione->settings;
    const TDefault& defaults = sessione->defaults;
    CommandLineUi ui;
    Documento doc(sessione->settings, defaults);
    doc.inizializzaTestata(ui.dataBreve());
    doc.nuovo(ui);
    TLavoro& l = doc.lavoro;
    // The work draws on the default chart, as a new work in the program.
    if (Esito e = chartDiUnNuovoLavoro(*sessione, l); !e.ok) {
        err << Prefix << "errore: " << e.errore << "\n";
        return ExitBadInput;
    }
    // The sample data go in before the --set loop, so each --set overrides them.
    preparaImpianto(*tipo, l, defaults);
    for (const auto& [nome, valore] : campi) {
        if (auto errore = impostaCampo(l, nome, valore)) {
            err << Prefix << "errore: " << *errore << "\n";
            return ExitBadInput;
        }
    }
    // Applied after the --set fields, so --regolazione wins over --set flgRegolazione=0.
    if (regolazione)
        l.flgRegolazione = 1;

    if (csv) {
        // A chart pressure of 0 is not checked here; it means the standard pressure, as the single
        // run below makes explicit.
        if (l.TestataChart.pressure != 0) {
            if (std::string m = verificaPressione(l.TestataChart.pressure); !m.empty()) {
                err << Prefix << "errore: il diagramma del lavoro non è utilizzabile: " << m
                    << "\n";
                return ExitBadInput;
            }
        }
        // `l` is handed over as the base of every row; the single-run path below is not reached.
        return batch(*csv, uscita, tracce, thread, conSuggerimenti, l, settings.verifiche,
                     sessione->comfort, in, out, err);
    }

    // --cartella when given, otherwise the folder taken from the settings.
    const std::string cartellaRisultati = cartellaLog(cartella, settings);
    // Patm is global state read by the calculation. It is saved here and restored after the run,
    // and the early returns before it is set leave it untouched.
    const double patmPrecedente = Patm;
    if (l.TestataChart.pressure != 0) {
        if (std::string m = verificaPressione(l.TestataChart.pressure); !m.empty()) {
            err << Prefix << "errore: il diagramma del lavoro non è utilizzabile: " << m << "\n";
            return ExitBadInput;
        }
    }
    // For example, a chart whose pressure is 0 runs at PatmStandard.
    Patm = l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
    // With part-load control an hour the design cannot compute because a
    // component has nothing to do runs as its controller would.
    std::optional<EsitoRegolazione> regolata;
    EsitoImpianto esito;
    if (l.flgRegolazione != 0) {
        TracciaDettagli traccia;
        // The regulated path collects its details in `traccia` and writes them afterwards. The
        // plain path writes them into the folder inside CalcolaImpianto.
        regolata = CalcolaImpiantoRegolato(l, traccia);
        esito = regolata->esito;
        esito.file = traccia.scrivi(cartellaRisultati);
    } else {
        esito = CalcolaImpianto(l, cartellaRisultati);
    }
    // Restored before any return below, so every later exit leaves Patm as it was.
    Patm = patmPrecedente;
    // A log that could not be written gives ExitIo before the calculation's own error is reported.
    if (!esito.file.ok) {
        err << Prefix << "errore: " << esito.file.errore << "\n";
        return ExitIo;
    }
    // A failed run is its code and message first, as in a CSV batch and
    // the year's run, whatever values it left behind.
    if (esito.codice != 0)
        err << "Errore " << esito.codice << ": " << MessaggioErrore(l) << "\n";
    // Huge but finite zone data can carry a calculation past what a double
    // holds: such a work is reported, and neither logged nor saved.
    // The same bound as opening a work: what is saved opens again.
    if (const std::string v = valoreNonValido(l); !v.empty()) {
        err << Prefix << "errore: con questi dati il calcolo dà un valore non valido (" << v
            << "): lavoro non scritto\n";
        return ExitIo;
    }
    // RISULT.TXT is written for a failed run too, but only after the values were found valid.
    if (Esito e = ScriviRisult(l, cartellaRisultati); !e.ok) {
        err << Prefix << "errore: " << e.errore << "\n";
        return ExitIo;
    }
    if (esito.codice == 0)
        doc.testata.CalcoliValidi = 1; // as the plant dialog does: the sheet prints it whole
    // Saved after CalcoliValidi is set, so a successful run's file carries it.
    if (salva) {
        if (Esito e = doc.salvaCome(*salva); !e.ok) {
            err << Prefix << "errore: " << e.errore << "\n";
            return ExitIo;
        }
    }
    const LimitiVerifiche* limiti = &sessione->settings.verifiche;
    // Searched only for a run that failed: one that computes pays nothing.
    std::optional<std::vector<Suggerimento>> consigli;
    // For example, a run with codice 0 leaves `consigli` empty and the report gets a null
    // suggestion list.
    if (esito.codice != 0)
        consigli = suggerimenti(l, *limiti, &sessione->comfort);
    const std::vector<Suggerimento>* s = consigli ? &*consigli : nullptr;
    // The control mode is reported only for a regulated run that computed.
    const EsitoRegolazione* modo = regolata && esito.codice == 0 ? &*regolata : nullptr;
    out << (json ? lavoroJson(doc.testata, l, limiti, s, &sessione->comfort, modo)
                 : lavoroTesto(doc.testata, l, limiti, s, &sessione->comfort, modo));
    // A failed calculation still prints the work, then exits with ExitIo, which is the help's "1
    // il calcolo ha dato un errore".
    return fineUscita(out, err, Prefix, esito.codice != 0 ? ExitIo : ExitOk);
}

} // namespace tarvelo::cli
