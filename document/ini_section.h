// Writing one section of an INI file: the program's own settings go back
// into files people also edit by hand, so every other line stays as it was.
#pragma once

#include "document/file_io.h"

#include <string>
#include <vector>

namespace tarvelo {

struct IniEntry {
    std::string key, value;
};

// `text` with its section `section` (compared without regard to case)
// holding exactly `entries`: written where the first such section was (the
// old keys and comments in it, and any later copy of the section, dropped),
// or appended. Line endings follow the text's ("\r\n" when it has any).
std::string replaceIniSection(const std::string& text, const std::string& section,
                              const std::vector<IniEntry>& entries);

// The same on the file at `path`, created when missing, replaced whole or
// not at all.
Esito writeIniSection(const std::string& path, const std::string& section,
                      const std::vector<IniEntry>& entries);

} // namespace tarvelo
