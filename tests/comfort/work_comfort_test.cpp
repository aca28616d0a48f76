/*
 * Checks the comfort scoring of a calculated plant: a sample plant is prepared and calculated,
 * then workComfort scores the points it returns with the PMV model, at the work's pressure and in
 * the clothing of the plant's season. calculatedSample sets the global Patm to the standard value
 * both before and after the calculation, so the pressure a test uses does not carry over into the
 * next one.
 */
#include "comfort/work_comfort.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

// Builds sample plant `tipo` with a chart floor of -5 °C and sets the header pressure only after
// preparaImpianto. With 0.0 there, the first test expects workPressure to return PatmStandard.
TLavoro calculatedSample(int tipo, double pressure) {
    Patm = PatmStandard;
    TLavoro l;
    l.TestataChart.tbsMin = -5;
    preparaImpianto(tipo, l, TDefault{});
    l.TestataChart.pressure = pressure;
    TracciaDettagli traccia;
    // A non-zero codice means the calculation failed; the failure is recorded, but the work is
    // still returned.
    EXPECT_EQ(CalcolaImpianto(l, traccia).codice, 0);
    Patm = PatmStandard;
    return l;
}

TEST(WorkComfort, EveryPointAtTheWorksPressureInTheClothesOfItsSeason) {
    ComfortSettings s;
    s.cloSummer = 0.6;
    s.cloWinter = 1.1;
    const struct {
        int tipo;
        double clo;
    } cases[] = {{0, 0.6}, {2, 0.6}, {3, 1.1}, {5, 1.1}};
    for (const auto& c : cases) {
        const TLavoro l = calculatedSample(c.tipo, 0.0);
        EXPECT_EQ(workPressure(l), PatmStandard);
        // Plant types 0 and 2 must take the summer clothing and types 3 and 5 the winter clothing,
        // as the cases list.
        EXPECT_EQ(workConditions(s, l).clo, c.clo) << c.tipo;
        const std::vector<PointComfort> points = workComfort(l, s);
        ASSERT_FALSE(points.empty()) << c.tipo;
        for (const PointComfort& p : points) {
            const TPunto& point = l.Punti[p.index];
            ASSERT_TRUE(p.result.ok) << p.result.error;
            EXPECT_EQ(p.result.inputs.clo, c.clo);
            // The vapour pressure of the stored humidity ratio: the state's.
            const double pv = point.UR / 100.0 * PressSat(point.tbs);
            // The tolerance is 1e-6 relative plus 1e-6 absolute, so a vapour pressure of zero
            // still compares.
            EXPECT_NEAR(p.result.inputs.vapourPressure, pv, 1e-6 * pv + 1e-6) << p.index;
            // Only points flagged in the zone must keep |PMV| within the category's limit, with
            // 1e-3 of slack.
            if (p.inZone) {
                EXPECT_LE(std::fabs(p.result.pmv), pmvLimit(s.category) + 1e-3);
            }
        }
    }
}

TEST(WorkComfort, TheRoomOfASummerPlantAtItsDesignStateIsInTheZone) {
    TLavoro l = calculatedSample(0, 0.0);
    // A comfortable room, whatever the sample holds: 25 °C, 50 %.
    TPunto& room = l.Punti[0];
    room.tbs = 25.0;
    room.UR = 50.0;
    // The humidity ratio comes from half the saturation pressure at 25 °C, so x agrees with UR 50
    // % at standard pressure.
    room.x = XdaPv(0.5 * PressSat(25.0), PatmStandard);
    const std::vector<PointComfort> points = workComfort(l, ComfortSettings{});
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0].index, 0u);
    EXPECT_EQ(points[0].result.category, ComfortCategory::I);
    EXPECT_TRUE(points[0].inZone);
    // At 1500 m the same humidity ratio holds less vapour: a lower vote.
    l.TestataChart.pressure = 84556.0;
    // Only the header pressure changes; the room keeps the tbs, UR and x set above.
    EXPECT_LT(workComfort(l, ComfortSettings{})[0].result.pmv, points[0].result.pmv);
}

} // namespace
} // namespace tarvelo
