/*
 * Draws the settings' summer and winter comfort zones as clipped, semi-transparent polygons, each
 * with a label above it, and reads the comfort of a single chart state. zone() computes the zones
 * for one pressure and caches them in mutable members, so disegna, run at each repaint, only maps
 * cached vertices. setSettings empties that cache when the settings change. Within one call,
 * labels are stacked clear of each other and their boxes are handed to the caller, so the work's
 * point names avoid them.
 */
#include "chart/comfort_overlay.h"

#include "comfort/comfort_zone.h"
#include "document/error_messages.h"

#include <algorithm>

namespace tarvelo {

namespace {

// The clothing value of the season is shown with one decimal, after the category's name.
std::string etichetta(const ComfortSettings& s, bool inverno) {
    return "Comfort " + categoryName(s.category) + ", clo " +
           numero(inverno ? s.cloWinter : s.cloSummer, 1);
}

} // namespace

void SovrapposizioneComfort::setSettings(const ComfortSettings& s) {
    // Unchanged settings keep the cached zones. Otherwise patmZone_ of -1 makes the next zone()
    // call recompute at any pressure other than -1.
    if (s == s_)
        return;
    s_ = s;
    patmZone_ = -1;
    zone_.clear();
}

const std::vector<ZonaComfortDisegnata>& SovrapposizioneComfort::zone(double patm) const {
    // The cache is keyed on exact equality of pressure. A new pressure rebuilds the zones, summer
    // first, skipping any season not shown.
    if (patm == patmZone_)
        return zone_;
    zone_.clear();
    for (bool inverno : {false, true}) {
        if (!(inverno ? s_.showWinter : s_.showSummer))
            continue;
        ZonaComfortDisegnata z;
        z.inverno = inverno;
        z.richiesta = zoneRequest(s_, inverno, patm);
        z.zona = comfortZone(z.richiesta);
        z.etichetta = etichetta(s_, inverno);
        zone_.push_back(std::move(z));
    }
    patmZone_ = patm;
    return zone_;
}

void SovrapposizioneComfort::disegna(const PianoChart& piano, ChartCanvas& canvas,
                                     std::vector<Riquadro>* etichette) const {
    const Riquadro campo = piano.campo();
    std::vector<Riquadro> occupati;
    for (const ZonaComfortDisegnata& z : zone(piano.pressione)) {
        if (z.zona.empty())
            continue;
        std::vector<PuntoPixel> punti;
        punti.reserve(z.zona.vertices.size());
        for (const ChartPoint& v : z.zona.vertices)
            punti.push_back({piano.X(v.tbs), piano.Y(v.x)});
        punti = ritagliaPoligono(punti, campo);
        if (punti.empty())
            continue;
        const Rgb colore = z.inverno ? ColoreInverno : ColoreEstate;
        canvas.setPen(PenState{z.inverno && piano.monocromatico ? stile::Tratteggio : stile::Solido,
                               ModoCopia, colore, piano.unita(2)});
        canvas.polygon(punti, colore, Opacita);
        // The label sits centred above the zone's top, kept inside the
        // field, and climbs above the labels already placed that it would
        // write over (two zones side by side share their top).
        canvas.setFont(FontState{"", 8, 0, colore});
        const TextSize t = canvas.measure(z.etichetta);
        // The label centres on the box of the clipped polygon, not the whole zone, so it follows
        // the part left in view.
        int sinistra = punti[0].x, destra = punti[0].x, alto = punti[0].y;
        for (const PuntoPixel& q : punti) {
            alto = std::min(alto, q.y);
            sinistra = std::min(sinistra, q.x);
            destra = std::max(destra, q.x);
        }
        int x = (sinistra + destra) / 2 - t.w / 2;
        int y = alto - t.h - piano.unita(2);
        // A field narrower than the label keeps it at the left edge.
        const int xMin = campo.sinistra + piano.unita(2);
        // Example: with a field from 100 to 200 and a label 150 wide, the upper bound is max(102,
        // 50) = 102, so x becomes 102.
        x = std::clamp(x, xMin, std::max(xMin, campo.destra - t.w));
        Riquadro r = Riquadro::daAngolo(x, y, t.w, t.h);
        // Each overlap moves the label so its bottom meets the top of the box it hit. The pass
        // repeats until a pass finds no overlap, since a move can land on another label.
        for (bool sposta = true; sposta;) {
            sposta = false;
            for (const Riquadro& o : occupati)
                if (o.interseca(r)) {
                    r = Riquadro::daAngolo(x, o.alto - t.h, t.w, t.h);
                    sposta = true;
                }
        }
        // A label that climbed above the field's top is put back at that top.
        y = std::clamp(r.alto, campo.alto, std::max(campo.alto, campo.basso - t.h));
        occupati.push_back(Riquadro::daAngolo(x, y, t.w, t.h));
        // On white, so the chart's lines do not run through the letters.
        const int margine = piano.unita(1);
        // The white box is widened by unita(1) on left and right only. Callers get that same box
        // for placing names.
        if (etichette)
            etichette->push_back({x - margine, y, x + t.w + margine, y + t.h});
        canvas.fillWhite(x - margine, y, x + t.w + margine, y + t.h);
        canvas.textTopLeft(x, y, z.etichetta);
    }
}

std::vector<LetturaComfort> letturaComfort(const ComfortSettings& s, double tbs, double x,
                                           double patm) {
    // Holds one entry per shown season, summer first; it stays empty when neither season is shown.
    std::vector<LetturaComfort> out;
    for (bool inverno : {false, true}) {
        if (!(inverno ? s.showWinter : s.showSummer))
            continue;
        const ComfortConditions c = comfortConditions(s, inverno);
        PmvInputs in;
        in.airTemperature = tbs;
        in.radiantTemperature = c.radiantFor(tbs);
        in.airSpeed = c.airSpeed;
        // A negative humidity ratio is taken as 0 before the vapour pressure is computed.
        in.vapourPressure = vapourPressureOf(std::max(x, 0.0), patm);
        in.met = c.met;
        in.clo = c.clo;
        out.push_back({inverno, c.clo, evaluateComfort(in)});
    }
    return out;
}

} // namespace tarvelo
