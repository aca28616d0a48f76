// A climate year as `tarvelo clima` and the climate window use it: an EPW
// file of 8760 hourly records read from disk, every state computed, then
// every statistic (design values, months, a zone, a chart histogram).
#include "climate/climate_histogram.h"
#include "climate/climate_overlay.h"
#include "climate/climate_reader.h"
#include "climate/climate_zone.h"
#include "climate/design_values.h"
#include "climate/monthly_table.h"
#include "tests/support/synthetic_climate.h"

#include "ui/qt_chart_canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// A temperate year: a seasonal and a daily swing, the dew point following
// the dry bulb at a distance that changes with the hour.
tarvelo::test::ValoriEpw annoTemperato(int i) {
    const double giorno = i / 24.0, ora = i % 24;
    const double tbs =
        14 - 9 * std::cos(2 * M_PI * (giorno - 20) / 365) + 5 * std::sin(2 * M_PI * (ora - 9) / 24);
    return {tbs, tbs - 4 - 3 * std::sin(2 * M_PI * (ora - 9) / 24) - (i % 7) * 0.3, 999, 101000};
}

void BM_ClimaEpwStatistiche(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "tarvelo-bench-anno.epw").string();
    std::ofstream(path, std::ios::binary) << tarvelo::test::annoEpw(annoTemperato, 1, false, 50);
    const tarvelo::ZonaClima zona = {{20, 0.004}, {26, 0.004}, {26, 0.012}, {20, 0.012}};
    for (auto _ : state) {
        const tarvelo::EsitoClima e = tarvelo::leggiFileClima(path);
        if (!e.ok || e.anno.record.size() != 8760) {
            state.SkipWithError("the year was not read whole");
            break;
        }
        const tarvelo::ValoriProgetto p = tarvelo::valoriProgetto(e.anno);
        const auto mesi = tarvelo::tabellaMensile(e.anno);
        const tarvelo::ConteggioZona z = tarvelo::contaNellaZona(e.anno, zona);
        const tarvelo::IstogrammaClima h =
            tarvelo::istogramma(e.anno, {-10, 45, 110, 0, 0.030, 60});
        benchmark::DoNotOptimize(p.entalpiaTbs);
        benchmark::DoNotOptimize(mesi[6].hMedia);
        benchmark::DoNotOptimize(z.record);
        benchmark::DoNotOptimize(h.massimo);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_ClimaEpwStatistiche)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A repaint of the year's density over a 1000 × 700 diagram: the histogram
// is kept from the first paint, so each paint only fills the cells and
// writes the legend.
void BM_ClimaDensita(benchmark::State& state) {
    const tarvelo::EsitoClima e =
        tarvelo::leggiClima(tarvelo::test::annoEpw(annoTemperato, 1, false, 50));
    if (!e.ok) {
        state.SkipWithError("the year was not read");
        return;
    }
    const tarvelo::SovrapposizioneClima o(std::make_shared<const tarvelo::AnnoClimatico>(e.anno));
    tarvelo::PianoChart piano;
    piano.sx = 960.0 / 41;
    piano.ox = 20 + piano.sx * 5;
    piano.sy = 680 / 0.026;
    piano.oy = 690;
    piano.tbsMin = -5;
    piano.tbsMax = 36;
    piano.xMax = 0.026;
    QImage image(1000, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        tarvelo::ui::QtChartCanvas canvas(p, 96.0 / 72.0);
        o.disegna(piano, canvas);
    }
    state.counters["celle"] = static_cast<double>(
        std::count_if(o.istogramma(piano).conteggi.begin(), o.istogramma(piano).conteggi.end(),
                      [](long long n) { return n > 0; }));
}

} // namespace

BENCHMARK(BM_ClimaDensita)->Unit(benchmark::kMillisecond);
