#include "treatments/room_comfort.h"

#include "comfort/comfort_category.h"
#include "comfort/work_comfort.h"
#include "support/plant_run.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(ComfortAmbiente, TheRoomPointOfEachSchemeInTheClothesOfItsSeason) {
    const ComfortSettings s;
    for (int tipo = 0; tipo <= 5; ++tipo) {
        const TLavoro l = test::corsaImpianto(tipo);
        const auto a = comfortAmbiente(l, s);
        ASSERT_TRUE(a) << tipo;
        EXPECT_EQ(a->punto, 2) << tipo; // B
        ComfortConditions c;
        c.clo = tipo >= 3 ? WinterClo : SummerClo;
        StatoAria b;
        b.tbs = l.Punti[1].tbs;
        b.Pv = vapourPressureOf(l.Punti[1].x, PatmStandard);
        const ComfortResult atteso =
            evaluateComfort(PmvInputs{b.tbs, b.tbs, c.airSpeed, b.Pv, c.met, c.clo});
        EXPECT_NEAR(a->risultato.pmv, atteso.pmv, 1e-9) << tipo;
        EXPECT_EQ(a->risultato.category, categoryOf(atteso.pmv)) << tipo;
    }
    // A run that failed has no room to judge.
    EXPECT_FALSE(comfortAmbiente(test::corsaImpianto(0, [](TLavoro& l) { l.tbsImm = 12; }), s));
}

TEST(ComfortAmbiente, ARoomOutsideTheCategoryIsAWarningThatSaysWhichWay) {
    ComfortSettings s;
    s.category = ComfortCategory::II;
    const TLavoro caldo = test::corsaImpianto(0, [](TLavoro& l) { l.tbsInt = 27.5; });
    ASSERT_GT(comfortAmbiente(caldo, s)->risultato.pmv, 0.5);
    const auto v = verificaComfort(caldo, s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->codice, VerComfort);
    EXPECT_EQ(v->livello, LivelloVerifica::Avviso);
    EXPECT_EQ(v->punto, 2);
    EXPECT_NE(v->messaggio.find("fuori dalla categoria II"), std::string::npos) << v->messaggio;
    EXPECT_NE(v->messaggio.find("Abbassare"), std::string::npos) << v->messaggio;

    const TLavoro freddo = test::corsaImpianto(3, [](TLavoro& l) { l.tbsInt = 17; });
    const auto w = verificaComfort(freddo, s);
    ASSERT_TRUE(w);
    EXPECT_NE(w->messaggio.find("Alzare"), std::string::npos) << w->messaggio;

    // The samples' rooms are within category II: no warning, and the list
    // with comfort is the list without it.
    const TLavoro a = test::corsaImpianto(0);
    EXPECT_FALSE(verificaComfort(a, s));
    EXPECT_EQ(verificheConComfort(a, LimitiVerifiche{}, &s).size(),
              verifiche(a, LimitiVerifiche{}).size());
    EXPECT_EQ(verificheConComfort(caldo, LimitiVerifiche{}, &s).back().codice, VerComfort);

    // A room inside the category is information, for the dialogs that have
    // no other place for it; outside, only the warning.
    const auto i = informazioneComfort(a, s);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->codice, VerComfort);
    EXPECT_EQ(i->livello, LivelloVerifica::Informazione);
    EXPECT_EQ(i->messaggio.rfind("Comfort (ISO 7730) in B: PMV ", 0), 0u) << i->messaggio;
    EXPECT_FALSE(informazioneComfort(caldo, s));
}

TEST(ComfortAmbiente, AHumidityOutsideTheZonesLimitsIsOutsideEveryCategory) {
    // The PMV barely feels humidity: 20 °C at 90 % (13 g/kg) and 25 °C at
    // 70 % (14 g/kg) are above the zones' 12 g/kg and in no category.
    const struct {
        int tipo;
        double tbs, UR;
        const char* perche; // empty: within the limits
    } casi[] = {
        {3, 20, 90, "sopra il limite di 12,0 g/kg"},
        {0, 25, 70, "sopra il limite di 12,0 g/kg"},
        {0, 25, 50, ""},
        {3, 20, 50, ""},
    };
    // A's supply warmer, for the humid room to compute.
    const auto umidoA = [](TLavoro& d) {
        d.URInt = 70;
        d.tbsImm = 21;
    };
    ComfortSettings s;
    s.category = ComfortCategory::II;
    for (const auto& c : casi) {
        const TLavoro l = test::corsaImpianto(c.tipo, [&c, &umidoA](TLavoro& d) {
            if (c.tipo == 0 && c.UR == 70)
                umidoA(d);
            d.tbsInt = c.tbs;
            d.URInt = c.UR;
        });
        ASSERT_EQ(l.CodiceErrore, 0) << c.tbs << " " << c.UR;
        const auto a = comfortAmbiente(l, s);
        ASSERT_TRUE(a);
        const bool fuori = *c.perche != '\0';
        // The vote alone would put each of them in a category.
        EXPECT_NE(categoryOf(a->risultato.pmv), ComfortCategory::None);
        EXPECT_EQ(a->risultato.category == ComfortCategory::None, fuori) << c.tbs << " " << c.UR;
        EXPECT_EQ(verificaComfort(l, s).has_value(), fuori) << c.tbs << " " << c.UR;
        EXPECT_EQ(informazioneComfort(l, s).has_value(), !fuori) << c.tbs << " " << c.UR;
        if (!fuori)
            continue;
        EXPECT_NE(a->umiditaFuori.find(c.perche), std::string::npos) << a->umiditaFuori;
        const std::string m = verificaComfort(l, s)->messaggio;
        EXPECT_NE(m.find(c.perche), std::string::npos) << m;
        EXPECT_NE(m.find("fuori categoria"), std::string::npos) << m;
        EXPECT_EQ(m.find("categoria fuori categoria"), std::string::npos) << m;
        EXPECT_NE(m.find("UR ambiente più bassa"), std::string::npos) << m;
    }
    // With the limits of the settings: a higher cap takes 25 °C / 70 % in,
    // a relative-humidity cap of 60 % leaves it out again.
    s.humidity.xMax = 0.015;
    const TLavoro umido = test::corsaImpianto(0, umidoA);
    ASSERT_EQ(umido.CodiceErrore, 0);
    EXPECT_NE(comfortAmbiente(umido, s)->risultato.category, ComfortCategory::None);
    s.humidity.URMax = 60;
    EXPECT_EQ(comfortAmbiente(umido, s)->risultato.category, ComfortCategory::None);
    EXPECT_NE(comfortAmbiente(umido, s)->umiditaFuori.find("UR 70,0 % sopra il limite del 60,0 %"),
              std::string::npos);
}

} // namespace
} // namespace tarvelo
