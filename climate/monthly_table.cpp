/*
 * Builds the twelve monthly rows of a climate year in one pass: counts, sums and extremes build up
 * by month, then the sums become means, and months without records become NaN.
 */
#include "climate/monthly_table.h"

#include <algorithm>
#include <limits>

namespace tarvelo {

std::array<Mese, 12> tabellaMensile(const AnnoClimatico& anno) {
    std::array<Mese, 12> m{};
    // Min and max start at +∞ and −∞, so the first record of a month sets both.
    constexpr double Inf = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 12; ++i) {
        m[i].mese = static_cast<int>(i) + 1;
        m[i].tbsMin = Inf;
        m[i].tbsMax = -Inf;
    }
    for (const RecordClima& r : anno.record) {
        // Month m goes to row m−1, so the records need not be in date order.
        Mese& c = m[static_cast<std::size_t>(r.mese - 1)];
        ++c.record;
        c.tbsMedia += r.tbs;
        c.xMedia += r.x;
        c.hMedia += r.h;
        c.tbsMin = std::min(c.tbsMin, r.tbs);
        c.tbsMax = std::max(c.tbsMax, r.tbs);
    }
    for (Mese& c : m) {
        if (c.record == 0) {
            c.tbsMedia = c.tbsMin = c.tbsMax = c.xMedia = c.hMedia =
                std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        const auto n = static_cast<double>(c.record);
        c.tbsMedia /= n;
        c.xMedia /= n;
        c.hMedia /= n;
    }
    return m;
}

} // namespace tarvelo
