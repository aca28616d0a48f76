// The comfort zones of the settings drawn over the chart: a semi-transparent
// fill, an edge and a label with category and clothing, at the pressure of
// the chart they are drawn on. The zones are computed once per pressure and
// settings, so a repaint only maps their vertices.
#pragma once

#include "chart/chart_overlay.h"
#include "comfort/comfort_evaluation.h"
#include "comfort/comfort_settings.h"

#include <string>
#include <vector>

namespace tarvelo {

struct ZonaComfortDisegnata {
    bool inverno = false;
    ZoneRequest richiesta;
    ComfortZone zona;
    std::string etichetta; // "Comfort II, clo 0,5"
};

class SovrapposizioneComfort : public SovrapposizioneChart {
  public:
    // Summer in orange, winter in blue; on a monochrome sheet the winter
    // edge is dashed so the two stay apart.
    static constexpr Rgb ColoreEstate{230, 120, 0};
    static constexpr Rgb ColoreInverno{0, 90, 200};
    static constexpr int Opacita = 56;

    explicit SovrapposizioneComfort(ComfortSettings s = {}) : s_(std::move(s)) {}

    void setSettings(const ComfortSettings& s);
    const ComfortSettings& settings() const { return s_; }
    // Whether the settings show any zone.
    bool visibile() const { return s_.showSummer || s_.showWinter; }

    // The zones shown, at `patm`.
    const std::vector<ZonaComfortDisegnata>& zone(double patm) const;

    using SovrapposizioneChart::disegna;
    void disegna(const PianoChart& piano, ChartCanvas& canvas,
                 std::vector<Riquadro>* etichette) const override;

  private:
    ComfortSettings s_;
    mutable double patmZone_ = -1;
    mutable std::vector<ZonaComfortDisegnata> zone_;
};

// The comfort of a state read on the chart, for each zone shown (summer
// first): what the read-out window adds under the air's values.
struct LetturaComfort {
    bool inverno = false;
    double clo = 0;
    ComfortResult risultato;
};
std::vector<LetturaComfort> letturaComfort(const ComfortSettings& s, double tbs, double x,
                                           double patm);

} // namespace tarvelo
