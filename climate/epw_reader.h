// The EPW weather file: eight header lines, then one comma-separated line
// per record (year, month, day, hour 1..24, minute, data-source flags, dry
// bulb, dew point, relative humidity, station pressure, then fields not
// used here).
#pragma once

#include "climate/climate_reader.h"
#include "climate/text_lines.h"

#include <string>

namespace tarvelo {

// Reads from the first line (LOCATION) on into `anno`. Empty when done,
// otherwise the refusal with its line.
std::string leggiEpw(RigheTesto& righe, std::string_view prima, const PressioneSito& pressione,
                     AnnoClimatico& anno);

} // namespace tarvelo
