/*
 * Runs evaluateComfort on psychrometric states built from dry-bulb temperature and relative
 * humidity. The tests check the vote against published table rows, the precedence for the radiant
 * temperature, the validity warnings that accompany a vote, the error that replaces one for
 * impossible inputs, and which stored plant types count as winter work.
 */
#include "comfort/comfort_evaluation.h"
#include "engine/air_state.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Builds the state from the (tbs, UR) pair at sea-level pressure unless patm is given. A failed
// calculation is recorded as a test failure, but the state is still returned.
StatoAria state(double tbs, double ur, double patm = 101325.0) {
    const EsitoStato e = calcolaStato(CoppiaNota::TbsUR, tbs, ur, patm);
    EXPECT_TRUE(e.ok) << e.errore;
    return e.stato;
}

TEST(ComfortEvaluation, AStateWithTheDefaultsGivesThePublishedVote) {
    // ISO 7730:2005 Table D.1, first row: 22 °C, 60 %, 0.1 m/s, 1.2 met,
    // 0.5 clo: PMV -0.75, PPD 17 %.
    const ComfortResult r = evaluateComfort(state(22, 60), ComfortConditions{});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.pmv, -0.75, 0.01);
    EXPECT_NEAR(r.ppd, 17, 0.5);
    EXPECT_EQ(r.category, ComfortCategory::None);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.inputs.radiantTemperature, 22.0);
    // 2645 Pa is roughly the saturation pressure at 22 °C, so 60 % humidity should give about 1587
    // Pa, within 2 Pa.
    EXPECT_NEAR(r.inputs.vapourPressure, 0.6 * 2645, 2.0);
}

TEST(ComfortEvaluation, RadiantTemperatureIsGivenOrTheAirsPlusAnOffset) {
    ComfortConditions c;
    // An explicit radiantTemperature wins; otherwise the air temperature plus radiantOffset is
    // used. So 21 with the default offset stays 21, an offset of -2 gives 19, and setting 25
    // overrides both.
    EXPECT_EQ(c.radiantFor(21.0), 21.0);
    c.radiantOffset = -2.0;
    EXPECT_EQ(c.radiantFor(21.0), 19.0);
    c.radiantTemperature = 25.0;
    EXPECT_EQ(c.radiantFor(21.0), 25.0);
    // Table D.1: 23.5 °C air, 25.5 °C radiant, 60 %: PMV -0.01.
    ComfortConditions walls;
    walls.radiantOffset = 2.0;
    const ComfortResult r = evaluateComfort(state(23.5, 60), walls);
    EXPECT_NEAR(r.pmv, -0.01, 0.01);
    EXPECT_EQ(r.category, ComfortCategory::I);
}

TEST(ComfortEvaluation, OutsideTheValidityTheVoteComesWithWarnings) {
    ComfortConditions c;
    c.airSpeed = 1.5;
    const ComfortResult r = evaluateComfort(state(33, 40), c);
    ASSERT_TRUE(r.ok);
    EXPECT_GT(r.pmv, 0.5);
    // At 33 °C the radiant temperature equals the air's and stays within its own range, so only
    // air temperature and air speed warn, in that order. The temperature is written with one
    // decimal and the speed with two.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_NE(r.warnings[0].find("temperatura dell'aria 33.0 °C"), std::string::npos);
    EXPECT_NE(r.warnings[1].find("velocità dell'aria 1.50 m/s"), std::string::npos);
}

TEST(ComfortEvaluation, ImpossibleInputsGiveAnErrorAndNoVote) {
    ComfortConditions c;
    // A negative clothing value is not merely outside the validity range: no vote is given and the
    // error names the clothing.
    c.clo = -0.5;
    const ComfortResult r = evaluateComfort(state(22, 50), c);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("abbigliamento"), std::string::npos);
}

TEST(ComfortEvaluation, WinterClothingForTheHeatingSchemes) {
    // Stored plant types: A..F are 0..5, a manual work 6.
    const bool winter[] = {false, false, false, true, true, true, false};
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(isWinterWork(t), winter[t]) << t;
}

} // namespace
} // namespace tarvelo
