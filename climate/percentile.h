// The handbook's design-value arithmetic: the value a share of the records
// exceeds, and the mean of another quantity over the records near a value.
#pragma once

#include <utility>
#include <vector>

namespace tarvelo {

// The value exceeded by the share `quota` (0..1) of `valori`, which must be
// sorted from the highest down: the value at position quota·n (from 0),
// linear between neighbours, clamped to the first and last. NaN when empty.
double valoreSuperato(const std::vector<double>& decrescenti, double quota);

// Pairs (key, value) sorted by key, with running sums of the values, to ask
// many times for the mean value of the records whose key is near a given
// one.
class MediaCoincidente {
  public:
    explicit MediaCoincidente(std::vector<std::pair<double, double>> coppie);
    // The mean value of the records with key within ±`banda` of `centro`;
    // the band is widened by `passo` until it holds at least `minimo`
    // records (or all of them). NaN when there are none.
    double media(double centro, double banda, double passo, std::size_t minimo = 5) const;

  private:
    std::vector<double> chiavi_;
    std::vector<double> somme_; // somme_[i]: the sum of the first i values
};

} // namespace tarvelo
