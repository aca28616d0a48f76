#include "comfort/comfort_validity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarvelo {
namespace {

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
    EXPECT_EQ(validityWarnings(in)[0], "velocità dell'aria 1.50 m/s fuori dal campo di validità "
                                       "della norma (da 0 a 1 m/s)");
}

TEST(ComfortValidity, TheEndsOfTheRangesAreInside) {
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
    };
    for (const auto& c : cases) {
        PmvInputs in = typical();
        in.*c.field = c.value;
        EXPECT_NE(checkPmvInputs(in).find(c.says), std::string::npos)
            << c.says << ": " << checkPmvInputs(in);
    }
    EXPECT_EQ(checkPmvInputs(typical()), "");
}

} // namespace
} // namespace tarvelo
