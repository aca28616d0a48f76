/*
 * Sets up what each command on works needs and helps it finish. apriSessione prepares the data
 * folder, reads the settings and comfort settings, makes sure the first chart exists and loads the
 * defaults, stopping at the first failure with an exit code. chartDiUnNuovoLavoro picks a new
 * work's chart from those defaults, falling back to chart 1. fineUscita turns a standard output
 * that failed into an I/O exit. Messages go to the error stream after the caller's prefix.
 */
#include "app/cli/work_session.h"

#include "app/cli/stato_command.h"
#include "chart/chart_file.h"
#include "chart/initial_chart.h"

#include <ctime>
#include <ostream>
#include <vector>

namespace tarvelo::cli {

std::string CommandLineUi::dataBreve() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills a caller-owned tm. The 16-byte buffer fits the 10 characters of
    // dd/mm/yyyy.
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    return buf;
}

int apriSessione(const std::string& dataFolder, ChartServices* chart, const char* prefisso,
                 bool avvisi, std::ostream& err, std::optional<SessioneLavoro>& sessione) {
    std::vector<std::string> creati;
    // A folder or chart failure returns ExitIo and a defaults failure returns ExitBadInput.
    // sessione is set only when every step succeeds.
    if (Esito e = preparaCartellaDati(dataFolder, creati); !e.ok) {
        err << prefisso << "errore: " << e.errore << "\n";
        return ExitIo;
    }
    TDriveMdl settings = TDriveMdl::crea(dataFolder);
    std::vector<std::string> avvisiComfort;
    ComfortSettings comfort = readComfortSettingsFile(settings.fileCartelle(), avvisiComfort);
    if (avvisi) {
        for (const std::string& c : creati)
            err << prefisso << "creato " << c << "\n";
    }
    // A bad value in TARVEX.INI changes what every command computes and
    // checks: each says so.
    for (const std::string& a : settings.avvisi)
        err << prefisso << "attenzione: " << a << "\n";
    for (const std::string& a : avvisiComfort)
        err << prefisso << "attenzione: " << a << "\n";
    if (chart) {
        bool creato = false;
        if (Esito e = assicuraChartIniziale(settings, chart->misura(), creato); !e.ok) {
            err << prefisso << "errore: " << e.errore << "\n";
            return ExitIo;
        }
        if (creato && avvisi)
            err << prefisso << "creato il diagramma iniziale 1\n";
    }
    TDefault defaults;
    if (Esito e = settings.archivio().leggiDefault(defaults); !e.ok) {
        err << prefisso << "errore: " << e.errore << "\n";
        return ExitBadInput;
    }
    sessione.emplace(SessioneLavoro{std::move(settings), defaults, comfort});
    return ExitOk;
}

std::string cartellaLog(const std::optional<std::string>& cartella, const TDriveMdl& settings) {
    if (!cartella)
        return settings.DIR_LAVORI;
    // A given folder gets a trailing slash unless it already ends in one, so "log" becomes "log/".
    return *cartella + (cartella->back() == '/' ? "" : "/");
}

Esito chartDiUnNuovoLavoro(const SessioneLavoro& s, TLavoro& l) {
    // A code beyond the catalogue's count may still find bytes in the
    // archive: only codes 1..NumChart name charts. Each refusal is said, so
    // that a damaged chart is told from a missing one.
    std::string perche;
    // The default is tried first, then chart 1 unless the default is already 1, so chart 1 is
    // never tried twice.
    std::vector<int> codici = {s.defaults.ChartDefault};
    if (s.defaults.ChartDefault != 1)
        codici.push_back(1);
    for (const int codice : codici) {
        std::string questo;
        if (codice < 1 || codice > s.defaults.NumChart) {
            questo = "il diagramma " + std::to_string(codice) + " non è nel catalogo";
        } else if (Esito e = s.settings.archivio().leggiTestataChart(codice, l.TestataChart);
                   !e.ok) {
            questo = e.errore;
        } else if (Esito v = verificaIntestazione(l.TestataChart, VersioneVideo); !v.ok) {
            // A header that cannot be drawn from names no chart to work on.
            questo = "il diagramma " + std::to_string(codice) +
                     " è danneggiato (intestazione non valida: " + v.errore + ")";
        } else {
            // Only a code that passes is stored. TestataChart may still hold a header read during
            // an earlier, rejected attempt.
            l.CodiceChart = static_cast<std::int16_t>(codice);
            return {};
        }
        // Reasons are joined with "; " in the order tried, e.g. the default's refusal, then chart
        // 1's.
        perche += (perche.empty() ? "" : "; ") + questo;
    }
    return Esito::fallito("nessun diagramma per il lavoro: " + perche);
}

int fineUscita(std::ostream& out, std::ostream& err, const char* prefisso, int codice) {
    // Flushing first makes buffered write failures show in the stream state before it is tested.
    // On success, the caller's code passes through unchanged.
    out.flush();
    if (out)
        return codice;
    err << prefisso << "errore: impossibile scrivere sullo standard output\n";
    return ExitIo;
}

} // namespace tarvelo::cli
