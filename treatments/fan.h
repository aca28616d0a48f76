// A fan in an air stream: its electric power from the pressure rise and the
// overall efficiency, the heat it gives the air, and its specific fan power
// with the category of EN 16798-3. Pure: SI units, the engine's Patm.
#pragma once

#include <string>

namespace tarvelo {

struct DatiVentilatore {
    double dp = 0;               // total pressure rise, Pa
    double eta = 0;              // overall efficiency: fan × drive × motor, (0, 1]
    bool motoreNelFlusso = true; // the motor's losses reach the air
    double etaMotore = 0.9;      // motor efficiency, (0, 1]; read only when the motor is outside
    double t = 0, x = 0;         // inlet, °C and kg/kg of dry air
    double qm = 0;               // dry air, kg/s
};

struct EsitoVentilatore {
    bool ok = false;
    std::string errore; // Italian, naming the field, its value and range, when !ok

    double qv = 0;               // m³/s of moist air at the inlet state
    double potenzaElettrica = 0; // W: qv·dp/η
    double caloreAria = 0;       // W reaching the air
    double aumentoT = 0;         // K
    double tUscita = 0, xUscita = 0;
    double sfp = 0;       // W/(m³/s): potenzaElettrica/qv
    int categoriaSfp = 0; // 0..7 of EN 16798-3
};

// The category of a specific fan power (W/(m³/s)): SFP 0 up to 300, 1 up to
// 500, 2 up to 750, 3 up to 1250, 4 up to 2000, 5 up to 3000, 6 up to 4500,
// 7 above; each upper limit belongs to its category.
int categoriaSfp(double sfp);
// The upper limit of a category (0..6), W/(m³/s); infinity for 7.
double limiteCategoriaSfp(int categoria);

EsitoVentilatore calcolaVentilatore(const DatiVentilatore& d);

} // namespace tarvelo
