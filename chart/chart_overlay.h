// What is drawn over the chart and under a work's treatments (comfort zones,
// a climate year), on every surface the chart is drawn on: the diagram
// window, an exported picture, the printed sheet. Each surface gives its own
// plane, an affine map of air states to its units.
#pragma once

#include "chart/chart_canvas.h"
#include "chart/label_placement.h"
#include "document/chart_header.h"

#include <vector>

namespace tarvelo {

struct VistaDiagramma;

struct PianoChart {
    // X = ox + sx·tbs and Y = oy − sy·x (x in kg/kg), in the surface's units.
    double sx = 1, ox = 0, sy = 1, oy = 0;
    double tbsMin = 0, tbsMax = 0, xMax = 0; // the field: °C, °C, kg/kg
    double pressione = 101325;               // the chart's, Pa
    // Surface units per screen pixel: line widths, dots and texts are
    // scaled by it, so that a zone looks the same on screen and on paper.
    double scala = 1;
    bool monocromatico = false;

    // The screen version as the diagram window shows it.
    static PianoChart video(const VistaDiagramma& v, const TTestataChart& h);
    // The print version on a page or picture whose chart origin is placed at
    // (offsetX + left margin, offsetY), in report units.
    static PianoChart stampa(const TTestataChart& h, int offsetX, int offsetY);

    int X(double tbs) const;
    int Y(double x) const;
    double tbsDaX(double px) const;
    double xDaY(double py) const;
    Riquadro campo() const;
    // Screen pixels to surface units, at least 1.
    int unita(double pixel) const;
};

// An overlay keeps inside the plane's field by itself (the sheet has no
// clipping): polygons through ritagliaPoligono, dots and cells by testing.
class SovrapposizioneChart {
  public:
    virtual ~SovrapposizioneChart() = default;
    // Draws the overlay; the boxes of the texts it writes (labels, legends)
    // are added to `etichette` when given, so that the names of the work's
    // points keep clear of them as they do of the chart's own labels.
    virtual void disegna(const PianoChart& piano, ChartCanvas& canvas,
                         std::vector<Riquadro>* etichette) const = 0;
    void disegna(const PianoChart& piano, ChartCanvas& canvas) const {
        disegna(piano, canvas, nullptr);
    }
};

// A polygon cut to a rectangle (Sutherland–Hodgman): empty when nothing of
// it lies inside.
std::vector<PuntoPixel> ritagliaPoligono(const std::vector<PuntoPixel>& poligono,
                                         const Riquadro& r);

// The overlays a surface shows, in drawing order.
using Sovrapposizioni = std::vector<const SovrapposizioneChart*>;

// The overlays in order; the boxes of their texts added to `etichette`.
void disegnaSovrapposizioni(const Sovrapposizioni& s, const PianoChart& piano, ChartCanvas& canvas,
                            std::vector<Riquadro>* etichette = nullptr);

} // namespace tarvelo
