// The unit's heat recovery and fans in the six schemes: the balances of
// each new section, the supply state and flows the scheme gives without a
// supply fan, the recovery bypassed where it would not help and modulated
// where it would overshoot.
#include "document/error_messages.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/unit_sections.h"
#include "treatments/treatment_defaults.h"

#include "support/plant_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvelo {
namespace {

using test::corsaImpianto;

const TPunto& P(const TLavoro& l, int i) {
    return l.Punti[static_cast<std::size_t>(i - 1)];
}

// The first treatment of a kind after the scheme's (0 when none).
int tratto(const TLavoro& l, std::uint8_t tipo, int dopo = 0) {
    for (int k = dopo + 1; k <= l.NumTrattamenti; ++k)
        if (l.Trattamenti[static_cast<std::size_t>(k - 1)].Tipo == tipo)
            return k;
    return 0;
}
const TTrattamento& T(const TLavoro& l, int k) {
    return l.Trattamenti[static_cast<std::size_t>(k - 1)];
}

struct Caso {
    int tipo;
    double tbsEst, UREst;
};

// A summer and a winter state for each scheme, where its design computes.
constexpr Caso Casi[] = {{0, 32, 50}, {1, 32, 50}, {2, 32, 40},
                         {3, -5, 80}, {4, -5, 80}, {5, -5, 80}};

std::string nome(const Caso& k) {
    return std::string(1, letteraImpianto(k.tipo)) + " a " + std::to_string(k.tbsEst) + " °C";
}

void conSezioni(TLavoro& l, const Caso& k) {
    l.tbsEst = k.tbsEst;
    l.UREst = k.UREst;
    l.RecTipo = 1;
    l.RecEtaT = 0.7;
    l.VentImmDp = 900;
    l.VentImmEta = 0.6;
    l.VentImmMotore = 1;
    l.VentRipDp = 500;
    l.VentRipEta = 0.55;
    l.VentRipMotore = 1;
}

TEST(SezioniUnita, BilanciDiOgniSezione) {
    for (const Caso& k : Casi) {
        const TLavoro l = corsaImpianto(k.tipo, [&](TLavoro& w) { conSezioni(w, k); });
        ASSERT_EQ(l.CodiceErrore, 0) << nome(k);
        const double qm = l.Qimm;

        // Return fan: the room air warmed at constant x by the fan's heat.
        const int kRip = tratto(l, TipoVentilatore);
        ASSERT_GT(kRip, 0) << nome(k);
        const TTrattamento& rip = T(l, kRip);
        const TPunto &b = P(l, rip.Punto1), &b1 = P(l, rip.Punto2);
        EXPECT_EQ(rip.Punto1, 2) << nome(k);
        EXPECT_DOUBLE_EQ(b1.x, b.x) << nome(k);
        EXPECT_NEAR(rip.Qtot, qm * (b1.h - b.h), 1e-6 * rip.Qtot) << nome(k);
        // Motor in the stream: all the electric power reaches the air.
        EXPECT_NEAR(rip.Qtot, rip.Dati.potenza * 1000.0, 1e-9 * rip.Qtot) << nome(k);
        // P = qv·Δp/η, qv the moist air's at the inlet.
        const double qv = qm / RhoSecca(b.x, b.tbs);
        EXPECT_NEAR(rip.Dati.potenza * 1000.0, qv * 500 / 0.55, 1e-6) << nome(k);

        // Supply fan: from the coil's outlet to the scheme's supply slot.
        const int kImm = tratto(l, TipoVentilatore, kRip);
        ASSERT_GT(kImm, 0) << nome(k);
        const TTrattamento& imm = T(l, kImm);
        EXPECT_EQ(imm.Punto2, puntoImmissione(k.tipo)) << nome(k);
        const TPunto &d1 = P(l, imm.Punto1), &d = P(l, imm.Punto2);
        EXPECT_NEAR(imm.Qtot, qm * (d.h - d1.h), 1e-6 * imm.Qtot) << nome(k);
        EXPECT_NEAR(d.x, d1.x, 1e-15) << nome(k);
        EXPECT_GT(d.tbs - d1.tbs, 0.5) << nome(k);
        EXPECT_LT(d.tbs - d1.tbs, 2.5) << nome(k);

        // Recovery: the fresh side's power is its enthalpy rise, the
        // exhaust side's the same less the condensate's, and at balanced
        // flows the fresh outlet is t21 + ηt (t11 − t21) unless bypassed.
        const int kRec = tratto(l, TipoRecupero);
        ASSERT_GT(kRec, 0) << nome(k);
        const TTrattamento& r = T(l, kRec);
        const TPunto &a = P(l, r.Punto1), &a1 = P(l, r.Punto2), &e1 = P(l, r.Punto3),
                     &e2 = P(l, r.Punto4);
        EXPECT_EQ(r.Punto1, 1) << nome(k);
        EXPECT_EQ(r.Punto3, rip.Punto2) << nome(k); // the extract is after the return fan
        EXPECT_NEAR(a.tbs, k.tbsEst, 1e-9) << nome(k);
        const double qEst = a.qm;
        EXPECT_NEAR(r.Qtot, qEst * (a1.h - a.h), 1e-6 * std::fabs(r.Qtot) + 1e-6) << nome(k);
        const double hAcqua = 4186.8 * e2.tbs; // condensate leaving at the exhaust temperature
        EXPECT_NEAR(qEst * (e1.h - e2.h) - r.qx * hAcqua, r.Qtot, 1e-3 * std::fabs(r.Qtot) + 1)
            << nome(k);
        EXPECT_NEAR(qEst * (e1.x - e2.x), r.qx, 1e-9) << nome(k);
        if (r.Dati.perc1 == 0) {
            EXPECT_NEAR(a1.tbs, a.tbs + 0.7 * (e1.tbs - a.tbs), 1e-9) << nome(k);
        }
    }
}

// The supply fan changes what the coils do, not what the room gets: the
// supply state and the flows are those of the same work without it.
TEST(SezioniUnita, ImmissioneComeSenzaVentilatore) {
    for (const Caso& k : Casi) {
        const auto solo = [&](bool ventilatore) {
            return corsaImpianto(k.tipo, [&](TLavoro& w) {
                w.tbsEst = k.tbsEst;
                w.UREst = k.UREst;
                // B's sample supplies at 91 %: 2 K colder it would be fog.
                if (k.tipo == 1)
                    w.tbsImm = 17;
                if (ventilatore) {
                    w.VentImmDp = 1200;
                    w.VentImmEta = 0.5;
                    w.VentImmMotore = 1;
                }
            });
        };
        const TLavoro senza = solo(false), con = solo(true);
        ASSERT_EQ(con.CodiceErrore, 0) << nome(k);
        const int s = puntoImmissione(k.tipo);
        // A's load line takes its slope from the ratio of the loads, which
        // the fan's heat changes: its supply humidity moves by 1e-8.
        EXPECT_NEAR(con.Qimm, senza.Qimm, 1e-5 * senza.Qimm) << nome(k);
        EXPECT_NEAR(P(con, s).tbs, P(senza, s).tbs, 1e-6) << nome(k);
        EXPECT_NEAR(P(con, s).x, P(senza, s).x, 1e-7) << nome(k);
        EXPECT_EQ(con.tbsImm, senza.tbsImm) << nome(k);
        EXPECT_EQ(con.Csens, senza.Csens) << nome(k);
        // The coils do the fan's heat more (summer) or less (winter).
        double coil = 0, coilSenza = 0;
        for (int j = 1; j <= senza.NumTrattamenti; ++j) {
            if (T(senza, j).Reale == 1 && T(senza, j).Tipo != TipoMiscela) {
                coilSenza +=
                    T(senza, j).Tipo == TipoBatteriaFredda ? -T(senza, j).Qtot : T(senza, j).Qtot;
                coil += T(con, j).Tipo == TipoBatteriaFredda ? -T(con, j).Qtot : T(con, j).Qtot;
            }
        }
        const double fan = T(con, tratto(con, TipoVentilatore)).Qtot;
        EXPECT_NEAR(coil + fan, coilSenza, 1e-6 * std::fabs(coilSenza) + 1) << nome(k);
    }
}

// Summer with outdoor air warmer than the room but cooler than the extract
// after the return fan: the recovery would heat it, so it is bypassed;
// winter with a bypass set-point: the share around the exchanger holds the
// fresh air at it.
TEST(SezioniUnita, BypassDoveNonServe) {
    const TLavoro estate = corsaImpianto(1, [](TLavoro& w) {
        w.tbsEst = 25.5;
        w.UREst = 60;
        w.tbsInt = 25;
        w.RecTipo = 1;
        w.RecEtaT = 0.8;
        w.VentRipDp = 800;
        w.VentRipEta = 0.5;
        w.VentRipMotore = 1;
    });
    ASSERT_EQ(estate.CodiceErrore, 0);
    const TTrattamento& r = T(estate, tratto(estate, TipoRecupero));
    ASSERT_GT(P(estate, r.Punto3).tbs, 25.5);
    EXPECT_EQ(r.Dati.perc1, 100);
    EXPECT_EQ(r.Qtot, 0);
    EXPECT_DOUBLE_EQ(P(estate, r.Punto2).tbs, 25.5);

    const TLavoro inverno = corsaImpianto(5, [](TLavoro& w) {
        w.tbsEst = 5;
        w.UREst = 50;
        w.RecTipo = 3;
        w.RecEtaT = 0.85;
        w.flgRecBypass = 1;
        w.RecBypassT = 15;
    });
    ASSERT_EQ(inverno.CodiceErrore, 0);
    const TTrattamento& ri = T(inverno, tratto(inverno, TipoRecupero));
    EXPECT_GT(ri.Dati.perc1, 0);
    EXPECT_LT(ri.Dati.perc1, 100);
    EXPECT_NEAR(P(inverno, ri.Punto2).tbs, 15, 1e-6);
    // The preheater takes it on from there.
    EXPECT_EQ(T(inverno, 1).Punto1, ri.Punto2);
    EXPECT_NEAR(T(inverno, 1).Qtot, inverno.Qimm * (P(inverno, 3).h - P(inverno, ri.Punto2).h),
                1e-6);
}

// A fan with a pressure rise and no efficiency stops the run with its own
// code and a message naming the fan and its values; the work keeps the
// inputs as typed.
TEST(SezioniUnita, VentilatoreSenzaRendimentoFerma) {
    for (const bool mandata : {true, false}) {
        TLavoro l = corsaImpianto(5, [&](TLavoro& w) {
            (mandata ? w.VentImmDp : w.VentRipDp) = 800;
            (mandata ? w.VentImmEta : w.VentRipEta) = 0;
        });
        EXPECT_EQ(l.CodiceErrore, mandata ? CodiceVentilatoreMandata : CodiceVentilatoreRipresa);
        const std::string m = MessaggioErrore(l);
        EXPECT_NE(m.find(mandata ? "ventilatore di mandata" : "ventilatore di ripresa"),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("800 Pa"), std::string::npos) << m;
        EXPECT_EQ(l.tbsEst, test::esempio(5).tbsEst);
    }
}

// Without a recovery kind and fans nothing changes: the same bytes as a
// work whose reserved area was never touched.
TEST(SezioniUnita, SenzaSezioniComePrima) {
    for (const Caso& k : Casi) {
        TLavoro l = corsaImpianto(k.tipo, [&](TLavoro& w) {
            w.tbsEst = k.tbsEst;
            w.UREst = k.UREst;
            w.RecEtaT = 0.7; // a ratio without a kind is not a recovery
            w.VentImmEta = 0.6;
        });
        TLavoro p = corsaImpianto(k.tipo, [&](TLavoro& w) {
            w.tbsEst = k.tbsEst;
            w.UREst = k.UREst;
        });
        p.RecEtaT = 0.7;
        p.VentImmEta = 0.6;
        EXPECT_TRUE(l == p) << nome(k);
        EXPECT_FALSE(haSezioni(l));
    }
}

} // namespace
} // namespace tarvelo
