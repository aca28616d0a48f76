/*
 * Checks that the per-scheme classification given by usoDato and datiPerUso matches what the
 * calculation really does. For each scheme and toggle combination, a base run is compared with
 * runs where one field from Membri is nudged. The expected effect of the nudge depends on how
 * usoDato classifies that field in the base work. A second test checks the exact lists for
 * particular schemes, and the empty list when no scheme is selected.
 */
#include "plants/dati_usati.h"

#include "support/plant_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvelo {
namespace {

// Maps each name usoDato accepts to a pointer to the matching double member, so one loop can nudge
// any field by name; only these fields are exercised.
const std::map<std::string_view, double TLavoro::*> Membri = {
    {"tbsInt", &TLavoro::tbsInt}, {"URInt", &TLavoro::URInt},   {"tbsEst", &TLavoro::tbsEst},
    {"UREst", &TLavoro::UREst},   {"Volume", &TLavoro::Volume}, {"Csens", &TLavoro::Csens},
    {"Clat", &TLavoro::Clat},     {"Cx", &TLavoro::Cx},         {"Qrinn", &TLavoro::Qrinn},
    {"Qimm", &TLavoro::Qimm},     {"tbsImm", &TLavoro::tbsImm}, {"tSup", &TLavoro::tSup},
    {"URD", &TLavoro::URD},       {"tH2O", &TLavoro::tH2O}};

// What a run produces: the code, the points' states, the treatments'
// powers (with B's fan coils) and the air changes (the only result the
// volume feeds).
bool stessiRisultati(const TLavoro& a, const TLavoro& b) {
    // Comparisons are exact: a datum that is not used must leave the results identical, not merely
    // close.
    if (a.CodiceErrore != b.CodiceErrore || a.QvVol != b.QvVol || a.NumPunti != b.NumPunti)
        return false;
    // Every slot up to MaxPunti is compared, not just the first NumPunti, so a stray value in an
    // unused slot also counts as a difference.
    for (std::size_t i = 0; i < TLavoro::MaxPunti; ++i)
        if (a.Punti[i].tbs != b.Punti[i].tbs || a.Punti[i].x != b.Punti[i].x ||
            a.Punti[i].qm != b.Punti[i].qm)
            return false;
    for (std::size_t k = 0; k < TLavoro::MaxTrattamenti; ++k)
        if (a.Trattamenti[k].Qtot != b.Trattamenti[k].Qtot ||
            a.Trattamenti[k].Qsen != b.Trattamenti[k].Qsen ||
            a.Trattamenti[k].QFan != b.Trattamenti[k].QFan)
            return false;
    return true;
}

// The classification is checked against the calculations themselves: a
// datum not used changes nothing, a computed one is overwritten whatever was
// typed, and a datum used changes the results.
TEST(DatiUsati, EachSchemeReadsWhatItSaysAndNothingElse) {
    struct Variante {
        int tipo;
        std::uint8_t flgCx, flgQimm;
    };
    // Schemes 3 and 4 always run with flgQimm 1, and scheme 0 is run with each toggle on its own.
    const Variante varianti[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0},
                                 {2, 1, 0}, {3, 0, 1}, {3, 1, 1}, {4, 0, 1}, {5, 0, 0}, {5, 1, 0}};
    for (const Variante& v : varianti) {
        const auto flags = [&v](TLavoro& l) {
            l.flgCx = v.flgCx;
            l.flgQimm = v.flgQimm;
            // The nudge is applied after this derivation, so nudging Clat leaves Cx as it was
            // derived from the unnudged Clat.
            if (v.flgCx == 1)
                l.Cx = l.Clat / 2.5; // the same load in g/s, about
        };
        const TLavoro base = test::corsaImpianto(v.tipo, flags);
        ASSERT_EQ(base.CodiceErrore, 0) << v.tipo;
        for (const auto& [nome, membro] : Membri) {
            const TLavoro altro = test::corsaImpianto(v.tipo, [&](TLavoro& l) {
                flags(l);
                // Scaling and shifting changes even a zero field: 25 becomes 23.95 and 0 becomes
                // 0.2.
                l.*membro = l.*membro * 0.95 + 0.2;
            });
            const std::string caso = std::string(nome) + " in " + std::to_string(v.tipo) +
                                     " flgCx " + std::to_string(v.flgCx) + " flgQimm " +
                                     std::to_string(v.flgQimm);
            // The classification is read from the base run because it depends on the scheme and on
            // the flags just set.
            switch (usoDato(base, nome)) {
            case UsoDato::NonUsato:
                EXPECT_TRUE(stessiRisultati(base, altro)) << caso;
                break;
            case UsoDato::Calcolato:
                // A computed field is overwritten by the run, so the typed nudge must not survive
                // into the result.
                EXPECT_EQ(base.*membro, altro.*membro) << caso;
                break;
            case UsoDato::Dato:
                EXPECT_FALSE(stessiRisultati(base, altro)) << caso;
                break;
            }
        }
    }
}

TEST(DatiUsati, ListsFollowTheSchemeAndItsToggles) {
    const TLavoro c = test::corsaImpianto(2);
    const auto nonUsatiC = datiPerUso(c, UsoDato::NonUsato);
    // Vector equality, so the order of the names matters as well as which names appear.
    EXPECT_EQ(nonUsatiC, (std::vector<std::string_view>{"Cx", "Qrinn", "URD", "tH2O"}));
    const TLavoro d = test::corsaImpianto(3, [](TLavoro& l) { l.flgQimm = 1; });
    EXPECT_EQ(usoDato(d, "tbsImm"), UsoDato::NonUsato);
    EXPECT_EQ(usoDato(d, "Qimm"), UsoDato::Dato);
    TLavoro manuale;
    manuale.TipoImpianto = 6;
    // A default work with TipoImpianto 6 is never run; with no scheme in use, no datum is reported
    // as unused.
    EXPECT_TRUE(datiPerUso(manuale, UsoDato::NonUsato).empty());
}

} // namespace
} // namespace tarvelo
