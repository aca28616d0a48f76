/*
 * Checks how comfort settings are stored in the folder's INI file alongside its other sections.
 * writeComfortSettings saves the settings to a path; reading them back means loading an IniFile
 * and passing it to readComfortSettings, which appends any complaints to a warnings vector. The
 * tests cover an exact round trip, defaults for a missing section, hand-typed values with a
 * decimal comma and g/kg units, bad values that fall back to defaults with a warning naming the
 * key, and the chart zone requests built for the seasons shown.
 */
#include "comfort/comfort_settings.h"
#include "document/ini_file.h"
#include "document/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using test::TempDir;

// Every field differs from its default, so a round trip that dropped or reset any single field
// would compare unequal.
ComfortSettings unusual() {
    ComfortSettings s;
    s.met = 1.4;
    s.cloSummer = 0.36;
    s.cloWinter = 1.15;
    s.airSpeed = 0.15;
    s.radiantOffset = -1.7;
    s.category = ComfortCategory::I;
    // As typed in g/kg, to the last digit a double holds.
    s.humidity.xMin = 2.5 / 1000.0;
    s.humidity.xMax = 11.123456789012345 / 1000.0;
    s.humidity.URMin = 30;
    s.humidity.URMax = 65.5;
    s.showSummer = true;
    s.showWinter = true;
    return s;
}

// A load failure is recorded, but parsing still runs on whatever the IniFile holds.
ComfortSettings readBack(const std::string& path, std::vector<std::string>& warnings) {
    IniFile ini;
    EXPECT_TRUE(ini.load(path));
    return readComfortSettings(ini, warnings);
}

TEST(ComfortSettings, RoundTripThroughTheFolderFileKeepingItsOtherSections) {
    TempDir dir;
    const std::string path = dir.file("TARVEX.INI");
    TempDir::writeText(path, "[CARTELLE]\nDIR_ARCHIVI=archivi/\nDIR_LAVORI=lavori/\n\n"
                             "[VERIFICHE]\ntsBrina=1.5\n");
    // The unusual settings are written first and the defaults over them. The second pass therefore
    // also checks that earlier values are replaced rather than left behind.
    for (const ComfortSettings& s : {unusual(), ComfortSettings{}}) {
        ASSERT_TRUE(writeComfortSettings(path, s).ok);
        std::vector<std::string> warnings;
        EXPECT_EQ(readBack(path, warnings), s);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // TDriveMdl::crea reads the same file from the folder prefix. Its folder path, its [VERIFICHE]
    // value and its lack of warnings show that the comfort writes left the other sections intact.
    const TDriveMdl d = TDriveMdl::crea(dir.prefix());
    EXPECT_EQ(d.DIR_LAVORI, dir.prefix() + "lavori/");
    EXPECT_EQ(d.verifiche.tsBrina, 1.5);
    EXPECT_TRUE(d.avvisi.empty());
}

TEST(ComfortSettings, MissingSectionGivesTheDefaults) {
    TempDir dir;
    TempDir::writeText(dir.file("TARVEX.INI"), "[CARTELLE]\n");
    std::vector<std::string> warnings;
    const ComfortSettings s = readBack(dir.file("TARVEX.INI"), warnings);
    EXPECT_EQ(s, ComfortSettings{});
    EXPECT_EQ(s.cloSummer, SummerClo);
    EXPECT_EQ(s.cloWinter, WinterClo);
    EXPECT_EQ(s.humidity.xMax, 0.012);
    // Both relative-humidity limits are optional and are unset by default.
    EXPECT_FALSE(s.humidity.URMin || s.humidity.URMax);
    EXPECT_TRUE(warnings.empty());
}

TEST(ComfortSettings, ValuesWrittenByHandWithACommaAndInGramsPerKilogram) {
    TempDir dir;
    // Section and value letter case are not significant, "1,6" reads as 1.6, and xMax is in g/kg.
    // zonaInverno=1 turns on the winter zone only, because the summer one stays off by default.
    TempDir::writeText(dir.file("TARVEX.INI"),
                       "[comfort]\nmet=1,6\nxMax=10\ncategoria=iii\nURMax=60\nzonaInverno=1\n");
    std::vector<std::string> warnings;
    const ComfortSettings s = readBack(dir.file("TARVEX.INI"), warnings);
    EXPECT_EQ(s.met, 1.6);
    // EXPECT_DOUBLE_EQ because 10 / 1000 need not equal the literal 0.010 to the last bit.
    EXPECT_DOUBLE_EQ(s.humidity.xMax, 0.010);
    EXPECT_EQ(s.category, ComfortCategory::III);
    EXPECT_EQ(s.humidity.URMax, 60.0);
    EXPECT_FALSE(s.humidity.URMin);
    EXPECT_TRUE(s.showWinter);
    EXPECT_FALSE(s.showSummer);
    EXPECT_TRUE(warnings.empty());
}

TEST(ComfortSettings, BadValuesKeepTheirDefaultsAndAreNamed) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"met=0", "[COMFORT] met=0: non è un numero tra 0.1 e 10, resta 1.2"},
        {"cloEstate=abc", "[COMFORT] cloEstate=abc: non è un numero tra 0 e 4, resta 0.5"},
        {"velocitaAria=-1", "[COMFORT] velocitaAria=-1: non è un numero tra 0 e 5, resta 0.1"},
        {"categoria=IV", "[COMFORT] categoria=IV: la categoria è I, II o III, resta II"},
        {"URMin=120", "[COMFORT] URMin=120: non è un numero tra 0 e 100, nessun limite"},
        {"xMin=13", "[COMFORT] xMin non è inferiore a xMax: restano i valori predefiniti"},
        {"URMin=70\nURMax=40", "[COMFORT] URMin non è inferiore a URMax"},
    };
    // Each case gets its own folder and a one-line section, so exactly one warning is expected.
    // rfind at position 0 tests that the warning begins with the given text. Every setting must
    // still equal its default, which includes the xMin=13 case: 13 g/kg exceeds the default 12
    // g/kg xMax, so the pair is reset to the defaults.
    for (const auto& c : cases) {
        TempDir dir;
        TempDir::writeText(dir.file("TARVEX.INI"), std::string("[COMFORT]\n") + c.line + "\n");
        std::vector<std::string> warnings;
        const ComfortSettings s = readBack(dir.file("TARVEX.INI"), warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_EQ(warnings[0].rfind(c.says, 0), 0u) << warnings[0];
        EXPECT_EQ(s, ComfortSettings{}) << c.line;
    }
}

TEST(ComfortSettings, ShownZonesCarryTheSeasonsClothing) {
    ComfortSettings s = unusual();
    // One request is built per shown season, summer first and winter second. Each carries the
    // shared pressure, category, radiant offset and humidity limits, so 20 °C air with the -1.7
    // offset gives 18.3 °C radiant.
    const std::vector<ZoneRequest> both = shownZoneRequests(s, 90000.0);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].conditions.clo, 0.36);
    EXPECT_EQ(both[1].conditions.clo, 1.15);
    for (const ZoneRequest& r : both) {
        EXPECT_EQ(r.patm, 90000.0);
        EXPECT_EQ(r.category, ComfortCategory::I);
        EXPECT_EQ(r.conditions.radiantFor(20.0), 18.3);
        EXPECT_EQ(r.humidity, s.humidity);
        EXPECT_FALSE(comfortZone(r).empty()) << comfortZone(r).error;
    }
    s.showSummer = false;
    ASSERT_EQ(shownZoneRequests(s, 101325.0).size(), 1u);
    EXPECT_EQ(shownZoneRequests(s, 101325.0)[0].conditions.clo, 1.15);
    // The defaults show neither season, so no zone is requested.
    EXPECT_TRUE(shownZoneRequests(ComfortSettings{}, 101325.0).empty());
}

} // namespace
} // namespace tarvelo
