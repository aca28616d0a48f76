#include "chart/comfort_overlay.h"

#include "comfort/comfort_zone.h"
#include "document/error_messages.h"

#include <algorithm>

namespace tarvelo {

namespace {

std::string etichetta(const ComfortSettings& s, bool inverno) {
    return "Comfort " + categoryName(s.category) + ", clo " +
           numero(inverno ? s.cloWinter : s.cloSummer, 1);
}

} // namespace

void SovrapposizioneComfort::setSettings(const ComfortSettings& s) {
    if (s == s_)
        return;
    s_ = s;
    patmZone_ = -1;
    zone_.clear();
}

const std::vector<ZonaComfortDisegnata>& SovrapposizioneComfort::zone(double patm) const {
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

void SovrapposizioneComfort::disegna(const PianoChart& piano, ChartCanvas& canvas) const {
    const Riquadro campo = piano.campo();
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
        // The label sits above the zone's highest corner, kept inside the
        // field; the winter one below its lowest, so that two zones side by
        // side do not write over each other.
        canvas.setFont(FontState{"", 8, 0, colore});
        const TextSize t = canvas.measure(z.etichetta);
        const auto [basso, alto] = std::minmax_element(
            punti.begin(), punti.end(), [](PuntoPixel a, PuntoPixel b) { return a.y > b.y; });
        const PuntoPixel ancora = z.inverno ? *basso : *alto;
        int x = ancora.x - t.w / 2;
        int y = z.inverno ? ancora.y + piano.unita(3) : ancora.y - t.h - piano.unita(3);
        x = std::clamp(x, campo.sinistra + piano.unita(2),
                       std::max(campo.sinistra, campo.destra - t.w));
        y = std::clamp(y, campo.alto, std::max(campo.alto, campo.basso - t.h));
        canvas.textTopLeft(x, y, z.etichetta);
    }
}

std::vector<LetturaComfort> letturaComfort(const ComfortSettings& s, double tbs, double x,
                                           double patm) {
    std::vector<LetturaComfort> out;
    for (bool inverno : {false, true}) {
        if (!(inverno ? s.showWinter : s.showSummer))
            continue;
        const ComfortConditions c = comfortConditions(s, inverno);
        PmvInputs in;
        in.airTemperature = tbs;
        in.radiantTemperature = c.radiantFor(tbs);
        in.airSpeed = c.airSpeed;
        in.vapourPressure = vapourPressureOf(std::max(x, 0.0), patm);
        in.met = c.met;
        in.clo = c.clo;
        out.push_back({inverno, c.clo, evaluateComfort(in)});
    }
    return out;
}

} // namespace tarvelo
