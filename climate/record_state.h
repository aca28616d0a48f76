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
    // Calcolato from a dew point above the dry bulb within the rounding
    // tolerance (TolleranzaRugiadaK), taken as saturated air: the dew
    // point the record gave, °C; NaN otherwise.
    double rugiadaSopra;
};

// From the dry bulb and the humidity ratio if given, else the dew point,
// else the relative humidity, at the record's pressure or, where it has
// none, at `patmSito`. Mancante when the dry bulb or every humidity value
// is missing; FuoriCampo, with the field, its value and the accepted range,
// when a value is outside it, supersaturated air included.
StatoMisura statoDelRecord(const MisuraClima& m, double patmSito);

} // namespace tarvelo
