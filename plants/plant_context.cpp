/*
 * Holds the shared state and the building blocks of the plant schemes. ContestoImpianto carries
 * the work, the trace, an optional drawing and the chart view; ferma stores a code and throws
 * FermoCalcolo, which corsaSchema catches to end a run. corsaSchema clears the trace and the
 * treatment count, then aperturaComune runs the stopping checks, the total load and points A and
 * B. After that come the scheme's own steps, the unit sections when present, and final guards on
 * finite values and moist-air range. cercaTs finds where a process line meets the saturation curve
 * for the coil schemes.
 */
#include "plants/plant_context.h"

#include "plants/unit_sections.h"

#include "document/work_record_ops.h"
#include "engine/moist_air.h"
#include "engine/numeric.h"
#include "engine/state_solver.h"
#include "treatments/coil_solver.h"
#include "treatments/point_fill.h"
#include "treatments/treatment_calc.h"

#include <cmath>

namespace tarvelo {

namespace {

// The walk down the saturation curve moves by chords of 5 K and stops at
// -20 °C, the refinement by 0.05 K: from anywhere in the engine's range a
// few dozen chords and a hundred steps do. 5000 K of either is a start far
// outside it.
constexpr int MaxCorde = 1000;
constexpr int MaxPassiAffinamento = 100000;

// Vertical label offsets of A and B, for print and for screen, as passed to impostaPunto.
struct EtichetteAB {
    int aStampa, aVideo, bStampa, bVideo;
};

// Type 2 moves B's labels (-100 print, -20 screen), type 5 moves A's to 60/8, and types 3 and 4
// keep -25 everywhere. Types 0 and 1, and any other value, move B's to 60/8.
EtichetteAB etichetteAB(int tipo) {
    switch (tipo) {
    case 2:
        return {-25, -25, -100, -20};
    case 3:
    case 4:
        return {-25, -25, -25, -25};
    case 5:
        return {60, 8, -25, -25};
    default:
        return {-25, -25, 60, 8};
    }
}

// Each ferma throws, so the first failing check ends the run and the later ones are skipped. The
// outdoor temperature comes from the unit sections when present. Mid-season skips only the
// indoor-versus-outdoor test. Every type stops with 4 on a non-positive Volume, which keeps the
// later division in portataVolume away from zero.
void controlli(ContestoImpianto& c) {
    TLavoro& l = c.l;
    const double tbsEst = c.sezioni ? c.sezioni->dati.tbsEst : l.tbsEst;
    switch (l.TipoImpianto) {
    case 0:
    case 1:
    case 2:
        if (l.tbsInt > tbsEst && !c.mezzaStagione)
            c.ferma(1);
        if (l.TipoImpianto != 2 && l.flgQimm == 1 && l.Qrinn > l.Qimm)
            c.ferma(2);
        if (l.TipoImpianto == 2) {
            if (l.Csens > 0 && l.flgQimm == 0 && l.tbsImm >= l.tbsInt)
                c.ferma(3);
        } else if (l.flgQimm == 0 && l.tbsImm >= l.tbsInt) {
            c.ferma(3);
        }
        if (l.Volume <= 0)
            c.ferma(4);
        break;
    case 3:
    case 4:
        if (l.tbsInt < tbsEst && !c.mezzaStagione)
            c.ferma(7);
        if (l.flgQimm == 1 && l.Qrinn > l.Qimm)
            c.ferma(2);
        if (l.flgQimm == 0 && l.tbsImm > l.tbsInt)
            c.ferma(3);
        if (l.Volume <= 0)
            c.ferma(4);
        break;
    default:
        if (l.tbsInt < tbsEst && !c.mezzaStagione)
            c.ferma(7);
        if (l.Volume <= 0)
            c.ferma(4);
        // Only a report: an indoor humidity outside [30, 99.9) is written to the trace and
        // signalled, and the run goes on.
        if (l.URD >= 99.9 || l.URD < 30) {
            c.tr.errore(8);
            c.segnala(8);
        }
        break;
    }
}

} // namespace

ContestoImpianto::ContestoImpianto(TLavoro& lavoro, TracciaDettagli& traccia, DisegnoCostruzione* d)
    : l(lavoro), tr(traccia), disegno(d), vista(VistaDiagramma::daTestata(lavoro.TestataChart)) {}

// Never returns; callers such as dividi rely on that. With `riga` false the code is stored and
// thrown without a trace line.
void ContestoImpianto::ferma(int codice, bool riga) {
    l.CodiceErrore = static_cast<std::uint16_t>(codice);
    if (riga)
        tr.errore(codice);
    throw FermoCalcolo{codice};
}

double ContestoImpianto::dividi(double a, double b) {
    const double q = b != 0.0 ? a / b : 0.0;
    if (b == 0.0 || !std::isfinite(q))
        ferma(CodiceDivisioneZero);
    return q;
}

void ContestoImpianto::mostra(TPunto& p) {
    // Chart coordinates are updated only with a positive view width and finite tbs and x;
    // otherwise X and Y keep their previous values. The drawing is still called in either case.
    if (vista.W > 0 && std::isfinite(p.tbs) && std::isfinite(p.x)) {
        p.X = vista.X(p.tbs);
        p.Y = vista.Y(p.x);
    }
    if (disegno)
        disegno->cerchio(p);
}

void ContestoImpianto::linea(const TPunto& a, const TPunto& b) {
    if (disegno)
        disegno->linea(a, b);
}

void impostaPunto(TPunto& p, const char* nome, int dyStampa, int dyVideo, int maniglia) {
    p.Nome.assegna(nome);
    p.EtichDx = 0;
    p.EtichDyStampa = dyStampa;
    p.EtichDyVideo = dyVideo;
    p.Marcato = 1;
    p.InUso = 1;
    p.Maniglia = static_cast<std::uint8_t>(maniglia);
}

// Solid lines and all other lines get two fixed sets of colour, style, thickness and pen.
void impostaTratto(TTrattamento& t, int p1, int p2, LineaTratto linea, const char* etichetta,
                   int tipo, int reale) {
    t.Punto1 = p1;
    t.Punto2 = p2;
    const bool piena = linea == LineaTratto::Piena;
    t.Colore = piena ? 0xFF0000 : 0x0000FF;
    t.Stile0 = piena ? 7 : 2;
    t.Spessore = piena ? 3 : 2;
    t.StilePenna = piena ? 0 : 4;
    t.Etichetta.assegna(etichetta);
    t.Tipo = static_cast<std::uint8_t>(tipo);
    t.Reale = static_cast<std::uint8_t>(reale);
    t.Visibile = 1;
}

void aperturaComune(ContestoImpianto& c) {
    TLavoro& l = c.l;
    controlli(c);
    // With flgCx set, the latent load is derived from the water: Cx 4 gives Clat 10.22.
    if (l.flgCx == 1)
        l.Clat = CaloreLatenteCx * l.Cx;
    l.Ctot = l.Csens + l.Clat;
    // Stopping on a non-positive total comes before the division: Csens 30 and Clat 10 give Ctot
    // 40 and a ratio of 0.75.
    if (l.Ctot <= 0)
        c.ferma(5);
    l.CsenCtot = l.Csens / l.Ctot;
    c.tr.riga("Ctot= ", l.Ctot);
    c.tr.riga("Csen/Ctot= ", l.CsenCtot);
    puntiAB(c);
}

void puntiAB(ContestoImpianto& c) {
    TLavoro& l = c.l;
    const EtichetteAB e = etichetteAB(l.TipoImpianto);
    TPunto& a = c.punto(1);
    // UR is stored in percent; the state function takes a fraction, so 50 becomes 0.5.
    puntoDaTbsUR(a, l.tbsEst, l.UREst / 100.0);
    impostaPunto(a, "A", e.aStampa, e.aVideo, 1);
    c.mostra(a);
    TPunto& b = c.punto(2);
    puntoDaTbsUR(b, l.tbsInt, l.URInt / 100.0);
    impostaPunto(b, "B", e.bStampa, e.bVideo, 0);
    c.mostra(b);
}

// Walks down the saturation curve by 5 K chords, looking for where the line of slope mts through
// (tL, xL) meets it. Equating xL + mts(t − tL) with xhi + K(t − hi) gives the tps below. It
// returns 1 only when both passes succeed; the second pass starts 3 K higher. Any other outcome
// returns one of the RicercaTs codes at once.
int cercaTs(ContestoImpianto& c, const RicercaTs& r, double& tps) {
    TracciaDettagli& tr = c.tr;
    const bool t = r.traccia;
    double wps = 0;
    bool calcolato = false;
    int codice = 0;
    for (int g = 0; g <= 1; ++g) {
        double hi = r.tStart + 3 * g;
        double lo = static_cast<double>(Decimo(r.tStart)) - 5 + 3 * g;
        codice = 0;
        for (int corde = 0;; ++corde) {
            // A walk that has not met the curve within MaxCorde chords
            // started far outside the engine's range: the line does not
            // meet the curve on the chart.
            if (corde == MaxCorde) {
                codice = r.codSottoZero;
                break;
            }
            const double xhi = xSaturo(hi);
            const double K = (xhi - xSaturo(lo)) / (hi - lo);
            if (t) {
                tr.rigaIntero("kk= ", g);
                tr.riga("Tp2= ", hi);
                tr.riga("Tp1= ", lo);
                tr.riga("m1= ", K, 10);
            }
            if (!std::isfinite(K) || !std::isfinite(r.mts))
                c.ferma(r.codGuasto, false);
            // When the chord is no steeper than the line, the two cannot meet on this chord.
            if (K <= r.mts) {
                codice = r.codPendenza;
                break;
            }
            tps = (xhi - r.xL + r.mts * r.tL - K * hi) / (r.mts - K);
            wps = (tps - hi) * K + xhi;
            if (!std::isfinite(tps) || !std::isfinite(wps))
                c.ferma(r.codGuasto, false);
            calcolato = true;
            if (t) {
                tr.riga("Tps= ", tps);
                tr.riga("wps= ", wps, 10);
            }
            // The meeting point is within the chord (or above its low end), so it is found.
            if (tps >= lo) {
                codice = 1;
                break;
            }
            if (wps < 0) {
                codice = r.codSottoZero;
                break;
            }
            if (lo <= -20) {
                codice = r.codLimite;
                break;
            }
            hi = lo;
            lo -= 5;
        }
        // A meeting point above tK replaces any outcome, 1 included.
        if (calcolato && tps > r.tK)
            codice = r.codOltre;
        if (codice != 1)
            return codice;
    }
    if (!r.affina)
        return codice;
    double wef = xSaturo(tps);
    if (t)
        tr.riga("wef prima di while = (wps-wef)>0.0001", wef, 10);
    // Refinement follows a second line, through (tR, xR), raising tps by 0.05 K until that line
    // lies no more than 0.0001 above the saturated humidity.
    for (int passo = 0; wps - wef > 0.0001; ++passo) {
        if (passo == MaxPassiAffinamento || !std::isfinite(wps - wef))
            c.ferma(r.codGuasto, false);
        tps += 0.05;
        wps = (tps - r.tR) * r.mts + r.xR;
        if (t) {
            tr.riga("Tps= ", tps);
            tr.riga("wps= ", wps, 10);
        }
        wef = xSaturo(tps);
        if (t)
            tr.riga("wef= ", wef, 10);
    }
    return codice;
}

// A saturated point: UR 100, and dew point and wet bulb equal to the dry bulb.
void puntoTsTrovato(TPunto& p, double t) {
    p.tbs = t;
    XHVdaTbsUR(t, 1.0, p.x, p.h, p.v);
    p.tdp = t;
    p.tbu = t;
    p.UR = 100;
    p.Nome.assegna("ts");
    p.EtichDx = 0;
    p.EtichDyStampa = -25;
    p.EtichDyVideo = -25;
    p.Marcato = 0;
    p.InUso = 1;
    p.Maniglia = 6;
}

// When no meeting point is found, the point is placed where the line crosses the chart's lowest
// dry bulb: x = xL + mts(tbsMin − tL). Only tbs and x of the state are set.
void puntoTsBordo(ContestoImpianto& c, TPunto& p, double tL, double xL, double mts) {
    p.tbs = c.l.TestataChart.tbsMin;
    p.x = (p.tbs - tL) * mts + xL;
    p.Nome.assegna("");
    p.EtichDx = 0;
    p.EtichDyStampa = -25;
    p.EtichDyVideo = -25;
    p.Marcato = 0;
    p.InUso = 1;
    p.Maniglia = 6;
}

void puntoTsBatteria(ContestoImpianto& c, const RicercaTs& r, TPunto& ts, double tIngresso,
                     double tUscita) {
    double tts = 0;
    const int esito = cercaTs(c, r, tts);
    if (esito == 1) {
        puntoTsTrovato(ts, tts);
        // For example, inlet 30, outlet 14 and ts 10 give fs = 16 / 20 = 0.8. Equal inlet and ts
        // stop the run with 420.
        c.l.fs = c.dividi(tIngresso - tUscita, tIngresso - tts);
        c.tr.riga("fs=", c.l.fs, 3);
    } else {
        // A failed search is signalled without stopping, and fs keeps its previous value.
        c.segnala(esito);
        puntoTsBordo(c, ts, r.tL, r.xL, r.mts);
    }
    ts.Marcato = 0;
    c.mostra(ts);
}

void miscelaAB(ContestoImpianto& c, int codiceFlussoNullo) {
    TLavoro& l = c.l;
    TPunto &a = c.punto(1), &b = c.punto(2), &m = c.punto(3);
    // Qrinn is the outdoor flow at A, and the rest of the supply comes from B, so the mix carries
    // Qimm. For example, Qimm 2 and Qrinn 0.5 give ratios 0.25 and 0.75, and with B at 26 °C and A
    // at 32 °C the mix is at 27.5 °C.
    const double QA = l.Qrinn;
    const double QB = l.Qimm - QA;
    const double QC = QB + QA;
    a.qm = QA;
    b.qm = QB;
    m.qm = QC;
    c.tr.riga("QA= ", QA);
    c.tr.riga("QB= ", QB);
    c.tr.riga("QC= ", QC);
    if (QC == 0.0)
        c.ferma(codiceFlussoNullo);
    const double RA = QA / QC, RB = QB / QC;
    a.Quota = RA;
    b.Quota = RB;
    c.tr.riga("RA= ", RA);
    c.tr.riga("RB= ", RB);
    // With unit sections, the return air they hold takes B's place in the mix.
    const TPunto& r = c.sezioni ? c.sezioni->ripresa : b;
    const double tC = RB * r.tbs + RA * a.tbs;
    const double xC = RB * r.x + RA * a.x;
    c.tr.riga("tbsC= ", tC);
    c.tr.riga("WC= ", xC * 1000.0);
    puntoDaTbsX(m, tC, xC);
    c.tr.riga("hC= ", m.h);
    c.mostra(m);
    c.linea(a, b);
}

void riscaldamento(ContestoImpianto& c, TTrattamento& t, const TPunto& da, const TPunto& a) {
    t.Qtot = (a.h - da.h) * c.l.Qimm;
    t.Qsen = t.Qtot;
    t.ST = 1;
    c.tr.riga("Qtot=", t.Qtot, 3);
    c.tr.riga("Qsen=", t.Qsen, 3);
    c.tr.riga("Qsen/Qtot=", t.ST, 3);
}

void batteriaFredda(ContestoImpianto& c, TTrattamento& t, const TPunto& ingresso,
                    const TPunto& uscita) {
    t.Qtot = (ingresso.h - uscita.h) * c.l.Qimm;
    c.tr.riga("Qtot=", t.Qtot, 3);
    // The auxiliary point at the inlet temperature and the outlet humidity splits the load: from
    // it to the outlet is the sensible part.
    puntoDaTbsX(t.PuntoAux2, ingresso.tbs, uscita.x);
    t.Qsen = (t.PuntoAux2.h - uscita.h) * c.l.Qimm;
    c.tr.riga("Qsen=", t.Qsen, 3);
    t.ST = c.dividi(t.Qsen, t.Qtot);
    c.tr.riga("Qsen/Qtot=", t.ST, 3);
}

void acquaTrattata(ContestoImpianto& c, TTrattamento& t, double dx) {
    t.dx = dx;
    c.tr.riga("dx= ", t.dx * 1000.0);
    t.qx = t.dx * c.l.Qimm;
    c.tr.riga("qx= ", t.qx * 1000.0);
    // Negative water flow is signalled with 410; the run goes on.
    if (t.qx < 0)
        c.segnala(410);
}

void portataVolume(ContestoImpianto& c) {
    TLavoro& l = c.l;
    // kg/s to m3/h at a fixed specific volume: 1 kg/s gives 2937.6 m3/h.
    l.Qv = l.Qimm * 3600.0 * VolumeSpecificoFisso;
    l.QvVol = l.Qv / l.Volume;
    c.tr.riga("Qv= ", l.Qv);
    c.tr.riga("Qv/Vol= ", l.QvVol);
}

void riepilogoFinale(ContestoImpianto& c) {
    riassumiTrattamenti(c.l);
}

namespace {

// Every listed quantity must be finite; the chart coordinates X and Y are not checked.
bool finito(const TPunto& p) {
    for (double v :
         {p.tbs, p.UR, p.tbu, p.x, p.h, p.v, p.tdp, p.rhoSecca, p.rhoUmida, p.qm, p.Quota})
        if (!std::isfinite(v))
            return false;
    return true;
}

bool finito(const TTrattamento& t) {
    for (double v : {t.Qtot, t.Qsen, t.ST, t.dx, t.qx, t.dt, t.dh, t.dhdx, t.dhSen, t.dhTot,
                     t.QsenFan, t.QFan, t.t0})
        if (!std::isfinite(v))
            return false;
    return finito(t.PuntoAux1) && finito(t.PuntoAux2);
}

// A last guard: whatever the steps did not foresee, a non-finite value in
// the results is reported rather than left for the chart and the log.
bool risultatiFiniti(const TLavoro& l) {
    for (double v : {l.Ctot, l.CsenCtot, l.Clat, l.Cx, l.Qimm, l.Qv, l.QvVol, l.fs,
                     l.DtRiscaldamento, l.Regolabilita})
        if (!std::isfinite(v))
            return false;
    // Both limits apply, so a count above the array size never reads past it.
    for (int i = 0; i < l.NumPunti && i < static_cast<int>(TLavoro::MaxPunti); ++i)
        if (!finito(l.Punti[static_cast<std::size_t>(i)]))
            return false;
    for (int k = 0; k < l.NumTrattamenti && k < static_cast<int>(TLavoro::MaxTrattamenti); ++k)
        if (!finito(l.Trattamenti[static_cast<std::size_t>(k)]))
            return false;
    return true;
}

// Finite numbers, but no result: a point past the moist-air range.
bool puntiNelCampo(const TLavoro& l) {
    for (int i = 0; i < l.NumPunti && i < static_cast<int>(TLavoro::MaxPunti); ++i)
        if (fuoriCampoAriaUmida(l, l.Punti[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

} // namespace

char letteraImpianto(int tipo) {
    // 0 gives 'A' and 5 gives 'F'.
    return tipo >= 0 && tipo <= 5 ? static_cast<char>('A' + tipo) : '?';
}

EsitoImpianto CalcolaImpianto(TLavoro& l, TracciaDettagli& traccia, DisegnoCostruzione* disegno) {
    // This entry point never runs the mid-season variant.
    return calcolaSchema(l, traccia, disegno, false);
}

namespace {

EsitoImpianto corsaSchema(TLavoro& l, TracciaDettagli& traccia, DisegnoCostruzione* disegno,
                          bool mezzaStagione, const SezioniUnita* sezioni) {
    EsitoImpianto e;
    // The trace is cleared even for an unused configuration.
    traccia.svuota();
    // Above 5 the outcome is code 0 and not stopped, and the work is left untouched.
    if (l.TipoImpianto > 5)
        return e;
    // The count and the code are reset before any step, so results of an earlier run do not carry
    // over.
    l.NumTrattamenti = 0;
    l.CodiceErrore = 0;
    ContestoImpianto c(l, traccia, disegno);
    c.mezzaStagione = mezzaStagione;
    c.sezioni = sezioni;
    try {
        aperturaComune(c);
        switch (l.TipoImpianto) {
        case 0:
            Calcola_A(c);
            break;
        case 1:
            Calcola_B(c);
            break;
        case 2:
            Calcola_C(c);
            break;
        case 3:
        case 4:
            Calcola_D(c);
            break;
        default:
            Calcola_F(c);
            break;
        }
        // The sections are completed before the guards, so their values are checked too;
        // non-finite values are tested before range.
        if (sezioni)
            completaSezioni(c, *sezioni);
        if (!risultatiFiniti(l))
            c.ferma(CodiceDivisioneZero);
        if (!puntiNelCampo(l))
            c.ferma(CodicePuntoNonAria);
    } catch (const FermoCalcolo&) {
        e.fermato = true;
    }
    e.codice = l.CodiceErrore;
    return e;
}

} // namespace

EsitoImpianto calcolaSchema(TLavoro& l, TracciaDettagli& traccia, DisegnoCostruzione* disegno,
                            bool mezzaStagione) {
    return conSezioni(l, traccia, [&](TLavoro& w, TracciaDettagli& t, SezioniUnita* s) {
        return corsaSchema(w, t, disegno, mezzaStagione, s);
    });
}

EsitoImpianto CalcolaImpianto(TLavoro& l, const std::string& cartella,
                              DisegnoCostruzione* disegno) {
    TracciaDettagli traccia;
    EsitoImpianto e = CalcolaImpianto(l, traccia, disegno);
    // No configuration in use: nothing calculated, no trace touched.
    if (!cartella.empty() && l.TipoImpianto <= 5)
        e.file = traccia.scrivi(cartella);
    return e;
}

} // namespace tarvelo
