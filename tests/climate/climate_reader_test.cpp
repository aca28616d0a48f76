/*
 * Checks the reading of climate years from EPW and CSV text, and from files, through leggiClima
 * and leggiFileClima. The helpers epw and luglio build EPW text from the shared synthetic header
 * and record writers, so each record's position fixes its date and its source line. Each test then
 * reads the AnnoClimatico that comes back: site fields, records with their line, date and
 * psychrometric state, counts of missing and out-of-range records, flagged suspects and the
 * duration each record stands for. Refusals are matched by the start of the message, and a refused
 * read always returns no records.
 */
#include "climate/climate_reader.h"

#include "climate/suspect_records.h"
#include "engine/air_state.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "support/synthetic_climate.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace tarvelo {
namespace {

using test::ValoriEpw;

// The first records of January, hourly.
std::string epw(const std::vector<ValoriEpw>& valori, double quota = 0) {
    // The header carries the site's elevation `quota`, which the reader turns into a pressure for
    // records that give none.
    std::string t = test::intestazioneEpw(1, quota);
    // Record i falls on day 1 + i / 24 at hour 1 + i % 24, since EPW hours run 1..24: i = 25 is 2
    // January, hour 2, minute 60.
    for (std::size_t i = 0; i < valori.size(); ++i)
        t += test::rigaEpw(2023, 1, 1 + static_cast<int>(i) / 24, 1 + static_cast<int>(i) % 24, 60,
                           valori[i]);
    return t;
}

TEST(ClimateReader, ReadsTheSiteAndEveryRecordOfAYear) {
    const EsitoClima e = leggiClima(test::annoEpw(test::scalaMescolata));
    ASSERT_TRUE(e.ok) << e.errore;
    const AnnoClimatico& a = e.anno;
    EXPECT_EQ(a.formato, AnnoClimatico::Formato::Epw);
    EXPECT_EQ(a.sito.citta, "Roma");
    EXPECT_EQ(a.sito.paese, "ITA");
    EXPECT_EQ(a.sito.stazione, "162420");
    EXPECT_DOUBLE_EQ(a.sito.latitudine, 41.80);
    EXPECT_DOUBLE_EQ(a.sito.longitudine, 12.23);
    EXPECT_DOUBLE_EQ(a.sito.fusoOrario, 1.0);
    ASSERT_EQ(a.record.size(), 8760u);
    EXPECT_EQ(a.scartati(), 0);
    EXPECT_EQ(a.recordPerOra, 1);
    const RecordClima& r = a.record[100];
    EXPECT_EQ(r.riga, 109);
    EXPECT_EQ(r.mese, 1);
    EXPECT_EQ(r.giorno, 5);
    EXPECT_EQ(r.ora, 5);
    const ValoriEpw v = test::scalaMescolata(100);
    EXPECT_DOUBLE_EQ(r.tbs, v.tbs);
    EXPECT_NEAR(r.tdp, v.tdp, 1e-6);
    EXPECT_DOUBLE_EQ(r.patm, 101325);
    // The state is the engine's, from the dry bulb and the dew point's
    // humidity ratio.
    const EsitoStato s =
        calcolaStato(CoppiaNota::TbsX, v.tbs, XdaPv(PressSat(v.tdp), 101325), 101325);
    // Exact equality: the reader has to reach these values through the same saturation pressure
    // and humidity ratio at the record's pressure, not an approximation of them.
    EXPECT_DOUBLE_EQ(r.x, s.stato.x);
    EXPECT_DOUBLE_EQ(r.h, s.stato.h);
    EXPECT_DOUBLE_EQ(r.tbu, s.stato.tbu);
    EXPECT_DOUBLE_EQ(r.UR, s.stato.UR);
}

TEST(ClimateReader, MissingValuesAreSkippedOrReplaced) {
    const double quota = 1200;
    const EsitoClima e = leggiClima(epw(
        {
            {99.9, 10, 50, 90000},   // no dry bulb: skipped
            {20, 99.9, 999, 90000},  // no humidity at all: skipped
            {20, 99.9, 50, 90000},   // no dew point: the relative humidity
            {20, 10, 999, 999999},   // no pressure: the site's elevation
            {20, 10, 50, 90000},     // dew point before relative humidity
            {-150, -160, 50, 90000}, // outside the engine's range: named
        },
        quota));
    ASSERT_TRUE(e.ok) << e.errore;
    const AnnoClimatico& a = e.anno;
    // The first two rows, one with no dry bulb and one with no humidity of any kind, count as
    // missing.
    EXPECT_EQ(a.mancanti, 2);
    ASSERT_EQ(a.fuoriCampo.size(), 1u);
    EXPECT_EQ(a.fuoriCampo[0].riga, 14);
    EXPECT_NE(a.fuoriCampo[0].motivo.find("-100 a 200"), std::string::npos);
    // Three discarded: the two missing plus the one out of range.
    EXPECT_EQ(a.scartati(), 3);
    ASSERT_EQ(a.record.size(), 3u);
    EXPECT_DOUBLE_EQ(a.patmSito, pressureFromAltitude(quota));
    EXPECT_DOUBLE_EQ(a.quotaSito, quota);

    EXPECT_EQ(a.record[0].riga, 11);
    EXPECT_NEAR(a.record[0].UR, 50, 1e-9);
    EXPECT_DOUBLE_EQ(a.record[0].patm, 90000);
    // Pressure 999999 is the missing marker, so this record takes the pressure of the 1200 m
    // elevation.
    EXPECT_DOUBLE_EQ(a.record[1].patm, pressureFromAltitude(quota));
    EXPECT_NEAR(a.record[1].tdp, 10, 1e-6);
    EXPECT_NEAR(a.record[2].tdp, 10, 1e-6);
    EXPECT_GT(a.record[2].UR, 52); // from the dew point, not the 50 %
}

TEST(ClimateReader, TheUsersPressureReplacesTheElevation) {
    const std::string t = epw({{20, 10, 50, 999999}}, 1200);
    // The second field of the options is an elevation: 300 m overrides the 1200 m of the header
    // for records that give no pressure.
    const EsitoClima q = leggiClima(t, {std::nullopt, 300.0});
    ASSERT_TRUE(q.ok) << q.errore;
    EXPECT_DOUBLE_EQ(q.anno.record[0].patm, pressureFromAltitude(300));
    // A pressure given by the user is used as it is, and the site's elevation is then derived back
    // from it.
    const EsitoClima p = leggiClima(t, {95000.0, std::nullopt});
    ASSERT_TRUE(p.ok) << p.errore;
    EXPECT_DOUBLE_EQ(p.anno.record[0].patm, 95000);
    EXPECT_NEAR(p.anno.quotaSito, altitudeFromPressure(95000), 1e-9);
}

TEST(ClimateReader, ALeapYearKeepsItsTwentyNinthOfFebruary) {
    const EsitoClima e = leggiClima(test::annoEpw([](int) { return ValoriEpw{}; }, 1, true));
    ASSERT_TRUE(e.ok) << e.errore;
    ASSERT_EQ(e.anno.record.size(), 8784u);
    // (31 + 28) × 24 = 1416 hourly records cover January and 28 February, so index 1416 is the
    // first hour of 29 February.
    const RecordClima& r = e.anno.record[(31 + 28) * 24];
    EXPECT_EQ(r.mese, 2);
    EXPECT_EQ(r.giorno, 29);
    EXPECT_EQ(r.ora, 1);
}

TEST(ClimateReader, TwoRecordsAnHourStandForHalfAnHourEach) {
    const EsitoClima e = leggiClima(test::annoEpw([](int) { return ValoriEpw{}; }, 2));
    ASSERT_TRUE(e.ok) << e.errore;
    EXPECT_EQ(e.anno.record.size(), 17520u);
    EXPECT_EQ(e.anno.recordPerOra, 2);
    EXPECT_DOUBLE_EQ(e.anno.durataOre(), 0.5);
    // With two records an hour the first sits at minute 30 and the second at minute 60 of hour 1.
    EXPECT_EQ(e.anno.record[0].minuto, 30);
    EXPECT_EQ(e.anno.record[1].minuto, 60);
}

// A CSV states no step: each record stands for the step most of the file
// keeps, so one hour listed twice at a change of clock, or one record
// missing, does not change the duration of every other.
TEST(ClimateReader, ACsvRecordStandsForTheStepMostOfTheFileKeeps) {
    // ogniOre is the step between hours written, perOra the rows per hour, doppia repeats one row,
    // manca drops one, and durata is the expected hours per record.
    struct Caso {
        const char* nome;
        int ogniOre, perOra;
        bool doppia, manca;
        double durata;
    };
    for (const Caso& k : {Caso{"oraria", 1, 1, false, false, 1.0},
                          Caso{"oraria con un'ora ripetuta", 1, 1, true, false, 1.0},
                          Caso{"semioraria", 1, 2, false, false, 0.5},
                          Caso{"semioraria con un record mancante", 1, 2, false, true, 0.5},
                          Caso{"ogni tre ore", 3, 1, false, false, 3.0},
                          Caso{"ogni tre ore con un'ora ripetuta", 3, 1, true, false, 3.0}}) {
        SCOPED_TRACE(k.nome);
        std::string t = "mese,giorno,ora,tbs,UR\n";
        // Twenty days of March: the half-hourly case writes 20 × 24 × 2 = 960 rows, less the one
        // dropped on day 3 at hour 5; CSV hours run 0..23 and rows of the same hour are identical
        // text.
        for (int g = 1; g <= 20; ++g)
            for (int o = 0; o < 24; o += k.ogniOre)
                for (int m = 0; m < k.perOra; ++m) {
                    if (k.manca && g == 3 && o == 5 && m == 1)
                        continue;
                    const std::string riga =
                        "3," + std::to_string(g) + "," + std::to_string(o) + ",10,50\n";
                    t += riga;
                    // The repeated row makes one hour hold twice the records of all the others,
                    // which must not change the step.
                    if (k.doppia && g == 7 && o == 3 && m == 0)
                        t += riga;
                }
        const EsitoClima e = leggiClima(t);
        ASSERT_TRUE(e.ok) << e.errore;
        EXPECT_DOUBLE_EQ(e.anno.durataOre(), k.durata);
    }
}

TEST(ClimateReader, ReadsACsvTableWithDecimalCommas) {
    // A byte-order mark, semicolons, CRLF ends, a blank line, an empty cell and an extra note
    // column, all in one table.
    const std::string t = "\xEF\xBB\xBFmese;giorno;ora;tbs;x;patm;note\r\n"
                          "1;1;0;-2,5;2,1;;gelo\r\n"
                          "\r\n"
                          "1;1;0;-2;;100000;manca x\r\n"
                          "1;1;1;3,25;4;99000,5;\r\n";
    // The elevation of 500 m fills the pressure of rows whose patm cell is empty.
    const EsitoClima e = leggiClima(t, {std::nullopt, 500.0});
    ASSERT_TRUE(e.ok) << e.errore;
    const AnnoClimatico& a = e.anno;
    EXPECT_EQ(a.formato, AnnoClimatico::Formato::Csv);
    EXPECT_EQ(a.sito.citta, "");
    // Only the row with an empty x counts as missing; the blank line is not a record.
    EXPECT_EQ(a.mancanti, 1);
    ASSERT_EQ(a.record.size(), 2u);
    // Two records in the first hour: each stands for half an hour.
    EXPECT_EQ(a.recordPerOra, 2);
    EXPECT_EQ(a.record[0].riga, 2);
    EXPECT_DOUBLE_EQ(a.record[0].tbs, -2.5);
    // The x column is in g/kg: "2,1" becomes 0.0021 kg/kg.
    EXPECT_DOUBLE_EQ(a.record[0].x, 0.0021);
    EXPECT_DOUBLE_EQ(a.record[0].patm, pressureFromAltitude(500));
    EXPECT_EQ(a.record[1].riga, 5);
    EXPECT_DOUBLE_EQ(a.record[1].patm, 99000.5);
}

TEST(ClimateReader, ACsvFileMayGiveTheHumidityAsDewPointOrRelativeHumidity) {
    const EsitoClima ur = leggiClima("mese,giorno,ora,tbs,UR\n7,1,12,30,40\n");
    const EsitoClima tdp = leggiClima("mese,giorno,ora,tbs,tdp\n7,1,12,30,15\n");
    ASSERT_TRUE(ur.ok && tdp.ok) << ur.errore << tdp.errore;
    EXPECT_NEAR(ur.anno.record[0].UR, 40, 1e-9);
    EXPECT_NEAR(tdp.anno.record[0].tdp, 15, 1e-6);
    // With neither an elevation nor a pressure the site falls back to the standard pressure.
    EXPECT_DOUBLE_EQ(ur.anno.patmSito, PatmStandard);
}

struct Rifiuto {
    const char* nome;
    std::string testo;
    // Matched as a prefix, so the part of a message that depends on the input may be left out.
    const char* messaggio; // the start of the refusal
};

// Removes the n-th line, counted from 1, together with its newline; the text must hold at least n
// lines each ending in '\n'.
std::string senzaRiga(std::string t, int n) {
    std::size_t inizio = 0;
    for (int i = 1; i < n; ++i)
        inizio = t.find('\n', inizio) + 1;
    return t.erase(inizio, t.find('\n', inizio) + 1 - inizio);
}

std::string conRiga(const std::string& riga) {
    return epw({{}, {}}) + riga;
}

TEST(ClimateReader, RefusesWhatItCannotReadNamingTheLine) {
    const std::string buono = epw({{}, {}});
    const std::string csv = "mese,giorno,ora,tbs,UR\n";
    // The out-of-order case writes hour 1 after hour 2 and the repeated case hour 2 again; the
    // binary case builds a 10-byte string around a NUL, and a records-per-hour field of 0 is
    // refused like one that is not a number.
    const Rifiuto casi[] = {
        {"empty", "", "il file è vuoto"},
        {"neither", "\n\nciao,mondo\n", "riga 3: non è un file EPW"},
        {"binary", std::string("LOCATION\0x", 10), "riga 1: non è un file EPW"},
        {"short location", "LOCATION,Roma,LAZ\n", "riga 1: la riga LOCATION ha 3 campi"},
        {"location not a number", "LOCATION,Roma,LAZ,ITA,S,1,nord,12,1,0\n",
         "riga 1: il campo latitudine non è un numero: \"nord\""},
        {"elevation out of range", test::intestazioneEpw(1, 20000), "riga 1: "},
        {"header missing", senzaRiga(buono, 7), "riga 7: manca l'intestazione COMMENTS 2"},
        {"header cut short", "LOCATION,Roma,LAZ,ITA,S,1,41,12,1,0\nDESIGN CONDITIONS\n",
         "riga 3: manca l'intestazione TYPICAL/EXTREME PERIODS"},
        {"records per hour",
         std::string(buono).replace(buono.find("DATA PERIODS,1,1"), 16, "DATA PERIODS,1,x"),
         "riga 8: DATA PERIODS non dice"},
        {"records per hour zero",
         std::string(buono).replace(buono.find("DATA PERIODS,1,1"), 16, "DATA PERIODS,1,0"),
         "riga 8: DATA PERIODS non dice"},
        {"too few fields", conRiga("2023,1,1,3,60,x,20,10\n"),
         "riga 11: attesi almeno 10 campi, trovati 8"},
        {"month not a number", conRiga("2023,gen,1,3,60,x,20,10,50,101325\n"),
         "riga 11: il campo mese non è un numero: \"gen\""},
        {"hour a fraction", conRiga("2023,1,1,3.5,60,x,20,10,50,101325\n"),
         "riga 11: il campo ora non è un numero"},
        {"dry bulb not a number", conRiga("2023,1,1,3,60,x,venti,10,50,101325\n"),
         "riga 11: il campo temperatura a bulbo secco non è un numero: \"venti\""},
        {"pressure not a number", conRiga("2023,1,1,3,60,x,20,10,50,1e5x\n"),
         "riga 11: il campo pressione non è un numero"},
        {"out of order", conRiga("2023,1,1,1,60,x,20,10,50,101325\n"),
         "riga 11: record fuori ordine: 1/1 ore 1:60"},
        {"date that is none", conRiga("2023,2,30,1,60,x,20,10,50,101325\n"),
         "riga 11: data non valida: 30/2"},
        {"hour 0 in an EPW", epw({}) + "2023,1,1,0,60,x,20,10,50,101325\n",
         "riga 9: data non valida"},
        {"hour repeated", conRiga("2023,1,1,2,60,x,20,10,50,101325\n"),
         "riga 11: più record nell'ora 1/1 ore 2:60"},
        {"csv without tbs", "mese,giorno,ora,UR\n1,1,1,50\n", "riga 1: manca la colonna tbs"},
        {"csv without humidity", "mese;giorno;ora;tbs\n", "riga 1: manca la colonna dell'umidità"},
        {"csv two humidities", "mese,giorno,ora,tbs,UR,x\n", "riga 1: una sola colonna tra"},
        {"csv column twice", "mese,giorno,ora,tbs,tbs,UR\n", "riga 1: colonna ripetuta tbs"},
        {"csv too few fields", csv + "1,1,1,20\n", "riga 2: attese 5 colonne, trovate 4"},
        {"csv decimal comma with commas", csv + "1,1,1,20,5\n1,1,2,\"20,5\",50\n",
         "riga 3: attese 5 colonne, trovate 6 (una virgola decimale"},
        {"csv more cells than the header", csv + "1,1,0,20,5,50\n",
         "riga 2: attese 5 colonne, trovate 6"},
        {"csv day not a number", csv + "1,primo,1,20,50\n",
         "riga 2: il valore di giorno non è un numero intero"},
        {"csv out of order", csv + "3,1,1,20,50\n2,28,1,20,50\n", "riga 3: record fuori ordine"},
        {"line too long", csv + "1,1,1,20," + std::string(70000, ',') + "\n",
         "riga 2: più di 65 536 caratteri"},
    };
    for (const Rifiuto& c : casi) {
        const EsitoClima e = leggiClima(c.testo);
        EXPECT_FALSE(e.ok) << c.nome;
        // These are faults of the content, not of reading, so erroreLettura stays false.
        EXPECT_FALSE(e.erroreLettura) << c.nome;
        EXPECT_EQ(e.errore.rfind(c.messaggio, 0), 0u) << c.nome << ": " << e.errore;
        EXPECT_TRUE(e.anno.record.empty()) << c.nome;
    }
}

// Air beyond saturation is left out and counted like any record the engine
// cannot compute; within the rounding of a dew point written with one
// decimal (0.1 K) it is read as saturated air and flagged.
TEST(ClimateReader, SupersaturatedRecordsAreLeftOutAndRoundingIsTakenAsSaturation) {
    const struct {
        const char* nome;
        std::string testo;
        // usato means the record is kept, sospetto that it is kept but flagged as a dew point
        // suspect.
        bool usato, sospetto;
        const char* motivo; // the start of the reason it was left out
    } casi[] = {
        {"UR 200 %", "mese,giorno,ora,tbs,UR\n7,1,12,20,200\n", false, false,
         "l'umidità relativa (200.0 %) è fuori dal campo, da 0 a 100 % (aria soprassatura"},
        {"UR 100.5 %", "mese,giorno,ora,tbs,UR\n7,1,12,20,100.5\n", true, true, nullptr},
        {"UR 100 %", "mese,giorno,ora,tbs,UR\n7,1,12,20,100\n", true, false, nullptr},
        {"dew point 1 K above", "mese,giorno,ora,tbs,tdp\n7,1,12,20,21\n", false, false,
         "la temperatura di rugiada (21.0 °C) è fuori dal campo, da -100 °C al bulbo secco "
         "(20.0 °C): aria soprassatura"},
        {"dew point 0.1 K above", "mese,giorno,ora,tbs,tdp\n7,1,12,20,20.1\n", true, true, nullptr},
        {"dew point at the dry bulb", "mese,giorno,ora,tbs,tdp\n7,1,12,1,1\n", true, false,
         nullptr},
        {"x above saturation", "mese,giorno,ora,tbs,x\n7,1,12,20,20\n", false, false,
         "l'umidità specifica (20.00 g/kg) è fuori dal campo, da 0 a "},
        {"x of 1e308 g/kg", "mese,giorno,ora,tbs,x\n7,1,12,20,1e308\n", false, false,
         "l'umidità specifica ("},
        {"EPW dew point 2 K above", epw({{10, 12, 999, 101325}}), false, false,
         "la temperatura di rugiada (12.0 °C)"},
        {"EPW humidity 150 % without a dew point", epw({{10, 99.9, 150, 101325}}), false, false,
         "l'umidità relativa (150.0 %)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case still reads successfully: a single record beyond saturation is left out or
        // flagged, never a refusal of the file.
        const EsitoClima e = leggiClima(c.testo);
        ASSERT_TRUE(e.ok) << e.errore;
        const AnnoClimatico& a = e.anno;
        EXPECT_EQ(a.record.size(), c.usato ? 1u : 0u);
        EXPECT_EQ(a.scartati(), c.usato ? 0 : 1);
        EXPECT_EQ(a.sospetti.size(), c.sospetto ? 1u : 0u);
        if (c.usato) {
            // Never beyond saturation.
            EXPECT_LE(a.record[0].UR, 100.0 + 1e-9);
            EXPECT_LE(a.record[0].tdp, a.record[0].tbs + 1e-9);
        } else {
            ASSERT_EQ(a.fuoriCampo.size(), 1u);
            EXPECT_EQ(a.fuoriCampo[0].motivo.rfind(c.motivo, 0), 0u) << a.fuoriCampo[0].motivo;
        }
        if (c.sospetto) {
            EXPECT_EQ(a.sospetti[0].tipo, RecordSospetto::Tipo::Rugiada);
            // The flag keeps both values, `da` above `a`, and the record is used at exactly 100 %
            // relative humidity.
            EXPECT_GT(a.sospetti[0].da, a.sospetti[0].a);
            EXPECT_NEAR(a.record[0].UR, 100, 1e-9);
        }
    }
    // The huge humidity ratio names its range, not a solver that fails.
    const EsitoClima enorme = leggiClima("mese,giorno,ora,tbs,x\n7,1,12,20,1e308\n");
    ASSERT_EQ(enorme.anno.fuoriCampo.size(), 1u);
    // Without a pressure column the range is given at 20 °C and the standard 101325 Pa.
    EXPECT_NE(enorme.anno.fuoriCampo[0].motivo.find("a 20.0 °C e 101325 Pa"), std::string::npos)
        << enorme.anno.fuoriCampo[0].motivo;
}

// A station pressure outside the engine's range names the range, whatever
// the value: 0, 1 and -5 Pa as 999 998 Pa.
TEST(ClimateReader, AStationPressureOutOfRangeNamesTheRange) {
    // 999998 is not the 999999 missing marker, so like 0, 1, −5 and 20000 Pa it falls outside
    // 25000..115000 Pa and is named rather than replaced by the elevation.
    for (const double p : {0.0, 1.0, -5.0, 999998.0, 20000.0}) {
        SCOPED_TRACE(p);
        const EsitoClima e = leggiClima(epw({{20, 10, 50, p}}));
        ASSERT_TRUE(e.ok) << e.errore;
        ASSERT_EQ(e.anno.fuoriCampo.size(), 1u);
        EXPECT_EQ(e.anno.fuoriCampo[0].motivo.rfind(
                      "la pressione atmosferica deve stare tra 25000 e 115000 Pa (data: ", 0),
                  0u)
            << e.anno.fuoriCampo[0].motivo;
    }
}

// The records of `tbs`, hourly from July 1st at 1:00, as an EPW year.
std::string luglio(const std::vector<double>& tbs, int passoOre = 1) {
    std::string t = test::intestazioneEpw();
    for (std::size_t i = 0; i < tbs.size(); ++i) {
        // passoOre spaces the records: with 2 they sit at hours 1, 3 and 5 of 1 July.
        const int ora = static_cast<int>(i) * passoOre;
        t += test::rigaEpw(2023, 7, 1 + ora / 24, 1 + ora % 24, 60,
                           {tbs[i], std::min(tbs[i], 1.0), 999, 101325});
    }
    return t;
}

// A dry bulb that moves by more than 15 K within an hour is flagged: a
// spike on its own record, not the return from it; a step on the record
// after it. The records are used unless the user leaves them out.
TEST(ClimateReader, JumpsOfMoreThan15KelvinInAnHourAreFlagged) {
    const struct {
        const char* nome;
        std::vector<double> tbs;
        int passoOre;
        std::vector<long long> righe; // of the flagged records
    } casi[] = {
        {"a spike to 1 °C in July", {20, 21, 1, 20, 21}, 1, {11}},
        {"a step", {20, 20, 4, 4, 4}, 1, {11}},
        {"two spikes in a row", {20, 1, 20, 1, 20}, 1, {10, 12}},
        {"15 K exactly", {20, 5, 20}, 1, {}},
        {"two hours apart", {20, 1, 20}, 2, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoClima e = leggiClima(luglio(c.tbs, c.passoOre));
        ASSERT_TRUE(e.ok) << e.errore;
        std::vector<long long> righe;
        for (const RecordSospetto& s : e.anno.sospetti) {
            EXPECT_EQ(s.tipo, RecordSospetto::Tipo::Salto);
            righe.push_back(s.riga);
        }
        EXPECT_EQ(righe, c.righe);
        // Flagging never removes a record.
        EXPECT_EQ(e.anno.record.size(), c.tbs.size());
        EXPECT_EQ(e.anno.scartati(), 0);
    }
    // The spike, named and then left out on request.
    EsitoClima e = leggiClima(luglio({20, 21, 1, 20, 21}));
    ASSERT_EQ(e.anno.sospetti.size(), 1u);
    EXPECT_EQ(testoSospetto(e.anno.sospetti[0]),
              "riga 11 (1/7 ore 3): salto di 20.0 K in un'ora (da 21.0 a 1.0 °C)");
    // The separator argument switches every decimal in the text to a comma.
    EXPECT_EQ(testoSospetto(e.anno.sospetti[0], ','),
              "riga 11 (1/7 ore 3): salto di 20,0 K in un'ora (da 21,0 a 1,0 °C)");
    escludiSospetti(e.anno);
    // A second call removes nothing more.
    escludiSospetti(e.anno); // once only
    ASSERT_EQ(e.anno.record.size(), 4u);
    EXPECT_EQ(e.anno.record[2].riga, 12);
    EXPECT_EQ(e.anno.scartati(), 1);
    EXPECT_TRUE(e.anno.sospettiEsclusi);
    // The suspect stays listed after it has been left out.
    EXPECT_EQ(e.anno.sospetti.size(), 1u);
}

TEST(ClimateReader, RefusesMoreThan600000Records) {
    // Records without a dry bulb cost no state: the count alone is tested.
    std::string t = "mese,giorno,ora,tbs,UR\n";
    std::string cento;
    for (int i = 0; i < 100; ++i)
        cento += "1,1,1,,\n";
    for (int i = 0; i < 6000; ++i)
        t += cento;
    const EsitoClima tutti = leggiClima(t);
    ASSERT_TRUE(tutti.ok) << tutti.errore;
    EXPECT_EQ(tutti.anno.mancanti, 600000);
    const EsitoClima troppi = leggiClima(t + "1,1,1,,\n");
    EXPECT_FALSE(troppi.ok);
    EXPECT_EQ(troppi.errore, "riga 600002: il file ha più di 600 000 record");
}

TEST(ClimateReader, RefusesAFileOver64Megabytes) {
    test::TempDir dir;
    const std::string grande = dir.file("grande.epw");
    {
        std::ofstream f(grande, std::ios::binary);
        f << test::intestazioneEpw();
    }
    // The file is padded past MaxByteClima, and the size alone refuses it before any parsing.
    std::filesystem::resize_file(grande, MaxByteClima + 1);
    const EsitoClima e = leggiFileClima(grande);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.erroreLettura);
    EXPECT_EQ(e.errore, "il file supera i 64 MB");

    // Shrunk back to the header alone, then one record appended, the same path reads normally.
    std::filesystem::resize_file(grande, test::intestazioneEpw().size());
    {
        std::ofstream f(grande, std::ios::binary | std::ios::app);
        f << test::rigaEpw(2023, 1, 1, 1, 60, {});
    }
    const EsitoClima giusto = leggiFileClima(grande);
    ASSERT_TRUE(giusto.ok) << giusto.errore;
    EXPECT_EQ(giusto.anno.record.size(), 1u);

    // A missing file is a read error, unlike the content errors above.
    const EsitoClima assente = leggiFileClima(dir.file("nessuno.epw"));
    EXPECT_FALSE(assente.ok);
    EXPECT_TRUE(assente.erroreLettura);
    EXPECT_EQ(assente.errore, "il file " + dir.file("nessuno.epw") + " non esiste");
}

// A folder, a pipe or a device is refused before it is opened: a pipe
// without a writer would block, a device could be read without end.
TEST(ClimateReader, OnlyAFileIsOpened) {
    test::TempDir dir;
    const std::string tubo = dir.file("tubo.epw");
    // A named pipe with no writer: opening it for reading would wait forever.
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* messaggio;
    } casi[] = {
        {dir.prefix(), " è una cartella, non un file di dati climatici"},
        {tubo, " non è un file ordinario (è una pipe o un dispositivo)"},
        {"/dev/zero", " non è un file ordinario (è una pipe o un dispositivo)"},
    };
    for (const auto& c : casi) {
        // Messages begin with the path, so only the part after it is looked for.
        const EsitoClima e = leggiFileClima(c.path);
        EXPECT_FALSE(e.ok) << c.path;
        EXPECT_FALSE(e.erroreLettura) << c.path;
        EXPECT_NE(e.errore.find(c.messaggio), std::string::npos) << e.errore;
    }
}

} // namespace
} // namespace tarvelo
