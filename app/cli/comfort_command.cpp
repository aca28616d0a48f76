/*
 * Runs the comfort subcommand: parses the options, then prints help, builds a comfort zone, or
 * computes an air state from two known quantities and judges its PMV, PPD and category. Errors go
 * to err with Prefix and return ExitBadInput. Warnings go to err before the result goes to out, as
 * a table or as JSON.
 */
#include "app/cli/comfort_command.h"

#include "app/cli/comfort_options.h"
#include "app/cli/comfort_report.h"
#include "app/cli/stato_command.h"
#include "comfort/work_comfort.h"

#include <ostream>

namespace tarvelo::cli {

namespace {

constexpr const char* Prefix = "tarvelo comfort: ";

// Each warning becomes its own prefixed line on err; an empty list prints nothing.
void warn(std::ostream& err, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings)
        err << Prefix << "attenzione: " << w << "\n";
}

int runZone(const ComfortOptions& o, std::ostream& out, std::ostream& err) {
    ZoneRequest request;
    request.category = o.categoria;
    request.conditions = o.condizioni;
    request.humidity = o.umidita;
    request.patm = o.patm;
    const ComfortZone zone = comfortZone(request);
    // An empty zone carries its reason in error; this is the only failure the zone path reports.
    if (zone.empty()) {
        err << Prefix << "errore: " << zone.error << "\n";
        return ExitBadInput;
    }
    warn(err, zone.warnings);
    out << (o.json ? zoneJson(request, zone) : zoneTable(request, zone, o.quota));
    return ExitOk;
}

} // namespace

int runComfort(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const ParsedComfort parsed = parseComfortOptions(args);
    if (!parsed.errore.empty()) {
        err << Prefix << "errore: " << parsed.errore << "\n"
            << "Per l'aiuto: tarvelo comfort --help\n";
        return ExitBadInput;
    }
    const ComfortOptions& o = parsed.options;
    if (o.help) {
        out << comfortHelp();
        return ExitOk;
    }
    if (o.zona)
        return runZone(o, out, err);

    const EsitoStato stato = calcolaStato(*o.coppia, o.a, o.b, o.patm);
    if (!stato.ok) {
        err << Prefix << "errore: opzioni " << o.stato << ": " << stato.errore << "\n";
        return ExitBadInput;
    }
    ComfortResult r = evaluateComfort(stato.stato, o.condizioni);
    if (!r.ok) {
        err << Prefix << "errore: " << r.error << "\n";
        return ExitBadInput;
    }
    // A state beyond the zones' humidity limits is in no category, whatever
    // its PMV, as the room of a work is judged.
    if (const std::string fuori = humidityOutside(stato.stato.x, stato.stato.UR, o.umidita);
        !fuori.empty()) {
        r.category = ComfortCategory::None;
        r.warnings.push_back(fuori + ": lo stato è fuori da ogni categoria");
    }
    // State warnings come first, then the comfort ones, including the humidity one added just
    // above.
    warn(err, stato.avvisi);
    warn(err, r.warnings);
    out << (o.json ? comfortJson(r) : comfortTable(stato.stato, r, o.quota));
    return ExitOk;
}

} // namespace tarvelo::cli
