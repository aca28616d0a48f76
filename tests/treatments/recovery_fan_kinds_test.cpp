/*
 * Tests the heat recovery, fan and humidifier kinds from computation through to checks and the
 * results log. Each test starts from the Tipi78 fixture, where nuovo puts a default treatment into
 * slot 0 and declares four points. The test then runs BtnCalcolaClick for treatment 1 with its
 * point slots and reads the computed points through the 1-based punto. Some tests then edit inputs
 * and recompute with RicalcolaTratti or calcolaTrattamento, edit the point list with
 * inserisciPunto or compattaPunti, or pass the work to verifiche and testoRisult.
 */
#include "document/work_record_ops.h"
#include "document/work_records.h"
#include "engine/moist_air.h"
#include "treatments/risult_log.h"
#include "treatments/treatment_bounds.h"
#include "treatments/treatment_calc.h"
#include "treatments/treatment_defaults.h"
#include "treatments/verifiche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo {
namespace {

// Returns true when any check in v carries the code; an empty list gives false, and duplicates or
// order make no difference.
bool haCodice(const std::vector<Verifica>& v, int codice) {
    return std::any_of(v.begin(), v.end(), [&](const Verifica& c) { return c.codice == codice; });
}

// A manual sequence whose first treatment is a new one of kind `tipo` with
// its default inputs in points 1..4.
class Tipi78 : public ::testing::Test {
  protected:
    // Patm is not a fixture member, so it is reset here to keep each test independent of the
    // pressure a previous test left behind.
    void SetUp() override {
        Patm = 101325;
        l.TestataChart.tbsMin = -10;
        l.TipoImpianto = 6;
    }
    // impostaDatiDefault leaves PuntoPortata alone, so it is set to -1 here so that no point's
    // flow is imposed. Four points are declared even for kinds that use only three.
    TTrattamento& nuovo(std::uint8_t tipo) {
        TTrattamento& t = l.Trattamenti[0];
        t.Tipo = tipo;
        impostaDatiDefault(tipo, t.Dati, 0);
        t.Dati.PuntoPortata = -1;
        l.NumTrattamenti = 1;
        l.NumPunti = 4;
        return t;
    }
    // Maps the 1-based point numbers used by treatments to the 0-based array; n must be at least
    // 1.
    TPunto& punto(int n) { return l.Punti[static_cast<std::size_t>(n - 1)]; }
    TLavoro l;
};

TEST_F(Tipi78, RecuperoNelRecord) {
    TTrattamento& t = nuovo(TipoRecupero);
    const EsitoCalcolo e = BtnCalcolaClick(l, 1, {1, 2, 3, 4});
    ASSERT_EQ(e.errore, 0) << e.messaggio;
    EXPECT_EQ(t.Punto4, 4);
    EXPECT_EQ(t.Etichetta.testo(), "Recupero di calore");
    // Plate at 75 %, balanced flows: the fresh outlet at -5 + 0.75 · 25.
    EXPECT_NEAR(punto(2).tbs, 13.75, 1e-9);
    // Sensible exchange on the fresh side leaves its humidity ratio unchanged.
    EXPECT_NEAR(punto(2).x, punto(1).x, 1e-15);
    EXPECT_NEAR(t.Prestazione, 0.75, 1e-12);
    EXPECT_NEAR(t.Qtot, punto(2).h - punto(1).h, 1e-6); // 1 kg/s
    EXPECT_EQ(punto(4).Nome.testo(), "D");
    EXPECT_EQ(punto(3).qm, 1.0);
    EXPECT_EQ(punto(4).qm, 1.0);
    // Energy of the two streams, the condensate leaving at the exhaust.
    EXPECT_NEAR(punto(1).h + punto(3).h - punto(2).h - punto(4).h - t.qx * CAcqua * punto(4).tbs,
                0.0, 1e-6);
    // With the fresh inlet at -5 and the outlet at 13.75, dt is 18.75 K.
    EXPECT_EQ(t.dt, std::fabs(punto(2).tbs - punto(1).tbs));
    EXPECT_EQ(t.Ghiaccio, 0);

    // The sequence recalculated from the points gives the same.
    const TLavoro prima = l;
    // An empty string means the recomputation reported no error.
    EXPECT_EQ(RicalcolaTratti(l), "");
    EXPECT_NEAR(punto(4).tbs, prima.Punti[3].tbs, 1e-9);
    EXPECT_NEAR(t.Qtot, prima.Trattamenti[0].Qtot, 1e-6);

    // Moving the extract inlet moves the exhaust.
    punto(3).tbs = 24;
    RicalcolaTratti(l);
    // The extract inlet was 25 K above -5, so it was at 20. Raised to 24, the difference is 29,
    // and the fresh outlet becomes -5 + 0.75 · 29 = 16.75.
    EXPECT_NEAR(punto(2).tbs, -5 + 0.75 * 29, 1e-9);
}

TEST_F(Tipi78, RecuperoRifiutaEfficienzaFuoriCampoELasciaIlLavoro) {
    TTrattamento& t = nuovo(TipoRecupero);
    // S carries the efficiency for this kind; 1.2 lies outside the accepted 0–1 range.
    t.Dati.S = 1.2;
    const TLavoro prima = l;
    const EsitoCalcolo e = BtnCalcolaClick(l, 1, {1, 2, 3, 4});
    EXPECT_EQ(e.errore, CodiceFuoriCampo);
    EXPECT_NE(e.messaggio.find("Efficienza termica ηt = 1,2 fuori campo (0–1)"), std::string::npos)
        << e.messaggio;
    // A rejected input must leave every point exactly as it was before the click.
    EXPECT_EQ(l.Punti, prima.Punti);
}

TEST_F(Tipi78, IPuntiDelRecuperoSeguonoLaNumerazione) {
    nuovo(TipoRecupero);
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    EXPECT_TRUE(usaTerzoPunto(l.Trattamenti[0]));
    MappaPunti m;
    // Inserting a point after point 1 shifts the recovery's points 3 and 4 to 4 and 5.
    ASSERT_TRUE(inserisciPunto(l, 1, m));
    EXPECT_EQ(l.Trattamenti[0].Punto3, 4);
    EXPECT_EQ(l.Trattamenti[0].Punto4, 5);
    // The exhaust is used: compacting keeps it.
    compattaPunti(l, {});
    // Compacting drops the unused inserted slot, and the exhaust moves back to number 4.
    EXPECT_EQ(l.Trattamenti[0].Punto4, 4);
    EXPECT_EQ(l.NumPunti, 4);
    EXPECT_EQ(valoreNonValido(l), "");
}

TEST_F(Tipi78, Ventilatore) {
    TTrattamento& t = nuovo(TipoVentilatore);
    const EsitoCalcolo e = BtnCalcolaClick(l, 1, {1, 2, 3});
    ASSERT_EQ(e.errore, 0) << e.messaggio;
    EXPECT_EQ(t.Etichetta.testo(), "Ventilatore");
    // Mass flow of 1 kg/s times the specific volume at point 1 gives the volume flow in m³/s.
    const double qv = 1.0 * punto(1).v;
    // The default S of 600 over an efficiency of 0.6 gives 1000 W per m³/s, which is also the
    // Prestazione checked below.
    EXPECT_NEAR(t.Dati.potenza * 1000, qv * 600 / 0.6, 1e-9);
    EXPECT_NEAR(t.Qsen, t.Dati.potenza * 1000, 1e-9);
    EXPECT_NEAR(punto(2).h - punto(1).h, t.Qsen, 1e-6);
    EXPECT_NEAR(t.Prestazione, 1000, 1e-9);
    EXPECT_EQ(t.CategoriaSFP, 3);
    // The motor outside the stream warms the air less.
    t.Dati.motoreFuoriFlusso = 1;
    // calcolaTrattamento recomputes only this treatment, with the motor moved out of the stream.
    ASSERT_EQ(calcolaTrattamento(l, 1, {1, 2, 3}).errore, 0);
    EXPECT_NEAR(t.Qsen, 0.9 * t.Dati.potenza * 1000, 1e-9);
}

TEST_F(Tipi78, UmidificatoreDaEfficienzaDiSaturazione) {
    TTrattamento& t = nuovo(TipoUmidificazione);
    // In mode 1 the outlet is set by the saturation efficiency fsDato; 1.0 drives it to
    // saturation.
    t.Dati.modoUmidificazione = 1;
    t.Dati.fsDato = 1.0;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    EXPECT_NEAR(punto(2).UR, 100.0, 1e-6);
    // After a mode-1 computation, tbs2 holds the outlet humidity ratio in g/kg.
    EXPECT_NEAR(t.Dati.tbs2, punto(2).x * 1000, 1e-12);
    t.Dati.fsDato = 0.5;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    EXPECT_LT(punto(2).UR, 100.0);
    t.Dati.fsDato = 1.5;
    EXPECT_NE(BtnCalcolaClick(l, 1, {1, 2, 3}).messaggio.find("Efficienza di saturazione ε = 1,5"),
              std::string::npos);
    // Mode 0 is the outlet's x as typed, as before.
    t.Dati.modoUmidificazione = 0;
    t.Dati.tbs2 = 6.78;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    // In mode 0, tbs2 is read as g/kg, so 6.78 becomes 0.00678 kg/kg.
    EXPECT_NEAR(punto(2).x, 0.00678, 1e-12);
}

TEST_F(Tipi78, Verifiche) {
    TTrattamento& t = nuovo(TipoRecupero);
    LimitiVerifiche lim;
    // 75 % on a plate: above 73 %; the winter exhaust condenses.
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    std::vector<Verifica> v = verifiche(l, lim);
    EXPECT_FALSE(haCodice(v, VerEfficienzaRecupero));
    // The condensation check follows the computed condensate flow: it is raised only when qx is
    // positive.
    EXPECT_EQ(haCodice(v, VerCondensaRecupero), t.qx > 0);
    // Below the minimum for a plate, and for run-around coils at 70 %.
    t.Dati.S = 0.70;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    EXPECT_TRUE(haCodice(verifiche(l, lim), VerEfficienzaRecupero));
    // Kind 1 is the run-around coil, whose minimum efficiency lies below 70 %.
    t.Dati.tipoScambiatore = 1;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    EXPECT_FALSE(haCodice(verifiche(l, lim), VerEfficienzaRecupero));

    // A cold winter at 85 %: the exhaust freezes, unless protected.
    t.Dati.tipoScambiatore = 0;
    t.Dati.S = 0.85;
    // A colder fresh inlet at 85 % efficiency brings the exhaust below freezing, so Ghiaccio is
    // set.
    t.Dati.tbs1 = -15;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    EXPECT_EQ(t.Ghiaccio, 1);
    v = verifiche(l, lim);
    EXPECT_TRUE(haCodice(v, VerGhiaccioRecupero));
    EXPECT_TRUE(haCodice(v, VerCondensaRecupero));
    t.Dati.protezioneGelo = 1;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3, 4}).errore, 0);
    EXPECT_EQ(t.Ghiaccio, 0);
    // With frost protection on, the treatment carries a positive power, and the log reports it as
    // Qpre.
    EXPECT_GT(t.Dati.potenza, 0.0);
    EXPECT_FALSE(haCodice(verifiche(l, lim), VerGhiaccioRecupero));
    const std::string risult = testoRisult(l);
    EXPECT_NE(risult.find("--RECUPERO DI CALORE--"), std::string::npos);
    EXPECT_NE(risult.find("Qpre = "), std::string::npos);
}

TEST_F(Tipi78, VerificaSfp) {
    TTrattamento& t = nuovo(TipoVentilatore);
    LimitiVerifiche lim;
    t.Dati.S = 1200; // 2000 W/(m³/s) at η 0.6: SFP 4, allowed
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    EXPECT_EQ(t.CategoriaSFP, 4);
    EXPECT_FALSE(haCodice(verifiche(l, lim), VerSfp));
    // At 1300, 1300 / 0.6 ≈ 2167 W per m³/s, which crosses into category 5.
    t.Dati.S = 1300;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    EXPECT_EQ(t.CategoriaSFP, 5);
    EXPECT_TRUE(haCodice(verifiche(l, lim), VerSfp));
    lim.categoriaSFPMassima = 5;
    // verifiche is re-run on the same computed work; only the limit changes, and category 5 is
    // then accepted.
    EXPECT_FALSE(haCodice(verifiche(l, lim), VerSfp));
    const std::string risult = testoRisult(l);
    EXPECT_NE(risult.find("--VENTILATORE--"), std::string::npos);
    EXPECT_NE(risult.find("categoria SFP 5"), std::string::npos);
}

} // namespace
} // namespace tarvelo
