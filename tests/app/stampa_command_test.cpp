/*
 * Tests the stampa command through runCommandLine, with a FakePrint in place of the print
 * services, so each test can check which destination, flags and work reached the printer. The
 * fixture first runs impianto A to save a.TRV, the work every stampa run then names. run puts the
 * data folder option and the command name in front and returns the exit code with the standard
 * error. The last tests use the free esegui helper to run other commands on the same work,
 * checking that each repeats the settings warnings and names an unrecognised file in the same
 * words.
 */
#include "app/cli/command_line.h"
#include "app/cli/stato_command.h"
#include "support/fake_chart_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarvelo::cli {
namespace {

using test::TempDir;

// Keeps what it was asked to print, and fails when told to.
struct FakePrint : PrintServices {
    // Empty until stampa is called; tests reset it so a refused request can be shown to have
    // printed nothing.
    std::optional<DestinazioneStampa> dove;
    TTestataLavoro testata;
    TLavoro lavoro;
    std::string nomeFile, dirArchivi;
    // Starts true, so only a --colore request that reaches stampa turns it false.
    bool monocromatico = true;
    // When not empty, stampa fails with this text, which the command must pass on to its standard
    // error.
    std::string errore;
    // Copies every field of the request so the assertions can read them after runCommandLine has
    // returned.
    Esito stampa(const DatiStampa& d, const DestinazioneStampa& w) override {
        dove = w;
        testata = d.testata;
        lavoro = d.lavoro;
        nomeFile = d.nomeFile;
        dirArchivi = d.dirArchivi;
        monocromatico = d.monocromatico;
        return errore.empty() ? Esito{} : Esito::fallito(errore);
    }
};

class Stampa : public ::testing::Test {
  protected:
    void SetUp() override {
        // context keeps pointers to the fixture's own members, which are declared before it and so
        // outlive it.
        context.chart = &services;
        context.print = &print;
        work = dir.file("a.TRV");
        std::string out, err;
        std::istringstream in;
        std::ostringstream o, e;
        // Saves plant A into the temporary folder; every test prints this one work, so a failure
        // here stops the test.
        ASSERT_EQ(runCommandLine(std::vector<std::string>{"--dati", dir.prefix() + "dati",
                                                          "impianto", "A", "--salva", work},
                                 context, in, o, e),
                  ExitOk)
            << e.str();
    }
    // Standard output is dropped: these tests look only at the exit code, the standard error and
    // what FakePrint kept.
    int run(std::vector<std::string> rest, std::string& err) {
        std::vector<std::string> args = {"--dati", dir.prefix() + "dati", "stampa"};
        args.insert(args.end(), rest.begin(), rest.end());
        std::istringstream in;
        std::ostringstream o, e;
        const int code = runCommandLine(args, context, in, o, e);
        err = e.str();
        return code;
    }
    TempDir dir;
    test::FakeServices services;
    FakePrint print;
    CommandLineContext context;
    std::string work;
};

TEST_F(Stampa, ComposesTheSavedWorkAsAsked) {
    std::string err;
    // --portata m3/h must reach the printed header as UmStampa 2, and --colore must clear
    // monocromatico.
    ASSERT_EQ(run({work, "--pdf", dir.file("f.pdf"), "--colore", "--portata", "m3/h"}, err), ExitOk)
        << err;
    ASSERT_TRUE(print.dove);
    EXPECT_EQ(print.dove->tipo, DestinazioneStampa::Tipo::Pdf);
    EXPECT_EQ(print.dove->percorso, dir.file("f.pdf"));
    EXPECT_FALSE(print.monocromatico);
    EXPECT_EQ(print.testata.UmStampa, 2);
    // impianto marks a calculation without errors valid: the sheet is whole.
    EXPECT_EQ(print.testata.CalcoliValidi, 1);
    EXPECT_EQ(print.lavoro.TipoImpianto, 0);
    EXPECT_EQ(print.nomeFile, "a.TRV");
    // The archive folder is the --dati folder plus archivi/, with its trailing slash.
    EXPECT_EQ(print.dirArchivi, dir.prefix() + "dati/archivi/");

    // A second run without --colore or --portata: nothing sticks from the first, and the header
    // keeps the work's own UmStampa 1.
    ASSERT_EQ(run({work, "--png", dir.file("f.png"), "--dpi", "150"}, err), ExitOk) << err;
    EXPECT_EQ(print.dove->tipo, DestinazioneStampa::Tipo::Png);
    EXPECT_EQ(print.dove->dpi, 150);
    EXPECT_TRUE(print.monocromatico);
    EXPECT_EQ(print.testata.UmStampa, 1); // as the work holds it

    // The printer name may come before the work path, and a bare --stampante as the last argument
    // is taken with no value.
    ASSERT_EQ(run({"--stampante", "Ufficio", work}, err), ExitOk) << err;
    EXPECT_EQ(print.dove->tipo, DestinazioneStampa::Tipo::Stampante);
    EXPECT_EQ(print.dove->stampante, "Ufficio");
    ASSERT_EQ(run({work, "--stampante"}, err), ExitOk) << err;
    EXPECT_EQ(print.dove->stampante, ""); // the default printer
}

TEST_F(Stampa, BadRequestsAreRefusedBeforePrinting) {
    struct Caso {
        std::vector<std::string> args;
        const char* messaggio;
    };
    // Each case is one way the arguments are wrong, with a piece of the expected message; 72.5
    // shows that a fractional dpi is refused like an out-of-range one.
    const Caso casi[] = {
        {{work}, "indicare dove stampare"},
        {{work, "--pdf", "x.pdf", "--png", "x.png"}, "una sola destinazione"},
        {{work, "--pdf", "x.png"}, "--pdf vuole un file .pdf"},
        {{work, "--pdf", "x.pdf", "--dpi", "100"}, "--dpi vale solo con --png"},
        {{work, "--png", "x.png", "--dpi", "5"}, "da 10 a 800"},
        {{work, "--png", "x.png", "--dpi", "72.5"}, "da 10 a 800"},
        {{work, "--png", "x.png", "--dpi", "1200"}, "da 10 a 800"},
        {{work, "--pdf", "x.pdf", "--portata", "kg/s"}, "l/s o m3/h"},
        {{dir.file("manca.TRV"), "--pdf", "x.pdf"}, "non esiste"},
        {{work, "--pdf"}, "manca il valore di --pdf"},
        {{work, "--pdf", "x.pdf", "--fronte-retro"}, "opzione sconosciuta"},
        {{work, work, "--pdf", "x.pdf"}, "un solo file"},
    };
    for (const Caso& c : casi) {
        // Cleared before each case so an earlier case's destination cannot hide a print made by
        // this one.
        print.dove.reset();
        std::string err;
        EXPECT_EQ(run(c.args, err), ExitBadInput) << c.messaggio;
        EXPECT_NE(err.find(c.messaggio), std::string::npos) << err;
        EXPECT_FALSE(print.dove) << c.messaggio;
    }
}

TEST_F(Stampa, AFailedPrintIsAnInputOutputError) {
    // Any error text makes stampa fail, which the command must report as ExitIo with the same
    // words.
    print.errore = "Nessuna stampante installata!";
    std::string err;
    EXPECT_EQ(run({work, "--stampante"}, err), ExitIo);
    EXPECT_NE(err.find("Nessuna stampante installata!"), std::string::npos) << err;
}

// Every command that works on a work, run as the user runs it.
struct Esecuzione {
    int code;
    std::string err;
};
// Puts --dati and its folder in front of any command; args is taken by value so the caller's list
// is left as it was.
Esecuzione esegui(CommandLineContext& context, const std::string& dati,
                  std::vector<std::string> args) {
    args.insert(args.begin(), {"--dati", dati});
    std::istringstream in;
    std::ostringstream o, e;
    const int code = runCommandLine(args, context, in, o, e);
    return {code, e.str()};
}

TEST_F(Stampa, EveryCommandOnAWorkShowsTheSettingsWarnings) {
    // Bad values in TARVEX.INI change the checks and the comfort of every
    // command: each says so on the standard error, not only chart esporta.
    const std::string dati = dir.prefix() + "dati";
    // Appends bad values to the settings file that the fixture's first run laid out, keeping what
    // it already held.
    const std::string ini = dati + "/TARVEX.INI";
    const auto b = TempDir::read(ini);
    TempDir::writeText(ini, std::string(b.begin(), b.end()) +
                                "\n[VERIFICHE]\nricambiMin=molti\n[COMFORT]\ncloEstate=abc\n");
    // A one-row climate file, enough for clima to run against the saved work.
    TempDir::writeText(dir.file("clima.csv"), "mese,giorno,ora,tbs,UR\n7,1,12,30,50\n");
    const struct {
        std::vector<std::string> args;
        const char* prefisso;
    } comandi[] = {
        {{"impianto", "A", "--cartella", dir.prefix()}, "tarvelo impianto: "},
        {{"ricalcola", work, "--cartella", dir.prefix()}, "tarvelo ricalcola: "},
        {{"stampa", work, "--pdf", dir.file("f.pdf")}, "tarvelo stampa: "},
        {{"clima", dir.file("clima.csv"), "--impianto", work}, "tarvelo clima: "},
    };
    // Each command must succeed and still print both warnings, each behind its own "tarvelo
    // <command>: " prefix.
    for (const auto& c : comandi) {
        const Esecuzione r = esegui(context, dati, c.args);
        EXPECT_EQ(r.code, ExitOk) << c.prefisso << r.err;
        for (const char* avviso :
             {"attenzione: [VERIFICHE] ricambiMin=molti: non è un numero tra 0 e 1000",
              "attenzione: [COMFORT] cloEstate=abc: non è un numero tra 0 e 4"})
            EXPECT_NE(r.err.find(c.prefisso + std::string(avviso)), std::string::npos)
                << c.prefisso << r.err;
    }
}

TEST_F(Stampa, AnUnrecognisedWorkIsNamedAlikeByEveryCommand) {
    // Once a literal "\x0d" (clima), a line break (lavoro), ": " (ricalcola)
    // or a space (stampa) stood between the path and the words.
    const std::string dati = dir.prefix() + "dati";
    const std::string junk = dir.file("junk.TRV");
    // Three bytes that no work format recognises.
    TempDir::write(junk, {1, 2, 3});
    TempDir::writeText(dir.file("clima.csv"), "mese,giorno,ora,tbs,UR\n7,1,12,30,50\n");
    // Every command must print this exact text after its prefix, the path given as typed and a
    // single newline at the end.
    const std::string atteso = "errore: Il file " + junk + " non è riconosciuto!\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"lavoro", junk},
          {"ricalcola", junk},
          {"stampa", junk, "--pdf", dir.file("f.pdf")},
          {"clima", dir.file("clima.csv"), "--impianto", junk}}) {
        const Esecuzione r = esegui(context, dati, args);
        EXPECT_EQ(r.code, ExitBadInput) << args[0] << r.err;
        EXPECT_NE(r.err.find("tarvelo " + args[0] + ": " + atteso), std::string::npos)
            << args[0] << ": " << r.err;
    }
}

} // namespace
} // namespace tarvelo::cli
