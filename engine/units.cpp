/*
 * Converts between the engine's SI quantities and inch-pound ones at the program's edges, and
 * reads the unit-system choice from text. Each pair of functions applies one exact factor in both
 * directions, so the two functions of a pair undo each other. The enthalpy pair also shifts by a
 * reference offset, computed from the engine's own dry-air enthalpy at 0 °F.
 */
#include "engine/units.h"

#include "engine/moist_air.h"

namespace tarvelo {

// Only the all-lower or all-upper spelling is accepted. On false the output is left untouched, so
// the caller's previous value stands.
bool leggiSistemaUnita(std::string_view testo, SistemaUnita& sistema) {
    if (testo == "si" || testo == "SI") {
        sistema = SistemaUnita::SI;
        return true;
    }
    if (testo == "ip" || testo == "IP") {
        sistema = SistemaUnita::IP;
        return true;
    }
    return false;
}

namespace ip {

// Example: 20 °C gives 20 × 1.8 + 32 = 68 °F, and celsius(68) gives (68 − 32) / 1.8 = 20 back.
double fahrenheit(double c) {
    return c * 1.8 + 32.0;
}
double celsius(double f) {
    return (f - 32.0) / 1.8;
}
// These are differences, so there is no 32 offset: a 10 K rise is 18 °R.
double kelvinDaRankine(double dR) {
    return dR / 1.8;
}
double rankineDaKelvin(double dK) {
    return dK * 1.8;
}

double grainsPerLb(double x) {
    return x * GrainsPerLb;
}
double kgPerKgDaGrains(double gr) {
    return gr / GrainsPerLb;
}

double scartoRiferimentoEntalpia() {
    // Dry air at 0 °F in the engine's own model: its enthalpy is negative
    // on the SI reference, and is the zero of the inch-pound one.
    return -HdaTbsX(celsius(0.0), 0.0) / JPerKgPerBtuPerLb;
}
double btuPerLb(double h) {
    // The offset is recomputed through HdaTbsX on every call. An SI enthalpy of 0 J/kg therefore
    // converts to the offset itself.
    return h / JPerKgPerBtuPerLb + scartoRiferimentoEntalpia();
}
double jPerKgDaBtu(double h) {
    return (h - scartoRiferimentoEntalpia()) * JPerKgPerBtuPerLb;
}

namespace {
// 0.3048³ ≈ 0.0283168 m³ per cubic foot.
constexpr double M3PerFt3 = MPerFt * MPerFt * MPerFt;
} // namespace

double ft3PerLb(double v) {
    return v * KgPerLb / M3PerFt3;
}
double m3PerKgDaFt3(double v) {
    return v * M3PerFt3 / KgPerLb;
}
double lbPerFt3(double rho) {
    return rho * M3PerFt3 / KgPerLb;
}
double kgPerM3DaLb(double rho) {
    return rho * KgPerLb / M3PerFt3;
}
double psia(double pa) {
    return pa / PaPerPsi;
}
double paDaPsia(double p) {
    return p * PaPerPsi;
}
double inHg(double pa) {
    return pa / PaPerInHg;
}
double piedi(double m) {
    return m / MPerFt;
}
double metri(double ft) {
    return ft * MPerFt;
}
double lbPerHour(double kgPerS) {
    // Example: 1 kg/s × 3600 / 0.45359237 ≈ 7936.6 lb/h.
    return kgPerS * 3600.0 / KgPerLb;
}
double kgPerSDaLbH(double lbH) {
    return lbH * KgPerLb / 3600.0;
}
double cfm(double m3PerS) {
    return m3PerS * 60.0 / M3PerFt3;
}
double m3PerSDaCfm(double c) {
    return c * M3PerFt3 / 60.0;
}
double btuPerHour(double w) {
    return w * 3600.0 / JPerBtu;
}
double wattDaBtuH(double b) {
    return b * JPerBtu / 3600.0;
}
double tons(double w) {
    return btuPerHour(w) / BtuPerHourPerTon;
}
double fpm(double v) {
    return v * 60.0 / MPerFt;
}
double mPerSDaFpm(double f) {
    return f * MPerFt / 60.0;
}

} // namespace ip

} // namespace tarvelo
