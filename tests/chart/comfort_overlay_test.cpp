#include "chart/comfort_overlay.h"

#include "comfort/comfort_zone.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tarvelo {
namespace {

using test::RecordingCanvas;

PianoChart piano(double patm) {
    PianoChart p;
    p.sx = 23;
    p.ox = 130;
    p.sy = 25961;
    p.oy = 675;
    p.tbsMin = -5;
    p.tbsMax = 36;
    p.xMax = 0.026;
    p.pressione = patm;
    return p;
}

// The polygons a canvas was given, as lists of points.
std::vector<std::vector<PuntoPixel>> poligoni(const RecordingCanvas& c) {
    std::vector<std::vector<PuntoPixel>> out;
    for (const std::string& call : c.calls) {
        if (call.rfind("polygon", 0) != 0)
            continue;
        std::istringstream in(call.substr(8));
        std::vector<PuntoPixel> p;
        std::string xy;
        while (in >> xy && xy != "fill") {
            const auto comma = xy.find(',');
            p.push_back({std::stoi(xy.substr(0, comma)), std::stoi(xy.substr(comma + 1))});
        }
        out.push_back(p);
    }
    return out;
}

TEST(SovrapposizioneComfort, DrawsTheZonesShownWhereTheCorePutsThem) {
    ComfortSettings s;
    SovrapposizioneComfort o(s);
    RecordingCanvas nessuna;
    o.disegna(piano(101325), nessuna);
    EXPECT_TRUE(nessuna.calls.empty()); // no zone shown, nothing drawn

    s.showSummer = s.showWinter = true;
    o.setSettings(s);
    RecordingCanvas c;
    const PianoChart p = piano(101325);
    o.disegna(p, c);
    const auto zone = poligoni(c);
    ASSERT_EQ(zone.size(), 2u);
    const ComfortZone estate = comfortZone(zoneRequest(s, false, 101325));
    ASSERT_EQ(zone[0].size(), estate.vertices.size());
    for (std::size_t k = 0; k < zone[0].size(); ++k) {
        EXPECT_EQ(zone[0][k].x, p.X(estate.vertices[k].tbs));
        EXPECT_EQ(zone[0][k].y, p.Y(estate.vertices[k].x));
    }
    // Each zone with its label, summer then winter.
    int etichette = 0;
    for (const std::string& call : c.calls) {
        if (call.rfind("text", 0) != 0)
            continue;
        const char* atteso = etichette++ == 0 ? "Comfort II, clo 0,5" : "Comfort II, clo 1,0";
        EXPECT_NE(call.find(atteso), std::string::npos) << call;
    }
    EXPECT_EQ(etichette, 2);
}

// The labels are handed over where they are written, so that the names of
// the work's points keep clear of them: a name asked for over a label goes
// elsewhere.
TEST(SovrapposizioneComfort, HandsOverTheBoxesOfItsLabelsToThePointNames) {
    ComfortSettings s;
    s.showSummer = s.showWinter = true;
    const SovrapposizioneComfort o(s);
    RecordingCanvas c;
    const PianoChart p = piano(101325);
    std::vector<Riquadro> etichette{{1, 2, 3, 4}};
    o.disegna(p, c, &etichette);
    ASSERT_EQ(etichette.size(), 3u); // what was there, then summer and winter
    EXPECT_EQ(etichette[0], (Riquadro{1, 2, 3, 4}));
    std::vector<PuntoPixel> testi;
    for (const std::string& call : c.calls)
        if (call.rfind("text ", 0) == 0) {
            int x = 0, y = 0;
            ASSERT_EQ(std::sscanf(call.c_str(), "text %d,%d", &x, &y), 2) << call;
            testi.push_back({x, y});
        }
    ASSERT_EQ(testi.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Riquadro& r = etichette[i + 1];
        EXPECT_TRUE(r.contienePunto(testi[i].x, testi[i].y));
        EXPECT_GE(r.destra - r.sinistra, c.measure("Comfort II, clo 0,5").w);
        // A point just under the label, whose name asks for the label's place.
        const int w = 10, h = r.basso - r.alto;
        const NomePunto nome{
            r.sinistra + 5, r.basso + 8, 3, w, h, Riquadro::daAngolo(r.sinistra + 2, r.alto, w, h)};
        const auto posto = posizionaNomi({nome}, p.campo(), etichette, {}, 2);
        ASSERT_TRUE(posto[0]);
        EXPECT_FALSE(posto[0]->interseca(r));
    }
}

TEST(SovrapposizioneComfort, FollowsThePressureOfTheChartAndStaysInItsField) {
    ComfortSettings s;
    s.showSummer = true;
    SovrapposizioneComfort o(s);
    RecordingCanvas mare, quota;
    o.disegna(piano(101325), mare);
    o.disegna(piano(84556), quota); // about 1500 m
    ASSERT_EQ(poligoni(mare).size(), 1u);
    ASSERT_EQ(poligoni(quota).size(), 1u);
    EXPECT_NE(poligoni(mare), poligoni(quota));

    // A field that cuts the zone: every vertex on or inside it.
    PianoChart stretto = piano(101325);
    stretto.tbsMax = 25;
    stretto.xMax = 0.009;
    RecordingCanvas c;
    o.disegna(stretto, c);
    const Riquadro campo = stretto.campo();
    const auto cut = poligoni(c);
    ASSERT_EQ(cut.size(), 1u);
    for (const PuntoPixel& q : cut[0]) {
        EXPECT_LE(q.x, campo.destra);
        EXPECT_GE(q.y, campo.alto);
    }

    // A field narrower than the label: the label starts at its left edge.
    PianoChart minimo = piano(101325);
    minimo.tbsMin = 22;
    minimo.tbsMax = 23;
    RecordingCanvas m;
    o.disegna(minimo, m);
    const auto etichetta = std::find_if(m.calls.begin(), m.calls.end(), [](const std::string& t) {
        return t.find("Comfort II") != std::string::npos;
    });
    ASSERT_NE(etichetta, m.calls.end());
    EXPECT_EQ(etichetta->rfind("text " + std::to_string(minimo.campo().sinistra + 2) + ",", 0), 0u)
        << *etichetta;
}

TEST(SovrapposizioneComfort, TheReadOutJudgesTheStateInEachZonesClothing) {
    ComfortSettings s;
    EXPECT_TRUE(letturaComfort(s, 24, 0.009, 101325).empty());
    s.showSummer = s.showWinter = true;
    const auto l = letturaComfort(s, 24, 0.009, 101325);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_FALSE(l[0].inverno);
    EXPECT_TRUE(l[1].inverno);
    EXPECT_EQ(l[0].clo, s.cloSummer);
    ASSERT_TRUE(l[0].risultato.ok && l[1].risultato.ok);
    EXPECT_GT(l[1].risultato.pmv, l[0].risultato.pmv); // more clothing, warmer
    StatoAria a;
    a.tbs = 24;
    a.Pv = vapourPressureOf(0.009, 101325);
    EXPECT_DOUBLE_EQ(l[0].risultato.pmv, evaluateComfort(a, comfortConditions(s, false)).pmv);
}

} // namespace
} // namespace tarvelo
