/*
 * Runs the stato command: parseStatoOptions turns the arguments into StatoOptions. Then either one
 * state is computed from the given pair and written as a table or JSON, or a CSV source is handed
 * to runStatoBatch. Output goes through OutputFile, which targets --out or the given stream and is
 * committed after writing, and a commit failure exits 1.
 */
#include "app/cli/stato_command.h"

#include "app/cli/output_file.h"
#include "app/cli/stato_batch.h"
#include "app/cli/stato_options.h"
#include "app/cli/stato_report.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

namespace tarvelo::cli {

namespace {

constexpr const char* Prefix = "tarvelo stato: ";

// True only when both paths exist and name the same file. A filesystem error gives false, so an
// output file not yet created never matches.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) &&
           std::filesystem::equivalent(a, b, ec);
}

// Results are checked in order: a read error gives 1 and another fatal problem gives 2, both
// before committing; then a commit failure gives 1, and failed rows give 2 with the output already
// committed.
int runBatch(const StatoOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string& source = *o.csv;
    // "-" reads standard input, which has no path to compare.
    if (o.out && source != "-" && sameFile(source, *o.out)) {
        err << Prefix << "errore: il file di uscita coincide con il file CSV letto\n";
        return ExitBadInput;
    }
    std::ifstream file;
    std::istream* input = &in;
    if (source != "-") {
        // Opened in binary mode so the bytes, line endings included, reach the CSV reader
        // unchanged.
        file.open(source, std::ios::binary);
        if (!file) {
            err << Prefix << "errore: impossibile aprire il file " << source << "\n";
            return ExitIo;
        }
        input = &file;
    }
    OutputFile target(o.out.value_or(""), out);
    if (!target.isOpen()) {
        err << Prefix << "errore: " << target.openError() << "\n";
        return ExitIo;
    }
    const BatchSummary summary = runStatoBatch(*input, target.stream(), err, o.patm, o.thread);
    if (summary.readError)
        return ExitIo;
    if (summary.fatal)
        return ExitBadInput;
    std::string problem;
    if (!target.commit(problem)) {
        err << Prefix << "errore: " << problem << "\n";
        return ExitIo;
    }
    if (summary.failed > 0) {
        err << Prefix << summary.failed << " righe su " << summary.rows
            << " non calcolate (lasciate vuote)\n";
        return ExitBadInput;
    }
    return ExitOk;
}

} // namespace

int runStato(std::span<const std::string> args, std::istream& in, std::ostream& out,
             std::ostream& err, SistemaUnita unita) {
    // Help is honoured only after the whole argument list has parsed, so any parsing error wins
    // over --help.
    const ParsedStato parsed = parseStatoOptions(args, unita);
    if (!parsed.errore.empty()) {
        err << Prefix << "errore: " << parsed.errore << "\n"
            << "Per l'aiuto: tarvelo stato --help\n";
        return ExitBadInput;
    }
    const StatoOptions& o = parsed.options;
    if (o.help) {
        out << statoHelp();
        return ExitOk;
    }
    if (o.csv)
        return runBatch(o, in, out, err);

    // Warnings do not change the exit code: they go to err and the result is still written.
    const EsitoStato esito = calcolaStato(*o.coppia, o.a, o.b, o.patm);
    if (!esito.ok) {
        err << Prefix << "errore: " << esito.errore << "\n";
        return ExitBadInput;
    }
    for (const std::string& avviso : esito.avvisi)
        err << Prefix << "attenzione: " << avviso << "\n";

    OutputFile target(o.out.value_or(""), out);
    if (!target.isOpen()) {
        err << Prefix << "errore: " << target.openError() << "\n";
        return ExitIo;
    }
    target.stream() << (o.json ? statoJson(esito.stato, o.unita)
                               : statoTable(esito.stato, o.quota, o.unita));
    std::string problem;
    if (!target.commit(problem)) {
        err << Prefix << "errore: " << problem << "\n";
        return ExitIo;
    }
    return ExitOk;
}

} // namespace tarvelo::cli
