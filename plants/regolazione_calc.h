// The pieces the part-load modes of the schemes share: an hour's demand,
// the room a supply holds, mixing, the steady room when nothing holds it,
// and the layout of points and treatments.
#pragma once

#include "plants/plant_context.h"
#include "plants/regolazione.h"

#include <optional>

namespace tarvelo::regolazione {

// A moist-air state by dry bulb (°C) and humidity ratio (kg/kg).
struct Aria {
    double t = 0, x = 0;
};

// What the hour asks of the unit.
struct Ora {
    Aria est;             // outdoor air A
    Aria amb;             // the room's design state B
    double guadagno = 0;  // sensible heat gained by the room, W (winter: −Csens)
    double acqua = 0;     // water the room gives to the air, kg/s
    double acquaH2O = 0;  // enthalpy of the humidifiers' water, J/kg of water
    double dhRipresa = 0; // J/kg of dry air the return fan gives the room air
};

// The return air of a room: its air after the return fan.
Aria ripresa(const Aria& ambiente, const Ora& o);

// What a mode computed: the mode and the room reached.
struct EsitoModo {
    ModoRegolazione modo;
    Aria ambiente;
};

double entalpia(const Aria& a);
// Adiabatic mixing of `quota` of a with 1 − quota of r (mass and enthalpy).
Aria miscela(const Aria& a, const Aria& r, double quota);
// The room a supply s of flow qm (kg/s) reaches with the hour's loads.
Aria ambienteDa(const Aria& s, double qm, const Ora& o);
// The supply temperature at humidity xS that holds the room at its design
// temperature.
double tImmissione(double xS, double qm, const Ora& o);
// The steady room when nothing treats the air: outdoor share `quota` of
// flow qm mixed with the room's own return.
Aria ambienteLibero(double qm, double quota, const Ora& o);
// The room's humidity in steady state when no treatment changes the
// humidity ratio: the outdoor air's plus the room's water over the outdoor
// flow.
double xAmbienteSecco(double qm, double quota, const Ora& o);

// Stores a point: state, flow and share.
void poni(TPunto& p, const Aria& a, double qm, double quota = 0);
// Zeroes the figures of the treatments, keeping their layout.
void azzeraTrattamenti(TLavoro& l);
// A heater (Qtot = Qsen), a coil (Qsen from the inlet temperature at the
// outlet humidity) and a humidifier (its water), powers in W.
void caloreSensibile(TTrattamento& t, const TPunto& da, const TPunto& a, double qm);
void raffreddamento(TTrattamento& t, const TPunto& da, const TPunto& a, double qm);
void umidificazione(TTrattamento& t, const TPunto& da, const TPunto& a, double qm);
// A point that marks a slot with no state of its own (a dry coil's "ts").
void puntoSpento(TPunto& p, const TPunto& come);

// The modes of each scheme; no value where no mode computes the hour
// (`codice` is the design's).
std::optional<EsitoModo> regolaA(ContestoImpianto& c, const Ora& o, int codice);
std::optional<EsitoModo> regolaB(ContestoImpianto& c, const Ora& o, int codice);
std::optional<EsitoModo> regolaC(ContestoImpianto& c, const Ora& o, int codice);
std::optional<EsitoModo> regolaD(ContestoImpianto& c, const Ora& o, int codice);
std::optional<EsitoModo> regolaF(ContestoImpianto& c, const Ora& o, int codice);

} // namespace tarvelo::regolazione
