/*
 * Checks calcolaRecupero on its four exchanger types across six winter and summer cases. The
 * checks cover water and energy balances, the nominal ratios at balanced flow, ε-NTU corrections
 * at unequal flows, a condensing exhaust, frost protection by preheat or bypass, the supply
 * set-point bypass, and the refusal of supersaturated or out-of-range inputs. Each test starts
 * from the fixture, which resets the global Patm and builds inputs through dati(). The expected
 * values come from the local helpers xSat and h, so they use the same psychrometric functions as
 * the code under test.
 */
#include "engine/moist_air.h"
#include "treatments/heat_recovery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvelo {
namespace {

// Humidity ratio at saturation for temperature t under the current global Patm; no outlet may go
// above it.
double xSat(double t) {
    return XdaPv(PressSat(t), Patm);
}
// Enthalpy of a state in J/kg, used by the balances and by the power checks.
double h(const AriaUmida& a) {
    return HdaTbsX(a.t, a.x);
}

class Recupero : public ::testing::Test {
  protected:
    // Patm is shared global state, so resetting it keeps the results independent of test order.
    void SetUp() override { Patm = 101325; }
    // Nominal ηt 0.75 and ηx 0.65, with both flows 1 kg/s unless given; frost protection and the
    // bypass set-point keep DatiRecupero's defaults, which the tests below treat as off.
    static DatiRecupero dati(TipoScambiatore tipo, AriaUmida esterna, AriaUmida ripresa,
                             double qF = 1.0, double qE = 1.0) {
        DatiRecupero d;
        d.tipo = tipo;
        d.etaT = 0.75;
        d.etaX = 0.65;
        d.qmEsterna = qF;
        d.qmRipresa = qE;
        d.esterna = esterna;
        d.ripresa = ripresa;
        return d;
    }
};

// Every test loop runs over these four types; the out-of-range test expects codes 0–3.
constexpr TipoScambiatore Tipi[] = {TipoScambiatore::Piastre, TipoScambiatore::Batterie,
                                    TipoScambiatore::RuotaSensibile,
                                    TipoScambiatore::RuotaEntalpica};

// qF is the fresh (outdoor) mass flow and qE the extract flow, in kg/s.
struct Caso {
    const char* nome;
    AriaUmida esterna, ripresa;
    double qF, qE;
};
// Winter with a dry and a condensing exhaust, summer with hot humid outdoor
// air (the fresh side of a sensible exchanger past its dew point in the
// last), unequal flows both ways.
const Caso Casi[] = {
    {"inverno", {-5.0, 0.0020}, {20.0, 0.0058}, 1.0, 1.0},
    {"inverno, ripresa umida", {-2.0, 0.0030}, {22.0, 0.0100}, 1.2, 0.9},
    {"inverno, espulsione maggiore", {0.0, 0.0030}, {21.0, 0.0075}, 0.8, 1.1},
    {"estate", {32.0, 0.0140}, {26.0, 0.0105}, 1.0, 1.0},
    {"estate, portate diverse", {35.0, 0.0180}, {26.0, 0.0110}, 1.5, 1.0},
    {"estate, rugiada sul lato esterno", {30.0, 0.0255}, {22.0, 0.0080}, 1.0, 1.3},
};

TEST_F(Recupero, BilanciDiEnergiaEAcquaPerOgniScambiatore) {
    for (const TipoScambiatore tipo : Tipi) {
        for (const Caso& c : Casi) {
            // Labels each failure with the case name and the type's integer code.
            SCOPED_TRACE(std::string(c.nome) + ", tipo " + std::to_string(static_cast<int>(tipo)));
            const DatiRecupero d = dati(tipo, c.esterna, c.ripresa, c.qF, c.qE);
            const EsitoRecupero e = calcolaRecupero(d);
            ASSERT_TRUE(e.ok) << e.errore;
            // Water in minus water out: what both streams lose must equal the total condensate, to
            // 1e-12 kg/s.
            const double acqua = c.qF * (c.esterna.x - e.mandata.x) +
                                 c.qE * (c.ripresa.x - e.espulsione.x) - e.condensa;
            EXPECT_NEAR(acqua, 0.0, 1e-12);
            // The condensate leaves as liquid water at its stream's outlet.
            const double energia = c.qF * (h(c.esterna) - h(e.mandata)) +
                                   c.qE * (h(c.ripresa) - h(e.espulsione)) -
                                   e.condensaEsterna * CAcqua * e.mandata.t -
                                   e.condensaEspulsione * CAcqua * e.espulsione.t;
            // Tolerance 1e-6 W, against enthalpies of the order of 10⁴ J/kg.
            EXPECT_NEAR(energia, 0.0, 1e-6);
            // Total power is taken on the fresh side: positive when the supply gains enthalpy
            // (winter), negative when it is cooled (summer).
            EXPECT_NEAR(e.potenzaTotale, c.qF * (h(e.mandata) - h(c.esterna)), 1e-6);
            // The factor 1 + 1e-12 allows for rounding when an outlet sits exactly on saturation.
            EXPECT_LE(e.mandata.x, xSat(e.mandata.t) * (1 + 1e-12));
            EXPECT_LE(e.espulsione.x, xSat(e.espulsione.t) * (1 + 1e-12));
            // Exchangers other than the enthalpy wheel move no water between the streams, so
            // exhaust water plus its condensate per kg returns ripresa.x.
            if (tipo != TipoScambiatore::RuotaEntalpica) {
                EXPECT_NEAR(e.espulsione.x + e.condensaEspulsione / c.qE, c.ripresa.x, 1e-15);
                // With no condensate on the fresh side, the supply's whole gain is sensible.
                if (e.condensaEsterna == 0) {
                    EXPECT_NEAR(e.potenzaSensibile, e.potenzaTotale, 1e-9);
                }
                // Casi[5] is picked out by address: the supply leaves at about 24 °C or colder,
                // where xSat is near 0.019, below the inlet's 0.0255.
                if (&c == &Casi[5]) {
                    EXPECT_GT(e.condensaEsterna, 0.0); // the case is there to condense
                }
            }
            // dati sets no protection and no set-point, so neither the bypass nor the preheat may
            // act.
            EXPECT_EQ(e.bypass, 0.0);
            EXPECT_EQ(e.potenzaPreriscaldamento, 0.0);
        }
    }
}

TEST_F(Recupero, ARegimeBilanciatoIRapportiSonoQuelliNominali) {
    for (const TipoScambiatore tipo : Tipi) {
        for (const Caso& c : Casi) {
            SCOPED_TRACE(std::string(c.nome) + ", tipo " + std::to_string(static_cast<int>(tipo)));
            const EsitoRecupero e = calcolaRecupero(dati(tipo, c.esterna, c.ripresa, 1.3, 1.3));
            ASSERT_TRUE(e.ok) << e.errore;
            // At equal flows the temperature ratio is exactly ηt; for "inverno" the supply is -5 +
            // 0.75·25 = 13.75 °C.
            EXPECT_NEAR((e.mandata.t - c.esterna.t) / (c.ripresa.t - c.esterna.t), 0.75, 1e-12);
            EXPECT_NEAR(e.etaTReale, 0.75, 1e-12);
            // Only the enthalpy wheel carries water, with the ratio ηx.
            if (tipo == TipoScambiatore::RuotaEntalpica) {
                EXPECT_NEAR((e.mandata.x - c.esterna.x) / (c.ripresa.x - c.esterna.x), 0.65, 1e-12);
            }
        }
    }
}

// ε-NTU by hand: the nominal ratio made from a chosen NTU at Cr = 1, then
// the ratio the relation gives at the actual Cr, referred to the fresh side.
double epsControcorrente(double ntu, double cr) {
    // Counter-flow effectiveness at capacity ratio cr; at cr = 1 the expression is 0/0, so it is
    // called here only with cr = 0.6.
    return (1 - std::exp(-ntu * (1 - cr))) / (1 - cr * std::exp(-ntu * (1 - cr)));
}
double epsIncrociato(double ntu, double cr) {
    // Cross-flow relation; at cr = 1 it gives the nominal ratio used as ηt.
    return 1 - std::exp(std::pow(ntu, 0.22) / cr * (std::exp(-cr * std::pow(ntu, 0.78)) - 1));
}

TEST_F(Recupero, PortateDiverseSecondoEpsNtu) {
    const AriaUmida est{-5.0, 0.002}, rip{20.0, 0.005};
    // Two NTUs, each with the fresh flow first smaller, then larger, than the extract flow.
    for (const double ntu : {0.8, 3.0}) {
        for (const auto& [qF, qE] : {std::pair{1.0, 0.6}, std::pair{0.6, 1.0}}) {
            SCOPED_TRACE("NTU " + std::to_string(ntu) + ", qF " + std::to_string(qF));
            // For qF 1.0 and qE 0.6: qmin 0.6, cr 0.6.
            const double qmin = std::min(qF, qE), cr = qmin / std::max(qF, qE);
            // Plate, cross-flow.
            DatiRecupero d = dati(TipoScambiatore::Piastre, est, rip, qF, qE);
            // Setting ηt to the Cr = 1 effectiveness fixes the exchanger's NTU at the chosen
            // value.
            d.etaT = epsIncrociato(ntu, 1.0);
            EXPECT_NEAR(efficienzaNtu(d.tipo, d.etaT, cr), epsIncrociato(ntu, cr), 1e-9);
            EsitoRecupero e = calcolaRecupero(d);
            // ε belongs to the smaller stream, so the fresh side's ratio is scaled by qmin/qF; it
            // falls below ε when the fresh flow is the larger one.
            EXPECT_NEAR(e.etaTReale, epsIncrociato(ntu, cr) * qmin / qF, 1e-9);
            // Enthalpy wheel, counter-flow for heat and for water.
            d = dati(TipoScambiatore::RuotaEntalpica, est, rip, qF, qE);
            // ntu/(1 + ntu) is the counter-flow effectiveness at Cr = 1, e.g. NTU 3 gives 0.75.
            d.etaT = d.etaX = ntu / (1 + ntu);
            e = calcolaRecupero(d);
            const double eF = epsControcorrente(ntu, cr) * qmin / qF;
            EXPECT_NEAR(e.etaTReale, eF, 1e-12);
            // The wheel's water ratio follows the same relation as its heat ratio.
            EXPECT_NEAR((e.mandata.x - est.x) / (rip.x - est.x), eF, 1e-12);
        }
    }
    // More extract air than fresh air: the fresh side gains beyond ηt.
    const EsitoRecupero piu = calcolaRecupero(dati(TipoScambiatore::Batterie, est, rip, 1, 1.5));
    // The fresh side is the smaller stream here (cr ≈ 0.67), so its ratio is ε at that cr, which
    // exceeds the balanced 0.75.
    EXPECT_GT(piu.etaTReale, 0.75);
}

TEST_F(Recupero, EspulsioneCheCondensaEsceSatura) {
    const AriaUmida est{-5.0, 0.0020}, rip{22.0, 0.0085};
    const DatiRecupero d = dati(TipoScambiatore::Piastre, est, rip);
    const EsitoRecupero e = calcolaRecupero(d);
    ASSERT_TRUE(e.ok);
    EXPECT_GT(e.condensa, 0.0);
    EXPECT_EQ(e.condensaEsterna, 0.0);
    EXPECT_NEAR(e.espulsione.x, xSat(e.espulsione.t), 1e-15);
    // Warmer than dry cooling would leave it: the latent heat given back.
    const double tSecca = TbsdaXH(rip.x, h(rip) - (h(e.mandata) - h(est)));
    // tSecca is where the exhaust would end if it only gave up sensible heat at ripresa.x;
    // condensation releases latent heat, so the real outlet is warmer.
    EXPECT_GT(e.espulsione.t, tSecca);
    EXPECT_GT(e.espulsione.t, 0.0);
    EXPECT_FALSE(e.ghiaccio);
}

// Inherits the fixture, so the run below uses the same Patm reset and dati defaults.
class Gelo : public Recupero {
  protected:
    // Exhaust saturated well below 0 °C without protection.
    DatiRecupero d = dati(TipoScambiatore::Piastre, {-15.0, 0.0010}, {20.0, 0.0060});
    // Recupero::SetUp runs first so that Patm is reset.
    void SetUp() override {
        Recupero::SetUp();
        // The member d is built with ηt 0.75; raising it to 0.8 cools the exhaust further below 0
        // °C.
        d.etaT = 0.8;
    }
};

TEST_F(Gelo, SenzaProtezioneLEspulsioneGhiaccia) {
    const EsitoRecupero e = calcolaRecupero(d);
    EXPECT_TRUE(e.ghiaccio);
    EXPECT_LT(e.espulsione.t, 0.0);
    EXPECT_GT(e.condensaEspulsione, 0.0);
}

TEST_F(Gelo, IlPreriscaldamentoPortaLEspulsioneA0Gradi) {
    d.gelo = ProtezioneGelo::Preriscaldamento;
    const EsitoRecupero e = calcolaRecupero(d);
    ASSERT_TRUE(e.ok);
    EXPECT_FALSE(e.ghiaccio);
    // Preheat warms the fresh inlet just until the exhaust reaches 0 °C.
    EXPECT_NEAR(e.espulsione.t, 0.0, 1e-6);
    EXPECT_GT(e.preriscaldata.t, d.esterna.t);
    EXPECT_EQ(e.preriscaldata.x, d.esterna.x);
    // Preheat adds heat at constant x, so its power is the flow times the enthalpy rise.
    EXPECT_NEAR(e.potenzaPreriscaldamento, d.qmEsterna * (h(e.preriscaldata) - h(d.esterna)), 1e-9);
    EXPECT_EQ(e.bypass, 0.0);
    // The least preheat: a little less and the exhaust freezes.
    DatiRecupero meno = d;
    meno.gelo = ProtezioneGelo::Nessuna;
    // Starting 0.01 K colder than the preheated state, with no protection, the exhaust freezes
    // again, which shows the preheat is the least needed.
    meno.esterna.t = e.preriscaldata.t - 0.01;
    EXPECT_TRUE(calcolaRecupero(meno).ghiaccio);
    // The recovered power counts from the preheated air.
    EXPECT_NEAR(e.potenzaTotale, d.qmEsterna * (h(e.mandata) - h(e.preriscaldata)), 1e-9);
}

TEST_F(Gelo, IlBypassPortaLEspulsioneA0Gradi) {
    d.gelo = ProtezioneGelo::Bypass;
    const EsitoRecupero e = calcolaRecupero(d);
    ASSERT_TRUE(e.ok);
    EXPECT_FALSE(e.ghiaccio);
    EXPECT_NEAR(e.espulsione.t, 0.0, 1e-6);
    // Only part of the fresh air goes around, strictly between 0 and 1.
    EXPECT_GT(e.bypass, 0.0);
    EXPECT_LT(e.bypass, 1.0);
    EXPECT_EQ(e.potenzaPreriscaldamento, 0.0);
    // The air that goes around is not heated, so the actual ratio falls below the nominal 0.8.
    EXPECT_LT(e.etaTReale, 0.8);
}

TEST_F(Gelo, UnaRipresaSeccaNonCondensaENonGhiaccia) {
    // A dry extract cools below 0 °C without reaching saturation: no condensate, so no ice and no
    // preheat.
    d.ripresa.x = 0.0015;
    d.gelo = ProtezioneGelo::Preriscaldamento;
    const EsitoRecupero e = calcolaRecupero(d);
    EXPECT_LT(e.espulsione.t, 0.0);
    EXPECT_EQ(e.condensa, 0.0);
    EXPECT_FALSE(e.ghiaccio);
    EXPECT_EQ(e.potenzaPreriscaldamento, 0.0);
}

TEST_F(Recupero, IlBypassTieneLaMandataAlSetpoint) {
    DatiRecupero d = dati(TipoScambiatore::RuotaSensibile, {15.0, 0.007}, {24.0, 0.009});
    d.setpointBypass = 18.0;
    // Unlimited, the supply would reach 15 + 0.75·9 = 21.75 °C, above the 18 °C limit.
    EsitoRecupero e = calcolaRecupero(d);
    ASSERT_TRUE(e.ok);
    EXPECT_NEAR(e.mandata.t, 18.0, 1e-6);
    EXPECT_GT(e.bypass, 0.0);
    EXPECT_LT(e.bypass, 1.0);
    // Without the control the recovery would give 21.75 °C.
    EXPECT_NEAR(calcolaRecupero(dati(d.tipo, d.esterna, d.ripresa)).mandata.t, 21.75, 1e-12);

    // Outdoor air already above the set-point: all of it around.
    d.esterna.t = 19.0;
    // Outdoor air at 19 °C is already above 18 °C, so all of it goes around and nothing is
    // recovered.
    e = calcolaRecupero(d);
    EXPECT_EQ(e.bypass, 1.0);
    EXPECT_NEAR(e.mandata.t, 19.0, 1e-12);
    EXPECT_EQ(e.potenzaTotale, 0.0);

    // A recovery that cools the fresh air is never bypassed for the limit.
    d.esterna = {32.0, 0.012};
    e = calcolaRecupero(d);
    EXPECT_EQ(e.bypass, 0.0);
    // With outdoor air at 32 °C and extract at 24 °C the recovery cools the supply to 26 °C; the
    // limit only caps heating.
    EXPECT_NEAR(e.mandata.t, 32.0 - 0.75 * 8.0, 1e-12);
}

TEST_F(Recupero, RuotaEntalpicaOltreSaturazioneRifiutata) {
    // Supply x = 0.0015 + 0.9·0.0085 = 0.00915 at -10 + 0.5·32 = 6 °C, while xSat(6) is about
    // 0.0058, so the outlet would be supersaturated.
    DatiRecupero d = dati(TipoScambiatore::RuotaEntalpica, {-10.0, 0.0015}, {22.0, 0.0100});
    d.etaT = 0.5;
    d.etaX = 0.9;
    const EsitoRecupero e = calcolaRecupero(d);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("oltre la saturazione"), std::string::npos) << e.errore;
    EXPECT_NE(e.errore.find("ridurre l'efficienza igrometrica ηx = 0,9"), std::string::npos)
        << e.errore;
}

TEST_F(Recupero, DatiFuoriCampo) {
    const DatiRecupero base = dati(TipoScambiatore::Piastre, {0, 0.003}, {20, 0.007});
    // Each case pairs one change to base with the exact message expected; the numbers in the
    // messages use decimal commas.
    struct {
        void (*cambia)(DatiRecupero&);
        const char* messaggio;
    } const casi[] = {
        {[](DatiRecupero& d) { d.etaT = 1.2; }, "Efficienza termica ηt = 1,2 fuori campo (0–1)"},
        {[](DatiRecupero& d) { d.etaT = -0.05; },
         "Efficienza termica ηt = -0,05 fuori campo (0–1)"},
        {[](DatiRecupero& d) { d.etaT = std::nan(""); },
         "Efficienza termica ηt = nan fuori campo (0–1)"},
        {[](DatiRecupero& d) {
             d.tipo = TipoScambiatore::RuotaEntalpica;
             d.etaX = 1.5;
         },
         "Efficienza igrometrica ηx = 1,5 fuori campo (0–1)"},
        {[](DatiRecupero& d) { d.qmRipresa = 0; },
         "Portata aria di ripresa = 0 kg/s fuori campo (maggiore di 0, al massimo 1000000000 "
         "kg/s)"},
        {[](DatiRecupero& d) { d.esterna.t = 250; },
         "Temperatura aria esterna = 250 °C fuori campo (-100–200 °C)"},
        {[](DatiRecupero& d) { d.setpointBypass = -300; },
         "Temperatura limite del bypass = -300 °C fuori campo (-100–200 °C)"},
        {[](DatiRecupero& d) { d.tipo = static_cast<TipoScambiatore>(4); },
         "Tipo di scambiatore = 4 fuori campo (0–3)"},
        {[](DatiRecupero& d) { d.gelo = static_cast<ProtezioneGelo>(3); },
         "Protezione antigelo = 3 fuori campo (0–2)"},
    };
    for (const auto& c : casi) {
        // Each case starts again from base, so the changes never add up.
        DatiRecupero d = base;
        c.cambia(d);
        const EsitoRecupero e = calcolaRecupero(d);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.messaggio);
    }
    // Fog at the inlet is refused too.
    DatiRecupero d = base;
    // 0.05 kg/kg at 20 °C is far above xSat(20), about 0.0147.
    d.ripresa.x = 0.05;
    EXPECT_NE(calcolaRecupero(d).errore.find("oltre la saturazione a 20 °C"), std::string::npos);
    // ηx is not read by a sensible exchanger.
    d = base;
    // A plate exchanger ignores ηx, so even 7 passes validation.
    d.etaX = 7;
    EXPECT_TRUE(calcolaRecupero(d).ok);
}

} // namespace
} // namespace tarvelo
