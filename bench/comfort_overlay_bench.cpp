// The comfort zones on the diagram. Run: build/bin/tarvelo-bench
// --benchmark_filter=ComfortDiagramma|LetturaComfort
#include "chart/chart_builder.h"
#include "chart/chart_replay.h"
#include "chart/comfort_overlay.h"
#include "chart/diagram_view.h"
#include "chart/forms/form_display.h"
#include "document/settings.h"
#include "ui/qt_chart_canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {

using namespace tarvelo;

struct Chart {
    Chart() {
        path = std::filesystem::temp_directory_path() /
               ("tarvelo-bench-comfort-" + std::to_string(::getpid()));
        std::vector<std::string> created;
        preparaCartellaDati(path.string() + "/", created);
        settings = TDriveMdl::crea(path.string() + "/");
        r = generaChart(parametriChartIniziale(), 0, true, settings.archivio(), misura,
                        AreaVideo{});
        vista = VistaDiagramma::daTestata(r.testata);
    }
    ~Chart() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    TDriveMdl settings;
    ui::QtTextMeasurer misura;
    RisultatoGenerazione r;
    VistaDiagramma vista;
};

ComfortSettings dueZone() {
    ComfortSettings s;
    s.showSummer = s.showWinter = true;
    return s;
}

// A repaint of the diagram with the summer and the winter zone: the chart
// bitmap copied and both zones filled, edged and labelled over it, on a
// 1000 × 700 image (the zones computed once, as the window keeps them).
void BM_ComfortDiagramma(benchmark::State& state) {
    Chart c;
    QImage chart(1000, 700, QImage::Format_RGB32);
    chart.fill(Qt::white);
    {
        QPainter p(&chart);
        ui::QtChartCanvas canvas(p, 96.0 / 72.0);
        replayVideo(c.settings.DIR_ARCHIVI, c.r.codice, c.r.testata, canvas);
    }
    const SovrapposizioneComfort zone(dueZone());
    const PianoChart piano = PianoChart::video(c.vista, c.r.testata);
    if (zone.zone(piano.pressione).size() != 2)
        state.SkipWithError("zones missing");
    QImage screen(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(0, 0, chart);
        p.setRenderHint(QPainter::Antialiasing);
        ui::QtChartCanvas canvas(p, 96.0 / 72.0);
        zone.disegna(piano, canvas);
    }
}

// One read-out update while both zones are shown: the state under the
// mouse, its PMV and PPD in both clothings, and the window's texts.
void BM_LetturaComfort(benchmark::State& state) {
    Chart c;
    const ComfortSettings s = dueZone();
    TFormDisplay display;
    int i = 0;
    for (auto _ : state) {
        const int X = c.vista.X(18.0 + (i % 12)), Y = c.vista.Y(0.004 + 0.0005 * (i % 10));
        const LetturaStato l = leggiStato(c.vista, X, Y);
        display.mostra(l);
        display.mostraComfort(letturaComfort(s, l.tbs, l.x, c.r.testata.pressure));
        ++i;
    }
}

BENCHMARK(BM_ComfortDiagramma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaComfort)->Unit(benchmark::kMicrosecond);

} // namespace
