/*
 * Reads, checks and writes the [COMFORT] options, and turns them into the conditions and zone
 * requests of the chart. Each numeric key is described once by a NumberKey, whose range and scale
 * serve reading, checking and writing alike. This keeps file and memory units apart: the humidity
 * ratio is g/kg in the file and kg/kg in the settings. Reading keeps a field's default when its
 * key is missing or bad, and settles contradictory bounds only after all keys are read.
 */
#include "comfort/comfort_settings.h"

#include "document/ini_file.h"
#include "engine/number_parse.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace tarvelo {

namespace {

struct NumberKey {
    const char* key;
    double minimum, maximum; // what the key may hold, in the file's units
    double scale;            // file units per settings unit
};

// std::to_chars with no format gives the shortest text that parses back to exactly v, with a
// decimal point regardless of locale; 32 characters hold any double.
std::string shortest(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Holds one IniFile and the caller's warning list. Each method reads one key into a field and
// leaves the field untouched when the key is absent or invalid, so the fields must already hold
// their defaults.
class Reader {
  public:
    Reader(const IniFile& ini, std::vector<std::string>& warnings)
        : ini_(ini), warnings_(warnings) {}

    void number(const NumberKey& k, double& field) const {
        // The warning names the value that stays, in file units: an xMin of 0.002 kg/kg with scale
        // 1000 reads "resta 2".
        std::ostringstream kept;
        kept << "resta " << field * k.scale;
        if (const auto v = read(k, kept.str()))
            field = *v;
    }

    // Empty, or missing, means no bound.
    void optionalNumber(const NumberKey& k, std::optional<double>& field) const {
        // A bad value is warned about and leaves the field as it was, the same as a blank or
        // missing key.
        if (const auto v = read(k, "nessun limite"))
            field = v;
    }

    void flag(const char* key, bool& field) const {
        // The current value is the fallback, so a missing key keeps the default.
        field = ini_.leggiBool(ComfortSection, key, field);
    }

    void category(const char* key, ComfortCategory& field) const {
        const std::string text = ini_.leggiStringa(ComfortSection, key, "");
        // A missing or empty key keeps the category with no warning; any text parseCategory
        // refuses, such as "IV", is warned about and the category is kept.
        if (text.empty())
            return;
        if (const auto c = parseCategory(text)) {
            field = *c;
            return;
        }
        warnings_.push_back(std::string("[") + ComfortSection + "] " + key + "=" + text +
                            ": la categoria è I, II o III, resta " + categoryName(field));
    }

    void warn(const std::string& m) const { warnings_.push_back(m); }

  private:
    // The key's value in settings units; nothing when it is missing, empty
    // or bad (then named, with what stays instead).
    std::optional<double> read(const NumberKey& k, const std::string& instead) const {
        const std::string text = ini_.leggiStringa(ComfortSection, k.key, "");
        // Text of only spaces and tabs counts as missing, with no warning.
        if (text.find_first_not_of(" \t") == std::string::npos)
            return std::nullopt;
        const auto v = parseNumber(text);
        // Negated so that a NaN fails the test too. The range is checked in file units before
        // scaling: xMax=12 passes 0.1–50 and becomes 0.012 kg/kg.
        if (!v || !(*v >= k.minimum && *v <= k.maximum)) {
            std::ostringstream m;
            m << "[" << ComfortSection << "] " << k.key << "=" << text << ": non è un numero tra "
              << k.minimum << " e " << k.maximum << ", " << instead;
            warnings_.push_back(m.str());
            return std::nullopt;
        }
        return *v / k.scale;
    }

    const IniFile& ini_;
    std::vector<std::string>& warnings_;
};

// Ranges are in file units; the two humidity-ratio keys are g/kg, divided by 1000 on reading. The
// maxima start at 0.1, so a valid maximum is never zero.
constexpr NumberKey Met{"met", 0.1, 10, 1};
constexpr NumberKey CloSummer{"cloEstate", 0, 4, 1};
constexpr NumberKey CloWinter{"cloInverno", 0, 4, 1};
constexpr NumberKey AirSpeed{"velocitaAria", 0, 5, 1};
constexpr NumberKey RadiantOffset{"deltaRadiante", -20, 20, 1};
constexpr NumberKey XMin{"xMin", 0, 50, 1000};
constexpr NumberKey XMax{"xMax", 0.1, 50, 1000};
constexpr NumberKey URMin{"URMin", 0, 100, 1};
constexpr NumberKey URMax{"URMax", 0.1, 100, 1};

} // namespace

ComfortSettings readComfortSettingsFile(const std::string& path,
                                        std::vector<std::string>& warnings) {
    IniFile ini;
    // A file that fails to load gives the defaults and adds no warning.
    if (!ini.load(path))
        return {};
    return readComfortSettings(ini, warnings);
}

ComfortSettings readComfortSettings(const IniFile& ini, std::vector<std::string>& warnings) {
    ComfortSettings s;
    const Reader r(ini, warnings);
    r.number(Met, s.met);
    r.number(CloSummer, s.cloSummer);
    r.number(CloWinter, s.cloWinter);
    r.number(AirSpeed, s.airSpeed);
    r.number(RadiantOffset, s.radiantOffset);
    r.category("categoria", s.category);
    r.number(XMin, s.humidity.xMin);
    r.number(XMax, s.humidity.xMax);
    r.optionalNumber(URMin, s.humidity.URMin);
    r.optionalNumber(URMax, s.humidity.URMax);
    r.flag("zonaEstate", s.showSummer);
    r.flag("zonaInverno", s.showWinter);

    // Pairs are compared only after every key is read. A contradictory pair of humidity ratios,
    // such as xMin=10 and xMax=8 g/kg, reverts both to the defaults.
    const HumidityBounds defaults;
    if (!(s.humidity.xMin < s.humidity.xMax)) {
        r.warn(std::string("[") + ComfortSection +
               "] xMin non è inferiore a xMax: restano i valori predefiniti");
        s.humidity.xMin = defaults.xMin;
        s.humidity.xMax = defaults.xMax;
    }
    // Relative-humidity bounds are compared only when both are set; a contradiction drops both,
    // leaving no relative-humidity limit at all.
    if (s.humidity.URMin && s.humidity.URMax && !(*s.humidity.URMin < *s.humidity.URMax)) {
        r.warn(std::string("[") + ComfortSection +
               "] URMin non è inferiore a URMax: nessun limite di umidità relativa");
        s.humidity.URMin.reset();
        s.humidity.URMax.reset();
    }
    return s;
}

// Validates settings against the same ranges file reading applies, converting each value to file
// units first.
std::string checkComfortSettings(const ComfortSettings& s) {
    struct Campo {
        const char* nome;
        const NumberKey& k;
        double valore; // in the file's units
    };
    // An absent relative-humidity bound is checked as its range's own end, 0 or 100, which always
    // passes.
    const Campo campi[] = {
        {"l'attività (met)", Met, s.met},
        {"il vestiario estivo (clo)", CloSummer, s.cloSummer},
        {"il vestiario invernale (clo)", CloWinter, s.cloWinter},
        {"la velocità dell'aria (m/s)", AirSpeed, s.airSpeed},
        {"la differenza della temperatura media radiante (K)", RadiantOffset, s.radiantOffset},
        {"il titolo minimo (g/kg)", XMin, s.humidity.xMin * XMin.scale},
        {"il titolo massimo (g/kg)", XMax, s.humidity.xMax * XMax.scale},
        {"l'umidità relativa minima (%)", URMin, s.humidity.URMin.value_or(URMin.minimum)},
        {"l'umidità relativa massima (%)", URMax, s.humidity.URMax.value_or(URMax.maximum)},
    };
    for (const Campo& c : campi) {
        if (!(c.valore >= c.k.minimum && c.valore <= c.k.maximum)) {
            std::ostringstream m;
            m << c.nome << " deve essere un numero tra " << c.k.minimum << " e " << c.k.maximum;
            std::string t = m.str();
            std::replace(t.begin(), t.end(), '.', ','); // the decimal comma of the windows
            // Capitalises the first letter; every name in the table starts with a lowercase ASCII
            // 'l' or 'i'.
            t[0] = static_cast<char>(t[0] - 'a' + 'A');
            return t;
        }
    }
    // Pairs are compared only once every range passes, so a range problem is named first.
    if (!(s.humidity.xMin < s.humidity.xMax))
        return "Il titolo minimo deve essere minore del titolo massimo";
    if (s.humidity.URMin && s.humidity.URMax && !(*s.humidity.URMin < *s.humidity.URMax))
        return "L'umidità relativa minima deve essere minore della massima";
    return {};
}

std::vector<IniEntry> comfortSettingsEntries(const ComfortSettings& s) {
    // An absent bound is written as an empty value, which reading passes over without a warning.
    const auto optional = [](const std::optional<double>& v) {
        return v ? shortest(*v) : std::string();
    };
    // The humidity ratios are multiplied back to g/kg, the units read() divides out.
    return {
        {Met.key, shortest(s.met)},
        {CloSummer.key, shortest(s.cloSummer)},
        {CloWinter.key, shortest(s.cloWinter)},
        {AirSpeed.key, shortest(s.airSpeed)},
        {RadiantOffset.key, shortest(s.radiantOffset)},
        {"categoria", categoryName(s.category)},
        {XMin.key, shortest(s.humidity.xMin * XMin.scale)},
        {XMax.key, shortest(s.humidity.xMax * XMax.scale)},
        {URMin.key, optional(s.humidity.URMin)},
        {URMax.key, optional(s.humidity.URMax)},
        {"zonaEstate", s.showSummer ? "1" : "0"},
        {"zonaInverno", s.showWinter ? "1" : "0"},
    };
}

Esito writeComfortSettings(const std::string& path, const ComfortSettings& s) {
    return writeIniSection(path, ComfortSection, comfortSettingsEntries(s));
}

// The explicit radiant temperature stays unset, so the zone's radiant temperature follows the
// air's plus the offset.
ComfortConditions comfortConditions(const ComfortSettings& s, bool winter) {
    ComfortConditions c;
    c.met = s.met;
    c.clo = winter ? s.cloWinter : s.cloSummer;
    c.airSpeed = s.airSpeed;
    c.radiantOffset = s.radiantOffset;
    return c;
}

ZoneRequest zoneRequest(const ComfortSettings& s, bool winter, double patm) {
    ZoneRequest r;
    r.category = s.category;
    r.conditions = comfortConditions(s, winter);
    r.humidity = s.humidity;
    r.patm = patm;
    return r;
}

std::vector<ZoneRequest> shownZoneRequests(const ComfortSettings& s, double patm) {
    std::vector<ZoneRequest> zones;
    // Summer is pushed before winter, so when both are shown the summer zone comes first.
    if (s.showSummer)
        zones.push_back(zoneRequest(s, false, patm));
    if (s.showWinter)
        zones.push_back(zoneRequest(s, true, patm));
    return zones;
}

} // namespace tarvelo
