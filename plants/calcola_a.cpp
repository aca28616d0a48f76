// Configuration A: summer, all air; outdoor air A mixed with room air B
// into C, cooled and dehumidified to the supply state D.
#include "engine/moist_air.h"
#include "plants/plant_context.h"
#include "treatments/point_fill.h"

namespace tarvelo {

namespace {

// The CR-LF pair splits the coil's caption over two lines on the chart.
constexpr const char* EtichettaBatteria = "Raffreddamento con\r\ndeumidificazione";

// The slope u of the room-load line through B (kg/kg per K), from the
// construction 1 kJ/kg below B; B1 and PuntoAux2 keep the construction.
double pendenzaCarico(ContestoImpianto& c, TTrattamento& batteria) {
    const TPunto& b = c.punto(2);
    TPunto& b1 = batteria.PuntoAux1;
    // B1 lies on B's dry-bulb line, below B by the latent share of a 1 kJ/kg step. Example: with
    // CsenCtot 0.7, B1 is 300 J/kg below B.
    puntoDaTbsH(b1, b.tbs, b.h - (1.0 - c.l.CsenCtot) * 1000.0);
    TPunto& aux2 = batteria.PuntoAux2;
    // PuntoAux2 takes the full 1 kJ/kg drop at B1's humidity. B→PuntoAux2 is therefore a line
    // whose sensible part of the drop is CsenCtot.
    aux2.h = b.h - 1000.0;
    aux2.x = b1.x;
    aux2.tbs = TbsdaXH(aux2.x, aux2.h);
    // u is Δx/Δt along B→PuntoAux2. Both differences have the same sign, so u is positive when the
    // line falls in both x and temperature.
    return c.dividi(b.x - aux2.x, b.tbs - aux2.tbs);
}

// The coil's loads between C and D, then Qv and the air changes.
void caricoBatteria(ContestoImpianto& c, TTrattamento& t) {
    TLavoro& l = c.l;
    const TPunto &m = c.punto(3), &d = c.punto(4);
    // The total coil load is the enthalpy drop from C to D times the supply flow.
    t.Qtot = (m.h - d.h) * l.Qimm;
    c.tr.riga("Qtot= ", t.Qtot);
    // This overwrites the load-line construction point with C1: C's temperature at D's humidity.
    // C1→D is the sensible part of the load and C→C1 the latent part.
    puntoDaTbsX(t.PuntoAux2, m.tbs, d.x);
    c.tr.riga("hC1= ", t.PuntoAux2.h);
    t.Qsen = (t.PuntoAux2.h - d.h) * l.Qimm;
    c.tr.riga("Qsen= ", t.Qsen);
    t.ST = c.dividi(t.Qsen, t.Qtot);
    c.tr.riga("Qsen/Qtot= ", t.ST);
    // The water removed per kg of dry air is C's humidity less D's. The volume flow and air
    // changes are computed last, once Qimm is final.
    acquaTrattata(c, t, m.x - d.x);
    portataVolume(c);
}

// D left at the end of the room-load line, x = 0 (code 217).
[[noreturn]] void fermaSottoZero(ContestoImpianto& c, double t0) {
    // D is placed at t0 on the x = 0 axis, so the chart shows where the load line ends. c.ferma
    // does not return.
    puntoDaTbsX(c.punto(4), t0, 0.0);
    c.ferma(217);
}

void ramoTemperatura(ContestoImpianto& c, TTrattamento& t) {
    TLavoro& l = c.l;
    const TPunto& b = c.punto(2);
    TPunto& d = c.punto(4);
    const double u = pendenzaCarico(c, t);
    // The check runs only for sensible ratios of 0.3 or less. t0 is where the load line through B
    // reaches x = 0, and a supply temperature at or below t0 would give D a negative humidity.
    if (l.CsenCtot <= 0.3) {
        t.t0 = b.tbs - c.dividi(b.x, u);
        if (l.tbsImm <= t.t0)
            fermaSottoZero(c, t.t0);
    }
    // D sits on the load line at the typed supply temperature: x = xB + u·(tImm − tB).
    puntoDaTbsX(d, l.tbsImm, (l.tbsImm - b.tbs) * u + b.x);
    d.Maniglia = 2;
    c.mostra(d);
    c.linea(b, d);
    t.dhTot = b.h - d.h;
    puntoDaTbsX(t.PuntoAux1, b.tbs, d.x);
    t.dhSen = t.PuntoAux1.h - d.h;
    c.tr.riga("dhtot= ", t.dhTot);
    c.tr.riga("dhsen= ", t.dhSen);

    // Supply flow is the total load over the enthalpy drop; the 1000 turns kW over J/kg into kg/s.
    // Example: 10 kW over 20000 J/kg gives 0.5 kg/s.
    l.Qimm = c.dividi(l.Ctot, t.dhTot) * 1000.0;
    c.tr.riga("Qimm= ", l.Qimm);
    d.qm = l.Qimm;
    c.punto(1).qm = l.Qrinn;
    bool aumentata = false;
    // The supply flow cannot fall below the fresh-air flow. Once Qimm is raised, D keeps the flow
    // the load gave it, and a mixture flow that then differs from D's stops the run with 102.
    if (l.Qimm < l.Qrinn) {
        l.Qimm = l.Qrinn;
        c.tr.testo("Qrin>Qimm ==> Qimm=Qrin");
        aumentata = true;
    }
    miscelaAB(c, CodiceDivisioneZero);
    c.linea(d, c.punto(3));
    caricoBatteria(c, t);
    if (aumentata && c.punto(3).qm != d.qm)
        c.ferma(102);
}

void ramoPortata(ContestoImpianto& c, TTrattamento& t) {
    TLavoro& l = c.l;
    const TPunto& b = c.punto(2);
    TPunto& d = c.punto(4);
    miscelaAB(c, 101);
    if (l.Qimm <= 0)
        c.ferma(101);
    // In the flow branch, D's enthalpy comes from the typed flow. Example: Csens 7 kW plus Clat 3
    // kW over 0.5 kg/s puts D 20000 J/kg below B. Qimm ≤ 0 has already stopped the run above.
    const double hD = b.h - (l.Csens + l.Clat) * 1000.0 / l.Qimm;
    c.tr.riga("hD= ", hD);
    if (l.CsenCtot <= 0.3) {
        const double u = pendenzaCarico(c, t);
        t.t0 = b.tbs - c.dividi(b.x, u);
        puntoDaTbsX(t.PuntoAux2, t.t0, 0.0);
        if (hD < t.PuntoAux2.h)
            fermaSottoZero(c, t.t0);
    }
    // PuntoAux1, at B's temperature, sits above hD by the sensible share of the drop. Its humidity
    // becomes D's, and D is then found at that humidity with enthalpy hD.
    puntoDaTbsH(t.PuntoAux1, b.tbs, (b.h - hD) * l.CsenCtot + hD);
    puntoDaTbsX(d, TbsdaXH(t.PuntoAux1.x, hD), t.PuntoAux1.x);
    d.Maniglia = 6;
    d.qm = l.Qimm;
    c.mostra(d);
    c.linea(b, d);
    c.linea(d, c.punto(3));
    t.dhTot = b.h - d.h;
    t.dhSen = t.PuntoAux1.h - d.h;
    c.tr.riga("dhtot= ", t.dhTot);
    c.tr.riga("dhsen= ", t.dhSen);
    caricoBatteria(c, t);
}

} // namespace

void schemaA(ContestoImpianto& c) {
    TLavoro& l = c.l;
    // Five points and four treatments. Treatment 4 extends D to point 5, which puntoTsBatteria
    // fills below.
    l.NumPunti = 5;
    l.TitoloSequenza.assegna("CONDIZIONAMENTO ESTIVO TUTTA ARIA");
    l.NumTrattamenti = 4;
    impostaTratto(c.tratto(1), 1, 2, LineaTratto::Piena, "Miscela", 0, 1);
    impostaTratto(c.tratto(2), 2, 4, LineaTratto::Piena, "", 5, 0);
    impostaTratto(c.tratto(3), 3, 4, LineaTratto::Piena, EtichettaBatteria, 2, 1);
    impostaTratto(c.tratto(4), 4, 5, LineaTratto::Estensione, "", 5, 0);
}

void Calcola_A(ContestoImpianto& c) {
    TLavoro& l = c.l;
    schemaA(c);
    impostaPunto(c.punto(3), "C", -25, -25, 6);
    // D's handle follows the input mode: 2 when the supply temperature is typed, 6 when the flow
    // is. The two branches below set the same values.
    impostaPunto(c.punto(4), "D", 60, 8, l.flgQimm == 0 ? 2 : 6);

    TTrattamento& batteria = c.tratto(3);
    if (l.flgQimm == 0)
        ramoTemperatura(c, batteria);
    else
        ramoPortata(c, batteria);

    const TPunto &m = c.punto(3), &d = c.punto(4);
    // A supply above 99 % relative humidity is passed to segnala with 206, not to ferma.
    if (d.UR > 99)
        c.segnala(206);
    // mts is the slope of the coil line from C to D. The search starts at D's temperature along
    // that slope and writes point 5.
    const double mts = c.dividi(m.x - d.x, m.tbs - d.tbs);
    c.tr.riga("mts= ", mts, 10);
    const RicercaTs r{.tL = m.tbs,
                      .xL = m.x,
                      .tR = d.tbs,
                      .xR = d.x,
                      .mts = mts,
                      .tStart = d.tbs,
                      .tK = d.tbs,
                      .codPendenza = 205,
                      .codSottoZero = 202,
                      .codLimite = 203,
                      .codOltre = 206,
                      .codGuasto = 202};
    puntoTsBatteria(c, r, c.punto(5), m.tbs, d.tbs);
    riepilogoFinale(c);
}

} // namespace tarvelo
