// The treatment dialog's bookkeeping on the work: new sequences and their
// Cancel, the flow and the outlet handed on, point letters, links that take
// unused points out of the work, browsing, the checks of each treatment.
#include "engine/moist_air.h"
#include "treatments/risult_log.h"
#include "treatments/sequence_editor.h"
#include "treatments/treatment_defaults.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace tarvelo {
namespace {

class Sequenza : public ::testing::Test {
  protected:
    void SetUp() override {
        Patm = 101325;
        l.TestataChart.tbsMin = -5;
    }
    // Appends a treatment of kind `tipo` with its defaults and computes it.
    EsitoCalcolo aggiungi(std::uint8_t tipo) {
        e.mostraTratto(tipo + 1, true);
        return e.calcola();
    }
    TPunto& punto(int n) { return l.Punti[static_cast<std::size_t>(n - 1)]; }
    // The names of the points in the work, in slot order.
    std::string nomi() const {
        std::string s;
        for (int i = 0; i < l.NumPunti; ++i) {
            if (i > 0)
                s.push_back(',');
            s.append(l.Punti[static_cast<std::size_t>(i)].Nome.testo());
        }
        return s;
    }
    TLavoro l;
    EditorSequenza e{l, 0};
};

TEST_F(Sequenza, ANewSequenceEmptiesTheWorkAndCancelPutsItBack) {
    e.apri(4);
    aggiungi(TipoRiscaldamento);
    aggiungi(TipoBatteriaFredda);
    l.Descrizione.assegna("Uffici");
    const TLavoro prima = l;

    EditorSequenza altro(l, 0);
    altro.apri(1);
    EXPECT_EQ(l.NumTrattamenti, 0);
    EXPECT_EQ(l.NumPunti, 0);
    EXPECT_EQ(l.TipoImpianto, 6);
    altro.mostraTratto(1, true);
    altro.calcola();
    EXPECT_EQ(l.NumPunti, 3);
    altro.annulla();
    EXPECT_TRUE(l == prima);
}

TEST_F(Sequenza, EachTreatmentTakesTheFlowOfTheOneBefore) {
    e.apri(1);
    ASSERT_TRUE(aggiungi(TipoMiscela).messaggio.empty());
    EXPECT_FALSE(e.portataImposta());
    // After a mixing: its mixture point, and mode 2 is not offered.
    e.mostraTratto(TipoRiscaldamento + 1, true);
    EXPECT_EQ(e.trattamento().Dati.PuntoPortata, 3);
    EXPECT_TRUE(e.portataImposta());
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.portata, punto(3).qm);
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(e.slot().p1, 3); // the mixture itself, linked
    // A coil takes the heating's inlet flow; after the coil, its outlet
    // (the first point of its extension line) carries it on.
    aggiungi(TipoBatteriaFredda);
    const int uscitaBatteria = e.trattamento().Punto2;
    e.mostraTratto(TipoUmidificazione + 1, true);
    EXPECT_EQ(e.k(), 5);
    EXPECT_EQ(e.trattamento().Dati.PuntoPortata, uscitaBatteria);
    e.calcola();

    // The mixture's flow changes: "Calcola" on the mixing carries it down
    // the whole sequence.
    e.vaiA(1);
    e.trattamento().Dati.port1 = 2;
    ASSERT_TRUE(e.calcola().messaggio.empty());
    const double nuova = punto(3).qm;
    EXPECT_NE(nuova, 2.77777);
    for (int k = 2; k <= 5; ++k) {
        const TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k - 1)];
        if (t.Reale == 1) {
            EXPECT_DOUBLE_EQ(punto(t.Punto2).qm, nuova) << k;
        }
    }
}

TEST_F(Sequenza, LinkingGivesTheReservedSlotBack) {
    e.apri(4);
    aggiungi(TipoRiscaldamento); // points 1, 2
    e.mostraTratto(TipoRaffreddamento + 1, true);
    ASSERT_TRUE(e.concatena(false)); // point 1 on a slot of its own
    EXPECT_EQ(l.NumPunti, 4);
    EXPECT_EQ(e.slot().p1, 3);
    e.collega(0, 2);
    EXPECT_EQ(l.NumPunti, 3);
    EXPECT_EQ(e.slot().p1, 2);
    EXPECT_EQ(e.slot().p2, 3);
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.tbs1, punto(2).tbs);
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(e.trattamento().Punto1, 2);
    EXPECT_EQ(e.trattamento().Punto2, 3);

    // In the middle of the sequence the point left goes too: the treatment
    // after keeps its points, renumbered.
    aggiungi(TipoRiscaldamento); // unlinked, as chosen: points 4, 5
    ASSERT_EQ(l.Trattamenti[2].Punto1, 4);
    const TPunto ingresso = punto(4), uscita = punto(5);
    e.vaiA(2);
    e.collega(1, 1);
    EXPECT_EQ(l.NumPunti, 4);
    EXPECT_EQ(e.slot().p2, 1);
    EXPECT_EQ(l.Trattamenti[1].Punto2, 1);
    EXPECT_EQ(l.Trattamenti[2].Punto1, 3);
    EXPECT_EQ(l.Trattamenti[2].Punto2, 4);
    EXPECT_TRUE(punto(3) == ingresso);
    EXPECT_TRUE(punto(4) == uscita);
    EXPECT_EQ(nomi(), "A,B,D,E"); // C, the cooling's own outlet, is gone
}

TEST_F(Sequenza, ASequenceGoesOnFromThePreviousOutletWithTheNextLetters) {
    // Mixing, a coil, a heater, each entered with its defaults.
    e.apri(1);
    ASSERT_TRUE(aggiungi(TipoMiscela).messaggio.empty());
    EXPECT_EQ(e.numero(), 1);
    e.mostraTratto(TipoBatteriaFredda + 1, true);
    EXPECT_EQ(e.numero(), 2);
    EXPECT_TRUE(e.concatenato());
    const TDatiTrattamento& coil = e.trattamento().Dati;
    EXPECT_EQ(coil.Collega[0], 3);
    EXPECT_DOUBLE_EQ(coil.tbs1, punto(3).tbs); // the mixture, not the coil's defaults
    EXPECT_DOUBLE_EQ(coil.UR1, punto(3).UR);
    EXPECT_EQ(coil.Nome1.testo(), "C");
    EXPECT_EQ(coil.Nome2.testo(), "D");
    EXPECT_EQ(l.NumPunti, 5); // the outlet and the surface point added
    ASSERT_TRUE(e.calcola().messaggio.empty());
    const int uscitaBatteria = e.trattamento().Punto2;

    e.mostraTratto(TipoRiscaldamento + 1, true);
    EXPECT_EQ(e.k(), 4); // after the coil's extension line
    EXPECT_EQ(e.numero(), 3);
    EXPECT_EQ(titoloTratto(e.numero(), e.tipo()), "Tratto  3 : RISCALDAMENTO");
    const TDatiTrattamento& risc = e.trattamento().Dati;
    EXPECT_EQ(risc.Collega[0], uscitaBatteria);
    EXPECT_DOUBLE_EQ(risc.tbs1, punto(uscitaBatteria).tbs);
    EXPECT_DOUBLE_EQ(risc.UR1, punto(uscitaBatteria).UR);
    EXPECT_EQ(risc.Nome2.testo(), "E");
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(nomi(), "A,B,C,D,ts,E");

    // RISULT.TXT names each treatment's points, one after the other.
    std::istringstream log(testoRisult(l));
    std::vector<std::string> qm;
    for (std::string riga; std::getline(log, riga);)
        if (riga.rfind("qm", 0) == 0)
            qm.push_back(riga.substr(2, riga.find(' ') - 2));
    EXPECT_EQ(qm, (std::vector<std::string>{"A", "B", "C", "D", "D", "E"}));
}

TEST_F(Sequenza, UnchainedAPointTakesTheOutletsValuesOnASlotOfItsOwn) {
    e.apri(4);
    aggiungi(TipoRiscaldamento); // A, B
    e.mostraTratto(TipoRaffreddamento + 1, true);
    ASSERT_TRUE(e.concatenato());
    EXPECT_EQ(l.NumPunti, 3);
    ASSERT_TRUE(e.concatena(false));
    EXPECT_FALSE(e.concatenato());
    EXPECT_EQ(e.trattamento().Dati.Collega[0], -1);
    EXPECT_EQ(e.slot().p1, 3);
    EXPECT_EQ(e.slot().p2, 4);
    EXPECT_EQ(e.trattamento().Dati.Nome1.testo(), "C");
    EXPECT_EQ(e.trattamento().Dati.Nome2.testo(), "D");
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.tbs1, punto(2).tbs);
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(nomi(), "A,B,C,D");
    EXPECT_NEAR(punto(3).tbs, punto(2).tbs, 1e-9);

    // The choice holds for the next treatment; taken back, the point
    // computed on its own slot leaves the work.
    e.mostraTratto(TipoRiscaldamento + 1, true);
    EXPECT_FALSE(e.concatenato());
    EXPECT_EQ(e.trattamento().Dati.Nome1.testo(), "E");
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.tbs1, punto(4).tbs);
    ASSERT_TRUE(e.calcola().messaggio.empty());
    ASSERT_TRUE(e.concatena(true));
    EXPECT_EQ(e.trattamento().Punto1, 4);
    EXPECT_EQ(l.NumPunti, 5);
    EXPECT_EQ(e.trattamento().Dati.Nome2.testo(), "E"); // the letter freed
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(e.trattamento().Punto2, 5);
    EXPECT_EQ(nomi(), "A,B,C,D,E");

    // A letter the user typed stays.
    e.mostraTratto(TipoRiscaldamento + 1, true);
    EXPECT_EQ(e.trattamento().Dati.Nome2.testo(), "F");
    e.trattamento().Dati.Nome2.assegna("S");
    ASSERT_TRUE(e.concatena(false));
    EXPECT_EQ(e.trattamento().Dati.Nome1.testo(), "F");
    EXPECT_EQ(e.trattamento().Dati.Nome2.testo(), "S");
}

TEST_F(Sequenza, NoRoomForAnotherTreatment) {
    e.apri(1);
    e.concatena(false); // every mixing with points of its own
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(e.troppiPunti()) << i;
        aggiungi(TipoMiscela);
    }
    EXPECT_EQ(l.NumPunti, 18);
    EXPECT_TRUE(e.troppiPunti());
    // Linked to the mixture before, each takes two.
    EditorSequenza catena(l, 0);
    catena.apri(1);
    for (int i = 0; i < 6; ++i) {
        catena.mostraTratto(TipoMiscela + 1, true);
        catena.calcola();
    }
    EXPECT_EQ(l.NumPunti, 13);
}

TEST_F(Sequenza, ANewMixingShowsTheSharesItsFlowsGive) {
    e.apri(1);
    e.mostraTratto(TipoMiscela + 1, true);
    const TDatiTrattamento prima = e.trattamento().Dati;
    EXPECT_NEAR(prima.perc1, 100 * prima.port1 / (prima.port1 + prima.port2), 1e-9);
    EXPECT_NEAR(prima.perc1 + prima.perc2, 100, 1e-9);
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.perc1, prima.perc1);
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.perc2, prima.perc2);
    EXPECT_DOUBLE_EQ(e.trattamento().Dati.port3, prima.port3);
}

TEST_F(Sequenza, EachTreatmentShowsOnlyItsOwnChecks) {
    e.apri(1);
    aggiungi(TipoMiscela);        // 1: A, B, C
    aggiungi(TipoBatteriaFredda); // 2 and its extension 3: C, D, ts
    const int uscita = l.Trattamenti[1].Punto2;
    const std::vector<Verifica> tutte = {
        {VerCondensa, LivelloVerifica::Informazione, "condensa", uscita, 2},
        {VerBrina, LivelloVerifica::Avviso, "brina", 5, 3},
        {VerURImmissione, LivelloVerifica::Avviso, "immissione", uscita, 0},
        {VerComfort, LivelloVerifica::Avviso, "comfort", 1, 0},
    };
    auto codici = [](const std::vector<Verifica>& v) {
        std::vector<int> c;
        for (const Verifica& x : v)
            c.push_back(x.codice);
        return c;
    };
    EXPECT_EQ(codici(e.verificheDelTratto(tutte)),
              (std::vector<int>{VerCondensa, VerBrina, VerURImmissione}));
    // A heater entered after the coil: nothing before its computation.
    e.mostraTratto(TipoRiscaldamento + 1, true);
    EXPECT_TRUE(e.verificheDelTratto(tutte).empty());
    ASSERT_TRUE(e.calcola().messaggio.empty());
    EXPECT_EQ(codici(e.verificheDelTratto(tutte)), (std::vector<int>{VerURImmissione}));
    // The mixing, revised: the room's comfort on its point A, none of the coil's.
    e.vaiA(1);
    EXPECT_EQ(codici(e.verificheDelTratto(tutte)), (std::vector<int>{VerComfort}));
}

TEST_F(Sequenza, BrowsingStepsOverExtensionLines) {
    e.apri(3);
    aggiungi(TipoBatteriaFredda); // records 1 and its extension 2
    aggiungi(TipoRiscaldamento);  // 3
    aggiungi(TipoBatteriaFredda); // 4 and 5
    EXPECT_EQ(l.NumTrattamenti, 5);
    EXPECT_EQ(e.navigazione().avanti, false); // entering: all off
    e.vaiA(4);
    EXPECT_EQ(e.navigazione().avanti, false); // the last is its extension
    EXPECT_EQ(e.navigazione().fine, false);
    EXPECT_EQ(e.precedente(), 3);
    e.vaiA(3);
    EXPECT_EQ(e.precedente(), 1);
    EXPECT_EQ(e.successivo(), 4);
    EXPECT_TRUE(e.navigazione().home);
    e.vaiA(1);
    EXPECT_EQ(e.successivo(), 3);
    EXPECT_EQ(e.ultimo(), 4);
    EXPECT_FALSE(e.navigazione().indietro);
    EXPECT_EQ(titoloTratto(e.numero(), e.tipo()),
              "Tratto  1 : RAFFREDDAMENTO CON DEUMIDIFICAZIONE");
    e.vaiA(4);
    EXPECT_EQ(e.numero(), 3); // the first coil's extension line is not counted

    // A revision starts from the first treatment with the points counted.
    EditorSequenza rev(l, 0);
    rev.apri(0);
    rev.mostraTratto(0, true);
    EXPECT_EQ(rev.k(), 1);
    EXPECT_FALSE(rev.inserimento());
    EXPECT_EQ(rev.slot().p1, l.Trattamenti[0].Punto1);
    EXPECT_EQ(rev.base(), l.NumPunti);
}

} // namespace
} // namespace tarvelo
