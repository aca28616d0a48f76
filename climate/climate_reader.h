// Climate files: an EPW weather file or a CSV table of records, read whole
// into an AnnoClimatico, or refused with an Italian message naming the line.
#pragma once

#include "climate/climate_year.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

inline constexpr std::uintmax_t MaxByteClima = 64ull * 1024 * 1024;
// The longest line read: an EPW line holds some 35 short fields, a CSV row a
// few columns. A longer one is not a climate file, and splitting it into
// cells could take many times the file's size.
inline constexpr std::size_t MaxCaratteriRigaClima = 64 * 1024;

// The site's pressure as the user gives it, in place of the one of the
// file's elevation (a CSV file has none: standard atmosphere at 0 m).
struct PressioneSito {
    std::optional<double> patm;  // Pa
    std::optional<double> quota; // m, when no pressure is given
};

struct EsitoClima {
    bool ok = false;
    bool erroreLettura = false; // the file could not be read, rather than refused
    std::string errore;
    AnnoClimatico anno;
};

EsitoClima leggiClima(std::string_view testo, const PressioneSito& pressione = {});
EsitoClima leggiFileClima(const std::string& path, const PressioneSito& pressione = {});

} // namespace tarvelo
