/*
 * Runs the `clima` command through runCommandLine on synthetic EPW years and small CSV files
 * written to a temporary folder, and checks its JSON and text reports. The JSON checks cover the
 * keys and their order, the design values against valoriProgetto on the same text, the monthly
 * counts and the share of records inside a zone. Other tests cover the site pressure from --quota
 * or --patm and the records left out or marked as suspicious. The last test checks that each
 * refusal exits with its code, leaves standard output empty and names its cause on the error
 * stream.
 */
#include "app/cli/command_line.h"
#include "app/cli/stato_command.h"
#include "climate/climate_reader.h"
#include "climate/design_values.h"
#include "engine/moist_air.h"
#include "support/synthetic_climate.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tarvelo::cli {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Resets the global Patm to PatmStandard after every command, so a pressure set by one run does
// not carry into the next.
Outcome run(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = runCommandLine(args, CommandLineContext{}, in, out, err);
    Patm = PatmStandard;
    return {code, out.str(), err.str()};
}

class ClimaCommand : public ::testing::Test {
  protected:
    // The ofstream is a temporary, so it is flushed and closed at the end of the statement, before
    // the path is returned; binary mode writes the text's line endings unchanged.
    std::string scrivi(const std::string& nome, const std::string& testo) {
        const std::string path = dir_.file(nome);
        std::ofstream(path, std::ios::binary) << testo;
        return path;
    }
    test::TempDir dir_;
};

TEST_F(ClimaCommand, JsonHoldsTheDesignValuesOfTheCore) {
    const std::string testo = test::annoEpw(test::scalaMescolata, 1, false, 200);
    const std::string f = scrivi("anno.epw", testo);
    // The zone is four tbs,x vertices joined by colons: the square from 0 to 30 on both axes.
    const Outcome r = run({"clima", f, "--json", "--zona", "0,0:30,0:30,30:0,30"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    // ordered_json keeps the keys in the order they were written, so the list below checks the
    // order as well as the names.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> chiavi;
    for (const auto& [k, v] : j.items())
        chiavi.push_back(k);
    EXPECT_EQ(chiavi, (std::vector<std::string>{"Localita", "Quota", "Record", "RecordScartati",
                                                "RecordSospetti", "RecordSospettiEsclusi",
                                                "Progetto", "Mesi", "Zona"}));
    EXPECT_EQ(j["Localita"], "Roma, LAZ, ITA");
    // The last argument of annoEpw reappears here as the elevation.
    EXPECT_EQ(j["Quota"], 200.0);
    EXPECT_EQ(j["Record"], 8760);
    EXPECT_EQ(j["RecordScartati"], 0);
    // The expected design values come from parsing the same text with leggiClima and
    // valoriProgetto, so the JSON is checked against the core computation instead of fixed
    // numbers.
    const ValoriProgetto p = valoriProgetto(leggiClima(testo).anno);
    const auto& g = j["Progetto"];
    // Thirteen design values in all; four of them are compared one by one.
    EXPECT_EQ(g.size(), 13u);
    EXPECT_EQ(g["Riscaldamento_99_6_tbs"], p.riscaldamento99_6);
    EXPECT_EQ(g["Raffreddamento_1_tbu"], p.raffreddamento[1].tbu);
    EXPECT_EQ(g["Deumidificazione_0_4_x"], p.deumidificazioneX);
    EXPECT_EQ(g["Entalpia_0_4_h"], p.entalpiaH);
    ASSERT_EQ(j["Mesi"].size(), 12u);
    // Mesi starts at January, so element 1 is February: 28 days of 24 hourly records, 672.
    EXPECT_EQ(j["Mesi"][1]["Mese"], 2);
    EXPECT_EQ(j["Mesi"][1]["Record"], 672);
    // Dry bulbs from -20 to 23.795 °C, the dew point 5 K below: 0..30 °C
    // with positive humidity holds the records from 0 °C up.
    EXPECT_EQ(j["Zona"]["Record"], 4760);
    // Percentuale is 100 times the zone's records over all records: 100 * 4760 / 8760, about
    // 54.34.
    EXPECT_DOUBLE_EQ(j["Zona"]["Percentuale"].get<double>(), 100.0 * 4760 / 8760);
}

TEST_F(ClimaCommand, TextShowsTheSiteTheDesignTableAndTheMonths) {
    const std::string f = scrivi("anno.epw", test::annoEpw(test::scalaMescolata, 1, false, 200));
    const Outcome r = run({"clima", f});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    // Each fragment is searched on its own, so their order in the report is not checked; the
    // labels use a decimal comma and the values a dot.
    for (const char* atteso :
         {"Dati climatici: Roma, LAZ, ITA\n", "Quota 200 m, pressione ",
          "Record: 8760 calcolati, 0 scartati", "  Riscaldamento 99,6 %     tbs  -19.8 °C\n",
          "  Raffreddamento 0,4 %     tbs   23.6 °C   tbu coincidente ", "  feb       672",
          "  dic       744"})
        EXPECT_NE(r.out.find(atteso), std::string::npos) << atteso << "\n" << r.out;
    // Without --zona the text has no zone section.
    EXPECT_EQ(r.out.find("Zona"), std::string::npos);
}

TEST_F(ClimaCommand, TheSitePressureComesFromTheOptions) {
    // A CSV has no elevation: sea level unless told.
    const std::string f =
        scrivi("dati.csv", "mese;giorno;ora;tbs;tdp\n7;1;12;30;20\n7;1;13;31;20\n");
    const auto x = [&](std::vector<std::string> opzioni) {
        std::vector<std::string> args = {"clima", f, "--json"};
        args.insert(args.end(), opzioni.begin(), opzioni.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.code, ExitOk) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        return std::pair{j["Quota"].get<double>(),
                         j["Progetto"]["Deumidificazione_0_4_x"].get<double>()};
    };
    const auto [q0, x0] = x({});
    const auto [q1, x1] = x({"--quota", "1000"});
    const auto [q2, x2] = x({"--patm", "101325"});
    EXPECT_EQ(q0, 0);
    EXPECT_EQ(q1, 1000);
    EXPECT_NEAR(q2, 0, 1e-9);
    // At 1000 m the pressure is lower, and the same dew point then gives a higher humidity ratio,
    // here by more than 10 percent. --patm 101325 gives an elevation near 0 and the same ratio as
    // giving no option.
    EXPECT_GT(x1, x0 * 1.1);
    EXPECT_DOUBLE_EQ(x2, x0);
    const auto j = nlohmann::json::parse(run({"clima", f, "--json"}).out);
    EXPECT_EQ(j["Localita"], "dati");
}

TEST_F(ClimaCommand, RecordsLeftOutAreCountedAndNamed) {
    std::string t = test::intestazioneEpw();
    // Three records, two of them with a 99.9 dry bulb or a 5000 pressure, and both of those are
    // expected to be discarded.
    t += test::rigaEpw(2023, 1, 1, 1, 60, {20, 10, 50, 101325});
    t += test::rigaEpw(2023, 1, 1, 2, 60, {99.9, 10, 50, 101325});
    t += test::rigaEpw(2023, 1, 1, 3, 60, {20, 10, 50, 5000});
    const Outcome r = run({"clima", scrivi("a.epw", t), "--json"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["RecordScartati"], 2);
    EXPECT_EQ(r.err.rfind("tarvelo clima: attenzione: riga 11: record scartato: ", 0), 0u) << r.err;
}

// A July with a record at 1 °C between 20 °C neighbours, and a dew point
// 0.1 K above its dry bulb: both used and named, or left out on request.
TEST_F(ClimaCommand, SuspiciousRecordsAreNamedAndLeftOutOnRequest) {
    std::string t = test::intestazioneEpw();
    const double tbs[] = {20, 21, 1, 20, 21, 22};
    for (int i = 0; i < 6; ++i)
        t += test::rigaEpw(2023, 7, 1, 1 + i, 60,
                           {tbs[i], i == 4 ? 21.1 : std::min(tbs[i], 1.0), 999, 101325});
    const std::string f = scrivi("lione.epw", t);
    Outcome r = run({"clima", f});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    EXPECT_NE(r.out.find("Record: 6 calcolati, 0 scartati"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Record sospetti: 2, usati nel calcolo (--escludi-sospetti per "
                         "lasciarli fuori)\n"
                         "  riga 11 (1/7 ore 3): salto di 20.0 K in un'ora (da 21.0 a 1.0 °C)\n"
                         "  riga 13 (1/7 ore 5): temperatura di rugiada 21.1 °C sopra il bulbo "
                         "secco 21.0 °C (presa come aria satura)\n"),
              std::string::npos)
        << r.out;
    r = run({"clima", f, "--json"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["RecordSospetti"].size(), 2u);
    EXPECT_EQ(j["RecordSospetti"][0]["Riga"], 11);
    EXPECT_EQ(j["RecordSospetti"][0]["Tipo"], "salto");
    EXPECT_EQ(j["RecordSospetti"][0]["Da"], 21.0);
    EXPECT_EQ(j["RecordSospetti"][0]["A"], 1.0);
    EXPECT_EQ(j["RecordSospetti"][1]["Tipo"], "rugiada");
    EXPECT_EQ(j["RecordSospettiEsclusi"], 0);
    EXPECT_EQ(j["Record"], 6);
    // Suspicious records are used by default, so July, element 6, has the 1 °C record as its
    // minimum.
    EXPECT_EQ(j["Mesi"][6]["tbsMin"], 1.0);

    // With --escludi-sospetti both leave the computation: 4 records remain, the 2 count as
    // discarded and as excluded, July's minimum is back to 20, and both are still listed.
    r = run({"clima", f, "--json", "--escludi-sospetti"});
    ASSERT_EQ(r.code, ExitOk) << r.err;
    j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["Record"], 4);
    EXPECT_EQ(j["RecordScartati"], 2);
    EXPECT_EQ(j["RecordSospettiEsclusi"], 2);
    EXPECT_EQ(j["RecordSospetti"].size(), 2u);
    EXPECT_EQ(j["Mesi"][6]["tbsMin"], 20.0);
    r = run({"clima", f, "--escludi-sospetti"});
    EXPECT_NE(r.out.find("Record: 4 calcolati, 2 scartati (0 con valori mancanti, 0 fuori dal "
                         "campo di calcolo, 2 sospetti esclusi)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Record sospetti: 2, esclusi dal calcolo\n"), std::string::npos);
}

TEST_F(ClimaCommand, RefusalsWriteNothing) {
    const std::string buono = scrivi("b.csv", "mese,giorno,ora,tbs,UR\n1,1,1,20,50\n");
    const std::string vuoti = scrivi("v.csv", "mese,giorno,ora,tbs,UR\n1,1,1,,\n");
    const std::string rotto = scrivi("r.csv", "mese,giorno,ora,tbs,UR\n1,1,1,20\n");
    const std::string tubo = dir_.file("tubo.csv"); // no writer: opening it would block
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    // A zone of two vertices, a wrong separator, three numbers in a vertex, or a vertex outside
    // the field the message states are all refused. So are both --patm and --quota together, a
    // missing value, short or long rows and a file with only empty values.
    const struct {
        std::vector<std::string> args;
        int codice;
        const char* messaggio;
    } casi[] = {
        {{"clima"}, ExitBadInput, "manca il file"},
        {{"clima", buono, buono}, ExitBadInput, "un file solo"},
        {{"clima", buono, "--boh"}, ExitBadInput, "opzione sconosciuta: --boh"},
        {{"clima", buono, "--zona", "20,5:26,5"}, ExitBadInput, "la zona ha 2 vertici"},
        {{"clima", buono, "--zona", "20,5:26;5:1,1"}, ExitBadInput, "--zona vuole"},
        {{"clima", buono, "--zona", "20,5,8:26,8:26,12"}, ExitBadInput, "--zona vuole"},
        {{"clima", buono, "--patm", "90000", "--quota", "10"}, ExitBadInput, "con entrambe"},
        {{"clima", buono, "--patm", "1000"}, ExitBadInput, "errore: "},
        {{"clima", buono, "--quota"}, ExitBadInput, "manca il valore di --quota"},
        {{"clima", rotto}, ExitBadInput, "riga 2: attese 5 colonne"},
        {{"clima", vuoti}, ExitBadInput, "non ha record utilizzabili"},
        {{"clima", buono, "--zona", "20,5:1e308,5:26,12"},
         ExitBadInput,
         "il vertice 2 della zona (tbs 1.00000000000000E+308 °C, x 5.00 g/kg) è fuori dal campo "
         "del diagramma: tbs da -100 a 200 °C, x da 0 a 1000 g/kg"},
        {{"clima", buono, "--zona", "20,5:26,-1e308:26,12"}, ExitBadInput, "il vertice 2 della"},
        {{"clima", scrivi("c.csv", "mese,giorno,ora,tbs,UR\n1,1,0,20,5,50\n")},
         ExitBadInput,
         "riga 2: attese 5 colonne, trovate 6"},
        {{"clima", dir_.file("nessuno.epw")}, ExitIo, "non esiste"},
        {{"clima", dir_.prefix()}, ExitBadInput, "è una cartella"},
        {{"clima", tubo}, ExitBadInput, "non è un file ordinario"},
        {{"clima", "/dev/zero"}, ExitBadInput, "non è un file ordinario"},
    };
    for (const auto& c : casi) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.codice) << c.messaggio << ": " << r.err;
        // No refusal may write anything on standard output.
        EXPECT_EQ(r.out, "") << c.messaggio;
        EXPECT_NE(r.err.find(c.messaggio), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace tarvelo::cli
