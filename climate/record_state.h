// The air state of one weather record from what a station measures.
#pragma once

#include "engine/air_state.h"

#include <string>

namespace tarvelo {

// A measured record; NaN marks a missing value. UR in %, x in kg/kg.
struct MisuraClima {
    double tbs, tdp, UR, x, patm;
};

struct StatoMisura {
    enum class Esito { Calcolato, Mancante, FuoriCampo };
    Esito esito = Esito::Mancante;
    StatoAria stato;
    std::string motivo; // why FuoriCampo
};

// From the dry bulb and the humidity ratio if given, else the dew point,
// else the relative humidity, at the record's pressure or, where it has
// none, at `patmSito`. Mancante when the dry bulb or every humidity value
// is missing.
StatoMisura statoDelRecord(const MisuraClima& m, double patmSito);

} // namespace tarvelo
