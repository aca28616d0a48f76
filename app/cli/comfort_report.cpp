/*
 * Turns the result of a comfort calculation into the text that `tarvelo comfort` prints: a single
 * state's PMV, PPD and category, or the vertices of a comfort zone. Each comes both as an aligned
 * table and as JSON. The tables line up their columns with padding helpers that count UTF-8
 * characters instead of bytes, and each table carries a pressure line that also shows the
 * altitude. The JSON forms go through JsonWriter with matched begin and end calls, and they list
 * the warnings under "Avvisi".
 */
#include "app/cli/comfort_report.h"

#include "app/cli/json_writer.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/moist_air.h"

#include <cmath>

namespace tarvelo::cli {

namespace {

std::string fixed(double v, int decimals) {
    return FloatToStrFixed(v, 15, decimals);
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives the number of
// code points. For example, "[°C]" is 5 bytes but counts as 4, so units with a degree sign still
// line up.
std::size_t displayWidth(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Never truncates. A string already as wide as w, or wider, comes back unchanged and pushes the
// rest of its row to the right.
std::string padRight(const std::string& s, std::size_t w) {
    const std::size_t d = displayWidth(s);
    return d >= w ? s : s + std::string(w - d, ' ');
}

std::string padLeft(const std::string& s, std::size_t w) {
    const std::size_t d = displayWidth(s);
    return d >= w ? s : std::string(w - d, ' ') + s;
}

// The altitude is the given one when there is one; otherwise it is derived from the pressure and
// marked "(atmosfera standard)". Whole-pascal pressures print without decimals: 101325 prints as
// "101325" and 101325.4 as "101325.4".
std::string pressureLine(double patm, std::optional<double> quota) {
    const double altitude = quota ? *quota : altitudeFromPressure(patm);
    const std::string p = patm == std::round(patm) ? fixed(patm, 0) : fixed(patm, 1);
    return "Pressione atmosferica " + p + " Pa, quota " + fixed(std::round(altitude), 0) + " m" +
           (quota ? "" : " (atmosfera standard)") + "\n";
}

struct Row {
    const char* name;
    std::string value;
    const char* unit;
    const char* meaning;
};

// Each row is two spaces, the name padded to 10, the value right-aligned in 8, two spaces, the
// unit padded to 7, then the meaning. An empty unit still takes its 7 columns, so the meanings
// stay aligned.
std::string rows(std::initializer_list<Row> list) {
    std::string text;
    for (const Row& r : list)
        text += "  " + padRight(r.name, 10) + padLeft(r.value, 8) + "  " + padRight(r.unit, 7) +
                r.meaning + "\n";
    return text;
}

// Each warning is written with an empty name, as an element of the array.
void warningsArray(JsonWriter& j, const std::vector<std::string>& warnings) {
    j.beginArray("Avvisi");
    for (const std::string& w : warnings)
        j.string("", w);
    j.endArray();
}

} // namespace

// Air and radiant temperature, vapour pressure, speed, met and clo come from r.inputs, the values
// the PMV was computed from. UR and x come from the state itself, with x shown in g/kg (×1000).
std::string comfortTable(const StatoAria& s, const ComfortResult& r, std::optional<double> quota) {
    const PmvInputs& in = r.inputs;
    std::string text = "Comfort termico (ISO 7730)\n" + pressureLine(s.Patm, quota) + "\n";
    text += rows({
        {"tbs", fixed(in.airTemperature, 1), "[°C]", "temperatura dell'aria"},
        {"trm", fixed(in.radiantTemperature, 1), "[°C]", "temperatura media radiante"},
        {"UR", fixed(s.UR, 0), "[%]", "umidità relativa"},
        {"x", fixed(s.x * 1000.0, 1), "[g/kg]", "umidità specifica"},
        {"Pv", fixed(in.vapourPressure, 0), "[Pa]", "pressione del vapore"},
        {"vel", fixed(in.airSpeed, 2), "[m/s]", "velocità relativa dell'aria"},
        {"met", fixed(in.met, 2), "[met]", "metabolismo"},
        {"clo", fixed(in.clo, 2), "[clo]", "isolamento dell'abbigliamento"},
    });
    text += "\n";
    text += rows({
        {"PMV", fixed(r.pmv, 2), "", "voto medio previsto"},
        {"PPD", fixed(r.ppd, 1), "[%]", "percentuale prevista di insoddisfatti"},
    });
    // The category line has only a name and a value, with no unit or meaning column.
    text += "  " + padRight("Categoria", 10) + padLeft(categoryName(r.category), 8) + "\n";
    return text;
}

std::string comfortJson(const ComfortResult& r) {
    JsonWriter j;
    j.beginObject();
    j.number("PMV", r.pmv);
    j.number("PPD", r.ppd);
    j.string("Categoria", categoryName(r.category));
    warningsArray(j, r.warnings);
    j.endObject();
    return j.str();
}

std::string zoneTable(const ZoneRequest& q, const ComfortZone& zone, std::optional<double> quota) {
    const ComfortConditions& c = q.conditions;
    const HumidityBounds& h = q.humidity;
    std::string text = "Zona di comfort, categoria " + categoryName(q.category) + " (|PMV| ≤ " +
                       fixed(pmvLimit(q.category), 1) + ")\n";
    // The sign of the radiant offset is printed apart from its magnitude, so -1.5 appears as "-
    // 1.5 K".
    text += "met " + fixed(c.met, 2) + ", clo " + fixed(c.clo, 2) + ", velocità dell'aria " +
            fixed(c.airSpeed, 2) + " m/s, temperatura media radiante = aria " +
            (c.radiantOffset < 0 ? "- " : "+ ") + fixed(std::fabs(c.radiantOffset), 1) + " K\n";
    text += "Umidità specifica da " + fixed(h.xMin * 1000.0, 1) + " a " +
            fixed(h.xMax * 1000.0, 1) + " g/kg";
    // The relative-humidity limits appear only when at least one is set. A missing lower limit
    // shows as 0 and a missing upper one as 100.
    if (h.URMin || h.URMax)
        text += ", umidità relativa da " + fixed(h.URMin.value_or(0.0), 0) + " a " +
                fixed(h.URMax.value_or(100.0), 0) + " %";
    text += '\n';
    text += pressureLine(q.patm, quota);
    text += '\n';
    text += "  vertice  tbs [°C]  x [g/kg]  UR [%]\n";
    int n = 0;
    for (const ChartPoint& p : zone.vertices) {
        // The relative humidity of a vertex is not stored in the zone. It is recomputed from the
        // vertex's x, the saturation pressure at its temperature, and the request's pressure.
        const double ur = 100.0 * URdaX(p.x, PressSat(p.tbs), q.patm);
        text += "  " + padLeft(std::to_string(++n), 7) + padLeft(fixed(p.tbs, 2), 10) +
                padLeft(fixed(p.x * 1000.0, 2), 10) + padLeft(fixed(ur, 1), 8) + "\n";
    }
    return text;
}

// Unlike the table, x stays in kg/kg here, and neither the pressure nor the conditions are
// written.
std::string zoneJson(const ZoneRequest& q, const ComfortZone& zone) {
    JsonWriter j;
    j.beginObject();
    j.string("Categoria", categoryName(q.category));
    j.beginArray("Vertici");
    for (const ChartPoint& p : zone.vertices) {
        j.beginObject();
        j.number("tbs", p.tbs);
        j.number("x", p.x);
        j.endObject();
    }
    j.endArray();
    warningsArray(j, zone.warnings);
    j.endObject();
    return j.str();
}

} // namespace tarvelo::cli
