// The pressure of a climate file's site: the user's, else the one of the
// file's elevation, else the standard atmosphere at sea level.
#pragma once

#include "climate/climate_reader.h"

#include <string>

namespace tarvelo {

// Sets patmSito and quotaSito. `quotaFile` is NaN when the file gives none.
// Empty when done, otherwise what is wrong with the value used.
std::string fissaPressioneSito(const PressioneSito& pressione, double quotaFile,
                               AnnoClimatico& anno);

} // namespace tarvelo
