/*
 * Drives the `chart` command through runCommandLine against a temporary data folder. A fake chart
 * service records each export as one string in `exported`. Most tests first run `elenco` so the
 * archive exists, then check listing, generating, exporting a chart with a work, with comfort
 * zones or with a climate year, and refusals. The assertions compare exit codes and fragments of
 * the output and error streams. For exports they compare the exact string the fake recorded, so a
 * refused command must leave that string empty.
 */
#include "app/cli/command_line.h"
#include "app/cli/stato_command.h"
#include "app/cli/work_report.h"
#include "comfort/comfort_settings.h"
#include "document/le_bytes.h"
#include "document/settings.h"
#include "support/fake_chart_services.h"
#include "support/synthetic_climate.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace tarvelo::cli {
namespace {

using test::TempDir;

// One temporary folder and one fake service last for the whole test, so each run call sees the
// charts and the export record left by earlier calls.
class ChartCommand : public ::testing::Test {
  protected:
    struct Outcome {
        int code;
        std::string out, err;
    };
    // Prefixes the arguments with --dati, the folder's prefix and `chart`, so a test passes only
    // the sub-command and its options; stdin is empty, and the exit code and both streams come
    // back together.
    Outcome run(std::vector<std::string> rest) {
        std::vector<std::string> args = {"--dati", dir.prefix(), "chart"};
        args.insert(args.end(), rest.begin(), rest.end());
        std::istringstream in;
        std::ostringstream out, err;
        CommandLineContext context;
        // Points the command at the fake, whose `exported` string the tests read after each
        // export.
        context.chart = &services;
        const int code = runCommandLine(args, context, in, out, err);
        return {code, out.str(), err.str()};
    }
    TempDir dir;
    test::FakeServices services;
};

TEST_F(ChartCommand, AFreshFolderStartsWithTheDefaultChart) {
    const Outcome r = run({"elenco"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    // On a fresh folder the listing tells on the error stream that it created the initial chart,
    // numbered 1.
    EXPECT_NE(r.err.find("creato il diagramma iniziale 1"), std::string::npos);
    // The whole row is matched, spaces included, so any change in the listing's column widths
    // breaks this check.
    EXPECT_NE(r.out.find("  1*     -5 ...  +36  0 ... 26      101325  Diagramma standard"),
              std::string::npos)
        << r.out;
}

TEST_F(ChartCommand, ExportsAChartWithAWorkDrawnOnIt) {
    ASSERT_EQ(run({"elenco"}).code, ExitOk);
    const std::string work = dir.file("estivo.TRV");
    {
        // The work is saved by `impianto A --salva` in its own context and streams, since the
        // fixture's run always inserts `chart`.
        CommandLineContext context;
        context.chart = &services;
        std::istringstream in;
        std::ostringstream o, e;
        ASSERT_EQ(runCommandLine(std::vector<std::string>{"--dati", dir.prefix(), "impianto", "A",
                                                          "--salva", work},
                                 context, in, o, e),
                  ExitOk)
            << e.str();
    }
    Outcome r = run({"esporta", "1", dir.file("c.png"), "--versione", "video", "--lavoro", work});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    // The whole record is compared, so the work's part must follow the chart's fields and
    // --versione video must appear as given.
    EXPECT_EQ(services.exported, "1 " + dir.file("c.png") + " video 300 36 lavoro 5");
    // A work that is missing or is not a work: nothing exported.
    TempDir::writeText(dir.file("testo.TRV"), "non un lavoro");
    // Both the missing path and the plain text file must give ExitBadInput, name the path on the
    // error stream and leave the record empty; clearing it first keeps the previous success from
    // hiding a new export.
    for (const std::string& bad : {dir.file("manca.TRV"), dir.file("testo.TRV")}) {
        services.exported.clear();
        r = run({"esporta", "1", dir.file("c.png"), "--lavoro", bad});
        EXPECT_EQ(r.code, ExitBadInput) << bad;
        EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
        EXPECT_TRUE(services.exported.empty());
    }
}

TEST_F(ChartCommand, ExportsTheComfortZonesOfTheSettings) {
    ASSERT_EQ(run({"elenco"}).code, ExitOk);
    // Settings that show no zone: both seasons are drawn, since asked for.
    Outcome r = run({"esporta", "1", dir.file("c.png"), "--comfort"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    // With --comfort alone the record ends with `sovrapposizioni 1`; the climate test below, which
    // adds --clima to --comfort, records 2.
    EXPECT_EQ(services.exported, "1 " + dir.file("c.png") + " stampa 300 36 sovrapposizioni 1");
    // Limits that leave no comfortable state: refused, nothing exported.
    ComfortSettings vuota;
    // With only summer shown, xMax at 0.002 and URMin at 95 are expected to leave no state inside
    // the zone, so the export must be refused as an empty comfort zone.
    vuota.showSummer = true;
    vuota.humidity.xMax = 0.002;
    vuota.humidity.URMin = 95;
    // The settings go to the file that fileCartelle names for this data prefix, so the next
    // `chart` run reads them.
    ASSERT_TRUE(writeComfortSettings(TDriveMdl::crea(dir.prefix()).fileCartelle(), vuota).ok);
    // Cleared so that the empty check below proves the refused run exported nothing.
    services.exported.clear();
    r = run({"esporta", "1", dir.file("c.png"), "--comfort"});
    EXPECT_EQ(r.code, ExitBadInput);
    EXPECT_NE(r.err.find("zona di comfort vuota"), std::string::npos) << r.err;
    EXPECT_TRUE(services.exported.empty());
}

TEST_F(ChartCommand, ExportsAClimateYearOrRefusesItsFile) {
    ASSERT_EQ(run({"elenco"}).code, ExitOk);
    const std::string epw = dir.file("anno.epw");
    TempDir::writeText(epw, test::annoEpw(test::scalaMescolata));
    // With and without --punti the run must succeed and give the same record, so --punti does not
    // change what is exported.
    for (const bool punti : {false, true}) {
        std::vector<std::string> a = {"esporta", "1", dir.file("c.png"),
                                      "--clima", epw, "--comfort"};
        if (punti)
            a.push_back("--punti");
        const Outcome r = run(a);
        ASSERT_EQ(r.code, ExitOk) << r.err;
        EXPECT_EQ(services.exported, "1 " + dir.file("c.png") + " stampa 300 36 sovrapposizioni 2");
    }
    // A file that is not a climate file, one that is missing, one without a
    // usable record; --punti alone: exit 2, nothing exported.
    TempDir::writeText(dir.file("rotto.epw"), "LOCATION,Roma\n");
    TempDir::writeText(dir.file("vuoto.csv"), "mese,giorno,ora,tbs,x\n");
    // A folder, a pipe without a writer and a device are refused at once,
    // as `clima` refuses them; a missing file is a read error, as there.
    const std::string tubo = dir.file("tubo.epw");
    // A named pipe with no writer: opening it for reading would block until a writer appears, so
    // the command must refuse it by its type before opening it.
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    // Each case gives the options, a fragment expected on the error stream and an exit code,
    // ExitBadInput unless stated; only the missing file expects ExitIo.
    const struct {
        std::vector<std::string> opzioni;
        std::string messaggio;
        int codice = ExitBadInput;
    } casi[] = {
        {{"--clima", dir.file("rotto.epw")}, "riga 1"},
        {{"--clima", dir.file("manca.epw")},
         "il file " + dir.file("manca.epw") + " non esiste",
         ExitIo},
        {{"--clima", dir.file("vuoto.csv")}, "non ha record utilizzabili (0 scartati)"},
        {{"--clima", dir.prefix()}, "è una cartella, non un file di dati climatici"},
        {{"--clima", tubo}, "non è un file ordinario (è una pipe o un dispositivo)"},
        {{"--clima", "/dev/zero"}, "non è un file ordinario (è una pipe o un dispositivo)"},
        {{"--punti"}, "--punti vale solo con --clima"},
    };
    // The record is cleared before each case, since the earlier successful exports left one
    // behind.
    for (const auto& c : casi) {
        services.exported.clear();
        std::vector<std::string> a = {"esporta", "1", dir.file("c.png")};
        a.insert(a.end(), c.opzioni.begin(), c.opzioni.end());
        const Outcome r = run(a);
        EXPECT_EQ(r.code, c.codice) << c.messaggio;
        EXPECT_NE(r.err.find(c.messaggio), std::string::npos) << r.err;
        EXPECT_TRUE(services.exported.empty());
    }
}

TEST_F(ChartCommand, GeneratesListsAndExports) {
    // The first generation gets code 2 and the second code 3, so chart 1 already exists before
    // them; --sovrascrivi 2 replaces chart 2 and prints its code again.
    Outcome r =
        run({"genera", "--tbs-min", "10", "--tbs-max", "30", "--x-max", "15", "--descrizione",
             "Stretto\\nper la stampa", "--larghezza", "800", "--altezza", "600"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.out, "2\n");
    // Options also take the --name=value form; without --descrizione the listing below shows a
    // description built from the range and the 84685 Pa pressure, with a CR LF break.
    r = run({"genera", "--tbs-min=-10", "--tbs-max=40", "--x-max=30", "--quota=1500"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.out, "3\n");
    r = run({"genera", "--tbs-min", "0", "--tbs-max", "40", "--x-max", "20", "--sovrascrivi", "2"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.out, "2\n");

    r = run({"elenco", "--json"});
    ASSERT_EQ(r.code, ExitOk);
    // The JSON listing names chart 1 as ChartDefault.
    EXPECT_NE(r.out.find("\"ChartDefault\": 1"), std::string::npos);
    EXPECT_NE(
        r.out.find("{\"codice\": 3, \"descrizione\": \"Diagramma -10...40 °C, 84685 Pa\\r\\n"
                   "Diagramma psicrometrico\", \"tbsMin\": -10, \"tbsMax\": 40, \"xMax\": 30, "
                   "\"Patm\": 84685.0}"),
        std::string::npos)
        << r.out;
    // Chart 2 now holds the overwriting command's 0, 40 and 20, not the 10, 30 and 15 of its first
    // generation.
    EXPECT_NE(r.out.find("\"tbsMin\": 0, \"tbsMax\": 40, \"xMax\": 20"), std::string::npos);

    r = run({"esporta", "3", "c3.pdf"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    // Without --versione or --dpi the record shows `stampa` and 300; the next field follows the
    // chart, 40 for chart 3 and 36 for chart 1.
    EXPECT_EQ(services.exported, "3 c3.pdf stampa 300 40");
    r = run({"esporta", "1", "c1.png", "--versione", "video", "--dpi", "150"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(services.exported, "1 c1.png video 150 36");
}

TEST_F(ChartCommand, ADamagedHeaderIsListedAsDamaged) {
    ASSERT_EQ(run({"elenco"}).code, ExitOk);
    // A second chart is generated so the catalogue holds a header to damage next to the intact one
    // of chart 1.
    ASSERT_EQ(run({"genera", "--tbs-min", "0", "--tbs-max", "40", "--x-max", "20"}).code, ExitOk);
    // Chart 2's header in the catalogue: garbage where tbs and the pressure lie.
    const std::string catalogo = dir.prefix() + "archivi/ARCTRV.TVX";
    auto bytes = TempDir::read(catalogo);
    const std::size_t testata = 8 + 488;
    // A huge double is written straight into the catalogue bytes at a fixed offset within chart
    // 2's header.
    bytes::putDouble(bytes::Image(bytes), testata + 448, 3.09e262);
    TempDir::write(catalogo, bytes);
    // Text and JSON listings alike must exit with ExitIo and flag chart 2's pressure as not valid,
    // showing neither its exponent form nor the digits 3090. Chart 1's row must be unchanged, and
    // the error stream must name the invalid header.
    for (const bool json : {false, true}) {
        const Outcome r = json ? run({"elenco", "--json"}) : run({"elenco"});
        EXPECT_EQ(r.code, ExitIo) << r.err;
        EXPECT_NE(r.out.find("non è valida (pressione)"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("e+262"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("3090"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("101325"), std::string::npos) << r.out; // chart 1 as before
        EXPECT_NE(r.err.find("intestazione non valida"), std::string::npos) << r.err;
    }
    // A work that carries such a header shows it as damaged too.
    TLavoro l;
    l.CodiceChart = 2;
    l.TestataChart.pressure = 3.09e262;
    // tbsMin is also set to the lowest 32-bit int, written as a sum because the literal 2147483648
    // would not fit an int.
    l.TestataChart.tbsMin = -2147483647 - 1;
    const std::string testo = lavoroTesto(TTestataLavoro{}, l);
    // lavoroTesto must print the chart code followed by the invalid-header note rather than the
    // value.
    EXPECT_NE(testo.find("2 - intestazione non valida"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("e+262"), std::string::npos) << testo;
}

TEST_F(ChartCommand, BadInputTouchesNothing) {
    ASSERT_EQ(run({"elenco"}).code, ExitOk);
    // The archive bytes are kept so that the end of the test can prove no refused command wrote to
    // it.
    const auto archive = TempDir::read(dir.prefix() + "archivi/ARCTRV.TVX");
    const struct {
        std::vector<std::string> args;
        const char* words;
    } cases[] = {
        {{"genera", "--tbs-min", "30", "--tbs-max", "10", "--x-max", "15"}, "inferiore"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "10", "--x-max", "0"}, "x massima"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "10", "--x-max", "5", "--patm", "0"},
         "pressione"},
        // A pressure where the chart would need lines without end, or none at all.
        {{"genera", "--tbs-min", "0", "--tbs-max", "40", "--x-max", "20", "--patm", "1"},
         "tra 25000 e 115000 Pa"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "40", "--x-max", "20", "--patm", "1e308"},
         "tra 25000 e 115000 Pa"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "40", "--x-max", "20", "--quota", "-1e6"},
         "tra -500 e 10000 m"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "10"}, "manca l'opzione --x-max"},
        {{"genera", "--tbs-min", "0.5", "--tbs-max", "10", "--x-max", "5"}, "intero"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "10", "--x-max", "5", "--sovrascrivi", "9"},
         "Il codice non esiste"},
        {{"genera", "--tbs-min", "0", "--tbs-max", "10", "--x-max", "5", "--boh", "1"},
         "opzione sconosciuta"},
        {{"esporta", "9", "x.png"}, "non è nell'archivio"},
        {{"esporta", "1"}, "indicare il codice"},
        {{"esporta", "1", "x.png", "--versione", "schermo"}, "stampa"},
        {{"esporta", "uno", "x.png"}, "codice di diagramma non valido"},
        {{"ridisegna"}, "sotto-comando sconosciuto"},
    };
    // Every case must exit with ExitBadInput and carry its words on the error stream.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, ExitBadInput) << c.words;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.words << " not in " << r.err;
    }
    EXPECT_EQ(TempDir::read(dir.prefix() + "archivi/ARCTRV.TVX"), archive);
    // No chart file for code 2 may exist, so no refused `genera` created one.
    EXPECT_FALSE(fileExists(dir.prefix() + "archivi/CHART.002"));
}

} // namespace
} // namespace tarvelo::cli
