/*
 * Tests the text that testoRisult builds from a computed work and the RISULT.TXT file that
 * ScriviRisult writes. The text is made of CRLF-terminated lines, one block per real treatment,
 * each block ending with a blank line. Plant-level lines come after the blocks. When the work
 * carries an error code, the text is replaced by that code's message alone. The Log fixture
 * mirrors the treatment tests: it sets the pressure and the chart minimum, and nuovo places a
 * default treatment in slot k.
 */
#include "engine/moist_air.h"
#include "support/temp_dir.h"
#include "treatments/risult_log.h"
#include "treatments/treatment_calc.h"
#include "treatments/treatment_defaults.h"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Splits at each "\r\n"; a terminated text gives no empty final element, so the "" expected in the
// blocks is the blank line closing each block.
std::vector<std::string> righe(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

class Log : public ::testing::Test {
  protected:
    void SetUp() override {
        Patm = 101325;
        l.TipoImpianto = 6;
        l.TestataChart.tbsMin = -5;
    }
    TTrattamento& nuovo(int k, std::uint8_t tipo) {
        TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k - 1)];
        t.Tipo = tipo;
        impostaDatiDefault(tipo, t.Dati, 0);
        t.Dati.PuntoPortata = -1;
        // NumTrattamenti grows to cover slot k but never shrinks when an earlier slot is filled.
        l.NumTrattamenti = static_cast<std::uint8_t>(std::max<int>(l.NumTrattamenti, k));
        return t;
    }
    TLavoro l;
};

TEST_F(Log, TheCoilsWorkedExampleIsAFifteenLineBlock) {
    nuovo(1, TipoBatteriaFredda);
    l.NumTrattamenti = 2;
    // The second record is the coil's extension line; the expected block shows it adds no lines of
    // its own.
    l.Trattamenti[1].Tipo = TipoUnione;
    ASSERT_EQ(BtnCalcolaClick(l, 1, {1, 2, 3}).errore, 0);
    const auto r = righe(testoRisult(l));
    const std::vector<std::string> expected = {
        "--RAFF. CON DEUMIDIFICAZIONE--",
        "Qs = 32.000 kW ; calore sottratto all'aria",
        "Qt = 44.000 kW ; calore sottratto all'aria",
        "Qs/Qt = 0.727",
        "qx = 4.717 g/s",
        "dh/dx = 9.328",
        "fs = 0.780 ; fattore di contatto",
        "qmA  =2.7782 kg/s  ; portata massica",
        "qvA  =8650 m3/h  ; portata volumica reale (al volume specifico del punto)",
        "qmB  =2.7782 kg/s  ; portata massica",
        "qvB  =8303 m3/h  ; portata volumica reale (al volume specifico del punto)",
        "dt = 11.25 K",
        "dx = 1.70 g/kg",
        "dh = 15.838 kJ/kg",
        "",
    };
    EXPECT_EQ(r, expected); // the extension line gets no block, manual work no qv/vol
}

TEST_F(Log, MixingBlockAndPlantLines) {
    nuovo(1, TipoMiscela);
    BtnCalcolaClick(l, 1, {1, 2, 3});
    // With point B's name cleared, its flow line shows no letter after "qm".
    l.Punti[1].Nome.assegna("");
    auto r = righe(testoRisult(l));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], "--MISCELA--");
    EXPECT_EQ(r[1], "qmA  =1.2000 kg/s  ; portata massica");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(r[3].rfind("qm  =1.5778", 0), 0u); // a point without a name
    EXPECT_EQ(r[5], "");

    l.TipoImpianto = 0;
    // A non-zero QvVol, with TipoImpianto 0, adds a final line with the air changes.
    l.QvVol = 7.25;
    r = righe(testoRisult(l));
    EXPECT_EQ(r.back(), "qv/vol = 7.250 ; n\xB0 ricircoli (aria normale, 0.816 m3/kg)");

    // A non-zero error code replaces the whole text with its message; the message for code 4
    // includes the zone volume.
    l.CodiceErrore = 4;
    l.Volume = 0;
    EXPECT_EQ(testoRisult(l),
              "Il volume della zona (0,0 m3) deve essere maggiore di zero\r\n"); // only the message
    l.CodiceErrore = 209;
    EXPECT_EQ(testoRisult(l), "La tbsD non dovrebbe superare i 45\xB0"
                              "C\r\n");

    l.NumTrattamenti = 0;
    l.CodiceErrore = 0;
    EXPECT_EQ(testoRisult(l), "");
}

// The file is written into the folder given by the prefix, and its bytes must match testoRisult
// exactly. A prefix naming a folder that does not exist must fail.
TEST_F(Log, WrittenWholeIntoTheWorksFolder) {
    test::TempDir dir;
    nuovo(1, TipoRiscaldamento);
    BtnCalcolaClick(l, 1, {1, 2, 0});
    ASSERT_TRUE(ScriviRisult(l, dir.prefix()).ok);
    const auto bytes = test::TempDir::read(dir.file("RISULT.TXT"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testoRisult(l));
    EXPECT_NE(
        testoRisult(l).find("--RISCALDAMENTO--\r\nQs = 10.000 kW ; calore fornito all'aria\r\n"),
        std::string::npos);
    EXPECT_FALSE(ScriviRisult(l, dir.prefix() + "manca/").ok);
}

} // namespace
} // namespace tarvelo
