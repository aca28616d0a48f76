// Points and polygons on the chart's own axes: dry bulb and humidity ratio.
#pragma once

#include <span>

namespace tarvelo {

struct ChartPoint {
    double tbs = 0.0; // °C
    double x = 0.0;   // kg/kg
    bool operator==(const ChartPoint&) const = default;
};

// Whether p lies inside the closed polygon (last vertex joined to the
// first), by the even-odd rule; the scale of the axes does not matter. A
// point exactly on an edge may fall either way.
bool insidePolygon(std::span<const ChartPoint> polygon, ChartPoint p);

} // namespace tarvelo
