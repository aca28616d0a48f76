#include "climate/climate_overlay.h"
#include "climate/climate_reader.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace tarvelo {
namespace {

std::shared_ptr<const AnnoClimatico> anno(const std::string& righe) {
    const EsitoClima e = leggiClima("mese,giorno,ora,tbs,x\n" + righe);
    EXPECT_TRUE(e.ok) << e.errore;
    return std::make_shared<const AnnoClimatico>(e.anno);
}

// A field of 0..40 °C and 0..20 g/kg on 400 × 200 pixels: 10 px per K and
// per g/kg, the origin of the field at (50, 250).
PianoChart piano(bool monocromatico = false) {
    PianoChart p;
    p.sx = 10;
    p.ox = 50;
    p.sy = 10000;
    p.oy = 250;
    p.tbsMin = 0;
    p.tbsMax = 40;
    p.xMax = 0.020;
    p.monocromatico = monocromatico;
    return p;
}

struct Rettangolo {
    int l, t, r, b;
    std::string colore;
};
std::vector<Rettangolo> rettangoli(const test::RecordingCanvas& c) {
    std::vector<Rettangolo> v;
    for (const std::string& s : c.calls) {
        if (s.rfind("rect ", 0) != 0)
            continue;
        Rettangolo q{};
        char colore[32] = {};
        std::sscanf(s.c_str(), "rect %d,%d %d,%d fill %31s", &q.l, &q.t, &q.r, &q.b, colore);
        q.colore = colore;
        v.push_back(q);
    }
    return v;
}

// Records inside the field, on its edges and outside it each way.
constexpr const char* Righe = "1,1,1,5,5\n1,1,2,5.1,5.1\n1,1,3,5.2,5.0\n" // one full cell
                              "2,1,1,20,10\n"                             // alone
                              "7,1,1,39.9,19.9\n"                         // the far corner
                              "7,1,2,-5,2.2\n7,1,3,45,5\n7,1,4,30,25\n";  // outside

TEST(ClimateOverlay, DensityCellsAreTheHistogramsFullCellsInsideTheField) {
    test::RecordingCanvas c;
    const SovrapposizioneClima o(anno(Righe));
    const PianoChart p = piano();
    o.disegna(p, c);
    const IstogrammaClima h = o.istogramma(p);
    EXPECT_EQ(h.griglia.colonne, 50); // 400 px in cells of 8
    EXPECT_EQ(h.griglia.righe, 25);
    EXPECT_EQ(h.fuori, 3);
    const long long piene =
        std::count_if(h.conteggi.begin(), h.conteggi.end(), [](long long n) { return n > 0; });
    EXPECT_EQ(piene, 3);
    // The legend's swatches are drawn as rectangles too: they sit inside its
    // box, the cells where their records are.
    const Riquadro campo = p.campo();
    int celle = 0;
    for (const Rettangolo& r : rettangoli(c)) {
        EXPECT_GE(r.l, campo.sinistra);
        EXPECT_LE(r.r, campo.destra);
        EXPECT_GE(r.t, campo.alto);
        EXPECT_LE(r.b, campo.basso);
        if (r.r - r.l == 8 && r.b - r.t == 8)
            ++celle;
    }
    EXPECT_EQ(celle, piene);
    // The cell of the three records: 4.8..5.6 °C and g/kg.
    EXPECT_NE(
        std::find_if(c.calls.begin(), c.calls.end(),
                     [](const std::string& s) { return s.rfind("rect 98,194 106,202", 0) == 0; }),
        c.calls.end());
}

TEST(ClimateOverlay, TheLegendNamesTheClassesCountsAndWhatLiesOutside) {
    test::RecordingCanvas c;
    const SovrapposizioneClima o(anno(Righe));
    o.disegna(piano(), c);
    auto testo = [&](const std::string& t) {
        return std::any_of(c.calls.begin(), c.calls.end(), [&](const std::string& s) {
            return s.rfind("text ", 0) == 0 && s.size() >= t.size() &&
                   s.compare(s.size() - t.size(), t.size(), t) == 0;
        });
    };
    EXPECT_TRUE(testo("Clima: record per cella"));
    EXPECT_TRUE(testo(" 1")); // the sparse class
    EXPECT_TRUE(testo(" 3")); // the fullest cell's class
    EXPECT_TRUE(testo("8 record, 3 fuori dal diagramma"));
}

TEST(ClimateOverlay, MonochromeDrawsEveryCellAndDotInGrey) {
    for (const ModoClima modo : {ModoClima::Densita, ModoClima::Punti}) {
        test::RecordingCanvas c;
        const SovrapposizioneClima o(anno(Righe), modo);
        o.disegna(piano(true), c);
        int disegni = 0;
        for (const std::string& s : c.calls) {
            const auto fill = s.find(modo == ModoClima::Densita ? " fill " : " ");
            if (s.rfind(modo == ModoClima::Densita ? "rect " : "circle ", 0) != 0)
                continue;
            int r = -1, g = -2, b = -3;
            if (modo == ModoClima::Densita) {
                std::sscanf(s.c_str() + fill, " fill %d,%d,%d", &r, &g, &b);
            } else {
                int x, y, raggio;
                std::sscanf(s.c_str(), "circle %d,%d %d %d,%d,%d", &x, &y, &raggio, &r, &g, &b);
            }
            EXPECT_TRUE(r == g && g == b) << s;
            ++disegni;
        }
        EXPECT_GT(disegni, 0);
    }
}

TEST(ClimateOverlay, DotsOnlyForRecordsInsideTheFieldWithAMonthLegend) {
    test::RecordingCanvas c;
    const SovrapposizioneClima o(anno(Righe), ModoClima::Punti);
    o.disegna(piano(), c);
    // Five records inside, twelve months in the legend.
    const long long punti = std::count_if(c.calls.begin(), c.calls.end(), [](const std::string& s) {
        return s.rfind("circle ", 0) == 0;
    });
    EXPECT_EQ(punti, 5 + 12);
    for (const char* m : {"gen", "giu", "lug", "dic"})
        EXPECT_NE(std::find_if(c.calls.begin(), c.calls.end(),
                               [&](const std::string& s) {
                                   return s.rfind("text ", 0) == 0 &&
                                          s.substr(s.size() - 4) == std::string(" ") + m;
                               }),
                  c.calls.end())
            << m;
}

TEST(ClimateOverlay, AZoneIsCutToTheFieldAndItsShareIsInTheLegend) {
    test::RecordingCanvas c;
    SovrapposizioneClima o(anno(Righe));
    o.setZone({{"Zona", {{-10, 0.002}, {10, 0.002}, {10, 0.006}, {-10, 0.006}}}});
    o.disegna(piano(), c);
    // Four of the eight records: the one left of the field is inside too.
    EXPECT_NE(std::find(c.calls.begin(), c.calls.end(), "text 60,160 Zona: 4 record, 50,0 %"),
              c.calls.end());
    // 2..6 g/kg, cut at the field's left edge (0 °C) and ending at 10 °C.
    EXPECT_NE(std::find(c.calls.begin(), c.calls.end(),
                        "polygon 50,230 150,230 150,190 50,190 fill 0,0,128 a25"),
              c.calls.end());
}

// With the comfort zones shown, the legend gives the share of the year in
// each; their outline is the comfort overlay's, not drawn twice.
TEST(ClimateOverlay, TheComfortZonesShareOfTheYearIsInTheLegend) {
    ComfortSettings cs;
    EXPECT_TRUE(zoneDiComfort(SovrapposizioneComfort(cs), 101325).empty());
    cs.showSummer = true;
    const SovrapposizioneComfort comfort(cs);
    const auto zone = zoneDiComfort(comfort, 101325);
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_EQ(zone[0].nome, "Comfort II, clo 0,5");
    EXPECT_FALSE(zone[0].contorno);
    // Two records in the summer zone (25 °C, 8 and 9 g/kg), two far outside.
    SovrapposizioneClima o(anno("1,1,1,25,8\n1,1,2,25,9\n1,1,3,5,3\n1,1,4,38,15\n"));
    o.setComfort(&comfort);
    test::RecordingCanvas c;
    o.disegna(piano(), c);
    EXPECT_NE(std::find_if(c.calls.begin(), c.calls.end(),
                           [](const std::string& s) {
                               return s.find("Comfort II, clo 0,5: 2 record, 50,0 %") !=
                                      std::string::npos;
                           }),
              c.calls.end());
    EXPECT_EQ(std::count_if(c.calls.begin(), c.calls.end(),
                            [](const std::string& s) {
                                return s.rfind("polygon", 0) == 0 &&
                                       s.find("fill 0,0,128 a25") != std::string::npos;
                            }),
              0);
}

// The comfort zones' shares are counted at the pressure of the chart drawn:
// after a change of chart the legend follows the zone the comfort overlay
// draws there.
TEST(ClimateOverlay, TheComfortSharesFollowThePressureOfTheChartDrawn) {
    ComfortSettings cs;
    cs.showSummer = true;
    const SovrapposizioneComfort comfort(cs);
    const ZonaClima mare = zoneDiComfort(comfort, 101325)[0].zona;
    const ZonaClima montagna = zoneDiComfort(comfort, 60000)[0].zona;
    // A state inside the zone at sea level and outside it at 60 kPa.
    std::ostringstream riga;
    for (double tbs = 20; tbs <= 30 && riga.str().empty(); tbs += 0.25)
        for (double x = 0.5; x <= 12 && riga.str().empty(); x += 0.25) {
            AnnoClimatico uno;
            uno.record.push_back({1, 1, 1, 0, 1, tbs, 50, x / 1000, 0, 0, 0, 101325});
            if (contaNellaZona(uno, mare).record == 1 && contaNellaZona(uno, montagna).record == 0)
                riga << "1,1,1," << tbs << "," << x << "\n";
        }
    ASSERT_FALSE(riga.str().empty());
    SovrapposizioneClima o(anno(riga.str()));
    o.setComfort(&comfort);
    const auto legenda = [&](double patm) {
        PianoChart p = piano();
        p.pressione = patm;
        test::RecordingCanvas c;
        o.disegna(p, c);
        for (const std::string& s : c.calls)
            if (s.find("Comfort II, clo 0,5:") != std::string::npos)
                return s.substr(s.find(':') + 2);
        return std::string("nessuna");
    };
    EXPECT_EQ(legenda(101325), "1 record, 100,0 %");
    EXPECT_EQ(legenda(60000), "0 record, 0,0 %");
    EXPECT_EQ(legenda(101325), "1 record, 100,0 %");
    // Without the comfort zones shown, no share.
    o.setComfort(nullptr);
    EXPECT_EQ(legenda(101325), "nessuna");
}

TEST(ClimateOverlay, ClassesCoverOneToTheFullestCellWithoutGaps) {
    for (const long long massimo : {1LL, 2LL, 5LL, 6LL, 7LL, 40LL, 1000LL}) {
        const std::vector<ClasseDensita> cl = SovrapposizioneClima::classi(massimo, false);
        ASSERT_EQ(cl.size(), static_cast<std::size_t>(std::min<long long>(massimo, 6)));
        EXPECT_EQ(cl.front().minimo, 1);
        EXPECT_EQ(cl.back().massimo, massimo);
        for (std::size_t i = 0; i < cl.size(); ++i) {
            EXPECT_LE(cl[i].minimo, cl[i].massimo);
            if (i > 0) {
                EXPECT_EQ(cl[i].minimo, cl[i - 1].massimo + 1) << massimo;
            }
        }
    }
    EXPECT_TRUE(SovrapposizioneClima::classi(0, false).empty());
}

TEST(ClimateOverlay, TheHistogramIsKeptWhileTheGridStaysTheSame) {
    const SovrapposizioneClima o(anno(Righe));
    PianoChart p = piano();
    const IstogrammaClima* prima = &o.istogramma(p);
    const std::vector<long long> conteggi = prima->conteggi;
    p.ox += 30; // moved, not resized: same grid
    EXPECT_EQ(o.istogramma(p).conteggi, conteggi);
    p.sx = 20; // twice as wide: twice the columns
    EXPECT_EQ(o.istogramma(p).griglia.colonne, 100);
}

} // namespace
} // namespace tarvelo
