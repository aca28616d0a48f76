#include "treatments/heat_recovery.h"

#include "engine/moist_air.h"
#include "treatments/input_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

namespace {

constexpr double PortataLimite = 1.0e9; // kg/s, as every treatment's flow
constexpr int Bisezioni = 60;

double xSat(double t) {
    return XdaPv(PressSat(t), Patm);
}

double epsControcorrente(double ntu, double cr) {
    if (cr >= 1.0)
        return ntu / (1.0 + ntu);
    const double e = std::exp(-ntu * (1.0 - cr));
    return (1.0 - e) / (1.0 - cr * e);
}

// Both fluids unmixed: the usual closed approximation (Incropera, eq. 11.32).
double epsIncrociato(double ntu, double cr) {
    if (ntu <= 0.0)
        return 0.0;
    return 1.0 - std::exp(std::pow(ntu, 0.22) / cr * (std::exp(-cr * std::pow(ntu, 0.78)) - 1.0));
}

// The NTU at which the relation gives `eps` with balanced flows.
double ntuBilanciato(TipoScambiatore tipo, double eps) {
    if (tipo != TipoScambiatore::Piastre)
        return eps / (1.0 - eps);
    // ε grows with NTU towards 1: bracket, then bisect.
    double lo = 0.0, hi = 1.0;
    while (epsIncrociato(hi, 1.0) < eps && hi < 1.0e12)
        hi *= 2.0;
    for (int i = 0; i < 200 && hi - lo > 1e-13 * hi; ++i) {
        const double m = 0.5 * (lo + hi);
        (epsIncrociato(m, 1.0) < eps ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

// The ratio on the fresh side for `qF` of fresh air through the exchanger
// against `qE` of extract: ε at the actual capacity ratio, referred to the
// fresh air (ε·Cmin/CF). Capacities as dry-air mass flows: the specific
// heats of the two streams differ by well under 1 %.
// The transfer units the nominal ratios fix, found once per calculation:
// the bypass and frost searches ask for the ratio at many flows.
struct Relazioni {
    double ntuT = 0, ntuX = 0;
};

double ntuDi(TipoScambiatore tipo, double eps) {
    return eps > 0.0 && eps < 1.0 ? ntuBilanciato(tipo, eps) : 0.0;
}

double rapportoEsterna(TipoScambiatore tipo, double eps, double ntu, double qF, double qE) {
    if (qF == qE || !(eps > 0.0) || eps >= 1.0)
        return qF == qE ? eps : (eps >= 1.0 ? std::min(qF, qE) / qF : 0.0);
    const double qmin = std::min(qF, qE), qmax = std::max(qF, qE);
    const double cr = qmin / qmax;
    const double e =
        tipo == TipoScambiatore::Piastre ? epsIncrociato(ntu, cr) : epsControcorrente(ntu, cr);
    return e * qmin / qF;
}

// The exchanger alone, with `qF` of fresh air in state `f` through it.
struct Scambio {
    AriaUmida uscita, espulsione;
    double condensaEsterna = 0, condensaEspulsione = 0;
    bool oltreSaturazione = false; // enthalpy wheel: fresh outlet past saturation
};

// Saturated exhaust whose dry air carries enthalpy hE together with the
// water condensed out of xTot (the condensate leaves as liquid at the
// exhaust temperature). The saturated state is warmer than the unsaturated
// one of the same enthalpy: condensing gives its latent heat back.
AriaUmida saturaConEntalpia(double xTot, double hE, double tDa) {
    auto residuo = [&](double t) {
        const double xs = xSat(t);
        return HdaTbsX(t, xs) + (xTot - xs) * CAcqua * t - hE;
    };
    double lo = tDa, hi = tDa + 1.0;
    while (residuo(hi) < 0.0 && hi < TemperaturaMassima)
        hi = std::min(TemperaturaMassima, hi + 10.0);
    for (int i = 0; i < Bisezioni; ++i) {
        const double m = 0.5 * (lo + hi);
        (residuo(m) < 0.0 ? lo : hi) = m;
    }
    const double t = 0.5 * (lo + hi);
    return {t, xSat(t)};
}

Scambio scambia(const DatiRecupero& d, const Relazioni& n, AriaUmida f, double qF) {
    Scambio s;
    const AriaUmida& r = d.ripresa;
    const double qE = d.qmRipresa;
    if (!(qF > 0.0)) {
        s.uscita = f;
        s.espulsione = r;
        return s;
    }
    const double eT = rapportoEsterna(d.tipo, d.etaT, n.ntuT, qF, qE);
    s.uscita.t = f.t + eT * (r.t - f.t);
    if (d.tipo == TipoScambiatore::RuotaEntalpica) {
        // The mass-transfer analogue: the same counter-flow relation.
        const double eX = rapportoEsterna(d.tipo, d.etaX, n.ntuX, qF, qE);
        s.uscita.x = f.x + eX * (r.x - f.x);
        s.oltreSaturazione = s.uscita.x > xSat(s.uscita.t) * (1.0 + 1e-12);
    } else {
        // Only heat crosses; fresh air cooled below its dew point leaves
        // saturated at the temperature the ratio gives.
        s.uscita.x = std::min(f.x, xSat(s.uscita.t));
        s.condensaEsterna = qF * (f.x - s.uscita.x);
    }
    // Heat and water given to the fresh stream, condensate included.
    const double calore = qF * (HdaTbsX(s.uscita.t, s.uscita.x) - HdaTbsX(f.t, f.x)) +
                          s.condensaEsterna * CAcqua * s.uscita.t;
    const double acqua = qF * (s.uscita.x - f.x) + s.condensaEsterna;
    const double xE = r.x - acqua / qE;
    const double hE = HdaTbsX(r.t, r.x) - calore / qE;
    const double tE = TbsdaXH(xE, hE);
    if (xE <= xSat(tE)) {
        s.espulsione = {tE, xE};
    } else {
        s.espulsione = saturaConEntalpia(xE, hE, tE);
        s.condensaEspulsione = qE * (xE - s.espulsione.x);
    }
    return s;
}

bool ghiaccio(const Scambio& s) {
    return s.condensaEspulsione > 0.0 && s.espulsione.t < 0.0;
}

// The unit with the fresh air preheated to tp and the share b around the
// exchanger, mixed back after it.
struct Stato {
    Scambio scambio;
    AriaUmida entrata; // after the preheater
    AriaUmida mandata; // after the bypass
    double bypass = 0;
};

Stato valuta(const DatiRecupero& d, const Relazioni& n, double tp, double b) {
    Stato st;
    st.entrata = {tp, d.esterna.x};
    st.bypass = b;
    st.scambio = scambia(d, n, st.entrata, (1.0 - b) * d.qmEsterna);
    const AriaUmida& u = st.scambio.uscita;
    st.mandata.x = (1.0 - b) * u.x + b * st.entrata.x;
    const double h = (1.0 - b) * HdaTbsX(u.t, u.x) + b * HdaTbsX(tp, st.entrata.x);
    st.mandata.t = b > 0.0 ? TbsdaXH(st.mandata.x, h) : u.t;
    return st;
}

// The least bypass share, from `bMin`, for which `basta` holds; `basta` is
// taken to hold at 1 (no exchange) and to stay true as the share grows.
template <typename F> double bypassMinimo(double bMin, F&& basta) {
    if (basta(bMin))
        return bMin;
    double lo = bMin, hi = 1.0;
    for (int i = 0; i < Bisezioni; ++i) {
        const double m = 0.5 * (lo + hi);
        (basta(m) ? hi : lo) = m;
    }
    return hi;
}

// The share the set-point control leads around the exchanger, the fresh air
// entering at tp: none unless the recovery heats the fresh air past the
// set-point.
double bypassSetpoint(const DatiRecupero& d, const Relazioni& n, double tp) {
    if (!d.setpointBypass)
        return 0.0;
    const double sp = *d.setpointBypass;
    return bypassMinimo(0.0, [&](double b) {
        const Stato s = valuta(d, n, tp, b);
        return s.mandata.t <= sp || s.mandata.t <= tp || b >= 1.0;
    });
}

Stato regola(const DatiRecupero& d, const Relazioni& n, double tp) {
    const double b = bypassSetpoint(d, n, tp);
    if (d.gelo != ProtezioneGelo::Bypass)
        return valuta(d, n, tp, b);
    return valuta(d, n, tp, bypassMinimo(b, [&](double s) {
                      return s >= 1.0 || !ghiaccio(valuta(d, n, tp, s).scambio);
                  }));
}

std::string verifica(const DatiRecupero& d) {
    const int tipo = static_cast<int>(d.tipo);
    if (tipo < 0 || tipo >= NumTipiScambiatore)
        return fuoriCampoSeNon("Tipo di scambiatore", tipo, 0, NumTipiScambiatore - 1);
    const int gelo = static_cast<int>(d.gelo);
    if (gelo < 0 || gelo >= NumProtezioniGelo)
        return fuoriCampoSeNon("Protezione antigelo", gelo, 0, NumProtezioniGelo - 1);
    const auto umidita = [](const char* nome, const AriaUmida& a) -> std::string {
        // Saturated air read back from a dew point or a relative humidity
        // of 100 % carries a rounding error above the curve: still air.
        const double massimo = xSat(a.t) * (1 + 1e-9);
        if (std::string m = fuoriCampoSeNon(nome, a.x * 1000.0, 0.0, massimo * 1000.0, "g/kg");
            !m.empty())
            return m + ", oltre la saturazione a " + testoValore(a.t) + " °C";
        return {};
    };
    for (const std::string& m : {
             fuoriCampoSeNon("Efficienza termica ηt", d.etaT, 0.0, 1.0),
             d.tipo == TipoScambiatore::RuotaEntalpica
                 ? fuoriCampoSeNon("Efficienza igrometrica ηx", d.etaX, 0.0, 1.0)
                 : std::string(),
             fuoriCampoSeNonPositivo("Portata aria esterna", d.qmEsterna, PortataLimite, "kg/s"),
             fuoriCampoSeNonPositivo("Portata aria di ripresa", d.qmRipresa, PortataLimite, "kg/s"),
             fuoriCampoSeNon("Temperatura aria esterna", d.esterna.t, TemperaturaMinima,
                             TemperaturaMassima, "°C"),
             fuoriCampoSeNon("Temperatura aria di ripresa", d.ripresa.t, TemperaturaMinima,
                             TemperaturaMassima, "°C"),
             d.setpointBypass ? fuoriCampoSeNon("Temperatura limite del bypass", *d.setpointBypass,
                                                TemperaturaMinima, TemperaturaMassima, "°C")
                              : std::string(),
         })
        if (!m.empty())
            return m;
    if (std::string m = umidita("Umidità aria esterna x", d.esterna); !m.empty())
        return m;
    return umidita("Umidità aria di ripresa x", d.ripresa);
}

} // namespace

double efficienzaNtu(TipoScambiatore tipo, double eps, double cr) {
    if (!(eps > 0.0))
        return 0.0;
    if (eps >= 1.0)
        return 1.0;
    if (cr >= 1.0)
        return eps;
    const double ntu = ntuBilanciato(tipo, eps);
    return tipo == TipoScambiatore::Piastre ? epsIncrociato(ntu, cr) : epsControcorrente(ntu, cr);
}

EsitoRecupero calcolaRecupero(const DatiRecupero& d) {
    EsitoRecupero e;
    e.errore = verifica(d);
    if (!e.errore.empty())
        return e;
    const double t21 = d.esterna.t, x21 = d.esterna.x;
    double tp = t21;
    const Relazioni n{ntuDi(d.tipo, d.etaT),
                      d.tipo == TipoScambiatore::RuotaEntalpica ? ntuDi(d.tipo, d.etaX) : 0.0};
    Stato st = regola(d, n, tp);
    if (d.gelo == ProtezioneGelo::Preriscaldamento && ghiaccio(st.scambio)) {
        // The lowest preheat at which the exhaust leaves at 0 °C or above,
        // or unsaturated; a warmer fresh inlet always gives a warmer exhaust.
        double lo = t21, hi = std::max(t21, d.ripresa.t);
        for (int i = 0; i < Bisezioni; ++i) {
            const double m = 0.5 * (lo + hi);
            (ghiaccio(regola(d, n, m).scambio) ? lo : hi) = m;
        }
        tp = hi;
        st = regola(d, n, tp);
    }
    const Scambio& s = st.scambio;
    if (s.oltreSaturazione) {
        e.errore = "Recupero entalpico: l'aria esterna uscirebbe oltre la saturazione (t = " +
                   testoValore(s.uscita.t) + " °C, x = " + testoValore(s.uscita.x * 1000.0) +
                   " g/kg, saturazione " + testoValore(xSat(s.uscita.t) * 1000.0) +
                   " g/kg): ridurre l'efficienza igrometrica ηx = " + testoValore(d.etaX);
        return e;
    }
    e.ok = true;
    e.preriscaldata = st.entrata;
    e.mandata = st.mandata;
    e.espulsione = s.espulsione;
    e.bypass = st.bypass;
    const double q = d.qmEsterna;
    e.potenzaPreriscaldamento = q * (HdaTbsX(tp, x21) - HdaTbsX(t21, x21));
    e.potenzaTotale = q * (HdaTbsX(e.mandata.t, e.mandata.x) - HdaTbsX(tp, x21));
    e.potenzaSensibile = q * (HdaTbsX(e.mandata.t, e.mandata.x) - HdaTbsX(tp, e.mandata.x));
    e.condensaEsterna = s.condensaEsterna;
    e.condensaEspulsione = s.condensaEspulsione;
    e.condensa = s.condensaEsterna + s.condensaEspulsione;
    e.etaTReale = d.ripresa.t != tp ? (e.mandata.t - tp) / (d.ripresa.t - tp) : 0.0;
    e.ghiaccio = ghiaccio(s);
    return e;
}

} // namespace tarvelo
