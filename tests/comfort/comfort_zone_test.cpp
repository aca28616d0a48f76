/*
 * Checks comfortZone, which returns a polygon of chart points (dry-bulb temperature, humidity
 * ratio in kg/kg) around the states whose PMV stays within the category limit and that meet the
 * humidity-ratio and relative-humidity bounds. The result also carries warnings, or an error when
 * the zone is empty. The helpers recompute PMV and relative humidity at any point straight from
 * the request, so the polygon is judged against the limits themselves. Further tests check the
 * vertex layout, nesting by category, shifts with altitude, walls and clothing, empty zones with
 * reasons, validity warnings, and the even-odd point test.
 */
#include "comfort/comfort_zone.h"
#include "comfort/pmv_model.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tarvelo {
namespace {

// Rebuilds the PMV inputs for a chart point from the request. The radiant temperature comes from
// the conditions at that air temperature, and the vapour pressure from the humidity ratio at the
// request's own pressure.
double pmvAt(const ZoneRequest& r, ChartPoint p) {
    PmvInputs in;
    in.airTemperature = p.tbs;
    in.radiantTemperature = r.conditions.radiantFor(p.tbs);
    in.airSpeed = r.conditions.airSpeed;
    in.vapourPressure = vapourPressureOf(p.x, r.patm);
    in.met = r.conditions.met;
    in.clo = r.conditions.clo;
    return computePmv(in).pmv;
}

// URdaX gives a fraction, scaled here to percent so it compares directly with the URMin and URMax
// bounds.
double urAt(const ZoneRequest& r, ChartPoint p) {
    return 100.0 * URdaX(p.x, PressSat(p.tbs), r.patm);
}

// Twice the signed area in (tbs, g/kg): positive when counter-clockwise.
double signedArea(const std::vector<ChartPoint>& v) {
    double a = 0.0;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        a += (v[j].tbs * v[i].x - v[i].tbs * v[j].x) * 1000.0;
    return a;
}

// Every vertex lies on a side of the zone: |PMV| = limit, a humidity-ratio
// edge, or a relative-humidity bound (saturation included).
void expectVerticesOnTheBoundary(const ZoneRequest& r, const ComfortZone& z) {
    const double limit = pmvLimit(r.category);
    // Without URMax the upper relative-humidity bound is saturation, 100 %.
    const double urMax = r.humidity.URMax.value_or(100.0);
    for (const ChartPoint& p : z.vertices) {
        const double pmv = pmvAt(r, p), ur = urAt(r, p);
        // The tolerances are 1e-4 in PMV, 1e-12 kg/kg in humidity ratio and 1e-3 % in relative
        // humidity.
        const bool onPmv = std::fabs(std::fabs(pmv) - limit) < 1e-4;
        const bool onEdge =
            std::fabs(p.x - r.humidity.xMin) < 1e-12 || std::fabs(p.x - r.humidity.xMax) < 1e-12;
        const bool onUr = std::fabs(ur - urMax) < 1e-3 ||
                          (r.humidity.URMin && std::fabs(ur - *r.humidity.URMin) < 1e-3);
        EXPECT_TRUE(onPmv || onEdge || onUr)
            << "vertex " << p.tbs << " °C, " << p.x * 1000 << " g/kg: PMV " << pmv << ", UR " << ur;
        // Nothing outside the limits either.
        EXPECT_LE(std::fabs(pmv), limit + 1e-4);
        EXPECT_LE(ur, urMax + 1e-3);
        EXPECT_GE(p.x, r.humidity.xMin);
        EXPECT_LE(p.x, r.humidity.xMax);
    }
}

// Over a grid of the chart, a state is inside the polygon exactly when it
// meets every limit; states within a hair of a side (where a straight edge
// stands for a curve) are not asked.
void expectPolygonMatchesTheLimits(const ZoneRequest& r, const ComfortZone& z) {
    const double limit = pmvLimit(r.category);
    const double urMax = r.humidity.URMax.value_or(100.0);
    const double urMin = r.humidity.URMin.value_or(0.0);
    int inside = 0;
    // The grid runs from -30 to 40 °C in 0.25 K steps and from 0.05 to about 20 g/kg in 0.25 g/kg
    // steps.
    for (double t = -30.0; t <= 40.0; t += 0.25) {
        for (double xg = 0.05; xg <= 20.0; xg += 0.25) {
            const ChartPoint p{t, xg / 1000.0};
            const double pmv = pmvAt(r, p), ur = urAt(r, p);
            // Each distance to a limit is divided by its own tolerance: 0.02 in PMV, 0.3 % in
            // relative humidity, 2e-5 kg/kg in humidity ratio. If any quotient is below 1 the
            // point is skipped; for example, PMV 0.51 against a 0.5 limit gives 0.5.
            const double margin = std::min(
                {std::fabs(std::fabs(pmv) - limit) / 0.02, std::fabs(ur - urMax) / 0.3,
                 r.humidity.URMin ? std::fabs(ur - urMin) / 0.3 : 1e9,
                 std::fabs(p.x - r.humidity.xMin) / 2e-5, std::fabs(p.x - r.humidity.xMax) / 2e-5});
            if (margin < 1.0)
                continue;
            const bool meets = std::fabs(pmv) <= limit && ur <= urMax && ur >= urMin &&
                               p.x >= r.humidity.xMin && p.x <= r.humidity.xMax;
            EXPECT_EQ(insidePolygon(z.vertices, p), meets) << t << " °C, " << xg << " g/kg";
            inside += meets ? 1 : 0;
        }
    }
    // Keeps the check from passing trivially on a zone that holds almost no grid states.
    EXPECT_GT(inside, 10);
}

struct ZoneCase {
    const char* name;
    ZoneRequest request;
};

// Six cases: the default summer II zone; winter clothing at category I; summer III with 30 to 70
// %; winter with walls 3 K colder, 0.3 m/s air and 4 to 10 g/kg; 4 met with 2 clo; and the bounded
// summer III case at 1500 m.
std::vector<ZoneCase> zoneCases() {
    std::vector<ZoneCase> cases;
    ZoneRequest summer;
    cases.push_back({"summer II", summer});
    ZoneRequest winter;
    winter.conditions.clo = WinterClo;
    winter.category = ComfortCategory::I;
    cases.push_back({"winter I", winter});
    ZoneRequest bounded = summer;
    bounded.humidity.URMin = 30;
    bounded.humidity.URMax = 70;
    bounded.category = ComfortCategory::III;
    cases.push_back({"summer III, 30-70 %", bounded});
    ZoneRequest radiant = winter;
    radiant.conditions.radiantOffset = -3.0;
    radiant.conditions.airSpeed = 0.3;
    radiant.humidity.xMin = 0.004;
    radiant.humidity.xMax = 0.010;
    cases.push_back({"winter, cold walls, 4-10 g/kg", radiant});
    ZoneRequest active; // saturation closes the zone at its top
    active.conditions.met = 4.0;
    active.conditions.clo = 2.0;
    cases.push_back({"4 met, 2 clo", active});
    ZoneRequest high = bounded;
    high.patm = pressureFromAltitude(1500.0);
    cases.push_back({"summer III, 30-70 %, 1500 m", high});
    return cases;
}

TEST(ComfortZone, VerticesLieOnTheSidesAndThePolygonHoldsTheComfortableStates) {
    for (const ZoneCase& c : zoneCases()) {
        SCOPED_TRACE(c.name);
        const ComfortZone z = comfortZone(c.request);
        ASSERT_FALSE(z.empty()) << z.error;
        EXPECT_EQ(z.error, "");
        // A positive area means the vertices run counter-clockwise in (tbs, g/kg).
        EXPECT_GT(signedArea(z.vertices), 0.0);
        expectVerticesOnTheBoundary(c.request, z);
        expectPolygonMatchesTheLimits(c.request, z);
    }
}

// 4 × 4 × 3 × 3 = 144 requests. Bounds 0 has no relative-humidity limit, 1 adds 30 to 70 %, and 2
// also makes the walls 3 K warmer. A zone may be empty but must then say why, and more than 100
// must be drawn.
TEST(ComfortZone, AcrossTheModelsRangeEveryZoneLiesOnItsSidesOrSaysWhyNot) {
    int drawn = 0, empty = 0;
    for (double met : {0.8, 1.2, 2.0, 4.0})
        for (double clo : {0.0, 0.5, 1.0, 2.0})
            for (double vel : {0.0, 0.3, 1.0})
                for (int bounds = 0; bounds < 3; ++bounds) {
                    ZoneRequest r;
                    r.conditions.met = met;
                    r.conditions.clo = clo;
                    r.conditions.airSpeed = vel;
                    r.conditions.radiantOffset = bounds == 2 ? 3.0 : 0.0;
                    if (bounds > 0) {
                        r.humidity.URMin = 30;
                        r.humidity.URMax = 70;
                    }
                    SCOPED_TRACE(testing::Message() << met << " met, " << clo << " clo, " << vel
                                                    << " m/s, bounds " << bounds);
                    const ComfortZone z = comfortZone(r);
                    if (z.empty()) {
                        EXPECT_NE(z.error, "");
                        ++empty;
                        continue;
                    }
                    ++drawn;
                    EXPECT_GT(signedArea(z.vertices), 0.0);
                    expectVerticesOnTheBoundary(r, z);
                }
    EXPECT_GT(drawn, 100) << empty << " empty";
}

TEST(ComfortZone, DefaultSummerZoneSpansTheHumidityRatiosWithAVertexPerStepAndSide) {
    const ZoneRequest r;
    const ComfortZone z = comfortZone(r);
    // Without relative-humidity bounds the zone has DefaultZoneSteps + 1 vertices up the warm side
    // and as many back down the cool side.
    ASSERT_EQ(z.vertices.size(), 2u * (DefaultZoneSteps + 1));
    // Up the warm side from the dry edge to 12 g/kg, back down the cool one.
    EXPECT_EQ(z.vertices.front().x, 0.0);
    // Index DefaultZoneSteps is the top of the warm side, at the default xMax of 12 g/kg.
    EXPECT_DOUBLE_EQ(z.vertices[DefaultZoneSteps].x, 0.012);
    // Both ends sit on the dry edge, with the warm side's first vertex more than 3 K warmer than
    // the cool side's last.
    EXPECT_GT(z.vertices.front().tbs, z.vertices.back().tbs + 3.0);
    EXPECT_TRUE(z.warnings.empty());
}

TEST(ComfortZone, RelativeHumidityBoundsCutInWithCornersOnBothCurves) {
    ZoneRequest r;
    r.humidity.URMin = 30;
    r.humidity.URMax = 60;
    const ComfortZone z = comfortZone(r);
    ASSERT_FALSE(z.empty()) << z.error;
    // Counts vertices on each relative-humidity curve, and corners where one of those curves also
    // lies on |PMV| = 0.5, the default category II limit.
    int onMin = 0, onMax = 0, corners = 0;
    for (const ChartPoint& p : z.vertices) {
        const double ur = urAt(r, p);
        const bool onPmv = std::fabs(std::fabs(pmvAt(r, p)) - 0.5) < 1e-4;
        onMin += std::fabs(ur - 30.0) < 1e-3;
        onMax += std::fabs(ur - 60.0) < 1e-3;
        corners += onPmv && (std::fabs(ur - 30.0) < 1e-3 || std::fabs(ur - 60.0) < 1e-3);
    }
    EXPECT_GE(onMin, 3);
    EXPECT_GE(onMax, 3);
    // Where each bound meets each side of PMV.
    EXPECT_GE(corners, 3);
}

TEST(ComfortZone, StricterCategoriesNestInsideLooserOnes) {
    // 25 °C at 8 g/kg lies inside all three zones.
    const ChartPoint probe{25.0, 0.008};
    double previous = 0.0;
    for (ComfortCategory c : {ComfortCategory::I, ComfortCategory::II, ComfortCategory::III}) {
        ZoneRequest r;
        r.category = c;
        const ComfortZone z = comfortZone(r);
        ASSERT_FALSE(z.empty());
        const double area = signedArea(z.vertices);
        EXPECT_GT(area, previous) << categoryName(c);
        previous = area;
        EXPECT_TRUE(insidePolygon(z.vertices, probe)) << categoryName(c);
    }
}

TEST(ComfortZone, AtAltitudeTheSameHumidityRatioFeelsDrierSoTheZoneMovesWarmer) {
    ZoneRequest sea;
    ZoneRequest high = sea;
    high.patm = pressureFromAltitude(1500.0);
    const ComfortZone a = comfortZone(sea), b = comfortZone(high);
    // Both pressures give the same number of vertices, so the vertices pair up by index.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    // Dry air has no vapour at any pressure: the dry edge is the same.
    EXPECT_NEAR(a.vertices.front().tbs, b.vertices.front().tbs, 1e-6);
    EXPECT_NEAR(a.vertices.back().tbs, b.vertices.back().tbs, 1e-6);
    // At 12 g/kg the vapour pressure is 16 % lower up there.
    const std::size_t top = DefaultZoneSteps;
    // top is the warm side's highest vertex and top + 1 the cool side's; both must move more than
    // 0.1 K warmer.
    EXPECT_GT(b.vertices[top].tbs, a.vertices[top].tbs + 0.1);
    EXPECT_GT(b.vertices[top + 1].tbs, a.vertices[top + 1].tbs + 0.1);
}

TEST(ComfortZone, WarmerWallsOrWinterClothesMoveTheZoneCooler) {
    ZoneRequest summer;
    ZoneRequest walls = summer;
    walls.conditions.radiantOffset = 2.0;
    ZoneRequest winter = summer;
    winter.conditions.clo = WinterClo;
    // t0 is the warm side's temperature at the dry edge of the default summer zone.
    const double t0 = comfortZone(summer).vertices.front().tbs;
    // Air and radiant temperature weigh about alike: 2 K of walls, about 1 K.
    EXPECT_NEAR(comfortZone(walls).vertices.front().tbs, t0 - 1.0, 0.3);
    // Winter clothing moves the zone more than 2 K cooler.
    EXPECT_LT(comfortZone(winter).vertices.front().tbs, t0 - 2.0);
}

TEST(ComfortZone, LimitsThatExcludeEverythingGiveAnEmptyZoneAndAReason) {
    ZoneRequest wet; // 90-95 % only below 6 g/kg: too cold for light clothing
    wet.humidity.URMin = 90;
    wet.humidity.URMax = 95;
    wet.humidity.xMax = 0.006;
    // The other cases are a humidity-ratio range set the wrong way round, category None, zero
    // metabolism, and URMin above URMax.
    ZoneRequest inverted;
    inverted.humidity.xMin = 0.010;
    inverted.humidity.xMax = 0.008;
    ZoneRequest none;
    none.category = ComfortCategory::None;
    ZoneRequest lazy;
    lazy.conditions.met = 0.0;
    ZoneRequest urs;
    urs.humidity.URMin = 70;
    urs.humidity.URMax = 30;
    const struct {
        const char* name;
        ZoneRequest r;
        const char* says;
    } cases[] = {
        {"wet", wet, "nessuno stato rispetta"},
        {"inverted", inverted, "deve superare la minima"},
        {"no category", none, "categoria"},
        {"met 0", lazy, "metabolismo"},
        {"UR inverted", urs, "inferiore alla massima"},
    };
    // Each case must give an empty polygon and an error containing its fragment.
    for (const auto& c : cases) {
        const ComfortZone z = comfortZone(c.r);
        EXPECT_TRUE(z.empty()) << c.name;
        EXPECT_NE(z.error.find(c.says), std::string::npos) << c.name << ": " << z.error;
    }
}

TEST(ComfortZone, ZoneOutsideTheValidityWarnsAtItsFarthestState) {
    ZoneRequest r;
    r.conditions.met = 4.0;
    r.conditions.clo = 2.0;
    // At 4 met and 2 clo the zone reaches below 10 °C, the lowest air temperature of validity, so
    // both the air and radiant temperatures warn.
    const ComfortZone z = comfortZone(r);
    ASSERT_FALSE(z.empty());
    double coldest = 100.0;
    for (const ChartPoint& p : z.vertices)
        coldest = std::min(coldest, p.tbs);
    ASSERT_LT(coldest, 10.0);
    ASSERT_EQ(z.warnings.size(), 2u); // air and radiant temperature
    // The first warning must name the temperature of the zone's coldest vertex, matched on the
    // first four characters of its text.
    EXPECT_NE(z.warnings[0].find("temperatura dell'aria " + std::to_string(coldest).substr(0, 4)),
              std::string::npos)
        << z.warnings[0];
    EXPECT_NE(z.warnings[0].find("fuori dal campo di validità della norma"), std::string::npos);
}

TEST(ComfortZone, PointInPolygonFollowsTheEvenOddRule) {
    // A concave "U": the notch is outside.
    const std::vector<ChartPoint> u = {{0, 0},     {3, 0},     {3, 0.003}, {2, 0.003},
                                       {2, 0.001}, {1, 0.001}, {1, 0.003}, {0, 0.003}};
    const struct {
        ChartPoint p;
        bool inside;
    } cases[] = {{{0.5, 0.002}, true},  {{2.5, 0.002}, true},   {{1.5, 0.002}, false},
                 {{1.5, 0.0005}, true}, {{-0.1, 0.001}, false}, {{1.5, 0.004}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(insidePolygon(u, c.p), c.inside) << c.p.tbs << ", " << c.p.x;
    // An empty polygon contains no point.
    EXPECT_FALSE(insidePolygon({}, {0, 0}));
}

} // namespace
} // namespace tarvelo
