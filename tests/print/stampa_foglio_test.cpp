// The drawing sheet composed on recorded pages from a real chart file and
// plant works, with fixed text metrics: what is printed, where, in which
// colour, and when the composition refuses.
#include "chart/comfort_overlay.h"
#include "chart/initial_chart.h"
#include "comfort/polygon.h"
#include "document/defaults_archive.h"
#include "engine/format_mask.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"
#include "print/report_recording.h"
#include "print/stampa_foglio.h"
#include "support/fixed_measurer.h"
#include "support/fixed_report_device.h"
#include "support/temp_dir.h"
#include "treatments/verifiche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

namespace tarvelo {
namespace {

using test::TempDir;

// Each test gets a fresh data folder in a temporary directory, holding the initial chart 1 and the
// defaults, and then the calculated sample plant 0. The helpers below compose the sheet on
// recorded pages and look up its texts by content, baseline and size.
class Foglio : public ::testing::Test {
  protected:
    // Order matters: the chart header and the defaults are read before impianto, which copies the
    // chart into the work and loads the sample with the defaults.
    void SetUp() override {
        std::vector<std::string> creati;
        ASSERT_TRUE(preparaCartellaDati(dir.prefix(), creati).ok);
        settings = TDriveMdl::crea(dir.prefix());
        bool creato = false;
        ASSERT_TRUE(assicuraChartIniziale(settings, misuraChart, creato).ok);
        ASSERT_TRUE(settings.archivio().leggiTestataChart(1, chart).ok);
        ASSERT_TRUE(settings.archivio().leggiDefault(def).ok);
        impianto(0);
    }

    // A plant configuration with its sample data, calculated.
    void impianto(int tipo) {
        lavoro = TLavoro{};
        lavoro.TipoImpianto = static_cast<std::uint8_t>(tipo);
        CaricaEsempioImpianto(tipo, lavoro, def);
        lavoro.TestataChart = chart;
        lavoro.CodiceChart = 1;
        ASSERT_EQ(CalcolaImpianto(lavoro, dir.prefix()).codice, 0);
        testata.CalcoliValidi = 1;
        testata.SenzaNome = 0;
        testata.UmStampa = 1;
        testata.NumFoglio.assegna("007");
        testata.PiePagina.assegna("11/12/2026");
        // The CR LF splits the project into two printed texts, "Uffici" and "secondo piano".
        testata.Progetto.assegna("Uffici\r\nsecondo piano");
    }

    Esito componi(bool mono = true, std::string nome = "A.TRV") {
        // The print data take the work, its header, the archive folder, the file name and the mono
        // flag; the later members are left out. The name is what the footer prints after "File: ".
        const DatiStampa d{lavoro, testata, settings.DIR_ARCHIVI, std::move(nome), mono};
        return ComponiFoglio(d, misura, reg);
    }
    // This reads only page 0, through at(), which throws when the composition produced no page;
    // tests that expect a refusal check reg.pagine.empty() instead.
    std::vector<const OperazioneReport*> testi() const {
        std::vector<const OperazioneReport*> v;
        for (const auto& op : reg.pagine.at(0).operazioni)
            if (op.tipo == OperazioneReport::Tipo::Testo)
                v.push_back(&op);
        return v;
    }
    // The match is on the exact, whole text; the first one in recording order is returned, or
    // nullptr if there is none.
    const OperazioneReport* trova(const std::string& t) const {
        for (const auto* op : testi())
            if (op->testo == t)
                return op;
        return nullptr;
    }
    // The texts of one size printed in one row (same baseline), left to
    // right.
    std::vector<std::string> riga(int y, double punti) const {
        // Both the baseline and the point size must match exactly, so texts of another size on the
        // same baseline are left out.
        std::vector<const OperazioneReport*> v;
        for (const auto* op : testi())
            if (op->y1 == y && op->font.punti == punti)
                v.push_back(op);
        // Sorting by x gives the row in reading order, whatever order the texts were recorded in.
        std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
        std::vector<std::string> s;
        for (const auto* op : v)
            s.push_back(op->testo);
        return s;
    }

    // The sheet composed step by step: the operations of each step.
    std::map<std::string, std::vector<OperazioneReport>> sezioni(bool mono = true,
                                                                 Sovrapposizioni sopra = {}) {
        // This uses its own recorder, not reg, and calls ReportPrinter1Print directly, so the
        // progress callback can note how many operations were recorded when each section starts.
        RegistratoreReport registro(misura);
        registro.nuovaPagina();
        TBaseReport r(registro);
        std::vector<std::pair<std::string, std::size_t>> inizi;
        AvanzamentoStampa a;
        // The printer calls this at the start of each section, passing the section's name.
        a.sezione = [&](const std::string& nome) {
            inizi.emplace_back(nome, registro.registrazione().pagine[0].operazioni.size());
        };
        const DatiStampa d{lavoro,  testata, settings.DIR_ARCHIVI, "A.TRV", mono,
                           nullptr, nullptr, std::move(sopra)};
        EXPECT_TRUE(ReportPrinter1Print(r, d, a).ok);
        const auto& ops = registro.registrazione().pagine[0].operazioni;
        std::map<std::string, std::vector<OperazioneReport>> out;
        for (std::size_t i = 0; i < inizi.size(); ++i) {
            // A section ends where the next one starts, and the last one ends with the page. For
            // example, starts at 0, 40 and 95 out of 120 operations give [0,40), [40,95) and
            // [95,120). A section name reported twice keeps only its later range, since assign
            // replaces the earlier one.
            const std::size_t fine = i + 1 < inizi.size() ? inizi[i + 1].second : ops.size();
            out[inizi[i].first].assign(ops.begin() + static_cast<std::ptrdiff_t>(inizi[i].second),
                                       ops.begin() + static_cast<std::ptrdiff_t>(fine));
        }
        return out;
    }
    // The box of a text on its baseline, as the fixed metrics measure it:
    // from its ascent above the baseline, one line high.
    Riquadro scatola(const OperazioneReport& op) {
        // Width, ascent and line height come from the same measurer the recorder was given, so the
        // boxes match what the sheet laid out.
        const int w = misura.larghezzaTesto(op.font, op.testo);
        const int a = misura.ascesa(op.font);
        return Riquadro::daAngolo(op.x1, op.y1 - a, w, misura.altezzaRiga(op.font));
    }

    TempDir dir;
    TDriveMdl settings;
    test::FixedMeasurer misuraChart;
    TTestataChart chart;
    TDefault def;
    TLavoro lavoro;
    TTestataLavoro testata;
    test::MisuraReportFissa misura{2, 4, 3};
    // componi fills this; tests that call ComponiFoglio directly clear it first with reg = {}.
    Registrazione reg;
};

TEST_F(Foglio, APlantWorkPrintsEveryBoxAndTable) {
    ASSERT_TRUE(componi().ok);
    ASSERT_EQ(reg.pagine.size(), 1u);
    for (const char* t : {"Progetto:", "Foglio n. 007", "Uffici", "secondo piano", "File: A.TRV",
                          "11/12/2026", TitoloRiquadroPunti, "SEQUENZA DEI TRATTAMENTI  ",
                          "Condizioni interne:", " DIAGRAMMA PSICROMETRICO", "ASHRAE ",
                          "Pressione barometrica  101325 Pa  - UNITA' SI -",
                          "Temperatura bulbo secco (tbs) in \xB0"
                          "C"})
        EXPECT_TRUE(trova(t)) << t;
    // The points box: a row per point, name and values in their masks.
    const OperazioneReport* b = nullptr;
    // Point names on the chart are texts too, so size 10 picks the points box's row; of several
    // matches, the last one recorded is kept.
    for (const auto* op : testi())
        if (op->testo == "B" && op->font.punti == 10)
            b = op;
    ASSERT_TRUE(b);
    EXPECT_EQ(riga(b->y1, 10), (std::vector<std::string>{"B", "25,00", " 50,0", "17,89", " 13,86",
                                                         " 9,88", "50,310", "0,858"}));
    // The treatments table: the coil's second row with its powers.
    const OperazioneReport* coil = trova("deumidificazione");
    ASSERT_TRUE(coil);
    // Empty cells print nothing: label, point, qm, qv, dt, dx, dh, Qs, Qt, ...
    const std::vector<std::string> r2 = riga(coil->y1, 9);
    ASSERT_EQ(r2.size(), 12u);
    EXPECT_EQ(r2[1], "D");
    EXPECT_EQ(r2[7], " 31,961");
    EXPECT_EQ(r2[8], " 44,357");
}

TEST_F(Foglio, WithoutValidResultsOnlyTheChartItsBoxAndTheFrame) {
    // There are two ways to lack valid results: the header's flag is off, or the work carries an
    // error code. Each case starts from impianto, which sets CalcoliValidi to 1 and rebuilds the
    // work, so the first case does not leak into the second.
    for (int caso = 0; caso < 2; ++caso) {
        impianto(0);
        if (caso == 0)
            testata.CalcoliValidi = 0;
        else
            lavoro.CodiceErrore = 5;
        ASSERT_TRUE(componi().ok);
        EXPECT_FALSE(trova(TitoloRiquadroPunti)) << caso;
        EXPECT_FALSE(trova("SEQUENZA DEI TRATTAMENTI  ")) << caso;
        EXPECT_FALSE(trova("Condizioni interne:")) << caso;
        EXPECT_FALSE(trova("A")) << caso; // no point names on the chart
        EXPECT_TRUE(trova(" DIAGRAMMA PSICROMETRICO")) << caso;
        EXPECT_TRUE(trova("Progetto:")) << caso;
    }
}

TEST_F(Foglio, MonochromeIsAllBlackAndColourKeepsTheNamedColours) {
    // This collects text colours and pen colours; rectangles recorded without a pen are skipped,
    // since their pen colour is not used.
    const auto colori = [&] {
        std::vector<Rgb> v;
        for (const auto& op : reg.pagine.at(0).operazioni) {
            if (op.tipo == OperazioneReport::Tipo::Testo)
                v.push_back(op.font.colore);
            else if (op.tipo != OperazioneReport::Tipo::Rettangolo || op.conPenna)
                v.push_back(op.penna.colore);
        }
        return v;
    };
    ASSERT_TRUE(componi(true).ok);
    // In monochrome, every collected colour, whether text or pen, is black.
    for (const Rgb& c : colori())
        EXPECT_EQ(c, (Rgb{0, 0, 0}));
    ASSERT_TRUE(componi(false).ok);
    EXPECT_EQ(trova("Progetto:")->font.colore, (Rgb{0, 0x80, 0}));
    EXPECT_EQ(trova("SEQUENZA DEI TRATTAMENTI  ")->font.colore, (Rgb{0, 0x80, 0}));
    EXPECT_EQ(trova("Condizioni interne:")->font.colore, (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(trova("25,00")->font.colore, (Rgb{0, 0, 0xFF}));
    const auto c = colori();
    // In colour, more than 100 of the collected texts and pens are not black.
    EXPECT_GT(std::count_if(c.begin(), c.end(), [](Rgb x) { return !(x == Rgb{0, 0, 0}); }), 100);
}

TEST_F(Foglio, TheTableNumbersCoolingsAndPrintsLargeWaterFlowsWithOneDecimal) {
    impianto(3); // D: mixing, heating, humidification
    // A cooling slipped in as the second treatment is counted, not listed.
    TTrattamento raff = lavoro.Trattamenti[1];
    raff.Tipo = 1;
    raff.Etichetta.assegna("Raffreddamento");
    std::copy_backward(lavoro.Trattamenti.begin() + 1,
                       lavoro.Trattamenti.begin() + lavoro.NumTrattamenti,
                       lavoro.Trattamenti.begin() + lavoro.NumTrattamenti + 1);
    lavoro.Trattamenti[1] = raff;
    ++lavoro.NumTrattamenti;
    for (auto& t : lavoro.Trattamenti)
        if (t.Tipo == 4)
            t.qx = 0.1205; // 120.5 g/s
    // With UmStampa 2, the sheet shows the "m3/h reali" heading and the large water flow with one
    // decimal.
    testata.UmStampa = 2;
    ASSERT_TRUE(componi().ok);
    // The numbering counts the cooling as 2 but prints no row for it: only 1 and 3 appear, and its
    // label is printed nowhere.
    EXPECT_TRUE(trova(" 1"));
    EXPECT_FALSE(trova(" 2"));
    EXPECT_TRUE(trova(" 3"));
    EXPECT_TRUE(trova(" 120,5"));
    EXPECT_TRUE(trova("m3/h reali"));
    EXPECT_FALSE(trova("Raffreddamento"));
}

TEST_F(Foglio, AwayFromSeaLevelTheRealFlowAndAirChangesStandUnderTheNormalOnes) {
    ASSERT_TRUE(componi().ok);
    EXPECT_TRUE(trova(" n\xB0. ricircoli"));
    EXPECT_FALSE(trova(" n\xB0. ricircoli reali"));
    // The same scheme on a chart at 1500 m: its supply air is thinner.
    const double prima = Patm;
    // Patm is global. It is changed only around the calculation and restored before composing,
    // even if impianto's assert fails, since that assert only leaves the helper. chart.pressure
    // reaches the work because impianto copies the chart.
    Patm = 84556;
    chart.pressure = 84556;
    impianto(0);
    Patm = prima;
    const PortataReale q = portataReale(lavoro);
    // This checks the premise: at this pressure, the real air changes exceed the normal ones by
    // more than 20 %.
    ASSERT_GT(q.RicambiReali, lavoro.QvVol * 1.2);
    ASSERT_TRUE(componi().ok);
    EXPECT_TRUE(trova(" n\xB0. ricircoli (aria normale)"));
    const auto* reali = trova(" n\xB0. ricircoli reali");
    ASSERT_TRUE(reali);
    const auto valori = riga(reali->y1, reali->font.punti);
    // The values are looked up in the row of the real-changes label, formatted with the same masks
    // and their decimal comma.
    EXPECT_NE(std::find(valori.begin(), valori.end(), FormatMask("##,###", q.RicambiReali)),
              valori.end());
    EXPECT_NE(std::find(valori.begin(), valori.end(), FormatMask("######", q.QvReale)),
              valori.end());
}

TEST_F(Foglio, WithComfortSettingsTheZoneDataJudgeTheRoom) {
    ASSERT_TRUE(componi().ok);
    const auto comfort = [this] {
        // rfind with position 0 can only match at the start, so this returns the first text that
        // begins with the prefix.
        for (const auto* op : testi())
            if (op->testo.rfind("Comfort (ISO 7730): ", 0) == 0)
                return op->testo;
        return std::string();
    };
    // With no comfort settings in the print data, no comfort line is printed.
    EXPECT_EQ(comfort(), "");
    const ComfortSettings s;
    const DatiStampa d{lavoro, testata, settings.DIR_ARCHIVI, "A.TRV", true, nullptr, &s};
    // Cleared so that testi() reads only this composition's page.
    reg = {};
    ASSERT_TRUE(ComponiFoglio(d, misura, reg).ok);
    EXPECT_EQ(comfort(), "Comfort (ISO 7730): PMV 0,08, PPD 5,1 %, categoria I");
}

// Zones shown on the diagram are printed under the treatments: filled
// polygons seen through, in their colour or in greys, the room's point B
// of the summer scheme inside the summer zone.

// The sheet is read by people: every number on it, in every scheme, with
// the comfort line and the checks, has the decimal comma ("35.000 kW"
// reads thirty-five thousand), with its mask's digits and decimals.
TEST_F(Foglio, EveryNumberOfTheSheetHasTheDecimalComma) {
    const ComfortSettings s;
    const LimitiVerifiche limiti;
    // Types 0 to 5 cover each sample plant, and each is composed with checks and comfort settings
    // so their texts are scanned too.
    for (int tipo = 0; tipo <= 5; ++tipo) {
        SCOPED_TRACE(tipo);
        impianto(tipo);
        const DatiStampa d{lavoro, testata, settings.DIR_ARCHIVI, "A.TRV", true, &limiti, &s};
        reg = {};
        ASSERT_TRUE(ComponiFoglio(d, misura, reg).ok);
        // A '.' between two digits would be a decimal point. i starts at 1 and stops one before
        // the end so both neighbours exist, which skips texts under three characters.
        for (const auto* op : testi())
            for (std::size_t i = 1; i + 1 < op->testo.size(); ++i)
                EXPECT_FALSE(op->testo[i] == '.' &&
                             std::isdigit(static_cast<unsigned char>(op->testo[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(op->testo[i + 1])))
                    << op->testo;
        // The mask itself yields the comma: the sensible heat formatted this way must contain one
        // and be printed exactly so.
        const std::string sensibile = FormatMask("###,###", lavoro.Csens);
        ASSERT_NE(sensibile.find(','), std::string::npos);
        EXPECT_TRUE(trova(sensibile)) << sensibile;
    }
    impianto(0);
    // This is set after the calculation and printed as it stands: 35.0 in the mask ###,### gives "
    // 35,000".
    lavoro.Csens = 35.0;
    reg = {};
    ASSERT_TRUE(componi().ok);
    EXPECT_TRUE(trova(" 35,000"));
    EXPECT_FALSE(trova(" 35.000"));
}
TEST_F(Foglio, TheComfortZonesShownArePrintedUnderTheTreatments) {
    ComfortSettings s;
    // Both zones are shown, so two polygons are expected, with the summer one recorded first.
    s.showSummer = s.showWinter = true;
    const SovrapposizioneComfort zone(s);
    for (const bool mono : {false, true}) {
        // The overlay goes in the print data's list of overlays, and each colour mode is tried.
        const DatiStampa d{lavoro,  testata, settings.DIR_ARCHIVI, "A.TRV", mono, nullptr,
                           nullptr, {&zone}};
        reg = {};
        ASSERT_TRUE(ComponiFoglio(d, misura, reg).ok);
        const auto& ops = reg.pagine.at(0).operazioni;
        std::vector<std::size_t> poligoni;
        std::size_t primoMarcatore = ops.size();
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].tipo == OperazioneReport::Tipo::Poligono)
                poligoni.push_back(i);
            if (ops[i].tipo == OperazioneReport::Tipo::Ellisse && primoMarcatore == ops.size())
                primoMarcatore = i;
        }
        // Polygons are counted over the whole page, and the first ellipse recorded marks the start
        // of the point markers.
        ASSERT_EQ(poligoni.size(), 2u) << mono;
        EXPECT_LT(poligoni.back(), primoMarcatore); // under the work
        const OperazioneReport& estate = ops[poligoni[0]];
        // An opacity strictly between 0 and 255 leaves the fill partly see-through.
        EXPECT_GT(estate.opacita, 0);
        EXPECT_LT(estate.opacita, 255);
        const Rgb c = estate.pennello.colore;
        if (mono)
            EXPECT_TRUE(c.r == c.g && c.g == c.b) << int{c.r} << "," << int{c.g} << "," << int{c.b};
        else
            EXPECT_EQ(c, SovrapposizioneComfort::ColoreEstate);
        // B, the room (25 °C, 50 %), lies inside the summer zone as printed.
        const GeometriaFoglio g = [&] {
            // This immediately invoked lambda lays out the sheet on a throwaway recorder only to
            // learn the chart's offsets on the page.
            GeometriaFoglio q;
            RegistratoreReport r0(misura);
            TBaseReport r(r0);
            EXPECT_TRUE(Inizializza(r, lavoro.TestataChart, q).ok);
            return q;
        }();
        // B's tbs and x are mapped to page units through the chart's print plane at those offsets,
        // then tested against the polygon's recorded vertices.
        const PianoChart piano = PianoChart::stampa(lavoro.TestataChart, g.offsetX, g.offsetY);
        // Index 1 of the points is B, the room.
        const TPunto& b = lavoro.Punti[1];
        std::vector<ChartPoint> bordo;
        for (const PuntoReport& q : estate.punti)
            bordo.push_back({static_cast<double>(q.x), static_cast<double>(q.y)});
        EXPECT_TRUE(insidePolygon(
            bordo, {static_cast<double>(piano.X(b.tbs)), static_cast<double>(piano.Y(b.x))}));
    }
}

// The comfort zones' labels ("Comfort II, clo 0,5") are labels of the chart
// like its own: no point's name is written over them, in any scheme.
TEST_F(Foglio, PointNamesKeepClearOfTheComfortLabels) {
    ComfortSettings s;
    s.showSummer = s.showWinter = true;
    const SovrapposizioneComfort zone(s);
    for (int tipo = 0; tipo <= 5; ++tipo) {
        SCOPED_TRACE(tipo);
        impianto(tipo);
        // Each sample is composed section by section with both zones shown.
        auto sez = sezioni(true, {&zone});
        std::vector<Riquadro> comfort, nomi;
        // The zone labels are the Diagramma texts that begin with "Comfort "; there must be
        // exactly two.
        for (const OperazioneReport& op : sez["Diagramma"])
            if (op.tipo == OperazioneReport::Tipo::Testo && op.testo.rfind("Comfort ", 0) == 0)
                comfort.push_back(scatola(op));
        ASSERT_EQ(comfort.size(), 2u);
        // Every text of the treatments graph counts as a point name here.
        for (const OperazioneReport& op : sez["Grafico Trattamenti"])
            if (op.tipo == OperazioneReport::Tipo::Testo)
                nomi.push_back(scatola(op));
        ASSERT_FALSE(nomi.empty());
        // The boxes cover the measured extent of each text, from its ascent down one line, not
        // just its baseline.
        for (const Riquadro& n : nomi)
            for (const Riquadro& c : comfort)
                EXPECT_FALSE(n.interseca(c)) << n.sinistra << "," << n.alto;
    }
}

TEST_F(Foglio, EdgeTextsOfTheTitleBlockAndTheTitleBox) {
    // A one-line description leaves the title box's second line empty, while the empty sheet
    // number and empty file name test the edge texts.
    chart.description.assegna("Solo una riga");
    lavoro.TestataChart = chart;
    testata.NumFoglio.assegna("");
    ASSERT_TRUE(componi(true, "").ok);
    // The sheet label is still printed with nothing after it, whereas an empty file name leaves
    // out its text entirely, even the bare prefix.
    EXPECT_TRUE(trova("Foglio n. "));
    EXPECT_FALSE(trova("File: "));
    for (const auto* op : testi())
        EXPECT_EQ(op->testo.rfind("File:", 0), std::string::npos);
    // The title box's second line is empty: nothing between its first and
    // third lines.
    const int y1 = trova(" DIAGRAMMA PSICROMETRICO")->y1;
    const int y3 = trova("Pressione barometrica  101325 Pa  - UNITA' SI -")->y1;
    // Any 7-point text between those two baselines would be a second line of the title box.
    for (const auto* op : testi())
        if (op->font.punti == 7 && op->y1 > y1 && op->y1 < y3)
            ADD_FAILURE() << op->testo;
}

TEST_F(Foglio, AMissingOrDamagedChartStopsBeforeAnyPage) {
    // The composition reads the chart from this file, so a damaged or missing file must stop it.
    const std::string file = settings.DIR_ARCHIVI + "CHART.001";
    ASSERT_TRUE(std::filesystem::exists(file));
    auto bytes = TempDir::read(file);
    // XOR with 0x55 always changes the byte, here in the middle of the file.
    bytes[bytes.size() / 2] ^= 0x55;
    TempDir::write(file, bytes);
    Esito e = componi();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(reg.pagine.empty());
    // With the file gone outright, the error must name it.
    std::filesystem::remove(file);
    e = componi();
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("CHART.001"), std::string::npos) << e.errore;
    EXPECT_TRUE(reg.pagine.empty());
}

TEST_F(Foglio, AChartWiderThanThePageIsReported) {
    misura.p.larghezza = 1800; // narrower than the chart's 2016
    const Esito e = componi();
    // The width is checked before anything is recorded, so no page exists afterwards.
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("larghezza stampabile"), std::string::npos) << e.errore;
    EXPECT_TRUE(reg.pagine.empty());
}

TEST_F(Foglio, ValuesFromTheFilesStayWithinWhatThePageFileHolds) {
    // A pen style the work file may hold but no pen has: the preview reads
    // back the pages all the same.
    lavoro.Trattamenti[0].StilePenna = 6;
    // Whatever pen style ends up in the page text must stay within what leggiTestoRpp accepts.
    ASSERT_TRUE(componi().ok);
    Registrazione letta;
    EXPECT_TRUE(leggiTestoRpp(testoRpp(reg), letta).ok);
    // A print section whose sizes would overflow the page arithmetic.
    lavoro.TestataChart.print.leftMargin = std::numeric_limits<std::int32_t>::max();
    // Cleared so that the empty check below concerns only the refused composition.
    reg = {};
    EXPECT_FALSE(componi().ok);
    EXPECT_TRUE(reg.pagine.empty());
}

TEST_F(Foglio, ChartAndPointsLieWhereTheGeometrySays) {
    // A known page lets the offsets below be worked out from its numbers.
    misura.p = Pagina{2480, 3508, 50, 50, 50, 50};
    ASSERT_TRUE(componi().ok);
    // Centred across; its bottom line 150 above the section's bottom.
    const int offX = static_cast<int>(std::nearbyint((2480 - chart.print.W) / 2.0)); // half to even
    // The section's height less the chart's y0 and the 150 left under it: for example, a y0 of
    // 2000 gives 3508 - 100 - 2000 - 150 = 1258.
    const int offY = 3508 - 50 - 50 - chart.print.y0 - 150;
    const TPunto& a = lavoro.Punti[0];
    // X comes from tbs through the chart's scale plus its fixed shift and left margin, rounded to
    // the nearest unit; Y counts x upward from y0, so it subtracts.
    const int X = static_cast<int>(
        std::lround(chart.print.sx * a.tbs + chart.print.sx * 5 + chart.print.leftMargin + offX));
    const int Y = chart.print.y0 + offY - static_cast<int>(std::lround(chart.print.sy * a.x));
    bool marcatore = false;
    // The marker is an ellipse 20 across, centred on the point: its corners are at X - 10 and X +
    // 10 and its top at Y - 10.
    for (const auto& op : reg.pagine[0].operazioni)
        marcatore = marcatore || (op.tipo == OperazioneReport::Tipo::Ellisse && op.x1 == X - 10 &&
                                  op.y1 == Y - 10 && op.x2 == X + 10);
    EXPECT_TRUE(marcatore) << X << "," << Y;
    const OperazioneReport* nome = nullptr;
    for (const auto* op : testi())
        if (op->testo == "A" && op->font.punti == 12)
            nome = op;
    ASSERT_TRUE(nome);
    // The 12-point name "A" sits with its baseline offset by EtichDyStampa from the point's Y.
    EXPECT_EQ(nome->y1, Y + a.EtichDyStampa);
}

// F with the unit's plate recovery and both fans: the table lists the three
// with what they are chosen by, and the chart draws the recovery's extract
// air to the exhaust dashed, between its own two points.
TEST_F(Foglio, TheRecoveryAndTheFansInTheTableAndTheExhaustDashed) {
    misura.p = Pagina{2480, 3508, 50, 50, 50, 50};
    impianto(5);
    // This enables the plate recovery and sets both fans' pressure and efficiency, then
    // recalculates so that the treatments include them.
    lavoro.RecTipo = 1;
    lavoro.RecEtaT = 0.75;
    lavoro.VentImmDp = 800;
    lavoro.VentImmEta = 0.6;
    lavoro.VentRipDp = 600;
    lavoro.VentRipEta = 0.6;
    ASSERT_EQ(CalcolaImpianto(lavoro, dir.prefix()).codice, 0);
    const TTrattamento* rec = nullptr;
    int ventilatori = 0;
    // Type 7 is taken as the recovery and type 8 as a fan; the asserts below require one of the
    // first and two of the second.
    for (std::size_t k = 0; k < lavoro.NumTrattamenti; ++k) {
        const TTrattamento& t = lavoro.Trattamenti[k];
        if (t.Tipo == 7)
            rec = &t;
        ventilatori += t.Tipo == 8;
    }
    ASSERT_TRUE(rec);
    ASSERT_EQ(ventilatori, 2);
    ASSERT_TRUE(componi().ok);
    EXPECT_TRUE(trova("Recupero di calore"));
    EXPECT_TRUE(trova("Ventilatore di mandata"));
    EXPECT_TRUE(trova("Ventilatore di ripresa"));
    // The bypass percentage is printed rounded to a whole number.
    EXPECT_TRUE(trova("bypass " + std::to_string(std::lround(rec->Dati.perc1)) + " %"));
    int sfp = 0;
    for (const auto* op : testi())
        sfp += !op->testo.empty() && op->testo[0] >= '0' && op->testo[0] <= '9' && // no padding
               op->testo.find(" kWe, SFP ") != std::string::npos &&
               op->testo.find(" cat.") != std::string::npos;
    EXPECT_EQ(sfp, 2);

    const int offX = static_cast<int>(std::nearbyint((2480 - chart.print.W) / 2.0));
    const int offY = 3508 - 50 - 50 - chart.print.y0 - 150;
    // These are not rounded, so the dashed line's ends are compared within 1 unit.
    const auto X = [&](const TPunto& p) {
        return chart.print.sx * p.tbs + chart.print.sx * 5 + chart.print.leftMargin + offX;
    };
    const auto Y = [&](const TPunto& p) { return chart.print.y0 + offY - chart.print.sy * p.x; };
    // Punto3 and Punto4 count from 1, while Punti is indexed from 0.
    const TPunto& p3 = lavoro.Punti[static_cast<std::size_t>(rec->Punto3 - 1)];
    const TPunto& p4 = lavoro.Punti[static_cast<std::size_t>(rec->Punto4 - 1)];
    auto sez = sezioni();
    std::vector<const OperazioneReport*> tratteggiate;
    for (const OperazioneReport& op : sez["Grafico Trattamenti"])
        if (op.tipo == OperazioneReport::Tipo::Linea && op.penna.stile == 1)
            tratteggiate.push_back(&op);
    ASSERT_EQ(tratteggiate.size(), 1u);
    const OperazioneReport& e = *tratteggiate[0];
    EXPECT_NEAR(e.x1, X(p3), 1);
    EXPECT_NEAR(e.y1, Y(p3), 1);
    EXPECT_NEAR(e.x2, X(p4), 1);
    EXPECT_NEAR(e.y2, Y(p4), 1);
}

TEST_F(Foglio, TheWorkStaysInTheFieldWithItsNamesClearOfTheChartTheLinesAndEachOther) {
    struct Caso {
        int tipo;
        double tbsEst, UREst; // 0: the sample's
    };
    // Every sample, and outdoor states beyond the chart's ends.
    const Caso casi[] = {{0, 0, 0}, {1, 0, 0},    {2, 0, 0},    {3, 0, 0},  {4, 0, 0},
                         {5, 0, 0}, {3, -12, 80}, {5, -10, 80}, {0, 40, 40}};
    for (const Caso& c : casi) {
        // The label for messages is the scheme's letter, counting from A, followed by the outdoor
        // tbs; for example, type 3 at -12 gives "D -12".
        const std::string caso = std::string(1, static_cast<char>('A' + c.tipo)) + " " +
                                 std::to_string(static_cast<int>(c.tbsEst));
        impianto(c.tipo);
        // Only the overridden cases are recalculated; the samples keep their stored results.
        if (c.tbsEst != 0) {
            lavoro.tbsEst = c.tbsEst;
            lavoro.UREst = c.UREst;
            ASSERT_EQ(CalcolaImpianto(lavoro, dir.prefix()).codice, 0) << caso;
        }
        auto s = sezioni();
        // The field: tbs min to tbs max across, x from 0 up to x max.
        const ChartVersion& v = chart.print;
        const int offX = static_cast<int>(std::nearbyint((2480 - v.W) / 2.0));
        const int offY = 3508 - 50 - 50 - v.y0 - 150;
        // The field in page units: its left edge is the chart's margin plus the offset, its bottom
        // is y0 + offY, its top lies sy * xMax / 1000 above that, and its width is sx * (tbsMax -
        // tbsMin).
        const Riquadro campo{v.leftMargin + offX,
                             v.y0 + offY -
                                 static_cast<int>(std::lround(v.sy * chart.xMax / 1000.0)),
                             static_cast<int>(std::lround(v.sx * (chart.tbsMax - chart.tbsMin))) +
                                 v.leftMargin + offX,
                             v.y0 + offY};
        std::vector<Riquadro> etichetteChart, nomi, marcatori;
        std::vector<Segmento> linee;
        // Unrotated chart texts are the labels that names must avoid; rotated ones are left out.
        for (const OperazioneReport& op : s["Diagramma"])
            if (op.tipo == OperazioneReport::Tipo::Testo && op.font.rotazione == 0)
                etichetteChart.push_back(scatola(op));
        bool esterno = false;
        for (const OperazioneReport& op : s["Grafico Trattamenti"]) {
            switch (op.tipo) {
            case OperazioneReport::Tipo::Linea:
                // Lines need both ends inside the field, markers their centre, and names their
                // whole box.
                esterno = esterno || !campo.contienePunto(op.x1, op.y1) ||
                          !campo.contienePunto(op.x2, op.y2);
                linee.push_back({op.x1, op.y1, op.x2, op.y2});
                break;
            case OperazioneReport::Tipo::Ellisse:
                esterno = esterno || !campo.contienePunto((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2);
                marcatori.push_back({op.x1, op.y1, op.x2 + 1, op.y2 + 1});
                break;
            // Any other operation in this section is taken as a name's text and measured as one.
            default:
                nomi.push_back(scatola(op));
                esterno = esterno || !campo.contiene(nomi.back());
            }
        }
        EXPECT_FALSE(esterno) << caso;
        EXPECT_GE(nomi.size(), c.tbsEst != 0 ? 3u : 4u) << caso;
        for (std::size_t i = 0; i < nomi.size(); ++i) {
            for (std::size_t j = i + 1; j < nomi.size(); ++j)
                EXPECT_FALSE(nomi[i].interseca(nomi[j])) << caso << ": " << i << " e " << j;
            for (const Riquadro& e : etichetteChart)
                EXPECT_FALSE(nomi[i].interseca(e)) << caso << ": " << i;
            for (const Riquadro& m : marcatori)
                EXPECT_FALSE(nomi[i].interseca(m)) << caso << ": " << i;
            // Nor across a process line.
            const Riquadro dentro{nomi[i].sinistra + 1, nomi[i].alto + 1, nomi[i].destra - 1,
                                  nomi[i].basso - 1};
            // The name's box is shrunk by one unit on each side, so a line that only grazes its
            // edge passes and one that runs through it fails.
            for (Segmento l : linee)
                EXPECT_FALSE(ritagliaSegmento(dentro, l.x1, l.y1, l.x2, l.y2)) << caso << ": " << i;
        }
    }
}

TEST_F(Foglio, ThePointsBoxLeavesRoomBetweenItsNumbersAndItsLines) {
    impianto(3); // D: a negative enthalpy, the widest number
    auto s = sezioni();
    const auto& ops = s["Riquadro PUNTI"];
    int testi = 0;
    for (const OperazioneReport& op : ops) {
        // The title is skipped; every other text of the box is checked.
        if (op.tipo != OperazioneReport::Tipo::Testo || op.testo == TitoloRiquadroPunti)
            continue;
        // The box lines of its row either side of it.
        const Riquadro t = scatola(op);
        // These are the nearest vertical lines to the left and right of the text's box.
        int sinistra = std::numeric_limits<int>::min(), destra = std::numeric_limits<int>::max();
        for (const OperazioneReport& l : ops) {
            // Only vertical lines (x1 == x2) whose span covers the text's baseline count.
            if (l.tipo != OperazioneReport::Tipo::Linea || l.x1 != l.x2 ||
                op.y1 < std::min(l.y1, l.y2) || op.y1 > std::max(l.y1, l.y2))
                continue;
            if (l.x1 <= t.sinistra)
                sinistra = std::max(sinistra, l.x1);
            if (l.x1 >= t.destra)
                destra = std::min(destra, l.x1);
        }
        // There must be at least 10 units between the measured text and its cell's lines on each
        // side.
        EXPECT_GE(t.sinistra - sinistra, 10) << op.testo;
        EXPECT_GE(destra - t.destra, 10) << op.testo;
        ++testi;
    }
    // 8 + 7 + 40 = 55 texts.
    EXPECT_EQ(testi, 8 + 7 + 5 * 8); // headers, units but the first, five rows
}

TEST_F(Foglio, TheRowsOfEachTableMeetWhateverTheirSize) {
    // Title, bold headers, units in a smaller size, rows: the box lines at
    // the tables' left edge run on without a gap or an overlap.
    auto s = sezioni();
    for (const char* tabella : {"Riquadro PUNTI", "Tabella trattamenti"}) {
        std::vector<std::pair<int, int>> tratti;
        // Vertical lines at x 162, the tables' left edge, are kept as (top, bottom) spans.
        for (const OperazioneReport& op : s[tabella])
            if (op.tipo == OperazioneReport::Tipo::Linea && op.x1 == op.x2 && op.x1 == 150 + 12)
                tratti.emplace_back(std::min(op.y1, op.y2), std::max(op.y1, op.y2));
        std::sort(tratti.begin(), tratti.end());
        // After sorting and removing duplicates, each span must start exactly where the previous
        // one ended; any gap or overlap breaks the equality.
        tratti.erase(std::unique(tratti.begin(), tratti.end()), tratti.end());
        ASSERT_GE(tratti.size(), 4u) << tabella;
        for (std::size_t i = 1; i < tratti.size(); ++i)
            EXPECT_EQ(tratti[i].first, tratti[i - 1].second) << tabella << ", riga " << i;
    }
}

TEST_F(Foglio, TheChecksBoxListsTheWarningsBetweenTheTableAndTheChart) {
    // A coil that ices up: two warnings (frost, contact factor), in a frame
    // between the treatments table and the boxes over the chart.
    lavoro = TLavoro{};
    // The work is built by hand rather than with impianto so that the supply, latent load and room
    // can change before its one calculation; the header keeps what SetUp set.
    lavoro.TipoImpianto = 0;
    CaricaEsempioImpianto(0, lavoro, def);
    lavoro.TestataChart = chart;
    lavoro.CodiceChart = 1;
    lavoro.tbsImm = 14;
    lavoro.Clat = 11;
    lavoro.tbsInt = 21;
    lavoro.URInt = 55;
    ASSERT_EQ(CalcolaImpianto(lavoro, dir.prefix()).codice, 0);
    const LimitiVerifiche limiti;
    // Composes into reg without clearing it first, and returns the checks box title if one was
    // printed.
    const auto titolo = [&](const LimitiVerifiche* l) {
        const DatiStampa d{lavoro, testata, settings.DIR_ARCHIVI, "A.TRV", true, l};
        EXPECT_TRUE(ComponiFoglio(d, misura, reg).ok);
        return trova("VERIFICHE");
    };
    EXPECT_EQ(titolo(nullptr), nullptr); // not asked for
    const OperazioneReport* t = titolo(&limiti);
    ASSERT_NE(t, nullptr);
    std::string tutto;
    const OperazioneReport* sequenza = trova("SEQUENZA DEI TRATTAMENTI  ");
    // The first box over the chart: the chart's title box, on the right.
    const OperazioneReport* sopra = trova(" DIAGRAMMA PSICROMETRICO");
    ASSERT_TRUE(sequenza && sopra);
    // The texts below the title, above the chart's title box and to the right of the title's x are
    // the box's lines; the lowest baseline among them marks how far the frame must reach.
    int ultimo = 0;
    for (const auto* op : testi())
        if (op->y1 > t->y1 && op->y1 < sopra->y1 && op->x1 > t->x1) {
            tutto += op->testo + " ";
            ultimo = std::max(ultimo, op->y1);
        }
    EXPECT_NE(tutto.find("brina/ghiaccio"), std::string::npos) << tutto;
    EXPECT_NE(tutto.find("Fattore di contatto della batteria 0,37"), std::string::npos) << tutto;
    EXPECT_EQ(tutto.find("Condensa"), std::string::npos) << tutto; // information only
    EXPECT_GT(t->y1, sequenza->y1);
    // The frame holds the title and every line.
    bool cornice = false;
    // The frame is a rectangle whose top is above the title's ascent and whose bottom passes the
    // last line while staying above the chart title box's top.
    for (const auto& op : reg.pagine.at(0).operazioni)
        if (op.tipo == OperazioneReport::Tipo::Rettangolo &&
            op.y1 < t->y1 - misura.ascesa(t->font) && op.y2 > ultimo &&
            op.y2 < sopra->y1 - misura.ascesa(sopra->font))
            cornice = true;
    EXPECT_TRUE(cornice);

    // The sample has no warning: no box.
    impianto(0);
    // Sample 0, calculated as given, raises no warning, so there is no title.
    EXPECT_EQ(titolo(&limiti), nullptr);
}

} // namespace
} // namespace tarvelo
