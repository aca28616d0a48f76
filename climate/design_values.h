// The design conditions of a climate year, after the handbook's convention:
// values exceeded by a given share of the records, each with the mean of
// the records near it.
#pragma once

#include "climate/climate_year.h"

#include <array>
#include <string>
#include <vector>

namespace tarvelo {

// NaN where the year has no records. °C, kg/kg, J/kg.
struct ValoriProgetto {
    double riscaldamento99_6 = 0, riscaldamento99 = 0; // dry bulb exceeded by 99.6 %, 99 %
    struct Raffreddamento {
        double quota; // the share, 0.004, 0.01, 0.02
        double tbs;   // dry bulb exceeded by the share
        double tbu;   // mean coincident wet bulb
    };
    std::array<Raffreddamento, 3> raffreddamento{};
    double deumidificazioneTdp = 0; // dew point exceeded by 0.4 %
    double deumidificazioneX = 0;   // its humidity ratio at the site's pressure
    double deumidificazioneTbs = 0; // mean coincident dry bulb
    double entalpiaH = 0;           // enthalpy exceeded by 0.4 %
    double entalpiaTbs = 0;         // mean coincident dry bulb
};

// The coincident means take the records within ±0.5 K (±0.5 kJ/kg for the
// enthalpy) of the design value, widened by as much until they are 5.
ValoriProgetto valoriProgetto(const AnnoClimatico& anno);

// A design condition as an outdoor state a plant can be designed for: the
// dry bulb and its humidity at the site's pressure. Heating values have no
// humidity of their own: theirs is the mean humidity ratio of the records
// near them, as the other coincident means.
struct CondizioneProgetto {
    std::string nome; // "Raffreddamento 0,4 %"
    double tbs = 0;   // °C
    double x = 0;     // kg/kg
    double UR = 0;    // %
};
std::vector<CondizioneProgetto> condizioniProgetto(const AnnoClimatico& anno,
                                                   const ValoriProgetto& p);

} // namespace tarvelo
