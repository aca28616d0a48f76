// The categories of general thermal comfort of EN ISO 7730 and EN 16798-1:
// I |PMV| ≤ 0.2 (PPD < 6 %), II ≤ 0.5 (< 10 %), III ≤ 0.7 (< 15 %). The
// category is decided by the PMV alone, so that a state inside a category's
// zone on the chart (built on the PMV) always has that category; the PPD
// figures are the indicative ones of the tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

enum class ComfortCategory { I, II, III, None };

// 0.2, 0.5, 0.7; infinity for None.
double pmvLimit(ComfortCategory c);
// 6, 10, 15 %; 100 for None.
double ppdLimit(ComfortCategory c);

// The best category the PMV meets, None when |PMV| > 0.7 or not a number.
ComfortCategory categoryOf(double pmv);

// "I", "II", "III" or "fuori categoria".
std::string categoryName(ComfortCategory c);
// "I", "II" or "III" in either case, with surrounding blanks; nothing else.
std::optional<ComfortCategory> parseCategory(std::string_view text);

} // namespace tarvelo
