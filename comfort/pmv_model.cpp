#include "comfort/pmv_model.h"

#include <cmath>

namespace tarvelo {

namespace {

// The standard's program works in kelvin with 273, not 273.15; its example
// table is computed so.
constexpr double Kelvin = 273.0;
// The clothing temperature is iterated to well below the standard's own
// 0.00015 (in hundreds of kelvin): the zone's root solves need a PMV that is
// smooth in the air temperature, not one that steps as the count of
// iterations changes.
constexpr double Tolerance = 1e-10;
constexpr int MaxIterations = 150;

double fourth(double v) {
    const double s = v * v;
    return s * s;
}

} // namespace

double ppdFromPmv(double pmv) {
    const double p2 = pmv * pmv;
    return 100.0 - 95.0 * std::exp(-0.03353 * p2 * p2 - 0.2179 * p2);
}

PmvResult computePmv(const PmvInputs& in) {
    const double ta = in.airTemperature;
    const double pa = in.vapourPressure;
    const double m = in.met * WattPerMet;
    const double mw = m;               // no external work
    const double icl = 0.155 * in.clo; // m²K/W
    const double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;
    const double hcf = 12.1 * std::sqrt(in.airSpeed); // forced convection
    const double taa = ta + Kelvin;
    const double tra = in.radiantTemperature + Kelvin;
    const double tr4 = fourth(tra / 100.0);

    // Clothing surface temperature, in hundreds of kelvin, by the standard's
    // damped fixed-point iteration; the convective coefficient is the larger
    // of the forced and the natural one at each step.
    const double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);
    const double p1 = icl * fcl;
    const double p2 = p1 * 3.96;
    const double p3 = p1 * 100.0;
    const double p4 = p1 * taa;
    const double p5 = 308.7 - 0.028 * mw + p2 * tr4;
    double xn = tcla / 100.0;
    double xf = tcla / 50.0;
    double hc = hcf;
    PmvResult r;
    for (int n = 0; n < MaxIterations; ++n) {
        xf = (xf + xn) / 2.0;
        const double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100.0 * xf - taa)));
        hc = std::fmax(hcf, hcn);
        xn = (p5 + p4 * hc - p2 * fourth(xf)) / (100.0 + p3 * hc);
        if (std::fabs(xn - xf) <= Tolerance) {
            r.converged = true;
            break;
        }
    }
    const double tcl = 100.0 * xn - Kelvin;

    // The heat balance: skin diffusion, sweating, latent and dry respiration,
    // radiation, convection.
    const double hl1 = 3.05e-3 * (5733.0 - 6.99 * mw - pa);
    const double hl2 = mw > WattPerMet ? 0.42 * (mw - WattPerMet) : 0.0;
    const double hl3 = 1.7e-5 * m * (5867.0 - pa);
    const double hl4 = 0.0014 * m * (34.0 - ta);
    const double hl5 = 3.96 * fcl * (fourth(xn) - tr4);
    const double hl6 = fcl * hc * (tcl - ta);
    const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    r.pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
    r.ppd = ppdFromPmv(r.pmv);
    r.clothingTemperature = tcl;
    return r;
}

} // namespace tarvelo
