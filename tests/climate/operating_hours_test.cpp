/*
 * Checks how a weekday is given to each climate record and how a plant schedule decides whether a
 * record runs. Weekdays are numbered 1 for Monday to 7 for Sunday; a year takes its starting
 * weekday from the EPW data period, from a CSV year column, or by convention from a Monday 1
 * January, and `giornoSettimana` counts days on from there. `OrarioImpianto` is tested on
 * hour-ending values and weekday ranges, with 0 as the weekday of a record whose day is unknown,
 * and the range checks and the "a-b" parser are tested on their messages and rejections.
 */
#include "climate/climate_reader.h"
#include "climate/operating_hours.h"
#include "support/synthetic_climate.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

// Only the date and hour matter to these functions; the climate values stay at their defaults.
RecordClima alle(int mese, int giorno, int ora) {
    RecordClima r;
    r.mese = mese;
    r.giorno = giorno;
    r.ora = ora;
    return r;
}

TEST(GiornoSettimana, GregorianDatesGiveTheirWeekday) {
    struct Caso {
        int anno, mese, giorno, atteso;
    };
    // The cases include leap-rule edges: 2000 is divisible by 400 and leap, 1900 is divisible by
    // 100 only and not leap.
    const Caso casi[] = {{2023, 1, 1, 7},   {2024, 1, 1, 1},   {2000, 2, 29, 2}, {1900, 3, 1, 4},
                         {2023, 12, 31, 7}, {2024, 12, 31, 2}, {1970, 1, 1, 4}};
    for (const Caso& c : casi)
        EXPECT_EQ(giornoSettimanaData(c.anno, c.mese, c.giorno), c.atteso)
            << c.anno << "-" << c.mese << "-" << c.giorno;
    EXPECT_TRUE(annoBisestile(2000));
    EXPECT_FALSE(annoBisestile(1900));
    EXPECT_TRUE(annoBisestile(2024));
}

TEST(GiornoSettimana, AnEpwCountsOnFromItsDataPeriodsStartDay) {
    // The synthetic file's DATA PERIODS: "Data,Sunday, 1/ 1,12/31".
    const EsitoClima letto = leggiClima(test::annoEpw([](int) { return test::ValoriEpw{}; }));
    ASSERT_TRUE(letto.ok) << letto.errore;
    const SettimanaClima& s = letto.anno.settimana;
    EXPECT_EQ(s.origine, SettimanaClima::Origine::Epw);
    EXPECT_EQ(notaSettimana(s), "");
    // The period starts on Sunday 1 January, so every hour of that day, hour ending 24 included,
    // is a 7, and 2 January is Monday.
    EXPECT_EQ(giornoSettimana(s, alle(1, 1, 24)), 7);
    EXPECT_EQ(giornoSettimana(s, alle(1, 2, 1)), 1);
    // 31 + 28 = 59 days on, 59 mod 7 = 3: Sunday plus three is Wednesday.
    EXPECT_EQ(giornoSettimana(s, alle(3, 1, 1)), 3); // 59 days on: Wednesday
    EXPECT_EQ(giornoSettimana(s, alle(12, 31, 12)), 7);

    // A leap year counts 29 February: 1 March is a day later.
    const EsitoClima bisestile =
        leggiClima(test::annoEpw([](int) { return test::ValoriEpw{}; }, 1, true));
    ASSERT_TRUE(bisestile.ok);
    EXPECT_TRUE(bisestile.anno.settimana.bisestile);
    // With 29 February counted, it is day 59 (Wednesday) and 1 March moves to Thursday, 4.
    EXPECT_EQ(giornoSettimana(bisestile.anno.settimana, alle(2, 29, 1)), 3);
    EXPECT_EQ(giornoSettimana(bisestile.anno.settimana, alle(3, 1, 1)), 4);

    // A period starting on a Wednesday in July: January lies in the year after.
    std::string luglio = test::annoEpw([](int) { return test::ValoriEpw{}; });
    // "Sunday, 1/ 1" is 12 characters; the replacement also checks that a lower-case day and a
    // date without padding are read.
    luglio.replace(luglio.find("Sunday, 1/ 1"), 12, "wednesday,7/1");
    const EsitoClima l = leggiClima(luglio);
    ASSERT_TRUE(l.ok) << l.errore;
    EXPECT_EQ(giornoSettimana(l.anno.settimana, alle(7, 1, 5)), 3);
    EXPECT_EQ(giornoSettimana(l.anno.settimana, alle(7, 8, 5)), 3);
    // July to December hold 31+31+30+31+30+31 = 184 days, 184 mod 7 = 2, so January counts as
    // Friday.
    EXPECT_EQ(giornoSettimana(l.anno.settimana, alle(1, 1, 5)), 3 + (184 % 7)); // +184 days
}

TEST(GiornoSettimana, ACsvTakesItsYearOrCountsFromMonday) {
    // 2024 is leap and starts on Monday; 1 March is 31 + 29 = 60 days on, 60 mod 7 = 4, so Friday.
    const EsitoClima conAnno =
        leggiClima("anno,mese,giorno,ora,tbs,UR\n2024,1,1,1,5,50\n2024,1,2,1,6,50\n");
    ASSERT_TRUE(conAnno.ok) << conAnno.errore;
    EXPECT_EQ(conAnno.anno.settimana.origine, SettimanaClima::Origine::Anno);
    EXPECT_TRUE(conAnno.anno.settimana.bisestile);
    EXPECT_EQ(giornoSettimana(conAnno.anno.settimana, alle(1, 1, 1)), 1);
    EXPECT_EQ(giornoSettimana(conAnno.anno.settimana, alle(3, 1, 1)), 5); // 1 March 2024, Friday
    EXPECT_NE(notaSettimana(conAnno.anno.settimana).find("colonna anno"), std::string::npos);

    // Without a year column the convention makes 1 January a Monday, so 7 January is Sunday.
    const EsitoClima senza = leggiClima("mese,giorno,ora,tbs,UR\n1,7,1,5,50\n1,8,1,6,50\n");
    ASSERT_TRUE(senza.ok) << senza.errore;
    EXPECT_EQ(senza.anno.settimana.origine, SettimanaClima::Origine::Convenzione);
    EXPECT_EQ(giornoSettimana(senza.anno.settimana, alle(1, 7, 1)), 7);
    EXPECT_NE(notaSettimana(senza.anno.settimana).find("lunedì 1 gennaio"), std::string::npos);

    // A year that is not a number fails the read, and the message names the column.
    const EsitoClima rotto = leggiClima("anno,mese,giorno,ora,tbs,UR\nduemila,1,1,1,5,50\n");
    EXPECT_FALSE(rotto.ok);
    EXPECT_NE(rotto.errore.find("anno"), std::string::npos) << rotto.errore;
}

TEST(OrarioImpianto, ARecordRunsWhenItsHourEndingLiesInTheSpan) {
    // Hours 8 to 18, Monday to Friday: hour ending 8 covers 7–8 and is off, 9 through 18 run, and
    // weekday 0 runs because the day cannot be checked.
    const OrarioImpianto ufficio{8, 18, 1, 5};
    struct Caso {
        int ora, giorno;
        bool acceso;
    };
    const Caso casi[] = {{8, 1, false},  {9, 1, true},   {18, 5, true}, {19, 3, false},
                         {12, 6, false}, {12, 7, false}, {12, 0, true}};
    for (const Caso& c : casi)
        EXPECT_EQ(ufficio.inFunzione(alle(1, 1, c.ora), c.giorno), c.acceso)
            << c.ora << " " << c.giorno;
    // The default schedule runs at every hour ending, 0 and 24 included, on any day.
    const OrarioImpianto sempre;
    EXPECT_TRUE(sempre.inFunzione(alle(1, 1, 0), 7));
    EXPECT_TRUE(sempre.inFunzione(alle(1, 1, 24), 3));
    // Days 0-0 let every weekday through, Saturday included; hour ending 7 lies past 6.
    const OrarioImpianto notte{0, 6, 0, 0};
    EXPECT_TRUE(notte.inFunzione(alle(1, 1, 1), 6));
    EXPECT_FALSE(notte.inFunzione(alle(1, 1, 7), 6));
}

TEST(OrarioImpianto, RangesAreCheckedAndNamed) {
    // Accepted ranges include 0-0 and 0-24 for hours and 0-0 or a single day for days.
    EXPECT_EQ(verificaOre(0, 0, "--orario"), "");
    EXPECT_EQ(verificaOre(0, 24, "--orario"), "");
    EXPECT_EQ(verificaGiorni(0, 0, "--giorni"), "");
    EXPECT_EQ(verificaGiorni(3, 3, "--giorni"), "");
    // Reversed, empty, negative and past-24 hour ranges are refused; each message quotes the
    // option as given and the allowed span.
    for (const auto& [a, b] : {std::pair{18, 8}, {5, 5}, {-1, 4}, {8, 25}}) {
        const std::string m = verificaOre(a, b, "--orario");
        EXPECT_NE(m.find("--orario " + std::to_string(a) + "-" + std::to_string(b)),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("da 0 a 24"), std::string::npos) << m;
    }
    // For days, a reversed range, a 0 mixed with a real day and a day past 7 are refused.
    for (const auto& [a, b] : {std::pair{5, 1}, {0, 5}, {1, 8}}) {
        const std::string m = verificaGiorni(a, b, "Giorni");
        EXPECT_NE(m.find("Giorni " + std::to_string(a) + "-" + std::to_string(b)),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("da 1 (lunedì) a 7 (domenica)"), std::string::npos) << m;
    }
    // The result compares to a pair when read, spaces around the numbers are dropped, and it is
    // false for one number, a sign, a missing end, decimals, letters or three parts.
    EXPECT_EQ(leggiIntervallo("8-18"), (std::pair{8, 18}));
    EXPECT_EQ(leggiIntervallo(" 1 - 5 "), (std::pair{1, 5}));
    for (const char* t : {"8", "-5", "8-", "8.5-18", "a-b", "8-18-20"})
        EXPECT_FALSE(leggiIntervallo(t)) << t;
}

TEST(OrarioImpianto, AnOfficeWeekOverAYearStartingOnSunday) {
    // 365 days from a Sunday: 52 whole weeks and a Sunday, so 260 working
    // days of ten hours (hours ending 9..18).
    const EsitoClima letto = leggiClima(test::annoEpw([](int) { return test::ValoriEpw{}; }));
    ASSERT_TRUE(letto.ok);
    const OrarioImpianto ufficio{8, 18, 1, 5};
    long long acceso = 0;
    for (const RecordClima& r : letto.anno.record)
        acceso += ufficio.inFunzione(r, giornoSettimana(letto.anno.settimana, r)) ? 1 : 0;
    EXPECT_EQ(acceso, 2600);
}

} // namespace
} // namespace tarvelo
