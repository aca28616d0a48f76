#include "engine/moist_air.h"
#include "treatments/fan.h"
#include "treatments/process.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

class Ventilatore : public ::testing::Test {
  protected:
    void SetUp() override { Patm = 101325; }
    DatiVentilatore d{.dp = 800, .eta = 0.6, .t = 20, .x = 0.008, .qm = 2.0};
};

TEST_F(Ventilatore, PotenzaCaloreEAumentoDiTemperatura) {
    const EsitoVentilatore e = calcolaVentilatore(d);
    ASSERT_TRUE(e.ok) << e.errore;
    const double v = 1.0 / RhoSecca(d.x, d.t); // m³ per kg of dry air
    EXPECT_NEAR(v, 0.8412, 1e-4);
    EXPECT_NEAR(e.qv, 2.0 * v, 1e-12);
    EXPECT_NEAR(e.potenzaElettrica, e.qv * 800 / 0.6, 1e-9);
    EXPECT_NEAR(e.caloreAria, e.potenzaElettrica, 1e-9);
    // The outlet's enthalpy is the inlet's plus the heat; the rise is that of
    // moist air of cp about 1006 + 1860 x J/(kg K).
    EXPECT_NEAR(HdaTbsX(e.tUscita, e.xUscita) - HdaTbsX(d.t, d.x), e.caloreAria / d.qm, 1e-9);
    EXPECT_NEAR(e.aumentoT, e.caloreAria / (d.qm * (1006 + 1860 * d.x)), 1e-3 * e.aumentoT);
    EXPECT_NEAR(e.aumentoT, 1.10, 0.01);
    EXPECT_EQ(e.xUscita, d.x);
    EXPECT_NEAR(e.sfp, 800 / 0.6, 1e-9);
    EXPECT_EQ(e.categoriaSfp, 4); // 1333 W/(m³/s)
}

TEST_F(Ventilatore, MotoreFuoriDalFlussoLeSuePerditeNonScaldanoLAria) {
    d.motoreNelFlusso = false;
    const EsitoVentilatore e = calcolaVentilatore(d);
    EXPECT_NEAR(e.caloreAria, 0.9 * e.potenzaElettrica, 1e-9);
    d.etaMotore = 0.8;
    EXPECT_NEAR(calcolaVentilatore(d).caloreAria, 0.8 * e.potenzaElettrica, 1e-9);
    // The same fan with its motor in the stream heats more.
    d.motoreNelFlusso = true;
    EXPECT_GT(calcolaVentilatore(d).aumentoT, e.aumentoT);
}

TEST_F(Ventilatore, CategorieSfp) {
    const struct {
        double sfp;
        int categoria;
    } casi[] = {{0, 0},       {300, 0},  {300.01, 1},  {500, 1},  {500.01, 2},  {750, 2},
                {750.01, 3},  {1250, 3}, {1250.01, 4}, {2000, 4}, {2000.01, 5}, {3000, 5},
                {3000.01, 6}, {4500, 6}, {4500.01, 7}, {1e6, 7}};
    for (const auto& c : casi)
        EXPECT_EQ(categoriaSfp(c.sfp), c.categoria) << c.sfp;
    EXPECT_EQ(limiteCategoriaSfp(4), 2000);
    EXPECT_TRUE(std::isinf(limiteCategoriaSfp(7)));
    // Through the fan: Δp/η is the SFP.
    d.dp = 1200;
    d.eta = 0.5;
    EXPECT_EQ(calcolaVentilatore(d).categoriaSfp, 5);
}

TEST_F(Ventilatore, DatiFuoriCampo) {
    d.eta = 1.2;
    EXPECT_EQ(calcolaVentilatore(d).errore,
              "Rendimento complessivo η = 1,2 fuori campo (maggiore di 0, al massimo 1)");
    d.eta = 0.6;
    d.dp = -50;
    EXPECT_EQ(calcolaVentilatore(d).errore, "Prevalenza Δp = -50 Pa fuori campo (0–1000000 Pa)");
    d.dp = 500;
    d.qm = 0;
    EXPECT_FALSE(calcolaVentilatore(d).ok);
    d.qm = 1;
    d.motoreNelFlusso = false;
    d.etaMotore = 0;
    EXPECT_EQ(calcolaVentilatore(d).errore,
              "Rendimento del motore = 0 fuori campo (maggiore di 0, al massimo 1)");
}

// The adiabatic humidifier set by its saturation efficiency.
TEST(EfficienzaSaturazione, SullaLineaDelProcessoFinoAllaSaturazione) {
    Patm = 101325;
    const double t1 = 30, x1 = 0.008, tw = 15;
    const double xs = XdaEfficienzaSaturazione(1.0, t1, x1, tw);
    double hs = 0;
    CalcUmidificazione(0, hs, tw, xs, HdaTbsX(t1, x1), x1);
    const double ts = TbsdaXH(xs, hs);
    EXPECT_NEAR(xs, XdaPv(PressSat(ts), Patm), 1e-12); // saturated at the line's end
    EXPECT_NEAR(ts, 19.0, 1.0);                        // close to the wet bulb
    EXPECT_EQ(XdaEfficienzaSaturazione(0.0, t1, x1, tw), x1);
    EXPECT_NEAR(XdaEfficienzaSaturazione(0.85, t1, x1, tw), x1 + 0.85 * (xs - x1), 1e-15);
    // Saturated air takes no more water.
    const double xSat = XdaPv(PressSat(10), Patm);
    EXPECT_EQ(XdaEfficienzaSaturazione(0.9, 10, xSat, tw), xSat);
}

} // namespace
} // namespace tarvelo
