// A zone of the chart as a polygon in (dry bulb, humidity ratio), and the
// records of a climate year that fall inside it.
#pragma once

#include "climate/climate_year.h"

#include <string>
#include <vector>

namespace tarvelo {

struct VerticeZona {
    double tbs; // °C
    double x;   // kg/kg
};
using ZonaClima = std::vector<VerticeZona>;

// The range of a zone's vertices: that of any chart.
inline constexpr double TbsMinimaZona = -100, TbsMassimaZona = 200; // °C
inline constexpr double XMassimaZona = 1.0;                         // kg/kg

// Empty when the polygon can be used (at least 3 vertices, all within the
// range above), otherwise why not.
std::string verificaZona(const ZonaClima& zona);

// Inside by the even-odd rule: a polygon that crosses itself leaves out
// what it wraps twice. A point on an edge or a vertex is inside.
bool dentroZona(const ZonaClima& zona, double tbs, double x);

struct ConteggioZona {
    long long record = 0;
    double percentuale = 0; // of the records of the year; NaN for none
};
// A zone that fails verificaZona holds no record.
ConteggioZona contaNellaZona(const AnnoClimatico& anno, const ZonaClima& zona);

} // namespace tarvelo
