/*
 * Builds the affine planes that map air states to a surface's units, one from the diagram window's
 * view and one from a header's print version, and converts both ways between states and units.
 * Overlays get a plane through disegnaSovrapposizioni and keep inside its field themselves;
 * ritagliaPoligono cuts their polygons to the field by clipping against one rectangle edge at a
 * time.
 */
#include "chart/chart_overlay.h"

#include "chart/chart_replay.h"
#include "chart/diagram_view.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

// Same mapping as the window's view. The header's xMax is divided by 1000 to give the field in
// kg/kg, and a header pressure of zero or less falls back to 101325.
PianoChart PianoChart::video(const VistaDiagramma& v, const TTestataChart& h) {
    PianoChart p;
    p.sx = v.sx;
    p.ox = v.x0 + v.margineSinistro;
    p.sy = v.sy;
    p.oy = v.y0;
    p.tbsMin = h.tbsMin;
    p.tbsMax = h.tbsMax;
    p.xMax = h.xMax / 1000.0;
    p.pressione = h.pressure > 0 ? h.pressure : 101325.0;
    return p;
}

// The origin puts tbsMin at the left margin. With sx 10, tbsMin −10, margin 50 and offsetX 0, ox
// is 150, so tbsMin maps to 150 − 100 = 50 before coordinata.
PianoChart PianoChart::stampa(const TTestataChart& h, int offsetX, int offsetY) {
    const ChartVersion& v = h.print;
    PianoChart p;
    p.sx = v.sx;
    p.ox = v.sx * std::abs(h.tbsMin) + v.leftMargin + offsetX;
    p.sy = v.sy;
    p.oy = v.y0 + offsetY;
    p.tbsMin = h.tbsMin;
    p.tbsMax = h.tbsMax;
    p.xMax = h.xMax / 1000.0;
    p.pressione = h.pressure > 0 ? h.pressure : 101325.0;
    p.scala = 300.0 / 96.0;
    return p;
}

int PianoChart::X(double tbs) const {
    return coordinata(ox + sx * tbs);
}
int PianoChart::Y(double x) const {
    return coordinata(oy - static_cast<double>(roundEven(sy * x)));
}
// Inverse of X without rounding; a zero scale gives 0 instead of dividing by zero.
double PianoChart::tbsDaX(double px) const {
    return sx != 0 ? (px - ox) / sx : 0.0;
}
double PianoChart::xDaY(double py) const {
    return sy != 0 ? (oy - py) / sy : 0.0;
}
Riquadro PianoChart::campo() const {
    return {X(tbsMin), Y(xMax), X(tbsMax), Y(0.0)};
}
// On print, scala is 300/96, so unita(2) is lround(6.25) = 6. A result that rounds to 0 is raised
// to 1.
int PianoChart::unita(double pixel) const {
    return std::max(1, static_cast<int>(std::lround(pixel * scala)));
}

namespace {

// One edge of the rectangle: which side is inside, and where a segment
// crosses it.
template <class Dentro, class Incrocio>
std::vector<PuntoPixel> taglia(const std::vector<PuntoPixel>& in, Dentro dentro,
                               Incrocio incrocio) {
    std::vector<PuntoPixel> out;
    if (in.empty())
        return out;
    out.reserve(in.size() + 4);
    // Starting from the last vertex makes the first step handle the closing edge.
    PuntoPixel prima = in.back();
    for (const PuntoPixel& q : in) {
        // Inside to inside keeps q; outside to inside adds the crossing, then q; inside to outside
        // adds only the crossing; outside to outside adds nothing.
        const bool a = dentro(prima), b = dentro(q);
        if (b) {
            if (!a)
                out.push_back(incrocio(prima, q));
            out.push_back(q);
        } else if (a) {
            out.push_back(incrocio(prima, q));
        }
        prima = q;
    }
    return out;
}

// Segment (0,0)–(10,20) at a = 5 gives 10; a segment parallel to the line returns b0.
int interpola(int a0, int b0, int a1, int b1, int a) {
    // The coordinate b where the segment (a0,b0)–(a1,b1) meets the line a.
    if (a1 == a0)
        return b0;
    return static_cast<int>(std::lround(b0 + static_cast<double>(b1 - b0) * (a - a0) / (a1 - a0)));
}

} // namespace

std::vector<PuntoPixel> ritagliaPoligono(const std::vector<PuntoPixel>& poligono,
                                         const Riquadro& r) {
    auto p = taglia(
        poligono, [&](PuntoPixel q) { return q.x >= r.sinistra; },
        [&](PuntoPixel a, PuntoPixel b) {
            return PuntoPixel{r.sinistra, interpola(a.x, a.y, b.x, b.y, r.sinistra)};
        });
    p = taglia(
        p, [&](PuntoPixel q) { return q.x <= r.destra; },
        [&](PuntoPixel a, PuntoPixel b) {
            return PuntoPixel{r.destra, interpola(a.x, a.y, b.x, b.y, r.destra)};
        });
    // For the top and bottom edges x and y swap roles in interpola; inside is y ≥ alto because
    // surface y grows downward.
    p = taglia(
        p, [&](PuntoPixel q) { return q.y >= r.alto; },
        [&](PuntoPixel a, PuntoPixel b) {
            return PuntoPixel{interpola(a.y, a.x, b.y, b.x, r.alto), r.alto};
        });
    p = taglia(
        p, [&](PuntoPixel q) { return q.y <= r.basso; },
        [&](PuntoPixel a, PuntoPixel b) {
            return PuntoPixel{interpola(a.y, a.x, b.y, b.x, r.basso), r.basso};
        });
    // Clipping can leave a point or a line, which is returned empty.
    if (p.size() < 3)
        p.clear();
    return p;
}

void disegnaSovrapposizioni(const Sovrapposizioni& s, const PianoChart& piano, ChartCanvas& canvas,
                            std::vector<Riquadro>* etichette) {
    // Null entries are skipped; later overlays draw over earlier ones.
    for (const SovrapposizioneChart* o : s)
        if (o)
            o->disegna(piano, canvas, etichette);
}

} // namespace tarvelo
