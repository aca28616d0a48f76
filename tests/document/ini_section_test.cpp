/*
 * Tests the rewriting of one INI section: replaceIniSection on text, and writeIniSection on a file
 * that IniFile then reads back.
 */
#include "document/ini_file.h"
#include "document/ini_section.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

using test::TempDir;

const std::vector<IniEntry> Entries = {{"a", "1"}, {"b", ""}};

TEST(IniSection, ReplacesTheSectionInPlaceAndLeavesTheRest) {
    const struct {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"middle", "; top\n[ONE]\nk=v\n\n[Sez]\nold=1\n; note\n\n[TWO]\nz=9\n",
         "; top\n[ONE]\nk=v\n\n[SEZ]\na=1\nb=\n\n[TWO]\nz=9\n"},
        {"last, no final newline", "[ONE]\nk=v\n[sez]\nold=1", "[ONE]\nk=v\n[SEZ]\na=1\nb=\n"},
        {"missing", "[ONE]\nk=v", "[ONE]\nk=v\n\n[SEZ]\na=1\nb=\n"},
        {"empty file", "", "[SEZ]\na=1\nb=\n"},
        {"twice", "[SEZ]\nx=1\n[ONE]\nk=v\n [sez] \ny=2\n", "[SEZ]\na=1\nb=\n\n[ONE]\nk=v\n"},
        {"CRLF", "[ONE]\r\nk=v\r\n[SEZ]\r\nold=1\r\n", "[ONE]\r\nk=v\r\n[SEZ]\r\na=1\r\nb=\r\n"},
    };
    // From these cases: the section name is matched without regard to case or surrounding blanks
    // and is written as given. Comments and blank lines inside the old section are dropped. A
    // missing section is appended after a blank line. Any later copy of the section is removed.
    // CRLF line endings are kept.
    for (const auto& c : cases)
        EXPECT_EQ(replaceIniSection(c.before, "SEZ", Entries), c.after) << c.name;
}

TEST(IniSection, WritesAFileTheReaderReadsBack) {
    TempDir dir;
    const std::string path = dir.file("X.INI");
    ASSERT_TRUE(writeIniSection(path, "SEZ", Entries).ok);
    // The comma in "3,5" is stored as text and reads back unchanged.
    ASSERT_TRUE(writeIniSection(path, "ALTRA", {{"c", "3,5"}}).ok);
    // Rewriting SEZ with a alone removes b, so the reader returns its default for b. ALTRA,
    // written in between, survives.
    ASSERT_TRUE(writeIniSection(path, "SEZ", {{"a", "2"}}).ok);
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.leggiStringa("SEZ", "a", ""), "2");
    EXPECT_EQ(ini.leggiStringa("SEZ", "b", "nessuno"), "nessuno");
    EXPECT_EQ(ini.leggiStringa("ALTRA", "c", ""), "3,5");
}

} // namespace
} // namespace tarvelo
