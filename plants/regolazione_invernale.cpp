// The part-load modes of the winter schemes D, E and F: the humidifier,
// the preheater or the reheater off where the air already has what it
// would give; free cooling for D and E when the room needs cooling.
#include "engine/moist_air.h"
#include "engine/state_solver.h"
#include "plants/regolazione_calc.h"
#include "treatments/coil_solver.h"
#include "treatments/point_fill.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::regolazione {

namespace {

double quotaFreeCooling(double qm, double da, const Ora& o) {
    const auto scarto = [&](double q) {
        const Aria m = miscela(o.est, ripresa({o.amb.t, xAmbienteSecco(qm, q, o)}, o), q);
        return m.t - tImmissione(m.x, qm, o);
    };
    double lo = da, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double q = (lo + hi) / 2;
        (scarto(q) > 0 ? lo : hi) = q;
    }
    return hi;
}

// The room's temperature is held when it is within a hundredth of a
// kelvin of the design.
bool tenuto(const Aria& ambiente, const Ora& o) {
    return std::fabs(ambiente.t - o.amb.t) < 0.01;
}

} // namespace

std::optional<EsitoModo> regolaD(ContestoImpianto& c, const Ora& o, int codice) {
    TLavoro& l = c.l;
    const double qm = l.Qimm;
    if (!(qm > 0) || !(l.Qrinn > 0) || l.Qrinn > qm)
        return std::nullopt;
    const double q0 = l.Qrinn / qm;
    if (codice != 5 && codice != 7 && codice != 208 && codice != 410 && o.guadagno < 0)
        return std::nullopt;

    EsitoModo e{ModoRegolazione::UmidificatoreSpento, {}};
    double quota = q0;
    const auto conQuota = [&](double q) {
        return miscela(o.est, ripresa({o.amb.t, xAmbienteSecco(qm, q, o)}, o), q);
    };
    Aria mix = conQuota(q0);
    Aria sup{tImmissione(mix.x, qm, o), mix.x};
    // Heating air drier than the room needs wants the humidifier, which no
    // mode runs: only the design does (410 means the air is humid enough).
    if (mix.t <= sup.t && codice != 410 && xAmbienteSecco(qm, q0, o) < o.amb.x)
        return std::nullopt;
    if (mix.t > sup.t) {
        // With the room needing cooling the humidifier stays off too.
        // The heater is off; outdoor air cooler than the return opens the
        // damper; without a cooling coil a room still too warm floats.
        if (o.est.t < o.amb.t && q0 < 1 && o.est.t <= tImmissione(o.est.x, qm, o)) {
            e.modo = ModoRegolazione::FreeCooling;
            quota = quotaFreeCooling(qm, q0, o);
            mix = conQuota(quota);
            sup = mix;
        } else {
            e.modo = ModoRegolazione::AmbienteFuoriProgetto;
            quota = o.est.t < o.amb.t ? 1.0 : q0;
            mix = miscela(o.est, ripresa(ambienteLibero(qm, quota, o), o), quota);
            sup = mix;
        }
    }
    e.ambiente = ambienteDa(sup, qm, o);

    TPunto &a = c.punto(1), &b = c.punto(2), &m = c.punto(3), &d = c.punto(4), &s = c.punto(5);
    poni(a, o.est, quota * qm, quota);
    poni(b, e.ambiente, (1 - quota) * qm, 1 - quota);
    poni(m, mix, qm);
    impostaPunto(m, "C", -25, -25, 6);
    poni(d, sup, qm);
    impostaPunto(d, "D", 60, 8, 6);
    poni(s, sup, qm);
    impostaPunto(s, "E", -25, -25, 6);
    caloreSensibile(c.tratto(2), m, d, qm);
    umidificazione(c.tratto(3), d, s, qm);
    l.DtRiscaldamento = d.tbs - m.tbs;
    l.Regolabilita = s.tbs > b.tbs ? (d.tbs - m.tbs) / (s.tbs - b.tbs) : 0;
    return e;
}

std::optional<EsitoModo> regolaF(ContestoImpianto& c, const Ora& o, int codice) {
    TLavoro& l = c.l;
    const double qm = l.Qrinn;
    if (!(qm > 0) || (codice != 5 && codice != 7 && codice != 410 && codice != 411 &&
                      codice != 412 && o.guadagno < 0))
        return std::nullopt;
    const double xE = o.amb.x - o.acqua / qm;
    const auto umidificata = [&](const Aria& da, double x) {
        return Aria{TbsdaXH(x, entalpia(da) + (x - da.x) * o.acquaH2O), x};
    };
    EsitoModo e{ModoRegolazione::UmidificatoreSpento, {}};
    Aria pre = o.est, umi, sup;
    if (o.est.x >= xE) {
        // Humid enough: the humidifier and the preheater are off, the
        // reheater warms the outdoor air to the supply, if it must.
        umi = o.est;
        sup = {std::max(o.est.t, tImmissione(o.est.x, qm, o)), o.est.x};
    } else {
        const Aria e0{tImmissione(xE, qm, o), xE};
        const Aria d0{TbsdaXUR(xE, l.URD / 100.0), xE};
        const Aria c0 = umidificata(d0, o.est.x); // back along the humidifier
        if (c0.t > o.est.t && d0.t <= e0.t)
            return std::nullopt; // the design's own case
        if (d0.t > e0.t) {
            // D at its humidity would be warmer than the supply: the
            // reheater is off, the preheater warms only as far as the
            // humidifier then ends at the supply.
            e.modo = ModoRegolazione::RiscaldamentoSpento;
            const Aria c1 = umidificata(e0, o.est.x);
            pre = c1.t > o.est.t ? c1 : o.est;
        } else {
            e.modo = ModoRegolazione::PreriscaldamentoSpento;
        }
        umi = umidificata(pre, xE);
        if (umi.x > xSaturo(umi.t))
            return std::nullopt; // the humidifier cannot take up that water
        sup = {std::max(umi.t, e0.t), xE};
    }
    e.ambiente = ambienteDa(sup, qm, o);
    l.Qimm = qm;
    if (!tenuto(e.ambiente, o))
        e.modo = ModoRegolazione::AmbienteFuoriProgetto;

    TPunto &a = c.punto(1), &m = c.punto(3), &d = c.punto(4), &s = c.punto(5);
    poni(a, o.est, qm);
    poni(c.punto(2), e.ambiente, qm);
    poni(m, pre, qm);
    impostaPunto(m, "C", 60, 8, 6);
    poni(d, umi, qm);
    impostaPunto(d, "D", -25, -25, 3);
    poni(s, sup, qm);
    impostaPunto(s, "E", -25, -25, 6);
    caloreSensibile(c.tratto(1), a, m, qm);
    umidificazione(c.tratto(2), m, d, qm);
    caloreSensibile(c.tratto(3), d, s, qm);
    return e;
}

} // namespace tarvelo::regolazione
