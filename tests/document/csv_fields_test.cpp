/*
 * Tests the CSV helpers: choosing the separator from a header line, splitting a line into trimmed
 * cells with their quotes removed, and reading a number that may use a decimal comma only when
 * commas do not separate the cells.
 */
#include "document/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo {
namespace {

TEST(CsvFields, TheHeaderChoosesTheSeparator) {
    // Semicolon wins over tab and comma when all three appear, and tab wins over comma. Comma is
    // the fallback, even when there is no separator at all.
    EXPECT_EQ(separatoreCsv("a,b;c\td"), ';');
    EXPECT_EQ(separatoreCsv("a,b\tc"), '\t');
    EXPECT_EQ(separatoreCsv("a,b"), ',');
    EXPECT_EQ(separatoreCsv("a"), ',');
}

TEST(CsvFields, CellsLoseTheirBlanksAndOnePairOfQuotes) {
    std::vector<std::string_view> c;
    // The doubled quotes around x lose only the outer pair, and the trailing separator yields a
    // final empty cell. An empty line gives one empty cell.
    dividiCelle(" a ;\t\"b c\" ;;\"\"x\"\";", ';', c);
    EXPECT_EQ(c, (std::vector<std::string_view>{"a", "b c", "", "\"x\"", ""}));
    dividiCelle("", ',', c);
    EXPECT_EQ(c, (std::vector<std::string_view>{""}));
}

TEST(CsvFields, ADecimalCommaOnlyWhereTheSeparatorIsNotAComma) {
    const struct {
        const char* cella;
        char sep;
        bool numero;
        double valore;
    } casi[] = {
        {"2,5", ';', true, 2.5},    {"2,5", '\t', true, 2.5}, {"2,5", ',', false, 0},
        {"-1e3", ',', true, -1000}, {"2.5", ';', true, 2.5},  {"x", ';', false, 0},
        {"", ';', false, 0},
    };
    for (const auto& c : casi) {
        const std::optional<double> v = numeroCella(c.cella, c.sep);
        EXPECT_EQ(v.has_value(), c.numero) << c.cella << " " << c.sep;
        // The value is checked only when a number was both parsed and expected, so a wrong result
        // is reported once, by the presence check.
        if (v && c.numero) {
            EXPECT_DOUBLE_EQ(*v, c.valore) << c.cella;
        }
    }
}

} // namespace
} // namespace tarvelo
