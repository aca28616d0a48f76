#include "climate/climate_reader.h"
#include "climate/design_values.h"
#include "climate/percentile.h"

#include "engine/air_state.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "support/synthetic_climate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

// The i-th highest dry bulb of test::scalaMescolata, at a fractional i.
double alto(double i) {
    return (8759 - i) * 0.005 - 20;
}

TEST(Percentile, TheValueExceededByAShareInterpolatesBetweenNeighbours) {
    const std::vector<double> d = {10, 8, 6, 4, 2}; // from the highest
    const struct {
        double quota, valore;
    } casi[] = {
        {0.0, 10}, {0.1, 9}, {0.2, 8}, {0.5, 5}, {0.8, 2}, {0.9, 2}, {1.0, 2}, {-1, 10},
    };
    for (const auto& c : casi)
        EXPECT_DOUBLE_EQ(valoreSuperato(d, c.quota), c.valore) << c.quota;
    EXPECT_TRUE(std::isnan(valoreSuperato({}, 0.5)));
    EXPECT_DOUBLE_EQ(valoreSuperato({7}, 0.004), 7);
}

TEST(Percentile, TheCoincidentMeanWidensItsBandUntilItHoldsFiveRecords) {
    const MediaCoincidente m({{0, 100}, {10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 5}, {30, 7}});
    // ±0.5 holds the record at 0 alone; the band grows by 0.5 K steps to
    // 13 K, where it reaches five.
    EXPECT_DOUBLE_EQ(m.media(0, 0.5, 0.5), (100 + 1 + 2 + 3 + 4) / 5.0);
    EXPECT_DOUBLE_EQ(m.media(12, 0.5, 0.5, 1), 3);
    EXPECT_DOUBLE_EQ(m.media(12, 2, 0.5, 5), 3);
    // Asking for more records than there are takes them all.
    EXPECT_DOUBLE_EQ(m.media(0, 0.5, 0.5, 50), (100 + 1 + 2 + 3 + 4 + 5 + 7) / 7.0);
    EXPECT_TRUE(std::isnan(MediaCoincidente({}).media(0, 0.5, 0.5)));
}

// The mean of `valore` over the records whose `chiave` is within ±banda of
// `centro`, counted one by one.
double mediaVicini(const AnnoClimatico& a, double RecordClima::*chiave, double RecordClima::*valore,
                   double centro, double banda) {
    double somma = 0;
    int n = 0;
    for (const RecordClima& r : a.record) {
        if (std::fabs(r.*chiave - centro) <= banda) {
            somma += r.*valore;
            ++n;
        }
    }
    EXPECT_GE(n, 5);
    return somma / n;
}

TEST(DesignValues, AYearWithKnownPercentiles) {
    // Every record gives its pressure; the site's elevation (200 m) only
    // matters for the design humidity ratio.
    const EsitoClima e = leggiClima(test::annoEpw(test::scalaMescolata, 1, false, 200));
    ASSERT_TRUE(e.ok) << e.errore;
    const AnnoClimatico& a = e.anno;
    const ValoriProgetto p = valoriProgetto(a);
    // Exceeded by share q: the (q·8760)-th highest.
    EXPECT_NEAR(p.riscaldamento99_6, alto(0.996 * 8760), 1e-9);
    EXPECT_NEAR(p.riscaldamento99, alto(0.99 * 8760), 1e-9);
    EXPECT_NEAR(p.riscaldamento99_6, -19.8298, 1e-9);
    const double quote[] = {0.004, 0.01, 0.02};
    for (std::size_t i = 0; i < 3; ++i) {
        const ValoriProgetto::Raffreddamento& r = p.raffreddamento[i];
        EXPECT_DOUBLE_EQ(r.quota, quote[i]);
        EXPECT_NEAR(r.tbs, alto(quote[i] * 8760), 1e-9) << quote[i];
        EXPECT_NEAR(r.tbu, mediaVicini(a, &RecordClima::tbs, &RecordClima::tbu, r.tbs, 0.5), 1e-9)
            << quote[i];
    }
    EXPECT_NEAR(p.raffreddamento[0].tbs, 23.6198, 1e-9);
    // Within 0.5 K below the 2 % value and above it, the mean wet bulb is
    // the wet bulb at it, as the relation is nearly straight.
    const double t2 = p.raffreddamento[2].tbs;
    const EsitoStato s2 =
        calcolaStato(CoppiaNota::TbsX, t2, XdaPv(PressSat(t2 - 5), PatmStandard), PatmStandard);
    EXPECT_NEAR(p.raffreddamento[2].tbu, s2.stato.tbu, 2e-3);

    // The dew point follows the dry bulb 5 K below it.
    EXPECT_NEAR(p.deumidificazioneTdp, alto(0.004 * 8760) - 5, 1e-5);
    EXPECT_NEAR(p.deumidificazioneX,
                XdaPv(PressSat(p.deumidificazioneTdp), pressureFromAltitude(200)), 1e-12);
    // The band reaches past the highest dew point: the coincident dry bulb
    // is the middle of what it holds.
    EXPECT_NEAR(p.deumidificazioneTbs,
                mediaVicini(a, &RecordClima::tdp, &RecordClima::tbs, p.deumidificazioneTdp, 0.5),
                1e-9);
    EXPECT_NEAR(p.deumidificazioneTbs, (p.deumidificazioneTdp + 5 - 0.5 + 23.795) / 2, 3e-3);

    // The enthalpy grows with the dry bulb here: its 0.4 % is that of the
    // 0.4 % dry bulb.
    const double t0 = p.raffreddamento[0].tbs;
    const EsitoStato h =
        calcolaStato(CoppiaNota::TbsX, t0, XdaPv(PressSat(t0 - 5), PatmStandard), PatmStandard);
    EXPECT_NEAR(p.entalpiaH, h.stato.h, 1.0);
    EXPECT_NEAR(p.entalpiaTbs, mediaVicini(a, &RecordClima::h, &RecordClima::tbs, p.entalpiaH, 500),
                1e-9);
}

TEST(DesignValues, AYearWithoutRecordsHasNone) {
    const ValoriProgetto p = valoriProgetto(AnnoClimatico{});
    for (const double v : {p.riscaldamento99_6, p.raffreddamento[0].tbs, p.raffreddamento[0].tbu,
                           p.deumidificazioneTdp, p.deumidificazioneX, p.deumidificazioneTbs,
                           p.entalpiaH, p.entalpiaTbs})
        EXPECT_TRUE(std::isnan(v));
}

} // namespace
} // namespace tarvelo

namespace tarvelo {
namespace {

TEST(DesignConditions, EachRowIsAnOutdoorStateOfItsDesignValueAtTheSitesPressure) {
    // 1000 m: the humidities are those of the site's pressure, not of the sea.
    const EsitoClima e = leggiClima(test::annoEpw(test::scalaMescolata, 1, false, 1000));
    ASSERT_TRUE(e.ok) << e.errore;
    const AnnoClimatico& a = e.anno;
    const ValoriProgetto p = valoriProgetto(a);
    const std::vector<CondizioneProgetto> c = condizioniProgetto(a, p);
    ASSERT_EQ(c.size(), 7u);
    const double tbs[] = {p.riscaldamento99_6,
                          p.riscaldamento99,
                          p.raffreddamento[0].tbs,
                          p.raffreddamento[1].tbs,
                          p.raffreddamento[2].tbs,
                          p.deumidificazioneTbs,
                          p.entalpiaTbs};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_DOUBLE_EQ(c[i].tbs, tbs[i]) << c[i].nome;
        // The humidity given back by the relative humidity at the site.
        const double x = XdaPv(c[i].UR / 100 * PressSat(c[i].tbs), a.patmSito);
        EXPECT_NEAR(x, c[i].x, 1e-9) << c[i].nome;
    }
    EXPECT_EQ(c[2].nome, "Raffreddamento 0,4 %");
    EXPECT_DOUBLE_EQ(c[5].x, p.deumidificazioneX);
    // The cooling row's wet bulb, computed back from its state.
    const EsitoStato s = calcolaStato(CoppiaNota::TbsUR, c[2].tbs, c[2].UR, a.patmSito);
    ASSERT_TRUE(s.ok);
    EXPECT_NEAR(s.stato.tbu, p.raffreddamento[0].tbu, 1e-6);
    // The heating row's humidity: the mean of the records within ±0.5 K.
    double somma = 0;
    int n = 0;
    for (const RecordClima& r : a.record)
        if (std::fabs(r.tbs - c[0].tbs) <= 0.5) {
            somma += r.x;
            ++n;
        }
    ASSERT_GE(n, 5);
    EXPECT_NEAR(c[0].x, somma / n, 1e-12);
    // Nothing to design for in a year without records.
    for (const CondizioneProgetto& v :
         condizioniProgetto(AnnoClimatico{}, valoriProgetto(AnnoClimatico{})))
        EXPECT_TRUE(std::isnan(v.UR)) << v.nome;
}

// A cold foggy site: every hour saturated, the coldest ones a few tenths
// apart. The heating rows' mean humidity, taken over the band of hours
// around the design dry bulb, would lie past saturation at it: held at the
// curve, UR 100 %, never above.
TEST(DesignConditions, HeatingRowsOfASaturatedSiteStayOnTheCurve) {
    const auto nebbia = [](int i) {
        const double t = -8 + (i % 400) * 0.05 + (i / 400) * 0.001;
        return test::ValoriEpw{t, t, 100, 101325};
    };
    const EsitoClima e = leggiClima(test::annoEpw(nebbia, 1, false, 0));
    ASSERT_TRUE(e.ok) << e.errore;
    const std::vector<CondizioneProgetto> c = condizioniProgetto(e.anno, valoriProgetto(e.anno));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_LE(c[i].UR, 100.0 + 1e-9) << c[i].nome;
        EXPECT_LE(c[i].x, XdaPv(PressSat(c[i].tbs), e.anno.patmSito) * (1 + 1e-12)) << c[i].nome;
        EXPECT_GT(c[i].UR, 99.0) << c[i].nome;
    }
}

} // namespace
} // namespace tarvelo
