// A climate year drawn over the chart: the density of its records over the
// cells of a grid laid on the field (a colour ramp, greys on a monochrome
// surface), or one dot per record in its month's colour; optional zones
// with the share of the year's records each holds; and a legend in the
// field's upper-left corner, above the saturation curve on every chart (on
// a printed sheet, whose points table covers that corner, the lower-right).
#pragma once

#include "chart/chart_overlay.h"
#include "chart/comfort_overlay.h"
#include "climate/climate_histogram.h"
#include "climate/climate_zone.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvelo {

enum class ModoClima { Densita, Punti };

struct ZonaNominata {
    std::string nome; // Windows-1252, as every chart text
    ZonaClima zona;
    // False for a zone another overlay draws (the comfort zones): only its
    // share goes in the legend.
    bool contorno = true;
};

// One step of the density ramp: cells with `minimo`..`massimo` records.
struct ClasseDensita {
    long long minimo = 0, massimo = 0;
    Rgb colore;
};

class SovrapposizioneClima : public SovrapposizioneChart {
  public:
    // The year is shared: the overlay may outlive the window that read it.
    explicit SovrapposizioneClima(std::shared_ptr<const AnnoClimatico> anno,
                                  ModoClima modo = ModoClima::Densita);

    void setModo(ModoClima m) { modo_ = m; }
    ModoClima modo() const { return modo_; }
    // Each zone's records are counted here, once.
    void setZone(std::vector<ZonaNominata> zone);
    // The comfort zones whose share the legend gives after the zones above.
    // They are taken at the pressure of the plane drawn, so the shares
    // follow a change of chart; set again after a change of the settings.
    // The comfort overlay must outlive this one (nullptr: none).
    void setComfort(const SovrapposizioneComfort* comfort);
    const AnnoClimatico& anno() const { return *anno_; }

    using SovrapposizioneChart::disegna;
    // The legend's box is the one label it hands over.
    void disegna(const PianoChart& piano, ChartCanvas& canvas,
                 std::vector<Riquadro>* etichette) const override;

    // The grid over a plane's field: square cells of about LatoCella screen
    // pixels, whole columns and rows.
    static GrigliaClima griglia(const PianoChart& piano);
    // The histogram of a plane's grid, computed at the first use of the grid
    // and kept until another is asked for.
    const IstogrammaClima& istogramma(const PianoChart& piano) const;
    // The ramp's steps for a histogram whose fullest cell holds `massimo`:
    // at most Classi, each at least one record wide, from the emptiest.
    static std::vector<ClasseDensita> classi(long long massimo, bool monocromatico);
    // The legend's text for a zone: "Nome: 1234 record, 14,1 %".
    static std::string testoZona(const std::string& nome, const ConteggioZona& c);

    static constexpr double LatoCella = 8; // screen pixels
    static constexpr int Classi = 6;
    static constexpr int OpacitaCella = 190;

  private:
    void disegnaDensita(const PianoChart& piano, ChartCanvas& canvas) const;
    void disegnaPunti(const PianoChart& piano, ChartCanvas& canvas) const;
    Riquadro disegnaLegenda(const PianoChart& piano, ChartCanvas& canvas) const;

    std::shared_ptr<const AnnoClimatico> anno_;
    ModoClima modo_;
    std::vector<ZonaNominata> zone_;
    std::vector<ConteggioZona> conteggi_;
    const SovrapposizioneComfort* comfort_ = nullptr;
    // The comfort zones' counts at the pressure they were last taken at.
    mutable std::mutex cacheComfort_;
    mutable double patmComfort_ = -1;
    mutable std::vector<std::string> testiComfort_;
    // The last grid's histogram: a repaint at the same size only draws.
    mutable std::mutex cache_;
    mutable IstogrammaClima istogramma_;
    mutable bool pieno_ = false;
};

// The comfort zones an overlay shows at `patm`, as zones whose share of the
// year the legend gives (their drawing is the comfort overlay's).
std::vector<ZonaNominata> zoneDiComfort(const SovrapposizioneComfort& comfort, double patm);

// The colour of a month's dots (1..12) and its three-letter name.
Rgb coloreMese(int mese, bool monocromatico);
const char* nomeMese(int mese);

} // namespace tarvelo
