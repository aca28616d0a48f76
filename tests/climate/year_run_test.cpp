#include "climate/year_balance.h"
#include "climate/year_parallel.h"
#include "climate/year_run.h"
#include "engine/moist_air.h"
#include "plants/plant_samples.h"
#include "support/plant_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

TLavoro progetto(int tipo) {
    TLavoro l;
    l.TestataChart.tbsMin = -10;
    l.TestataChart.tbsMax = 45;
    l.TestataChart.xMax = 30;
    l.TestataChart.pressure = PatmStandard;
    preparaImpianto(tipo, l, TDefault{});
    return l;
}

RecordClima record(int mese, int giorno, int ora, double tbs, double UR) {
    RecordClima r;
    r.mese = mese;
    r.giorno = giorno;
    r.ora = ora;
    r.tbs = tbs;
    r.UR = UR;
    return r;
}

TEST(CorsaAnnuale, SummerSchemesTreatWarmOrHumidAirWinterSchemesColdAir) {
    // The samples keep the room at 25 °C, 50 % (summer, x ≈ 9.9 g/kg) and
    // 20 °C, 50 % (winter).
    struct Caso {
        int tipo;
        double tbs, UR;
        bool trattato;
    };
    const Caso casi[] = {
        {0, 30, 50, true},  {0, 22, 40, false},  {0, 24, 90, true},  {0, 25, 50, false},
        {1, 26, 30, true},  {2, 20, 60, false},  {2, 18, 100, true}, {3, -5, 80, true},
        {3, 25, 50, false}, {3, 19.9, 99, true}, {4, 0, 50, true},   {5, 21, 10, false},
        {5, 20, 50, false}, {5, 10, 70, true},
    };
    for (const Caso& c : casi) {
        const SchemaAnnuale s = preparaSchemaAnnuale(progetto(c.tipo));
        const RecordClima r = record(7, 1, 12, c.tbs, c.UR);
        const std::string nome =
            std::string(1, s.lettera()) + " " + std::to_string(c.tbs) + " " + std::to_string(c.UR);
        EXPECT_EQ(daTrattare(s, r), c.trattato) << nome;
        TLavoro l;
        const EsitoRecordImpianto e = calcolaRecord(s, r, l);
        EXPECT_EQ(e.stato != StatoRecord::SenzaTrattamento, c.trattato) << nome;
        EXPECT_EQ(l.tbsEst, c.tbs) << nome;
        EXPECT_EQ(l.UREst, c.UR) << nome;
    }
    EXPECT_EQ(Patm, PatmStandard);
}

TEST(CorsaAnnuale, ARecordIsTheSchemeRunWithItsOutdoorState) {
    struct Caso {
        int tipo;
        double tbs, UR;
    };
    const Caso casi[] = {{0, 33, 45}, {0, 29, 70}, {1, 35.5, 40}, {2, 31, 55},
                         {3, -8, 70}, {4, 5, 60},  {5, -2.25, 90}};
    for (const Caso& c : casi) {
        const SchemaAnnuale s = preparaSchemaAnnuale(progetto(c.tipo));
        ASSERT_FALSE(s.trattamenti.empty());
        TLavoro l;
        const EsitoRecordImpianto e = calcolaRecord(s, record(1, 2, 3, c.tbs, c.UR), l);
        const TLavoro atteso = test::corsaImpianto(c.tipo, [&](TLavoro& d) {
            d.tbsEst = c.tbs;
            d.UREst = c.UR;
        });
        ASSERT_EQ(e.stato, StatoRecord::Calcolato) << c.tipo << " " << e.messaggio;
        EXPECT_EQ(atteso.CodiceErrore, 0);
        EXPECT_TRUE(l.Trattamenti == atteso.Trattamenti) << c.tipo;
        EXPECT_TRUE(l.Punti == atteso.Punti) << c.tipo;
        ASSERT_EQ(e.potenze.size(), s.trattamenti.size());
        for (std::size_t k = 0; k < s.trattamenti.size(); ++k) {
            const TTrattamento& t =
                atteso.Trattamenti[static_cast<std::size_t>(s.trattamenti[k].indice)];
            EXPECT_EQ(t.Reale, 1);
            EXPECT_EQ(e.potenze[k].Qsen, t.Qsen);
            EXPECT_EQ(e.potenze[k].Qtot, t.Qtot);
            EXPECT_EQ(e.potenze[k].qx, t.qx);
        }
    }
}

// Two records an hour through a summer of A: the energies are the powers
// of the records times half an hour, month by month and in total, and the
// peaks are the largest powers with their date.
TEST(CorsaAnnuale, EnergyIsEveryComputedPowerTimesTheRecordsDuration) {
    AnnoClimatico anno;
    anno.recordPerOra = 2;
    for (int mese = 6; mese <= 8; ++mese)
        for (int g = 1; g <= 3; ++g)
            for (int o = 1; o <= 24; ++o)
                for (int m : {30, 60})
                    anno.record.push_back(
                        record(mese, g, o, 22 + 10 * std::sin(o * 0.26) + mese - g * 0.1 + m / 60.0,
                               45 + 3 * g + o % 5));
    const SchemaAnnuale s = preparaSchemaAnnuale(progetto(0));
    const BilancioAnnuale b = corsaAnnuale(s, anno);
    EXPECT_EQ(b.schema, 'A');
    ASSERT_EQ(b.trattamenti.size(), 2u);
    EXPECT_EQ(b.trattamenti[1].etichetta, "Raffreddamento con deumidificazione");
    ASSERT_EQ(b.energia.size(), s.trattamenti.size());

    std::vector<EnergiaTrattamento> somme(s.trattamenti.size());
    std::vector<double> piccoQt(s.trattamenti.size(), -1e300);
    std::vector<RecordClima> quando(s.trattamenti.size());
    long long calcolati = 0, senza = 0, falliti = 0;
    for (const RecordClima& r : anno.record) {
        TLavoro l;
        const EsitoRecordImpianto e = calcolaRecord(s, r, l);
        senza += e.stato == StatoRecord::SenzaTrattamento;
        falliti += e.stato == StatoRecord::Errore;
        if (e.stato != StatoRecord::Calcolato)
            continue;
        ++calcolati;
        for (std::size_t k = 0; k < somme.size(); ++k) {
            const TTrattamento& t =
                l.Trattamenti[static_cast<std::size_t>(s.trattamenti[k].indice)];
            somme[k].QsKWh += t.Qsen * 0.5 / 1000;
            somme[k].QtKWh += t.Qtot * 0.5 / 1000;
            somme[k].acquaKg += t.Tipo == 2 ? t.qx * 3600 * 0.5 : 0;
            if (t.Qtot > piccoQt[k]) {
                piccoQt[k] = t.Qtot;
                quando[k] = r;
            }
        }
    }
    ASSERT_GT(calcolati, 100);
    ASSERT_GT(senza, 10);
    EXPECT_EQ(b.calcolati, calcolati);
    EXPECT_EQ(b.senzaTrattamento, senza);
    // Humid air cooler than the room is treated and refused by A (code 1).
    EXPECT_EQ(b.falliti, falliti);
    EXPECT_EQ(calcolati + senza + falliti, 432);
    bool condensa = false;
    for (std::size_t k = 0; k < somme.size(); ++k) {
        EXPECT_DOUBLE_EQ(b.energia[k].QsKWh, somme[k].QsKWh) << k;
        EXPECT_DOUBLE_EQ(b.energia[k].QtKWh, somme[k].QtKWh) << k;
        EXPECT_DOUBLE_EQ(b.energia[k].acquaKg, somme[k].acquaKg) << k;
        condensa = condensa || b.energia[k].acquaKg > 1;
        double mesi = 0;
        for (const MeseImpianto& m : b.mesi)
            mesi += m.energia[k].QtKWh;
        EXPECT_NEAR(mesi, b.energia[k].QtKWh, 1e-9 * std::abs(mesi)) << k;
        EXPECT_EQ(b.picchi[k].Qtot.W, piccoQt[k]) << k;
        EXPECT_EQ(b.picchi[k].Qtot.mese, quando[k].mese) << k;
        EXPECT_EQ(b.picchi[k].Qtot.giorno, quando[k].giorno) << k;
        EXPECT_EQ(b.picchi[k].Qtot.ora, quando[k].ora) << k;
    }
    EXPECT_TRUE(condensa); // the coil's condensate is counted
    EXPECT_EQ(b.mesi[0].calcolati + b.mesi[0].senzaTrattamento, 0);
    EXPECT_EQ(b.mesi[6].calcolati + b.mesi[6].senzaTrattamento + b.mesi[6].falliti, 144);
}

TEST(CorsaAnnuale, FailedRecordsAreGroupedByCodeWithTheirMonths) {
    // F preheats to the temperature its humidifier needs: mild humid air
    // is already warmer (411), saturated mild air makes the humidifier's
    // water negative (410).
    AnnoClimatico anno;
    anno.record = {record(1, 1, 8, -5, 80),  record(2, 3, 9, 14, 60),  record(4, 10, 10, 15, 60),
                   record(4, 11, 6, 12, 95), record(5, 5, 14, 18, 40), record(7, 1, 12, 25, 50)};
    const BilancioAnnuale b = corsaAnnuale(preparaSchemaAnnuale(progetto(5)), anno);
    EXPECT_EQ(b.calcolati, 1);
    EXPECT_EQ(b.senzaTrattamento, 1);
    EXPECT_EQ(b.falliti, 4);
    ASSERT_EQ(b.errori.size(), 2u);
    EXPECT_EQ(b.errori[0].codice, 410);
    EXPECT_EQ(b.errori[0].record, 1);
    EXPECT_EQ(b.errori[0].mesi, std::vector<int>{4});
    EXPECT_NE(b.errori[0].messaggio.find("non deve essere negativa"), std::string::npos);
    EXPECT_EQ(b.errori[1].codice, 411);
    EXPECT_EQ(b.errori[1].record, 3);
    EXPECT_EQ(b.errori[1].mesi, (std::vector<int>{2, 4, 5}));
    // The message of the first of them, with its values.
    EXPECT_NE(b.errori[1].messaggio.find("tbs esterna A (14,0 °C)"), std::string::npos)
        << b.errori[1].messaggio;
    EXPECT_EQ(b.mesi[3].falliti, 2);
    EXPECT_EQ(b.mesi[0].calcolati, 1);
    EXPECT_EQ(b.mesi[6].senzaTrattamento, 1);
    // Nothing computed outside January: the energies are January's.
    for (std::size_t k = 0; k < b.energia.size(); ++k) {
        EXPECT_EQ(b.energia[k].QtKWh, b.mesi[0].energia[k].QtKWh) << k;
        EXPECT_EQ(b.picchi[k].Qtot.mese, 1) << k;
    }
}

// An office week on a year that starts on Sunday 1 January: each record's
// category is known by construction, and so is the energy (the design run
// of the two computed records).
TEST(CorsaAnnuale, EveryRecordFallsInOneCategoryOnTheSchedule) {
    AnnoClimatico anno;
    anno.settimana = {SettimanaClima::Origine::Epw, 7, 1, 1, false};
    anno.record = {
        record(1, 1, 12, 30, 50), // Sunday: fuori orario
        record(1, 2, 8, 30, 50),  // Monday, hour ending 8: fuori orario
        record(1, 2, 9, 30, 50),  // calcolato
        record(1, 2, 18, 33, 45), // calcolato
        record(1, 2, 19, 30, 50), // fuori orario
        record(1, 3, 10, 24, 90), // humid air cooler than the room: code 1
        record(1, 6, 12, 22, 40), // Friday, nothing to do: senza trattamento
        record(1, 7, 12, 30, 50), // Saturday: fuori orario
    };
    SchemaAnnuale s = preparaSchemaAnnuale(progetto(0));
    s.orario = {8, 18, 1, 5};
    const ComfortSettings comfort;
    for (const BilancioAnnuale& b :
         {corsaAnnuale(s, anno, &comfort),
          corsaAnnualeInParallelo(s, anno, 2, nullptr, LimitiVerifiche{}, &comfort)}) {
        EXPECT_EQ(b.fuoriOrario, 4);
        EXPECT_EQ(b.calcolati, 2);
        EXPECT_EQ(b.senzaTrattamento, 1);
        EXPECT_EQ(b.falliti, 1);
        EXPECT_EQ(b.record(), 8);
        EXPECT_EQ(b.mesi[0].fuoriOrario, 4);
        ASSERT_EQ(b.errori.size(), 1u);
        EXPECT_EQ(b.errori[0].codice, 1);
        EXPECT_EQ(b.modi[static_cast<std::size_t>(ModoRegolazione::Progetto)], 2);
        EXPECT_EQ(b.fuoriProgetto, 0);
        EXPECT_TRUE(b.comfortGiudicato);
        EXPECT_TRUE(b.energiaIncompleta());
        EXPECT_EQ(b.oreCalcolate(), 2.0);
        EXPECT_EQ(b.orario.oraFine, 18);
        for (std::size_t k = 0; k < b.energia.size(); ++k) {
            double atteso = 0;
            for (const auto& [t, u] : {std::pair{30.0, 50.0}, std::pair{33.0, 45.0}}) {
                const TLavoro l = test::corsaImpianto(0, [&](TLavoro& d) {
                    d.tbsEst = t;
                    d.UREst = u;
                });
                atteso +=
                    l.Trattamenti[static_cast<std::size_t>(b.trattamenti[k].indice)].Qtot / 1000.0;
            }
            EXPECT_DOUBLE_EQ(b.energia[k].QtKWh, atteso) << k;
        }
    }
    // Without a known weekday the days are not checked; the hours still are.
    TLavoro l;
    EXPECT_EQ(calcolaRecord(s, record(1, 1, 12, 30, 50), l).stato, StatoRecord::Calcolato);
    EXPECT_EQ(calcolaRecord(s, record(1, 1, 12, 30, 50), l, 7).stato, StatoRecord::FuoriOrario);
    EXPECT_EQ(calcolaRecord(s, record(1, 1, 20, 30, 50), l).stato, StatoRecord::FuoriOrario);
}

// A year of every season through each scheme with part-load control: every
// record is counted once, the modes add up to the computed ones, and a
// record the design computes is the design run to the bit.
TEST(CorsaAnnuale, EveryRecordIsCountedAndDesignHoursStayTheDesigns) {
    AnnoClimatico anno;
    for (int i = 0; i < 24 * 60; ++i) {
        const int giorno = i / 24;
        const double tbs = 14 - 14 * std::cos(2 * M_PI * (giorno * 6 - 20) / 365.0) +
                           6 * std::sin(2 * M_PI * (i % 24 - 9) / 24.0);
        const double UR = 40 + 45 * (0.5 + 0.5 * std::cos(2 * M_PI * (i % 24) / 24.0));
        anno.record.push_back(record(giorno / 5 + 1, giorno % 5 + 1, i % 24 + 1, tbs, UR));
    }
    const ComfortSettings comfort;
    for (int tipo = 0; tipo < 6; ++tipo) {
        SchemaAnnuale s = preparaSchemaAnnuale(progetto(tipo));
        const BilancioAnnuale solo = corsaAnnuale(s, anno);
        s.regolazione = true;
        const BilancioAnnuale b = corsaAnnuale(s, anno, &comfort);
        const std::string nome(1, s.lettera());
        EXPECT_EQ(b.record(), static_cast<long long>(anno.record.size())) << nome;
        long long modi = 0;
        for (const long long m : b.modi)
            modi += m;
        EXPECT_EQ(modi, b.calcolati) << nome;
        EXPECT_LE(b.fuoriProgetto, b.calcolati - b.modi[0]) << nome;
        EXPECT_LE(b.fuoriComfort, b.calcolati) << nome;
        // The control only takes over where the design fails.
        EXPECT_EQ(b.modi[0], solo.calcolati) << nome;
        EXPECT_EQ(b.senzaTrattamento, solo.senzaTrattamento) << nome;
        EXPECT_LE(b.falliti, solo.falliti) << nome;
        TLavoro conRegolazione, senza;
        SchemaAnnuale progettoSolo = s;
        progettoSolo.regolazione = false;
        for (const RecordClima& r : anno.record) {
            const EsitoRecordImpianto e = calcolaRecord(s, r, conRegolazione);
            if (e.stato != StatoRecord::Calcolato || e.modo != ModoRegolazione::Progetto)
                continue;
            const EsitoRecordImpianto d = calcolaRecord(progettoSolo, r, senza);
            ASSERT_EQ(d.stato, StatoRecord::Calcolato) << nome;
            ASSERT_TRUE(conRegolazione.Punti == senza.Punti) << nome << " " << r.ora;
            ASSERT_TRUE(conRegolazione.Trattamenti == senza.Trattamenti) << nome;
            EXPECT_EQ(e.tbsAmb, s.lavoro.tbsInt);
            EXPECT_EQ(e.URAmb, s.lavoro.URInt);
            EXPECT_FALSE(e.fuoriProgetto);
        }
    }
}

// F through a winter of hours on its load line, with part-load control: in
// every computed hour, whatever the mode, preheat plus reheat is the
// supply's enthalpy rise less the enthalpy of the water the humidifier
// adds, the humidifier's water is the supply's humidity rise, and no heater
// cools. The balance does not depend on the path the hour took.
TEST(CorsaAnnuale, FsHeatersBalanceTheSupplyInEveryHour) {
    AnnoClimatico anno;
    for (int i = 0; i < 24 * 90; ++i) {
        const int giorno = i / 24;
        const double tbs = 4 - 8 * std::cos(2 * M_PI * giorno / 90.0) +
                           5 * std::sin(2 * M_PI * (i % 24 - 9) / 24.0);
        const double UR = 55 + 35 * (0.5 + 0.5 * std::cos(2 * M_PI * (i % 24) / 24.0));
        anno.record.push_back(record(giorno / 30 + 1, giorno % 30 + 1, i % 24 + 1, tbs, UR));
    }
    TLavoro l = progetto(5);
    l.UA = 800; // W/K
    SchemaAnnuale s = preparaSchemaAnnuale(l);
    s.regolazione = true;
    const double hw = l.tH2O * 4187.0; // J/kg of the humidifier's water
    TLavoro ora;
    int calcolate = 0, inAltroModo = 0;
    for (const RecordClima& r : anno.record) {
        const EsitoRecordImpianto e = calcolaRecord(s, r, ora);
        if (e.stato != StatoRecord::Calcolato)
            continue;
        ++calcolate;
        inAltroModo += e.modo != ModoRegolazione::Progetto;
        const double qm = ora.Qimm;
        const TPunto &a = ora.Punti[0], &sup = ora.Punti[4];
        const TTrattamento &pre = ora.Trattamenti[0], &umid = ora.Trattamenti[1],
                           &post = ora.Trattamenti[2];
        const std::string dove = std::to_string(r.mese) + "/" + std::to_string(r.giorno) + " " +
                                 std::to_string(r.ora) + " " + std::string(nomeModo(e.modo));
        EXPECT_NEAR(pre.Qtot + post.Qtot, qm * (sup.h - a.h) - qm * (sup.x - a.x) * hw,
                    1e-6 * std::max(1.0, std::abs(qm * (sup.h - a.h))))
            << dove;
        EXPECT_NEAR(umid.qx, qm * (sup.x - a.x), 1e-12) << dove;
        EXPECT_GE(pre.Qtot, -1e-6) << dove;
        EXPECT_GE(post.Qtot, -1e-6) << dove;
    }
    // The winter holds hours of every kind: not a balance of design hours only.
    EXPECT_GT(calcolate, 1000);
    EXPECT_GT(inAltroModo, 100);
}

// The sensible load of each hour on the load line: 10 K beyond the design
// outdoor temperature adds 10·UA; the latent load stays; the row is the
// scheme run with that load.
TEST(CorsaAnnuale, TheHoursSensibleLoadFollowsTheLoadLine) {
    struct Caso {
        int tipo;
        double passo; // K from tbsEst, the direction that adds load
        double UR;
    };
    for (const Caso& c : {Caso{0, 10, 30}, Caso{3, -10, 60}, Caso{5, -5, 70}}) {
        TLavoro l = progetto(c.tipo);
        l.UA = 400; // W/K
        const SchemaAnnuale s = preparaSchemaAnnuale(l);
        const std::string nome(1, s.lettera());
        ASSERT_GT(s.UAkWK(), 0) << nome;
        const double tbs = l.tbsEst + c.passo;
        const double Csens = l.Csens + std::abs(c.passo) * s.UAkWK();
        EXPECT_NEAR(caricoSensibile(l, tbs), Csens, 1e-12) << nome;
        TLavoro ora;
        const EsitoRecordImpianto e = calcolaRecord(s, record(1, 9, 10, tbs, c.UR), ora);
        ASSERT_EQ(e.stato, StatoRecord::Calcolato) << nome << " " << e.messaggio;
        EXPECT_DOUBLE_EQ(ora.Csens, Csens) << nome;
        EXPECT_EQ(ora.Clat, l.Clat) << nome;
        const TLavoro atteso = test::corsaImpianto(c.tipo, [&](TLavoro& d) {
            d.tbsEst = tbs;
            d.UREst = c.UR;
            d.Csens = ora.Csens;
        });
        EXPECT_TRUE(ora.Trattamenti == atteso.Trattamenti) << nome;
        EXPECT_TRUE(ora.Punti == atteso.Punti) << nome;
        // At the design's outdoor temperature the load is the design's.
        TLavoro progettoOra;
        calcolaRecord(s, record(1, 9, 10, l.tbsEst, c.UR), progettoOra);
        EXPECT_EQ(progettoOra.Csens, l.Csens) << nome;
    }
}

TEST(CorsaAnnuale, TheCsvRowGivesTheModeAndTheRoomReached) {
    AnnoClimatico anno;
    anno.record = {record(7, 1, 12, 30, 50), record(7, 1, 13, 22, 40), record(7, 1, 20, 31, 50)};
    SchemaAnnuale s = preparaSchemaAnnuale(progetto(0));
    s.orario = {8, 18, 0, 0};
    std::ostringstream csv;
    const BilancioAnnuale b = corsaAnnualeInParallelo(s, anno, 1, &csv, LimitiVerifiche{});
    EXPECT_FALSE(b.comfortGiudicato);
    std::istringstream righe(csv.str());
    std::string r;
    std::getline(righe, r);
    EXPECT_EQ(
        r.rfind("Mese,Giorno,Ora,Minuto,Stato,Modo,tbsAmb,URAmb,tbsEst,UREst,CodiceErrore", 0), 0u);
    std::getline(righe, r);
    EXPECT_EQ(r.rfind("7,1,12,0,calcolato,progetto,25,50,30,50,", 0), 0u) << r;
    std::getline(righe, r);
    EXPECT_EQ(r.rfind("7,1,13,0,senza trattamento,,,,22,40,", 0), 0u) << r;
    std::getline(righe, r);
    EXPECT_EQ(r.rfind("7,1,20,0,fuori orario,,,,31,50,", 0), 0u) << r;
}

TEST(GiudizioComfort, TheRoomReachedIsJudgedByTheWorksCategory) {
    const SchemaAnnuale s = preparaSchemaAnnuale(progetto(0));
    ComfortSettings c;
    const GiudizioComfort g(s, c);
    EXPECT_FALSE(g.fuori(25, 50));
    EXPECT_TRUE(g.fuori(31, 60));
    // Beyond the zones' humidity limits, whatever the PMV.
    c.humidity.xMax = 0.008;
    EXPECT_TRUE(GiudizioComfort(s, c).fuori(25, 50));
}

} // namespace
} // namespace tarvelo

namespace tarvelo {
namespace {

// F with a plate recovery through a few winter records: the recovered
// energy is the sum of the rows' recovery powers, the year without it
// computes the same records, and its preheater and reheater together
// spend what the recovery gave the fresh air (the rows whose room the
// scheme holds); the bypass hours are the rows'.
TEST(CorsaAnnuale, RecuperoNellAnnoERisparmio) {
    TLavoro l = progetto(5);
    l.RecTipo = 1;
    l.RecEtaT = 0.75;
    l.VentImmDp = 600;
    l.VentImmEta = 0.6;
    l.VentImmMotore = 1;
    SchemaAnnuale s = preparaSchemaAnnuale(l);
    ASSERT_TRUE(s.recupero);
    ASSERT_TRUE(s.ventilatori);
    AnnoClimatico anno;
    anno.record = {record(1, 1, 8, -5, 80), record(1, 1, 9, 0, 70), record(2, 3, 9, 5, 60),
                   record(3, 4, 9, 8, 50)};
    double recuperato = 0, elettrica = 0;
    long long parziale = 0;
    for (const RecordClima& r : anno.record) {
        TLavoro w;
        const EsitoRecordImpianto e = calcolaRecord(s, r, w);
        ASSERT_EQ(e.stato, StatoRecord::Calcolato) << r.tbs;
        recuperato += std::fabs(e.recuperoW) / 1000.0;
        elettrica += e.ventilatoriW / 1000.0;
        parziale += e.bypass > 0 && e.bypass < 1;
    }
    BilancioAnnuale b = corsaAnnuale(s, anno);
    EXPECT_NEAR(b.sezioni.recuperatoKWh, recuperato, 1e-9);
    EXPECT_NEAR(b.sezioni.ventilatoriKWh, elettrica, 1e-9);
    EXPECT_EQ(b.sezioni.oreBypassParziale, static_cast<double>(parziale));
    EXPECT_GT(b.sezioni.recuperatoKWh, 0);

    b.senzaRecupero = corsaSenzaRecupero(s, anno, 1);
    EXPECT_EQ(b.senzaRecupero->calcolati, 4);
    double risparmio = 0;
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k)
        if (const EnergiaTrattamento* senza = b.senzaRecuperoDi(b.trattamenti[k]);
            senza && b.trattamenti[k].tipo == 3)
            risparmio += senza->QtKWh - b.energia[k].QtKWh;
    // The heaters spare what the recovery gives, to the fan's share of the
    // preheated air's specific volume.
    EXPECT_NEAR(risparmio, b.sezioni.recuperatoKWh, 1e-3 * b.sezioni.recuperatoKWh);
    // The sections' own treatments have no counterpart without recovery.
    for (const TrattamentoSchema& t : b.trattamenti) {
        if (t.tipo == 7 || t.tipo == 8) {
            EXPECT_EQ(b.senzaRecuperoDi(t), nullptr);
        }
    }
}

} // namespace
} // namespace tarvelo
