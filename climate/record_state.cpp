#include "climate/record_state.h"

#include "climate/climate_year.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/moist_air.h"

#include <cmath>
#include <limits>

namespace tarvelo {

namespace {

// The most a humidity ratio may be where the air cannot saturate (a dry
// bulb above the boiling point at the record's pressure): the top of the
// largest chart.
constexpr double XMassimaKgKg = 1.0;

std::string gradi(double t) {
    return FloatToStrFixed(t, 15, 1) + " °C";
}

StatoMisura fuori(std::string motivo) {
    StatoMisura r;
    r.esito = StatoMisura::Esito::FuoriCampo;
    r.motivo = std::move(motivo);
    return r;
}

// The humidity ratio of saturated air at `t` and `p`; infinity when the
// vapour would reach the total pressure.
double xSaturo(double t, double p) {
    const double pv = PressSat(t);
    return pv < p ? XdaPv(pv, p) : std::numeric_limits<double>::infinity();
}

} // namespace

StatoMisura statoDelRecord(const MisuraClima& m, double patmSito) {
    StatoMisura r;
    r.rugiadaSopra = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(m.tbs) || (std::isnan(m.tdp) && std::isnan(m.UR) && std::isnan(m.x)))
        return r;
    const double p = std::isnan(m.patm) ? patmSito : m.patm;
    // The pressure first: every humidity check below is made at it.
    if (std::string e = verificaPressione(p); !e.empty())
        return fuori(e);
    const double t = m.tbs;
    if (!(t >= TemperaturaMinima && t <= TemperaturaMassima))
        return fuori("la temperatura a bulbo secco (" + FloatToStrFixed(t, 15, 2) +
                     " °C) è fuori dal campo di validità, da -100 a 200 °C");
    const std::string soprassatura = "aria soprassatura: più di " +
                                     FloatToStrFixed(TolleranzaRugiadaK, 15, 1) +
                                     " K di rugiada sopra il bulbo secco";

    // Each humidity, checked against its range up to saturation plus the
    // rounding tolerance, gives the state; `sopra` tells a humidity above
    // saturation, within the tolerance.
    EsitoStato e;
    bool sopra = false;
    if (!std::isnan(m.x)) {
        const double xMax = std::fmin(xSaturo(t + TolleranzaRugiadaK, p), XMassimaKgKg);
        if (!(m.x >= 0 && m.x <= xMax))
            return fuori("l'umidità specifica (" + FloatToStrFixed(m.x * 1000, 15, 2) +
                         " g/kg) è fuori dal campo, da 0 a " + FloatToStrFixed(xMax * 1000, 15, 2) +
                         " g/kg a " + gradi(t) + " e " + FloatToStrFixed(p, 15, 0) + " Pa" +
                         (m.x > xMax && xMax < XMassimaKgKg ? " (" + soprassatura + ")" : ""));
        e = calcolaStato(CoppiaNota::TbsX, t, m.x, p);
        sopra = m.x > xSaturo(t, p);
    } else if (!std::isnan(m.tdp)) {
        // The dew point over water above 0 °C and over ice below, as the
        // engine's own dew point: the state gives the same tdp back.
        if (!(m.tdp >= TemperaturaMinima && m.tdp <= t + TolleranzaRugiadaK))
            return fuori("la temperatura di rugiada (" + gradi(m.tdp) +
                         ") è fuori dal campo, da -100 °C al bulbo secco (" + gradi(t) + ")" +
                         (m.tdp > t ? ": " + soprassatura : ""));
        const double x = xSaturo(m.tdp, p);
        if (!std::isfinite(x))
            return fuori("la pressione del vapore alla temperatura di rugiada (" + gradi(m.tdp) +
                         ") non è inferiore alla pressione atmosferica (" +
                         FloatToStrFixed(p, 15, 0) + " Pa)");
        e = calcolaStato(CoppiaNota::TbsX, t, x, p);
        sopra = m.tdp > t;
    } else {
        const double urMax = 100.0 * PressSat(t + TolleranzaRugiadaK) / PressSat(t);
        if (!(m.UR >= 0 && m.UR <= urMax))
            return fuori("l'umidità relativa (" + FloatToStrFixed(m.UR, 15, 1) +
                         " %) è fuori dal campo, da 0 a 100 %" +
                         (m.UR > 100 ? " (" + soprassatura + ")" : ""));
        e = calcolaStato(CoppiaNota::TbsUR, t, m.UR, p);
        sopra = m.UR > 100;
    }
    // Above saturation within the tolerance: saturated air, flagged with
    // the dew point the record stands for.
    if (e.ok && sopra) {
        r.rugiadaSopra = std::isnan(m.x) && !std::isnan(m.tdp) ? m.tdp : e.stato.tdp;
        e = calcolaStato(CoppiaNota::TbsSat, t, 0, p);
    }
    if (!e.ok)
        return fuori(e.errore);
    r.esito = StatoMisura::Esito::Calcolato;
    r.stato = e.stato;
    return r;
}

} // namespace tarvelo
