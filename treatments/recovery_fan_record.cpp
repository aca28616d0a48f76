/*
 * Maps a treatment's generic input block to the inputs of the heat-recovery and fan calculations,
 * then writes their results back. S and T carry the ratios, or the fan's pressure and efficiency,
 * and portata carries the flow. The humidity ratios come from the block's temperatures and UR.
 */
#include "treatments/recovery_fan_record.h"

#include "engine/moist_air.h"
#include "treatments/point_fill.h"

namespace tarvelo {

double xDaTbsURPercento(double t, double URPercento) {
    // UR in percent becomes a share of the saturation pressure at t, then a humidity ratio at the
    // engine's Patm; 50 % gives a vapour pressure of half of PressSat(t).
    return XdaPv(URPercento / 100.0 * PressSat(t), Patm);
}

DatiRecupero datiRecupero(const TDatiTrattamento& d, AriaUmida esterna, AriaUmida ripresa) {
    DatiRecupero r;
    r.tipo = static_cast<TipoScambiatore>(d.tipoScambiatore);
    r.etaT = d.S;
    r.etaX = d.T;
    r.qmEsterna = d.portata;
    r.qmRipresa = d.qimm;
    r.esterna = esterna;
    r.ripresa = ripresa;
    // The setpoint stays empty unless the block's bypass flag is nonzero.
    if (d.bypassAttivo != 0)
        r.setpointBypass = d.ts;
    r.gelo = static_cast<ProtezioneGelo>(d.protezioneGelo);
    return r;
}

DatiRecupero datiRecupero(const TDatiTrattamento& d) {
    return datiRecupero(d, {d.tbs1, xDaTbsURPercento(d.tbs1, d.UR1)},
                        {d.tbs2, xDaTbsURPercento(d.tbs2, d.UR2)});
}

DatiVentilatore datiVentilatore(const TDatiTrattamento& d, AriaUmida ingresso) {
    DatiVentilatore v;
    v.dp = d.S;
    v.eta = d.T;
    // The block stores whether the motor is outside the flow; the fan's input wants the reverse.
    v.motoreNelFlusso = d.motoreFuoriFlusso == 0;
    v.etaMotore = d.fsDato;
    v.t = ingresso.t;
    v.x = ingresso.x;
    v.qm = d.portata;
    return v;
}

DatiVentilatore datiVentilatore(const TDatiTrattamento& d) {
    return datiVentilatore(d, {d.tbs1, xDaTbsURPercento(d.tbs1, d.UR1)});
}

void scriviRisultati(TTrattamento& t, const EsitoRecupero& e) {
    puntoDaTbsX(t.PuntoAux1, e.preriscaldata.t, e.preriscaldata.x);
    t.Qtot = e.potenzaTotale;
    t.Qsen = e.potenzaSensibile;
    // With no total power the ratio is 1, so nothing is divided by zero.
    t.ST = e.potenzaTotale != 0.0 ? e.potenzaSensibile / e.potenzaTotale : 1.0;
    t.qx = e.condensa;
    t.Prestazione = e.etaTReale;
    t.Ghiaccio = e.ghiaccio ? 1 : 0;
    // The bypass share 0..1 is stored as a percent, and the preheat power goes from W to kW.
    t.Dati.perc1 = 100.0 * e.bypass;
    t.Dati.potenza = e.potenzaPreriscaldamento / 1000.0;
}

void scriviRisultati(TTrattamento& t, const EsitoVentilatore& e) {
    t.Qsen = t.Qtot = e.caloreAria;
    t.ST = 1.0;
    t.Prestazione = e.sfp;
    t.CategoriaSFP = static_cast<std::uint8_t>(e.categoriaSfp);
    t.Dati.potenza = e.potenzaElettrica / 1000.0;
    t.Dati.tbs2 = e.tUscita;
}

} // namespace tarvelo
