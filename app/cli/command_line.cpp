/*
 * Decides what a command line asks for. Global options at the front (--dati, --unita, the two
 * graphical flags) are consumed first, in any order. Then either the graphical program is
 * requested or one named sub-command runs with the remaining arguments. A graphical start is
 * signalled by returning -1 and filling the AvvioGrafico if one is given; every other path returns
 * an exit code. The data folder is located only for the commands that read archive files, and
 * inch-pound units are refused for every command except stato.
 */
#include "app/cli/command_line.h"

#include "app/cli/chart_command.h"
#include "app/cli/clima_command.h"
#include "app/cli/comfort_command.h"
#include "app/cli/impianto_command.h"
#include "app/cli/lavoro_command.h"
#include "app/cli/ricalcola_command.h"
#include "app/cli/stampa_command.h"
#include "app/cli/stato_command.h"
#include "document/settings.h"
#include "engine/units.h"

#include <optional>
#include <ostream>

namespace tarvelo::cli {

const char* generalHelp() {
    return "tarvelo - diagramma psicrometrico e trattamenti dell'aria\n"
           "\n"
           "Uso:\n"
           "  tarvelo [FILE.TRV]            avvia il programma (e apre il lavoro)\n"
           "  tarvelo <comando> [opzioni]   esegue un comando senza interfaccia grafica\n"
           "\n"
           "Comandi:\n"
           "  stato     stato dell'aria umida da due grandezze note (tabella, JSON o CSV)\n"
           "  lavoro    mostra o riscrive un file di lavoro (.TRV), anche dal suo JSON\n"
           "  chart     genera, elenca ed esporta i diagrammi dell'archivio\n"
           "  impianto  calcola uno schema d'impianto (A..F), anche per ogni riga di un CSV\n"
           "  ricalcola calcola un lavoro, scrive RISULT.TXT e lo mostra\n"
           "  stampa    il foglio di stampa di un lavoro in PDF, PNG o su una stampante\n"
           "  clima     condizioni di progetto e mesi di un file climatico (EPW o CSV)\n"
           "  comfort   PMV, PPD e categoria di comfort di uno stato (ISO 7730) o la zona\n"
           "            di comfort di una categoria sul diagramma\n"
           "\n"
           "Opzioni:\n"
           "  --dati CARTELLA  la cartella dei dati (con TARVEX.INI); senza, quella accanto\n"
           "                   al programma se c'è, altrimenti ~/.local/share/tarvelo\n"
           "  --unita si|ip    le unità dei valori dati e mostrati: si (°C, g/kg, kJ/kg, Pa,\n"
           "                   m; la scelta di sempre) o ip (°F, gr/lb, Btu/lb, psia, ft),\n"
           "                   per ora con il comando stato\n"
           "  --senza-splash   avvia il programma senza la finestra iniziale\n"
           "  --esci-dopo-disegno  avvia, disegna il diagramma una volta ed esce\n"
           "  -h, --help       mostra questo aiuto\n"
           "  --versione       mostra la versione\n"
           "\n"
           "Aiuto di un comando: tarvelo <comando> --help\n";
}

// Returns -1 when the caller should start the graphical program; otherwise returns the exit code
// of the help, the version or the command.
int runCommandLine(std::span<const std::string> args, const CommandLineContext& context,
                   std::istream& in, std::ostream& out, std::ostream& err, AvvioGrafico* avvio) {
    std::string dati;
    AvvioGrafico grafico;
    std::optional<SistemaUnita> unita;
    // Only options at the very front are consumed, so options placed after the command name reach
    // that command. When an option repeats, the last occurrence wins.
    while (!args.empty() && (args[0] == "--dati" || args[0].rfind("--dati=", 0) == 0 ||
                             args[0] == "--unita" || args[0].rfind("--unita=", 0) == 0 ||
                             args[0] == "--senza-splash" || args[0] == "--esci-dopo-disegno")) {
        if (args[0] == "--unita" || args[0].rfind("--unita=", 0) == 0) {
            // The joined form "--unita=ip" carries its value in the same argument, and substr(8)
            // skips the 8 characters of "--unita=". The separate form needs a following argument.
            const bool unito = args[0] != "--unita";
            if (!unito && args.size() < 2) {
                err << "tarvelo: manca il sistema di unità di --unita (si o ip)\n";
                return ExitBadInput;
            }
            const std::string valore = unito ? args[0].substr(8) : args[1];
            SistemaUnita u = SistemaUnita::SI;
            if (!leggiSistemaUnita(valore, u)) {
                err << "tarvelo: --unita vale si o ip, non \"" << valore << "\"\n";
                return ExitBadInput;
            }
            unita = u;
            args = args.subspan(unito ? 1 : 2);
        } else if (args[0] == "--senza-splash" || args[0] == "--esci-dopo-disegno") {
            (args[0] == "--senza-splash" ? grafico.senzaSplash : grafico.esciDopoDisegno) = true;
            args = args.subspan(1);
        } else if (args[0] == "--dati") {
            if (args.size() < 2 || args[1].empty()) {
                err << "tarvelo: manca la cartella di --dati\n";
                return ExitBadInput;
            }
            dati = args[1];
            args = args.subspan(2);
        } else {
            // Joined form: substr(7) drops the 7 characters of "--dati=".
            dati = args[0].substr(7);
            args = args.subspan(1);
        }
    }
    grafico.dati = dati;
    // A work file is an argument longer than 4 characters, not starting with "--", and ending in
    // exactly ".TRV" or ".trv". So "a.trv" counts, a bare ".trv" does not, and "a.Trv" does not
    // either.
    const auto isWork = [](const std::string& a) {
        return a.size() > 4 && a.rfind("--", 0) != 0 &&
               (a.substr(a.size() - 4) == ".TRV" || a.substr(a.size() - 4) == ".trv");
    };
    // The graphical start happens only with no arguments left or with a single work file. A work
    // file followed by anything else goes on to dispatch and is reported as an unknown command. -1
    // is returned even when avvio is null.
    if (args.empty() || (args.size() == 1 && isWork(args[0]))) {
        if (!args.empty())
            grafico.file = args[0];
        if (avvio)
            *avvio = grafico;
        return -1;
    }
    const std::string& command = args[0];
    // Help and version are checked after the global options are consumed, so "tarvelo --dati X
    // --help" still prints the general help.
    if (command == "-h" || command == "--help" || command == "aiuto") {
        out << generalHelp();
        return ExitOk;
    }
    if (command == "--versione" || command == "--version") {
        out << "tarvelo " TARVELO_VERSION "\n";
        return ExitOk;
    }
    // stato defaults to SI when --unita was not given.
    if (command == "stato")
        return runStato(args.subspan(1), in, out, err, unita.value_or(SistemaUnita::SI));
    // The inch-pound units reach the other commands one at a time.
    if (unita == SistemaUnita::IP) {
        err << "tarvelo: --unita ip vale per ora solo con il comando stato, non con " << command
            << "\n";
        return ExitBadInput;
    }
    // comfort gets neither a data folder nor the input stream.
    if (command == "comfort")
        return runComfort(args.subspan(1), out, err);
    // Each archive command resolves the data folder from --dati (possibly empty) and the
    // executable's folder, only once it is known to be needed.
    if (command == "lavoro")
        return runLavoro(args.subspan(1), locateDataFolder(dati, context.exeFolder), context.chart,
                         in, out, err);
    if (command == "impianto")
        return runImpianto(args.subspan(1), locateDataFolder(dati, context.exeFolder),
                           context.chart, in, out, err);
    if (command == "ricalcola")
        return runRicalcola(args.subspan(1), locateDataFolder(dati, context.exeFolder),
                            context.chart, out, err);
    if (command == "stampa")
        return runStampa(args.subspan(1), locateDataFolder(dati, context.exeFolder), context.chart,
                         context.print, out, err);
    if (command == "clima")
        return runClima(args.subspan(1), locateDataFolder(dati, context.exeFolder), context.chart,
                        out, err);
    if (command == "chart")
        return runChart(args.subspan(1), locateDataFolder(dati, context.exeFolder), context.chart,
                        out, err);
    err << "tarvelo: comando sconosciuto: " << command << "\n"
        << "Per l'elenco dei comandi: tarvelo --help\n";
    return ExitBadInput;
}

} // namespace tarvelo::cli
