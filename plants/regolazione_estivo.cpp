// The part-load modes of the summer schemes A, B and C. The coil of a mode
// works dry (at constant humidity ratio): the room's humidity is what the
// supply and the latent load give; the room's temperature is held where a
// component can hold it, else it floats ("ambiente fuori progetto").
#include "engine/moist_air.h"
#include "plants/regolazione_calc.h"
#include "treatments/coil_solver.h"
#include "treatments/point_fill.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::regolazione {

namespace {

// The outdoor share at which the mixture reaches the supply temperature
// that holds the room (the room's humidity following the share): the
// mixture cools as the share rises, so halving [da, 1] finds it.
double quotaFreeCooling(double qm, double da, const Ora& o) {
    const auto scarto = [&](double q) {
        const Aria r{o.amb.t, xAmbienteSecco(qm, q, o)};
        const Aria m = miscela(o.est, ripresa(r, o), q);
        return m.t - tImmissione(m.x, qm, o);
    };
    double lo = da, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double q = (lo + hi) / 2;
        (scarto(q) > 0 ? lo : hi) = q;
    }
    return hi;
}

} // namespace

std::optional<EsitoModo> regolaA(ContestoImpianto& c, const Ora& o, int codice) {
    TLavoro& l = c.l;
    if (codice != 1 && codice != 5 && codice != 410 && o.guadagno > 0)
        return std::nullopt;
    // The supply flow: typed, or from the sensible load at the typed
    // supply temperature, never below the outdoor air's.
    double qm = l.Qrinn;
    if (l.flgQimm == 1) {
        qm = l.Qimm;
    } else if (o.guadagno > 0) {
        // At the supply's own humidity, the mixture's at the least outdoor
        // share, so that a dry coil supplies at the typed temperature; the
        // humidity follows the flow only through that share, so a few
        // substitutions settle it.
        const auto portata = [&](double xS) {
            const double dh = HdaTbsX(o.amb.t, xS) - HdaTbsX(l.tbsImm, xS);
            return dh > 0 ? std::max(o.guadagno / dh, l.Qrinn) : -1.0;
        };
        qm = portata(o.amb.x);
        for (int i = 0; i < 20 && qm > 0; ++i) {
            const double q = l.Qrinn / qm;
            const double prossima =
                portata(miscela(o.est, ripresa({o.amb.t, xAmbienteSecco(qm, q, o)}, o), q).x);
            const bool fermo = std::fabs(prossima - qm) <= 1e-12 * qm;
            qm = prossima;
            if (fermo)
                break;
        }
        if (!(qm > 0))
            return std::nullopt;
    }
    if (!(qm > 0) || !(l.Qrinn > 0) || l.Qrinn > qm)
        return std::nullopt;
    const double q0 = l.Qrinn / qm;

    EsitoModo e{ModoRegolazione::BatteriaSecco, {}};
    double quota = q0;
    Aria mix, sup;
    if (o.guadagno <= 0) {
        e.modo = ModoRegolazione::AmbienteFuoriProgetto;
    } else {
        const auto conQuota = [&](double q) {
            mix = miscela(o.est, ripresa({o.amb.t, xAmbienteSecco(qm, q, o)}, o), q);
            sup = {tImmissione(mix.x, qm, o), mix.x};
        };
        conQuota(q0);
        if (mix.t <= sup.t) {
            // Even the least outdoor air leaves the mixture colder than
            // the supply: the coil is off and the room cools below design.
            e.modo = ModoRegolazione::AmbienteFuoriProgetto;
        } else if (o.est.t < o.amb.t && q0 < 1) {
            e.modo = ModoRegolazione::FreeCooling;
            quota = o.est.t <= tImmissione(o.est.x, qm, o) ? quotaFreeCooling(qm, q0, o) : 1.0;
            conQuota(quota);
            sup.t = std::min(sup.t, mix.t);
        }
    }
    if (e.modo == ModoRegolazione::AmbienteFuoriProgetto) {
        const Aria r = ambienteLibero(qm, quota, o);
        mix = miscela(o.est, ripresa(r, o), quota);
        sup = mix;
    } else if (sup.x > xSaturo(sup.t)) {
        // Cool humid outdoor air: a dry coil would cross its dew point. The
        // coil dehumidifies to the supply the design room needs (the room
        // then is the design one, its return too).
        const double xS = o.amb.x - o.acqua / qm;
        mix = miscela(o.est, ripresa(o.amb, o), quota);
        sup = {tImmissione(xS, qm, o), xS};
        if (!(xS < mix.x) || !(mix.t > sup.t) || sup.x > xSaturo(sup.t))
            return std::nullopt;
        // A wet coil is no dry one: with outdoor air cooler than the room
        // (all of it, here) the hour is free cooling; otherwise it was the
        // design's to compute.
        if (e.modo == ModoRegolazione::BatteriaSecco) {
            if (!(o.est.t < o.amb.t))
                return std::nullopt;
            e.modo = ModoRegolazione::FreeCooling;
        }
    }
    e.ambiente = ambienteDa(sup, qm, o);

    l.Qimm = qm;
    poni(c.punto(1), o.est, quota * qm, quota);
    poni(c.punto(2), e.ambiente, (1 - quota) * qm, 1 - quota);
    poni(c.punto(3), mix, qm);
    impostaPunto(c.punto(3), "C", -25, -25, 6);
    poni(c.punto(4), sup, qm);
    impostaPunto(c.punto(4), "D", 60, 8, l.flgQimm == 0 ? 2 : 6);
    puntoSpento(c.punto(5), c.punto(4));
    raffreddamento(c.tratto(3), c.punto(3), c.punto(4), qm);
    l.fs = 0;
    return e;
}

std::optional<EsitoModo> regolaB(ContestoImpianto& c, const Ora& o, int codice) {
    TLavoro& l = c.l;
    const double qm = l.Qrinn;
    if (!(qm > 0))
        return std::nullopt;
    // A cooler than the room (code 1) but more humid than the supply
    // needs would need the wet coil: no mode of ours.
    if (codice != 410 && o.guadagno > 0 && !(codice == 1 && o.est.x <= o.amb.x - o.acqua / qm))
        return std::nullopt;
    EsitoModo e{ModoRegolazione::BatteriaSecco, {}};
    const Aria sup{std::min(o.est.t, l.tbsImm), o.est.x};
    TPunto &a = c.punto(1), &m = c.punto(3);
    l.Qimm = qm;
    poni(a, o.est, qm);
    poni(m, sup, qm);
    impostaPunto(m, "C", 60, 8, 2);
    TTrattamento& t = c.tratto(2);
    raffreddamento(t, a, m, qm);
    // The fan-coils take what the primary air leaves of the sensible load;
    // a primary air that takes more leaves them off and the room cooler.
    puntoDaTbsX(t.PuntoAux1, o.amb.t, sup.x);
    t.QsenFan = (t.PuntoAux1.h - m.h) * qm;
    t.QFan = o.guadagno - t.QsenFan;
    if (t.QFan < 0) {
        e.modo = ModoRegolazione::AmbienteFuoriProgetto;
        t.QsenFan = o.guadagno;
        t.QFan = 0;
        e.ambiente = ambienteDa(sup, qm, o);
    } else {
        e.ambiente = {o.amb.t, sup.x + o.acqua / qm};
    }
    poni(c.punto(2), e.ambiente, qm);
    puntoSpento(c.punto(4), m);
    l.fs = 0;
    return e;
}

std::optional<EsitoModo> regolaC(ContestoImpianto& c, const Ora& o, int codice) {
    TLavoro& l = c.l;
    if (o.guadagno <= 0)
        return std::nullopt;
    // The supply's humidity: the outdoor air's when the coil works dry;
    // at a load too large for the design (407: the coil outlet at D's
    // humidity warmer than the supply) the coil, controlled on the supply
    // temperature, goes on along its line A–ts to it and the room is
    // drier than the design.
    double xS = o.est.x;
    ModoRegolazione modo = ModoRegolazione::BatteriaSecco;
    if (codice == 407) {
        const Aria ts{l.tSup, xSaturo(l.tSup)};
        if (!(ts.t < l.tbsImm && l.tbsImm < o.est.t))
            return std::nullopt;
        xS = ts.x + (o.est.x - ts.x) * (l.tbsImm - ts.t) / (o.est.t - ts.t);
        modo = ModoRegolazione::AmbienteFuoriProgetto;
    }
    // The flow from the sensible load at the supply temperature.
    const double dh = HdaTbsX(o.amb.t, xS) - HdaTbsX(l.tbsImm, xS);
    if (dh <= 0)
        return std::nullopt;
    const double qm = o.guadagno / dh;
    if (codice != CodiceBatteriaSecco && codice != 407 &&
        !(codice == 1 && o.est.x <= o.amb.x - o.acqua / qm))
        return std::nullopt;
    const Aria sup{tImmissione(xS, qm, o), xS};
    if (sup.x > xSaturo(sup.t))
        return std::nullopt;
    // The coil cools the outdoor air to the supply, or is off and the
    // reheater warms it there.
    const Aria uscita = o.est.t > sup.t ? sup : o.est;
    l.Qimm = qm;
    TPunto &a = c.punto(1), &m = c.punto(3), &d = c.punto(4), &ts = c.punto(5);
    puntoTsTrovato(ts, l.tSup);
    ts.Maniglia = 4;
    poni(a, o.est, qm);
    poni(m, uscita, qm);
    impostaPunto(m, "C", 60, 8, 6);
    poni(d, sup, qm);
    impostaPunto(d, "D", 60, 8, 2);
    raffreddamento(c.tratto(1), a, m, qm);
    caloreSensibile(c.tratto(3), m, d, qm);
    const EsitoModo e{modo, ambienteDa(sup, qm, o)};
    poni(c.punto(2), e.ambiente, qm);
    l.fs = modo == ModoRegolazione::AmbienteFuoriProgetto ? (a.tbs - m.tbs) / (a.tbs - ts.tbs) : 0;
    return e;
}

} // namespace tarvelo::regolazione
