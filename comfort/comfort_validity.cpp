/*
 * Checks PMV inputs at two levels. checkPmvInput refuses values the model cannot compute with at
 * all, while validityWarning flags values that are computed but lie outside the ranges of the
 * standard. Both walk one table of ranges, built once, which names each quantity, its unit and its
 * member pointer. The messages are in Italian, with values printed by the text helpers below.
 */
#include "comfort/comfort_validity.h"

#include "engine/decimal_text.h"
#include "engine/moist_air.h"

#include <charconv>
#include <cmath>

namespace tarvelo {

namespace {

std::string number(double v, int decimals) {
    return FloatToStrFixed(v, 15, decimals);
}

// A refused value as it was given, to its last digit: rounded to the
// range's decimals 5.0001 would read 5.00, inside the range it is refused
// for, and 1e308 would run to twenty digits.
std::string asGiven(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A range's end as people write it: 10, 0.8, 2700.
std::string plain(double v) {
    // Two decimals, then trailing zeros and the point are dropped: 0.8 prints as "0.80" then
    // "0.8", 2700 as "2700", 0 as "0".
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
    // A function-local static, built on the first call, so the returned reference stays valid for
    // the whole run.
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
    // Both ends are inclusive: air at 30 °C gives no warning, while 30.01 °C does.
    if (value >= r.minimum && value <= r.maximum)
        return {};
    return std::string(r.quantity) + " " + number(value, r.decimals) + " " + r.unit +
           " fuori dal campo di validità della norma (da " + plain(r.minimum) + " a " +
           plain(r.maximum) + " " + r.unit + ")";
}

std::string checkPmvInput(double PmvInputs::*field, double value) {
    using P = PmvInputs;
    const ValidityRange* range = nullptr;
    // A member not in the table leaves range null and is accepted as is.
    for (const ValidityRange& r : validityRanges()) {
        if (r.field == field)
            range = &r;
    }
    if (range == nullptr)
        return {};
    if (!std::isfinite(value))
        return std::string("valore non numerico per ") + range->quantity;
    const std::string v = asGiven(value);
    // Temperatures are held only to the range of the moist-air relations here: 35 °C air passes
    // and merely draws a validity warning.
    if (field == &P::airTemperature || field == &P::radiantTemperature) {
        if (value < TemperaturaMinima || value > TemperaturaMassima)
            return std::string("la ") + range->quantity + " " + v +
                   " °C è fuori dal campo di calcolo, da " + plain(TemperaturaMinima) + " a " +
                   plain(TemperaturaMassima) + " °C";
    } else if (field == &P::airSpeed) {
        const std::string campo = "campo di calcolo da 0 a " + plain(MaxAirSpeed) + " m/s";
        if (value < 0.0)
            return "la velocità dell'aria non può essere negativa (" + v + " m/s; " + campo + ")";
        if (value > MaxAirSpeed)
            return "la velocità dell'aria " + v + " m/s è fuori dal " + campo;
    } else if (field == &P::met) {
        const std::string campo = "campo di calcolo oltre 0 e fino a " + plain(MaxMet) + " met";
        // Negated so that zero, negatives and NaN are all refused, since met must be strictly
        // positive.
        if (!(value > 0.0))
            return "il metabolismo deve essere maggiore di zero (" + v + " met; " + campo + ")";
        if (value > MaxMet)
            return "il metabolismo " + v + " met è fuori dal " + campo;
    } else if (field == &P::clo) {
        const std::string campo = "campo di calcolo da 0 a " + plain(MaxClo) + " clo";
        if (value < 0.0)
            return "l'isolamento dell'abbigliamento non può essere negativo (" + v + " clo; " +
                   campo + ")";
        if (value > MaxClo)
            return "l'isolamento dell'abbigliamento " + v + " clo è fuori dal " + campo;
    } else if (field == &P::vapourPressure && value < 0.0) {
        return "la pressione del vapore non può essere negativa (" + v + " Pa)";
    }
    return {};
}

std::string checkPmvInputs(const PmvInputs& in) {
    // Every value a number first: a NaN anywhere says so before any range.
    for (const ValidityRange& r : validityRanges()) {
        if (!std::isfinite(in.*r.field))
            return std::string("valore non numerico per ") + r.quantity;
    }
    // Table order decides: the first input that fails gives the message.
    for (const ValidityRange& r : validityRanges()) {
        if (std::string e = checkPmvInput(r.field, in.*r.field); !e.empty())
            return e;
    }
    return {};
}

std::vector<std::string> validityWarnings(const PmvInputs& in) {
    std::vector<std::string> warnings;
    // Unlike checkPmvInputs, this gathers one warning per input instead of stopping at the first.
    for (const ValidityRange& r : validityRanges()) {
        if (std::string w = validityWarning(r, in.*r.field); !w.empty())
            warnings.push_back(std::move(w));
    }
    return warnings;
}

} // namespace tarvelo
