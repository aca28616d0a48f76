/*
 * Counts a climate year's records over a dry-bulb by humidity-ratio grid and into 1 K dry-bulb
 * classes. The grid is checked first, and an unusable one counts every record as outside.
 */
#include "climate/climate_histogram.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

constexpr int MaxCelle = 10000;

// The cell of v in [min, max] cut in n, or -1 outside.
int indice(double v, double min, double max, int n) {
    if (!(v >= min && v <= max))
        return -1;
    // Example: v = 25, min = 0, max = 50, n = 10 gives floor(5) = cell 5. v = 50 gives 10, which
    // the clamp below puts into cell 9. A NaN fails the test above and gives -1.
    const auto i = static_cast<int>(std::floor((v - min) / (max - min) * n));
    return std::min(i, n - 1);
}

} // namespace

std::string verificaGriglia(const GrigliaClima& g) {
    if (g.colonne < 1 || g.colonne > MaxCelle || g.righe < 1 || g.righe > MaxCelle)
        return "la griglia vuole da 1 a 10000 celle per lato";
    if (!std::isfinite(g.tbsMin) || !std::isfinite(g.tbsMax) || !(g.tbsMax > g.tbsMin) ||
        !std::isfinite(g.xMin) || !std::isfinite(g.xMax) || !(g.xMax > g.xMin))
        return "gli estremi della griglia devono essere finiti e crescenti";
    return {};
}

IstogrammaClima istogramma(const AnnoClimatico& anno, const GrigliaClima& g) {
    IstogrammaClima h;
    h.griglia = g;
    // An unusable grid leaves conteggi empty, so cella() must not be called on this result.
    if (!verificaGriglia(g).empty()) {
        h.fuori = static_cast<long long>(anno.record.size());
        return h;
    }
    h.conteggi.assign(static_cast<std::size_t>(g.colonne) * static_cast<std::size_t>(g.righe), 0);
    for (const RecordClima& r : anno.record) {
        const int c = indice(r.tbs, g.tbsMin, g.tbsMax, g.colonne);
        const int k = indice(r.x, g.xMin, g.xMax, g.righe);
        if (c < 0 || k < 0) {
            ++h.fuori;
            continue;
        }
        long long& n =
            h.conteggi[static_cast<std::size_t>(k) * static_cast<std::size_t>(g.colonne) +
                       static_cast<std::size_t>(c)];
        // The cell is found by row, then column, matching IstogrammaClima::cella.
        h.massimo = std::max(h.massimo, ++n);
    }
    return h;
}

FrequenzeTbs frequenzeTbs(const AnnoClimatico& anno) {
    FrequenzeTbs f;
    if (anno.record.empty())
        return f;
    const auto [lo, hi] = std::minmax_element(
        anno.record.begin(), anno.record.end(),
        [](const RecordClima& a, const RecordClima& b) { return a.tbs < b.tbs; });
    // Each class is the floor of a dry bulb, so -0.5 °C falls into class -1 and the vector spans
    // lo's floor to hi's floor.
    f.primo = static_cast<int>(std::floor(lo->tbs));
    f.conteggi.assign(static_cast<std::size_t>(static_cast<int>(std::floor(hi->tbs)) - f.primo + 1),
                      0);
    for (const RecordClima& r : anno.record)
        ++f.conteggi[static_cast<std::size_t>(static_cast<int>(std::floor(r.tbs)) - f.primo)];
    return f;
}

} // namespace tarvelo
