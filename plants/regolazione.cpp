#include "plants/regolazione.h"

#include "document/work_record_ops.h"
#include "engine/moist_air.h"
#include "plants/regolazione_calc.h"
#include "plants/unit_sections.h"
#include "treatments/point_fill.h"
#include "treatments/treatment_calc.h"

#include <cmath>
#include <string>

namespace tarvelo {

std::string_view nomeModo(ModoRegolazione m) {
    switch (m) {
    case ModoRegolazione::Progetto:
        return "progetto";
    case ModoRegolazione::BatteriaSecco:
        return "batteria a secco";
    case ModoRegolazione::UmidificatoreSpento:
        return "umidificatore spento";
    case ModoRegolazione::PreriscaldamentoSpento:
        return "preriscaldamento spento";
    case ModoRegolazione::RiscaldamentoSpento:
        return "riscaldamento spento";
    case ModoRegolazione::FreeCooling:
        return "free cooling";
    case ModoRegolazione::MezzaStagione:
        return "mezza stagione";
    case ModoRegolazione::AmbienteFuoriProgetto:
        return "ambiente fuori progetto";
    }
    return "progetto";
}

namespace regolazione {

double entalpia(const Aria& a) {
    return HdaTbsX(a.t, a.x);
}

Aria miscela(const Aria& a, const Aria& r, double quota) {
    const double x = quota * a.x + (1 - quota) * r.x;
    const double h = quota * entalpia(a) + (1 - quota) * entalpia(r);
    return {TbsdaXH(x, h), x};
}

Aria ripresa(const Aria& ambiente, const Ora& o) {
    if (o.dhRipresa == 0)
        return ambiente;
    return {TbsdaXH(ambiente.x, entalpia(ambiente) + o.dhRipresa), ambiente.x};
}

Aria ambienteDa(const Aria& s, double qm, const Ora& o) {
    return {TbsdaXH(s.x, entalpia(s) + o.guadagno / qm), s.x + o.acqua / qm};
}

double tImmissione(double xS, double qm, const Ora& o) {
    return TbsdaXH(xS, HdaTbsX(o.amb.t, xS) - o.guadagno / qm);
}

double xAmbienteSecco(double qm, double quota, const Ora& o) {
    return o.est.x + o.acqua / (quota * qm);
}

Aria ambienteLibero(double qm, double quota, const Ora& o) {
    const double x = xAmbienteSecco(qm, quota, o);
    // The room's temperature is the fixed point of supply → room; the map
    // is all but linear, so the secant meets it in a few steps.
    const auto scarto = [&](double t) {
        return ambienteDa(miscela(o.est, ripresa({t, x}, o), quota), qm, o).t - t;
    };
    double t0 = o.amb.t, t1 = o.amb.t + 1;
    double f0 = scarto(t0), f1 = scarto(t1);
    for (int i = 0; i < 50 && std::fabs(f1) > 1e-10 && f1 != f0; ++i) {
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = scarto(t1);
    }
    return {t1, x};
}

void poni(TPunto& p, const Aria& a, double qm, double quota) {
    puntoDaTbsX(p, a.t, a.x);
    p.qm = qm;
    p.Quota = quota;
}

void azzeraTrattamenti(TLavoro& l) {
    for (TTrattamento& t : l.Trattamenti) {
        t.Qtot = t.Qsen = t.ST = t.dx = t.qx = t.dt = t.dh = t.dhdx = 0;
        t.dhSen = t.dhTot = t.QsenFan = t.QFan = t.t0 = 0;
        t.PuntoAux1 = TPunto{};
        t.PuntoAux2 = TPunto{};
    }
}

void caloreSensibile(TTrattamento& t, const TPunto& da, const TPunto& a, double qm) {
    t.Qtot = (a.h - da.h) * qm;
    t.Qsen = t.Qtot;
    t.ST = 1;
}

void raffreddamento(TTrattamento& t, const TPunto& da, const TPunto& a, double qm) {
    t.Qtot = (da.h - a.h) * qm;
    puntoDaTbsX(t.PuntoAux2, da.tbs, a.x);
    t.Qsen = (t.PuntoAux2.h - a.h) * qm;
    t.ST = t.Qtot != 0 ? t.Qsen / t.Qtot : 1;
    t.dx = da.x - a.x;
    t.qx = t.dx * qm;
}

void umidificazione(TTrattamento& t, const TPunto& da, const TPunto& a, double qm) {
    t.dx = a.x - da.x;
    t.qx = t.dx * qm;
}

void puntoSpento(TPunto& p, const TPunto& come) {
    const TPunto stato = come;
    p.tbs = stato.tbs;
    p.UR = stato.UR;
    p.tbu = stato.tbu;
    p.x = stato.x;
    p.h = stato.h;
    p.v = stato.v;
    p.tdp = stato.tdp;
    p.rhoSecca = stato.rhoSecca;
    p.rhoUmida = stato.rhoUmida;
    p.qm = stato.qm;
    p.Nome.assegna("");
    p.Marcato = 0;
    p.InUso = 1;
}

} // namespace regolazione

namespace {

using namespace regolazione;

// The design codes that mean "a component has nothing to do" for each
// scheme: 410 (no water to take or give), 411 and 424 (no preheat, a dry
// coil), 412 (no reheat), and those of an outdoor state or a load of the
// other season (1 and 7: outdoor air cooler or warmer than the room; 5:
// no load; 208: a winter room that needs cooling). Only these hours go to
// the modes.
bool daRegolare(const TLavoro& l, int codice) {
    // A room that needs no sensible treatment of the scheme's season
    // (cooling in summer, heating in winter) is outside what the design
    // handles, whatever it stopped at.
    if (l.Csens <= 0 && l.TipoImpianto <= 5)
        return true;
    switch (l.TipoImpianto) {
    case 0:
    case 1:
        return codice == 1 || codice == 5 || codice == 410;
    case 2:
        return codice == 1 || codice == 407 || codice == CodiceBatteriaSecco;
    case 3:
    case 4:
        return codice == 5 || codice == 7 || codice == 208 || codice == 410;
    case 5:
        return codice == 5 || codice == 7 || codice == 410 || codice == 411 || codice == 412;
    default:
        return false;
    }
}

bool calcolato(const TLavoro& l) {
    for (int i = 0; i < l.NumPunti && i < static_cast<int>(TLavoro::MaxPunti); ++i) {
        const TPunto& p = l.Punti[static_cast<std::size_t>(i)];
        // Saturated air read back from a dew point may carry 100 % plus a
        // rounding error: that is still air.
        if (!std::isfinite(p.tbs) || !(p.x >= 0) || !std::isfinite(p.h) || !std::isfinite(p.UR) ||
            p.UR > 100 + 1e-9 || fuoriCampoAriaUmida(l, p))
            return false;
    }
    for (int k = 0; k < l.NumTrattamenti && k < static_cast<int>(TLavoro::MaxTrattamenti); ++k) {
        const TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k)];
        if (!std::isfinite(t.Qtot) || !std::isfinite(t.Qsen) || !std::isfinite(t.qx))
            return false;
    }
    return std::isfinite(l.Qimm) && std::isfinite(l.QvVol);
}

std::optional<EsitoModo> regolaUna(TLavoro& l, TracciaDettagli& traccia, int codice,
                                   const SezioniUnita* sezioni) {
    ContestoImpianto c(l, traccia, nullptr);
    c.sezioni = sezioni;
    l.NumTrattamenti = 0;
    l.CodiceErrore = 0;
    if (l.flgCx == 1)
        l.Clat = CaloreLatenteCx * l.Cx;
    else
        l.Cx = l.Clat / CaloreLatenteCx;
    l.Ctot = l.Csens + l.Clat;
    l.CsenCtot = l.Ctot != 0 ? l.Csens / l.Ctot : 0;
    if (l.Volume <= 0)
        return std::nullopt;
    puntiAB(c);
    const bool estivo = l.TipoImpianto <= 2;
    const Ora o{.est = {c.punto(1).tbs, c.punto(1).x},
                .amb = {c.punto(2).tbs, c.punto(2).x},
                .guadagno = (estivo ? l.Csens : -l.Csens) * 1000.0,
                .acqua = l.Cx / 1000.0,
                .acquaH2O = l.tH2O * 0.004187 * 1000.0 * 1000.0,
                .dhRipresa = sezioni ? sezioni->dhRip : 0.0};
    azzeraTrattamenti(l);
    std::optional<EsitoModo> e;
    try {
        switch (l.TipoImpianto) {
        case 0:
            schemaA(c);
            e = regolaA(c, o, codice);
            break;
        case 1:
            schemaB(c);
            e = regolaB(c, o, codice);
            break;
        case 2:
            schemaC(c);
            e = regolaC(c, o, codice);
            break;
        case 3:
        case 4:
            schemaD(c);
            e = regolaD(c, o, codice);
            break;
        default:
            schemaF(c);
            e = regolaF(c, o, codice);
            break;
        }
    } catch (const FermoCalcolo&) {
        return std::nullopt;
    }
    if (!e || !std::isfinite(e->ambiente.t) || !std::isfinite(e->ambiente.x))
        return std::nullopt;
    if (sezioni)
        completaSezioni(c, *sezioni);
    portataVolume(c);
    riassumiTrattamenti(l);
    if (!calcolato(l))
        return std::nullopt;
    return e;
}

// A mode's run with the unit's recovery and fans, as the design's.
std::optional<EsitoModo> regola(TLavoro& l, TracciaDettagli& traccia, int codice) {
    std::optional<EsitoModo> esito;
    conSezioni(l, traccia, [&](TLavoro& w, TracciaDettagli& t, SezioniUnita* s) {
        esito = regolaUna(w, t, codice, s);
        EsitoImpianto e;
        if (!esito) {
            e.codice = codice;
            e.fermato = true;
        }
        return e;
    });
    return esito;
}

// Every component of a mid-season run does what its kind does: heaters
// heat, coils cool, B's fan-coils take heat out of the room.
bool coerente(const TLavoro& l) {
    for (int k = 0; k < l.NumTrattamenti && k < static_cast<int>(TLavoro::MaxTrattamenti); ++k) {
        const TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k)];
        if (t.Reale == 1 && (t.Tipo == 2 || t.Tipo == 3) && t.Qtot < 0)
            return false;
    }
    return l.TipoImpianto != 1 || l.Trattamenti[1].QFan >= 0;
}

// The hour with the outdoor air on the other side of the room from the
// scheme's season (cooler in summer, warmer in winter), run by the
// scheme's own rule with the season checks lifted. Scheme A is left to
// its outdoor damper (free cooling).
struct MezzaStagione {
    bool provata = false;
    EsitoImpianto esito;
    bool coerente = false;
    TLavoro lavoro;
    TracciaDettagli traccia;
};

MezzaStagione mezzaStagione(const TLavoro& l, int codice) {
    MezzaStagione s;
    if (l.TipoImpianto == 0 || l.TipoImpianto > 5 || (codice != 1 && codice != 7 && codice != 208))
        return s;
    s.provata = true;
    s.lavoro = l;
    s.esito = calcolaSchema(s.lavoro, s.traccia, nullptr, true);
    s.coerente = s.esito.codice == 0 && coerente(s.lavoro);
    return s;
}

} // namespace

EsitoRegolazione CalcolaImpiantoRegolato(TLavoro& l, TracciaDettagli& traccia,
                                         DisegnoCostruzione* disegno) {
    const TLavoro ingresso = l;
    EsitoRegolazione r;
    r.esito = CalcolaImpianto(l, traccia, disegno);
    r.tbsAmb = l.tbsInt;
    r.URAmb = l.URInt;
    if (r.esito.codice == 0 || !daRegolare(ingresso, r.esito.codice))
        return r;
    const MezzaStagione ms = mezzaStagione(ingresso, r.esito.codice);
    const auto dopoProgetto = [&](const char* modo, const TracciaDettagli& altra) {
        // The design's attempt, then the run that decided the hour.
        traccia.testo((std::string("Regolazione ai carichi parziali: ") + modo).c_str());
        traccia.aggiungi(altra);
    };
    if (ms.coerente) {
        l = ms.lavoro;
        dopoProgetto("mezza stagione", ms.traccia);
        r.esito = EsitoImpianto{};
        r.modo = ModoRegolazione::MezzaStagione;
        r.tbsAmb = l.Punti[1].tbs;
        r.URAmb = l.Punti[1].UR;
        return r;
    }
    // A component the mid-season run finds idle (410, 424, ...) is the
    // modes' to handle; otherwise they start from the design's code.
    const bool propria = ms.provata && ms.esito.codice != 0;
    const int codice =
        propria && daRegolare(ingresso, ms.esito.codice) ? ms.esito.codice : r.esito.codice;
    TLavoro m = ingresso;
    TracciaDettagli t;
    const std::optional<EsitoModo> e = regola(m, t, codice);
    if (!e) {
        // The season's check was no cause: the mid-season run's stop is.
        if (propria && !daRegolare(ingresso, ms.esito.codice)) {
            l = ms.lavoro;
            dopoProgetto("mezza stagione", ms.traccia);
            r.esito = ms.esito;
        }
        return r;
    }
    l = m;
    // The trace keeps the design's attempt and says how the hour ran.
    traccia.testo(("Regolazione ai carichi parziali: " + std::string(nomeModo(e->modo))).c_str());
    traccia.riga("tbs ambiente= ", l.Punti[1].tbs);
    traccia.riga("UR ambiente= ", l.Punti[1].UR);
    r.esito = EsitoImpianto{};
    r.modo = e->modo;
    r.tbsAmb = l.Punti[1].tbs;
    r.URAmb = l.Punti[1].UR;
    return r;
}

double caricoSensibile(const TLavoro& progetto, double tbs) {
    const bool estivo = progetto.TipoImpianto <= 2;
    const double dt = estivo ? tbs - progetto.tbsEst : progetto.tbsEst - tbs;
    // Csens in kW, UA in W/K.
    return progetto.Csens + progetto.UA / 1000.0 * dt;
}

} // namespace tarvelo
