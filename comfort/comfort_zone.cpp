#include "comfort/comfort_zone.h"

#include "comfort/comfort_validity.h"
#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/root_finder.h"
#include "engine/state_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The span of dry bulb the PMV roots are looked for in: wider than any
// sensible combination of 0.8–4 met and 0–2 clo needs.
constexpr double SearchLow = -60.0, SearchHigh = 80.0; // °C
constexpr double XTolerance = 1e-9;                    // kg/kg, where two curves meet

// One row of the zone: at humidity ratio x, the span of dry bulb between
// the cool and the warm side.
struct Row {
    double x = 0.0;
    double cool = NaN, warm = NaN; // PMV = −limit and +limit
    double wetSide = -Inf;         // coldest the upper relative humidity allows
    double drySide = Inf;          // warmest the lower relative humidity allows

    double left() const { return std::max(cool, wetSide); }
    double right() const { return std::min(warm, drySide); }
    bool solved() const { return std::isfinite(cool) && std::isfinite(warm); }
    // Negative, or NaN, where no state of this x is in the zone.
    double width() const { return solved() ? right() - left() : -1.0; }
    bool feasible() const { return width() >= 0.0; }
};

class ZoneModel {
  public:
    explicit ZoneModel(const ZoneRequest& r)
        : r_(r), limit_(pmvLimit(r.category)),
          urMin_(r.humidity.URMin && *r.humidity.URMin > 0.0 ? *r.humidity.URMin / 100.0 : 0.0),
          urMax_(r.humidity.URMax ? std::min(*r.humidity.URMax / 100.0, 1.0) : 1.0) {}

    Row row(double x, const Row* near) const {
        Row w;
        w.x = x;
        const double pa = vapourPressureOf(x, r_.patm);
        w.cool = temperatureFor(-limit_, pa, near && near->solved() ? near->cool : 22.0);
        w.warm = temperatureFor(limit_, pa, near && near->solved() ? near->warm : 26.0);
        w.wetSide = temperatureAtHumidity(pa, urMax_, -Inf);
        if (urMin_ > 0.0)
            w.drySide = pa > 0.0 ? temperatureAtHumidity(pa, urMin_, Inf) : -Inf;
        return w;
    }

  private:
    double pmvAt(double t, double pa) const {
        PmvInputs in;
        in.airTemperature = t;
        in.radiantTemperature = r_.conditions.radiantFor(t);
        in.airSpeed = r_.conditions.airSpeed;
        in.vapourPressure = pa;
        in.met = r_.conditions.met;
        in.clo = r_.conditions.clo;
        return computePmv(in).pmv;
    }

    // The dry bulb where the PMV equals target at vapour pressure pa (the
    // PMV grows with it): the shared root finder from a nearby root, and
    // bracketing when that wanders off. NaN when there is none in the span.
    double temperatureFor(double target, double pa, double guess) const {
        StoriaZero history;
        double t = guess;
        for (std::uint8_t k = 1; k <= 30; ++k) {
            const PassoZero step = CercaZero(history, k, target - pmvAt(t, pa), t);
            if (step.convergito)
                return step.x;
            t = step.x;
            if (!(t > SearchLow && t < SearchHigh))
                break;
        }
        return bracketed(target, pa);
    }

    double bracketed(double target, double pa) const {
        double a = SearchLow, fa = pmvAt(a, pa) - target;
        for (double b = a + 10.0; b <= SearchHigh; a = b, b += 10.0) {
            const double fb = pmvAt(b, pa) - target;
            if (!(fa < 0.0 && fb >= 0.0)) {
                fa = fb;
                continue;
            }
            // Illinois: regula falsi that halves the weight of an end kept
            // twice.
            double lo = a, flo = fa, hi = b, fhi = fb;
            int kept = 0;
            for (int i = 0; i < 100 && hi - lo > 1e-9; ++i) {
                const double m = hi - fhi * (hi - lo) / (fhi - flo);
                const double fm = pmvAt(m, pa) - target;
                if (fm == 0.0)
                    return m;
                if (fm < 0.0) {
                    lo = m;
                    flo = fm;
                    fhi = kept == 1 ? fhi / 2.0 : fhi;
                    kept = kept == 1 ? 0 : 1;
                } else {
                    hi = m;
                    fhi = fm;
                    flo = kept == -1 ? flo / 2.0 : flo;
                    kept = kept == -1 ? 0 : -1;
                }
            }
            return (lo + hi) / 2.0;
        }
        return NaN;
    }

    // The dry bulb at which air of vapour pressure pa has relative humidity
    // ur (a fraction); `otherwise` when the saturation curve gives none.
    static double temperatureAtHumidity(double pa, double ur, double otherwise) {
        if (!(pa > 0.0))
            return otherwise;
        const SolveResult t = tempSatChecked(pa / ur);
        return t.converged ? t.value : otherwise;
    }

    const ZoneRequest& r_;
    double limit_;
    double urMin_, urMax_; // fractions; 0 for no lower bound
};

// Where f changes sign between a and b (f(a) and f(b) of opposite signs):
// regula falsi, Illinois-style, down to XTolerance. Returns the row at the
// end of the final bracket on the side of b's sign.
template <typename F> Row narrow(F f, Row a, double fa, Row b, double fb) {
    int kept = 0;
    for (int i = 0; i < 60 && std::fabs(b.x - a.x) > XTolerance; ++i) {
        double m = b.x - fb * (b.x - a.x) / (fb - fa);
        if (!(std::isfinite(m) && m > std::min(a.x, b.x) && m < std::max(a.x, b.x)))
            m = (a.x + b.x) / 2.0;
        const Row rm = f.row(m, &b);
        const double fm = f.value(rm);
        if ((fm >= 0.0) == (fb >= 0.0)) {
            b = rm;
            fb = fm;
            fa = kept == 1 ? fa / 2.0 : fa;
            kept = kept == 1 ? 0 : 1;
        } else {
            a = rm;
            fa = fm;
            fb = kept == -1 ? fb / 2.0 : fb;
            kept = kept == -1 ? 0 : -1;
        }
        if (std::fabs(fm) < 1e-9)
            break;
    }
    return b;
}

// The quantities `narrow` follows: the width of a row (the zone's lower or
// upper tip) and the gap between the two curves that bound one side.
struct WidthOf {
    const ZoneModel& m;
    Row row(double x, const Row* near) const { return m.row(x, near); }
    double value(const Row& w) const { return w.width(); }
};
struct WarmGap {
    const ZoneModel& m;
    Row row(double x, const Row* near) const { return m.row(x, near); }
    double value(const Row& w) const { return w.warm - w.drySide; }
};
struct CoolGap {
    const ZoneModel& m;
    Row row(double x, const Row* near) const { return m.row(x, near); }
    double value(const Row& w) const { return w.wetSide - w.cool; }
};

std::vector<Row> uniformRows(const ZoneModel& m, double x0, double x1, int steps) {
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double x = i == steps ? x1 : x0 + (x1 - x0) * i / steps;
        rows.push_back(m.row(x, rows.empty() ? nullptr : &rows.back()));
    }
    return rows;
}

// Adds a row where a side changes from one bounding curve to the other, so
// that the corner lies on both.
template <typename Gap> void addCorners(std::vector<Row>& rows, Gap gap) {
    std::vector<Row> out;
    out.reserve(rows.size() + 4);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            const double g0 = gap.value(rows[i - 1]), g1 = gap.value(rows[i]);
            if (std::isfinite(g0) && std::isfinite(g1) && (g0 > 0.0) != (g1 > 0.0) && g0 != 0.0 &&
                g1 != 0.0)
                out.push_back(narrow(gap, rows[i - 1], g0, rows[i], g1));
        }
        out.push_back(rows[i]);
    }
    rows = std::move(out);
}

// Where the zone closes to a point its two sides meet to within what the
// narrowing leaves (microkelvin): one vertex there, not two.
bool samePlace(ChartPoint a, ChartPoint b) {
    return std::fabs(a.tbs - b.tbs) < 1e-4 && std::fabs(a.x - b.x) < XTolerance;
}

void addVertex(std::vector<ChartPoint>& v, ChartPoint p) {
    if (v.empty() || !samePlace(v.back(), p))
        v.push_back(p);
}

// The warnings of the inputs the zone reaches outside the model's validity,
// each at its value farthest out.
std::vector<std::string> zoneWarnings(const ZoneRequest& r, const std::vector<ChartPoint>& v) {
    std::vector<std::string> warnings;
    for (const ValidityRange& range : validityRanges()) {
        double worst = NaN, distance = 0.0;
        for (const ChartPoint& p : v) {
            PmvInputs in;
            in.airTemperature = p.tbs;
            in.radiantTemperature = r.conditions.radiantFor(p.tbs);
            in.airSpeed = r.conditions.airSpeed;
            in.vapourPressure = vapourPressureOf(p.x, r.patm);
            in.met = r.conditions.met;
            in.clo = r.conditions.clo;
            const double value = in.*range.field;
            const double d = std::max(range.minimum - value, value - range.maximum);
            if (d > distance) {
                distance = d;
                worst = value;
            }
        }
        if (distance > 0.0)
            warnings.push_back(validityWarning(range, worst));
    }
    return warnings;
}

} // namespace

double vapourPressureOf(double x, double patm) {
    // The relative humidity against a saturation pressure of 1 Pa is the
    // vapour pressure in pascal.
    return URdaX(x, 1.0, patm);
}

std::string checkZoneRequest(const ZoneRequest& r) {
    if (r.category == ComfortCategory::None)
        return "la categoria di comfort deve essere I, II o III";
    PmvInputs in;
    in.airTemperature = 20.0;
    in.radiantTemperature = r.conditions.radiantFor(20.0);
    in.airSpeed = r.conditions.airSpeed;
    in.vapourPressure = 1000.0;
    in.met = r.conditions.met;
    in.clo = r.conditions.clo;
    if (std::string e = checkPmvInputs(in); !e.empty())
        return e;
    if (std::string e = verificaPressione(r.patm); !e.empty())
        return e;
    const HumidityBounds& h = r.humidity;
    if (!std::isfinite(h.xMin) || !std::isfinite(h.xMax))
        return "valore non numerico per l'umidità specifica";
    if (h.xMin < 0.0)
        return "l'umidità specifica minima non può essere negativa";
    if (!(h.xMax > h.xMin))
        return "l'umidità specifica massima (" + FloatToStrFixed(h.xMax * 1000.0, 15, 1) +
               " g/kg) deve superare la minima (" + FloatToStrFixed(h.xMin * 1000.0, 15, 1) +
               " g/kg)";
    for (const auto& ur : {h.URMin, h.URMax}) {
        if (ur && !(*ur >= 0.0 && *ur <= 100.0))
            return "l'umidità relativa dei limiti della zona deve essere tra 0 e 100 %";
    }
    if (h.URMax && !(*h.URMax > 0.0))
        return "l'umidità relativa massima della zona deve essere maggiore di zero";
    if (h.URMin && h.URMax && !(*h.URMin < *h.URMax))
        return "l'umidità relativa minima della zona deve essere inferiore alla massima";
    if (r.steps < 2 || r.steps > 1000)
        return "il numero di passi della zona deve essere tra 2 e 1000";
    return {};
}

ComfortZone comfortZone(const ZoneRequest& r) {
    ComfortZone zone;
    if (std::string e = checkZoneRequest(r); !e.empty()) {
        zone.error = std::move(e);
        return zone;
    }
    const ZoneModel model(r);
    const HumidityBounds& h = r.humidity;

    // Where along x any state meets every limit: a scan, then each end
    // narrowed to where the zone closes (a relative-humidity bound or the
    // saturation curve meets a side).
    std::vector<Row> rows = uniformRows(model, h.xMin, h.xMax, r.steps);
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const Row& w) { return w.feasible(); });
    if (first == rows.end()) {
        zone.error = "nessuno stato rispetta insieme il limite di PMV della categoria " +
                     categoryName(r.category) + " (±" +
                     FloatToStrFixed(pmvLimit(r.category), 3, 1) + ") e i limiti di umidità";
        return zone;
    }
    const auto last =
        std::find_if(rows.rbegin(), rows.rend(), [](const Row& w) { return w.feasible(); });
    const std::size_t ia = static_cast<std::size_t>(first - rows.begin());
    const std::size_t ib = rows.size() - 1 - static_cast<std::size_t>(last - rows.rbegin());
    const WidthOf width{model};
    Row bottom = rows[ia], top = rows[ib];
    if (ia > 0)
        bottom = narrow(width, rows[ia - 1], rows[ia - 1].width(), rows[ia], rows[ia].width());
    if (ib + 1 < rows.size())
        top = narrow(width, rows[ib + 1], rows[ib + 1].width(), rows[ib], rows[ib].width());
    if (ia > 0 || ib + 1 < rows.size()) {
        rows = top.x > bottom.x ? uniformRows(model, bottom.x, top.x, r.steps)
                                : std::vector<Row>{bottom};
        rows.front() = bottom;
        rows.back() = top;
    }
    addCorners(rows, WarmGap{model});
    addCorners(rows, CoolGap{model});

    for (const Row& w : rows)
        addVertex(zone.vertices, {w.right(), w.x});
    for (auto w = rows.rbegin(); w != rows.rend(); ++w)
        addVertex(zone.vertices, {w->left(), w->x});
    while (zone.vertices.size() > 1 && samePlace(zone.vertices.back(), zone.vertices.front()))
        zone.vertices.pop_back();
    if (zone.vertices.size() < 3) {
        zone.vertices.clear();
        zone.error = "la zona di comfort si riduce a un punto: nessuna area da tracciare";
        return zone;
    }
    zone.warnings = zoneWarnings(r, zone.vertices);
    return zone;
}

} // namespace tarvelo
