// Air-to-air heat recovery between the fresh air and the extract air of a
// unit, with the temperature and humidity ratios of EN 308 and the ε-NTU
// relations for flows that are not balanced. Pure: SI units (°C, kg/kg of
// dry air, kg/s of dry air, W), the engine's Patm, no records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvelo {

// The exchanger, with the relation that carries its nominal ratio to other
// flows: cross-flow with both fluids unmixed for the plate exchanger,
// counter-flow for the others.
enum class TipoScambiatore : std::uint8_t {
    Piastre = 0,        // plate, sensible only
    Batterie = 1,       // run-around coils, sensible only
    RuotaSensibile = 2, // rotary sensible wheel
    RuotaEntalpica = 3, // rotary enthalpy wheel or membrane: sensible and latent
};
inline constexpr int NumTipiScambiatore = 4;

enum class ProtezioneGelo : std::uint8_t {
    Nessuna = 0,
    Preriscaldamento = 1, // the fresh air heated before the exchanger
    Bypass = 2,           // part of the fresh air led around the exchanger
};
inline constexpr int NumProtezioniGelo = 3;

struct AriaUmida {
    double t = 0; // °C
    double x = 0; // kg/kg of dry air
};

// EN 308 names the fresh air 21 (in) and 22 (out), the extract air 11 (in)
// and the exhaust 12 (out).
struct DatiRecupero {
    TipoScambiatore tipo = TipoScambiatore::Piastre;
    double etaT = 0;      // (t22 - t21)/(t11 - t21) at balanced flows, 0..1
    double etaX = 0;      // (x22 - x21)/(x11 - x21) at balanced flows; enthalpy wheel only
    double qmEsterna = 0; // fresh dry air, kg/s
    double qmRipresa = 0; // extract dry air, kg/s
    AriaUmida esterna;    // 21
    AriaUmida ripresa;    // 11
    std::optional<double> setpointBypass; // °C the fresh outlet must not exceed
    ProtezioneGelo gelo = ProtezioneGelo::Nessuna;
};

struct EsitoRecupero {
    bool ok = false;
    std::string errore; // Italian, naming the field, its value and range, when !ok

    AriaUmida mandata;       // 22, after the bypassed share is mixed back
    AriaUmida espulsione;    // 12
    AriaUmida preriscaldata; // the fresh air entering the unit after the preheater (= 21 without)
    double potenzaSensibile = 0;        // W, fresh side, at the outlet's humidity
    double potenzaTotale = 0;           // W, fresh side: qmEsterna (h22 - h21 preheated)
    double condensa = 0;                // kg/s, both sides
    double condensaEsterna = 0;         // kg/s, fresh air cooled past its dew point (leaves at
                                        // the exchanger's fresh outlet temperature)
    double condensaEspulsione = 0;      // kg/s, exhaust side (leaves at the exhaust temperature)
    double bypass = 0;                  // share of the fresh air around the exchanger, 0..1
    double etaTReale = 0;               // (t22 - t21)/(t11 - t21), 21 after the preheater
    double potenzaPreriscaldamento = 0; // W
    bool ghiaccio = false;              // exhaust saturated below 0 °C
};

// Nominal ratio ε at balanced flows carried to the capacity ratio cr =
// qmin/qmax (0 < cr <= 1) of the exchanger's relation.
double efficienzaNtu(TipoScambiatore tipo, double epsBilanciato, double cr);

EsitoRecupero calcolaRecupero(const DatiRecupero& d);

} // namespace tarvelo
