// The unit's heat recovery and fans around a plant scheme. The fresh air
// passes the recovery before any mixing, preheat or coil, against the room
// air after the return fan; the supply fan sits after the last coil, so the
// coil leaves at the supply state less the fan's rise. The scheme itself is
// run unchanged on prepared inputs (the outdoor air after the recovery, the
// fan's heat as a sensible load at a supply colder by its rise); the
// sections' points and treatments are added once it has computed.
#pragma once

#include "plants/plant_context.h"
#include "treatments/fan.h"
#include "treatments/heat_recovery.h"

#include <functional>

namespace tarvelo {

// Code of a recovery that cannot be computed (an enthalpy wheel taking the
// fresh air past saturation).
inline constexpr int CodiceRecupero = 425;
// Codes of a supply or return fan whose pressure rise or efficiency cannot
// be computed (an efficiency of 0 with a pressure rise).
inline constexpr int CodiceVentilatoreMandata = 426;
inline constexpr int CodiceVentilatoreRipresa = 427;

// A recovery kind or a fan with a pressure rise: without any, every scheme
// runs exactly as it always has.
bool haSezioni(const TLavoro& l);

struct SezioniUnita {
    TLavoro dati;                // the work as typed
    TPunto esterna, ambiente;    // A and B as typed
    TPunto ripresa;              // the room air after the return fan
    bool recupero = false;       // a recovery kind
    bool recuperoAttivo = false; // the recovery lowers what the coils must do
    bool ventImm = false, ventRip = false;
    DatiRecupero datiRecupero;   // its inputs (flows per kg/s: balanced)
    EsitoRecupero rec;           // at the fresh-air flow of the run
    EsitoVentilatore imm, rip;   // at the run's supply flow
    double dhImm = 0, dhRip = 0; // J/kg of dry air the fans give the air
    double portata = 0;          // the supply flow the prepared inputs assume, kg/s
    double xImm = 0;             // the supply's humidity the last run found, kg/kg
    bool completa = true;        // add the sections' points and treatments at the run's end
};

// One run of a scheme on prepared inputs; `sezioni` reaches the run's
// context so that the mixing takes the return air and the sections'
// points are added at its end.
using CorsaSchema = std::function<EsitoImpianto(TLavoro&, TracciaDettagli&, SezioniUnita*)>;

// Runs `corsa` on l with the sections: without them once, as it is; with
// them as often as the supply flow and the fan's inlet need to settle.
// The trace gets the sections' lines before the last run's.
EsitoImpianto conSezioni(TLavoro& l, TracciaDettagli& traccia, const CorsaSchema& corsa);

// The end of a run that computed: the inputs as typed again, the fresh air
// before the recovery in A's slot, the new points (next letters: the
// recovery's outlet and exhaust, the return fan's outlet, the supply fan's
// inlet) and treatments (recovery, return fan, supply fan) after the
// scheme's.
void completaSezioni(ContestoImpianto& c, const SezioniUnita& s);

// The slot of each scheme's supply point (A 4, B 3, C 4, D/E 5, F 5).
int puntoImmissione(int tipoImpianto);

} // namespace tarvelo
