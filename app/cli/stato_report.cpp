/*
 * Renders one computed air state as text. statoTable builds the calculator's fixed-width table, in
 * SI units or, through tabellaIp, in IP units. statoJson builds a flat JSON object from campiStato
 * and converts fields to IP units by their names. Both tables take the altitude from the given
 * quota; without one they derive it from the state's pressure and mark the header "(atmosfera
 * standard)". Column padding counts UTF-8 characters rather than bytes, so the °, ³ and à in units
 * and meanings do not break the alignment.
 */
#include "app/cli/stato_report.h"

#include "app/cli/json_writer.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/format_mask.h"
#include "engine/text.h"

#include <charconv>
#include <cmath>

namespace tarvelo::cli {

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which is one per code point:
// "[°C]" is 5 bytes but width 4. Each code point counts as one column.
std::size_t displayWidth(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

// A text already as wide as w, or wider, is returned unchanged, so an overlong value pushes the
// following columns right instead of being cut.
std::string padRight(const std::string& s, std::size_t w) {
    const std::size_t d = displayWidth(s);
    return d >= w ? s : s + std::string(w - d, ' ');
}

std::string padLeft(const std::string& s, std::size_t w) {
    const std::size_t d = displayWidth(s);
    return d >= w ? s : std::string(w - d, ' ') + s;
}

// A whole number of pascals is formatted with no decimals and any other value with one. For
// example, 101325 shows no decimal digit.
std::string pressureText(double p) {
    return p == std::round(p) ? FloatToStrFixed(p, 12, 0) : FloatToStrFixed(p, 12, 1);
}

} // namespace

namespace {

std::string tabellaIp(const StatoAria& s, std::optional<double> quota) {
    struct Row {
        const char* name;
        std::string value;
        const char* unit;
        const char* meaning;
    };
    const auto f = [](double v, int d) { return FloatToStrFixed(v, 15, d); };
    // Specific volume is the inverse of the dry-air density. A zero density shows "Div-0?" instead
    // of dividing by zero.
    const std::string vd = s.rhoSecca != 0.0 ? f(ip::ft3PerLb(1.0 / s.rhoSecca), 3) : "Div-0?";
    const Row rows[] = {
        {"tbs", f(ip::fahrenheit(s.tbs), 1), "[°F]", "temperatura a bulbo secco"},
        {"tbu", f(ip::fahrenheit(s.tbu), 1), "[°F]", "temperatura a bulbo umido"},
        {"x", f(ip::grainsPerLb(s.x), 1), "[gr/lb]", "umidità specifica"},
        {"h", f(ip::btuPerLb(s.h), 3), "[Btu/lb]", "entalpia specifica"},
        {"UR", f(s.UR, 0), "[%]", "umidità relativa"},
        {"tdp", f(ip::fahrenheit(s.tdp), 1), "[°F]", "temperatura di rugiada"},
        {"rd", f(ip::lbPerFt3(s.rhoSecca), 5), "[lb/ft³]", "densità dell'aria secca"},
        {"rm", f(ip::lbPerFt3(s.rhoUmida), 5), "[lb/ft³]", "densità dell'aria umida"},
        {"vd", vd, "[ft³/lb]", "volume specifico dell'aria secca"},
        {"Pv", f(ip::psia(s.Pv), 4), "[psia]", "pressione parziale del vapore"},
        {"Psat", f(ip::psia(s.Psat), 4), "[psia]", "pressione di saturazione"},
    };
    // Without a quota the altitude is derived from Patm alone, which is why the header then adds
    // "(atmosfera standard)".
    const double altitude = quota ? *quota : altitudeFromPressure(s.Patm);
    std::string text = "Stato dell'aria umida\n";
    // The pressure is shown both in psia and in inHg, and the altitude is rounded to whole feet
    // before formatting.
    text += "Pressione atmosferica " + f(ip::psia(s.Patm), 3) + " psia (" + f(ip::inHg(s.Patm), 2) +
            " inHg), quota " + f(std::round(ip::piedi(altitude)), 0) + " ft" +
            (quota ? "" : " (atmosfera standard)") + "\n\n";
    // Columns: the name is padded to 5 characters and the value is right-aligned in 10. The unit
    // is padded to 10 here, one more than the SI table's 9, to fit the longer IP units such as
    // "[Btu/lb]".
    for (const Row& r : rows) {
        text += "  " + padRight(r.name, 5) + padLeft(r.value, 10) + "  " + padRight(r.unit, 10) +
                r.meaning + "\n";
    }
    return text;
}

} // namespace

// Stored values are in SI base units and are scaled for display: x in kg/kg is multiplied by 1000
// to give g/kg (0.0085 shows as 8.5), and h in J/kg is divided by 1000 to give kJ/kg.
std::string statoTable(const StatoAria& s, std::optional<double> quota, SistemaUnita unita) {
    if (unita == SistemaUnita::IP)
        return tabellaIp(s, quota);
    struct Row {
        const char* name;
        std::string value;
        const char* unit;
        const char* meaning;
    };
    const std::string vd = s.rhoSecca != 0.0 ? FloatToStrFixed(1.0 / s.rhoSecca, 5, 3) : "Div-0?";
    const Row rows[] = {
        {"tbs", FloatToStrFixed(s.tbs, 3, 1), "[°C]", "temperatura a bulbo secco"},
        {"tbu", FloatToStrFixed(s.tbu, 3, 1), "[°C]", "temperatura a bulbo umido"},
        {"x", FloatToStrFixed(s.x * 1000.0, 6, 1), "[g/kg]", "umidità specifica"},
        {"h", FloatToStrFixed(s.h / 1000.0, 7, 3), "[kJ/kg]", "entalpia specifica"},
        {"UR", FloatToStrFixed(s.UR, 3, 0), "[%]", "umidità relativa"},
        {"tdp", FloatToStrFixed(s.tdp, 3, 1), "[°C]", "temperatura di rugiada"},
        {"rd", FloatToStrFixed(s.rhoSecca, 5, 3), "[kg/m³]", "densità dell'aria secca"},
        {"rm", FloatToStrFixed(s.rhoUmida, 5, 3), "[kg/m³]", "densità dell'aria umida"},
        {"vd", vd, "[m³/kg]", "volume specifico dell'aria secca"},
        {"Pv", FloatToStrFixed(s.Pv, 7, 0), "[Pa]", "pressione parziale del vapore"},
        {"Psat", FloatToStrFixed(s.Psat, 7, 0), "[Pa]", "pressione di saturazione"},
    };
    const double altitude = quota ? *quota : altitudeFromPressure(s.Patm);
    std::string text = "Stato dell'aria umida\n";
    // The altitude is rounded to whole metres, formatted through the mask, stripped of padding
    // spaces and converted from Windows-1252 to UTF-8.
    text += "Pressione atmosferica " + pressureText(s.Patm) + " Pa, quota " +
            cp1252ToUtf8(TogliSpazi(FormatMask("-######", std::round(altitude)))) + " m" +
            (quota ? "" : " (atmosfera standard)") + "\n\n";
    for (const Row& r : rows) {
        text += "  " + padRight(r.name, 5) + padLeft(r.value, 10) + "  " + padRight(r.unit, 9) +
                r.meaning + "\n";
    }
    return text;
}

// Every field of campiStato is written as a number under its own name. In IP only the
// temperatures, h, v, the densities and the pressures are converted; x and UR pass through
// unchanged, because a kg/kg ratio is the same in lb/lb.
std::string statoJson(const StatoAria& s, SistemaUnita unita) {
    JsonWriter j;
    j.beginObject();
    for (const CampoStato& campo : campiStato(s)) {
        double v = campo.valore;
        if (unita == SistemaUnita::IP) {
            const std::string nome = campo.nome;
            if (nome == "tbs" || nome == "tbu" || nome == "tdp")
                v = ip::fahrenheit(v);
            else if (nome == "h")
                v = ip::btuPerLb(v);
            else if (nome == "v")
                v = ip::ft3PerLb(v);
            else if (nome == "rhoSecca" || nome == "rhoUmida")
                v = ip::lbPerFt3(v);
            else if (nome == "Pv" || nome == "Psat" || nome == "Patm")
                v = ip::psia(v);
        }
        j.number(campo.nome, v);
    }
    j.endObject();
    return j.str();
}

} // namespace tarvelo::cli
