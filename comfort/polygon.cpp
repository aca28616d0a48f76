#include "comfort/polygon.h"

namespace tarvelo {

bool insidePolygon(std::span<const ChartPoint> polygon, ChartPoint p) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const ChartPoint& a = polygon[i];
        const ChartPoint& b = polygon[j];
        // The edge crosses the horizontal through p to the right of it.
        if ((a.x > p.x) != (b.x > p.x)) {
            const double t = a.tbs + (p.x - a.x) / (b.x - a.x) * (b.tbs - a.tbs);
            if (p.tbs < t)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace tarvelo
