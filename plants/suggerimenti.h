// What to change in a plant scheme that cannot be computed. For each design
// choice the scheme reads (room and supply conditions, flows, the coil's
// surface temperature, the humidity of D, the humidifier's water), the
// smallest change of that input alone that makes the scheme compute into a
// design the engineering checks pass: a scheme that computes with a coil
// that ices, a supply 180 K above the room or a room outside its comfort
// category is no answer. The climate and the building (outdoor conditions,
// room loads, zone volume) are data, not choices, and are never offered.
#pragma once

#include "comfort/comfort_settings.h"
#include "document/check_limits.h"
#include "document/work_records.h"

#include <string>
#include <vector>

namespace tarvelo {

struct Suggerimento {
    std::string campo;     // the field, as `impianto --set` names it
    double valore = 0;     // its new value as stored (°C, %, kg/s)
    std::string messaggio; // Italian, decimal comma: the value as shown and what it gives
};

// Up to `massimo` suggestions for a work whose plant run failed
// (CodiceErrore != 0), the smallest relative change first; each value is
// rounded to its field's displayed precision, computes with code 0 and
// raises no warning of the checks with `limiti` nor, with `comfort`, of the
// room's comfort (code 514). The one warning allowed is air below freezing
// entering a heating coil: the outdoor air brings it, whatever the design,
// and the coil is protected rather than the design changed. Empty for a
// work that computed, for no configuration in use, and when no single
// change within the fields' design ranges helps. Works on copies of
// `fallito`; while it runs, Patm is the work's chart pressure (standard
// when the work names none), and is put back after.
std::vector<Suggerimento> suggerimenti(const TLavoro& fallito, const LimitiVerifiche& limiti,
                                       const ComfortSettings* comfort, int massimo = 3);
// With the default limits and comfort settings.
std::vector<Suggerimento> suggerimenti(const TLavoro& fallito, int massimo = 3);

// Whether a computed plant work passes what a suggestion must pass.
bool superaVerifiche(const TLavoro& l, const LimitiVerifiche& limiti,
                     const ComfortSettings* comfort);

// Sets the suggestion's field of `l` to its value; false for a field no
// scheme reads (the work is then left as it was).
bool applicaSuggerimento(TLavoro& l, const Suggerimento& s);

} // namespace tarvelo
