/*
 * Exercises the "impianto" command line, plus the "stato", "ricalcola" and "lavoro" commands where
 * a result must be read back, by calling runCommandLine with argument vectors against a temporary
 * data folder and fake chart services. Each test then checks exit codes, the captured standard
 * output and error text, the JSON and CSV outputs and the trace files DETTAGLI.TXT and RISULT.TXT
 * written into the --cartella folder. The Impianto fixture sends every call through run(), which
 * overwrites out and err, so a test reads them before its next run. Many checks compare a CSV
 * batch row number for number with the single run given the same fields through --set. Two
 * fixture-free tests call runImpiantoBatch and runStatoBatch directly on hand-made streams to
 * check read failures and the bound on line length.
 */
#include "app/cli/command_line.h"
#include "app/cli/csv_lines.h"
#include "app/cli/impianto_batch.h"
#include "app/cli/stato_batch.h"
#include "app/cli/stato_command.h"
#include "document/file_io.h"
#include "document/settings.h"
#include "support/fake_chart_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>

namespace tarvelo::cli {
namespace {

using test::TempDir;

// Each test gets a fresh TempDir holding the data folder and all output files, so files from one
// test never reach another.
class Impianto : public ::testing::Test {
  protected:
    // The context only stores the address of services. Since services is declared before context,
    // it is destroyed after it.
    void SetUp() override { context.chart = &services; }
    // Runs one command with its own arguments and returns the exit code, keeping standard output
    // and error in out and err. Any earlier values of those two are lost.
    int run(const std::string& comando, std::vector<std::string> rest) {
        // Every command is given the fixture's data folder first, so settings and chart archives
        // are always read from the temporary tree and never from a default location.
        std::vector<std::string> args = {"--dati", dir.prefix() + "dati", comando};
        args.insert(args.end(), rest.begin(), rest.end());
        // Standard input is always an empty stream, so no command here can take data from it.
        std::istringstream in;
        std::ostringstream o, e;
        const int code = runCommandLine(args, context, in, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    // Reads a file as raw bytes and copies them into a string without newline translation, so the
    // "\r\n" line ends of the trace files stay visible to exact comparisons.
    std::string testo(const std::string& nome) {
        const auto b = TempDir::read(dir.file(nome));
        return {b.begin(), b.end()};
    }
    TempDir dir;
    test::FakeServices services;
    CommandLineContext context;
    // Hold only the output of the most recent run() call.
    std::string out, err;
};

// Each scheme writes its traces into the same --cartella, overwriting the previous ones, so the
// per-scheme checks must sit inside the loop.
TEST_F(Impianto, EveryConfigurationCalculatesItsSample) {
    for (const char* schema : {"A", "B", "C", "D", "E", "F"}) {
        ASSERT_EQ(run("impianto", {schema, "--json", "--cartella", dir.prefix()}), ExitOk)
            << schema << err;
        // The JSON is matched as text, which relies on the output being printed with a space after
        // each colon.
        EXPECT_NE(out.find("\"CodiceErrore\": 0"), std::string::npos) << schema;
        // rfind with start position 0 can only match at offset 0, so this is a starts-with test:
        // the detail trace must open with the total load line.
        EXPECT_EQ(testo("DETTAGLI.TXT").rfind("Ctot= ", 0), 0u) << schema;
        EXPECT_FALSE(testo("RISULT.TXT").empty()) << schema;
    }
    // The last one written is F's.
    EXPECT_NE(testo("DETTAGLI.TXT").find("qimm= 2.5531\r\n"), std::string::npos);
}

// Unused inputs are marked in two different ways: the text prints "non usato" on the input's row,
// and the JSON names them in DatiNonUsati with computed ones in DatiCalcolati.
TEST_F(Impianto, InputsTheSchemeDoesNotReadAreNotShownAsCurrent) {
    // C works with the latent load in kW and has the coil's surface
    // temperature in the fresh-air row: the humidity load and the fresh air
    // it keeps are not current; its supply flow is computed.
    ASSERT_EQ(run("impianto", {"C", "--cartella", dir.prefix()}), ExitOk) << err;
    // Each expected text row must appear with its exact padding and newline, so a change in column
    // width breaks the test.
    for (const char* riga : {"Carico umidità [g/s]      non usato\n",
                             "Portata rinnovo [kg/s]    non usato\n", "(calcolato)\n"})
        EXPECT_NE(out.find(riga), std::string::npos) << riga << out;
    ASSERT_EQ(run("impianto", {"D", "--json", "--cartella", dir.prefix()}), ExitOk) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    // Comparing whole arrays means both the order and the absence of extra names are checked, not
    // just membership.
    EXPECT_EQ(j["DatiNonUsati"], nlohmann::json({"tbsImm", "tSup", "URD"})) << out;
    EXPECT_EQ(j["DatiCalcolati"], nlohmann::json({"Cx"}));
}

// The comfort block comes from the folder's TARVEX.INI settings: first with the sample's values,
// then with a lighter summer clothing value appended.
TEST_F(Impianto, TheRoomsComfortWithTheFoldersSettings) {
    ASSERT_EQ(run("impianto", {"A", "--json", "--cartella", dir.prefix()}), ExitOk) << err;
    nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_TRUE(j.contains("Comfort")) << out;
    EXPECT_EQ(j["Comfort"]["Punto"], 2);
    EXPECT_EQ(j["Comfort"]["Categoria"], "I");
    // PPD must follow from the reported PMV by the ISO 7730 relation within 1e-9. For PMV = 0 the
    // exponent is 0, so PPD = 100 - 95 = 5.
    EXPECT_NEAR(j["Comfort"]["PPD"].get<double>(),
                100 - 95 * std::exp(-0.03353 * std::pow(j["Comfort"]["PMV"].get<double>(), 4) -
                                    0.2179 * std::pow(j["Comfort"]["PMV"].get<double>(), 2)),
                1e-9);
    // Lighter clothes than the sample's room allows: the room is judged
    // cold, among the checks, in JSON and text.
    std::string ini = testo("dati/TARVEX.INI");
    // A new [COMFORT] section is appended to the sample INI, and the file is rewritten before the
    // next run reads it.
    ini += "\n[COMFORT]\ncloEstate=0.1\n";
    TempDir::writeText(dir.file("dati/TARVEX.INI"), ini);
    ASSERT_EQ(run("impianto", {"A", "--json", "--cartella", dir.prefix()}), ExitOk) << err;
    j = nlohmann::json::parse(out);
    EXPECT_LT(j["Comfort"]["PMV"].get<double>(), -0.5);
    // back() takes the last entry of Verifiche, so the comfort check 514 is expected after every
    // other check.
    EXPECT_EQ(j["Verifiche"].back()["Codice"], 514) << out;
    ASSERT_EQ(run("impianto", {"A", "--cartella", dir.prefix()}), ExitOk) << err;
    EXPECT_NE(out.find("Comfort (ISO 7730)"), std::string::npos) << out;
    EXPECT_NE(out.find("514 avviso: Ambiente (punto B) fuori dalla categoria II"),
              std::string::npos)
        << out;
    // And in the batch's Verifiche column.
    TempDir::writeText(dir.file("in.csv"), "tbsInt\n25\n");
    ASSERT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv")}), ExitOk) << err;
    std::istringstream righe(out);
    std::string titoli, riga;
    std::getline(righe, titoli);
    std::getline(righe, riga);
    // Verifiche is the last column, so the text after the row's last comma is that cell.
    EXPECT_EQ(riga.substr(riga.rfind(',') + 1), "506|514") << out;
}

// The default chart number is read from the data folder's archive. The test changes it through the
// same ArchivioDefault the run reads, then checks which chart the work is computed with.
TEST_F(Impianto, AMissingDefaultChartFallsBackToChartOne) {
    ASSERT_EQ(run("impianto", {"A", "--cartella", dir.prefix()}), ExitOk) << err;
    // The archive is opened on the same "dati/" folder that run() passes with --dati, so changes
    // written here are seen by the next command.
    const ArchivioDefault archivio = TDriveMdl::crea(dir.prefix() + "dati/").archivio();
    TDefault d;
    ASSERT_TRUE(archivio.leggiDefault(d).ok);
    d.ChartDefault = 9; // of 1
    ASSERT_TRUE(archivio.scriviDefault(d).ok);
    ASSERT_EQ(
        run("impianto", {"A", "--json", "--cartella", dir.prefix(), "--salva", dir.file("a.TRV")}),
        ExitOk)
        << err;
    // Chart 9 is not usable, so the work is computed and saved with chart 1. The saved file must
    // then recalculate without error.
    EXPECT_NE(out.find("\"CodiceChart\": 1"), std::string::npos) << out;
    EXPECT_EQ(run("ricalcola", {dir.file("a.TRV"), "--cartella", dir.prefix()}), ExitOk) << err;
    // A default chart in the catalogue whose header cannot be drawn from.
    d.ChartDefault = 2;
    // NumChart is raised to 2 so that chart 2 is in the catalogue. Its header is then overwritten
    // with a default-constructed TTestataChart, which the command treats as damaged and replaces
    // with chart 1.
    d.NumChart = 2;
    ASSERT_TRUE(archivio.scriviDefault(d).ok);
    ASSERT_TRUE(archivio.scriviTestataChart(2, TTestataChart{}).ok);
    ASSERT_EQ(run("impianto", {"A", "--json", "--cartella", dir.prefix()}), ExitOk) << err;
    EXPECT_NE(out.find("\"CodiceChart\": 1"), std::string::npos) << out;
    // Chart 1 damaged as well: each is named with what is wrong with it.
    ASSERT_TRUE(archivio.scriviTestataChart(1, TTestataChart{}).ok);
    // With both charts unusable the run is refused as bad input, and err must name chart 2 and
    // chart 1 each with its own message.
    EXPECT_EQ(run("impianto", {"A", "--cartella", dir.prefix()}), ExitBadInput);
    EXPECT_NE(err.find("il diagramma 2 è danneggiato"), std::string::npos) << err;
    EXPECT_NE(err.find("il diagramma 1 è danneggiato"), std::string::npos) << err;
}

// Three cases with extreme but finite inputs. The test accepts either outcome, a saved file or a
// run that fails, and only demands that a saved file is never unreadable.
TEST_F(Impianto, HugeZoneDataAreNeverSavedAsNonNumbers) {
    // Finite but huge loads and temperatures: whatever the calculation says,
    // what is saved opens and calculates again.
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"F", "Csens=6E8"}, {"A", "tbsImm=-1e96"}, {"A", "Csens=1e300"}};
    for (const auto& [schema, campo] : casi) {
        const std::string salvato = dir.file("enorme.TRV");
        // The file is removed before each case, so fileExists reports what this run saved and not
        // what the previous case left.
        std::filesystem::remove(salvato);
        const int codice = run(
            "impianto", {schema, "--set", campo, "--cartella", dir.prefix(), "--salva", salvato});
        // A file that was written must come from a run not refused as bad input, and "ricalcola"
        // must read it back. When nothing is saved, the run must end with ExitIo, the code a
        // failed calculation gives, as the Volume=0 case shows.
        if (fileExists(salvato)) {
            EXPECT_NE(codice, ExitBadInput) << campo;
            EXPECT_NE(run("ricalcola", {salvato, "--cartella", dir.prefix()}), ExitBadInput)
                << campo << err;
        } else {
            EXPECT_EQ(codice, ExitIo) << campo << err;
        }
    }
}

// Covers three things: a calculation error code, --set parsing with a decimal comma and a unit
// choice, and a list of argument errors that are all refused before any calculation.
TEST_F(Impianto, OverridesCodesAndBadInput) {
    // A zero volume fails with calculation error 4. The exit code is ExitIo, and the detail trace
    // holds only the error line with its "\r\n" ending.
    EXPECT_EQ(run("impianto", {"A", "--set", "Volume=0", "--cartella", dir.prefix()}), ExitIo);
    EXPECT_EQ(testo("DETTAGLI.TXT"), "Errore:4\r\n");
    // The error message prints the volume with a decimal comma ("0,0") even though the value was
    // given as a plain "0".
    EXPECT_NE(err.find("Errore 4: Il volume della zona (0,0 m3) deve essere maggiore di zero\n"),
              std::string::npos)
        << err;

    // A decimal comma, a unit choice, and the saved work reruns the same.
    ASSERT_EQ(run("impianto", {"A", "--set", "Qrinn=0,8", "--set", "umQrinn=2", "--cartella",
                               dir.prefix(), "--salva", dir.file("a.TRV")}),
              ExitOk)
        << err;
    // The trace of the run that saved a.TRV is kept, then deleted, so the file compared afterwards
    // can only have been written by "ricalcola".
    const std::string dettagli = testo("DETTAGLI.TXT");
    // "0,8" is read as 0.8, and the trace prints it with a point and two decimals.
    EXPECT_NE(dettagli.find("QA= 0.80\r\n"), std::string::npos) << dettagli;
    std::filesystem::remove(dir.file("DETTAGLI.TXT"));
    ASSERT_EQ(run("ricalcola", {dir.file("a.TRV"), "--cartella", dir.prefix()}), ExitOk) << err;
    // Recalculating the saved work must reproduce the detail trace byte for byte.
    EXPECT_EQ(testo("DETTAGLI.TXT"), dettagli);

    // The invalid cases are: an unknown scheme, no scheme, two schemes, an unknown field, a
    // non-numeric value, --set without '=', a flag out of range, a non-integer unit choice, --set
    // with nothing after it, an unknown option, and an empty folder or save path. The failure
    // message uses bad.back() only when the vector is not empty, since back() on an empty vector
    // is undefined.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"G"},
             {},
             {"A", "B"},
             {"A", "--set", "Volumex=1"},
             {"A", "--set", "Volume=abc"},
             {"A", "--set", "Volume"},
             {"A", "--set", "flgCx=2"},
             {"A", "--set", "umQimm=1.5"},
             {"A", "--set"},
             {"A", "--boh"},
             {"A", "--cartella", ""},
             {"A", "--salva", ""},
         })
        EXPECT_EQ(run("impianto", bad), ExitBadInput) << (bad.empty() ? "" : bad.back());
}

} // namespace
} // namespace tarvelo::cli

namespace tarvelo::cli {
namespace {

// A number of a one-line JSON document by its key (the first occurrence
// after `dopo`).
double numeroJson(const std::string& json, const std::string& chiave, std::size_t dopo = 0) {
    // Finds the quoted key followed by ": " at or after position dopo. Because the quotes are part
    // of the pattern, "x" cannot match inside a longer key such as "xs".
    const std::size_t p = json.find("\"" + chiave + "\": ", dopo);
    EXPECT_NE(p, std::string::npos) << chiave;
    // The value starts after the key plus four characters: two quotes, the colon and the space.
    // For "Ctot" that is offset p + 8. std::stod stops at the first character that cannot continue
    // a number, such as the following comma.
    return std::stod(json.substr(p + chiave.size() + 4));
}

// Splits one CSV line at commas outside double quotes and drops the quote characters themselves,
// so `a,"b,c",d` gives a, b,c and d. A doubled quote inside a quoted cell toggles twice and leaves
// nothing.
std::vector<std::string> celleCsv(const std::string& riga) {
    std::vector<std::string> v;
    std::string c;
    bool virgolette = false;
    for (const char ch : riga) {
        if (ch == '"')
            virgolette = !virgolette;
        else if (ch == ',' && !virgolette) {
            v.push_back(c);
            c.clear();
        } else
            c += ch;
    }
    // The last cell is pushed after the loop, so an empty line gives one empty cell and a trailing
    // comma gives a trailing empty cell. This is what the row-width checks count.
    v.push_back(c);
    return v;
}

TEST_F(Impianto, ACsvBatchGivesTheNumbersOfSingleRuns) {
    // Configuration C, with a row that fails in the middle.
    const std::string csv = "tbsEst;UREst;tSup;Csens\n"
                            "32;50;11.5;32\n"
                            "34;40;10;28\n"
                            "30;55;25;30\n"
                            "31;50;x;30\n"
                            "29;60;12;25\n";
    TempDir::writeText(dir.file("in.csv"), csv);
    // The same batch with one and with two threads must fail in the same way and write identical
    // files, so row order and values do not depend on the thread count.
    for (const char* fili : {"1", "2"}) {
        ASSERT_EQ(run("impianto", {"C", "--csv", dir.file("in.csv"), "--out",
                                   dir.file(std::string("out") + fili + ".csv"), "--thread", fili,
                                   "--tracce", dir.prefix() + "tracce"}),
                  ExitBadInput)
            << err;
        EXPECT_NE(err.find("riga 5: il valore di tSup non è un numero: x"), std::string::npos)
            << err;
        EXPECT_NE(err.find("2 righe su 5 con un errore"), std::string::npos) << err;
    }
    EXPECT_EQ(testo("out1.csv"), testo("out2.csv"));
    std::istringstream righe(testo("out1.csv"));
    std::string riga;
    std::getline(righe, riga);
    const std::vector<std::string> titoli = celleCsv(riga);
    const auto colonna = [&](const std::string& nome) {
        const auto it = std::find(titoli.begin(), titoli.end(), nome);
        EXPECT_NE(it, titoli.end()) << nome;
        return static_cast<std::size_t>(it - titoli.begin());
    };
    // One entry per data row gives the --set arguments for the equivalent single run. An empty
    // entry marks a row that must fail, which needs a message and no Ctot.
    const std::vector<std::vector<std::string>> set = {
        {"tbsEst=32", "UREst=50", "tSup=11.5", "Csens=32"},
        {"tbsEst=34", "UREst=40", "tSup=10", "Csens=28"},
        {},
        {},
        {"tbsEst=29", "UREst=60", "tSup=12", "Csens=25"},
    };
    for (std::size_t n = 0; n < set.size(); ++n) {
        ASSERT_TRUE(std::getline(righe, riga));
        const std::vector<std::string> c = celleCsv(riga);
        // Every data row, failed or not, must have exactly as many cells as the header.
        ASSERT_EQ(c.size(), titoli.size()) << riga;
        if (set[n].empty()) {
            EXPECT_FALSE(c[colonna("Messaggio")].empty()) << riga;
            EXPECT_TRUE(c[colonna("Ctot")].empty()) << riga;
            continue;
        }
        std::vector<std::string> args = {"C", "--json", "--cartella", dir.prefix()};
        for (const std::string& s : set[n]) {
            args.push_back("--set");
            args.push_back(s);
        }
        // The single run is repeated for each good row. Exact double equality means the CSV must
        // print each number so it parses to the same value as the JSON's text.
        ASSERT_EQ(run("impianto", args), ExitOk) << err;
        EXPECT_EQ(c[colonna("CodiceErrore")], "0");
        for (const char* k : {"Ctot", "Qimm", "QvVol", "fs"})
            EXPECT_EQ(std::stod(c[colonna(k)]), numeroJson(out, k)) << k << " row " << n + 1;
        // Every point of the scheme, and the coil's powers.
        std::size_t da = out.find("\"Punti\"");
        for (int p = 1; p <= 5; ++p) {
            const std::string pre = "P" + std::to_string(p) + "_";
            for (const char* k : {"tbs", "UR", "x", "h"})
                EXPECT_EQ(std::stod(c[colonna(pre + k)]), numeroJson(out, k, da))
                    << pre << k << " row " << n + 1;
            // Moving to just past this point's "Maniglia" key makes the next lookups find the
            // following point's tbs, UR, x and h, not this one's again.
            da = out.find("\"Maniglia\"", da) + 1;
        }
        // The first Qsen and Qtot after "Trattamenti" belong to the first treatment, which the CSV
        // calls T1.
        const std::size_t t1 = out.find("\"Trattamenti\"");
        EXPECT_EQ(std::stod(c[colonna("T1_Qs")]), numeroJson(out, "Qsen", t1));
        EXPECT_EQ(std::stod(c[colonna("T1_Qt")]), numeroJson(out, "Qtot", t1));
        // Its trace is the one a single run writes.
        EXPECT_EQ(testo("tracce/DETTAGLI_" + std::to_string(n + 1) + ".TXT"),
                  testo("DETTAGLI.TXT"));
    }
}

// Scheme C with hot dry outdoor air, the coil working dry: a single run
// once refused its own result ("valore non valido", no code) where the
// batch gave code 202 of scheme A, or divided by zero, or showed C at
// 5009 %. Each state is now one coded failure, the same in both.
TEST_F(Impianto, ADryCoilIsOneCodedFailureInASingleRunAndInABatch) {
    // Five outdoor states with a dry coil, each as dry-bulb and humidity text. They are passed
    // verbatim to both the batch and the single runs, so both parse exactly the same digits.
    const std::vector<std::pair<std::string, std::string>> stati = {{"26.6", "38.94554709309006"},
                                                                    {"33", "26.955"},
                                                                    {"27", "38.04015044843091"},
                                                                    {"28.7", "27.985"},
                                                                    {"29", "32.95052582397224"}};
    std::string csv = "tbsEst,UREst\n";
    for (const auto& [t, ur] : stati)
        csv += t + "," + ur + "\n";
    TempDir::writeText(dir.file("secco.csv"), csv);
    // Without --out the batch writes its CSV to standard output, which is why the rows are read
    // from out.
    ASSERT_EQ(run("impianto", {"C", "--csv", dir.file("secco.csv")}), ExitBadInput) << err;
    std::istringstream righe(out);
    std::string riga;
    std::getline(righe, riga);
    const std::vector<std::string> titoli = celleCsv(riga);
    // colonna has no check here. The ASSERT on the Messaggio index guards against a missing column
    // before any cell is indexed.
    const auto colonna = [&](const std::string& nome) {
        return static_cast<std::size_t>(std::find(titoli.begin(), titoli.end(), nome) -
                                        titoli.begin());
    };
    for (const auto& [t, ur] : stati) {
        SCOPED_TRACE(t + " " + ur);
        ASSERT_TRUE(std::getline(righe, riga));
        const std::vector<std::string> c = celleCsv(riga);
        ASSERT_LT(colonna("Messaggio"), c.size()) << riga;
        EXPECT_EQ(c[colonna("CodiceErrore")], "424");
        const std::string messaggio = c[colonna("Messaggio")];
        EXPECT_EQ(messaggio.rfind("La batteria lavora a secco: ", 0), 0u) << messaggio;

        // The single run with the same state must fail with ExitIo, and err must show exactly the
        // batch's message under "Errore 424". The text shows the code and marks point 3 (C) as not
        // computed.
        EXPECT_EQ(run("impianto", {"C", "--set", "tbsEst=" + t, "--set", "UREst=" + ur,
                                   "--cartella", dir.prefix()}),
                  ExitIo);
        EXPECT_NE(err.find("Errore 424: " + messaggio + "\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("valore non valido"), std::string::npos) << err;
        EXPECT_NE(out.find("Codice errore             424\n"), std::string::npos) << out;
        EXPECT_NE(out.find("   3  C      (non calcolato)\n"), std::string::npos) << out;
    }

    // A run that fails and leaves a value no work may hold (F with almost
    // no fresh air: C at -176 °C, UR 2e19 %) is still its code and message
    // first, as in the batch; the work is then neither logged nor saved.
    TempDir::writeText(dir.file("f.csv"), "Qrinn,Clat\n0.05,10\n");
    // A one-row F batch: the message that follows "riga 2: errore 423: " up to the end of that
    // line is taken as the reference text.
    ASSERT_EQ(run("impianto", {"F", "--csv", dir.file("f.csv")}), ExitBadInput) << err;
    const std::string prima = "riga 2: errore 423: ";
    const std::string::size_type da = err.find(prima + "Il punto C (tbs ");
    ASSERT_NE(da, std::string::npos) << err;
    // The substring starts after the prefix and ends before the newline. Its length is the
    // distance from da to that newline, minus the prefix.
    const std::string messaggio =
        err.substr(da + prima.size(), err.find('\n', da) - da - prima.size());
    const std::string salvato = dir.file("f.TRV");
    EXPECT_EQ(run("impianto", {"F", "--set", "Qrinn=0.05", "--set", "Clat=10", "--cartella",
                               dir.prefix(), "--salva", salvato}),
              ExitIo);
    // rfind at position 0 requires err to begin with the coded message, before anything else such
    // as the note that the work was not written.
    EXPECT_EQ(err.rfind("Errore 423: " + messaggio + "\n", 0), 0u) << err;
    EXPECT_NE(err.find("lavoro non scritto"), std::string::npos) << err;
    EXPECT_FALSE(fileExists(salvato));
}

// A plain file named "occupato" stands where the trace folder would be created, so none of the
// three row traces can be written.
TEST_F(Impianto, TracesThatCannotBeWrittenAreAWriteErrorSaidOnce) {
    // A file where the trace folder should be: no trace can be written.
    TempDir::writeText(dir.file("in.csv"), "tbsEst\n30\n31\n32\n");
    TempDir::writeText(dir.file("occupato"), "x");
    EXPECT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv"), "--out", dir.file("out.csv"),
                               "--tracce", dir.file("occupato")}),
              ExitIo);
    // The failure is reported as one summary naming the count, three traces for three data rows.
    const std::string messaggio = "3 file di traccia non scritti in";
    const auto primo = err.find(messaggio);
    ASSERT_NE(primo, std::string::npos) << err;
    // Searching again from just after the first match must find nothing, so the summary is printed
    // once and not once per row.
    EXPECT_EQ(err.find(messaggio, primo + 1), std::string::npos) << err;
    EXPECT_NE(err.find("riga 2: "), std::string::npos) << err;
    // The results themselves are written.
    EXPECT_NE(testo("out.csv").find("\n"), std::string::npos);
}

// One coil state that frosts is sent through the JSON output, the text output and a CSV batch, and
// each must carry the same check codes.
TEST_F(Impianto, EngineeringChecksInJsonTextAndCsv) {
    // A coil that ices up with code 0: the check names the "ts" point and
    // the coil, in every output.
    const std::vector<std::string> gelo = {"--set", "tbsImm=14", "--set", "Clat=11",
                                           "--set", "tbsInt=21", "--set", "URInt=55"};
    std::vector<std::string> args = {"A", "--json", "--cartella", dir.prefix()};
    args.insert(args.end(), gelo.begin(), gelo.end());
    ASSERT_EQ(run("impianto", args), ExitOk) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_TRUE(j["Verifiche"].is_array());
    // Finds the frost check by its code, then checks its level, its point (5, the "ts" point) and
    // its treatment (3, the coil).
    const auto brina = std::find_if(j["Verifiche"].begin(), j["Verifiche"].end(),
                                    [](const nlohmann::json& v) { return v["Codice"] == 501; });
    ASSERT_NE(brina, j["Verifiche"].end()) << j["Verifiche"].dump();
    EXPECT_EQ((*brina)["Livello"], "avviso");
    EXPECT_EQ((*brina)["Punto"], 5);
    EXPECT_EQ((*brina)["Trattamento"], 3);
    EXPECT_NE((*brina)["Messaggio"].get<std::string>().find("brina"), std::string::npos);
    // The real air changes must equal QvReale divided by Volume exactly, so the output value is
    // that same quotient and not a separately rounded figure.
    EXPECT_DOUBLE_EQ(j["RicambiReali"].get<double>(),
                     j["QvReale"].get<double>() / j["Volume"].get<double>());
    // The JSON reads back as a work: what is derived is left aside.
    TempDir::writeText(dir.file("gelo.json"), out);
    EXPECT_EQ(run("lavoro", {"--da-json", dir.file("gelo.json"), "--salva", dir.file("g.TRV")}),
              ExitOk)
        << err;

    // Removing "--json" turns the same arguments into a text run with the same --set values.
    args.erase(args.begin() + 1); // the text
    ASSERT_EQ(run("impianto", args), ExitOk) << err;
    EXPECT_NE(out.find("\nVerifiche ("), std::string::npos) << out;
    EXPECT_NE(out.find("501 avviso: Rischio di brina/ghiaccio"), std::string::npos) << out;
    EXPECT_NE(out.find("Ricambi reali [1/h]"), std::string::npos) << out;

    // The second row sets only tbsImm and leaves the other cells empty. The batch must accept
    // empty cells, since the run exits with ExitOk.
    TempDir::writeText(dir.file("in.csv"), "tbsImm,Clat,tbsInt,URInt\n14,11,21,55\n15.5,,,\n");
    ASSERT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv")}), ExitOk) << err;
    std::istringstream righe(out);
    std::string titoli, primo, secondo;
    std::getline(righe, titoli);
    std::getline(righe, primo);
    std::getline(righe, secondo);
    // Without --suggerimenti, Verifiche is the last column, and each row has the header's width.
    EXPECT_EQ(celleCsv(titoli).back(), "Verifiche");
    EXPECT_EQ(celleCsv(primo).size(), celleCsv(titoli).size());
    // A room at 21 °C in summer clothes is also judged cool (514).
    EXPECT_EQ(celleCsv(primo).back(), "501|511|506|514");
    EXPECT_EQ(celleCsv(secondo).back(), "506");
}

// Scheme B with outdoor air at 33 °C and 80 %: the run fails with code 215 and its "ts" point,
// fourth in Punti, has no state.
TEST_F(Impianto, APointReservedButNotComputedShowsNoState) {
    // B whose line A-C meets no saturation: "ts" is only placed at the
    // chart's edge, with no state of its own.
    ASSERT_EQ(run("impianto", {"B", "--json", "--cartella", dir.prefix(), "--set", "tbsEst=33",
                               "--set", "UREst=80"}),
              ExitIo);
    const nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_EQ(j["CodiceErrore"], 215);
    // Punti is zero-based, so index 3 is the fourth point and index 2, which must still have a
    // temperature, is the third.
    const nlohmann::json& ts = j["Punti"][3];
    for (const char* k : {"tbs", "UR", "x", "h", "v"})
        EXPECT_TRUE(ts[k].is_null()) << k << " " << ts.dump();
    // Only the unreached point is null. The point before it keeps its computed state.
    EXPECT_FALSE(j["Punti"][2]["tbs"].is_null());
    // It reads back as the work it was.
    TempDir::writeText(dir.file("b.json"), out);
    EXPECT_EQ(run("lavoro", {"--da-json", dir.file("b.json"), "--salva", dir.file("b.TRV")}),
              ExitOk)
        << err;
    ASSERT_EQ(run("impianto",
                  {"B", "--cartella", dir.prefix(), "--set", "tbsEst=33", "--set", "UREst=80"}),
              ExitIo);
    EXPECT_NE(out.find("(non calcolato)"), std::string::npos) << out;
}

// Covers bad input to the batches: an unknown column, a header with non-printable bytes, a missing
// input file, and batch-only options given without --csv.
TEST_F(Impianto, ACsvBatchRefusesWhatItCannotRead) {
    TempDir::writeText(dir.file("in.csv"), "tbsEst,Pressione\n30,1\n");
    EXPECT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv")}), ExitBadInput);
    EXPECT_NE(err.find("campo sconosciuto: Pressione"), std::string::npos) << err;
    // The unknown column is refused before any row is written, so standard output stays empty.
    EXPECT_EQ(out, "");
    // A binary file's header is shown escaped, never sent to the terminal.
    for (const char* comando : {"impianto", "stato"}) {
        // The header holds a control byte, an escape byte and a byte above 0x7F. The message must
        // show them as \x escapes, and no raw escape byte may reach err.
        TempDir::writeText(dir.file("bin.csv"), "tb\x01\x1b[31ms\xff,x\n1,2\n");
        // "stato" takes no scheme argument, so its argument list leaves out the "A".
        EXPECT_EQ(run(comando, comando == std::string("stato")
                                   ? std::vector<std::string>{"--csv", dir.file("bin.csv")}
                                   : std::vector<std::string>{"A", "--csv", dir.file("bin.csv")}),
                  ExitBadInput);
        EXPECT_NE(err.find("tb\\x01\\x1b[31ms\\xff"), std::string::npos) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << comando;
    }
    // A missing input file is an I/O failure, not bad input.
    EXPECT_EQ(run("impianto", {"A", "--csv", dir.file("manca.csv")}), ExitIo);
    // --out without --csv is refused, as is --salva together with --csv, since a batch saves no
    // single work.
    EXPECT_EQ(run("impianto", {"A", "--out", dir.file("x.csv")}), ExitBadInput);
    EXPECT_NE(err.find("valgono solo con --csv"), std::string::npos) << err;
    EXPECT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv"), "--salva", dir.file("x.TRV")}),
              ExitBadInput);
}

// An input that fails, as a disk or a network share may, after `testo`
// (nothing at all, or a header and a row): both batches report a read error,
// never an empty file.
TEST(CsvBatches, AnInputThatFailsIsAReadError) {
    // A stream buffer that hands over its whole text on the first underflow call. Any later call,
    // or any call when the text is empty, throws std::ios_base::failure. std::istream input
    // functions catch that exception and set badbit, so the batch sees a stream that fails after
    // the data.
    struct Guasto : std::streambuf {
        std::string testo;
        explicit Guasto(std::string t) : testo(std::move(t)) {}
        int_type underflow() override {
            if (testo.empty() || gptr() != nullptr)
                throw std::ios_base::failure("errore di I/O");
            // setg exposes the text as the get area, and the first character is returned as the
            // next input without being consumed, as underflow requires.
            setg(testo.data(), testo.data(), testo.data() + testo.size());
            return traits_type::to_int_type(testo[0]);
        }
    };
    // A row callback that returns no value for every row it is given.
    const auto accetta = [](TLavoro&, const std::string&, const std::string&) {
        return std::optional<std::string>();
    };
    // Two failing inputs: one that fails at once, and one that delivers a header and a data row
    // before failing.
    for (const std::string dopo : {"", "tbsEst;UREst\n30;50\n"}) {
        Guasto g1(dopo), g2(dopo);
        std::istream in1(&g1), in2(&g2);
        std::ostringstream out, err;
        // Each batch gets its own buffer, so both read the same text, and both must set readError.
        EXPECT_TRUE(runImpiantoBatch(in1, out, err, TLavoro{}, accetta, 1, {}).readError) << dopo;
        EXPECT_TRUE(runStatoBatch(in2, out, err, 101325.0, 1).readError) << dopo;
        // out and err are shared by both batches. err must never say the input was empty, because
        // a read failure is not an empty file.
        EXPECT_EQ(err.str().find("vuoto"), std::string::npos) << err.str();
    }
}

// A line longer than a batch reads is refused with its number, in either
// batch, whether header or data; one just within the bound is read.
TEST(CsvBatches, LinesHaveABoundedLength) {
    const auto accetta = [](TLavoro&, const std::string&, const std::string&) {
        return std::optional<std::string>();
    };
    using Batch = std::function<BatchSummary(std::istream&, std::ostream&, std::ostream&)>;
    const struct {
        const char* nome;
        Batch batch;
        std::string intestazione, riga;
    } batches[] = {
        {"stato",
         [](std::istream& in, std::ostream& out, std::ostream& err) {
             return runStatoBatch(in, out, err, 101325.0, 2);
         },
         "tbs,UR", "25,50"},
        {"impianto",
         [&](std::istream& in, std::ostream& out, std::ostream& err) {
             return runImpiantoBatch(in, out, err, TLavoro{}, accetta, 2, {});
         },
         "tbsEst;UREst", "30;50"},
    };
    // A line padded with blanks, which the cells do not keep, to `n` bytes.
    const auto lunga = [](const std::string& riga, std::size_t n) {
        return riga + std::string(n - riga.size(), ' ');
    };
    for (const auto& b : batches) {
        const std::string& h = b.intestazione;
        const std::string& r = b.riga;
        const struct {
            std::string csv, errore;
        } cases[] = {
            {lunga(h, MaxRigaCsv + 1) + "\n" + r + "\n", "riga 1: la riga è più lunga di 64 KB"},
            {"\n" + lunga(h, MaxRigaCsv + 1), "riga 2: la riga è più lunga di 64 KB"},
            {h + "\n" + r + "\n" + lunga(r, MaxRigaCsv + 1) + "\r\n" + r + "\n",
             "riga 3: la riga è più lunga di 64 KB"},
            {h + "\n\n" + r + "\n" + std::string(3 * MaxRigaCsv, ';'),
             "riga 4: la riga è più lunga di 64 KB"},
            {lunga(h, MaxRigaCsv) + "\r\n" + lunga(r, MaxRigaCsv) + "\n" + lunga(r, MaxRigaCsv),
             ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(b.nome) + ": " + c.errore);
            std::istringstream in(c.csv);
            std::ostringstream out, err;
            const BatchSummary s = b.batch(in, out, err);
            // Only an over-long line is fatal. None of these inputs is a read error, since the
            // string stream never fails.
            EXPECT_EQ(s.fatal, !c.errore.empty());
            EXPECT_FALSE(s.readError);
            if (c.errore.empty()) {
                // At the bound both data rows are read, including the last one without a newline.
                EXPECT_EQ(s.rows, 2);
                EXPECT_EQ(err.str().find("più lunga"), std::string::npos) << err.str();
            } else {
                EXPECT_NE(err.str().find(c.errore), std::string::npos) << err.str();
            }
        }
    }
}

// A failed scheme says what to change: every suggestion, given back with
// --set as printed, computes.
TEST_F(Impianto, EverySuggestionComputesWhenSetOnTheCommandLine) {
    // Each case is a field set that makes its scheme fail. Every suggestion the failure returns is
    // applied alone as one more --set after the failing ones, and the run must then compute with
    // no suggestions left.
    const struct {
        const char* schema;
        std::vector<std::string> campi;
    } casi[] = {
        {"A", {"tbsImm=12"}},
        {"A", {"tbsImm=26"}},
        {"A", {"Qrinn=4", "umQrinn=2"}},
        {"A", {"flgQimm=1", "Qimm=0.5"}},
        {"B", {"tbsImm=10"}},
        {"B", {"Qrinn=0.3", "umQrinn=1", "tbsImm=15.5"}},
        {"C", {"tbsEst=28", "UREst=70"}},
        {"C", {"tbsEst=31", "UREst=65"}},
        {"C", {"tSup=20"}},
        {"C", {"tbsImm=26"}},
        {"D", {"Qimm=0.5"}},
        {"E", {"Qimm=0.4", "umQimm=2"}},
        {"F", {"URD=99.95"}},
        {"F", {"Qrinn=0"}},
    };
    for (const auto& c : casi) {
        std::vector<std::string> args = {c.schema, "--json", "--cartella", dir.prefix()};
        for (const std::string& campo : c.campi) {
            args.push_back("--set");
            args.push_back(campo);
        }
        // The trace label uses only the first field of the case, which is enough to tell the cases
        // apart.
        const std::string caso = std::string(c.schema) + " " + c.campi.front();
        ASSERT_EQ(run("impianto", args), ExitIo) << caso << err;
        const nlohmann::json j = nlohmann::json::parse(out);
        ASSERT_NE(j["CodiceErrore"], 0) << caso;
        ASSERT_TRUE(j["Suggerimenti"].is_array()) << caso;
        ASSERT_FALSE(j["Suggerimenti"].empty()) << caso;
        for (const nlohmann::json& s : j["Suggerimenti"]) {
            const std::string campo = s["Campo"].get<std::string>();
            // dump() prints the JSON value as text, so the number is passed back exactly as the
            // JSON printed it.
            const std::string valore = s["Valore"].dump();
            SCOPED_TRACE(caso + ": --set " + campo + "=" + valore);
            // Each suggestion is tried on a fresh copy of the failing arguments, so one suggestion
            // never helps another.
            std::vector<std::string> ancora = args;
            ancora.push_back("--set");
            ancora.push_back(campo + "=" + valore);
            EXPECT_EQ(run("impianto", ancora), ExitOk) << err;
            const nlohmann::json k = nlohmann::json::parse(out);
            EXPECT_EQ(k["CodiceErrore"], 0);
            EXPECT_FALSE(k.contains("Suggerimenti"));
        }
    }
}

// Suggestions appear only on failure. The text and the JSON list the same ones, and the batch adds
// a column only when --suggerimenti is given.
TEST_F(Impianto, SuggestionsOnlyForAFailedRunInEveryOutput) {
    // A run that computes has none, in the JSON or the text.
    ASSERT_EQ(run("impianto", {"A", "--json", "--cartella", dir.prefix()}), ExitOk) << err;
    EXPECT_FALSE(nlohmann::json::parse(out).contains("Suggerimenti"));
    ASSERT_EQ(run("impianto", {"A", "--cartella", dir.prefix()}), ExitOk) << err;
    EXPECT_EQ(out.find("Suggerimenti"), std::string::npos);

    // Nothing a designer chooses gives the zone a volume: an empty list.
    EXPECT_EQ(run("impianto", {"A", "--set", "Volume=0", "--json", "--cartella", dir.prefix()}),
              ExitIo);
    const nlohmann::json vuoto = nlohmann::json::parse(out);
    ASSERT_TRUE(vuoto["Suggerimenti"].is_array());
    EXPECT_TRUE(vuoto["Suggerimenti"].empty());
    EXPECT_EQ(run("impianto", {"A", "--set", "Volume=0", "--cartella", dir.prefix()}), ExitIo);
    EXPECT_NE(out.find("\nSuggerimenti (0)\n  nessun dato di progetto"), std::string::npos) << out;

    // The text lists what the JSON lists, and the JSON reads back as a work.
    EXPECT_EQ(run("impianto", {"A", "--set", "tbsImm=12", "--json", "--cartella", dir.prefix()}),
              ExitIo);
    const nlohmann::json j = nlohmann::json::parse(out);
    TempDir::writeText(dir.file("fallito.json"), out);
    EXPECT_EQ(run("lavoro", {"--da-json", dir.file("fallito.json"), "--salva", dir.file("f.TRV")}),
              ExitOk)
        << err;
    EXPECT_EQ(run("impianto", {"A", "--set", "tbsImm=12", "--cartella", dir.prefix()}), ExitIo);
    ASSERT_FALSE(j["Suggerimenti"].empty());
    // The text heading carries the same count as the JSON array, and each suggestion appears as an
    // indented "Campo: Messaggio" line.
    EXPECT_NE(out.find("\nSuggerimenti (" + std::to_string(j["Suggerimenti"].size()) + ")\n"),
              std::string::npos)
        << out;
    for (const nlohmann::json& s : j["Suggerimenti"])
        EXPECT_NE(out.find("  " + s["Campo"].get<std::string>() + ": " +
                           s["Messaggio"].get<std::string>() + "\n"),
                  std::string::npos)
            << out;

    // The CSV batch only when asked: the first suggestion of a failed row,
    // nothing for a row that computes.
    TempDir::writeText(dir.file("in.csv"), "tbsImm\n12\n15.5\n");
    ASSERT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv"), "--suggerimenti"}), ExitBadInput)
        << err;
    std::istringstream righe(out);
    std::string titoli, fallita, riuscita;
    std::getline(righe, titoli);
    std::getline(righe, fallita);
    std::getline(righe, riuscita);
    const std::vector<std::string> t = celleCsv(titoli);
    EXPECT_EQ(t.back(), "Suggerimento");
    // With --suggerimenti, Suggerimento is the last column and Verifiche moves to next-to-last.
    EXPECT_EQ(t[t.size() - 2], "Verifiche");
    ASSERT_EQ(celleCsv(fallita).size(), t.size()) << fallita;
    ASSERT_EQ(celleCsv(riuscita).size(), t.size()) << riuscita;
    EXPECT_EQ(celleCsv(fallita).back(), j["Suggerimenti"][0]["Messaggio"].get<std::string>());
    EXPECT_EQ(celleCsv(riuscita).back(), "");
    // Without the option the same batch has no Suggerimento column, though it still fails for the
    // first row.
    ASSERT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv")}), ExitBadInput) << err;
    EXPECT_EQ(out.find("Suggerimento"), std::string::npos) << out;
    // A single run always says them: the option belongs to the batch.
    EXPECT_EQ(run("impianto", {"A", "--suggerimenti"}), ExitBadInput);
    EXPECT_NE(err.find("valgono solo con --csv"), std::string::npos) << err;
}

// An input without line ends, such as a device, once grew without limit.
TEST_F(Impianto, AnEndlessLineIsRefusedInBoundedTime) {
    // The output file is filled beforehand. After the input is refused it must still hold exactly
    // its old text.
    const std::string uscita = dir.file("uscita.csv");
    TempDir::writeText(uscita, "di prima");
    // /dev/zero gives an endless stream of zero bytes with no line end, so the first line can only
    // end through the length bound.
    for (const std::vector<std::string>& comando :
         {std::vector<std::string>{"impianto", "A", "--csv", "/dev/zero", "--out", uscita},
          {"stato", "--csv", "/dev/zero", "--out", uscita}}) {
        SCOPED_TRACE(comando[0]);
        // The command name is the first element, and the remaining elements are passed as its
        // arguments.
        EXPECT_EQ(run(comando[0], {comando.begin() + 1, comando.end()}), ExitBadInput);
        EXPECT_NE(err.find("riga 1: la riga è più lunga di 64 KB"), std::string::npos) << err;
        EXPECT_EQ(testo("uscita.csv"), "di prima");
    }
}

} // namespace
} // namespace tarvelo::cli

namespace tarvelo::cli {
namespace {

// Part-load control: a row in another mode than the design is, number for
// number, the single run with --regolazione; without the option the CSV
// keeps its columns and the same rows fail with their codes.
TEST_F(Impianto, RegolazioneInUnaCorsaEInUnCsv) {
    // Four outdoor states: the design state, a dry coil, free cooling, and one for which no mode
    // exists (205). Without --regolazione, three rows fail. With it, only the last one does.
    const std::string csv = "tbsEst,UREst\n"
                            "32,50\n"  // design
                            "30,20\n"  // dry coil
                            "12,50\n"  // free cooling
                            "30,90\n"; // no mode: code 205
    TempDir::writeText(dir.file("in.csv"), csv);
    // Without the option the header keeps its plain layout, with no mode columns between the
    // inputs and CodiceErrore.
    ASSERT_EQ(run("impianto", {"A", "--csv", dir.file("in.csv"), "--out", dir.file("senza.csv")}),
              ExitBadInput);
    EXPECT_NE(err.find("3 righe su 4 con un errore"), std::string::npos) << err;
    std::istringstream senza(testo("senza.csv"));
    std::string riga;
    std::getline(senza, riga);
    EXPECT_EQ(riga.rfind("tbsEst,UREst,CodiceErrore,Messaggio,", 0), 0u) << riga;

    // With --regolazione, the Modo, tbsAmb and URAmb columns are inserted right after the input
    // columns.
    ASSERT_EQ(run("impianto", {"A", "--regolazione", "--csv", dir.file("in.csv"), "--out",
                               dir.file("con.csv")}),
              ExitBadInput);
    EXPECT_NE(err.find("1 righe su 4 con un errore"), std::string::npos) << err;
    std::istringstream righe(testo("con.csv"));
    std::getline(righe, riga);
    EXPECT_EQ(riga.rfind("tbsEst,UREst,Modo,tbsAmb,URAmb,CodiceErrore,Messaggio,", 0), 0u) << riga;
    const std::vector<std::string> titoli = celleCsv(riga);
    const auto colonna = [&](const std::string& nome) {
        return static_cast<std::size_t>(std::find(titoli.begin(), titoli.end(), nome) -
                                        titoli.begin());
    };
    // Each good row's expected mode name, paired with its outdoor dry bulb. The matching
    // humidities are in ur, in the same order.
    const std::vector<std::pair<std::string, std::string>> attesi = {
        {"progetto", "32"}, {"batteria a secco", "30"}, {"free cooling", "12"}};
    const std::vector<std::string> ur = {"50", "20", "50"};
    for (std::size_t n = 0; n < attesi.size(); ++n) {
        ASSERT_TRUE(std::getline(righe, riga));
        const std::vector<std::string> c = celleCsv(riga);
        EXPECT_EQ(c[colonna("Modo")], attesi[n].first) << riga;
        EXPECT_EQ(c[colonna("CodiceErrore")], "0") << riga;
        // The single run with --regolazione and the same state must report the same mode and the
        // same room state as the CSV row, number for number.
        ASSERT_EQ(
            run("impianto", {"A", "--regolazione", "--json", "--cartella", dir.prefix(), "--set",
                             "tbsEst=" + attesi[n].second, "--set", "UREst=" + ur[n]}),
            ExitOk)
            << err;
        const nlohmann::json j = nlohmann::json::parse(out);
        EXPECT_EQ(j["Regolazione"]["Modo"], attesi[n].first);
        EXPECT_EQ(std::stod(c[colonna("tbsAmb")]), j["Regolazione"]["tbsAmb"].get<double>());
        EXPECT_EQ(std::stod(c[colonna("URAmb")]), j["Regolazione"]["URAmb"].get<double>());
        for (const char* k : {"Qimm", "QvVol", "fs"})
            EXPECT_EQ(std::stod(c[colonna(k)]), j[k].get<double>()) << k << " " << riga;
        // T2 is the coil, the second listed treatment (after the mixing).
        EXPECT_EQ(std::stod(c[colonna("T2_Qt")]), j["Trattamenti"][2]["Qtot"].get<double>());
        // P2 is the second point, which is index 1 in the zero-based Punti array.
        EXPECT_EQ(std::stod(c[colonna("P2_UR")]), j["Punti"][1]["UR"].get<double>());
    }
    // The row with no mode fails with code 205 and leaves the mode and room cells empty.
    ASSERT_TRUE(std::getline(righe, riga));
    const std::vector<std::string> c = celleCsv(riga);
    EXPECT_EQ(c[colonna("CodiceErrore")], "205");
    EXPECT_TRUE(c[colonna("Modo")].empty());
    EXPECT_TRUE(c[colonna("tbsAmb")].empty());

    // The text says the mode and the room reached.
    ASSERT_EQ(run("impianto", {"F", "--regolazione", "--cartella", dir.prefix(), "--set",
                               "tbsEst=18", "--set", "UREst=90"}),
              ExitOk)
        << err;
    EXPECT_NE(out.find("umidificatore spento"), std::string::npos) << out;
}

// UA is given and printed in kW/K. Values outside 0 to 1000000, NaN and non-numbers all get the
// same range message.
TEST_F(Impianto, UAInKilowattPerKelvin) {
    ASSERT_EQ(run("impianto", {"D", "--set", "UA=1.5", "--json", "--cartella", dir.prefix()}),
              ExitOk)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["UA"].get<double>(), 1.5);
    ASSERT_EQ(run("impianto", {"D", "--set", "UA=2", "--cartella", dir.prefix()}), ExitOk);
    EXPECT_NE(out.find("UA [kW/K]"), std::string::npos) << out;
    // "-1" is below the range, "1e7" is above it, and "nan" and "x" are not accepted numbers. Each
    // is refused before any calculation.
    for (const char* v : {"-1", "nan", "1e7", "x"}) {
        EXPECT_EQ(run("impianto", {"D", "--set", std::string("UA=") + v}), ExitBadInput) << v;
        EXPECT_NE(err.find("UA (kW/K) vale da 0 a 1000000"), std::string::npos) << err;
    }
    // The regulation flag refuses 2.
    EXPECT_EQ(run("impianto", {"D", "--set", "flgRegolazione=2"}), ExitBadInput);
    // Without UA the output has no such key.
    ASSERT_EQ(run("impianto", {"D", "--json", "--cartella", dir.prefix()}), ExitOk);
    EXPECT_FALSE(nlohmann::json::parse(out).contains("UA"));
    EXPECT_FALSE(nlohmann::json::parse(out).contains("Regolazione"));
}

// The recovery's and the fans' --set names reach the work, its JSON lists
// them with the treatments they add, and a value out of range is refused
// naming the field and the range.
TEST_F(Impianto, RecuperoEVentilatoriDaSet) {
    // Sets a recovery and only the supply fan through --set names. An empty value, as in
    // "RecBypassT=", leaves that field unset, and the JSON gives it as null.
    ASSERT_EQ(run("impianto",
                  {"F", "--set", "tbsEst=-5", "--set", "RecTipo=1", "--set", "RecEtaT=0.75",
                   "--set", "RecBypassT=", "--set", "VentImmDp=800", "--set", "VentImmEta=0.6",
                   "--set", "VentImmMotore=1", "--json", "--cartella", dir.prefix()}),
              ExitOk)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["Sezioni"]["RecTipo"], 1);
    EXPECT_EQ(j["Sezioni"]["RecEtaT"], 0.75);
    EXPECT_TRUE(j["Sezioni"]["RecBypassT"].is_null());
    EXPECT_EQ(j["Sezioni"]["VentImmDp"], 800);
    // Adding each comparison's bool to an int counts the treatments of kind 7 and kind 8.
    int recuperi = 0, ventilatori = 0;
    for (const auto& t : j["Trattamenti"]) {
        recuperi += t["Tipo"] == 7;
        ventilatori += t["Tipo"] == 8;
    }
    // One recovery and one fan, since only the supply fan was given figures.
    EXPECT_EQ(recuperi, 1);
    EXPECT_EQ(ventilatori, 1);
    // Out-of-range or non-integer values are each refused. The message names the field, the text
    // before '=', and gives its range.
    for (const char* v : {"RecEtaT=1.5", "RecTipo=5", "RecTipo=1.5", "VentImmDp=-1",
                          "RecBypassT=99", "VentRipMotore=2"}) {
        EXPECT_EQ(run("impianto", {"F", "--set", v}), ExitBadInput) << v;
        const std::string campo = std::string(v).substr(0, std::string(v).find('='));
        EXPECT_NE(err.find(campo), std::string::npos) << err;
        EXPECT_NE(err.find(" vale da "), std::string::npos) << err;
    }
    // Without them the JSON has no such member.
    ASSERT_EQ(run("impianto", {"F", "--json", "--cartella", dir.prefix()}), ExitOk);
    // Without these fields the JSON has no Sezioni member at all.
    EXPECT_FALSE(nlohmann::json::parse(out).contains("Sezioni"));
}

// The unit's recovery and fans are named in the text of the work, each with
// the figures it is chosen by; none is left as an unknown kind.
TEST_F(Impianto, TheTextNamesTheRecoveryAndTheFans) {
    // Both fans get figures this time, so the text lists a supply and a return fan along with the
    // recovery.
    ASSERT_EQ(run("impianto", {"F", "--cartella", dir.prefix(), "--set", "RecTipo=1", "--set",
                               "RecEtaT=0.75", "--set", "VentImmDp=800", "--set", "VentImmEta=0.6",
                               "--set", "VentRipDp=600", "--set", "VentRipEta=0.6"}),
              ExitOk)
        << err;
    // Only the treatment section and what follows it is searched, so the kind names must be in the
    // treatment lines.
    const std::string trattamenti = out.substr(out.find("Trattamenti ("));
    EXPECT_EQ(trattamenti.find("sconosciuto"), std::string::npos) << trattamenti;
    // Collects the treatment lines whose kind name is followed by ", punti", the form each
    // numbered treatment line takes.
    const auto righe = [&](const std::string& nome) {
        std::vector<std::string> r;
        std::istringstream in(trattamenti);
        for (std::string s; std::getline(in, s);)
            if (s.find(". " + nome + ", punti") != std::string::npos)
                r.push_back(s);
        return r;
    };
    const auto recuperi = righe("recupero di calore");
    ASSERT_EQ(recuperi.size(), 1u) << trattamenti;
    // The recovery line must give the exhaust state and the bypass figure, and the fan lines their
    // electric power and SFP category.
    EXPECT_NE(recuperi[0].find(", espulsione "), std::string::npos) << recuperi[0];
    EXPECT_NE(recuperi[0].find(" g/s, bypass "), std::string::npos) << recuperi[0];
    const auto ventilatori = righe("ventilatore");
    ASSERT_EQ(ventilatori.size(), 2u) << trattamenti; // supply and return
    for (const std::string& v : ventilatori) {
        EXPECT_NE(v.find("potenza elettrica "), std::string::npos) << v;
        EXPECT_NE(v.find("W/(m³/s), categoria SFP "), std::string::npos) << v;
    }
}

} // namespace
} // namespace tarvelo::cli
