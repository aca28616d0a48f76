// Part-load control: a plant scheme run as its controller runs the unit
// when the design calculation fails only because a component has nothing
// to do (the coil would not dehumidify, the humidifier or a heater would
// be off) or because outdoor air can cool the room. The design calculation
// is tried first; where it computes, its result stands unchanged.
#pragma once

#include "document/work_records.h"
#include "plants/plant_calc.h"
#include "plants/plant_trace.h"

#include <string_view>

namespace tarvelo {

enum class ModoRegolazione {
    Progetto,               // the design calculation computed
    BatteriaSecco,          // "batteria a secco"
    UmidificatoreSpento,    // "umidificatore spento"
    PreriscaldamentoSpento, // "preriscaldamento spento"
    RiscaldamentoSpento,    // "riscaldamento spento"
    FreeCooling,            // "free cooling"
    MezzaStagione,          // "mezza stagione"
    AmbienteFuoriProgetto,  // "ambiente fuori progetto"
};

// The mode as rows, texts and JSON name it ("progetto", "batteria a secco", ...).
std::string_view nomeModo(ModoRegolazione m);

struct EsitoRegolazione {
    EsitoImpianto esito; // codice 0 when some mode computed
    ModoRegolazione modo = ModoRegolazione::Progetto;
    double tbsAmb = 0, URAmb = 0; // the room reached, °C and % (the design's in Progetto)
};

// Runs l's scheme; where the design fails and a controller would run the
// unit another way, computes that way and leaves its points and
// treatments in `l`. An hour no mode computes keeps the design's code.
// `disegno` receives the construction lines of the design's attempt.
EsitoRegolazione CalcolaImpiantoRegolato(TLavoro& l, TracciaDettagli& traccia,
                                         DisegnoCostruzione* disegno = nullptr);

// The room's sensible load at outdoor dry bulb `tbs` by the zone's load
// line: Csens + UA·(tbs − tbsEst) for a summer scheme, Csens + UA·(tbsEst −
// tbs) for a winter one (tbsEst, Csens, UA the work's design values).
double caricoSensibile(const TLavoro& progetto, double tbs);

} // namespace tarvelo
