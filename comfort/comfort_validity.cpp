#include "comfort/comfort_validity.h"

#include "engine/decimal_text.h"
#include "engine/moist_air.h"

#include <cmath>

namespace tarvelo {

namespace {

std::string number(double v, int decimals) {
    return FloatToStrFixed(v, 15, decimals);
}

// A range's end as people write it: 10, 0.8, 2700.
std::string plain(double v) {
    std::string s = FloatToStrFixed(v, 15, 2);
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

const std::vector<ValidityRange>& validityRanges() {
    using P = PmvInputs;
    static const std::vector<ValidityRange> ranges = {
        {"temperatura dell'aria", "°C", &P::airTemperature, 10, 30, 1},
        {"temperatura media radiante", "°C", &P::radiantTemperature, 10, 40, 1},
        {"velocità dell'aria", "m/s", &P::airSpeed, 0, 1, 2},
        {"pressione del vapore", "Pa", &P::vapourPressure, 0, 2700, 0},
        {"metabolismo", "met", &P::met, 0.8, 4, 2},
        {"isolamento dell'abbigliamento", "clo", &P::clo, 0, 2, 2},
    };
    return ranges;
}

std::string validityWarning(const ValidityRange& r, double value) {
    if (value >= r.minimum && value <= r.maximum)
        return {};
    return std::string(r.quantity) + " " + number(value, r.decimals) + " " + r.unit +
           " fuori dal campo di validità della norma (da " + plain(r.minimum) + " a " +
           plain(r.maximum) + " " + r.unit + ")";
}

std::string checkPmvInputs(const PmvInputs& in) {
    for (const ValidityRange& r : validityRanges()) {
        if (!std::isfinite(in.*r.field))
            return std::string("valore non numerico per ") + r.quantity;
    }
    for (const double t : {in.airTemperature, in.radiantTemperature}) {
        if (t < TemperaturaMinima || t > TemperaturaMassima)
            return "la temperatura " + number(t, 2) +
                   " °C è fuori dal campo di calcolo, da -100 a 200 °C";
    }
    if (!(in.met > 0.0))
        return "il metabolismo deve essere maggiore di zero (" + number(in.met, 2) + " met)";
    if (in.clo < 0.0)
        return "l'isolamento dell'abbigliamento non può essere negativo (" + number(in.clo, 2) +
               " clo)";
    if (in.airSpeed < 0.0)
        return "la velocità dell'aria non può essere negativa (" + number(in.airSpeed, 2) + " m/s)";
    if (in.vapourPressure < 0.0)
        return "la pressione del vapore non può essere negativa";
    return {};
}

std::vector<std::string> validityWarnings(const PmvInputs& in) {
    std::vector<std::string> warnings;
    for (const ValidityRange& r : validityRanges()) {
        if (std::string w = validityWarning(r, in.*r.field); !w.empty())
            warnings.push_back(std::move(w));
    }
    return warnings;
}

} // namespace tarvelo
