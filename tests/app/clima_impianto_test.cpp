/*
 * Checks `clima` with --impianto, which runs a saved work's plant scheme over every record of a
 * climate year, against the single-state `impianto` command. Each computed row of the year's CSV
 * must match what `impianto --csv` gives for that row's outdoor state, with or without part-load
 * control. Other tests check that the energies are sums of the rows' powers over one-hour records
 * and that one thread and the default thread count write the same bytes. They also check that
 * schedules count each record once, that a work's own year settings apply unless options override
 * them, and that refusals write nothing. Works come from `impianto --salva`, and some are patched
 * byte by byte.
 */
#include "app/cli/command_line.h"
#include "app/cli/stato_command.h"
#include "document/work_records.h"
#include "engine/moist_air.h"
#include "support/fake_chart_services.h"
#include "support/synthetic_climate.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::cli {
namespace {

using test::TempDir;

// A year from -6 to 36 °C, humid summer afternoons.
test::ValoriEpw annoVario(int i) {
    // Record i is hour i of the year. The seasonal cosine is lowest at day 20, giving 2 °C, and
    // highest half a year later, giving 28 °C. The daily sine adds up to ±8 K with its peak at
    // hour 15, hence -6 to 36 °C.
    const double giorno = i / 24.0, ora = i % 24;
    const double tbs = 15 - 13 * std::cos(2 * M_PI * (giorno - 20) / 365) +
                       8 * std::sin(2 * M_PI * (ora - 9) / 24);
    // Saturated at most: a dew point above the dry bulb is left out.
    const double tdp = tbs - 3 - 4 * std::sin(2 * M_PI * (ora - 9) / 24) - (i % 5) * 0.5;
    return {tbs, std::min(tbs, tdp), 999, 101325};
}

std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> v;
    std::istringstream s(testo);
    for (std::string r; std::getline(s, r);)
        v.push_back(r);
    return v;
}

// Cells of a row without quoted cells.
std::vector<std::string> celle(const std::string& riga) {
    std::vector<std::string> v;
    std::size_t inizio = 0;
    for (;;) {
        const std::size_t p = riga.find(',', inizio);
        v.push_back(riga.substr(inizio, p == std::string::npos ? p : p - inizio));
        if (p == std::string::npos)
            return v;
        inizio = p + 1;
    }
}

// The text after the first `n` cells.
std::string dopo(const std::string& riga, int n) {
    std::size_t p = 0;
    for (int i = 0; i < n; ++i)
        p = riga.find(',', p) + 1;
    return riga.substr(p);
}

// Shared by all tests: out and err hold the streams of the last command run.
class ClimaImpianto : public ::testing::Test {
  protected:
    // Every test starts with the synthetic year as anno.epw and the fake chart services in the
    // context that run passes to each command.
    void SetUp() override {
        context.chart = &services;
        TempDir::writeText(dir.file("anno.epw"), test::annoEpw(annoVario, 1, false, 0));
    }
    int run(std::vector<std::string> rest) {
        // The data folder is the `dati` subfolder of the temporary prefix, while the tests' own
        // files go directly into the prefix.
        std::vector<std::string> args = {"--dati", dir.prefix() + "dati"};
        args.insert(args.end(), rest.begin(), rest.end());
        std::istringstream in;
        std::ostringstream o, e;
        const int code = runCommandLine(args, context, in, o, e);
        // Patm is reset after each command, so a pressure set by one run does not reach the next.
        Patm = PatmStandard;
        out = o.str();
        err = e.str();
        return code;
    }
    std::string testo(const std::string& nome) {
        const auto b = TempDir::read(dir.file(nome));
        return {b.begin(), b.end()};
    }
    // The sample of `schema` saved as a work, with `set` fields changed.
    std::string lavoro(const std::string& schema, std::vector<std::string> set = {}) {
        std::vector<std::string> args = {"impianto",   schema,    "--cartella",
                                         dir.prefix(), "--salva", dir.file(schema + ".TRV")};
        for (const std::string& s : set) {
            args.push_back("--set");
            args.push_back(s);
        }
        EXPECT_EQ(run(args), ExitOk) << err;
        return dir.file(schema + ".TRV");
    }
    TempDir dir;
    test::FakeServices services;
    CommandLineContext context;
    std::string out, err;
};

TEST_F(ClimaImpianto, EveryComputedRowIsWhatImpiantoCsvGivesForItsOutdoorState) {
    for (const char* schema : {"A", "E"}) {
        const std::string trv = lavoro(schema);
        ASSERT_EQ(
            run({"clima", dir.file("anno.epw"), "--impianto", trv, "--csv", dir.file("anno.csv")}),
            ExitOk)
            << err;
        const std::vector<std::string> anno = righe(testo("anno.csv"));
        // 8761 lines: the header and one row for each hour of the 8760-hour year.
        ASSERT_EQ(anno.size(), 8761u);
        // The header must begin with these eleven columns, so cell 4 is Stato, cell 5 Modo, cells
        // 8 and 9 tbsEst and UREst, and cell 10 CodiceErrore.
        EXPECT_EQ(
            anno[0].rfind(
                "Mese,Giorno,Ora,Minuto,Stato,Modo,tbsAmb,URAmb,tbsEst,UREst,CodiceErrore,", 0),
            0u);
        // The outdoor states of the computed rows, run one per row.
        std::string ingresso = "tbsEst,UREst\n";
        std::vector<std::string> calcolate;
        for (std::size_t i = 1; i < anno.size(); ++i) {
            const std::vector<std::string> c = celle(anno[i]);
            // Rows that were not computed must be without treatment or an error, and they are not
            // run again.
            if (c[4] != "calcolato") {
                EXPECT_TRUE(c[4] == "senza trattamento" || c[4] == "errore") << anno[i];
                continue;
            }
            // Without part-load control every computed row is the design's.
            EXPECT_EQ(c[5], "progetto") << anno[i];
            // The computed row's outdoor state becomes one input line of stati.csv, in the same
            // order as the rows kept in calcolate.
            ingresso += c[8] + "," + c[9] + "\n";
            calcolate.push_back(anno[i]);
        }
        // Bounds on the computed rows, so that the year has both computed and skipped hours.
        ASSERT_GT(calcolate.size(), 1000u) << schema;
        ASSERT_LT(calcolate.size(), 8000u) << schema;
        TempDir::writeText(dir.file("stati.csv"), ingresso);
        ASSERT_EQ(
            run({"impianto", schema, "--csv", dir.file("stati.csv"), "--out", dir.file("uno.csv")}),
            ExitOk)
            << err;
        const std::vector<std::string> uno = righe(testo("uno.csv"));
        ASSERT_EQ(uno.size(), calcolate.size() + 1);
        // dopo(..., 8) drops Mese through URAmb, so from tbsEst on the year's header and each
        // computed row must equal the single run's lines one by one.
        EXPECT_EQ(dopo(anno[0], 8), uno[0]);
        for (std::size_t i = 0; i < calcolate.size(); ++i)
            ASSERT_EQ(dopo(calcolate[i], 8), uno[i + 1]) << schema << " " << i;
    }
}

// With part-load control every computed row, in whatever mode, is the row
// `impianto --csv --regolazione` gives for its outdoor state (the columns
// Modo, tbsAmb, URAmb come after the inputs there, after Stato here).
TEST_F(ClimaImpianto, WithPartLoadControlEveryRowIsTheSingleControlledRun) {
    for (const char* schema : {"A", "F"}) {
        const std::string trv = lavoro(schema);
        ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--regolazione", "--csv",
                       dir.file("anno.csv")}),
                  ExitOk)
            << err;
        const std::vector<std::string> anno = righe(testo("anno.csv"));
        ASSERT_EQ(anno.size(), 8761u);
        std::string ingresso = "tbsEst,UREst\n";
        std::vector<std::string> attese;
        bool altroModo = false;
        for (std::size_t i = 1; i < anno.size(); ++i) {
            const std::vector<std::string> c = celle(anno[i]);
            if (c[4] != "calcolato")
                continue;
            // Records whether any computed row ran in a mode other than `progetto`, so the
            // comparison does reach the controlled modes.
            altroModo = altroModo || c[5] != "progetto";
            ingresso += c[8] + "," + c[9] + "\n";
            // The expected line is tbsEst, UREst, Modo, tbsAmb and URAmb, followed by
            // dopo(anno[i], 10), which starts at CodiceErrore.
            attese.push_back(c[8] + "," + c[9] + "," + c[5] + "," + c[6] + "," + c[7] + "," +
                             dopo(anno[i], 10));
        }
        EXPECT_TRUE(altroModo) << schema; // some hours ran in another mode
        TempDir::writeText(dir.file("stati.csv"), ingresso);
        ASSERT_EQ(run({"impianto", schema, "--csv", dir.file("stati.csv"), "--regolazione", "--out",
                       dir.file("uno.csv")}),
                  ExitOk)
            << err;
        const std::vector<std::string> uno = righe(testo("uno.csv"));
        ASSERT_EQ(uno.size(), attese.size() + 1);
        for (std::size_t i = 0; i < attese.size(); ++i)
            ASSERT_EQ(attese[i], uno[i + 1]) << schema << " " << i;
    }
}

TEST_F(ClimaImpianto, EnergiesAreTheRowsPowersTimesTheRecordDuration) {
    const std::string trv = lavoro("A");
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--csv", dir.file("anno.csv"),
                   "--json"}),
              ExitOk)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out)["Impianto"];
    const std::vector<std::string> anno = righe(testo("anno.csv"));
    const std::vector<std::string> intestazione = celle(anno[0]);
    // Energia has one entry per treatment column T1, T2 and so on, found in the CSV header by the
    // prefix "Tk_".
    const auto& energia = j["Energia"];
    ASSERT_EQ(energia.size(), 2u) << j.dump(); // the mixing and the coil
    std::vector<double> qs(energia.size(), 0.0), qt(energia.size(), 0.0), qx(energia.size(), 0.0);
    long long calcolati = 0, senza = 0;
    std::vector<long long> perMese(13, 0);
    // Adds up each computed row's values per column. Qs and Qt times 1.0, the record's hours, over
    // 1000 give kWh, and qx times 3600 s gives kg, so the totals match the JSON exactly.
    for (std::size_t i = 1; i < anno.size(); ++i) {
        const std::vector<std::string> c = celle(anno[i]);
        // Adding the bool counts 1 for each row without treatment.
        senza += c[4] == "senza trattamento";
        if (c[4] != "calcolato")
            continue;
        ++calcolati;
        // perMese is indexed by the month in cell 0, 1 to 12, and slot 0 stays unused.
        ++perMese[static_cast<std::size_t>(std::stoi(c[0]))];
        for (std::size_t k = 0; k < energia.size(); ++k) {
            const std::string t = "T" + std::to_string(k + 1) + "_";
            for (std::size_t n = 0; n < intestazione.size(); ++n) {
                if (intestazione[n] == t + "Qs")
                    qs[k] += std::stod(c[n]) * 1.0 / 1000.0;
                if (intestazione[n] == t + "Qt")
                    qt[k] += std::stod(c[n]) * 1.0 / 1000.0;
                if (intestazione[n] == t + "qx")
                    qx[k] += std::stod(c[n]) * 3600.0 * 1.0;
            }
        }
    }
    EXPECT_EQ(j["RecordCalcolati"], calcolati);
    EXPECT_EQ(j["RecordSenzaTrattamento"], senza);
    // Every row that is neither computed nor without treatment counts as failed.
    EXPECT_EQ(j["RecordFalliti"], 8760 - calcolati - senza);
    bool acqua = false, energiaSpesa = false;
    for (std::size_t k = 0; k < energia.size(); ++k) {
        EXPECT_EQ(energia[k]["Colonna"], "T" + std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(energia[k]["Qs_kWh"].get<double>(), qs[k]) << k;
        EXPECT_DOUBLE_EQ(energia[k]["Qt_kWh"].get<double>(), qt[k]) << k;
        // Water is compared only where a column reports some; at least one column must, and at
        // least one column must exceed 1000 kWh in total.
        if (energia[k]["Acqua_kg"].get<double>() != 0) {
            EXPECT_DOUBLE_EQ(energia[k]["Acqua_kg"].get<double>(), qx[k]) << k;
            acqua = true;
        }
        energiaSpesa = energiaSpesa || qt[k] > 1000;
    }
    EXPECT_TRUE(acqua);
    EXPECT_TRUE(energiaSpesa);
    ASSERT_EQ(j["Mesi"].size(), 12u);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(j["Mesi"][m]["RecordCalcolati"], perMese[m + 1]) << m;
    // The mixing exchanges no heat: its peak of 0 has no date, the coil's has.
    const auto& picchi = j["Picchi"];
    ASSERT_EQ(picchi.size(), 2u);
    // The mixing's peak of 0 kW has a null month and a null hour, while the coil's has an integer
    // month.
    EXPECT_EQ(picchi[0]["Qt"]["kW"], 0.0);
    EXPECT_TRUE(picchi[0]["Qt"]["Mese"].is_null() && picchi[0]["Qs"]["Ora"].is_null());
    EXPECT_TRUE(picchi[1]["Qt"]["Mese"].is_number_integer());
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv}), ExitOk) << err;
    // In the text the zero peak is printed without the " il " date phrase.
    EXPECT_NE(out.find("    picco Qs 0.000 kW, Qt 0.000 kW\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("0.000 kW il "), std::string::npos) << out;
}

TEST_F(ClimaImpianto, OneThreadAndEveryCoreWriteTheSameBytes) {
    const std::string trv = lavoro("F");
    std::string json[2];
    // The first run passes --thread 1, and the second passes no --thread; nullptr marks no option.
    const char* fili[] = {"1", nullptr};
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> args = {"clima",      dir.file("anno.epw"),
                                         "--impianto", trv,
                                         "--csv",      dir.file("f" + std::to_string(i) + ".csv"),
                                         "--json"};
        if (fili[i]) {
            args.push_back("--thread");
            args.push_back(fili[i]);
        }
        ASSERT_EQ(run(args), ExitOk) << err;
        json[i] = out;
    }
    // Both JSON outputs and both CSV files must be byte for byte equal, so results do not depend
    // on how the records are spread over threads.
    EXPECT_EQ(json[0], json[1]);
    EXPECT_EQ(testo("f0.csv"), testo("f1.csv"));
    EXPECT_EQ(righe(testo("f0.csv")).size(), 8761u);
    // With --thread 3 and no CSV the text still prints the scheme's heading.
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--thread", "3"}), ExitOk);
    EXPECT_NE(out.find("Schema d'impianto F nell'anno\n"), std::string::npos) << out;
}

TEST_F(ClimaImpianto, RefusalsWriteNothing) {
    const std::string trv = lavoro("B");
    const std::string csv = dir.file("non.csv");
    // --csv without --impianto is bad input, a missing work is an I/O error, and a file that is
    // not a work is bad input.
    EXPECT_EQ(run({"clima", dir.file("anno.epw"), "--csv", csv}), ExitBadInput);
    EXPECT_NE(err.find("solo con --impianto"), std::string::npos) << err;
    EXPECT_EQ(
        run({"clima", dir.file("anno.epw"), "--impianto", dir.file("manca.TRV"), "--csv", csv}),
        ExitIo);
    TempDir::writeText(dir.file("rotto.TRV"), "non un lavoro");
    EXPECT_EQ(
        run({"clima", dir.file("anno.epw"), "--impianto", dir.file("rotto.TRV"), "--csv", csv}),
        ExitBadInput);
    // The same work turned into a sequence of treatments.
    std::vector<std::uint8_t> b = TempDir::read(trv);
    // The work's header takes TTestataLavoro::Size bytes. The first assertion proves the byte is 1
    // for scheme B, and the patched copy is otherwise the same work.
    const std::size_t tipo = TTestataLavoro::Size + 2993; // TipoImpianto
    ASSERT_GT(b.size(), tipo);
    ASSERT_EQ(b[tipo], 1); // B
    b[tipo] = 6;
    TempDir::write(dir.file("sequenza.TRV"), b);
    EXPECT_EQ(
        run({"clima", dir.file("anno.epw"), "--impianto", dir.file("sequenza.TRV"), "--csv", csv}),
        ExitBadInput);
    EXPECT_NE(err.find("sequenza di trattamenti"), std::string::npos) << err;
    // The last refusal writes nothing on output, and none of the runs created non.csv.
    EXPECT_EQ(out, "");
    EXPECT_FALSE(std::filesystem::exists(csv));
    // A thread count of 0 is refused.
    EXPECT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--thread", "0"}),
              ExitBadInput);
}

// The synthetic year starts on Sunday 1 January (its DATA PERIODS): an
// office week, Monday to Friday, hours ending 9..18, runs 260 days of 10
// hours; the rest is "fuori orario" with no energy.
TEST_F(ClimaImpianto, AnOfficeScheduleCountsEveryRecordOnce) {
    const std::string trv = lavoro("D");
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--orario", "8-18", "--giorni",
                   "1-5", "--csv", dir.file("d.csv"), "--json"}),
              ExitOk)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out)["Impianto"];
    // 2600 records run, 260 days of 10 hours, so 6160 are out of hours.
    EXPECT_EQ(j["RecordFuoriOrario"], 8760 - 2600);
    EXPECT_EQ(j["Orario"], "8-18");
    EXPECT_EQ(j["Giorni"], "1-5");
    EXPECT_EQ(j["Regolazione"], 0);
    EXPECT_EQ(j["UA"], 0.0);
    // Failed records equal those not served, and together with the out-of-hours, untreated and
    // computed records they make up all 8760.
    EXPECT_EQ(j["RecordFalliti"], j["RecordNonServiti"]);
    EXPECT_EQ(j["RecordFuoriOrario"].get<long long>() +
                  j["RecordSenzaTrattamento"].get<long long>() +
                  j["RecordCalcolati"].get<long long>() + j["RecordNonServiti"].get<long long>(),
              8760);
    // The counts per mode in Modi add up to the computed records.
    long long modi = 0;
    for (const auto& [nome, n] : j["Modi"].items())
        modi += n.get<long long>();
    EXPECT_EQ(modi, j["RecordCalcolati"].get<long long>());
    EXPECT_EQ(j["RecordEnergia"], j["RecordCalcolati"]);
    EXPECT_EQ(j["EnergiaIncompleta"], j["RecordNonServiti"]);
    EXPECT_TRUE(j["OreFuoriComfort"].is_number_integer());
    // The CSV test below, which has no year, gets this note.
    EXPECT_FALSE(j.contains("NotaSettimana")); // the EPW says its start day
    long long fuori = 0;
    for (const auto& m : j["Mesi"])
        fuori += m["RecordFuoriOrario"].get<long long>();
    EXPECT_EQ(fuori, 6160);
    // The CSV row by row: no energy outside the hours, and on weekdays only.
    const std::vector<std::string> anno = righe(testo("d.csv"));
    ASSERT_EQ(anno.size(), 8761u);
    long long righeFuori = 0;
    for (std::size_t i = 1; i < anno.size(); ++i) {
        const std::vector<std::string> c = celle(anno[i]);
        const int ora = std::stoi(c[2]);
        // 1 January is Sunday: day of year d (from 0) is weekday (d + 6) % 7.
        const int giornoAnno = static_cast<int>((i - 1) / 24);
        // With day 0 a Sunday, (d + 6) % 7 is 0 on Mondays and 6 on Sundays, so below 5 means
        // Monday to Friday.
        const bool feriale = (giornoAnno + 6) % 7 < 5;
        const bool fuoriOrario = c[4] == "fuori orario";
        // A record is out of hours unless it falls on a weekday with cell 2 between 9 and 18, so
        // 8-18 covers the hours ending 9 through 18.
        EXPECT_EQ(fuoriOrario, !(feriale && ora >= 9 && ora <= 18)) << anno[i];
        righeFuori += fuoriOrario;
        if (fuoriOrario) {
            EXPECT_EQ(c[10], "") << anno[i]; // no code, no result
        }
    }
    EXPECT_EQ(righeFuori, 6160);

    // The text says the same counts and what the energy covers.
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, "--orario", "8-18", "--giorni",
                   "1-5"}),
              ExitOk);
    EXPECT_NE(out.find("giorni 1-5 (lun-ven), ore 8-18"), std::string::npos) << out;
    EXPECT_NE(out.find("Record: 8760 = 6160 fuori orario + "), std::string::npos) << out;
    EXPECT_NE(out.find("Energia su "), std::string::npos) << out;
}

// The work keeps its year settings; the options override them.
TEST_F(ClimaImpianto, TheWorksYearSettingsApplyUnlessTheOptionsSayOtherwise) {
    const std::string trv = lavoro("A");
    std::vector<std::uint8_t> b = TempDir::read(trv);
    const std::size_t base = TTestataLavoro::Size;
    // The check keeps all five patched bytes inside the file.
    ASSERT_GT(b.size(), base + 11020);
    b[base + 11016] = 1; // part-load control
    b[base + 11017] = 8; // hours 8-18
    b[base + 11018] = 18;
    b[base + 11019] = 6; // Saturday and Sunday
    b[base + 11020] = 7;
    TempDir::write(dir.file("fine.TRV"), b);
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", dir.file("fine.TRV"), "--json"}),
              ExitOk)
        << err;
    nlohmann::json j = nlohmann::json::parse(out)["Impianto"];
    EXPECT_EQ(j["Orario"], "8-18");
    EXPECT_EQ(j["Giorni"], "6-7");
    EXPECT_EQ(j["Regolazione"], 1);
    // 52 Saturdays and 53 Sundays of 10 hours run.
    EXPECT_EQ(j["RecordFuoriOrario"], 8760 - 1050);
    // --giorni 1-5 and --orario 0-24 override the work's days and hours: 260 weekdays of 24 hours
    // run, 6240 records, leaving 2520 out of hours.
    ASSERT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", dir.file("fine.TRV"), "--giorni",
                   "1-5", "--orario", "0-24", "--json"}),
              ExitOk)
        << err;
    j = nlohmann::json::parse(out)["Impianto"];
    EXPECT_EQ(j["Giorni"], "1-5");
    EXPECT_EQ(j["Orario"], "0-24");
    EXPECT_EQ(j["RecordFuoriOrario"], 8760 - 260 * 24);
}

TEST_F(ClimaImpianto, ScheduleOptionsOutOfRangeAreRefusedByName) {
    const std::string trv = lavoro("A");
    struct Caso {
        const char* opzione;
        const char* valore;
        const char* detto;
    };
    // For each option, a reversed range, a value out of range and a non-numeric value are refused
    // with a message naming the option or its range.
    const Caso casi[] = {{"--orario", "18-8", "--orario 18-8 non valido"},
                         {"--orario", "8-25", "da 0 a 24"},
                         {"--orario", "otto", "--orario vuole H1-H2"},
                         {"--giorni", "5-1", "--giorni 5-1 non valido"},
                         {"--giorni", "1-8", "da 1 (lunedì) a 7 (domenica)"},
                         {"--giorni", "lun-ven", "--giorni vuole D1-D2"}};
    for (const Caso& c : casi) {
        EXPECT_EQ(run({"clima", dir.file("anno.epw"), "--impianto", trv, c.opzione, c.valore}),
                  ExitBadInput)
            << c.valore;
        EXPECT_NE(err.find(c.detto), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
    // --orario without --impianto is refused like --csv.
    EXPECT_EQ(run({"clima", dir.file("anno.epw"), "--orario", "8-18"}), ExitBadInput);
    EXPECT_NE(err.find("solo con --impianto"), std::string::npos) << err;
}

// A CSV without `anno` counts the days from Monday 1 January, and says so.
TEST_F(ClimaImpianto, ACsvWithoutItsYearSaysHowTheDaysWereCounted) {
    // Two weeks of January at 24 records a day, all at -2 °C and 80 in the UR column, with no year
    // column.
    std::string csv = "mese,giorno,ora,tbs,UR\n";
    for (int g = 1; g <= 14; ++g)
        for (int o = 1; o <= 24; ++o)
            csv += "1," + std::to_string(g) + "," + std::to_string(o) + ",-2,80\n";
    TempDir::writeText(dir.file("due.csv"), csv);
    const std::string trv = lavoro("D");
    ASSERT_EQ(run({"clima", dir.file("due.csv"), "--impianto", trv, "--giorni", "1-5", "--json"}),
              ExitOk)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out)["Impianto"];
    // Counting from Monday 1 January, days 6, 7, 13 and 14 are the weekend: 4 × 24 records out of
    // hours.
    EXPECT_EQ(j["RecordFuoriOrario"], 4 * 24); // two weekends
    EXPECT_NE(j["NotaSettimana"].get<std::string>().find("lunedì 1 gennaio"), std::string::npos);
    ASSERT_EQ(run({"clima", dir.file("due.csv"), "--impianto", trv, "--giorni", "1-5"}), ExitOk);
    EXPECT_NE(out.find("contati da lunedì 1 gennaio"), std::string::npos) << out;
}

} // namespace
} // namespace tarvelo::cli
