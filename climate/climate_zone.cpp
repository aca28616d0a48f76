/*
 * Checks a chart zone given as a polygon in (dry bulb, humidity ratio) and counts the climate
 * records that fall inside it. verificaZona decides whether the zone can be tested. contaNellaZona
 * tests the zone only when verificaZona passes it. dentroZona runs an even-odd ray test edge by
 * edge, and sulLato catches points lying on an edge first, so boundary points count as inside.
 */
#include "climate/climate_zone.h"

#include "engine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

namespace {

// The humidity ratio in g/kg, so that both axes count alike in the
// tolerance of a point on an edge.
constexpr double ScalaX = 1000.0;
// An absolute margin, in °C on one axis and g/kg on the other, that absorbs rounding in the edge
// and bounding-box tests.
constexpr double Tolleranza = 1e-9;

// The cross product of AB and AP is zero when P is on the line through A and B. It grows with the
// edge's length, so the tolerance is scaled by that length, never below 1. The box test then keeps
// P between A and B. For A(0,0), B(10,0): P(5,0) gives cross 0 and lies in the box, so it is on
// the edge; P(12,0) gives cross 0 but lies past B, so it is not.
bool sulLato(double ax, double ay, double bx, double by, double px, double py) {
    const double lunghezza = std::hypot(bx - ax, by - ay);
    const double croce = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    if (std::fabs(croce) > Tolleranza * std::max(lunghezza, 1.0))
        return false;
    return px >= std::min(ax, bx) - Tolleranza && px <= std::max(ax, bx) + Tolleranza &&
           py >= std::min(ay, by) - Tolleranza && py <= std::max(ay, by) + Tolleranza;
}

} // namespace

std::string verificaZona(const ZonaClima& zona) {
    if (zona.size() < 3)
        return "la zona ha " + std::to_string(zona.size()) + " vertici, ne servono almeno 3";
    // Within the range of any chart (-100..200 °C, 0..1000 g/kg): the
    // inside test then works with numbers far from overflowing.
    for (std::size_t i = 0; i < zona.size(); ++i) {
        const VerticeZona& v = zona[i];
        if (!std::isfinite(v.tbs) || !std::isfinite(v.x))
            return "il vertice " + std::to_string(i + 1) + " della zona non è un numero finito";
        if (v.tbs < TbsMinimaZona || v.tbs > TbsMassimaZona || v.x < 0 || v.x > XMassimaZona)
            return "il vertice " + std::to_string(i + 1) + " della zona (tbs " +
                   FloatToStrFixed(v.tbs, 15, 2) + " °C, x " + FloatToStrFixed(v.x * 1000, 15, 2) +
                   " g/kg) è fuori dal campo del diagramma: tbs da -100 a 200 °C, x da 0 a "
                   "1000 g/kg";
    }
    return {};
}

bool dentroZona(const ZonaClima& zona, double tbs, double x) {
    const double py = x * ScalaX;
    bool dentro = false;
    // j starts at the last vertex, so the first edge closes the polygon from last to first. The
    // zone must not be empty; contaNellaZona calls this only after verificaZona has passed it.
    for (std::size_t i = 0, j = zona.size() - 1; i < zona.size(); j = i++) {
        const double ax = zona[j].tbs, ay = zona[j].x * ScalaX;
        const double bx = zona[i].tbs, by = zona[i].x * ScalaX;
        if (sulLato(ax, ay, bx, by, tbs, py))
            return true;
        // Casts a ray towards higher dry bulb. An edge counts when its ends lie on opposite sides
        // of the point's height; the strict comparison counts a vertex on that height once. Since
        // ay and by differ, by - ay is never zero. For the square (0,0)-(10,0)-(10,10)-(0,10) and
        // the point (5,5), only the right edge crosses, at 10 > 5, so the point is inside.
        if ((ay > py) != (by > py) && tbs < ax + (py - ay) * (bx - ax) / (by - ay))
            dentro = !dentro;
    }
    return dentro;
}

ConteggioZona contaNellaZona(const AnnoClimatico& anno, const ZonaClima& zona) {
    ConteggioZona c;
    // A zone that fails the check keeps the count at 0 instead of being tested.
    if (verificaZona(zona).empty())
        for (const RecordClima& r : anno.record)
            c.record += dentroZona(zona, r.tbs, r.x) ? 1 : 0;
    // A year with no records gives NaN rather than dividing by zero.
    c.percentuale = anno.record.empty() ? std::numeric_limits<double>::quiet_NaN()
                                        : 100.0 * static_cast<double>(c.record) /
                                              static_cast<double>(anno.record.size());
    return c;
}

} // namespace tarvelo
