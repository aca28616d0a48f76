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

// An Italian message when an input cannot be computed with (not a number,
// met not above 0, negative clo, speed or vapour pressure, temperatures
// outside -100…200 °C); empty otherwise.
std::string checkPmvInputs(const PmvInputs& in);

// One Italian warning per input outside its range of validity.
std::vector<std::string> validityWarnings(const PmvInputs& in);

// The warning for one quantity at `value`, empty when within the range.
std::string validityWarning(const ValidityRange& range, double value);

} // namespace tarvelo
