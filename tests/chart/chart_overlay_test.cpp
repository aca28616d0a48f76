/*
 * Checks that PianoChart places states as VistaDiagramma does on screen and by the print scales on
 * paper, and that ritagliaPoligono cuts polygons to a field.
 */
#include "chart/chart_overlay.h"
#include "chart/diagram_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo {
namespace {

// Sets both screen and print scales, with a pressure below sea level so the test can see that
// video passes it through.
TTestataChart header() {
    TTestataChart h;
    h.screen.sx = 23;
    h.screen.sy = 25961;
    h.screen.y0 = 675;
    h.screen.W = 943;
    h.screen.leftMargin = 15;
    h.print.sx = 56;
    h.print.sy = 55000;
    h.print.y0 = 1500;
    h.print.leftMargin = 90;
    h.tbsMin = -5;
    h.tbsMax = 36;
    h.xMax = 26;
    h.pressure = 84556;
    return h;
}

// Overlays land where the treatments of a work land, on screen and on paper.
TEST(PianoChart, PlacesStatesAsTheWindowAndTheSheetDo) {
    const TTestataChart h = header();
    const VistaDiagramma v = VistaDiagramma::daTestata(h);
    const PianoChart video = PianoChart::video(v, h);
    for (double tbs : {-5.0, 0.0, 21.7, 36.0})
        EXPECT_EQ(video.X(tbs), v.X(tbs)) << tbs;
    for (double x : {0.0, 0.0085, 0.026})
        EXPECT_EQ(video.Y(x), v.Y(x)) << x;
    EXPECT_EQ(video.campo().destra, v.campo().destra);
    EXPECT_DOUBLE_EQ(video.pressione, 84556);
    // Rounding to a pixel loses at most half a pixel, which is 0.5/23 degrees at 23 pixels per
    // degree.
    EXPECT_NEAR(video.tbsDaX(video.X(21.7)), 21.7, 0.5 / 23);

    const PianoChart carta = PianoChart::stampa(h, 60, 70);
    // With tbsMin at −5, 0 °C lies five degrees in: 5 × 56, plus the left margin 90, plus the
    // offset 60.
    EXPECT_EQ(carta.X(0.0), 56 * 5 + 90 + 60);
    // 0.01 × sy 55000 gives 550 units above y0 1500 plus the offset 70.
    EXPECT_EQ(carta.Y(0.01), 1500 + 70 - 550);
    EXPECT_GT(carta.unita(1), 1); // a screen pixel is several report units
}

TEST(PianoChart, PolygonsAreCutToTheField) {
    const Riquadro r{0, 0, 100, 100};
    // Inside: unchanged.
    const std::vector<PuntoPixel> dentro{{10, 10}, {90, 10}, {50, 80}};
    EXPECT_EQ(ritagliaPoligono(dentro, r), dentro);
    // Across the right edge: cut on it.
    const auto tagliato = ritagliaPoligono({{50, 10}, {150, 10}, {150, 90}, {50, 90}}, r);
    // Cutting at x = 100 leaves four vertices, two of them on the edge.
    ASSERT_EQ(tagliato.size(), 4u);
    for (const PuntoPixel& q : tagliato)
        EXPECT_LE(q.x, 100);
    EXPECT_EQ(
        std::count_if(tagliato.begin(), tagliato.end(), [](PuntoPixel q) { return q.x == 100; }),
        2);
    // Outside altogether: nothing.
    EXPECT_TRUE(ritagliaPoligono({{200, 10}, {300, 10}, {250, 90}}, r).empty());
}

} // namespace
} // namespace tarvelo
