// The climate year month by month.
#pragma once

#include "climate/climate_year.h"

#include <array>

namespace tarvelo {

// °C, kg/kg, J/kg; NaN for a month without records.
struct Mese {
    int mese = 0; // 1..12
    long long record = 0;
    double tbsMedia = 0, tbsMin = 0, tbsMax = 0, xMedia = 0, hMedia = 0;
};

std::array<Mese, 12> tabellaMensile(const AnnoClimatico& anno);

} // namespace tarvelo
