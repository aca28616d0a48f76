/*
 * Exercises CalcolaImpianto on the six sample works esempio(0) to esempio(5), which the comments
 * call A to F. It checks the worked example values, the text of the trace, the error codes and the
 * order of the opening checks, the messages built by MessaggioErrore, the bounded search for ts,
 * and the writing of the trace file. Each run goes through calcola, which resets the global Patm
 * first, so the outcome does not depend on earlier tests. Inputs are changed on a fresh sample
 * before each run, and the results are read back from the same work.
 */
#include "document/error_messages.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/plant_context.h"
#include "plants/plant_samples.h"

#include "support/plant_run.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

using test::esempio;

// Pairs the outcome of one run with the trace text captured from it.
struct Corsa {
    EsitoImpianto esito;
    std::string traccia;
};

// Patm is shared global state, and it is set before each run so that a pressure left by another
// test cannot shift the results.
Corsa calcola(TLavoro& l) {
    Patm = PatmStandard;
    TracciaDettagli t;
    Corsa c;
    c.esito = CalcolaImpianto(l, t);
    c.traccia = t.contenuto();
    return c;
}

// P and T take the 1-based numbers used in the comments, so P(l, 1) is Punti[0]; they do no range
// check.
const TPunto& P(const TLavoro& l, int i) {
    return l.Punti[static_cast<std::size_t>(i - 1)];
}
const TTrattamento& T(const TLavoro& l, int k) {
    return l.Trattamenti[static_cast<std::size_t>(k - 1)];
}

TEST(PlantCalc, ConfigurationA_WorkedExample) {
    TLavoro l = esempio(0);
    const Corsa c = calcola(l);
    ASSERT_EQ(c.esito.codice, 0) << c.traccia;
    // rfind from position 0 succeeds only when the trace begins with this text; lines end in CRLF.
    EXPECT_EQ(c.traccia.rfind("Ctot= 30.41\r\nCsen/Ctot= 0.89\r\n", 0), 0u);
    // With flgQimm 0 the run derives the supply flow from the loads; the same 2.7774 kg/s appears
    // in the code 102 message.
    EXPECT_NEAR(l.Qimm, 2.7774, 5e-4);
    EXPECT_NEAR(P(l, 2).qm, 2.0834, 5e-4);
    EXPECT_NEAR(P(l, 1).Quota, 0.250, 1e-3);
    EXPECT_NEAR(P(l, 3).tbs, 26.75, 0.01);
    EXPECT_NEAR(P(l, 3).x * 1000, 11.15, 0.01);
    // The tolerance is near exact, so point 4 is expected to be set straight to 15.5 rather than
    // reached by a search.
    EXPECT_NEAR(P(l, 4).tbs, 15.5, 1e-12);
    EXPECT_NEAR(P(l, 4).x * 1000, 9.399, 1e-3);
    EXPECT_NEAR(P(l, 4).UR, 85.6, 0.1);
    EXPECT_NEAR(T(l, 3).Qtot, 44357, 2);
    EXPECT_NEAR(T(l, 3).ST, 0.72, 0.01);
    EXPECT_NEAR(P(l, 5).tbs, 12.15, 0.03);
    EXPECT_EQ(P(l, 5).Nome.testo(), "ts");
    EXPECT_NEAR(l.fs, 0.771, 1e-3);
    EXPECT_NEAR(l.QvVol, 5.73, 0.01);
    EXPECT_EQ(l.NumPunti, 5);
    EXPECT_EQ(l.NumTrattamenti, 4);
    EXPECT_EQ(T(l, 3).Tipo, 2);
    EXPECT_EQ(T(l, 4).Colore, 0x0000FF);
    EXPECT_GT(T(l, 1).dh, 0.0); // summary ran
    EXPECT_NE(c.traccia.find("fs=0.771\r\n"), std::string::npos);

    // A second run types the supply flow instead of deriving it. The sensible factor agrees within
    // 2e-3, and point 4 gets a different Maniglia.
    TLavoro q = esempio(0);
    q.flgQimm = 1;
    ASSERT_EQ(calcola(q).esito.codice, 0);
    EXPECT_NEAR(P(q, 4).tbs, 15.5, 0.01);
    EXPECT_NEAR(q.fs, l.fs, 2e-3);
    EXPECT_EQ(P(q, 4).Maniglia, 6);
}

TEST(PlantCalc, ConfigurationB_WorkedExample) {
    TLavoro l = esempio(1);
    const Corsa c = calcola(l);
    ASSERT_EQ(c.esito.codice, 0) << c.traccia;
    EXPECT_NEAR(P(l, 3).x * 1000, 9.04, 0.01);
    EXPECT_NEAR(P(l, 3).UR, 90.8, 0.1);
    EXPECT_NEAR(T(l, 2).Qtot, 34256, 2);
    EXPECT_NE(c.traccia.find("Consen=11.484\r\nQFAN=33.516\r\n"), std::string::npos) << c.traccia;
    // QFan is the rest of the sensible load, in W, after the share QsenFan; the trace shows 11.484
    // + 33.516 = 45.000 kW.
    EXPECT_NEAR(T(l, 2).QFan, l.Csens * 1000 - T(l, 2).QsenFan, 1e-9);
    EXPECT_NEAR(P(l, 4).tbs, 10.0, 0.05);
    EXPECT_NEAR(l.fs, 0.818, 1e-3);
    EXPECT_NEAR(l.QvVol, 2.00, 0.01);
    // With B the supply flow ends up equal to the fresh-air flow.
    EXPECT_EQ(l.Qimm, l.Qrinn);
    // A's search writes lines starting with "kk= " (see the low-ratio A case), and B's writes
    // none.
    EXPECT_EQ(c.traccia.find("kk= "), std::string::npos); // B's search is silent
}

TEST(PlantCalc, ConfigurationC_WorkedExample) {
    TLavoro l = esempio(2);
    const Corsa c = calcola(l);
    ASSERT_EQ(c.esito.codice, 0) << c.traccia;
    EXPECT_NEAR(P(l, 4).x * 1000, 9.019, 1e-3);
    EXPECT_NEAR(l.Qimm, 4.470, 1e-3);
    EXPECT_NEAR(P(l, 3).tbs, 13.31, 0.01);
    EXPECT_NEAR(l.fs, 0.912, 1e-3);
    EXPECT_NEAR(l.QvVol, 8.75, 0.01);
    // An exact value: 11.5 matches the surface temperature the code 413 message reports for this
    // sample.
    EXPECT_EQ(P(l, 5).tbs, 11.5);
    EXPECT_EQ(P(l, 5).Maniglia, 4);
}

TEST(PlantCalc, ConfigurationsD_E_WorkedExamples) {
    TLavoro d = esempio(3);
    ASSERT_EQ(calcola(d).esito.codice, 0);
    EXPECT_NEAR(P(d, 3).tbs, 13.75, 0.01);
    EXPECT_NEAR(P(d, 3).x * 1000, 5.94, 0.01);
    EXPECT_NEAR(P(d, 5).x * 1000, 6.914, 1e-3);
    EXPECT_NEAR(P(d, 5).tbs, 29.07, 0.01);
    EXPECT_NEAR(P(d, 4).tbs, 31.45, 0.01);
    EXPECT_NEAR(T(d, 2).Qtot / 1000, 50.0, 0.1);
    EXPECT_NEAR(d.Regolabilita, 1.95, 0.01);
    EXPECT_NEAR(d.QvVol, 5.44, 0.01);
    EXPECT_EQ(T(d, 3).Tipo, 4);

    TLavoro e = esempio(4);
    ASSERT_EQ(calcola(e).esito.codice, 0);
    EXPECT_NEAR(P(e, 4).tbs, 28.95, 0.01);
    EXPECT_NEAR(T(e, 2).Qtot / 1000, 42.9, 0.1);
    EXPECT_NEAR(e.Regolabilita, 1.68, 0.01);
    EXPECT_EQ(T(e, 3).Tipo, 6);
    // D and E share points 1, 2, 3 and 5 field for field; only point 4 and the treatments differ.
    for (int i : {1, 2, 3, 5})
        EXPECT_EQ(P(e, i), P(d, i)) << i;
}

TEST(PlantCalc, ConfigurationF_WorkedExample) {
    TLavoro l = esempio(5);
    ASSERT_EQ(calcola(l).esito.codice, 0);
    EXPECT_NEAR(P(l, 5).tbs, 33.45, 0.01);
    EXPECT_NEAR(P(l, 5).x * 1000, 6.883, 1e-3);
    EXPECT_NEAR(P(l, 4).tbs, 10.91, 0.01);
    EXPECT_EQ(P(l, 4).UR, 85);
    EXPECT_NEAR(P(l, 3).tbs, 22.85, 0.01);
    EXPECT_NEAR(T(l, 1).Qtot / 1000, 71.8, 0.1);
    EXPECT_NEAR(T(l, 3).Qtot / 1000, 58.6, 0.1);
    EXPECT_NEAR(l.QvVol, 5.00, 0.01);
}

// Opening checks: code, whether the trace ends with the "Errore:" line,
// and that nothing of the sequence is left.
TEST(PlantCalc, OpeningChecksStopInOrder) {
    // Captureless lambdas convert to the plain function pointer stored here.
    struct Caso {
        int tipo;
        void (*modifica)(TLavoro&);
        int codice;
    };
    // Each row breaks one opening check of one sample, giving codes 1 to 7; code 8 is raised
    // elsewhere and does not stop the run.
    const Caso casi[] = {
        {0, [](TLavoro& l) { l.Volume = 0; }, 4},
        {1, [](TLavoro& l) { l.Volume = 0; }, 4},
        {2, [](TLavoro& l) { l.Volume = -1; }, 4},
        {3, [](TLavoro& l) { l.Volume = 0; }, 4},
        {5, [](TLavoro& l) { l.Volume = 0; }, 4},
        {0, [](TLavoro& l) { l.tbsImm = l.tbsInt; }, 3},
        {0, [](TLavoro& l) { l.tbsEst = 20; }, 1},
        {0,
         [](TLavoro& l) {
             // A typed supply flow smaller than the fresh-air flow fails with code 2 before
             // anything is laid out.
             l.flgQimm = 1;
             l.Qrinn = 3;
         },
         2},
        {3, [](TLavoro& l) { l.Qrinn = 3; }, 2},
        {3,
         [](TLavoro& l) {
             // For D the supply may equal the room (checked in BoundariesOfTheChecks) but not
             // exceed it; 21 °C is above the room's 20 °C.
             l.flgQimm = 0;
             l.tbsImm = 21;
         },
         3},
        {4, [](TLavoro& l) { l.tbsEst = 25; }, 7},
        {5,
         [](TLavoro& l) {
             l.Csens = 0;
             l.Clat = 0;
         },
         5},
        {0, [](TLavoro& l) { l.Csens = -5; }, 5},
    };
    for (const Caso& k : casi) {
        TLavoro l = esempio(k.tipo);
        k.modifica(l);
        const Corsa c = calcola(l);
        EXPECT_EQ(c.esito.codice, k.codice) << k.tipo;
        // Every opening failure stops the run.
        EXPECT_TRUE(c.esito.fermato);
        const std::string fine = "Errore:" + std::to_string(k.codice) + "\r\n";
        // The last line of the trace must be the code line; anything written after the check would
        // break this suffix match.
        EXPECT_EQ(c.traccia.substr(c.traccia.size() - fine.size()), fine) << c.traccia;
        // A stop at the opening checks lays out no treatments.
        EXPECT_EQ(l.NumTrattamenti, 0);
    }
    // The first check that fails wins; with them all passing Volume is the
    // only line.
    TLavoro v = esempio(0);
    v.Volume = 0;
    // The whole trace is this single line, so nothing is written before the checks run.
    EXPECT_EQ(calcola(v).traccia, "Errore:4\r\n");
}

TEST(PlantCalc, BoundariesOfTheChecks) {
    // A typed supply temperature equal to the room passes for D, whereas for A the same equality
    // fails with code 3.
    TLavoro d = esempio(3);
    d.flgQimm = 0;
    d.tbsImm = d.tbsInt;
    EXPECT_EQ(calcola(d).esito.codice, 0);

    TLavoro cc = esempio(2);
    cc.Csens = 0;
    cc.tbsImm = 40; // no supply-temperature check without sensible load
    const Corsa c = calcola(cc);
    EXPECT_NE(c.esito.codice, 3);
    // With no sensible load the typed supply temperature is replaced by the room temperature.
    EXPECT_EQ(cc.tbsImm, cc.tbsInt);
    EXPECT_EQ(P(cc, 4).Maniglia, 5);

    // 99.89 and 30 pass while 99.9 and 25 fail, so URD is accepted in the range [30, 99.9).
    for (double urd : {99.89, 30.0}) {
        TLavoro f = esempio(5);
        f.URD = urd;
        EXPECT_EQ(calcola(f).esito.codice, 0) << urd;
    }
    for (double urd : {99.9, 25.0}) {
        TLavoro f = esempio(5);
        f.URD = urd;
        const Corsa r = calcola(f);
        // Code 8 is written to the trace, yet the run goes on: four treatments are laid out and
        // the final code is some non-zero value.
        EXPECT_NE(r.traccia.find("Errore:8\r\n"), std::string::npos);
        EXPECT_FALSE(r.esito.fermato);
        EXPECT_EQ(f.NumTrattamenti, 4);
        EXPECT_NE(r.esito.codice, 0) << urd;
    }
}

TEST(PlantCalc, CodesRaisedDuringTheSchemes) {
    // A: the fresh-air flow above the computed supply flow.
    TLavoro a = esempio(0);
    // A fresh-air flow of 5 kg/s exceeds the derived 2.7774 kg/s, so Qimm is raised to 5, and the
    // trace still ends with code 102, whose line is 12 characters long.
    a.Qrinn = 5;
    Corsa r = calcola(a);
    EXPECT_EQ(r.esito.codice, 102);
    EXPECT_NE(r.traccia.find("Qrin>Qimm ==> Qimm=Qrin\r\n"), std::string::npos);
    EXPECT_EQ(a.Qimm, 5);
    EXPECT_EQ(r.traccia.substr(r.traccia.size() - 12), "Errore:102\r\n");

    // A: a low sensible ratio with the supply below the end of the load line.
    TLavoro low = esempio(0);
    // With Csens 3 and Clat 7 the sensible ratio is 0.30, and the load line reaches x = 0 at 14.5
    // °C; a supply at -40 °C lies below that, so point 4's humidity is left at 0.
    low.Csens = 3;
    low.Clat = 7;
    low.tbsImm = -40;
    r = calcola(low);
    EXPECT_EQ(r.esito.codice, 217);
    EXPECT_EQ(P(low, 4).x, 0.0);

    // A, supply flow typed as zero: code 101, no infinities.
    TLavoro q = esempio(0);
    q.flgQimm = 1;
    q.Qimm = 0;
    q.Qrinn = 0;
    // A zero typed supply flow is caught as code 101 before it is used as a divisor.
    EXPECT_EQ(calcola(q).esito.codice, 101);

    // A, supply flow typed: the supply enthalpy below the end of the
    // room-load line.
    TLavoro qlow = esempio(0);
    qlow.flgQimm = 1;
    qlow.Csens = 3;
    qlow.Clat = 7;
    // At 0.2 kg/s the supply enthalpy would fall below 14.55 kJ/kg, the end of the load line.
    qlow.Qimm = 0.2;
    qlow.Qrinn = 0.1;
    r = calcola(qlow);
    EXPECT_EQ(r.esito.codice, 217);
    EXPECT_EQ(P(qlow, 4).x, 0.0);
    EXPECT_NE(r.traccia.find("hD= "), std::string::npos);

    // F: water so warm that no preheating is left.
    TLavoro caldo = esempio(5);
    // Water this hot leaves C at -37.9 °C after preheating, below A's -5 °C, giving code 411.
    caldo.tH2O = 3000;
    EXPECT_EQ(calcola(caldo).esito.codice, 411);

    // D: supply not warmer than the room.
    TLavoro d = esempio(3);
    // E at 19.6 °C is below the room's 20 °C; the trace still holds the Qv/Vol line, so the run
    // reached the air-change step.
    d.Csens = -1;
    d.Clat = 5;
    r = calcola(d);
    EXPECT_EQ(r.esito.codice, 208);
    EXPECT_NE(r.traccia.find("Qv/Vol= "), std::string::npos);

    // F: D above E, and no fresh air.
    TLavoro f = esempio(5);
    // With URD 30, D comes out at 27.6 °C, above E at 23.8 °C, giving code 412.
    f.URD = 30;
    f.Csens = 10;
    EXPECT_EQ(calcola(f).esito.codice, 412);
    TLavoro f0 = esempio(5);
    f0.Qrinn = 0;
    EXPECT_EQ(calcola(f0).esito.codice, CodiceQrinnNullo);
    TLavoro b0 = esempio(1);
    b0.Qrinn = 0;
    EXPECT_EQ(calcola(b0).esito.codice, CodiceQrinnNullo);
    // The message uses a decimal comma, and shows a flow in kg/s with four decimals when no unit
    // is chosen.
    EXPECT_EQ(MessaggioErrore(b0), "q rinnovo (0,0000 kg/s) deve essere maggiore di zero");
}

// Each code of the schemes whose message carries values, with zone data
// that raise it: the code stays what it was, the message names the
// quantities the check compared with their values (decimal comma, flows in
// the unit of their field) and, where clear, what to change.
TEST(PlantCalc, MessagesNameTheFailedConditionWithItsValues) {
    struct Caso {
        int tipo;
        void (*modifica)(TLavoro&);
        int codice;
        const char* messaggio;
    };
    // The expected texts show how umQimm and umQrinn select the unit printed for a flow: 2 gives
    // m3/h with one decimal, 1 gives l/s with two.
    const Caso casi[] = {
        {0, [](TLavoro& l) { l.tbsEst = 20; }, 1,
         "tbs interna (25,0 °C) non deve superare tbs esterna (20,0 °C)"},
        {0,
         [](TLavoro& l) {
             l.flgQimm = 1;
             l.Qrinn = 3;
             // The same typed flow is printed as 8159.8 m3/h because umQimm is 2.
             l.umQimm = 2;
         },
         2, "q rinnovo (3,0000 kg/s) non deve superare q immissione (8159,8 m3/h)"},
        {0, [](TLavoro& l) { l.tbsImm = l.tbsInt; }, 3,
         "tbs immissione (25,0 °C) deve essere minore di tbs interna (25,0 °C)"},
        {3,
         [](TLavoro& l) {
             l.flgQimm = 0;
             l.tbsImm = 21;
         },
         3, "tbs immissione (21,0 °C) non deve superare tbs interna (20,0 °C)"},
        {2, [](TLavoro& l) { l.Volume = -1; }, 4,
         "Il volume della zona (-1,0 m3) deve essere maggiore di zero"},
        {0, [](TLavoro& l) { l.Csens = -5; }, 5,
         "Il carico totale Csens + Clat (-1,589 kW) deve essere maggiore di zero (Csens -5,000 kW, "
         "Clat 3,411 kW)"},
        {3,
         [](TLavoro& l) {
             l.Qimm = 0;
             l.Qrinn = 0;
         },
         6, "q immissione (0,0000 kg/s) deve essere maggiore di zero"},
        {4, [](TLavoro& l) { l.tbsEst = 25; }, 7,
         "tbs interna (20,0 °C) non deve essere minore di tbs esterna (25,0 °C)"},
        {5, [](TLavoro& l) { l.URD = 99.9; }, 8,
         "UR punto D (99,9 %) deve essere almeno 30 % e minore di 99,9 %"},
        {0,
         [](TLavoro& l) {
             l.flgQimm = 1;
             l.Qimm = 0;
             l.Qrinn = 0;
             // umQimm 1 prints the zero flow in l/s with two decimals.
             l.umQimm = 1;
         },
         101, "q immissione (0,00 l/s) deve essere maggiore di zero"},
        {0, [](TLavoro& l) { l.Qrinn = 5; }, 102,
         "q immissione richiesta dai carichi (2,7774 kg/s) non deve essere minore di q rinnovo "
         "(5,0000 kg/s): aumentare tbs immissione"},
        {0, [](TLavoro& l) { l.tbsImm = 13; }, 206,
         "Il punto D (UR 99,4 %) deve avere al massimo UR 99 %: aumentare tbs immissione"},
        {1, [](TLavoro& l) { l.tbsImm = 11; }, 206,
         "Il punto C (UR 110,6 %) deve avere al massimo UR 99 %: aumentare tbs immissione"},
        {3,
         [](TLavoro& l) {
             l.Csens = -1;
             l.Clat = 5;
         },
         208, "tbs di immissione E (19,6 °C) deve essere maggiore di tbs interna B (20,0 °C)"},
        {0,
         [](TLavoro& l) {
             l.Csens = 3;
             l.Clat = 7;
             l.tbsImm = -40;
         },
         217,
         "tbs immissione (-40,0 °C) deve essere maggiore di 14,5 °C, dove la retta dei carichi "
         "(Csens/Ctot 0,30) raggiunge x = 0: aumentare tbs immissione"},
        {0,
         [](TLavoro& l) {
             l.flgQimm = 1;
             l.Csens = 3;
             l.Clat = 7;
             l.Qimm = 0.2;
             l.Qrinn = 0.1;
         },
         217,
         "q immissione (0,2000 kg/s) è troppo piccola: l'entalpia di immissione scende sotto 14,55 "
         "kJ/kg, dove la retta dei carichi (Csens/Ctot 0,30) raggiunge x = 0 a 14,5 °C; aumentare "
         "q immissione"},
        {5, [](TLavoro& l) { l.tH2O = 3000; }, 411,
         "tbs C dopo il preriscaldamento (-37,9 °C) deve essere maggiore di tbs esterna A (-5,0 "
         "°C)"},
        {5,
         [](TLavoro& l) {
             l.URD = 30;
             l.Csens = 10;
         },
         412,
         "tbs D dopo l'umidificazione (27,6 °C) non deve superare tbs di immissione E (23,8 °C): "
         "aumentare UR punto D"},
        {2, [](TLavoro& l) { l.tbsImm = 12; }, 413,
         "L'umidità di immissione cercata (8,38 g/kg) deve restare sopra quella del punto ts (8,44 "
         "g/kg, t superficiale 11,5 °C): abbassare t superficiale o aumentare tbs immissione"},
        {5,
         [](TLavoro& l) {
             l.Qrinn = 0;
             // umQrinn 2 prints the zero fresh-air flow in m3/h.
             l.umQrinn = 2;
         },
         CodiceQrinnNullo, "q rinnovo (0,0 m3/h) deve essere maggiore di zero"},
        {0,
         [](TLavoro& l) {
             l.flgQimm = 1;
             l.Csens = 3;
             l.Clat = 7;
         },
         202,
         "la retta C-D della batteria (C: tbs 26,7 °C, x 11,15 g/kg; D: tbs 23,9 °C, x 8,89 g/kg; "
         "pendenza 0,805 g/kg per K) arriva a x = 0 senza incontrare la curva di saturazione: non "
         "c'è un punto ts, la batteria dovrebbe deumidificare troppo per quanto raffredda "
         "(Csens/Ctot 0,30); aumentare UR ambiente o ridurre il carico latente"},
        {0,
         [](TLavoro& l) {
             l.flgQimm = 1;
             l.Csens = 3;
             l.Clat = 7;
             l.URInt = 70;
         },
         205,
         "la retta C-D della batteria (C: tbs 26,7 °C, x 14,18 g/kg; D: tbs 24,0 °C, x 12,93 g/kg; "
         "pendenza 0,446 g/kg per K) scende più ripida della curva di saturazione e non la "
         "incontra: non c'è un punto ts, la batteria dovrebbe deumidificare troppo per quanto "
         "raffredda (Csens/Ctot 0,30); aumentare UR ambiente o ridurre il carico latente"},
        {2,
         [](TLavoro& l) {
             l.UREst = 83;
             l.tSup = 5;
         },
         408,
         "Il punto C all'uscita della batteria (tbs 9,9 °C, x 9,02 g/kg) è oltre la curva di "
         "saturazione (UR 118,5 %): la retta della batteria da A (tbs 32,0 °C, x 25,23 g/kg) a ts "
         "(t superficiale 5,0 °C, x 5,40 g/kg) passa nella nebbia prima di scendere all'umidità "
         "di immissione D (x 9,02 g/kg): con aria esterna così umida lo schema C si calcola solo "
         "quando basta ritoccare t superficiale o l'ambiente (i suggerimenti dicono se e come); "
         "altrimenti usare uno schema con ricircolo (A), che abbassa l'umidità all'ingresso "
         "della batteria"},
        {2,
         [](TLavoro& l) {
             l.tbsEst = 28;
             l.UREst = 70;
         },
         405,
         "Il controllo della batteria non trova la curva di saturazione sotto C (tbs 12,7 °C, x "
         "9,02 g/kg): la retta della batteria da A (tbs 28,0 °C, x 16,69 g/kg) a ts (t "
         "superficiale 11,5 °C, x 8,44 g/kg) passa nella nebbia prima di scendere all'umidità di "
         "immissione D (x 9,02 g/kg): con aria esterna così umida lo schema C si calcola solo "
         "quando basta ritoccare t superficiale o l'ambiente (i suggerimenti dicono se e come); "
         "altrimenti usare uno schema con ricircolo (A), che abbassa l'umidità all'ingresso della "
         "batteria"},
        {2,
         [](TLavoro& l) {
             l.tbsEst = 30.6;
             l.UREst = 60.9;
             l.tSup = 5;
         },
         409,
         "Il tratto ts-C della batteria (C: tbs 13,1 °C, UR 96,2 %) entra nella curva di "
         "saturazione: la retta della batteria da A (tbs 30,6 °C, x 16,87 g/kg) a ts (t "
         "superficiale 5,0 °C, x 5,40 g/kg) è più ripida della curva di saturazione in ts e passa "
         "nella nebbia; aumentare t superficiale, restando sotto la rugiada di D (12,5 °C)"},
        {2,
         [](TLavoro& l) {
             l.tbsEst = 28.7;
             l.UREst = 27.985;
         },
         CodiceBatteriaSecco,
         "La batteria lavora a secco: l'aria esterna A (rugiada 8,4 °C, x 6,84 g/kg) non è più "
         "umida dell'immissione D richiesta dall'ambiente (rugiada 12,5 °C, x 9,02 g/kg) e la sua "
         "rugiada non supera t superficiale (11,5 °C), quindi la batteria raffredda senza "
         "deumidificare e l'ambiente resterebbe più secco del progetto: per il calcolo di progetto "
         "t superficiale e la rugiada di D devono scendere sotto 8,4 °C (abbassare t superficiale "
         "e UR ambiente o tbs immissione)"},
        {2,
         [](TLavoro& l) {
             l.tbsEst = 28.7;
             l.UREst = 27.985;
             l.tSup = 5;
             l.tbsImm = 12;
         },
         CodiceBatteriaSecco,
         "La batteria non deumidifica: l'aria esterna A (rugiada 8,4 °C, x 6,84 g/kg) non è più "
         "umida dell'immissione D richiesta dall'ambiente (rugiada 11,2 °C, x 8,28 g/kg), quindi "
         "l'ambiente resterebbe più secco del progetto: per il calcolo di progetto la rugiada di D "
         "deve scendere sotto 8,4 °C (abbassare UR ambiente o tbs immissione)"},
        {2,
         [](TLavoro& l) {
             l.tbsEst = 28.7;
             l.UREst = 27.985;
             l.Csens = 0;
         },
         CodiceBatteriaSecco,
         "La batteria lavora a secco: l'aria esterna A (rugiada 8,4 °C, x 6,84 g/kg) non è più "
         "umida dell'immissione D richiesta dall'ambiente (rugiada 11,6 °C, x 8,53 g/kg) e la sua "
         "rugiada non supera t superficiale (11,5 °C), quindi la batteria raffredda senza "
         "deumidificare e l'ambiente resterebbe più secco del progetto: per il calcolo di progetto "
         "t superficiale e la rugiada di D devono scendere sotto 8,4 °C (abbassare t "
         "superficiale)"},
        {3, [](TLavoro& l) { l.Csens = 600; }, CodicePuntoNonAria,
         "Il punto D (tbs 234,8 °C, x 5,94 g/kg) è fuori dal campo dell'aria umida (tbs da -100 a "
         "200 °C, x da 0 a 1000 g/kg): controllare carichi e portate"},
    };
    for (const Caso& k : casi) {
        TLavoro l = esempio(k.tipo);
        k.modifica(l);
        const Corsa c = calcola(l);
        EXPECT_EQ(c.esito.codice, k.codice) << k.messaggio;
        // MessaggioErrore reads the code stored in the work itself, not the returned outcome.
        EXPECT_EQ(MessaggioErrore(l), k.messaggio);
    }
    // A work that calculated has no message.
    TLavoro ok = esempio(0);
    calcola(ok);
    // A successful run leaves the message empty.
    EXPECT_EQ(MessaggioErrore(ok), "");
}

// B with the supply point C at or beyond saturation: the cause named is
// C's humidity (206), not the search below C that cannot meet the curve
// from there. A C below saturation whose coil line is steeper than the
// curve still misses it (215). Point "ts" goes to the chart's edge either
// way.
TEST(PlantCalc, ConfigurationB_SupplyBeyondSaturationNamesItsHumidity) {
    struct Caso {
        double tbsImm;
        int codice;
    };
    // A supply at 11.5 or 12.5 °C puts C above 99 % and gives 206, while 14 °C gives 215; in every
    // case point 4 goes to tbsMin with no name.
    for (const Caso k : {Caso{11.5, 206}, Caso{12.5, 206}, Caso{14, 215}}) {
        TLavoro b = esempio(1);
        b.tbsEst = 33;
        b.UREst = 80;
        b.tbsImm = k.tbsImm;
        EXPECT_EQ(calcola(b).esito.codice, k.codice) << k.tbsImm;
        EXPECT_EQ(P(b, 4).tbs, b.TestataChart.tbsMin) << k.tbsImm;
        EXPECT_EQ(P(b, 4).Nome.testo(), "") << k.tbsImm;
        // Ties code 206 exactly to C's humidity being above 99 %.
        EXPECT_EQ(k.codice == 206, P(b, 3).UR > 99) << k.tbsImm;
    }
}

TEST(PlantCalc, SummerSchemesCodesThatDoNotStop) {
    // A supply point above 99 %: 206, and the search still places "ts".
    TLavoro a = esempio(0);
    // At 13 °C point D reaches 99.4 %, so the run gives 206 without stopping, and the search still
    // names point 5 "ts".
    a.tbsImm = 13;
    EXPECT_EQ(calcola(a).esito.codice, 206);
    EXPECT_EQ(P(a, 5).Nome.testo(), "ts");
    EXPECT_GT(a.fs, 0.0);
    TLavoro b = esempio(1);
    b.tbsImm = 11;
    EXPECT_EQ(calcola(b).esito.codice, 206);

    // A low sensible ratio with the supply flow typed: the line C-D misses
    // the curve; "ts" goes to the chart's left edge, unnamed.
    TLavoro q = esempio(0);
    q.flgQimm = 1;
    q.Csens = 3;
    q.Clat = 7;
    const Corsa r = calcola(q);
    // 202 does not stop the run, and the search still writes its "kk= 0" line to the trace.
    EXPECT_EQ(r.esito.codice, 202);
    EXPECT_FALSE(r.esito.fermato);
    EXPECT_EQ(P(q, 5).tbs, q.TestataChart.tbsMin);
    EXPECT_EQ(P(q, 5).Nome.testo(), "");
    EXPECT_NE(r.traccia.find("kk= 0\r\n"), std::string::npos);
}

TEST(PlantCalc, ConfigurationC_StopsAndPurelyLatentLoad) {
    // The supply humidity walks down to that of "ts": 413, no trace line,
    // the layout stays for the grey repaint.
    TLavoro c = esempio(2);
    // 413 stops the run but writes no "Errore:" line, and the four treatments stay laid out.
    c.tbsImm = 12;
    Corsa r = calcola(c);
    EXPECT_EQ(r.esito.codice, 413);
    EXPECT_TRUE(r.esito.fermato);
    EXPECT_EQ(r.traccia.find("Errore:"), std::string::npos);
    EXPECT_EQ(c.NumTrattamenti, 4);

    // Dry outdoor air, no more humid than the supply: the coil works dry.
    TLavoro secco = esempio(2);
    // Outdoor air at 20 % holds no more water than the supply needs, so the coil cannot
    // dehumidify.
    secco.UREst = 20;
    EXPECT_EQ(calcola(secco).esito.codice, CodiceBatteriaSecco);

    // Purely latent load: D at 1.01 x of "ts", or at the picked humidity.
    TLavoro lat = esempio(2);
    lat.Csens = 0;
    EXPECT_EQ(calcola(lat).esito.codice, 0);
    // With Csens 0, D's humidity is set to 1.01 times that of point 5.
    EXPECT_NEAR(P(lat, 4).x, 1.01 * P(lat, 5).x, 1e-15);
    EXPECT_EQ(P(lat, 4).Maniglia, 5);
    // A picked humidity overrides that rule; the flag is kept while Csens stays 0 and is cleared
    // once a sensible load returns.
    lat.flgXPick = 1;
    lat.xPick = 0.0092;
    calcola(lat);
    EXPECT_EQ(P(lat, 4).x, 0.0092);
    EXPECT_EQ(lat.flgXPick, 1);
    lat.Csens = 32; // a sensible load again: the pick is dropped
    lat.tbsImm = 18;
    calcola(lat);
    EXPECT_EQ(lat.flgXPick, 0);
}

// A line that rises as it cools, searched from 1e12 °C: each 5 K chord
// there is flat at zero and below the line, so the walk went on for ever
// (lo - 5 is lo again). It is bounded and ends as a line that does not
// meet the curve.
TEST(PlantCalc, TheSearchForTsEndsInBoundedTimeFromFarBeyondTheRange) {
    Patm = PatmStandard;
    TLavoro l;
    TracciaDettagli t;
    // The search is called directly, outside CalcolaImpianto, on a default work; traccia false
    // keeps it from writing trace lines.
    ContestoImpianto c(l, t, nullptr);
    const RicercaTs r{.tL = 26,
                      .xL = 0.011,
                      .mts = -1e-6,
                      .tStart = 1e12,
                      .tK = 1e12,
                      .codPendenza = 205,
                      .codSottoZero = 202,
                      .codLimite = 203,
                      .codOltre = 206,
                      .codGuasto = 202,
                      .traccia = false};
    double tps = 0;
    // The failure comes back as the returned code, and the work's CodiceErrore stays 0; tps is
    // only an output.
    EXPECT_EQ(cercaTs(c, r, tps), 202);
    EXPECT_EQ(l.CodiceErrore, 0); // a search that fails, not a stop
}

TEST(PlantCalc, TraceNumbersAndFile) {
    EXPECT_EQ(numeroFisso(30.405, 2), "30.41");
    EXPECT_EQ(numeroFisso(-1.5, 3), "-1.500");
    // A tiny negative value that rounds to zero keeps its minus sign, while negative zero itself
    // prints without one.
    EXPECT_EQ(numeroFisso(-0.0001, 2), "-0.00");
    EXPECT_EQ(numeroFisso(-0.0, 2), "0.00");

    TLavoro l = esempio(0);
    // NomeDettagli is appended directly, so the folder from TempDir is expected to end in a
    // separator.
    const std::string cartella = ::testing::TempDir();
    Patm = PatmStandard;
    // This overload writes the trace to NomeDettagli in the given folder and reports the outcome
    // in file.
    const EsitoImpianto e = CalcolaImpianto(l, cartella);
    ASSERT_TRUE(e.file.ok) << e.file.errore;
    std::FILE* f = std::fopen((cartella + NomeDettagli).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[32] = {};
    // Exactly 13 bytes are read, "Ctot= " (6) + "30.41" (5) + CRLF (2); binary mode keeps the CR.
    ASSERT_EQ(std::fread(buf, 1, 13, f), 13u);
    std::fclose(f);
    EXPECT_EQ(std::string(buf), "Ctot= 30.41\r\n");
    // A folder that cannot be written makes file.ok false rather than throwing.
    EXPECT_FALSE(CalcolaImpianto(l, std::string("/nonexistent/dir/")).file.ok);
    // No configuration in use: the trace is left as it is.
    l.TipoImpianto = 6;
    // With TipoImpianto 6 the call still reports the file as ok, and the file written earlier
    // keeps a non-zero size.
    EXPECT_TRUE(CalcolaImpianto(l, cartella).file.ok);
    EXPECT_TRUE(fileSize(cartella + NomeDettagli).value_or(0) > 0);
}

} // namespace
} // namespace tarvelo
