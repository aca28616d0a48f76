/*
 * Tests the stato command, which computes one moist-air state from two given quantities, and its
 * --csv batch mode, driving it through runCommandLine with an empty context and in-memory streams.
 * Helpers pull a number out of the JSON output and split the output into lines and CSV cells.
 * Single-state tests cover the text table, the JSON precision, the pressure from altitude or
 * given, every accepted pair and the Italian error messages. Batch tests check row alignment and
 * bad rows, and call runStatoBatch directly to compare output across thread counts and to stop
 * reading when the output fails. The StatoFiles fixture gives each test a temporary folder of its
 * own for the file cases.
 */
#include "app/cli/command_line.h"
#include "app/cli/stato_batch.h"
#include "app/cli/stato_command.h"
#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::cli {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Patm is set back to 101325 Pa after every run, so that a run with --quota or --patm leaves no
// other pressure behind for the next test.
Outcome run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = runCommandLine(args, CommandLineContext{}, in, out, err);
    Patm = 101325.0;
    return {code, out.str(), err.str()};
}

// Looks for the quoted key followed by ": " and parses from there; the +4 skips the two quotes,
// the colon and the space, and stod stops at the following comma. For '"tbs": 25.0,' it gives
// 25.0. A missing key gives NaN, so any EXPECT_NEAR against it fails.
double jsonNumber(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\": ");
    return at == std::string::npos ? std::nan("") : std::stod(json.substr(at + key.size() + 4));
}

// Splits on newlines; a trailing newline adds no empty last line, so "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);)
        result.push_back(line);
    return result;
}

// getline drops the empty cell after a trailing comma, so it is added back: ",," gives three empty
// cells. This is what lets a failed batch row of eleven commas count as twelve cells.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');)
        result.push_back(cell);
    if (!line.empty() && line.back() == ',')
        result.emplace_back();
    return result;
}

TEST(StatoCommand, TableShowsTheCalculatorValues) {
    const Outcome r = run({"stato", "--tbs", "25", "--ur", "50"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole table, byte for byte, at sea level: numbers are rounded per row to the table's
    // precision.
    const std::string expected = "Stato dell'aria umida\n"
                                 "Pressione atmosferica 101325 Pa, quota 0 m (atmosfera standard)\n"
                                 "\n"
                                 "  tbs        25.0  [°C]     temperatura a bulbo secco\n"
                                 "  tbu        17.9  [°C]     temperatura a bulbo umido\n"
                                 "  x           9.9  [g/kg]   umidità specifica\n"
                                 "  h        50.310  [kJ/kg]  entalpia specifica\n"
                                 "  UR           50  [%]      umidità relativa\n"
                                 "  tdp        13.9  [°C]     temperatura di rugiada\n"
                                 "  rd        1.165  [kg/m³]  densità dell'aria secca\n"
                                 "  rm        1.177  [kg/m³]  densità dell'aria umida\n"
                                 "  vd        0.858  [m³/kg]  volume specifico dell'aria secca\n"
                                 "  Pv         1585  [Pa]     pressione parziale del vapore\n"
                                 "  Psat       3169  [Pa]     pressione di saturazione\n";
    EXPECT_EQ(r.out, expected);
}

TEST(StatoCommand, EveryPairAndUnitGivesTheSameState) {
    // 25 °C, 50 %: x 9.8816 g/kg, h 50.3098 kJ/kg, tbu 17.889, vd 0.85808.
    const std::vector<std::vector<std::string>> pairs = {
        {"--tbs", "25", "--ur", "50"},        {"--tbs", "25", "--tbu", "17.888898"},
        {"--tbs", "25", "--x", "9.8816"},     {"--tbs=25", "--h=50,3098"},
        {"--tbs", "25", "--vd", "0.8580821"}, {"--tbs", "25", "--rd", "1.1653896"},
        {"--x", "9.8816", "--h", "50.3098"},  {"--x", "9.8816", "--ur", "50"},
    };
    // The = form and the decimal comma in --h=50,3098 must parse like the spaced form with a dot.
    for (const auto& pair : pairs) {
        std::vector<std::string> args = {"stato", "--json"};
        args.insert(args.end(), pair.begin(), pair.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.code, ExitOk) << pair[0] << " " << pair.back() << ": " << r.err;
        EXPECT_NEAR(jsonNumber(r.out, "tbs"), 25.0, 2e-5) << r.out;
        // JSON x is in kg/kg, so 9.8816 g/kg is compared as 0.0098816.
        EXPECT_NEAR(jsonNumber(r.out, "x"), 0.0098816, 2e-7) << r.out;
        EXPECT_NEAR(jsonNumber(r.out, "UR"), 50.0, 2e-3) << r.out;
        EXPECT_NEAR(jsonNumber(r.out, "tbu"), 17.8889, 3e-4) << r.out;
    }
}

TEST(StatoCommand, JsonCarriesFullPrecisionInRecordUnits) {
    const Outcome r = run({"stato", "--tbs", "25", "--ur", "50", "--json"});
    ASSERT_EQ(r.code, ExitOk);
    // tbs and UR come back as given, with .0 added; the last key closes the object.
    for (const char* key : {"\"tbs\": 25.0,", "\"UR\": 50.0,", "\"tbu\": ", "\"x\": ", "\"h\": ",
                            "\"v\": ", "\"tdp\": ", "\"rhoSecca\": ", "\"rhoUmida\": ", "\"Pv\": ",
                            "\"Psat\": ", "\"Patm\": 101325.0}"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
    // x in kg/kg and h in J/kg, read back to the same double.
    const auto xAt = r.out.find("\"x\": ") + 5;
    const double x = std::stod(r.out.substr(xAt));
    EXPECT_NEAR(x, 0.0098816, 5e-8);
    const auto hAt = r.out.find("\"h\": ") + 5;
    EXPECT_NEAR(std::stod(r.out.substr(hAt)), 50309.8, 0.05);
    // The x text up to its comma is longer than 12 characters, so the JSON is not rounded to the
    // table's precision.
    EXPECT_GT(r.out.substr(xAt, r.out.find(',', xAt) - xAt).size(), 12u);
}

TEST(StatoCommand, PressureFromAltitudeOrGiven) {
    Outcome r = run({"stato", "--tbs", "25", "--ur", "50", "--quota", "1500", "--json"});
    ASSERT_EQ(r.code, ExitOk);
    // 1500 m of altitude gives 84684.5 Pa, printed in the JSON and in the table's heading.
    EXPECT_NE(r.out.find("\"Patm\": 84684.5}"), std::string::npos) << r.out;
    r = run({"stato", "--tbs", "25", "--ur", "50", "--quota", "1500"});
    EXPECT_NE(r.out.find("Pressione atmosferica 84684.5 Pa, quota 1500 m\n"), std::string::npos)
        << r.out;
    // A given pressure is shown with the altitude the standard atmosphere puts at it: 89874 Pa is
    // 1000 m.
    r = run({"stato", "--tbs", "25", "--ur", "50", "--patm", "89874"});
    EXPECT_NE(r.out.find("89874 Pa, quota 1000 m (atmosfera standard)"), std::string::npos);
    // Lower pressure, same UR: more water per kg of dry air.
    EXPECT_NE(r.out.find("x          11.2"), std::string::npos) << r.out;
}

TEST(StatoCommand, AirAtOrAboveBoilingHasItsWetBulb) {
    const struct {
        std::vector<std::string> args;
        const char* riga;
    } casi[] = {
        {{"stato", "--tbs", "99.9", "--ur", "1"}, "  tbu        33.8  [°C]"}, // boils at 99.974
        {{"stato", "--tbs", "120", "--ur", "1", "--patm", "25000"}, "  tbu        25.9  [°C]"},
    };
    // The second case is at 25000 Pa, well below sea level, yet tbu must still come out and the
    // run succeed.
    for (const auto& c : casi) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, ExitOk) << c.args[2] << ": " << r.err;
        EXPECT_NE(r.out.find(c.riga), std::string::npos) << r.out;
    }
}

TEST(StatoCommand, BadInputIsExplainedInItalian) {
    const struct {
        std::vector<std::string> args;
        const char* words;
    } cases[] = {
        {{"stato", "--tbs", "25", "--umido", "3"}, "opzione sconosciuta: --umido"},
        {{"stato", "--tbs", "25"}, "manca la seconda grandezza"},
        {{"stato"}, "nessuna grandezza"},
        {{"stato", "--tbs", "25", "--ur", "50", "--x", "9"}, "troppe grandezze"},
        {{"stato", "--ur", "50", "--h", "40"}, "non supportata"},
        {{"stato", "--x", "9", "--tbu", "20"}, "non supportata"},
        {{"stato", "--tbs", "venti", "--ur", "50"}, "valore non numerico per --tbs: \"venti\""},
        {{"stato", "--tbs", "25", "--ur"}, "manca il valore"},
        {{"stato", "--tbs", "25", "--ur", "50", "--ur", "40"}, "opzione ripetuta"},
        {{"stato", "--tbs", "25", "--ur", "-5"}, "umidità relativa non può essere negativa"},
        {{"stato", "--tbs", "25", "--x", "-1"}, "umidità specifica non può essere negativa"},
        {{"stato", "--tbs", "25", "--ur", "50", "--patm", "0"}, "tra 25000 e 115000 Pa"},
        {{"stato", "--tbs", "25", "--ur", "50", "--patm", "-5"}, "tra 25000 e 115000 Pa"},
        {{"stato", "--tbs", "25", "--ur", "50", "--patm", "1e300"}, "tra 25000 e 115000 Pa"},
        {{"stato", "--tbs", "25", "--ur", "50", "--quota", "40000"}, "quota"},
        {{"stato", "--tbs", "25", "--ur", "50", "--quota", "-1e6"}, "tra -500 e 10000 m"},
        {{"stato", "--tbs", "25", "--ur", "50", "--patm", "1e5", "--quota", "0"}, "entrambe"},
        {{"stato", "--tbs", "70", "--ur", "100", "--patm", "25000"}, "non è inferiore"},
        {{"stato", "--tbs", "1e300", "--ur", "50"}, "fuori dal campo di validità"},
        {{"stato", "--tbs", "-300", "--ur", "50"}, "fuori dal campo di validità"},
        {{"stato", "--tbs", "25", "--sat=1"}, "non vuole un valore"},
        {{"stato", "--csv", "x.csv", "--tbs", "3"}, "si leggono dal file"},
        {{"stato", "--tbs", "25", "--ur", "50", "--thread", "2"}, "--thread vale solo con --csv"},
        {{"stato", "--csv", "x.csv", "--thread", "0"}, "da 1 a 256"},
        {{"stato", "--csv", "x.csv", "--thread", "1.5"}, "da 1 a 256"},
        {{"frulla"}, "comando sconosciuto"},
    };
    // Every refused case exits with ExitBadInput and writes nothing to standard output; only a
    // fragment of the message is matched.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, ExitBadInput) << c.words;
        EXPECT_EQ(r.out, "") << c.words;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.words << " not in: " << r.err;
    }
}

TEST(StatoCommand, SupersaturatedInputIsComputedWithAWarning) {
    const Outcome r = run({"stato", "--tbs", "20", "--ur", "110", "--json"});
    EXPECT_EQ(r.code, ExitOk);
    EXPECT_NE(r.err.find("attenzione: aria soprassatura"), std::string::npos) << r.err;
    // The UR is kept as given, 110, not cut down to 100.
    EXPECT_NE(r.out.find("\"UR\": 110"), std::string::npos) << r.out;
}

TEST(StatoCommand, HelpAndVersion) {
    Outcome r = run({"--help"});
    EXPECT_EQ(r.code, ExitOk);
    EXPECT_NE(r.out.find("stato"), std::string::npos);
    r = run({"stato", "--help"});
    EXPECT_EQ(r.code, ExitOk);
    EXPECT_NE(r.out.find("--quota M"), std::string::npos);
    r = run({});
    EXPECT_EQ(r.code, -1); // no sub-command: the desktop program starts
}

TEST(StatoBatch, OneRowPerInputRowWithEveryKey) {
    // The blank line is skipped and the CRLF ending accepted, so three data rows give the header
    // plus three lines.
    const std::string csv = "tbs,UR\n25,50\n\n30,40\n-5,80\r\n";
    const Outcome r = run({"stato", "--csv", "-"}, csv);
    ASSERT_EQ(r.code, ExitOk) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u);
    // The input columns first, then every other key in the JSON order: twelve columns in all.
    EXPECT_EQ(out[0], "tbs,UR,tbu,x,h,v,tdp,rhoSecca,rhoUmida,Pv,Psat,Patm");
    const auto row = cells(out[1]);
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[0], "25");
    EXPECT_EQ(row[1], "50");
    EXPECT_NEAR(std::stod(row[2]), 17.889, 5e-4);
    EXPECT_NEAR(std::stod(row[3]), 0.0098816, 5e-8);
    // With no Patm column the row carries the default pressure, 101325.
    EXPECT_EQ(row[11], "101325");
    EXPECT_EQ(cells(out[3])[0], "-5");

    // Same numbers as the single-state JSON, digit for digit.
    const Outcome single = run({"stato", "--tbs", "25", "--ur", "50", "--json"});
    // row[2] is tbu and row[4] is h; the JSON must hold the same text followed by a comma.
    EXPECT_NE(single.out.find("\"tbu\": " + row[2] + ","), std::string::npos);
    EXPECT_NE(single.out.find("\"h\": " + row[4] + ","), std::string::npos);
}

TEST(StatoBatch, PressureColumnAndItalianSeparators) {
    // A UTF-8 byte order mark, semicolons and decimal commas, all accepted as one dialect.
    const std::string csv = "\xEF\xBB\xBF"
                            "x;h;Patm\n0,01;50000;84684,5\n0,01;50000;\n";
    const Outcome r = run({"stato", "--csv", "-", "--quota", "1000"}, csv);
    ASSERT_EQ(r.code, ExitOk) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(cells(out[1])[11], "84684.5");
    EXPECT_EQ(cells(out[2])[11], "89874"); // empty cell: the pressure of --quota
}

TEST(StatoBatch, BadRowsAreNamedAndLeftEmptyTheRestIsComputed) {
    const std::string csv = "tbs,tbu\n25,18\n25,abc\n25\n40,5\n20,15\n";
    const Outcome r = run({"stato", "--csv", "-"}, csv);
    EXPECT_EQ(r.code, ExitBadInput);
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(cells(out[1])[0], "25");
    // A failed row stays in place as twelve empty cells, so output lines keep matching input
    // lines.
    EXPECT_EQ(out[2], ",,,,,,,,,,,");
    EXPECT_EQ(out[3], ",,,,,,,,,,,");
    EXPECT_EQ(out[4], ",,,,,,,,,,,");
    EXPECT_EQ(cells(out[5])[0], "20");
    EXPECT_NE(r.err.find("riga 3: valore non numerico in tbu: \"abc\""), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("riga 4: attese 2 colonne, trovate 1"), std::string::npos);
    EXPECT_NE(r.err.find("riga 5: stato impossibile"), std::string::npos);
    EXPECT_NE(r.err.find("3 righe su 5 non calcolate"), std::string::npos);
}

TEST(StatoBatch, TheSameBytesOnAnyNumberOfThreads) {
    // Rows over several blocks, with bad rows, warnings and pressures of
    // their own scattered among them.
    std::string csv = "tbs;UR;Patm\n";
    for (int i = 0; i < 9000; ++i) {
        if (i % 997 == 0)
            csv += "25;x;\n";
        else if (i % 1301 == 0)
            csv += "25;150;\n";
        else
            csv += std::to_string(-10 + i % 55) + ";" + std::to_string(5 + i % 90) + ";" +
                   (i % 3 == 0 ? "80000" : "") + "\n";
    }
    std::string attesoOut, attesoErr;
    // The one-thread run is the reference; every other count must give the same output and error
    // text.
    for (const int fili : {1, 2, 3, 8}) {
        std::istringstream in(csv);
        std::ostringstream out, err;
        // 101325 is the pressure used for rows whose Patm cell is empty.
        const BatchSummary s = runStatoBatch(in, out, err, 101325.0, fili);
        EXPECT_EQ(s.rows, 9000);
        EXPECT_EQ(s.failed, 10);
        if (fili == 1) {
            attesoOut = out.str();
            attesoErr = err.str();
            EXPECT_NE(attesoErr.find("riga 1303: attenzione"), std::string::npos) << attesoErr;
            continue;
        }
        EXPECT_EQ(out.str(), attesoOut) << fili;
        EXPECT_EQ(err.str(), attesoErr) << fili;
    }
}

TEST(StatoBatch, AnOutputThatRefusesTheRowsStopsTheReading) {
    // A full disk or a file past its size limit: the rows read after the
    // output has failed would go nowhere, and an endless input (a pipe that
    // never ends) would be read for ever.
    struct Rifiuta : std::streambuf {
        // Every write fails, so the output stream goes bad at its first flush.
        int_type overflow(int_type) override { return traits_type::eof(); }
    } rifiuta;
    std::ostream out(&rifiuta);
    std::string csv = "tbs,UR\n";
    for (int i = 0; i < 400000; ++i)
        csv += "20,50\n";
    for (const int fili : {1, 4}) {
        std::istringstream in(csv);
        std::ostringstream err;
        const BatchSummary s = runStatoBatch(in, out, err, 101325.0, fili);
        EXPECT_FALSE(out.good());
        // Of 400000 rows, fewer than 100000 may be read: reading must stop soon after the output
        // fails, with one thread or several.
        EXPECT_LT(s.rows, 100000) << fili;
        // Clears the failed state so the next thread count starts with a good stream.
        out.clear();
    }
}

TEST(StatoBatch, HeaderMustNameASupportedPair) {
    const struct {
        const char* csv;
        const char* words;
    } cases[] = {
        {"", "vuoto"},
        {"tbs,UR,x\n25,50,0.01\n", "coppia ammessa"},
        {"UR,h\n50,40000\n", "coppia ammessa"},
        {"tbs,nome\n25,a\n", "colonna sconosciuta \"nome\""},
        {"tbs,tbs\n1,2\n", "colonna ripetuta tbs"},
    };
    for (const auto& c : cases) {
        const Outcome r = run({"stato", "--csv", "-"}, c.csv);
        EXPECT_EQ(r.code, ExitBadInput) << c.csv;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
}

class StatoFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test's name make the folder name, so two tests never share a
        // folder.
        dir =
            std::filesystem::temp_directory_path() /
            ("tarvelo-stato-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        // Read in binary so line endings come back exactly as written.
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::filesystem::path dir;
};

TEST_F(StatoFiles, WritesTheOutputFileWholeAndNeverOverTheInput) {
    const auto input = dir / "ingresso.csv";
    const auto output = dir / "uscita.csv";
    // The temporary stream writes and closes the file by the end of the statement.
    std::ofstream(input) << "tbs,x\n20,0.007\n";
    Outcome r = run({"stato", "--csv", input.string(), "--out", output.string()});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(read(output)).size(), 2u);
    // Nothing else may be left in the folder next to the input and the output.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(e.path() == input || e.path() == output) << e.path();

    // An --out equal to the --csv input is refused, and the input stays as it was.
    r = run({"stato", "--csv", input.string(), "--out", input.string()});
    EXPECT_EQ(r.code, ExitBadInput);
    EXPECT_EQ(read(input), "tbs,x\n20,0.007\n");

    // A header that cannot be used leaves an existing output untouched.
    std::ofstream(input) << "tbs,zz\n1,2\n";
    r = run({"stato", "--csv", input.string(), "--out", output.string()});
    EXPECT_EQ(r.code, ExitBadInput);
    EXPECT_EQ(lines(read(output)).size(), 2u);

    // A missing input file is an input/output error, ExitIo, not bad input.
    r = run({"stato", "--csv", (dir / "manca.csv").string()});
    EXPECT_EQ(r.code, ExitIo);
    EXPECT_NE(r.err.find("impossibile aprire"), std::string::npos);
}

} // namespace
} // namespace tarvelo::cli

namespace tarvelo::cli {
namespace {

// `--unita ip` before the command: the values typed in °F, gr/lb, Btu/lb,
// ft³/lb, psia and ft reach the same state as their SI equivalents, and the
// JSON gives it back in those units; another system or command is refused.
TEST(StatoCommand, UnitaIpDatiERisultati) {
    // 75 °F is 23.888… °C: the SI run is the reference state.
    const Outcome si = run({"stato", "--tbs", "23.88888888888889", "--ur", "50", "--json"});
    const Outcome r = run({"--unita", "ip", "stato", "--tbs", "75", "--ur", "50", "--json"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_NEAR(jsonNumber(r.out, "tbs"), 75, 1e-9);
    EXPECT_NEAR(jsonNumber(r.out, "x"), jsonNumber(si.out, "x"), 1e-12); // lb/lb
    EXPECT_NEAR(jsonNumber(r.out, "h"), jsonNumber(si.out, "h") / 2326 + 7.689, 0.002);
    EXPECT_NEAR(jsonNumber(r.out, "v"), jsonNumber(si.out, "v") * 16.01846, 1e-4);
    EXPECT_NEAR(jsonNumber(r.out, "Patm"), 14.69595, 1e-5);
    // tdp is the SI value converted to °F: times 1.8 plus 32.
    EXPECT_NEAR(jsonNumber(r.out, "tdp"), jsonNumber(si.out, "tdp") * 1.8 + 32, 1e-9);
    // Every other input of the pair back to the same state.
    const double x = jsonNumber(r.out, "x") * 7000, h = jsonNumber(r.out, "h");
    const double tbu = jsonNumber(r.out, "tbu"), v = jsonNumber(r.out, "v");
    // Each quantity paired with 75 °F must lead back to UR 50; to_string keeps six decimals, hence
    // the 1e-3 tolerance.
    for (const auto& [opzione, valore] : {std::pair{"--x", x}, std::pair{"--h", h},
                                          std::pair{"--tbu", tbu}, std::pair{"--vd", v}}) {
        const Outcome o =
            run({"--unita=ip", "stato", "--tbs", "75", opzione, std::to_string(valore), "--json"});
        ASSERT_EQ(o.code, ExitOk) << opzione << o.err;
        EXPECT_NEAR(jsonNumber(o.out, "UR"), 50, 1e-3) << opzione;
    }
    // Altitude in feet, pressure in psia.
    const Outcome q =
        run({"--unita", "ip", "stato", "--tbs", "75", "--ur", "50", "--quota", "5000"});
    EXPECT_NE(q.out.find("psia"), std::string::npos) << q.out;
    EXPECT_NE(q.out.find("quota 5000 ft"), std::string::npos) << q.out;
    EXPECT_NE(q.out.find("[°F]"), std::string::npos);
    EXPECT_NE(q.out.find("[gr/lb]"), std::string::npos);
    EXPECT_NE(q.out.find("[Btu/lb]"), std::string::npos);

    // An unknown unit system is refused as bad input.
    EXPECT_EQ(run({"--unita", "imperiali", "stato", "--tbs", "75", "--ur", "50"}).code,
              ExitBadInput);
    // --unita ip is refused with any other command, and the message names the option.
    const Outcome altro = run({"--unita", "ip", "clima", "x.epw"});
    EXPECT_EQ(altro.code, ExitBadInput);
    EXPECT_NE(altro.err.find("--unita ip"), std::string::npos);
    // SI as always: the same bytes as without the option.
    EXPECT_EQ(run({"--unita", "si", "stato", "--tbs", "25", "--ur", "50"}).out,
              run({"stato", "--tbs", "25", "--ur", "50"}).out);
}

} // namespace
} // namespace tarvelo::cli
