#include "climate/record_state.h"

#include "engine/moist_air.h"

#include <cmath>

namespace tarvelo {

StatoMisura statoDelRecord(const MisuraClima& m, double patmSito) {
    StatoMisura r;
    if (std::isnan(m.tbs) || (std::isnan(m.tdp) && std::isnan(m.UR) && std::isnan(m.x)))
        return r;
    const double p = std::isnan(m.patm) ? patmSito : m.patm;
    EsitoStato e;
    if (!std::isnan(m.x)) {
        e = calcolaStato(CoppiaNota::TbsX, m.tbs, m.x, p);
    } else if (!std::isnan(m.tdp)) {
        // The dew point over water above 0 °C and over ice below, as the
        // engine's own dew point: the state gives the same tdp back.
        if (m.tdp < TemperaturaMinima || m.tdp > TemperaturaMassima) {
            e.errore = "la temperatura di rugiada è fuori dal campo di validità, da -100 a 200 °C";
        } else if (const double pv = PressSat(m.tdp); !(pv < p)) {
            e.errore = "la pressione del vapore alla temperatura di rugiada non è inferiore alla "
                       "pressione atmosferica";
        } else {
            e = calcolaStato(CoppiaNota::TbsX, m.tbs, XdaPv(pv, p), p);
        }
    } else {
        e = calcolaStato(CoppiaNota::TbsUR, m.tbs, m.UR, p);
    }
    if (!e.ok) {
        r.esito = StatoMisura::Esito::FuoriCampo;
        r.motivo = e.errore;
        return r;
    }
    r.esito = StatoMisura::Esito::Calcolato;
    r.stato = e.stato;
    return r;
}

} // namespace tarvelo
