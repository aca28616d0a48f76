// The comfort options of the chart, kept in the section [COMFORT] of the
// folder file TARVEX.INI: the occupants, the room, the category and the
// humidity limits of the zones, and which zones the chart shows.
#pragma once

#include "comfort/comfort_category.h"
#include "comfort/comfort_zone.h"
#include "comfort/pmv_model.h"
#include "document/file_io.h"
#include "document/ini_section.h"

#include <string>
#include <vector>

namespace tarvelo {

class IniFile;

inline constexpr const char* ComfortSection = "COMFORT";

struct ComfortSettings {
    double met = DefaultMet;
    double cloSummer = SummerClo;
    double cloWinter = WinterClo;
    double airSpeed = DefaultAirSpeed; // m/s
    double radiantOffset = 0.0;        // K: mean radiant minus air temperature
    ComfortCategory category = ComfortCategory::II;
    HumidityBounds humidity; // x in kg/kg here, g/kg in the file
    bool showSummer = false;
    bool showWinter = false;

    bool operator==(const ComfortSettings&) const = default;
};

// The settings of `ini`'s [COMFORT]. A key that is not a valid value keeps
// its default and is named in `warnings`; so do bounds that contradict each
// other (minimum not below maximum).
ComfortSettings readComfortSettings(const IniFile& ini, std::vector<std::string>& warnings);

// The settings of [COMFORT] in the INI file at `path`; a missing file or
// section gives the defaults.
ComfortSettings readComfortSettingsFile(const std::string& path,
                                        std::vector<std::string>& warnings);

// An Italian message naming the first value out of the range the file
// accepts, or bounds that contradict each other; empty when all is sound.
std::string checkComfortSettings(const ComfortSettings& s);

// The keys of [COMFORT], numbers with a decimal point and as many digits as
// read back the same value.
std::vector<IniEntry> comfortSettingsEntries(const ComfortSettings& s);

// Rewrites [COMFORT] of the INI file at `path`, the rest of it untouched.
Esito writeComfortSettings(const std::string& path, const ComfortSettings& s);

// The occupants and room of the summer or the winter zone (radiant offset
// included).
ComfortConditions comfortConditions(const ComfortSettings& s, bool winter);
ZoneRequest zoneRequest(const ComfortSettings& s, bool winter, double patm);
// The zones the settings show, summer first, at pressure patm.
std::vector<ZoneRequest> shownZoneRequests(const ComfortSettings& s, double patm);

} // namespace tarvelo
