// The inch-pound units at the program's edges: exact factors in one place,
// and the enthalpy's reference as the ASHRAE inch-pound tables and charts
// take it (dry air at 0 °F, liquid water at 32 °F). Calculations stay in
// SI; inputs are converted to SI once, outputs from SI once.
#pragma once

#include <string_view>

namespace tarvelo {

enum class SistemaUnita { SI, IP };

// "si" or "ip" (case as typed); no value for anything else.
bool leggiSistemaUnita(std::string_view testo, SistemaUnita& sistema);

namespace ip {

// Exact by definition: the international pound and foot, the IT Btu.
inline constexpr double KgPerLb = 0.45359237;
inline constexpr double MPerFt = 0.3048;
inline constexpr double JPerBtu = 1055.05585262;
inline constexpr double GrainsPerLb = 7000.0;
inline constexpr double PaPerPsi = 6894.757293168361; // lbf/in² with g0 = 9.80665 m/s²
inline constexpr double PaPerInHg = 3386.389;         // inch of mercury at 32 °F
inline constexpr double BtuPerHourPerTon = 12000.0;   // a ton of refrigeration
// Btu/lb ↔ J/kg: 1 Btu/lb = 2326 J/kg exactly.
inline constexpr double JPerKgPerBtuPerLb = JPerBtu / KgPerLb;

double fahrenheit(double celsius);
double celsius(double fahrenheit);
// Temperature differences.
double kelvinDaRankine(double dR);
double rankineDaKelvin(double dK);

// Humidity ratio: kg/kg is lb/lb; grains per pound for reading.
double grainsPerLb(double kgPerKg);
double kgPerKgDaGrains(double grains);

// Specific enthalpy of moist air, per mass of dry air: the engine's SI value
// (referred to dry air and liquid water at 0 °C) and the inch-pound one
// referred to dry air at 0 °F and liquid water at 32 °F: the same physical
// enthalpy less the dry air's at 0 °F, over 2326 J/kg per Btu/lb.
double btuPerLb(double jPerKg);
double jPerKgDaBtu(double btuPerLb);
// The offset, Btu/lb: the SI state's enthalpy converted by the factor alone
// reads this much lower (about 7.69).
double scartoRiferimentoEntalpia();

double ft3PerLb(double m3PerKg);
double m3PerKgDaFt3(double ft3PerLb);
double lbPerFt3(double kgPerM3);
double kgPerM3DaLb(double lbPerFt3);
double psia(double pa);
double paDaPsia(double psia);
double inHg(double pa);
double piedi(double metri);
double metri(double piedi);
double lbPerHour(double kgPerS);
double kgPerSDaLbH(double lbPerHour);
double cfm(double m3PerS);
double m3PerSDaCfm(double cfm);
double btuPerHour(double watt);
double wattDaBtuH(double btuPerHour);
double tons(double watt);
// Air speed: feet per minute.
double fpm(double mPerS);
double mPerSDaFpm(double fpm);

} // namespace ip

} // namespace tarvelo
