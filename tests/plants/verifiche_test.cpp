// The engineering checks: each one just beyond its limit and just inside it
// on a small sequence built point by point, then on plant runs as a
// designer makes them.
#include "document/ini_file.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"
#include "support/plant_run.h"
#include "support/temp_dir.h"
#include "treatments/verifiche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace tarvelo {
namespace {

// Fills point n with a name, dry bulb and UR, but does not compute the rest: x stays 0.008, the
// wet bulb is 5 K below tbs and v is 0.85, whatever tbs and UR are. NumPunti only grows, so points
// can be written in any order; writing point 3 and then point 2 leaves the count at 3.
TPunto& punto(TLavoro& l, int n, const char* nome, double tbs, double UR) {
    TPunto& p = l.Punti[static_cast<std::size_t>(n - 1)];
    p.Nome.assegna(nome);
    p.tbs = tbs;
    p.UR = UR;
    p.x = 0.008;
    p.tbu = tbs - 5;
    p.v = 0.85;
    p.InUso = 1;
    l.NumPunti = static_cast<std::uint8_t>(std::max<int>(l.NumPunti, n));
    return p;
}

// Writes treatment k with its kind, its two endpoints and the Reale flag, which defaults to 1.
// Like punto, it raises NumTrattamenti to at least k and never lowers it.
TTrattamento& tratto(TLavoro& l, int k, int tipo, int p1, int p2, int reale = 1) {
    TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k - 1)];
    t.Tipo = static_cast<std::uint8_t>(tipo);
    t.Punto1 = p1;
    t.Punto2 = p2;
    t.Reale = static_cast<std::uint8_t>(reale);
    l.NumTrattamenti = static_cast<std::uint8_t>(std::max<int>(l.NumTrattamenti, k));
    return t;
}

// A coil 1 -> 2 with its surface point 3 ("ts") at the end of the extension
// line, and the user's room-load line from the supply 2 to the room 4.
TLavoro sequenza() {
    // Type 6 is also what the manual-sequence humidifier case below uses.
    TLavoro l;
    l.TipoImpianto = 6;
    punto(l, 1, "1", 28, 50);
    punto(l, 2, "2", 15, 90);
    punto(l, 3, "ts", 10, 100);
    punto(l, 4, "B", 24, 50);
    // A contact factor of 0.7 sits inside the default range that the cases probe, 0.6 to 0.98, so
    // the base sequence raises no contact-factor check.
    TTrattamento& coil = tratto(l, 1, 2, 1, 2);
    coil.Dati.fsDato = 0.7;
    // Both kind-5 entries have Reale 0. Only the second one, the 2 -> 4 line, carries the
    // Estensione flag.
    tratto(l, 2, 5, 2, 3, 0);
    tratto(l, 3, 5, 2, 4, 0).Estensione = 1;
    return l;
}

// Only asks whether at least one check has the code, so several checks with that code count as
// one.
bool ha(const std::vector<Verifica>& v, int codice) {
    return std::any_of(v.begin(), v.end(), [&](const Verifica& c) { return c.codice == codice; });
}

// Each case changes one value in a fresh sequence, so no case sees another's change. Each limit is
// hit from both sides. With the supply at 15 °C, a room at 25 °C is exactly 10 K and is not
// flagged, while 25.1 °C is. A room at 0 °C is exactly 15 K and is not flagged, while -0.1 °C is.
// The Errore cases show which stored codes still let a treatment be checked: 3000 and 6000 do,
// while 310, 3311 and 4000 do not.
TEST(Verifiche, EachCheckAtItsLimit) {
    struct Caso {
        const char* nome;
        std::function<void(TLavoro&)> imposta;
        int codice;
        bool atteso;
    };
    // Points are numbered from 1, as in punto and tratto.
    const auto P = [](TLavoro& l, int n) -> TPunto& {
        return l.Punti[static_cast<std::size_t>(n - 1)];
    };
    const Caso casi[] = {
        {"ts sotto zero", [&](TLavoro& l) { P(l, 3).tbs = -0.1; }, VerBrina, true},
        {"ts a zero", [&](TLavoro& l) { P(l, 3).tbs = 0.0; }, VerBrina, false},
        {"ts a zero è vicina al gelo", [&](TLavoro& l) { P(l, 3).tbs = 0.0; }, VerQuasiBrina, true},
        {"ts a 2 °C", [&](TLavoro& l) { P(l, 3).tbs = 2.0; }, VerQuasiBrina, false},
        {"ts non trovata", [&](TLavoro& l) { P(l, 3).tbs = -5, P(l, 3).Nome.assegna(""); },
         VerBrina, false},
        {"fattore di contatto 0,59", [&](TLavoro& l) { l.Trattamenti[0].Dati.fsDato = 0.59; },
         VerFattoreContatto, true},
        {"fattore di contatto 0,60", [&](TLavoro& l) { l.Trattamenti[0].Dati.fsDato = 0.6; },
         VerFattoreContatto, false},
        {"fattore di contatto 0,98", [&](TLavoro& l) { l.Trattamenti[0].Dati.fsDato = 0.98; },
         VerFattoreContatto, false},
        {"fattore di contatto 0,981", [&](TLavoro& l) { l.Trattamenti[0].Dati.fsDato = 0.981; },
         VerFattoreContatto, true},
        {"condensa", [&](TLavoro& l) { l.Trattamenti[0].qx = 0.005; }, VerCondensa, true},
        {"nessuna condensa", [&](TLavoro& l) { l.Trattamenti[0].qx = 0; }, VerCondensa, false},
        {"aria gelida in batteria", [&](TLavoro& l) { P(l, 1).tbs = -0.1; }, VerAriaGelida, true},
        {"aria a zero in batteria", [&](TLavoro& l) { P(l, 1).tbs = 0; }, VerAriaGelida, false},
        {"immissione al 95,1 %", [&](TLavoro& l) { P(l, 2).UR = 95.1; }, VerURImmissione, true},
        {"immissione al 95 %", [&](TLavoro& l) { P(l, 2).UR = 95; }, VerURImmissione, false},
        {"10 K sotto l'ambiente", [&](TLavoro& l) { P(l, 4).tbs = 25; }, VerDtRaffreddamento,
         false},
        {"10,1 K sotto l'ambiente", [&](TLavoro& l) { P(l, 4).tbs = 25.1; }, VerDtRaffreddamento,
         true},
        {"15 K sopra l'ambiente", [&](TLavoro& l) { P(l, 4).tbs = 0; }, VerDtRiscaldamento, false},
        {"15,1 K sopra l'ambiente", [&](TLavoro& l) { P(l, 4).tbs = -0.1; }, VerDtRiscaldamento,
         true},
        {"un calcolo fallito non si verifica",
         [&](TLavoro& l) { P(l, 3).tbs = -3, l.Trattamenti[0].Errore = 310; }, VerBrina, false},
        {"un punto oltre la saturazione si verifica",
         [&](TLavoro& l) { P(l, 3).tbs = -3, l.Trattamenti[0].Errore = 3000; }, VerBrina, true},
        {"due punti oltre la saturazione si verificano",
         [&](TLavoro& l) { P(l, 3).tbs = -3, l.Trattamenti[0].Errore = 6000; }, VerBrina, true},
        {"un calcolo fallito con un punto oltre la saturazione non si verifica",
         [&](TLavoro& l) { P(l, 3).tbs = -3, l.Trattamenti[0].Errore = 3311; }, VerBrina, false},
        {"il tratto ts-2 nella saturazione non si verifica",
         [&](TLavoro& l) { P(l, 3).tbs = -3, l.Trattamenti[0].Errore = 4000; }, VerBrina, false},
    };
    // Default limits: every case pair above is placed on the default values.
    const LimitiVerifiche limiti;
    for (const Caso& c : casi) {
        // Rebuilt on each pass so that one case's change does not carry into the next.
        TLavoro l = sequenza();
        c.imposta(l);
        const std::vector<Verifica> v = verifiche(l, limiti);
        EXPECT_EQ(ha(v, c.codice), c.atteso) << c.nome;
    }
}

// Wet bulb 15 °C from 30 °C: 15.8 °C is short of 95 % of the way to saturation and is not flagged,
// while 15.7 °C is beyond it and is flagged. Kind 6 is exempt from this limit.
TEST(Verifiche, HumidifiersAtTheirLimits) {
    // Adiabatic from 30 °C with a wet bulb of 15 °C: 95 % of the way to
    // saturation ends at 15.75 °C.
    struct Caso {
        int tipo;
        double t2, UR2, t1;
        int codice;
        bool atteso;
    };
    const Caso casi[] = {
        {4, 15.8, 90, 30, VerEfficienzaSaturazione, false},
        {4, 15.7, 90, 30, VerEfficienzaSaturazione, true},
        {6, 15.7, 90, 30, VerEfficienzaSaturazione, false}, // steam: no such limit
        {4, 20, 95, 30, VerURUmidificatore, false},
        {6, 20, 95.1, 30, VerURUmidificatore, true},
        {4, 20, 80, -0.1, VerAriaGelida, true},
        {6, 20, 80, 0, VerAriaGelida, false},
    };
    for (const Caso& c : casi) {
        TLavoro l;
        l.TipoImpianto = 6;
        TPunto& p1 = punto(l, 1, "1", c.t1, 30);
        // The wet bulb is set here rather than left at punto's tbs − 5, which would be 25 °C for a
        // 30 °C inlet and would put the saturation end in the wrong place.
        p1.tbu = 15;
        punto(l, 2, "2", c.t2, c.UR2);
        // A nonzero qx means every case, whatever it probes, must also report
        // VerAcquaUmidificatore.
        tratto(l, 1, c.tipo, 1, 2).qx = 0.001;
        const std::vector<Verifica> v = verifiche(l, LimitiVerifiche{});
        EXPECT_EQ(ha(v, c.codice), c.atteso) << c.tipo << " " << c.t2 << " " << c.UR2;
        EXPECT_TRUE(ha(v, VerAcquaUmidificatore));
    }
}

// Scheme A with a 14 °C supply, an 11 latent load and a 21 °C, 55 % room still computes with code
// 0. Verifiche alone reports the frozen surface, as a warning, in a message with a decimal comma.
TEST(Verifiche, APlantCoilThatIcesUpIsTold) {
    // Code 0, a coil surface below freezing and no word of it before.
    const TLavoro l = test::corsaImpianto(0, [](TLavoro& d) {
        d.tbsImm = 14;
        d.Clat = 11;
        d.tbsInt = 21;
        d.URInt = 55;
    });
    ASSERT_EQ(l.CodiceErrore, 0);
    const std::vector<Verifica> v = verifiche(l, LimitiVerifiche{});
    ASSERT_TRUE(ha(v, VerBrina));
    const Verifica& brina =
        *std::find_if(v.begin(), v.end(), [](const Verifica& c) { return c.codice == VerBrina; });
    EXPECT_EQ(brina.livello, LivelloVerifica::Avviso);
    EXPECT_NE(brina.messaggio.find("ts = -1,6 °C"), std::string::npos) << brina.messaggio;
    // The check points at the surface point itself, found by its name "ts", and at treatment 3.
    EXPECT_EQ(l.Punti[static_cast<std::size_t>(brina.punto - 1)].Nome.testo(), "ts");
    EXPECT_EQ(brina.trattamento, 3);

    // The samples of the six configurations raise no warning of frost on a
    // cooling coil, and the winter ones none but F's: its preheat coil
    // takes the outdoor air at -5 °C.
    for (int tipo = 0; tipo < 6; ++tipo) {
        const TLavoro s = test::corsaImpianto(tipo);
        ASSERT_EQ(s.CodiceErrore, 0) << tipo;
        const std::vector<Verifica> c = verifiche(s, LimitiVerifiche{});
        EXPECT_FALSE(ha(c, VerBrina)) << tipo;
        // Winter schemes are indices 3 to 5. Any warning among them must come from F and be cold
        // air entering treatment 1; other levels are not inspected.
        if (tipo >= 3) {
            for (const Verifica& x : c) {
                if (x.livello != LivelloVerifica::Avviso)
                    continue;
                EXPECT_EQ(tipo, 5) << x.messaggio;
                EXPECT_EQ(x.codice, VerAriaGelida) << x.messaggio;
                EXPECT_EQ(x.trattamento, 1) << x.messaggio;
            }
        }
    }
    // A run that failed is not checked.
    TLavoro fallito = test::corsaImpianto(0, [](TLavoro& d) { d.tbsImm = 12; });
    ASSERT_NE(fallito.CodiceErrore, 0);
    EXPECT_TRUE(verifiche(fallito, LimitiVerifiche{}).empty());
}

TEST(Verifiche, AirChangesOnTheRealVolumeAtAltitude) {
    // At 1500 m the supply air is thinner: the real volume flow and air
    // changes are above those of normal air (0.816 m³/kg).
    const TLavoro l = test::corsaImpianto(0, {}, 84556);
    ASSERT_EQ(l.CodiceErrore, 0);
    const PortataReale q = portataReale(l);
    // Index 4 is D, so its state is Punti[3].
    ASSERT_EQ(q.puntoImmissione, 4); // D
    const double v = l.Punti[3].v;
    EXPECT_GT(v, 0.95);
    // Qimm × v is the volume flow, and × 3600 gives it per hour. With v above 0.95 against 0.816,
    // the real air changes are about 17 % above the nominal QvVol.
    EXPECT_DOUBLE_EQ(q.QvReale, l.Qimm * v * 3600);
    EXPECT_DOUBLE_EQ(q.RicambiReali, q.QvReale / l.Volume);
    EXPECT_NEAR(q.RicambiReali / l.QvVol, v / 0.816, 1e-9);

    LimitiVerifiche limiti;
    // Limits 0.01 below and above the real value show that the comparison uses RicambiReali, not
    // QvVol.
    limiti.ricambiMax = q.RicambiReali - 0.01;
    EXPECT_TRUE(ha(verifiche(l, limiti), VerRicambiAlti));
    limiti.ricambiMax = q.RicambiReali + 0.01;
    EXPECT_FALSE(ha(verifiche(l, limiti), VerRicambiAlti));
    limiti.ricambiMin = q.RicambiReali + 0.01;
    EXPECT_TRUE(ha(verifiche(l, limiti), VerRicambiBassi));
}

TEST(Verifiche, LimitsComeFromTheFolderFile) {
    test::TempDir dir;
    // Three keys are written: a decimal comma that must be parsed, a value that is not a number,
    // and one beyond its accepted range.
    test::TempDir::writeText(dir.file("TARVEX.INI"),
                             "[VERIFICHE]\ntsBrina=3,5\nURImmissione=abc\nricambiMax=5000\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(dir.file("TARVEX.INI")));
    std::vector<std::string> avvisi;
    const LimitiVerifiche l = leggiLimitiVerifiche(ini, avvisi);
    EXPECT_EQ(l.tsBrina, 3.5);
    // The bad values fall back to the defaults, 95 and 20. Each one adds a warning that quotes its
    // line as typed, and the warnings come in the order asserted below.
    EXPECT_EQ(l.URImmissione, 95); // kept, and said
    EXPECT_EQ(l.ricambiMax, 20);
    ASSERT_EQ(avvisi.size(), 2u);
    EXPECT_NE(avvisi[0].find("URImmissione=abc"), std::string::npos) << avvisi[0];
    EXPECT_NE(avvisi[1].find("ricambiMax=5000"), std::string::npos) << avvisi[1];

    TLavoro s = sequenza();
    // ts at 3 °C is under the file's 3.5 °C frost limit but not under the default one, so only the
    // file limits flag it.
    s.Punti[2].tbs = 3;
    EXPECT_TRUE(ha(verifiche(s, l), VerBrina));
    EXPECT_FALSE(ha(verifiche(s, LimitiVerifiche{}), VerBrina));

    // A message names the limit compared, with the decimals it was given.
    LimitiVerifiche fine;
    fine.dtRaffreddamento = 9.5;
    fine.tsBrina = 3.25;
    TLavoro r = sequenza();
    r.Punti[2].tbs = 3;
    // Room at 24.8 °C and supply at 15 °C: 9.8 K, over 9.5 K but under the default 10 K.
    r.Punti[3].tbs = 24.8; // 9,8 K above the supply
    // The message asserts run only for checks that are present. The two EXPECT_TRUE lines after
    // the loop make sure both checks were actually found.
    for (const Verifica& v : verifiche(r, fine)) {
        if (v.codice == VerDtRaffreddamento) {
            EXPECT_NE(v.messaggio.find("oltre 9,5 K"), std::string::npos) << v.messaggio;
        }
        if (v.codice == VerBrina) {
            EXPECT_NE(v.messaggio.find("sotto 3,25 °C"), std::string::npos) << v.messaggio;
        }
    }
    EXPECT_TRUE(ha(verifiche(r, fine), VerDtRaffreddamento));
    EXPECT_TRUE(ha(verifiche(r, fine), VerBrina));
}

// Returns the first check with the code, and with the treatment too when trattamento is 0 or more.
// The pointer goes into v and is valid only while v lives.
const Verifica* trova(const std::vector<Verifica>& v, int codice, int trattamento = -1) {
    for (const Verifica& c : v)
        if (c.codice == codice && (trattamento < 0 || c.trattamento == trattamento))
            return &c;
    return nullptr;
}

bool contiene(const std::string& testo, const char* parte) {
    return testo.find(parte) != std::string::npos;
}

// Each case names the heating coil expected in the warning, or 0 when none is expected. The found
// check must sit on a kind-3 treatment. Its message must mention the heating coil and antifreeze,
// never the missing-preheat advice.
TEST(Verifiche, HeatingCoilsTakingFreezingAirAreProtected) {
    // A water heating coil fed with air below 0 °C freezes when its water
    // stops: F's preheat at -5 °C outdoors, D with all outdoor air.
    const struct {
        int tipo;
        const char* caso;
        std::function<void(TLavoro&)> dati;
        int trattamento; // the heating coil warned, 0 none
    } casi[] = {
        {5, "F preriscaldamento a -5 °C", {}, 1},
        {5, "F con l'esterno a +2 °C", [](TLavoro& d) { d.tbsEst = 2; }, 0},
        {3, "D tutta aria esterna", [](TLavoro& d) { d.Qrinn = d.Qimm; }, 2},
        {4, "E tutta aria esterna", [](TLavoro& d) { d.Qrinn = d.Qimm; }, 2},
        {3, "D con la miscela sopra zero", {}, 0},
    };
    for (const auto& c : casi) {
        const TLavoro l = test::corsaImpianto(c.tipo, c.dati);
        ASSERT_EQ(l.CodiceErrore, 0) << c.caso;
        const std::vector<Verifica> v = verifiche(l, LimitiVerifiche{});
        const Verifica* g = trova(v, VerAriaGelida);
        if (c.trattamento == 0) {
            EXPECT_EQ(g, nullptr) << c.caso;
            continue;
        }
        ASSERT_NE(g, nullptr) << c.caso;
        EXPECT_EQ(g->trattamento, c.trattamento) << c.caso;
        EXPECT_EQ(l.Trattamenti[static_cast<std::size_t>(g->trattamento - 1)].Tipo, 3) << c.caso;
        EXPECT_EQ(g->livello, LivelloVerifica::Avviso);
        EXPECT_TRUE(contiene(g->messaggio, "nella batteria di riscaldamento")) << g->messaggio;
        EXPECT_TRUE(contiene(g->messaggio, "antigelo")) << g->messaggio;
        EXPECT_FALSE(contiene(g->messaggio, "senza preriscaldamento")) << g->messaggio;
    }
}

// A 20 % room makes F's preheat stop at -1.7 °C, so the humidifier, treatment 2, still takes air
// below zero. Its advice quotes the outdoor -5,0 °C and suggests a lower UR for D.
TEST(Verifiche, FrostAdviceFitsWhereTheAirComesFrom) {
    // F with a dry room: the preheat runs (-5 -> -1,7 °C) and the air still
    // enters the humidifier below zero.
    const TLavoro f = test::corsaImpianto(5, [](TLavoro& d) { d.URInt = 20; });
    ASSERT_EQ(f.CodiceErrore, 0);
    ASSERT_LT(f.Punti[2].tbs, 0);
    const std::vector<Verifica> vf = verifiche(f, LimitiVerifiche{});
    const Verifica* u = trova(vf, VerAriaGelida, 2);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(contiene(u->messaggio, "nell'umidificatore anche dopo il preriscaldamento (da "
                                       "-5,0 °C)"))
        << u->messaggio;
    EXPECT_TRUE(contiene(u->messaggio, "UR del punto D più bassa")) << u->messaggio;
    EXPECT_FALSE(contiene(u->messaggio, "senza preriscaldamento")) << u->messaggio;

    // A humidifier of a manual sequence with nothing before it.
    TLavoro m;
    m.TipoImpianto = 6;
    punto(m, 1, "1", -2, 80);
    punto(m, 2, "2", -4, 95);
    // A lone kind-4 treatment has nothing before it, so the advice is the missing-preheat one.
    tratto(m, 1, 4, 1, 2);
    const std::vector<Verifica> vm = verifiche(m, LimitiVerifiche{});
    const Verifica* s = trova(vm, VerAriaGelida);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(contiene(s->messaggio, "senza preriscaldamento")) << s->messaggio;

    // Ice on a coil: the plant's advice names the plant's inputs, the
    // treatment dialog's those of the dialog.
    TLavoro singola = sequenza();
    singola.Punti[2].tbs = -1;
    const std::vector<Verifica> vs = verifiche(singola, LimitiVerifiche{});
    const Verifica* b = trova(vs, VerBrina);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(contiene(b->messaggio, "carico latente")) << b->messaggio;
    EXPECT_FALSE(contiene(b->messaggio, "UR ambiente")) << b->messaggio;
    EXPECT_TRUE(contiene(b->messaggio, "punto 2")) << b->messaggio;
    const TLavoro a = test::corsaImpianto(0, [](TLavoro& d) {
        d.tbsImm = 14;
        d.Clat = 11;
        d.tbsInt = 21;
        d.URInt = 55;
    });
    const std::vector<Verifica> va = verifiche(a, LimitiVerifiche{});
    const Verifica* p = trova(va, VerBrina);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(contiene(p->messaggio, "carico latente")) << p->messaggio;
}

// The finding is on point 2. The cases check four things: a 53 % room passes and 55 % fails; a
// better wall factor of 0.9 passes at 60 %; a 10 °C outdoor temperature passes at 60 %; summer
// scheme A is never checked for mould.
TEST(Verifiche, MouldOnTheColdestSurfaceInWinter) {
    // EN ISO 13788's surface criterion with fRsi 0,75: at -5 °C outdoors and
    // 20 °C inside the coldest surface is at 13,75 °C, and the room may hold
    // up to 80 % of its saturation pressure, 53,8 % of UR.
    const struct {
        int tipo;
        const char* caso;
        std::function<void(TLavoro&)> dati;
        double fRsi;
        bool atteso;
        const char* testo;
    } casi[] = {
        {3, "D al 50 %", {}, 0.75, false, ""},
        {3, "D al 53 %", [](TLavoro& d) { d.URInt = 53; }, 0.75, false, ""},
        {3, "D al 55 %", [](TLavoro& d) { d.URInt = 55; }, 0.75, true, "sotto il 53,8 %"},
        {4, "E al 90 %", [](TLavoro& d) { d.URInt = 90; }, 0.75, true, "Condensa e muffa"},
        {5, "F al 60 %", [](TLavoro& d) { d.URInt = 60; }, 0.75, true, "13,8 °C"},
        {3, "D al 60 % con pareti migliori", [](TLavoro& d) { d.URInt = 60; }, 0.9, false, ""},
        {3, "D al 60 % con l'esterno a 10 °C",
         [](TLavoro& d) {
             d.URInt = 60;
             d.tbsEst = 10;
         },
         0.75, false, ""},
        {0, "A d'estate al 60 %",
         [](TLavoro& d) {
             d.URInt = 60;
             d.tbsImm = 20;
         },
         0.75, false, ""},
    };
    for (const auto& c : casi) {
        const TLavoro l = test::corsaImpianto(c.tipo, c.dati);
        ASSERT_EQ(l.CodiceErrore, 0) << c.caso;
        LimitiVerifiche limiti;
        // Only the surface factor changes from the default limits, so each case's outcome depends
        // on URInt, tbsEst and fRsi alone.
        limiti.fattoreSuperficie = c.fRsi;
        const std::vector<Verifica> v = verifiche(l, limiti);
        const Verifica* m = trova(v, VerMuffa);
        EXPECT_EQ(m != nullptr, c.atteso) << c.caso;
        if (m) {
            EXPECT_EQ(m->punto, 2) << c.caso;
            EXPECT_TRUE(contiene(m->messaggio, c.testo)) << m->messaggio;
            EXPECT_TRUE(contiene(m->messaggio, "EN ISO 13788")) << m->messaggio;
        }
    }
}

// The defaults are 1 and 20 air changes and a contact factor from 0.6 to 0.98. When a pair ends up
// inverted, or equal as in 5 and 5, both values of the pair return to their defaults. One warning
// names both values and the keeping of the defaults.
TEST(Verifiche, InvertedPairsOfLimitsAreRefused) {
    const struct {
        const char* righe;
        const char* nominata; // the pair named in the warning
        double ricambiMin, ricambiMax, fcMin, fcMax;
    } casi[] = {
        {"ricambiMin=1000\n", "ricambiMin=1000 non è inferiore a ricambiMax=20", 1, 20, 0.6, 0.98},
        {"ricambiMax=0\n", "ricambiMin=1 non è inferiore a ricambiMax=0", 1, 20, 0.6, 0.98},
        {"ricambiMin=5\nricambiMax=5\n", "ricambiMin=5 non è inferiore a ricambiMax=5", 1, 20, 0.6,
         0.98},
        {"fattoreContattoMin=1\n", "fattoreContattoMin=1 non è inferiore a fattoreContattoMax", 1,
         20, 0.6, 0.98},
        {"fattoreContattoMax=0\n", "fattoreContattoMin=0.6 non è inferiore a fattoreContattoMax=0",
         1, 20, 0.6, 0.98},
        {"ricambiMin=2\nricambiMax=8\nfattoreContattoMin=0,5\n", nullptr, 2, 8, 0.5, 0.98},
    };
    for (const auto& c : casi) {
        test::TempDir dir;
        // Each case gets its own folder, so no file carries over from another case.
        std::string testo = std::string("[VERIFICHE]\n") + c.righe;
        test::TempDir::writeText(dir.file("TARVEX.INI"), testo);
        IniFile ini;
        ASSERT_TRUE(ini.load(dir.file("TARVEX.INI")));
        std::vector<std::string> avvisi;
        const LimitiVerifiche l = leggiLimitiVerifiche(ini, avvisi);
        EXPECT_EQ(l.ricambiMin, c.ricambiMin) << c.righe;
        EXPECT_EQ(l.ricambiMax, c.ricambiMax) << c.righe;
        EXPECT_EQ(l.fattoreContattoMin, c.fcMin) << c.righe;
        EXPECT_EQ(l.fattoreContattoMax, c.fcMax) << c.righe;
        // A valid pair, including a contact factor typed with a decimal comma (0,5), is taken as
        // given and raises no warning.
        if (!c.nominata) {
            EXPECT_TRUE(avvisi.empty()) << c.righe;
            continue;
        }
        ASSERT_EQ(avvisi.size(), 1u) << c.righe;
        EXPECT_TRUE(contiene(avvisi[0], c.nominata)) << avvisi[0];
        EXPECT_TRUE(contiene(avvisi[0], "restano i valori predefiniti")) << avvisi[0];
    }
}

} // namespace
} // namespace tarvelo
