/*
 * Derives a climate year's design conditions. A field's values are sorted from highest to lowest,
 * and valoreSuperato reads the value exceeded by a given share of the records. MediaCoincidente
 * pairs each record's key with another field and averages the records near a design value.
 * valoriProgetto fills ValoriProgetto, and condizioniProgetto turns those values into outdoor
 * states (dry bulb, humidity ratio, relative humidity) at the site's pressure.
 */
#include "climate/design_values.h"

#include "climate/percentile.h"
#include "engine/moist_air.h"
#include "engine/state_solver.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tarvelo {

namespace {

// The half-width of the band, passed both below and above the design value, for temperature keys.
constexpr double Banda = 0.5;         // K
// The same band for enthalpy keys.
constexpr double BandaEntalpia = 500; // J/kg: 0.5 kJ/kg, about 0.5 K of dry air

// Copies one field of every record through a pointer to member, then sorts from highest to lowest,
// the order in which valoreSuperato is given its list.
std::vector<double> decrescenti(const std::vector<RecordClima>& r, double RecordClima::*campo) {
    std::vector<double> v;
    v.reserve(r.size());
    for (const RecordClima& c : r)
        v.push_back(c.*campo);
    std::sort(v.begin(), v.end(), std::greater<>());
    return v;
}

// Builds (key, value) pairs in record order and moves them into the averager, so one
// MediaCoincidente serves every design value of that key.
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
    // A share of 0.996 of the records at or above the value puts the heating values near the cold
    // end of the year.
    p.riscaldamento99_6 = valoreSuperato(tbs, 0.996);
    p.riscaldamento99 = valoreSuperato(tbs, 0.99);
    const MediaCoincidente tbu = coincidente(r, &RecordClima::tbs, &RecordClima::tbu);
    const double quote[] = {0.004, 0.01, 0.02};
    for (std::size_t i = 0; i < 3; ++i) {
        // The single sorted dry-bulb list serves all three cooling shares, and each share's
        // coincident wet bulb comes from the same averager.
        const double t = valoreSuperato(tbs, quote[i]);
        p.raffreddamento[i] = {quote[i], t, tbu.media(t, Banda, Banda)};
    }

    p.deumidificazioneTdp = valoreSuperato(decrescenti(r, &RecordClima::tdp), 0.004);
    // A NaN dew point (a year without records) passes straight through. Otherwise, at the dew
    // point the vapour pressure equals the saturation pressure, which gives the humidity ratio at
    // the site's pressure.
    p.deumidificazioneX = std::isnan(p.deumidificazioneTdp)
                              ? p.deumidificazioneTdp
                              : XdaPv(PressSat(p.deumidificazioneTdp), anno.patmSito);
    // The mean dry bulb of the records whose dew point lies near the design dew point.
    p.deumidificazioneTbs = coincidente(r, &RecordClima::tdp, &RecordClima::tbs)
                                .media(p.deumidificazioneTdp, Banda, Banda);

    p.entalpiaH = valoreSuperato(decrescenti(r, &RecordClima::h), 0.004);
    // The enthalpy band is 500 J/kg on each side, so the dry bulb is averaged over the records
    // near the design enthalpy.
    p.entalpiaTbs = coincidente(r, &RecordClima::h, &RecordClima::tbs)
                        .media(p.entalpiaH, BandaEntalpia, BandaEntalpia);
    return p;
}

std::vector<CondizioneProgetto> condizioniProgetto(const AnnoClimatico& anno,
                                                   const ValoriProgetto& p) {
    const double P = anno.patmSito;
    // Relative humidity in %, or NaN when either input is not finite, so an empty year yields NaN
    // rows instead of calling the moist-air functions.
    auto ur = [P](double tbs, double x) {
        return std::isfinite(tbs) && std::isfinite(x) ? 100 * URdaX(x, PressSat(tbs), P)
                                                      : std::nan("");
    };
    std::vector<CondizioneProgetto> c;
    const MediaCoincidente xTbs = coincidente(anno.record, &RecordClima::tbs, &RecordClima::x);
    // The heating rows take their humidity from the mean humidity ratio of the records near their
    // dry bulb.
    for (const auto& [nome, tbs] : {std::pair{"Riscaldamento 99,6 %", p.riscaldamento99_6},
                                    std::pair{"Riscaldamento 99 %", p.riscaldamento99}}) {
        // The mean of the hours around tbs takes the warmer ones' water too:
        // on a cold, foggy site it can lie past saturation at tbs itself,
        // which is no state of air. It is held at the curve.
        double x = xTbs.media(tbs, Banda, Banda);
        if (std::isfinite(tbs) && std::isfinite(x))
            x = std::min(x, XdaPv(PressSat(tbs), P));
        c.push_back({nome, tbs, x, ur(tbs, x)});
    }
    // The wet bulb's humidity ratio at the site's pressure.
    const double prima = Patm;
    // The wet-bulb conversion in the loop below runs with Patm set to the site's pressure. The
    // previous value is restored after the loop, so code after this function sees Patm as it was.
    Patm = P;
    for (const ValoriProgetto::Raffreddamento& r : p.raffreddamento) {
        const double x =
            std::isfinite(r.tbs) && std::isfinite(r.tbu) ? XdaTbsTbu(r.tbs, r.tbu) : std::nan("");
        // The label is chosen by thresholds set between the three shares. For example, 0.01 is not
        // below 0.005 but is below 0.015, so it becomes "Raffreddamento 1 %".
        c.push_back({r.quota < 0.005   ? "Raffreddamento 0,4 %"
                     : r.quota < 0.015 ? "Raffreddamento 1 %"
                                       : "Raffreddamento 2 %",
                     r.tbs, x, ur(r.tbs, x)});
    }
    Patm = prima;
    c.push_back({"Deumidificazione 0,4 %", p.deumidificazioneTbs, p.deumidificazioneX,
                 ur(p.deumidificazioneTbs, p.deumidificazioneX)});
    // The enthalpy row's humidity ratio comes from its coincident dry bulb and the design
    // enthalpy, with NaN when either is missing.
    const double xH = std::isfinite(p.entalpiaTbs) && std::isfinite(p.entalpiaH)
                          ? XdaTbsH(p.entalpiaTbs, p.entalpiaH)
                          : std::nan("");
    c.push_back({"Entalpia 0,4 %", p.entalpiaTbs, xH, ur(p.entalpiaTbs, xH)});
    return c;
}

} // namespace tarvelo
