/*
 * Tests the `comfort` subcommand by running it through `runCommandLine` with in-memory streams and
 * checking the exit code, stdout and stderr. Point mode takes an air temperature and exactly one
 * humidity quantity and prints PMV, PPD and a category, as an aligned table or as JSON. Zone mode
 * (`--zona`) prints the comfort zone as vertices. Every run goes through `run`, which restores the
 * atmospheric pressure afterwards, so tests do not depend on each other's `--patm` or `--quota`.
 */
#include "app/cli/command_line.h"
#include "app/cli/json_writer.h"
#include "app/cli/stato_command.h"
#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::cli {
namespace {

// Result of one command run: the exit code and everything written to stdout and stderr.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Takes the options by value so the subcommand name can be put in front; callers list only the
// options.
Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), "comfort");
    // Input stays empty; the command is never given anything to read.
    std::istringstream in;
    std::ostringstream out, err;
    const int code = runCommandLine(args, CommandLineContext{}, in, out, err);
    // Options such as `--patm` and `--quota` change the shared `Patm`. Resetting it after every
    // run keeps later runs at standard pressure, which the sea-level expectations below rely on.
    Patm = PatmStandard;
    return {code, out.str(), err.str()};
}

// Meant only for runs with `--json`; the table output is not JSON.
Json json(const Outcome& r) {
    return Json::parse(r.out);
}

TEST(ComfortCommand, TableOfThePublishedExample) {
    // ISO 7730:2005 Table D.1, first row: PMV -0.75, PPD 17 %.
    const Outcome r = run({"--tbs", "22", "--ur", "60"});
    // Streaming `r.err` shows the command's own error text if it fails.
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string expected =
        "Comfort termico (ISO 7730)\n"
        "Pressione atmosferica 101325 Pa, quota 0 m (atmosfera standard)\n"
        "\n"
        "  tbs           22.0  [°C]   temperatura dell'aria\n"
        "  trm           22.0  [°C]   temperatura media radiante\n"
        "  UR              60  [%]    umidità relativa\n"
        "  x              9.9  [g/kg] umidità specifica\n"
        "  Pv            1587  [Pa]   pressione del vapore\n"
        "  vel           0.10  [m/s]  velocità relativa dell'aria\n"
        "  met           1.20  [met]  metabolismo\n"
        "  clo           0.50  [clo]  isolamento dell'abbigliamento\n"
        "\n"
        "  PMV          -0.75         voto medio previsto\n"
        "  PPD           16.9  [%]    percentuale prevista di insoddisfatti\n"
        "  Categoria fuori categoria\n";
    // Compared byte for byte, so any change to wording, rounding, column widths, units or the
    // blank lines breaks this test. Here PMV -0.75 yields no category even though 9.9 g/kg is
    // under the humidity limit.
    EXPECT_EQ(r.out, expected);
}

TEST(ComfortCommand, AStateBeyondTheHumidityLimitsIsInNoCategory) {
    // By PMV alone 20 °C / 90 % would be category I and 25 °C / 70 % II;
    // both hold more than the zones' default 12 g/kg.
    const struct {
        std::vector<std::string> args;
        const char* categoria;
        // The else branch below asserts that the "fuori da ogni categoria" text is absent.
        const char* avviso; // empty: none
    } cases[] = {
        {{"--tbs", "20", "--ur", "90", "--clo", "1", "--met", "1.3"},
         "fuori categoria",
         "sopra il limite di 12,0 g/kg"},
        {{"--tbs", "25", "--ur", "70"}, "fuori categoria", "sopra il limite di 12,0 g/kg"},
        {{"--tbs", "25", "--ur", "70", "--x-max", "15"}, "II", ""},
        {{"--tbs", "25", "--ur", "50", "--ur-max", "45"},
         "fuori categoria",
         "UR 50,0 % sopra il limite del 45,0 %"},
        {{"--tbs", "25", "--ur", "50", "--x-min", "10"},
         "fuori categoria",
         "sotto il limite di 10,0 g/kg"},
    };
    // Each case is run as JSON; the category is read from the parsed object.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Outcome r = run(args);
        ASSERT_EQ(r.code, ExitOk) << r.err;
        const Json j = json(r);
        // On failure, `args[1]` and `args[3]` show the temperature and humidity value given.
        EXPECT_EQ(j["Categoria"], c.categoria) << c.args[1] << " " << c.args[3];
        // The warning is searched for in the whole JSON text, not in a particular member.
        const std::string avvisi = r.out;
        if (*c.avviso)
            EXPECT_NE(avvisi.find(c.avviso), std::string::npos) << avvisi;
        else
            EXPECT_EQ(avvisi.find("fuori da ogni categoria"), std::string::npos) << avvisi;
    }
}

// The four ways describe the same air state, so each must give the same vote, category and an
// empty warning list. `--h` is written with a decimal comma, so the parser must accept both
// separators.
TEST(ComfortCommand, JsonMembersAndEveryWayOfGivingTheHumidity) {
    // 23.5 °C, 60 %, radiant 25.5 °C: Table D.1 gives PMV -0.01 (category I).
    const std::vector<std::vector<std::string>> ways = {
        {"--ur", "60"}, {"--x", "10.9044"}, {"--tbu", "18.4306"}, {"--h", "51,3017"}};
    for (const auto& way : ways) {
        std::vector<std::string> args = {"--tbs", "23.5", "--trm", "25.5", "--json"};
        // The humidity option is appended after `--json`; option order must not matter.
        args.insert(args.end(), way.begin(), way.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.code, ExitOk) << way[0] << ": " << r.err;
        const Json j = json(r);
        EXPECT_NEAR(j["PMV"].get<double>(), -0.01, 0.01) << way[0];
        EXPECT_NEAR(j["PPD"].get<double>(), 5.0, 0.1) << way[0];
        EXPECT_EQ(j["Categoria"], "I") << way[0];
        // `Avvisi` is always present as an array, even when it is empty.
        EXPECT_TRUE(j["Avvisi"].is_array() && j["Avvisi"].empty()) << way[0];
        // The JSON object must start with the PMV member, so member order is part of the output
        // format.
        EXPECT_EQ(r.out.rfind("{\"PMV\": ", 0), 0u) << r.out;
    }
}

TEST(ComfortCommand, OptionsOfTheOccupantsAndThePressureChangeTheVote) {
    // Given the humidity ratio, a lower pressure means less vapour pressure.
    const std::vector<std::string> state = {"--tbs", "24", "--x", "9", "--json"};
    // The base state is fixed by temperature and humidity ratio, not relative humidity. Lowering
    // the pressure therefore lowers the vapour pressure.
    const double base = json(run(state))["PMV"];
    const struct {
        std::vector<std::string> args;
        // +1 means the option must raise PMV; -1 means it must lower it.
        double sign; // of the change
    } cases[] = {
        {{"--met", "1.6"}, 1},     {{"--clo", "1"}, 1},         {{"--vel", "0.4"}, -1},
        {{"--trm", "27"}, 1},      {{"--trm-delta", "-2"}, -1}, {{"--quota", "2000"}, -1},
        {{"--patm", "80000"}, -1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = state;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args);
        ASSERT_EQ(r.code, ExitOk) << c.args[0] << ": " << r.err;
        const double pmv = json(r)["PMV"];
        // The change must go the expected way by more than 0.005. A shift of 0.004 fails even in
        // the right direction, as does any shift the wrong way.
        EXPECT_GT((pmv - base) * c.sign, 0.005) << c.args[0];
    }
    // Given the relative humidity, the vapour pressure and the vote do not
    // depend on the pressure.
    EXPECT_EQ(run({"--tbs", "24", "--ur", "50", "--json"}).out,
              run({"--tbs", "24", "--ur", "50", "--json", "--quota", "1500"}).out);
}

TEST(ComfortCommand, OutsideTheValidityTheVoteComesWithWarnings) {
    // Both 33 °C and 1.5 m/s are out of the validity range, yet the run still succeeds.
    const Outcome r = run({"--tbs", "33", "--ur", "35", "--vel", "1.5", "--json"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    const Json j = json(r);
    // Exactly two warnings, in order: the temperature comes first.
    ASSERT_EQ(j["Avvisi"].size(), 2u);
    EXPECT_NE(j["Avvisi"][0].get<std::string>().find(
                  "temperatura dell'aria 33.0 °C fuori dal campo di validità della norma"),
              std::string::npos);
    // Warnings are also repeated on stderr with the `attenzione` prefix, while the exit code stays
    // `ExitOk`. Note the formats: temperature has one decimal and speed has two.
    EXPECT_NE(r.err.find("tarvelo comfort: attenzione: velocità dell'aria 1.50 m/s fuori dal "
                         "campo di validità della norma"),
              std::string::npos)
        << r.err;
}

// Covers parse errors, sign and zero checks, missing or excess humidity quantities, mutually
// exclusive options, unknown options and zone-only restrictions.
TEST(ComfortCommand, BadInputIsRefusedInItalianWithExitTwo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--tbs", "abc", "--ur", "50"}, "valore non numerico per --tbs"},
        {{"--tbs", "22", "--ur", "50", "--clo", "-0.5"}, "non può essere negativo"},
        {{"--tbs", "22", "--ur", "50", "--vel", "-1"}, "non può essere negativa"},
        {{"--tbs", "22", "--ur", "50", "--met", "0"}, "maggiore di zero"},
        {{"--tbs", "22"}, "manca la seconda grandezza"},
        {{"--ur", "50"}, "manca la temperatura dell'aria"},
        {{"--tbs", "22", "--ur", "50", "--x", "8"}, "troppe grandezze"},
        {{"--tbs", "22", "--x", "-1"}, "umidità specifica non può essere negativa"},
        {{"--tbs", "22", "--ur", "50", "--trm", "20", "--trm-delta", "1"}, "non con entrambe"},
        {{"--tbs", "22", "--ur", "50", "--categoria", "I"}, "solo con --zona"},
        {{"--tbs", "22", "--ur", "50", "--x-min", "9", "--x-max", "8"}, "deve superare la minima"},
        {{"--tbs", "22", "--ur", "50", "--ur-min", "60", "--ur-max", "40"},
         "inferiore alla massima"},
        {{"--tbs", "22", "--ur", "50", "--patm", "90000", "--quota", "100"}, "non con entrambe"},
        {{"--tbs", "22", "--ur", "50", "--velocita", "1"}, "opzione sconosciuta"},
        {{"--zona", "--tbs", "22"}, "con --zona non si indica lo stato"},
        {{"--zona", "--trm", "22"}, "--trm-delta"},
        {{"--zona", "--categoria", "IV"}, "categoria sconosciuta"},
        {{"--zona", "--ur-min", "90", "--ur-max", "95", "--x-max", "6"}, "nessuno stato rispetta"},
        {{"--zona", "--x-min", "12", "--x-max", "8"}, "deve superare la minima"},
        {{"--zona", "--clo", "-1"}, "non può essere negativo"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        // Refused input never prints a partial result on stdout.
        EXPECT_EQ(r.code, ExitBadInput) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        // `rfind(prefix, 0) == 0` is a starts-with test.
        EXPECT_EQ(r.err.rfind("tarvelo comfort: errore: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// Every refusal here must begin with `opzione --` and the option name, and it quotes the value as
// typed (`5,5`, `1e308`). The main message may then show the value normalized, as with `1e+100`,
// and state the allowed range.
TEST(ComfortCommand, ValuesBeyondTheModelAreRefusedNamingOptionValueAndRange) {
    // Each once gave a number (a PMV of -3.98e36, +2.33, -4.28; a zone of
    // 22-26 °C) or a message that named neither the option nor the range.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--tbs", "24", "--x", "5", "--vel", "1e100"},
         "opzione --vel 1e100: la velocità dell'aria 1e+100 m/s è fuori dal campo "
         "di calcolo da 0 a 5 m/s"},
        {{"--tbs", "24", "--x", "5", "--vel", "1e8"}, "opzione --vel 1e8: "},
        {{"--tbs", "24", "--x", "5", "--vel", "5,5"}, "opzione --vel 5,5: "},
        {{"--zona", "--vel", "1e308"}, "opzione --vel 1e308: "},
        {{"--zona", "--met", "1e308"}, "opzione --met 1e308: il metabolismo"},
        {{"--tbs", "24", "--x", "5", "--met", "11"}, "fino a 10 met"},
        {{"--tbs", "24", "--x", "5", "--clo", "1e308"}, "opzione --clo 1e308: "},
        {{"--tbs", "25", "--h", "1e308"},
         "opzione --h 1e308: l'entalpia supera quella dell'aria satura; a 25.0 °C e 101325 Pa va "
         "da 25."},
        {{"--tbs", "25", "--h", "20"},
         "opzione --h 20: l'entalpia è inferiore a quella dell'aria "
         "secca; a 25.0 °C e 101325 Pa va da 25."},
        {{"--tbs", "25", "--x", "1e308"},
         "opzione --x 1e308: l'umidità specifica supera quella "
         "dell'aria satura; a 25.0 °C e 101325 Pa va da 0.000 "
         "g/kg (aria secca) a 20."},
        {{"--tbs", "25", "--ur", "1e308"}, "opzione --ur 1e308: l'umidità relativa supera"},
        {{"--tbs", "25", "--ur", "150"}, "va da 0.0 % (aria secca) a 100.0 % (saturazione)"},
        {{"--tbs", "22", "--tbu", "23"}, "opzione --tbu 23: la temperatura a bulbo umido supera"},
        {{"--tbs", "22", "--tbu", "1e308"}, "opzione --tbu 1e308: "},
        {{"--tbs", "1e308", "--ur", "50"}, "opzione --tbs 1e308: la temperatura dell'aria"},
        {{"--tbs", "25", "--ur", "50", "--trm", "-300"},
         "opzione --trm -300: la temperatura "
         "media radiante"},
        {{"--tbs", "25", "--ur", "50", "--trm-delta", "1e308"}, "opzione --trm-delta 1e308: "},
        {{"--tbs", "25", "--ur", "50", "--patm", "1e308"},
         "opzione --patm 1e308: la pressione atmosferica deve stare tra 25000 e 115000 Pa"},
        {{"--zona", "--quota", "-1e308"}, "opzione --quota -1e308: la quota deve stare tra"},
        {{"--zona", "--ur-max", "150"},
         "opzione --ur-max 150: l'umidità relativa dei limiti "
         "della zona deve stare tra 0 e 100 %"},
        {{"--zona", "--x-max", "1e308"}, "opzione --x-max 1e308: "},
        {{"--zona", "--x-min", "-1"}, "opzione --x-min -1: "},
        // Just past the end: the value as given, not rounded into the range.
        {{"--tbs", "25", "--ur", "50", "--vel", "5.0001"},
         "la velocità dell'aria 5.0001 m/s è fuori dal campo di calcolo da 0 a 5 m/s"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, ExitBadInput) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        // The prefix check is stricter than in the previous test: the message must name the option
        // first.
        EXPECT_EQ(r.err.rfind("tarvelo comfort: errore: opzione --", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The ends are computed: saturated air, the fastest air, the most met.
    for (const std::vector<std::string>& ok :
         {std::vector<std::string>{"--tbs", "25", "--ur", "100"},
          std::vector<std::string>{"--tbs", "25", "--tbu", "25"},
          std::vector<std::string>{"--tbs", "25", "--ur", "50", "--vel", "5", "--met", "10",
                                   "--clo", "4"}}) {
        // Values exactly at the computed ends are accepted: 100 % humidity, wet bulb equal to dry
        // bulb, 5 m/s, 10 met and 4 clo.
        const Outcome r = run(ok);
        EXPECT_EQ(r.code, ExitOk) << r.err;
    }
}

// With no options the zone is category II with default humidity-ratio limits of 0 and 12 g/kg. The
// JSON gives `x` in kg/kg, so 12 g/kg appears as 0.012.
TEST(ComfortCommand, ZoneAsJsonWithVerticesInKilogramsPerKilogram) {
    const Outcome r = run({"--zona", "--json"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    const Json j = json(r);
    EXPECT_EQ(j["Categoria"], "II");
    const Json& v = j["Vertici"];
    // The vertex count is fixed, and indices 0 and 30 are the vertices on the lower and upper
    // humidity-ratio limits.
    ASSERT_EQ(v.size(), 62u);
    EXPECT_EQ(v[0]["x"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(v[30]["x"].get<double>(), 0.012);
    // Every vertex of the default zone lies strictly between 20 and 30 °C.
    for (const Json& p : v) {
        EXPECT_GT(p["tbs"].get<double>(), 20.0);
        EXPECT_LT(p["tbs"].get<double>(), 30.0);
    }
    EXPECT_TRUE(j["Avvisi"].empty());

    // Category and limits: a narrower zone, cut by the relative humidity.
    const Json k = json(run({"--zona", "--json", "--categoria", "i", "--ur-min", "30", "--ur-max",
                             "70", "--clo", "1", "--met", "1,1"}));
    EXPECT_EQ(k["Categoria"], "I");
    // A 30 % lower relative-humidity limit lifts the first vertex above 3 g/kg, so the zone is no
    // longer bounded by dry air.
    EXPECT_GT(k["Vertici"][0]["x"].get<double>(), 0.003);
}

TEST(ComfortCommand, ZoneAtAltitudeDiffersFromSeaLevel) {
    const Json sea = json(run({"--zona", "--json"}));
    const Json high = json(run({"--zona", "--json", "--quota", "1500"}));
    // Changing the pressure moves the vertices but does not change how many there are.
    ASSERT_EQ(sea["Vertici"].size(), high["Vertici"].size());
    // At 1500 m the vertex on the upper humidity-ratio limit must sit more than 0.1 K warmer than
    // at sea level.
    EXPECT_GT(high["Vertici"][30]["tbs"].get<double>(),
              sea["Vertici"][30]["tbs"].get<double>() + 0.1);
}

TEST(ComfortCommand, ZoneTableIsReadable) {
    // A table run with relative-humidity limits and a radiant offset; the header lines echo each
    // of these settings.
    const Outcome r = run({"--zona", "--ur-min", "30", "--ur-max", "70", "--trm-delta", "-1"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> l;
    for (std::string s; std::getline(lines, s);)
        l.push_back(s);
    ASSERT_GT(l.size(), 40u);
    EXPECT_EQ(l[0], "Zona di comfort, categoria II (|PMV| ≤ 0.5)");
    EXPECT_EQ(l[1], "met 1.20, clo 0.50, velocità dell'aria 0.10 m/s, temperatura media "
                    "radiante = aria - 1.0 K");
    EXPECT_EQ(l[2], "Umidità specifica da 0.0 a 12.0 g/kg, umidità relativa da 30 a 70 %");
    EXPECT_EQ(l[3], "Pressione atmosferica 101325 Pa, quota 0 m (atmosfera standard)");
    EXPECT_EQ(l[5], "  vertice  tbs [°C]  x [g/kg]  UR [%]");
    // The first vertex is where the lower relative humidity meets the cool side.
    std::istringstream first(l[6]);
    int n = 0;
    double t = 0, x = 0, ur = 0;
    first >> n >> t >> x >> ur;
    EXPECT_EQ(n, 1);
    // A tolerance of 0.05 allows for the table's rounding of UR.
    EXPECT_NEAR(ur, 30.0, 0.05);
}

TEST(ComfortCommand, HelpIsItalian) {
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.code, ExitOk);
    // Command help goes to stdout with `ExitOk` and starts with the usage line.
    EXPECT_EQ(r.out.rfind("Uso:\n  tarvelo comfort --tbs T", 0), 0u);
    EXPECT_NE(r.out.find("Fuori dal campo di validità della norma"), std::string::npos);
    std::istringstream in;
    std::ostringstream out, err;
    const std::vector<std::string> general = {"--help"};
    // Without the `comfort` prefix this prints the general help, which must list the subcommand;
    // its exit code is not checked.
    runCommandLine(general, CommandLineContext{}, in, out, err);
    EXPECT_NE(out.str().find("  comfort   PMV, PPD e categoria"), std::string::npos);
}

} // namespace
} // namespace tarvelo::cli
