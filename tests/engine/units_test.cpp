// The inch-pound units: exact factors both ways, the enthalpy's reference
// of the ASHRAE inch-pound tables, and states of the engine read in IP
// against the ASHRAE inch-pound equations worked independently.
#include "engine/air_state.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

TEST(UnitaIp, FattoriEsattiAndataERitorno) {
    EXPECT_DOUBLE_EQ(ip::fahrenheit(0), 32);
    EXPECT_DOUBLE_EQ(ip::fahrenheit(100), 212);
    EXPECT_DOUBLE_EQ(ip::celsius(-40), -40);
    EXPECT_DOUBLE_EQ(ip::grainsPerLb(0.01), 70);
    EXPECT_DOUBLE_EQ(ip::JPerKgPerBtuPerLb, 2326.0);
    EXPECT_NEAR(ip::psia(101325), 14.6959, 1e-4);
    EXPECT_NEAR(ip::inHg(101325), 29.921, 1e-3);
    EXPECT_DOUBLE_EQ(ip::piedi(0.3048), 1);
    EXPECT_NEAR(ip::cfm(1.0), 2118.88, 0.01);
    EXPECT_NEAR(ip::btuPerHour(1000), 3412.14, 0.01);
    EXPECT_NEAR(ip::tons(3516.85), 1.0, 1e-5);
    EXPECT_NEAR(ip::lbPerHour(1.0), 7936.64, 0.01);
    EXPECT_NEAR(ip::fpm(1.0), 196.850, 1e-3);
    EXPECT_NEAR(ip::ft3PerLb(1.0), 16.0185, 1e-4);
    struct Coppia {
        double (*da)(double);
        double (*a)(double);
    };
    const Coppia coppie[] = {{ip::fahrenheit, ip::celsius},
                             {ip::btuPerLb, ip::jPerKgDaBtu},
                             {ip::ft3PerLb, ip::m3PerKgDaFt3},
                             {ip::lbPerFt3, ip::kgPerM3DaLb},
                             {ip::psia, ip::paDaPsia},
                             {ip::piedi, ip::metri},
                             {ip::lbPerHour, ip::kgPerSDaLbH},
                             {ip::cfm, ip::m3PerSDaCfm},
                             {ip::btuPerHour, ip::wattDaBtuH},
                             {ip::fpm, ip::mPerSDaFpm},
                             {ip::grainsPerLb, ip::kgPerKgDaGrains}};
    for (const Coppia& c : coppie)
        for (const double v : {-20.0, 0.0, 0.0123, 42.5, 101325.0})
            EXPECT_NEAR(c.a(c.da(v)), v, 1e-12 * std::max(1.0, std::fabs(v)));
}

// Dry air at 0 °F reads 0 Btu/lb; an SI enthalpy converted by the factor
// alone reads about 7.69 Btu/lb lower.
TEST(UnitaIp, RiferimentoDellEntalpia) {
    EXPECT_NEAR(ip::btuPerLb(HdaTbsX(ip::celsius(0), 0)), 0, 1e-12);
    EXPECT_NEAR(ip::scartoRiferimentoEntalpia(), 0.240 * 32, 0.02);
}

// States at 14.696 psia through the engine, read in IP, against the ASHRAE
// inch-pound equations: W = 0.621945 pw/(p − pw), h = 0.240 t + W (1061 +
// 0.444 t), v = 0.370486 (t + 459.67)(1 + 1.607858 W)/p.
TEST(UnitaIp, StatiControIlCalcoloIp) {
    struct Caso {
        double tF, ur;
        double hAttesa; // Btu/lb, by the same equations with the IP tables' pws
    };
    const Caso casi[] = {{75, 50, 28.1}, {95, 40, 38.4}, {40, 80, 14.0}, {55, 100, 23.2}};
    for (const Caso& k : casi) {
        const EsitoStato e = calcolaStato(CoppiaNota::TbsUR, ip::celsius(k.tF), k.ur, PatmStandard);
        ASSERT_TRUE(e.ok) << k.tF;
        const StatoAria& s = e.stato;
        const double p = ip::psia(PatmStandard);
        const double pw = ip::psia(s.Pv);
        const double W = 0.621945 * pw / (p - pw);
        EXPECT_NEAR(s.x, W, 2e-5) << k.tF;
        const double h = 0.240 * k.tF + s.x * (1061 + 0.444 * k.tF);
        EXPECT_NEAR(ip::btuPerLb(s.h), h, 0.05) << k.tF;
        EXPECT_NEAR(ip::btuPerLb(s.h), k.hAttesa, 0.15) << k.tF;
        const double v = 0.370486 * (k.tF + 459.67) * (1 + 1.607858 * s.x) / p;
        EXPECT_NEAR(ip::ft3PerLb(s.v), v, 0.01) << k.tF;
    }
}

// The standard atmosphere at 5000 ft is 12.228 psia (ASHRAE); the
// program's altitude table, interpolated, gives it within 0.02 psia.
TEST(UnitaIp, AtmosferaA5000Piedi) {
    EXPECT_NEAR(ip::psia(pressureFromAltitude(ip::metri(5000))), 12.228, 0.02);
}

TEST(UnitaIp, SistemaDaTesto) {
    SistemaUnita s = SistemaUnita::SI;
    EXPECT_TRUE(leggiSistemaUnita("ip", s));
    EXPECT_EQ(s, SistemaUnita::IP);
    EXPECT_TRUE(leggiSistemaUnita("SI", s));
    EXPECT_EQ(s, SistemaUnita::SI);
    EXPECT_FALSE(leggiSistemaUnita("imperial", s));
    EXPECT_EQ(s, SistemaUnita::SI);
}

} // namespace
} // namespace tarvelo
