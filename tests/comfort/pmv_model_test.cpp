#include "comfort/pmv_model.h"
#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo {
namespace {

PmvInputs inputs(double ta, double tr, double v, double ur, double met, double clo) {
    PmvInputs in;
    in.airTemperature = ta;
    in.radiantTemperature = tr;
    in.airSpeed = v;
    in.vapourPressure = ur / 100.0 * PressSat(ta);
    in.met = met;
    in.clo = clo;
    return in;
}

struct Published {
    double ta, tr, v, ur, met, clo, pmv, ppd;
};

// ISO 7730:2005, Annex D, Table D.1: the example output of the standard's
// program (the same rows are the PMV reference cases of the CBE thermal
// comfort tool). PMV is published to 0.01 and PPD to 1 %. The program stops iterating the clothing
// temperature at 0.015 K, which moves its PMV by up to 0.005; this model iterates to the solution,
// and the vapour pressure comes from the engine's saturation pressure (under 0.1 % from the
// program's). Hence 0.01 on PMV, and on PPD the rounding plus what 0.01 of PMV moves it.
const std::vector<Published> IsoTableD1 = {
    {22.0, 22.0, 0.1, 60, 1.2, 0.5, -0.75, 17}, {27.0, 27.0, 0.1, 60, 1.2, 0.5, 0.77, 17},
    {27.0, 27.0, 0.3, 60, 1.2, 0.5, 0.44, 9},   {23.5, 25.5, 0.1, 60, 1.2, 0.5, -0.01, 5},
    {23.5, 25.5, 0.3, 60, 1.2, 0.5, -0.55, 11}, {19.0, 19.0, 0.1, 40, 1.2, 1.0, -0.60, 13},
    {23.5, 23.5, 0.3, 40, 1.2, 1.0, 0.12, 5},   {23.0, 21.0, 0.1, 40, 1.2, 1.0, 0.05, 5},
    {23.0, 21.0, 0.3, 40, 1.2, 1.0, -0.16, 6},  {22.0, 22.0, 0.1, 60, 1.6, 0.5, 0.05, 5},
    {27.0, 27.0, 0.1, 60, 1.6, 0.5, 1.17, 34},  {27.0, 27.0, 0.3, 60, 1.6, 0.5, 0.95, 24},
};
// Left out: the row 23.5 °C, 0.1 m/s, 40 %, 1.0 clo, published as PMV 0.50.
// The standard's equations give 0.36 there (still air, warmer than the 0.12
// of the same room at 0.3 m/s); the CBE tool's validation leaves that row
// out too.

TEST(PmvModel, ReproducesThePublishedExamples) {
    for (const Published& p : IsoTableD1) {
        SCOPED_TRACE(testing::Message() << p.ta << " °C, tr " << p.tr << ", " << p.v << " m/s, "
                                        << p.ur << " %, " << p.met << " met, " << p.clo << " clo");
        const PmvResult r = computePmv(inputs(p.ta, p.tr, p.v, p.ur, p.met, p.clo));
        EXPECT_TRUE(r.converged);
        EXPECT_NEAR(r.pmv, p.pmv, 0.01);
        EXPECT_NEAR(r.ppd, p.ppd, 0.7);
    }
}

TEST(PmvModel, PpdIsSymmetricWithFivePercentAtNeutral) {
    EXPECT_DOUBLE_EQ(ppdFromPmv(0.0), 5.0);
    const struct {
        double pmv, ppd;
    } cases[] = {{0.5, 10.2}, {1.0, 26.1}, {2.0, 76.8}, {3.0, 99.1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ppdFromPmv(c.pmv), c.ppd, 0.05) << c.pmv;
        EXPECT_DOUBLE_EQ(ppdFromPmv(-c.pmv), ppdFromPmv(c.pmv)) << c.pmv;
    }
}

TEST(PmvModel, ConvectionIsTheLargerOfForcedAndNatural) {
    // Still air: natural convection (about 3.5 W/m²K) beats the forced
    // 12.1·√0.05 = 2.7 W/m²K, so the two give the same vote ...
    const PmvInputs still = inputs(26, 26, 0.0, 50, 1.2, 0.5);
    PmvInputs slow = still;
    slow.airSpeed = 0.05;
    EXPECT_DOUBLE_EQ(computePmv(slow).pmv, computePmv(still).pmv);
    // ... while a real draught cools.
    PmvInputs draught = still;
    draught.airSpeed = 0.5;
    EXPECT_LT(computePmv(draught).pmv, computePmv(still).pmv - 0.3);
}

TEST(PmvModel, WarmerWetterOrMoreActiveFeelsWarmer) {
    const PmvInputs base = inputs(24, 24, 0.1, 50, 1.2, 0.5);
    const double pmv = computePmv(base).pmv;
    const struct {
        const char* what;
        double PmvInputs::*field;
        double delta;
    } changes[] = {
        {"air", &PmvInputs::airTemperature, 1.0},
        {"radiant", &PmvInputs::radiantTemperature, 1.0},
        {"vapour", &PmvInputs::vapourPressure, 500},
        {"met", &PmvInputs::met, 0.2},
        {"clo", &PmvInputs::clo, 0.2},
    };
    for (const auto& c : changes) {
        PmvInputs in = base;
        in.*c.field += c.delta;
        EXPECT_GT(computePmv(in).pmv, pmv + 0.02) << c.what;
    }
}

TEST(PmvModel, ClothingTemperatureSettlesOverTheWholeValidityRange) {
    for (double ta = 5; ta <= 40; ta += 5)
        for (double v : {0.0, 0.1, 0.5, 1.0})
            for (double met : {0.8, 1.2, 2.0, 4.0})
                for (double clo : {0.0, 0.5, 1.0, 2.0}) {
                    const PmvResult r = computePmv(inputs(ta, ta + 3.0, v, 50, met, clo));
                    EXPECT_TRUE(r.converged && std::isfinite(r.pmv))
                        << ta << " " << v << " " << met << " " << clo;
                }
    // Naked, the skin is the surface: the clothing temperature is that of
    // the heat balance, 35.7 − 0.028·M.
    const PmvResult naked = computePmv(inputs(24, 24, 0.1, 50, 1.0, 0.0));
    EXPECT_NEAR(naked.clothingTemperature, 35.7 - 0.028 * WattPerMet, 1e-9);
}

} // namespace
} // namespace tarvelo
