/*
 * Parses and validates the comfort subcommand's arguments into ComfortOptions. It refuses anything
 * the model cannot compute with, naming the option as written. Arguments are first read into maps
 * keyed by Opt, with numbers, flags and the category kept apart, and only then checked as a whole,
 * so their order on the command line does not matter. Checks run in a fixed sequence: PMV inputs,
 * wet bulb and radiant offset, pressure or altitude, humidity limits, then either the zone-only
 * rules or the state pair, whose second quantity must lie between dry and saturated air.
 */
#include "app/cli/comfort_options.h"

#include "comfort/comfort_validity.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/moist_air.h"
#include "engine/number_parse.h"

#include <cmath>
#include <map>

namespace tarvelo::cli {

namespace {

// One value per option; --help and -h share Help, so giving both counts as a repeat.
enum class Opt {
    Tbs,
    Ur,
    X,
    Tbu,
    H,
    Trm,
    TrmDelta,
    Vel,
    Met,
    Clo,
    Patm,
    Quota,
    Categoria,
    XMin,
    XMax,
    UrMin,
    UrMax,
    Json,
    Zona,
    Help
};

// takesValue is false for the flags, which refuse an attached value.
struct OptInfo {
    Opt id;
    bool takesValue;
};

const std::map<std::string, OptInfo, std::less<>>& optionTable() {
    // Built once on first call; the transparent std::less<> comparator allows lookups without
    // building a new key.
    static const std::map<std::string, OptInfo, std::less<>> table = {
        {"--tbs", {Opt::Tbs, true}},
        {"--ur", {Opt::Ur, true}},
        {"--x", {Opt::X, true}},
        {"--tbu", {Opt::Tbu, true}},
        {"--h", {Opt::H, true}},
        {"--trm", {Opt::Trm, true}},
        {"--trm-delta", {Opt::TrmDelta, true}},
        {"--vel", {Opt::Vel, true}},
        {"--met", {Opt::Met, true}},
        {"--clo", {Opt::Clo, true}},
        {"--patm", {Opt::Patm, true}},
        {"--quota", {Opt::Quota, true}},
        {"--categoria", {Opt::Categoria, true}},
        {"--x-min", {Opt::XMin, true}},
        {"--x-max", {Opt::XMax, true}},
        {"--ur-min", {Opt::UrMin, true}},
        {"--ur-max", {Opt::UrMax, true}},
        {"--json", {Opt::Json, false}},
        {"--zona", {Opt::Zona, false}},
        {"--help", {Opt::Help, false}},
        {"-h", {Opt::Help, false}},
    };
    return table;
}

// Appended to every error about a missing or extra state quantity.
const char* const PairsHint = "indicare --tbs con una tra --ur, --x, --tbu, --h";

std::string fixed(double v, int decimals) {
    return FloatToStrFixed(v, 15, decimals);
}

// The second quantity of the state between dry air and saturated air at the
// air's temperature and pressure: the PMV is that of air, not of fog. Empty
// when it lies there (or when the temperature alone is out of range: the
// state's own check says so); otherwise why not, with the range.
std::string fuoriDallaBanda(Opt id, double valore, double tbs, double patm) {
    // The dry state at x = 0 gives the lower ends of enthalpy and wet bulb. If even this fails,
    // the temperature or pressure is out of range and the state's own check reports it, so nothing
    // is said here.
    const EsitoStato secca = calcolaStato(CoppiaNota::TbsX, tbs, 0.0, patm);
    if (!secca.ok)
        return {};
    // Saturation gives the upper ends; when it cannot be computed the upper end becomes HUGE_VAL,
    // printed as "in su".
    const EsitoStato satura = calcolaStato(CoppiaNota::TbsSat, tbs, 0.0, patm);
    // Above the boiling point no air is saturated: no upper end.
    const double senzaFine = HUGE_VAL;
    // The defaults serve relative humidity: 0 to 100 % with one decimal.
    double minimo = 0.0, massimo = 100.0;
    int decimali = 1;
    const char *unita = "%", *grandezza = "l'umidità relativa", *sotto = "non può essere negativa";
    switch (id) {
    // Specific humidity runs from 0 to the saturated value, converted to g/kg to match the
    // option's unit.
    case Opt::X:
        massimo = satura.ok ? satura.stato.x * 1000.0 : senzaFine;
        decimali = 3;
        unita = "g/kg";
        grandezza = "l'umidità specifica";
        break;
    // Both ends of enthalpy come from the dry and saturated states, in kJ/kg like the option.
    case Opt::H:
        minimo = secca.stato.h / 1000.0;
        massimo = satura.ok ? satura.stato.h / 1000.0 : senzaFine;
        decimali = 3;
        unita = "kJ/kg";
        grandezza = "l'entalpia";
        sotto = "è inferiore a quella dell'aria secca";
        break;
    // The wet bulb lies between that of dry air and the dry-bulb temperature itself.
    case Opt::Tbu:
        minimo = secca.stato.tbu;
        massimo = tbs;
        decimali = 2;
        unita = "°C";
        grandezza = "la temperatura a bulbo umido";
        sotto = "è inferiore a quella dell'aria secca";
        break;
    default:
        break;
    }
    // A value written from a printed end passes it by rounding only.
    const double tolleranza = 1e-9 * std::fmax(1.0, std::fabs(massimo));
    if (valore >= minimo && valore <= massimo + tolleranza)
        return {};
    const std::string problema =
        valore < minimo ? std::string(grandezza) + " " + sotto
                        : std::string(grandezza) + " supera quella " + "dell'aria satura";
    // Names the temperature and pressure, the lower end from dry air, and the upper end from
    // saturation or "in su" when there is none.
    const std::string campo =
        "a " + fixed(tbs, 1) + " °C e " + fixed(patm, 0) + " Pa va da " + fixed(minimo, decimali) +
        " " + unita + " (aria secca)" +
        (massimo == senzaFine ? std::string(" in su")
                              : " a " + fixed(massimo, decimali) + " " + unita + " (saturazione)");
    return problema + "; " + campo;
}

} // namespace

ParsedComfort parseComfortOptions(std::span<const std::string> args) {
    ParsedComfort result;
    ComfortOptions& o = result.options;
    std::map<Opt, double> numbers;
    std::map<Opt, std::string> given; // "--vel 1e100", as written, for the messages
    std::map<Opt, bool> flags;
    std::string categoria;
    // Stores the message and returns a copy of the result, so each failure is a one-line return.
    auto fail = [&](std::string m) {
        result.errore = std::move(m);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only long options may attach a value with "=": "--vel=0.2" splits into name and value,
        // while "-h=1" is looked up whole and is unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const auto it = optionTable().find(name);
        if (it == optionTable().end())
            return fail("opzione sconosciuta: " + args[i]);
        const OptInfo info = it->second;
        // A repeat is caught through the maps filled so far. The category is not stored among the
        // numbers, so its non-empty text marks that it was already given.
        if (numbers.count(info.id) || flags.count(info.id) ||
            (info.id == Opt::Categoria && !categoria.empty()))
            return fail("opzione ripetuta: " + name);
        if (!info.takesValue) {
            if (inlineValue)
                return fail("l'opzione " + name + " non vuole un valore");
            flags[info.id] = true;
            continue;
        }
        // Without an inline value the next argument is taken whatever it is: in "--tbs --ur 50",
        // "--ur" is read as the value of --tbs and fails as non-numeric.
        std::string value;
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return fail("manca il valore dell'opzione " + name);
        if (info.id == Opt::Categoria) {
            const auto c = parseCategory(value);
            if (!c)
                return fail("categoria sconosciuta: \"" + value + "\" (I, II o III)");
            o.categoria = *c;
            categoria = value;
            continue;
        }
        const auto number = parseNumber(value);
        if (!number)
            return fail("valore non numerico per " + name + ": \"" + value + "\"");
        numbers[info.id] = *number;
        // given keeps the name without "=", so "--vel=1e100" is quoted as "--vel 1e100".
        given[info.id] = name + " " + value;
    }
    o.help = flags.count(Opt::Help) > 0;
    o.json = flags.count(Opt::Json) > 0;
    o.zona = flags.count(Opt::Zona) > 0;
    // Help is answered before any cross-option check, so it works even beside options that would
    // be refused below.
    if (o.help)
        return result;
    // A value the model cannot be computed with is refused here, naming the
    // option as written, its value and the range.
    const auto rifiuta = [&](Opt id, const std::string& perche) {
        return fail("opzione " + given[id] + ": " + perche);
    };
    using P = PmvInputs;
    // Member pointers tell checkPmvInput which PMV input each value stands for, so each one is
    // held to its own range.
    const std::pair<Opt, double P::*> ingressi[] = {{Opt::Tbs, &P::airTemperature},
                                                    {Opt::Trm, &P::radiantTemperature},
                                                    {Opt::Vel, &P::airSpeed},
                                                    {Opt::Met, &P::met},
                                                    {Opt::Clo, &P::clo}};
    for (const auto& [id, campo] : ingressi) {
        if (numbers.count(id)) {
            if (std::string m = checkPmvInput(campo, numbers[id]); !m.empty())
                return rifiuta(id, m);
        }
    }
    // Ranges are written as negated tests, so a NaN, which fails every comparison, is refused too;
    // the same pattern recurs below.
    if (numbers.count(Opt::Tbu) &&
        !(numbers[Opt::Tbu] >= TemperaturaMinima && numbers[Opt::Tbu] <= TemperaturaMassima))
        return rifiuta(Opt::Tbu, "la temperatura a bulbo umido è fuori dal campo di calcolo, da "
                                 "-100 a 200 °C");
    // Two temperatures of the range differ by at most 300 K; the radiant
    // temperature it gives is checked with the air's.
    if (numbers.count(Opt::TrmDelta) && !(std::fabs(numbers[Opt::TrmDelta]) <= 300.0))
        return rifiuta(Opt::TrmDelta, "la differenza tra la temperatura media radiante e quella "
                                      "dell'aria deve stare tra -300 e 300 K");

    // Pressure comes from one source at most. An altitude is converted with pressureFromAltitude
    // and also kept in quota for the table.
    if (numbers.count(Opt::Patm) && numbers.count(Opt::Quota))
        return fail("indicare la pressione con --patm oppure con --quota, non con entrambe");
    if (numbers.count(Opt::Patm)) {
        o.patm = numbers[Opt::Patm];
        if (std::string m = verificaPressione(o.patm); !m.empty())
            return rifiuta(Opt::Patm, m);
    } else if (numbers.count(Opt::Quota)) {
        o.quota = numbers[Opt::Quota];
        if (std::string m = verificaQuota(*o.quota); !m.empty())
            return rifiuta(Opt::Quota, m);
        o.patm = pressureFromAltitude(*o.quota);
    }
    // Runs also when neither option was given, on whatever patm already holds.
    if (std::string m = verificaPressione(o.patm); !m.empty())
        return fail(m);

    ComfortConditions& c = o.condizioni;
    if (numbers.count(Opt::Met))
        c.met = numbers[Opt::Met];
    if (numbers.count(Opt::Clo))
        c.clo = numbers[Opt::Clo];
    if (numbers.count(Opt::Vel))
        c.airSpeed = numbers[Opt::Vel];
    // Radiant temperature is either absolute or an offset from the air, never both.
    if (numbers.count(Opt::Trm) && numbers.count(Opt::TrmDelta))
        return fail("indicare la temperatura media radiante con --trm oppure con --trm-delta, "
                    "non con entrambe");
    if (numbers.count(Opt::TrmDelta))
        c.radiantOffset = numbers[Opt::TrmDelta];

    const Opt stateOptions[] = {Opt::Tbs, Opt::Ur, Opt::X, Opt::Tbu, Opt::H, Opt::Trm};
    // The humidity limits of the zone, and of the state's category: each named
    // as written when out of range.
    for (const Opt u : {Opt::UrMin, Opt::UrMax}) {
        if (numbers.count(u) && !(numbers[u] >= 0.0 && numbers[u] <= 100.0))
            return rifiuta(u, "l'umidità relativa dei limiti della zona deve stare tra 0 e "
                              "100 %");
    }
    for (const Opt u : {Opt::XMin, Opt::XMax}) {
        if (numbers.count(u) && !(numbers[u] >= 0.0 && numbers[u] <= 1000.0))
            return rifiuta(u, "l'umidità specifica dei limiti della zona deve stare tra 0 e "
                              "1000 g/kg");
    }
    // Limits are given in g/kg and stored in kg/kg, so --x-max 12 becomes 0.012. The
    // relative-humidity limits stay unset unless given.
    HumidityBounds& h = o.umidita;
    if (numbers.count(Opt::XMin))
        h.xMin = numbers[Opt::XMin] / 1000.0;
    if (numbers.count(Opt::XMax))
        h.xMax = numbers[Opt::XMax] / 1000.0;
    if (numbers.count(Opt::UrMin))
        h.URMin = numbers[Opt::UrMin];
    if (numbers.count(Opt::UrMax))
        h.URMax = numbers[Opt::UrMax];
    // The zone refuses inverted limits when it is built; a state's category
    // is judged against them, so they are refused here for it too.
    if (!o.zona && !(h.xMax > h.xMin))
        return fail("l'umidità specifica massima (" + FloatToStrFixed(h.xMax * 1000.0, 15, 1) +
                    " g/kg) deve superare la minima (" + FloatToStrFixed(h.xMin * 1000.0, 15, 1) +
                    " g/kg)");
    // Relative-humidity limits are compared only when both are given; a lone minimum or maximum
    // cannot be inverted.
    if (!o.zona && h.URMin && h.URMax && !(*h.URMin < *h.URMax))
        return fail("l'umidità relativa minima della zona deve essere inferiore alla massima");
    // A zone is not tied to one state, so no state quantity is accepted with it; a radiant
    // temperature is allowed only as an offset from the air.
    if (o.zona) {
        for (Opt s : stateOptions) {
            if (numbers.count(s))
                return fail(s == Opt::Trm
                                ? "con --zona la temperatura media radiante si indica con "
                                  "--trm-delta, come differenza dalla temperatura dell'aria"
                                : "con --zona non si indica lo stato dell'aria");
        }
        return result;
    }

    // Reached only without --zona; a category is refused here because the state's category is
    // computed, not chosen.
    if (!categoria.empty())
        return fail("--categoria vale solo con --zona: lo stato riceve la sua categoria");
    if (numbers.count(Opt::Trm))
        c.radiantTemperature = numbers[Opt::Trm];
    // Exactly one of the four humidity quantities must pair with the dry-bulb temperature; none or
    // several are refused with the hint.
    int seconds = 0;
    for (Opt s : {Opt::Ur, Opt::X, Opt::Tbu, Opt::H})
        seconds += static_cast<int>(numbers.count(s));
    if (!numbers.count(Opt::Tbs))
        return fail(std::string("manca la temperatura dell'aria; ") + PairsHint);
    if (seconds != 1)
        return fail(std::string(seconds == 0 ? "manca la seconda grandezza; "
                                             : "troppe grandezze indicate; ") +
                    PairsHint);
    o.a = numbers[Opt::Tbs];
    // After the count above only one of these is present. It is checked against the
    // dry-to-saturated band, and its option text joins the temperature's in stato, which
    // runComfort quotes if the state cannot be computed.
    for (Opt s : {Opt::Ur, Opt::X, Opt::Tbu, Opt::H}) {
        if (numbers.count(s)) {
            if (std::string m = fuoriDallaBanda(s, numbers[s], o.a, o.patm); !m.empty())
                return rifiuta(s, m);
            o.stato = given[Opt::Tbs] + " " + given[s];
        }
    }
    // Converts the second value to the units calcolaStato takes: x from g/kg to kg/kg and h from
    // kJ/kg to J/kg. Relative humidity and wet bulb pass unchanged.
    if (numbers.count(Opt::Ur)) {
        o.coppia = CoppiaNota::TbsUR;
        o.b = numbers[Opt::Ur];
    } else if (numbers.count(Opt::X)) {
        o.coppia = CoppiaNota::TbsX;
        o.b = numbers[Opt::X] / 1000.0;
    } else if (numbers.count(Opt::Tbu)) {
        o.coppia = CoppiaNota::TbsTbu;
        o.b = numbers[Opt::Tbu];
    } else {
        o.coppia = CoppiaNota::TbsH;
        o.b = numbers[Opt::H] * 1000.0;
    }
    return result;
}

const char* comfortHelp() {
    return "Uso:\n"
           "  tarvelo comfort --tbs T (--ur UR | --x X | --tbu T | --h H) [--trm T | "
           "--trm-delta D]\n"
           "                  [--vel V] [--met M] [--clo C] [--x-min X] [--x-max X]\n"
           "                  [--ur-min UR] [--ur-max UR] [--patm PA | --quota M] [--json]\n"
           "  tarvelo comfort --zona [--categoria I|II|III] [--met M] [--clo C] [--vel V]\n"
           "                  [--trm-delta D] [--x-min X] [--x-max X] [--ur-min UR] "
           "[--ur-max UR]\n"
           "                  [--patm PA | --quota M] [--json]\n"
           "\n"
           "Comfort termico secondo ISO 7730 (PMV e PPD) di uno stato dell'aria, con la\n"
           "sua categoria (EN ISO 7730 / EN 16798-1); con --zona, il poligono della zona\n"
           "di comfort di una categoria sul diagramma.\n"
           "\n"
           "Stato dell'aria (unità dei dialoghi):\n"
           "  --tbs T        temperatura dell'aria (bulbo secco) [°C]\n"
           "  --ur UR        umidità relativa [%]\n"
           "  --x X          umidità specifica [g/kg]\n"
           "  --tbu T        temperatura a bulbo umido [°C]\n"
           "  --h H          entalpia specifica [kJ/kg]\n"
           "\n"
           "Persone e ambiente:\n"
           "  --trm T        temperatura media radiante [°C] (predefinita: quella dell'aria)\n"
           "  --trm-delta D  temperatura media radiante = aria + D [K] (predefinita 0)\n"
           "  --vel V        velocità relativa dell'aria [m/s] (predefinita 0.1)\n"
           "  --met M        metabolismo [met] (predefinito 1.2, lavoro d'ufficio)\n"
           "  --clo C        isolamento dell'abbigliamento [clo] (predefinito 0.5, estivo;\n"
           "                 1.0 per l'abbigliamento invernale)\n"
           "\n"
           "Zona di comfort (con --zona):\n"
           "  --categoria K  I (|PMV| ≤ 0.2), II (≤ 0.5, predefinita) o III (≤ 0.7)\n"
           "Limiti di umidità della zona; uno stato oltre questi limiti non è in\n"
           "nessuna categoria, qualunque sia il suo PMV:\n"
           "  --x-min X      umidità specifica minima [g/kg] (predefinita 0)\n"
           "  --x-max X      umidità specifica massima [g/kg] (predefinita 12)\n"
           "  --ur-min UR    umidità relativa minima [%] (predefinita: nessuna)\n"
           "  --ur-max UR    umidità relativa massima [%] (predefinita: la saturazione)\n"
           "\n"
           "Pressione (predefinita 101325 Pa):\n"
           "  --patm PA      pressione atmosferica [Pa]\n"
           "  --quota M      altitudine [m], convertita con la tabella dell'atmosfera standard\n"
           "\n"
           "Uscita:\n"
           "  (nessuna)      una tabella leggibile\n"
           "  --json         un oggetto: per lo stato PMV, PPD (in %), Categoria e Avvisi;\n"
           "                 per la zona Categoria, Vertici (tbs in °C, x in kg/kg) e Avvisi\n"
           "\n"
           "Fuori dal campo di validità della norma (aria 10–30 °C, radiante 10–40 °C,\n"
           "velocità 0–1 m/s, pressione del vapore 0–2700 Pa, 0.8–4 met, 0–2 clo) il\n"
           "valore è calcolato con un avviso; oltre il campo di calcolo (temperature\n"
           "-100…200 °C, velocità 0–5 m/s, fino a 10 met, 0–4 clo; umidità tra l'aria\n"
           "secca e la saturazione) è rifiutato.\n"
           "I numeri accettano il punto o la virgola decimale.\n"
           "Codici di uscita: 0 riuscito; 2 dati errati o zona vuota.\n";
}

} // namespace tarvelo::cli
