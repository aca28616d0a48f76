// Part-load control: the mode an hour the design cannot compute runs in,
// the balances of each mode's treatments, the room reached from the supply
// and the loads, and the design left as it is where it computes.
#include "document/le_bytes.h"
#include "document/work_record_ops.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"
#include "plants/regolazione.h"
#include "treatments/point_fill.h"

#include "support/plant_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using test::esempio;

EsitoRegolazione regolata(TLavoro& l) {
    Patm = PatmStandard;
    TracciaDettagli t;
    return CalcolaImpiantoRegolato(l, t);
}

int codiceProgetto(TLavoro l) {
    Patm = PatmStandard;
    TracciaDettagli t;
    return CalcolaImpianto(l, t).codice;
}

const TPunto& P(const TLavoro& l, int i) {
    return l.Punti[static_cast<std::size_t>(i - 1)];
}
const TTrattamento& T(const TLavoro& l, int k) {
    return l.Trattamenti[static_cast<std::size_t>(k - 1)];
}

// The latent water the room gives, kg/s.
double acqua(const TLavoro& l) {
    return l.Cx / 1000.0;
}

struct Caso {
    int tipo;
    double tbs, UR;
    double Csens; // kW; NaN keeps the sample's
    int codice;   // the design's
    ModoRegolazione modo;
    double URD = -999; // F's humidifier outlet, %; -999 keeps the sample's
};

constexpr double Campione = -999;

const std::vector<Caso>& casi() {
    using M = ModoRegolazione;
    static const std::vector<Caso> c = {
        {0, 22, 50, Campione, 1, M::FreeCooling},       // cool: more outdoor air
        {0, 22, 70, 7, 1, M::FreeCooling},              // all outdoor air, the coil wet
        {0, 30, 20, Campione, 410, M::BatteriaSecco},   // hot and dry
        {0, 26, 50, -5, 5, M::AmbienteFuoriProgetto},   // no load: coil off, room cools
        {0, 26, 50, -2, 217, M::AmbienteFuoriProgetto}, // a gain of heat but no sensible one
        {0, 10, 50, 2, 1, M::AmbienteFuoriProgetto},    // the least outdoor air too cold
        {1, 30, 20, Campione, 410, M::BatteriaSecco},   // primary air dry
        {1, 18, 50, Campione, 1, M::BatteriaSecco},     // cool and dry: coil dry
        {1, 10, 50, 2, 1, M::AmbienteFuoriProgetto},    // primary air alone overcools
        {1, 22, 70, Campione, 1, M::MezzaStagione},     // cool, humid: the coil dehumidifies
        {2, 30, 20, Campione, CodiceBatteriaSecco, M::BatteriaSecco},
        {2, 10, 50, Campione, 1, M::BatteriaSecco}, // coil off, reheater on
        {2, 18, 90, Campione, 1, M::MezzaStagione}, // cool, humid: the coil dehumidifies
        {2, 28, 40, Campione, 407,
         M::AmbienteFuoriProgetto},                         // the coil on to the supply: room drier
        {3, 18, 50, Campione, 410, M::UmidificatoreSpento}, // humid enough
        {4, 10, 90, Campione, 410, M::UmidificatoreSpento},
        {3, 12, 60, -10, 5, M::FreeCooling},                   // gains: outdoor air cools
        {4, 19, 60, -30, 5, M::AmbienteFuoriProgetto},         // gains too large for free cooling
        {3, 24, 50, 5, 7, M::UmidificatoreSpento},             // warm outdoor air, heating still
        {3, 22, 20, 5, 7, M::MezzaStagione},                   // warm, dry: heater and humidifier
        {5, 18, 50, Campione, 411, M::PreriscaldamentoSpento}, // warm enough for the humidifier
        {5, 18, 90, Campione, 410, M::UmidificatoreSpento},
        {5, 5, 40, 10, 412, M::RiscaldamentoSpento, 30}, // D at 30 % warmer than the supply
        {5, 24, 90, -5, 7, M::AmbienteFuoriProgetto},    // warm, humid, gains: all off
    };
    return c;
}

TLavoro lavoroDel(const Caso& k) {
    TLavoro l = esempio(k.tipo);
    l.tbsEst = k.tbs;
    l.UREst = k.UR;
    if (k.Csens != Campione)
        l.Csens = k.Csens;
    if (k.URD != Campione)
        l.URD = k.URD;
    return l;
}

std::string nome(const Caso& k) {
    return std::string(1, letteraImpianto(k.tipo)) + " a " + std::to_string(k.tbs) + " °C " +
           std::to_string(k.UR) + " %";
}

TEST(Regolazione, TabellaDeiModi) {
    for (const Caso& k : casi()) {
        TLavoro l = lavoroDel(k);
        EXPECT_EQ(codiceProgetto(l), k.codice) << nome(k);
        const EsitoRegolazione r = regolata(l);
        EXPECT_EQ(r.esito.codice, 0) << nome(k);
        EXPECT_EQ(l.CodiceErrore, 0) << nome(k);
        EXPECT_EQ(nomeModo(r.modo), nomeModo(k.modo)) << nome(k);
        // The room point holds the room reached, and the result says it.
        EXPECT_DOUBLE_EQ(r.tbsAmb, P(l, 2).tbs) << nome(k);
        EXPECT_DOUBLE_EQ(r.URAmb, P(l, 2).UR) << nome(k);
        // Only a room the unit cannot hold leaves its temperature, or in
        // C's coil run on to the supply its humidity.
        if (k.modo == ModoRegolazione::AmbienteFuoriProgetto)
            EXPECT_TRUE(std::abs(r.tbsAmb - l.tbsInt) > 0.01 || std::abs(r.URAmb - l.URInt) > 0.1)
                << nome(k);
        else
            EXPECT_NEAR(r.tbsAmb, l.tbsInt, 0.01) << nome(k);
        // Mid-season holds the design room, temperature and humidity.
        if (k.modo == ModoRegolazione::MezzaStagione) {
            EXPECT_NEAR(r.URAmb, l.URInt, 0.01) << nome(k);
        }
    }
}

// The supply point of each scheme and the room it feeds: the room is the
// supply plus the sensible gain at the supply's humidity plus the water.
// Mid-season rows are the design's own calculation, with the design's
// method and its tolerances (C's search to the load ratio within 0.001,
// the mixture's temperature averaged by shares): their balances are the
// design's, tested with it.
bool delProgetto(const Caso& k) {
    return k.modo == ModoRegolazione::MezzaStagione;
}

TEST(Regolazione, AmbienteDaImmissioneECarichi) {
    const std::array<int, 6> immissione = {4, 3, 4, 5, 5, 5};
    for (const Caso& k : casi()) {
        if (delProgetto(k))
            continue;
        TLavoro l = lavoroDel(k);
        regolata(l);
        const TPunto& s = P(l, immissione[static_cast<std::size_t>(k.tipo)]);
        const TPunto& b = P(l, 2);
        const double qm = l.Qimm;
        const double guadagno = (k.tipo <= 2 ? l.Csens : -l.Csens) * 1000.0;
        double sensibile = guadagno;
        if (k.tipo == 1) // B: the fan-coils take their share
            sensibile -= T(l, 2).QFan;
        EXPECT_NEAR(HdaTbsX(b.tbs, s.x) - s.h, sensibile / qm, 1e-6) << nome(k);
        EXPECT_NEAR(b.x - s.x, acqua(l) / qm, 1e-12) << nome(k);
    }
}

// Mixing conserves the mass of dry air, water and enthalpy.
TEST(Regolazione, MisceleConservano) {
    for (const Caso& k : casi()) {
        if ((k.tipo != 0 && k.tipo != 3 && k.tipo != 4) || delProgetto(k))
            continue;
        TLavoro l = lavoroDel(k);
        regolata(l);
        const TPunto &a = P(l, 1), &b = P(l, 2), &m = P(l, 3);
        EXPECT_NEAR(a.qm + b.qm, m.qm, 1e-12) << nome(k);
        EXPECT_NEAR(a.qm * a.x + b.qm * b.x, m.qm * m.x, 1e-12) << nome(k);
        EXPECT_NEAR(a.qm * a.h + b.qm * b.h, m.qm * m.h, 1e-6 * m.qm * m.h) << nome(k);
        EXPECT_GE(a.qm, l.Qrinn - 1e-12) << nome(k); // never less outdoor air
    }
}

TEST(Regolazione, BilanciPerSchema) {
    for (const Caso& k : casi()) {
        TLavoro l = lavoroDel(k);
        regolata(l);
        const double qm = l.Qimm;
        const bool mezza = k.modo == ModoRegolazione::MezzaStagione;
        switch (k.tipo) {
        case 0: { // the coil C→D, dry but where it would cross its dew point
            const TTrattamento& t = T(l, 3);
            EXPECT_NEAR(t.Qtot, qm * (P(l, 3).h - P(l, 4).h), 1e-6) << nome(k);
            EXPECT_NEAR(t.qx, qm * (P(l, 3).x - P(l, 4).x), 1e-15) << nome(k);
            EXPECT_GE(t.qx, 0) << nome(k);
            if (t.qx == 0) {
                EXPECT_NEAR(t.Qsen, t.Qtot, 1e-6) << nome(k);
            } else { // wet: the room at its design humidity
                TPunto b;
                puntoDaTbsUR(b, l.tbsInt, l.URInt / 100);
                EXPECT_NEAR(P(l, 2).x, b.x, 1e-9) << nome(k);
            }
            EXPECT_GE(t.Qtot, -1e-6) << nome(k); // the coil never heats
            EXPECT_EQ(l.fs, 0) << nome(k);
            break;
        }
        case 1: { // the coil A→C, dry but in mid-season; fan-coils + primary air = sensible load
            const TTrattamento& t = T(l, 2);
            EXPECT_NEAR(t.Qtot, qm * (P(l, 1).h - P(l, 3).h), 1e-6) << nome(k);
            EXPECT_NEAR(t.qx, qm * (P(l, 1).x - P(l, 3).x), 1e-15) << nome(k);
            if (!mezza) {
                EXPECT_EQ(t.qx, 0) << nome(k);
                EXPECT_NEAR(t.Qsen, t.Qtot, 1e-6) << nome(k);
            }
            EXPECT_NEAR(t.QsenFan + t.QFan, l.Csens * 1000, 1e-6) << nome(k);
            EXPECT_GE(t.QFan, 0) << nome(k);
            break;
        }
        case 2: { // coil A→C then reheater C→D: their sum is the air's change
            EXPECT_NEAR(T(l, 1).qx, qm * (P(l, 1).x - P(l, 3).x), 1e-15) << nome(k);
            EXPECT_GE(T(l, 1).qx, 0) << nome(k);
            if (!mezza && k.codice != 407) {
                EXPECT_EQ(T(l, 1).qx, 0) << nome(k);
            }
            EXPECT_NEAR(T(l, 3).Qtot - T(l, 1).Qtot, qm * (P(l, 4).h - P(l, 1).h), 1e-6) << nome(k);
            EXPECT_GE(T(l, 1).Qtot, -1e-6) << nome(k);
            EXPECT_GE(T(l, 3).Qtot, -1e-6) << nome(k);
            break;
        }
        case 3:
        case 4: { // heater C→D, humidifier D→E (off but in mid-season)
            EXPECT_NEAR(T(l, 2).Qtot, qm * (P(l, 4).h - P(l, 3).h), 1e-6) << nome(k);
            EXPECT_GE(T(l, 2).Qtot, -1e-6) << nome(k);
            EXPECT_NEAR(T(l, 3).qx, qm * (P(l, 5).x - P(l, 4).x), 1e-15) << nome(k);
            if (mezza) {
                const double hw = l.tH2O * 0.004187 * 1e6; // D's water humidifier
                EXPECT_NEAR(P(l, 5).h, P(l, 4).h + (P(l, 5).x - P(l, 4).x) * hw, 1e-6) << nome(k);
                EXPECT_GT(T(l, 3).qx, 0) << nome(k);
            } else {
                EXPECT_EQ(T(l, 3).qx, 0) << nome(k);
                EXPECT_DOUBLE_EQ(P(l, 5).x, P(l, 3).x) << nome(k);
            }
            break;
        }
        default: { // preheat + reheat = the supply's enthalpy rise − the water's
            const double hw = l.tH2O * 0.004187 * 1e6;
            const TPunto &a = P(l, 1), &e = P(l, 5);
            const double acquaH2O = qm * (e.x - a.x) * hw;
            EXPECT_NEAR(T(l, 1).Qtot + T(l, 3).Qtot, qm * (e.h - a.h) - acquaH2O, 1e-6) << nome(k);
            EXPECT_NEAR(T(l, 2).qx, qm * (e.x - a.x), 1e-12) << nome(k);
            EXPECT_GE(T(l, 1).Qtot, -1e-6) << nome(k);
            EXPECT_GE(T(l, 3).Qtot, -1e-6) << nome(k);
            break;
        }
        }
    }
}

// A case worked by hand: F at 18 °C, 50 % needs no preheat; the humidifier
// takes the outdoor air to the supply's humidity at its enthalpy plus the
// water's, the reheater the rest to the supply.
TEST(Regolazione, PreriscaldamentoSpentoAMano) {
    TLavoro l = esempio(5);
    l.tbsEst = 18;
    l.UREst = 50;
    regolata(l);
    const TPunto &a = P(l, 1), &c = P(l, 3), &d = P(l, 4);
    EXPECT_DOUBLE_EQ(c.tbs, a.tbs);
    EXPECT_EQ(T(l, 1).Qtot, 0);
    const double hw = l.tH2O * 0.004187 * 1e6;
    EXPECT_NEAR(d.h, a.h + (d.x - a.x) * hw, 1e-6);
    const double xB = P(l, 2).x;
    EXPECT_NEAR(d.x, xB - acqua(l) / l.Qrinn, 1e-12); // the room at its design humidity
    EXPECT_NEAR(P(l, 2).UR, l.URInt, 0.01);
}

// A dry coil in A: the room's humidity in steady state is the outdoor
// air's plus the room's water over the outdoor air flow.
TEST(Regolazione, BatteriaSeccoUmiditaAmbiente) {
    TLavoro l = esempio(0);
    l.tbsEst = 30;
    l.UREst = 20;
    const TPunto a = [&] {
        TLavoro p = l;
        regolata(p);
        return P(p, 1);
    }();
    regolata(l);
    EXPECT_NEAR(P(l, 2).x, a.x + acqua(l) / l.Qrinn, 1e-12);
    EXPECT_LT(P(l, 2).UR, l.URInt);
}

// Free cooling in A: the outdoor share rises to where the mixture is the
// supply, the coil does nothing; outdoor air warmer than the supply goes
// in whole and the coil cools it dry.
TEST(Regolazione, FreeCoolingQuotaEsterna) {
    TLavoro l = esempio(0);
    l.tbsEst = 12;
    l.UREst = 50;
    ASSERT_EQ(regolata(l).modo, ModoRegolazione::FreeCooling);
    EXPECT_GT(P(l, 1).Quota, l.Qrinn / l.Qimm);
    EXPECT_LT(P(l, 1).Quota, 1.0);
    EXPECT_NEAR(P(l, 3).tbs, P(l, 4).tbs, 1e-9);
    EXPECT_NEAR(T(l, 3).Qtot, 0, 1e-3);
    // The flow is sized at the design room's humidity: the supply is within
    // a tenth or two of a kelvin of the typed one.
    EXPECT_NEAR(P(l, 4).tbs, l.tbsImm, 0.15);

    TLavoro t = esempio(0);
    t.tbsEst = 22;
    t.UREst = 50;
    ASSERT_EQ(regolata(t).modo, ModoRegolazione::FreeCooling);
    EXPECT_EQ(P(t, 1).Quota, 1.0);
    EXPECT_DOUBLE_EQ(P(t, 3).tbs, 22);
    EXPECT_GT(T(t, 3).Qtot, 0);
    EXPECT_EQ(T(t, 3).qx, 0);

    // Humid: cooled dry, the outdoor air would cross its dew point; the
    // coil dehumidifies to the supply the design room needs.
    TLavoro u = esempio(0);
    u.tbsEst = 22;
    u.UREst = 70;
    u.Csens = 7;
    const EsitoRegolazione r = regolata(u);
    ASSERT_EQ(r.modo, ModoRegolazione::FreeCooling);
    EXPECT_EQ(P(u, 1).Quota, 1.0);
    EXPECT_GT(T(u, 3).qx, 0);
    EXPECT_LT(T(u, 3).Qsen, T(u, 3).Qtot);
    EXPECT_NEAR(r.tbsAmb, u.tbsInt, 1e-9);
    EXPECT_NEAR(r.URAmb, u.URInt, 1e-6);
}

// An hour the design computes is the design's, to the byte; an hour no
// mode computes keeps the design's code.
TEST(Regolazione, ProgettoInvariato) {
    for (int tipo = 0; tipo <= 5; ++tipo) {
        for (const double t : {-5.0, 0.0, 26.0, 30.0, 35.0}) {
            TLavoro l = esempio(tipo);
            l.tbsEst = t;
            l.UA = 0;
            l.flgRegolazione = 0;
            TLavoro d = l;
            TracciaDettagli td;
            Patm = PatmStandard;
            const int codice = CalcolaImpianto(d, td).codice;
            TracciaDettagli tr;
            const EsitoRegolazione r = CalcolaImpiantoRegolato(l, tr);
            if (codice != 0 && r.esito.codice == 0)
                continue; // a mode computed it
            EXPECT_EQ(r.esito.codice, codice);
            EXPECT_EQ(r.modo, ModoRegolazione::Progetto);
            std::vector<std::uint8_t> bd(TLavoro::Size), br(TLavoro::Size);
            encode(d, bd);
            encode(l, br);
            EXPECT_EQ(bd, br) << letteraImpianto(tipo) << " a " << t;
            EXPECT_EQ(td.contenuto(), tr.contenuto());
            if (codice == 0) {
                EXPECT_EQ(r.tbsAmb, l.tbsInt);
                EXPECT_EQ(r.URAmb, l.URInt);
            }
        }
    }
}

TEST(Regolazione, NonServitaTieneIlCodice) {
    TLavoro l = esempio(0);
    l.tbsEst = 30;
    l.UREst = 90; // a wet coil whose line misses the curve: no mode for it
    const int codice = codiceProgetto(l);
    ASSERT_NE(codice, 0);
    EXPECT_EQ(regolata(l).esito.codice, codice);
    // B cool and so humid that the coil's line from A through the supply C
    // misses the saturation curve: the hour is not served, for the coil's
    // cause, not the season's (outdoor air cooler than the room).
    TLavoro b = esempio(1);
    b.tbsEst = 18;
    b.UREst = 90;
    ASSERT_EQ(codiceProgetto(b), 1);
    EXPECT_EQ(regolata(b).esito.codice, 215);
}

TEST(Regolazione, CaricoSensibileRettaDeiCarichi) {
    TLavoro e = esempio(0); // summer, design 32 °C
    e.UA = 2000;            // W/K
    EXPECT_DOUBLE_EQ(caricoSensibile(e, e.tbsEst), e.Csens);
    EXPECT_DOUBLE_EQ(caricoSensibile(e, 22), e.Csens - 20);
    TLavoro i = esempio(5); // winter, design −5 °C
    i.UA = 1500;
    EXPECT_DOUBLE_EQ(caricoSensibile(i, i.tbsEst), i.Csens);
    EXPECT_DOUBLE_EQ(caricoSensibile(i, 15), i.Csens - 30);
    i.UA = 0;
    EXPECT_DOUBLE_EQ(caricoSensibile(i, 15), i.Csens);
}

TEST(Regolazione, NomiDeiModi) {
    EXPECT_EQ(nomeModo(ModoRegolazione::Progetto), "progetto");
    EXPECT_EQ(nomeModo(ModoRegolazione::BatteriaSecco), "batteria a secco");
    EXPECT_EQ(nomeModo(ModoRegolazione::AmbienteFuoriProgetto), "ambiente fuori progetto");
    EXPECT_EQ(nomeModo(ModoRegolazione::MezzaStagione), "mezza stagione");
}

// A work whose year settings are out of range is refused when opened,
// naming the field.
TEST(Regolazione, ImpostazioniDellAnnoFuoriCampo) {
    struct Modifica {
        void (*cambia)(TLavoro&);
        const char* campo; // empty: accepted
    };
    const Modifica modifiche[] = {
        {[](TLavoro& l) { l.UA = 2500; }, ""},
        {[](TLavoro& l) { l.UA = MaxUA; }, ""},
        {[](TLavoro& l) { l.UA = -1; }, "UA = -1"},
        {[](TLavoro& l) { l.UA = 2e9; }, "UA = 2e+09"},
        {[](TLavoro& l) { l.UA = std::nan(""); }, "UA = nan"},
        {[](TLavoro& l) { l.flgRegolazione = 2; }, "flgRegolazione = 2"},
        {[](TLavoro& l) { l.oraInizio = 8, l.oraFine = 18; }, ""},
        {[](TLavoro& l) { l.oraInizio = 0, l.oraFine = 24; }, ""},
        {[](TLavoro& l) { l.oraInizio = 18, l.oraFine = 8; }, "ore di funzionamento = 18-8"},
        {[](TLavoro& l) { l.oraInizio = 8, l.oraFine = 25; }, "ore di funzionamento = 8-25"},
        {[](TLavoro& l) { l.oraInizio = 5, l.oraFine = 5; }, "ore di funzionamento = 5-5"},
        {[](TLavoro& l) { l.giornoInizio = 1, l.giornoFine = 5; }, ""},
        {[](TLavoro& l) { l.giornoInizio = 6, l.giornoFine = 6; }, ""},
        {[](TLavoro& l) { l.giornoInizio = 0, l.giornoFine = 5; }, "giorni di funzionamento = 0-5"},
        {[](TLavoro& l) { l.giornoInizio = 5, l.giornoFine = 8; }, "giorni di funzionamento = 5-8"},
        {[](TLavoro& l) { l.giornoInizio = 6, l.giornoFine = 2; }, "giorni di funzionamento = 6-2"},
    };
    for (const Modifica& k : modifiche) {
        TLavoro l = esempio(3);
        k.cambia(l);
        const std::string m = valoreNonValido(l);
        if (*k.campo == 0)
            EXPECT_EQ(m, "");
        else
            EXPECT_NE(m.find(k.campo), std::string::npos) << m;
    }
}

} // namespace
} // namespace tarvelo

namespace tarvelo {
namespace {

// A room the supply would leave past saturation (warm humid outdoor air
// and a heat loss to make up, no heater on) is no state of moist air: the
// hour keeps the design's code.
TEST(Regolazione, AmbienteNellaNebbiaNonServito) {
    TLavoro l = esempio(5);
    l.tbsEst = 24;
    l.UREst = 90;
    l.Csens = 5;
    EXPECT_EQ(regolata(l).esito.codice, 7);
}

} // namespace
} // namespace tarvelo
