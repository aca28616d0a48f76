// Which PMV inputs make sense at all, and which lie inside the ranges ISO
// 7730 validates the model for. Outside those ranges the PMV is still
// computed, with a warning that names the quantity and its value.
#pragma once

#include "comfort/pmv_model.h"

#include <string>
#include <vector>

namespace tarvelo {

struct ValidityRange {
    const char* quantity; // Italian name, as the warning says it
    const char* unit;
    double PmvInputs::*field;
    double minimum, maximum;
    int decimals; // of the value in the warning
};

// Air 10–30 °C, radiant 10–40 °C, air speed 0–1 m/s, vapour pressure
// 0–2700 Pa, 0.8–4 met, 0–2 clo.
const std::vector<ValidityRange>& validityRanges();

// The ranges the PMV is computed in at all, wider than those of validity:
// temperatures -100…200 °C (the moist-air relations), air speed 0–5 m/s,
// more than 0 and up to 10 met, 0–4 clo (the ends [COMFORT] accepts), a
// vapour pressure not below 0. Beyond them the model gives numbers that
// mean nothing (a PMV of -4·10³⁶ at 10¹⁰⁰ m/s, none at all at 10¹⁰ met).
inline constexpr double MaxAirSpeed = 5.0; // m/s
inline constexpr double MaxMet = 10.0;
inline constexpr double MaxClo = 4.0;

// An Italian message when one input cannot be computed with, naming the
// quantity, its value and the range; empty otherwise.
std::string checkPmvInput(double PmvInputs::*field, double value);

// The first message of checkPmvInput over every input; empty when all can
// be computed with.
std::string checkPmvInputs(const PmvInputs& in);

// One Italian warning per input outside its range of validity.
std::vector<std::string> validityWarnings(const PmvInputs& in);

// The warning for one quantity at `value`, empty when within the range.
std::string validityWarning(const ValidityRange& range, double value);

} // namespace tarvelo
