/*
 * Checks the climate statistics on small years read from CSV text: which records fall inside a
 * polygon on dry bulb and humidity ratio, a two-way histogram on a grid, one-kelvin dry bulb
 * classes and a table of monthly means and extremes. Every year comes from `anno`, which puts a
 * fixed header before the rows, so the humidity column is written in g/kg and compared afterwards
 * in kg/kg (5 becomes 0.005). Empty input is checked throughout: no records gives NaN shares and
 * means and empty counts rather than zeros.
 */
#include "climate/climate_histogram.h"
#include "climate/climate_reader.h"
#include "climate/climate_zone.h"
#include "climate/monthly_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

// A year of a few records given by dry bulb and humidity ratio (g/kg).
AnnoClimatico anno(const std::string& righe) {
    // The header is added here so each test writes only its rows; EXPECT rather than ASSERT lets
    // the helper still return the year after reporting a read error.
    const EsitoClima e = leggiClima("mese,giorno,ora,tbs,x\n" + righe);
    EXPECT_TRUE(e.ok) << e.errore;
    return e.anno;
}

TEST(ClimateZone, InsideByTheEvenOddRuleWithEdgesInside) {
    // An L: the square 20..26 °C × 4..12 g/kg without its upper right
    // quarter 23..26 × 8..12.
    const ZonaClima elle = {{20, 0.004}, {26, 0.004}, {26, 0.008},
                            {23, 0.008}, {23, 0.012}, {20, 0.012}};
    // Each case is a point and whether it should be inside; points on edges, vertices and the
    // inner corner of the L all count as inside.
    const struct {
        double tbs, x;
        bool dentro;
    } casi[] = {
        {21, 0.005, true},    {25, 0.005, true},
        {21, 0.011, true},    {25, 0.010, false}, // the missing quarter
        {19.9, 0.005, false}, {21, 0.0039, false},
        {27, 0.006, false},   {20, 0.006, true}, // on an edge
        {26, 0.004, true},                       // a vertex
        {23, 0.010, true},                       // the inner edge
        {24, 0.008, true},                       // the inner horizontal edge
        {21, 0.0121, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(dentroZona(elle, c.tbs, c.x), c.dentro) << c.tbs << " " << c.x;
}

TEST(ClimateZone, CountsTheRecordsInsideAndTheirShare) {
    // Trace: (21, 5) and (22, 6) are inside; (30, 6) lies past 26 °C and (21, 15) past 12 g/kg, so
    // 2 of 4 records give 50 %.
    const AnnoClimatico a = anno("1,1,1,21,5\n1,1,2,22,6\n1,1,3,30,6\n1,1,4,21,15\n");
    const ZonaClima z = {{20, 0.004}, {26, 0.004}, {26, 0.012}, {20, 0.012}};
    const ConteggioZona c = contaNellaZona(a, z);
    EXPECT_EQ(c.record, 2);
    EXPECT_DOUBLE_EQ(c.percentuale, 50);
    // A year without records has no share at all: 0 of 0 is NaN, not zero.
    EXPECT_TRUE(std::isnan(contaNellaZona(AnnoClimatico{}, z).percentuale));
}

// An empty message means the zone is usable; two vertices or a NaN coordinate are refused.
TEST(ClimateZone, APolygonNeedsThreeFiniteVertices) {
    EXPECT_EQ(verificaZona({{20, 0.004}, {26, 0.004}, {26, 0.012}}), "");
    EXPECT_NE(verificaZona({{20, 0.004}, {26, 0.004}}), "");
    EXPECT_NE(verificaZona({{20, 0.004}, {26, NAN}, {26, 0.012}}), "");
}

TEST(ClimateHistogram, CountsEachRecordInTheCellOfItsLowerEdges) {
    const AnnoClimatico a = anno("1,1,1,0,0\n"       // lowest corner: first cell
                                 "1,1,2,9.99,1.99\n" // same cell
                                 "1,1,3,10,2\n"      // the next cell each way
                                 "1,1,4,40,8\n"      // upper corner: the last cell
                                 "1,1,5,41,5\n"      // outside
                                 "1,1,6,-1,3\n");    // outside, below
    // Read here as 0..40 °C in four 10 K cells and 0..8 g/kg in four 2 g/kg cells: (10, 2) starts
    // cell (1, 1), and the upper corner (40, 8) is kept in the last cell rather than falling
    // outside.
    const IstogrammaClima h = istogramma(a, {0, 40, 4, 0, 0.008, 4});
    ASSERT_EQ(h.conteggi.size(), 16u);
    EXPECT_EQ(h.cella(0, 0), 2);
    EXPECT_EQ(h.cella(1, 1), 1);
    EXPECT_EQ(h.cella(3, 3), 1);
    EXPECT_EQ(h.fuori, 2);
    EXPECT_EQ(h.massimo, 2);
    long long somma = 0;
    for (const long long n : h.conteggi)
        somma += n;
    // Every record lands in exactly one cell or in `fuori`: 4 counted plus 2 outside gives all 6.
    EXPECT_EQ(somma + h.fuori, 6);
}

TEST(ClimateHistogram, AGridThatCannotBeUsedHoldsNothing) {
    const AnnoClimatico a = anno("1,1,1,0,0\n");
    // No cells, a reversed range and a NaN bound are each unusable grids.
    for (const GrigliaClima& g :
         {GrigliaClima{0, 40, 0, 0, 0.01, 4}, GrigliaClima{40, 0, 4, 0, 0.01, 4},
          GrigliaClima{0, 40, 4, 0, NAN, 4}}) {
        EXPECT_NE(verificaGriglia(g), "");
        const IstogrammaClima h = istogramma(a, g);
        EXPECT_TRUE(h.conteggi.empty());
        // With no cells the single record is still counted, as outside.
        EXPECT_EQ(h.fuori, 1);
    }
}

TEST(ClimateHistogram, DryBulbsInOneKelvinClassesFromTheLowestFloor) {
    // The first class starts at the floor of the lowest value, -2.5 → -3; classes are [-3,-2),
    // [-2,-1), [-1,0), [0,1), [1,2), so 1.99 and 1.5 share the last one.
    const FrequenzeTbs f = frequenzeTbs(anno("1,1,1,-2.5,2\n1,1,2,-2,2\n1,1,3,-0.1,2\n"
                                             "1,1,4,0,2\n1,1,5,1.99,2\n1,1,6,1.5,2\n"));
    EXPECT_EQ(f.primo, -3);
    EXPECT_EQ(f.conteggi, (std::vector<long long>{1, 1, 1, 1, 2}));
    EXPECT_TRUE(frequenzeTbs(AnnoClimatico{}).conteggi.empty());
}

TEST(MonthlyTable, MeansAndExtremesOfEachMonth) {
    // January gets hours 1 and 2 of the 1st and hour 24 of the 31st: mean (1+2+6)/3 = 3, humidity
    // (3+4+5)/3 g/kg = 0.004; February stays empty.
    const AnnoClimatico a = anno("1,1,1,1,3\n1,1,2,2,4\n1,31,24,6,5\n3,1,1,-4,1\n");
    const std::array<Mese, 12> m = tabellaMensile(a);
    EXPECT_EQ(m[0].mese, 1);
    EXPECT_EQ(m[0].record, 3);
    EXPECT_DOUBLE_EQ(m[0].tbsMedia, 3);
    EXPECT_DOUBLE_EQ(m[0].tbsMin, 1);
    EXPECT_DOUBLE_EQ(m[0].tbsMax, 6);
    EXPECT_NEAR(m[0].xMedia, 0.004, 1e-15);
    EXPECT_DOUBLE_EQ(m[0].hMedia, (a.record[0].h + a.record[1].h + a.record[2].h) / 3);
    EXPECT_EQ(m[1].record, 0);
    // A month without records reports NaN means and extremes, not zeros.
    EXPECT_TRUE(std::isnan(m[1].tbsMedia) && std::isnan(m[1].tbsMin) && std::isnan(m[1].hMedia));
    EXPECT_EQ(m[2].record, 1);
    EXPECT_DOUBLE_EQ(m[2].tbsMax, -4);
    EXPECT_EQ(m[11].mese, 12);
}

} // namespace
} // namespace tarvelo
