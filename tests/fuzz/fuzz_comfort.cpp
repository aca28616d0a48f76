// The comfort of an air state, or a comfort zone, as `tarvelo comfort`
// computes it: the input's words are the command's arguments.
#include "app/cli/comfort_command.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

using namespace tarvelo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream parole(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> args;
    for (std::string a; parole >> a && args.size() < 32;)
        args.push_back(a);
    std::ostringstream out, err;
    const int codice = cli::runComfort(args, out, err);
    fuzz::verifica(codice == 0 || codice == 2, "un codice di uscita inatteso");
    if (codice != 0) {
        fuzz::verifica(out.str().empty() && !err.str().empty(), "un rifiuto senza messaggio");
        return 0;
    }
    // A number that is none: "nan", "inf", "NAN", "INF" as a word of their
    // own (the messages hold words like "inferiore").
    const std::string o = out.str();
    std::string parola;
    for (const char c : o + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            parola += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        fuzz::verifica(parola != "nan" && parola != "inf", "un risultato non finito");
        parola.clear();
    }
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    const bool aiuto = std::find(args.begin(), args.end(), "--help") != args.end() ||
                       std::find(args.begin(), args.end(), "-h") != args.end();
    if (!json || aiuto)
        return 0;
    const nlohmann::json j = nlohmann::json::parse(o, nullptr, false);
    fuzz::verifica(!j.is_discarded(), "un JSON che non si legge");
    // A non-finite value is written as null: every vertex is a number.
    if (j.contains("Vertici"))
        for (const auto& v : j["Vertici"])
            fuzz::verifica(v["tbs"].is_number() && v["x"].is_number(), "un vertice non finito");
    // PPD follows from PMV: from 5 % at neutrality up to 100 %.
    if (j.contains("PMV") && j["PMV"].is_number()) {
        fuzz::verifica(j.contains("PPD") && j["PPD"].is_number(), "un PMV senza PPD");
        const double pmv = j["PMV"], ppd = j["PPD"];
        fuzz::verifica(std::isfinite(pmv) && ppd >= 5 - 1e-6 && ppd <= 100 + 1e-6,
                       "un PPD fuori da 5..100 %");
    }
    return 0;
}
