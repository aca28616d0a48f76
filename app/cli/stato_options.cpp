/*
 * Parses the arguments of the stato command into StatoOptions in two stages. A loop checks only
 * option names, values and repeats; a validation stage then converts inch-pound input to SI,
 * settles the pressure, and picks either one known pair or CSV mode. Each failure returns at once
 * with a message in errore and the options partly filled. Values reach the engine in its own
 * units, x as kg/kg and h as J/kg.
 */
#include "app/cli/stato_options.h"

#include "engine/altitude.h"
#include "engine/number_parse.h"

#include <cmath>
#include <map>

namespace tarvelo::cli {

namespace {

// One id per option; -h and --help share Help.
enum class Opt { Tbs, Ur, Tbu, X, H, Vd, Rd, Sat, Patm, Quota, Json, Csv, Out, Thread, Help };

// takesValue decides whether the next argument, or the text after =, is consumed as the option's
// value.
struct OptInfo {
    Opt id;
    bool takesValue;
};

// Built once on the first call; std::less<> allows lookup without building a key of the map's
// type.
const std::map<std::string, OptInfo, std::less<>>& optionTable() {
    static const std::map<std::string, OptInfo, std::less<>> table = {
        {"--tbs", {Opt::Tbs, true}},    {"--ur", {Opt::Ur, true}},
        {"--tbu", {Opt::Tbu, true}},    {"--x", {Opt::X, true}},
        {"--h", {Opt::H, true}},        {"--vd", {Opt::Vd, true}},
        {"--rd", {Opt::Rd, true}},      {"--sat", {Opt::Sat, false}},
        {"--patm", {Opt::Patm, true}},  {"--quota", {Opt::Quota, true}},
        {"--json", {Opt::Json, false}}, {"--csv", {Opt::Csv, true}},
        {"--out", {Opt::Out, true}},    {"--thread", {Opt::Thread, true}},
        {"--help", {Opt::Help, false}}, {"-h", {Opt::Help, false}},
    };
    return table;
}

// Appended to every pair error so the user sees the accepted combinations.
const char* const PairsHint =
    "coppie ammesse: --tbs con una tra --ur, --tbu, --x, --h, --vd, --rd, --sat; "
    "oppure --x con --h o --ur";

} // namespace

ParsedStato parseStatoOptions(std::span<const std::string> args, SistemaUnita unita) {
    ParsedStato result;
    StatoOptions& o = result.options;
    o.unita = unita;
    // Keyed by option so that a second use of the same option can be found; of the flags, only
    // --sat and --json are checked for repeats.
    std::map<Opt, double> numbers;
    std::map<Opt, std::string> texts;
    bool sat = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments beginning with -- split at the first =: "--tbs=20" gives name --tbs and
        // value 20, "--tbs=" gives an empty value, and "-h=1" stays whole and is unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const auto it = optionTable().find(name);
        if (it == optionTable().end()) {
            result.errore = "opzione sconosciuta: " + args[i];
            return result;
        }
        const OptInfo info = it->second;
        // A repeat is refused even with an identical value; a repeated --help or -h only sets help
        // again.
        if (numbers.count(info.id) || texts.count(info.id) || (info.id == Opt::Sat && sat) ||
            (info.id == Opt::Json && o.json)) {
            result.errore = "opzione ripetuta: " + name;
            return result;
        }
        if (!info.takesValue) {
            if (inlineValue) {
                result.errore = "l'opzione " + name + " non vuole un valore";
                return result;
            }
            if (info.id == Opt::Sat)
                sat = true;
            else if (info.id == Opt::Json)
                o.json = true;
            else
                o.help = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // With no inline value the next argument is always taken, so "--tbs -5" gives -5,
            // while "--tbs --ur" makes "--ur" the value and fails as non-numeric.
            value = args[++i];
        } else {
            result.errore = "manca il valore dell'opzione " + name;
            return result;
        }
        // Only --csv and --out hold text; every other value, --thread included, must parse as a
        // number.
        if (info.id == Opt::Csv || info.id == Opt::Out) {
            if (value.empty()) {
                result.errore = "manca il nome del file dell'opzione " + name;
                return result;
            }
            texts[info.id] = value;
            continue;
        }
        const auto number = parseNumber(value);
        if (!number) {
            result.errore = "valore non numerico per " + name + ": \"" + value + "\"";
            return result;
        }
        numbers[info.id] = *number;
    }
    // Help returns before any pair or pressure check, so "--help --tbs 20" only prints help.
    if (o.help)
        return result;

    if (unita == SistemaUnita::IP) {
        // Typed in inch-pound units: to the SI units the options below take
        // (°C, g/kg, kJ/kg, m³/kg, kg/m³, Pa, m).
        const auto converti = [&](Opt id, double (*f)(double)) {
            if (auto it = numbers.find(id); it != numbers.end())
                it->second = f(it->second);
        };
        converti(Opt::Tbs, ip::celsius);
        converti(Opt::Tbu, ip::celsius);
        // Only values present are converted, and --thread, a count, stays as typed. x and h end in
        // g/kg and kJ/kg, the units the pair code below rescales.
        converti(Opt::X, [](double gr) { return ip::kgPerKgDaGrains(gr) * 1000.0; });
        converti(Opt::H, [](double btu) { return ip::jPerKgDaBtu(btu) / 1000.0; });
        converti(Opt::Vd, ip::m3PerKgDaFt3);
        converti(Opt::Rd, ip::kgPerM3DaLb);
        converti(Opt::Patm, ip::paDaPsia);
        converti(Opt::Quota, ip::metri);
        // --csv is refused only after the conversions, still before any pair is chosen.
        if (texts.count(Opt::Csv)) {
            result.errore = "--csv non è ancora disponibile con --unita ip: il file si legge in "
                            "unità SI";
            return result;
        }
    }
    // Without --patm or --quota, o.patm keeps its default, which verificaPressione checks as well.
    if (numbers.count(Opt::Patm) && numbers.count(Opt::Quota)) {
        result.errore = "indicare la pressione con --patm oppure con --quota, non con entrambe";
        return result;
    }
    if (numbers.count(Opt::Patm)) {
        o.patm = numbers[Opt::Patm];
    } else if (numbers.count(Opt::Quota)) {
        // The altitude stays in o.quota for the table once verificaQuota accepts it, and the
        // pressure computed from it replaces o.patm.
        o.quota = numbers[Opt::Quota];
        if (std::string m = verificaQuota(*o.quota); !m.empty()) {
            result.errore = m;
            return result;
        }
        o.patm = pressureFromAltitude(*o.quota);
    }
    if (std::string m = verificaPressione(o.patm); !m.empty()) {
        result.errore = m;
        return result;
    }
    if (texts.count(Opt::Out))
        o.out = texts[Opt::Out];

    // x is counted apart from seconds because it is a first quantity with h or UR and a second one
    // with tbs; seconds counts --sat and the five other second quantities.
    const bool hasTbs = numbers.count(Opt::Tbs) > 0;
    const bool hasX = numbers.count(Opt::X) > 0;
    int seconds = sat ? 1 : 0;
    for (Opt s : {Opt::Ur, Opt::Tbu, Opt::H, Opt::Vd, Opt::Rd})
        seconds += static_cast<int>(numbers.count(s));

    // --thread needs --csv and a whole number from 1 to 256: 4 passes, while 2.5, 0 and 300 fail.
    if (numbers.count(Opt::Thread)) {
        const double n = numbers[Opt::Thread];
        if (!texts.count(Opt::Csv)) {
            result.errore = "--thread vale solo con --csv";
            return result;
        }
        if (n != std::floor(n) || n < 1 || n > 256) {
            result.errore = "--thread vuole un numero intero da 1 a 256";
            return result;
        }
        o.thread = static_cast<int>(n);
    }
    // CSV mode takes no quantity options and no --json, and returns before the pair checks because
    // its pair comes from the file header.
    if (texts.count(Opt::Csv)) {
        if (hasTbs || hasX || seconds > 0) {
            result.errore = "con --csv le grandezze si leggono dal file, non dalle opzioni";
            return result;
        }
        if (o.json) {
            result.errore = "--json non si usa con --csv: il calcolo in serie scrive CSV";
            return result;
        }
        o.csv = texts[Opt::Csv];
        return result;
    }

    // Nothing that names a quantity was given, only options such as --patm or --out.
    if (!hasTbs && !hasX && seconds == 0) {
        result.errore = std::string("nessuna grandezza indicata; ") + PairsHint;
        return result;
    }
    auto pair = [&](CoppiaNota c, double a, double b) {
        o.coppia = c;
        o.a = a;
        o.b = b;
    };
    if (hasTbs) {
        // Exactly one other quantity must join tbs, x included, so the order of the branches below
        // never chooses between two. For example, --x 8 becomes 0.008 kg/kg and --h 50 becomes
        // 50000 J/kg.
        const double t = numbers[Opt::Tbs];
        const int count = seconds + (hasX ? 1 : 0);
        if (count != 1) {
            result.errore = std::string(count == 0 ? "manca la seconda grandezza; "
                                                   : "troppe grandezze indicate; ") +
                            PairsHint;
            return result;
        }
        if (sat)
            pair(CoppiaNota::TbsSat, t, 0.0);
        else if (hasX)
            pair(CoppiaNota::TbsX, t, numbers[Opt::X] / 1000.0);
        else if (numbers.count(Opt::Ur))
            pair(CoppiaNota::TbsUR, t, numbers[Opt::Ur]);
        else if (numbers.count(Opt::Tbu))
            pair(CoppiaNota::TbsTbu, t, numbers[Opt::Tbu]);
        else if (numbers.count(Opt::H))
            pair(CoppiaNota::TbsH, t, numbers[Opt::H] * 1000.0);
        else if (numbers.count(Opt::Vd))
            pair(CoppiaNota::TbsVd, t, numbers[Opt::Vd]);
        else
            pair(CoppiaNota::TbsRhoSecca, t, numbers[Opt::Rd]);
    } else if (hasX) {
        const bool hasH = numbers.count(Opt::H) > 0;
        const bool hasUr = numbers.count(Opt::Ur) > 0;
        // x pairs only with h or UR: "--x 8 --tbu 15" has one second quantity but neither of
        // these, and fails.
        if (seconds != 1 || !(hasH || hasUr)) {
            result.errore = std::string("coppia di grandezze non supportata; ") + PairsHint;
            return result;
        }
        const double x = numbers[Opt::X] / 1000.0;
        if (hasH)
            pair(CoppiaNota::XH, x, numbers[Opt::H] * 1000.0);
        else
            pair(CoppiaNota::XUR, x, numbers[Opt::Ur]);
    } else {
        // Second quantities without tbs or x, such as --ur alone, end here.
        result.errore = std::string("coppia di grandezze non supportata; ") + PairsHint;
        return result;
    }
    return result;
}

// The text --help prints; it lists the same pairs and options that parseStatoOptions accepts.
const char* statoHelp() {
    return "Uso:\n"
           "  tarvelo stato --tbs T (--ur UR | --tbu T | --x X | --h H | --vd V | --rd RD | "
           "--sat)\n"
           "                [--patm PA | --quota M] [--json] [--out FILE]\n"
           "  tarvelo stato --x X (--h H | --ur UR) [--patm PA | --quota M] [--json] "
           "[--out FILE]\n"
           "  tarvelo stato --csv FILE [--patm PA | --quota M] [--out FILE] [--thread N]\n"
           "\n"
           "Calcola lo stato dell'aria umida da due grandezze note.\n"
           "\n"
           "Grandezze note (unità dei dialoghi):\n"
           "  --tbs T      temperatura a bulbo secco [°C]\n"
           "  --ur UR      umidità relativa [%]\n"
           "  --tbu T      temperatura a bulbo umido [°C]\n"
           "  --x X        umidità specifica [g/kg]\n"
           "  --h H        entalpia specifica [kJ/kg]\n"
           "  --vd V       volume specifico [m³/kg]\n"
           "  --rd RD      densità dell'aria secca [kg/m³]\n"
           "  --sat        aria satura (UR = 100 %)\n"
           "\n"
           "Pressione (predefinita 101325 Pa):\n"
           "  --patm PA    pressione atmosferica [Pa]\n"
           "  --quota M    altitudine [m], convertita con la tabella dell'atmosfera standard\n"
           "\n"
           "Uscita:\n"
           "  (nessuna)    tabella delle undici grandezze come nella calcolatrice\n"
           "  --json       un oggetto con i campi del punto (tbs, UR, tbu, x, h, v, tdp,\n"
           "               rhoSecca, rhoUmida) e Pv, Psat, Patm, nelle unità del punto:\n"
           "               UR in %, x in kg/kg, h in J/kg, pressioni in Pa\n"
           "  --csv FILE   calcolo in serie: un CSV la cui intestazione nomina una coppia\n"
           "               tra tbs, UR, tbu, x, h, v, rhoSecca (colonna Patm facoltativa),\n"
           "               nelle unità del punto; \"-\" legge lo standard input. Scrive una\n"
           "               riga per riga letta con tutti i campi (vuoti se la riga è errata)\n"
           "  --out FILE   scrive nel file invece che sullo standard output\n"
           "  --thread N   con --csv: calcola su N processori (senza: su tutti); il\n"
           "               risultato è lo stesso per qualunque N\n"
           "\n"
           "I numeri accettano il punto o la virgola decimale; un CSV separato da \";\"\n"
           "accetta la virgola decimale.\n"
           "Codici di uscita: 0 riuscito; 1 errore di lettura o scrittura;\n"
           "2 dati errati (in serie: almeno una riga non calcolata).\n";
}

} // namespace tarvelo::cli
