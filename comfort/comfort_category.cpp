/*
 * Maps comfort categories I, II and III to their PMV and PPD limits and to their names, and turns
 * a PMV value or a typed name back into a category.
 */
#include "comfort/comfort_category.h"

#include <cmath>
#include <limits>

namespace tarvelo {

double pmvLimit(ComfortCategory c) {
    switch (c) {
    case ComfortCategory::I:
        return 0.2;
    case ComfortCategory::II:
        return 0.5;
    case ComfortCategory::III:
        return 0.7;
    case ComfortCategory::None:
        break;
    }
    // No category sets no bound on PMV, so any finite PMV passes.
    return std::numeric_limits<double>::infinity();
}

double ppdLimit(ComfortCategory c) {
    switch (c) {
    case ComfortCategory::I:
        return 6.0;
    case ComfortCategory::II:
        return 10.0;
    case ComfortCategory::III:
        return 15.0;
    case ComfortCategory::None:
        break;
    }
    // No category allows any share of dissatisfied occupants.
    return 100.0;
}

ComfortCategory categoryOf(double pmv) {
    const double a = std::fabs(pmv);
    // Tried from the strictest: a PMV of -0.6 fails I (0.2) and II (0.5) and fits III (0.7);
    // anything beyond 0.7 gives None.
    for (ComfortCategory c : {ComfortCategory::I, ComfortCategory::II, ComfortCategory::III}) {
        if (a <= pmvLimit(c))
            return c;
    }
    return ComfortCategory::None;
}

std::string categoryName(ComfortCategory c) {
    switch (c) {
    case ComfortCategory::I:
        return "I";
    case ComfortCategory::II:
        return "II";
    case ComfortCategory::III:
        return "III";
    case ComfortCategory::None:
        break;
    }
    return "fuori categoria";
}

std::optional<ComfortCategory> parseCategory(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Only a lowercase i is raised, since it is the one letter the names use: " ii " parses as II,
    // and "iv" parses as nothing.
    std::string upper(text);
    for (char& ch : upper) {
        if (ch == 'i')
            ch = 'I';
    }
    if (upper == "I")
        return ComfortCategory::I;
    if (upper == "II")
        return ComfortCategory::II;
    if (upper == "III")
        return ComfortCategory::III;
    return std::nullopt;
}

} // namespace tarvelo
