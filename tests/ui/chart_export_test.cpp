/*
 * Tests esportaChart, which renders a stored chart to a file. The file's extension picks the
 * format (PNG, SVG or PDF), and OpzioniEsportazione picks the print sheet or the screen size, the
 * resolution, an optional work and overlays. The fixture builds a data folder in a temporary
 * directory, loads the settings and makes sure the initial chart exists. It then reads chart 1's
 * header, which every test exports and also uses to predict where pixels should fall.
 */
#include "chart/chart_builder.h"
#include "chart/comfort_overlay.h"
#include "chart/diagram_view.h"
#include "chart/initial_chart.h"
#include "document/settings.h"
#include "plants/plant_calc.h"
#include "plants/plant_samples.h"
#include "support/temp_dir.h"
#include "ui/chart_export.h"
#include "ui/qt_chart_canvas.h"

#include <QFontInfo>
#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace tarvelo::ui {
namespace {

using test::TempDir;

class ChartExport : public ::testing::Test {
  protected:
    // The order matters: the folder must exist before the settings are created from it, and the
    // chart must exist before its header can be read.
    void SetUp() override {
        std::vector<std::string> created;
        ASSERT_TRUE(preparaCartellaDati(dir.prefix(), created).ok);
        settings = TDriveMdl::crea(dir.prefix());
        bool creato = false;
        ASSERT_TRUE(assicuraChartIniziale(settings, misura, creato).ok);
        ASSERT_TRUE(settings.archivio().leggiTestataChart(1, header).ok);
    }
    TempDir dir;
    TDriveMdl settings;
    QtTextMeasurer misura;
    TTestataChart header;
};

TEST_F(ChartExport, ArialResolvesToAMetricCompatibleFace) {
    // The scale is 300 dpi over 72 points per inch. Where Arial itself is missing, the
    // metric-compatible Liberation Sans is accepted.
    const QFontInfo info(chartFont(FontState{"Arial", 9, -1}, 300.0 / 72.0, "Arial"));
    EXPECT_TRUE(info.family().contains("Liberation Sans") || info.family() == "Arial")
        << info.family().toStdString();
}

TEST_F(ChartExport, PrintVersionAsPngOnItsSheet) {
    const std::string out = dir.file("stampa.png");
    // Empty options give the print version, at the resolution that yields the sheet size below.
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, out, {}).ok);
    QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    const FoglioChart f = foglioStampa(header);
    EXPECT_EQ(image.size(), f.size);
    // The bottom edge (x = 0) is a black line across the field; above the
    // field the sheet is white.
    const int y = f.offsetY + header.print.y0;
    const int x = f.offsetX + header.print.leftMargin + header.print.W / 2;
    EXPECT_LT(qGray(image.pixel(x, y)), 100);
    // Halfway down the top offset, the pixel lies above the field and must be pure white.
    EXPECT_EQ(image.pixel(x, f.offsetY / 2), qRgb(255, 255, 255));
    // Half the resolution, half the pixels.
    OpzioniEsportazione o;
    o.dpi = 150;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, out, o).ok);
    EXPECT_EQ(QImage(QString::fromStdString(out)).width(), f.size.width() / 2);
}

TEST_F(ChartExport, ScreenVersionAtItsGeneratedSize) {
    const std::string out = dir.file("video.png");
    OpzioniEsportazione o;
    o.versione = ChartVersione::Video;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, out, o).ok);
    const QImage image(QString::fromStdString(out));
    // The field and its margins: 15 + 943 + 35 of the 1000 × 700 it was built for.
    EXPECT_EQ(image.size(), QSize(993, 700));
    // areaVideo must give the same size for this header.
    EXPECT_EQ(image.size(), areaVideo(header));
}

TEST_F(ChartExport, AWorkIsDrawnWhereItsPointsLie) {
    TDefault def;
    ASSERT_TRUE(settings.archivio().leggiDefault(def).ok);
    TLavoro l;
    l.TipoImpianto = 0;
    CaricaEsempioImpianto(0, l, def);
    l.TestataChart = header;
    l.CodiceChart = 1;
    // The sample plant is computed with the chart's own header, so its points fall within that
    // chart's scales.
    ASSERT_EQ(CalcolaImpianto(l, dir.prefix()).codice, 0);
    // The treatments' blue (some of the chart's curves are blue too).
    const auto blu = [](QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; };
    // Counts blue pixels in the 9 × 9 box around p, up to 81 of them.
    const auto intorno = [&](const QImage& im, QPoint p) {
        int n = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                n += blu(im.pixelColor(p + QPoint(dx, dy)));
        return n;
    };
    // Screen version: the diagram's own placement of point A.
    const VistaDiagramma v = VistaDiagramma::daTestata(header);
    const TPunto& a = l.Punti[0];
    const QPoint video(v.X(a.tbs), v.Y(a.x));
    OpzioniEsportazione o;
    o.versione = ChartVersione::Video;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("senza.png"), o).ok);
    o.lavoro = &l;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("con.png"), o).ok);
    const int senza = intorno(QImage(QString::fromStdString(dir.file("senza.png"))), video);
    // The work must add at least 16 blue pixels around point A compared with the bare chart.
    EXPECT_GT(intorno(QImage(QString::fromStdString(dir.file("con.png"))), video), senza + 15);
    // Print version at 300 dpi: the sheet's placement on the chart's sheet.
    const FoglioChart f = foglioStampa(header);
    const ChartVersion& s = header.print;
    // This mirrors the sheet mapping: x grows with dry-bulb temperature from the left margin, and
    // y runs up from y0 as the humidity ratio rises.
    const QPoint stampa(
        static_cast<int>(std::lround(s.sx * a.tbs + s.sx * 5 + s.leftMargin + f.offsetX)),
        s.y0 + f.offsetY - static_cast<int>(std::lround(s.sy * a.x)));
    o.versione = ChartVersione::Stampa;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("foglio.png"), o).ok);
    // Cleared, so the second print export gives the bare sheet for comparison.
    o.lavoro = nullptr;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("vuoto.png"), o).ok);
    EXPECT_GT(intorno(QImage(QString::fromStdString(dir.file("foglio.png"))), stampa),
              intorno(QImage(QString::fromStdString(dir.file("vuoto.png"))), stampa) + 15);
}

TEST_F(ChartExport, SvgAndPdf) {
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("c.svg"), {}).ok);
    const auto svg = TempDir::read(dir.file("c.svg"));
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Temperatura bulbo secco"), std::string::npos);
    // The extension is matched regardless of case, so ".PDF" is accepted.
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("c.PDF"), {}).ok);
    const auto pdf = TempDir::read(dir.file("c.PDF"));
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
}

TEST_F(ChartExport, UnknownFormatsAndMissingChartsFailWithoutLeavingFiles) {
    // An unsupported extension fails, and the message names the supported ones, ".png" among them.
    Esito e = esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("c.bmp"), {});
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find(".png"), std::string::npos);
    // Chart 7 does not exist; the export fails and leaves neither the file nor any file whose name
    // contains it.
    e = esportaChart(settings.DIR_ARCHIVI, 7, header, dir.file("c.png"), {});
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(fileExists(dir.file("c.png")));
    for (const std::string& n : dir.names())
        EXPECT_EQ(n.find("c.png"), std::string::npos) << n;
}

} // namespace
TEST_F(ChartExport, ComfortZonesAreDrawnUnderTheWork) {
    ComfortSettings c;
    c.showSummer = true;
    const SovrapposizioneComfort zona(c);
    const PianoChart piano = PianoChart::video(VistaDiagramma::daTestata(header), header);
    // At 24.5 °C and 0.008 kg/kg, this point lies inside the summer zone.
    const QPoint dentro(piano.X(24.5), piano.Y(0.008));
    OpzioniEsportazione o;
    o.versione = ChartVersione::Video;
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("senza.png"), o).ok);
    o.sovrapposizioni = {&zona};
    ASSERT_TRUE(esportaChart(settings.DIR_ARCHIVI, 1, header, dir.file("con.png"), o).ok);
    // The summer orange, seen through, over most of a patch inside the zone.
    const auto arancio = [&](const std::string& f) {
        const QImage im(QString::fromStdString(f));
        int n = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                const QColor px = im.pixelColor(dentro + QPoint(dx, dy));
                // "Orange" here means red exceeding blue by more than 20, with green also above
                // blue.
                n += px.red() > px.blue() + 20 && px.green() > px.blue();
            }
        return n;
    };
    EXPECT_EQ(arancio(dir.file("senza.png")), 0);
    // More than 100 of the 121 pixels in the patch must show the zone's tint.
    EXPECT_GT(arancio(dir.file("con.png")), 100);
}

} // namespace tarvelo::ui
