// Fanger's predicted mean vote (PMV) and predicted percentage of dissatisfied
// (PPD) as ISO 7730:2005 computes them, for one set of inputs. Pure: no
// checks, no engine state; comfort_validity.h says which inputs make sense.
#pragma once

namespace tarvelo {

// Defaults of the inputs a designer rarely knows better. The clothing of the
// summer (cooling) schemes A, B, C and of manual works differs from that of
// the winter (heating) schemes D, E, F.
inline constexpr double DefaultMet = 1.2;      // met, sedentary office work
inline constexpr double SummerClo = 0.5;       // clo, light summer clothing
inline constexpr double WinterClo = 1.0;       // clo, typical winter indoor clothing
inline constexpr double DefaultAirSpeed = 0.1; // m/s, relative to the body
inline constexpr double WattPerMet = 58.15;    // W/m² per met

struct PmvInputs {
    double airTemperature = 0.0;       // ta, °C
    double radiantTemperature = 0.0;   // tr, mean radiant, °C
    double airSpeed = DefaultAirSpeed; // relative air speed, m/s
    double vapourPressure = 0.0;       // pa, partial pressure of water vapour, Pa
    double met = DefaultMet;           // metabolic rate, met (external work is 0)
    double clo = SummerClo;            // clothing insulation, clo
};

struct PmvResult {
    double pmv = 0.0;
    double ppd = 0.0;                 // %
    double clothingTemperature = 0.0; // tcl, °C
    bool converged = false;           // false: the tcl iteration did not settle
};

PmvResult computePmv(const PmvInputs& in);

// 100 − 95·exp(−0.03353·PMV⁴ − 0.2179·PMV²), %.
double ppdFromPmv(double pmv);

} // namespace tarvelo
