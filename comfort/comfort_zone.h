// The comfort zone of a category on the chart: the states, at one
// atmospheric pressure, whose |PMV| does not exceed the category's limit for
// the chosen occupants and room, within limits of humidity. Several zones
// (summer and winter clothing, say) are several requests.
#pragma once

#include "comfort/comfort_category.h"
#include "comfort/comfort_evaluation.h"
#include "comfort/polygon.h"
#include "engine/moist_air.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

inline constexpr double DefaultZoneXMax = 0.012; // kg/kg
inline constexpr int DefaultZoneSteps = 30;

struct HumidityBounds {
    double xMin = 0.0;             // kg/kg
    double xMax = DefaultZoneXMax; // kg/kg
    std::optional<double> URMin;   // %, none when empty
    std::optional<double> URMax;   // %; saturation always bounds the zone
    bool operator==(const HumidityBounds&) const = default;
};

struct ZoneRequest {
    ComfortCategory category = ComfortCategory::II;
    ComfortConditions conditions; // radiant: given, or the air's plus an offset
    HumidityBounds humidity;
    double patm = PatmStandard;   // Pa
    int steps = DefaultZoneSteps; // intervals of humidity ratio along each side
};

struct ComfortZone {
    // Counter-clockwise in (tbs, x), the last vertex joined to the first:
    // up the warm side (PMV = +limit, or a relative-humidity bound), back
    // down the cool side (PMV = −limit, or a bound), joined by the edges of
    // humidity ratio. Empty when nothing meets every limit.
    std::vector<ChartPoint> vertices;
    std::string error;                 // why it is empty (Italian)
    std::vector<std::string> warnings; // inputs outside the model's validity
    bool empty() const { return vertices.empty(); }
};

ComfortZone comfortZone(const ZoneRequest& request);

// An Italian message when the request cannot be drawn at all; empty if it can.
std::string checkZoneRequest(const ZoneRequest& request);

// The vapour pressure of air of humidity ratio x at pressure patm, Pa.
double vapourPressureOf(double x, double patm);

} // namespace tarvelo
