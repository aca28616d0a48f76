/*
 * Implements the two design-value helpers: reading a value from a list sorted downward, and taking
 * a mean over a band from running sums. MediaCoincidente sorts its pairs once in the constructor.
 * After that, each call to media costs two binary searches and one subtraction of running sums,
 * however many records the band holds.
 */
#include "climate/percentile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelo {

double valoreSuperato(const std::vector<double>& d, double quota) {
    if (d.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // With 10 values, quota 0.25 gives pos 2.5, halfway between d[2] and d[3]. Quota 0.95 gives
    // 9.5, which is clamped to 9, the last value.
    const double pos =
        std::clamp(quota * static_cast<double>(d.size()), 0.0, static_cast<double>(d.size() - 1));
    const auto i = static_cast<std::size_t>(std::floor(pos));
    const double f = pos - static_cast<double>(i);
    if (f == 0.0 || i + 1 >= d.size())
        return d[i];
    return d[i] + f * (d[i + 1] - d[i]);
}

MediaCoincidente::MediaCoincidente(std::vector<std::pair<double, double>> coppie) {
    // Pairs sort by key, and by value where keys are equal.
    std::sort(coppie.begin(), coppie.end());
    chiavi_.reserve(coppie.size());
    somme_.reserve(coppie.size() + 1);
    somme_.push_back(0.0);
    for (const auto& [k, v] : coppie) {
        chiavi_.push_back(k);
        somme_.push_back(somme_.back() + v);
    }
}

double MediaCoincidente::media(double centro, double banda, double passo,
                               std::size_t minimo) const {
    if (chiavi_.empty() || !std::isfinite(centro))
        return std::numeric_limits<double>::quiet_NaN();
    // Capping minimo at the record count means the band always grows wide enough in the end: with
    // 3 records and minimo 5, media returns the mean of all 3.
    minimo = std::min(minimo, chiavi_.size());
    for (;; banda += passo) {
        // lower_bound and upper_bound make both edges of the band inclusive.
        const auto da = std::lower_bound(chiavi_.begin(), chiavi_.end(), centro - banda);
        const auto a = std::upper_bound(chiavi_.begin(), chiavi_.end(), centro + banda);
        const auto n = static_cast<std::size_t>(a - da);
        if (n >= minimo && n > 0) {
            const auto i = static_cast<std::size_t>(da - chiavi_.begin());
            // somme_[i+n] − somme_[i] is the sum of the n values inside the band.
            return (somme_[i + n] - somme_[i]) / static_cast<double>(n);
        }
    }
}

} // namespace tarvelo
