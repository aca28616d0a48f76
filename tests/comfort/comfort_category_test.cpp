/*
 * Checks how a PMV vote maps to a comfort category, how categories are named and parsed back from
 * text, and whether the indicative PPD percentages agree with each category's PMV limit. Each test
 * walks a table of cases and streams the input into the failure message, so a failing row names
 * itself.
 */
#include "comfort/comfort_category.h"
#include "comfort/pmv_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo {
namespace {

// Each limit (0.2, 0.5, 0.7) belongs to the stricter category on both signs. std::nextafter steps
// one representable double past the limit, which shows that the very next value falls into the
// looser category. NaN fails every comparison, so it lands outside all categories.
TEST(ComfortCategory, BestCategoryMetWithTheLimitsThemselvesInside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double pmv;
        ComfortCategory category;
    } cases[] = {
        {0.0, ComfortCategory::I},
        {0.2, ComfortCategory::I},
        {-0.2, ComfortCategory::I},
        {std::nextafter(0.2, 1.0), ComfortCategory::II},
        {0.5, ComfortCategory::II},
        {-0.5, ComfortCategory::II},
        {std::nextafter(-0.5, -1.0), ComfortCategory::III},
        {0.7, ComfortCategory::III},
        {-0.7, ComfortCategory::III},
        {std::nextafter(0.7, 1.0), ComfortCategory::None},
        {-3.0, ComfortCategory::None},
        {nan, ComfortCategory::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(categoryOf(c.pmv), c.category) << c.pmv;
}

// Parsing ignores surrounding spaces and letter case, so " ii " gives II. Only the three roman
// numerals are accepted: an inner space, a digit, an empty string or IV all give no category.
TEST(ComfortCategory, NamesAndParsing) {
    EXPECT_EQ(categoryName(ComfortCategory::I), "I");
    EXPECT_EQ(categoryName(ComfortCategory::III), "III");
    EXPECT_EQ(categoryName(ComfortCategory::None), "fuori categoria");
    const struct {
        const char* text;
        std::optional<ComfortCategory> category;
    } cases[] = {
        {"I", ComfortCategory::I},
        {" ii ", ComfortCategory::II},
        {"III", ComfortCategory::III},
        {"IV", std::nullopt},
        {"", std::nullopt},
        {"2", std::nullopt},
        {"I I", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCategory(c.text), c.category) << '"' << c.text << '"';
}

TEST(ComfortCategory, TheIndicativePercentagesFollowTheVote) {
    // Category I's 6 % holds at its PMV limit; at ±0.5 and ±0.7 the formula
    // gives 10.2 and 15.3 %, which is why the vote alone decides.
    EXPECT_LT(ppdFromPmv(pmvLimit(ComfortCategory::I)), ppdLimit(ComfortCategory::I));
    EXPECT_NEAR(ppdFromPmv(pmvLimit(ComfortCategory::II)), ppdLimit(ComfortCategory::II), 0.3);
    EXPECT_NEAR(ppdFromPmv(pmvLimit(ComfortCategory::III)), ppdLimit(ComfortCategory::III), 0.4);
    // Category None has an infinite PMV limit, so it bounds no vote at all.
    EXPECT_TRUE(std::isinf(pmvLimit(ComfortCategory::None)));
}

} // namespace
} // namespace tarvelo
