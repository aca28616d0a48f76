/*
 * Checks the two gates that PMV inputs pass through. validityWarnings flags values outside the
 * standard's validity ranges that can still be computed, naming each quantity with its value and
 * the range. checkPmvInputs returns an error string, empty when the inputs are fine, for inputs
 * the model cannot compute: non-positive metabolism, negative values, non-finite numbers, or
 * values beyond the calculation ranges. Each case changes a single field through a member pointer
 * on top of a typical state.
 */
#include "comfort/comfort_validity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

// Air and radiant temperature are 24 °C and the vapour pressure 1500 Pa; the other fields keep
// their PmvInputs defaults, which these tests need to lie inside every range.
PmvInputs typical() {
    PmvInputs in;
    in.airTemperature = 24;
    in.radiantTemperature = 24;
    in.vapourPressure = 1500;
    return in;
}

TEST(ComfortValidity, EachInputOutsideItsRangeIsNamedWithItsValue) {
    const struct {
        double PmvInputs::*field;
        double value;
        const char* says;
    } cases[] = {
        {&PmvInputs::airTemperature, 9.9, "temperatura dell'aria 9.9 °C"},
        {&PmvInputs::airTemperature, 30.5, "temperatura dell'aria 30.5 °C"},
        {&PmvInputs::radiantTemperature, 41, "temperatura media radiante 41.0 °C"},
        {&PmvInputs::airSpeed, 1.2, "velocità dell'aria 1.20 m/s"},
        {&PmvInputs::vapourPressure, 2800, "pressione del vapore 2800 Pa"},
        {&PmvInputs::met, 0.7, "metabolismo 0.70 met"},
        {&PmvInputs::met, 4.5, "metabolismo 4.50 met"},
        {&PmvInputs::clo, 2.5, "isolamento dell'abbigliamento 2.50 clo"},
    };
    // Each out-of-validity value gives exactly one warning yet passes checkPmvInputs, so a warning
    // accompanies a vote rather than preventing it.
    for (const auto& c : cases) {
        PmvInputs in = typical();
        in.*c.field = c.value;
        const std::vector<std::string> w = validityWarnings(in);
        ASSERT_EQ(w.size(), 1u) << c.says;
        EXPECT_NE(w[0].find(c.says), std::string::npos) << w[0];
        EXPECT_NE(w[0].find("fuori dal campo di validità della norma"), std::string::npos);
        EXPECT_EQ(checkPmvInputs(in), "") << c.says;
    }
    PmvInputs in = typical();
    in.airSpeed = 1.5;
    // The full wording is the quantity and its value, then the validity range in brackets; speeds
    // carry two decimals.
    EXPECT_EQ(validityWarnings(in)[0], "velocità dell'aria 1.50 m/s fuori dal campo di validità "
                                       "della norma (da 0 a 1 m/s)");
}

TEST(ComfortValidity, TheEndsOfTheRangesAreInside) {
    // Both ends of every validity range count as inside, so the bounds are inclusive: 10 to 30 °C
    // air, 10 to 40 °C radiant, 0 to 1 m/s, 0 to 2700 Pa, 0.8 to 4 met and 0 to 2 clo.
    PmvInputs low = typical(), high = typical();
    low.airTemperature = 10;
    low.radiantTemperature = 10;
    low.airSpeed = 0;
    low.vapourPressure = 0;
    low.met = 0.8;
    low.clo = 0;
    high.airTemperature = 30;
    high.radiantTemperature = 40;
    high.airSpeed = 1;
    high.vapourPressure = 2700;
    high.met = 4;
    high.clo = 2;
    EXPECT_TRUE(validityWarnings(low).empty());
    EXPECT_TRUE(validityWarnings(high).empty());
}

TEST(ComfortValidity, InputsThatCannotBeComputedAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double PmvInputs::*field;
        double value;
        const char* says;
    } cases[] = {
        {&PmvInputs::met, 0.0, "metabolismo deve essere maggiore di zero"},
        {&PmvInputs::met, -1.0, "metabolismo deve essere maggiore di zero"},
        {&PmvInputs::clo, -0.1, "abbigliamento non può essere negativo"},
        {&PmvInputs::airSpeed, -0.2, "velocità dell'aria non può essere negativa"},
        {&PmvInputs::vapourPressure, -1, "pressione del vapore non può essere negativa"},
        {&PmvInputs::airTemperature, nan, "valore non numerico per temperatura dell'aria"},
        {&PmvInputs::clo, INFINITY, "valore non numerico"},
        {&PmvInputs::radiantTemperature, -300, "fuori dal campo di calcolo"},
        {&PmvInputs::radiantTemperature, 250,
         "la temperatura media radiante 250 °C è fuori dal campo di calcolo, da -100 a 200 °C"},
        {&PmvInputs::airTemperature, 1e308, "la temperatura dell'aria 1e+308 °C"},
        // Beyond the model's range the PMV is a number that means nothing
        // (-4·10³⁶ at 10¹⁰⁰ m/s) or none at all: refused, with the range.
        {&PmvInputs::airSpeed, 1e100,
         "la velocità dell'aria 1e+100 m/s è fuori dal campo di calcolo da 0 a "
         "5 m/s"},
        {&PmvInputs::airSpeed, 5.01, "5.01 m/s è fuori dal campo di calcolo"},
        {&PmvInputs::airSpeed, -0.2, "campo di calcolo da 0 a 5 m/s"},
        {&PmvInputs::met, 1e308, "il metabolismo 1e+308 met è fuori dal campo"},
        {&PmvInputs::met, 10.5, "fino a 10 met"},
        {&PmvInputs::clo, 4.5,
         "l'isolamento dell'abbigliamento 4.5 clo è fuori dal campo di calcolo da 0 a 4 clo"},
    };
    // Messages are matched by substring, so one refusal can satisfy several rows. An air speed of
    // -0.2 appears twice: its message both says the speed cannot be negative and gives the 0 to 5
    // m/s calculation range. NaN and infinity are reported as non-numeric.
    for (const auto& c : cases) {
        PmvInputs in = typical();
        in.*c.field = c.value;
        EXPECT_NE(checkPmvInputs(in).find(c.says), std::string::npos)
            << c.says << ": " << checkPmvInputs(in);
    }
    EXPECT_EQ(checkPmvInputs(typical()), "");
    // The ends of the ranges are computed.
    PmvInputs ends = typical();
    // The calculation ranges are inclusive too: MaxAirSpeed, MaxMet, MaxClo and -100 or 200 °C are
    // all computed without error.
    ends.airSpeed = MaxAirSpeed;
    ends.met = MaxMet;
    ends.clo = MaxClo;
    ends.airTemperature = -100;
    ends.radiantTemperature = 200;
    EXPECT_EQ(checkPmvInputs(ends), "");
}

} // namespace
} // namespace tarvelo
