#include "climate/design_values.h"

#include "climate/percentile.h"
#include "engine/moist_air.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tarvelo {

namespace {

constexpr double Banda = 0.5;         // K
constexpr double BandaEntalpia = 500; // J/kg: 0.5 kJ/kg, about 0.5 K of dry air

std::vector<double> decrescenti(const std::vector<RecordClima>& r, double RecordClima::*campo) {
    std::vector<double> v;
    v.reserve(r.size());
    for (const RecordClima& c : r)
        v.push_back(c.*campo);
    std::sort(v.begin(), v.end(), std::greater<>());
    return v;
}

MediaCoincidente coincidente(const std::vector<RecordClima>& r, double RecordClima::*chiave,
                             double RecordClima::*valore) {
    std::vector<std::pair<double, double>> v;
    v.reserve(r.size());
    for (const RecordClima& c : r)
        v.emplace_back(c.*chiave, c.*valore);
    return MediaCoincidente(std::move(v));
}

} // namespace

ValoriProgetto valoriProgetto(const AnnoClimatico& anno) {
    const std::vector<RecordClima>& r = anno.record;
    ValoriProgetto p;
    const std::vector<double> tbs = decrescenti(r, &RecordClima::tbs);
    p.riscaldamento99_6 = valoreSuperato(tbs, 0.996);
    p.riscaldamento99 = valoreSuperato(tbs, 0.99);
    const MediaCoincidente tbu = coincidente(r, &RecordClima::tbs, &RecordClima::tbu);
    const double quote[] = {0.004, 0.01, 0.02};
    for (std::size_t i = 0; i < 3; ++i) {
        const double t = valoreSuperato(tbs, quote[i]);
        p.raffreddamento[i] = {quote[i], t, tbu.media(t, Banda, Banda)};
    }

    p.deumidificazioneTdp = valoreSuperato(decrescenti(r, &RecordClima::tdp), 0.004);
    p.deumidificazioneX = std::isnan(p.deumidificazioneTdp)
                              ? p.deumidificazioneTdp
                              : XdaPv(PressSat(p.deumidificazioneTdp), anno.patmSito);
    p.deumidificazioneTbs = coincidente(r, &RecordClima::tdp, &RecordClima::tbs)
                                .media(p.deumidificazioneTdp, Banda, Banda);

    p.entalpiaH = valoreSuperato(decrescenti(r, &RecordClima::h), 0.004);
    p.entalpiaTbs = coincidente(r, &RecordClima::h, &RecordClima::tbs)
                        .media(p.entalpiaH, BandaEntalpia, BandaEntalpia);
    return p;
}

} // namespace tarvelo
