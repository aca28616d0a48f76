// The heat recovery (kind 7) and the fan (kind 8) read from a treatment's
// input block: which field holds which input is said once, here and in
// document/work_records.h.
#pragma once

#include "document/work_records.h"
#include "treatments/fan.h"
#include "treatments/heat_recovery.h"

namespace tarvelo {

// The humidity ratio of air at t (°C) and UR (%).
double xDaTbsURPercento(double t, double URPercento);

// The inputs with the two inlets given (fresh 21, extract 11).
DatiRecupero datiRecupero(const TDatiTrattamento& d, AriaUmida esterna, AriaUmida ripresa);
// The inlets from the block's (tbs1, UR1) and (tbs2, UR2).
DatiRecupero datiRecupero(const TDatiTrattamento& d);

DatiVentilatore datiVentilatore(const TDatiTrattamento& d, AriaUmida ingresso);
// The inlet from the block's (tbs1, UR1).
DatiVentilatore datiVentilatore(const TDatiTrattamento& d);

// The results of a recovery and of a fan into their treatment: powers,
// condensate, ratio reached or SFP, bypass share and preheat or electric
// power, the preheated fresh air; the points are the caller's.
void scriviRisultati(TTrattamento& t, const EsitoRecupero& e);
void scriviRisultati(TTrattamento& t, const EsitoVentilatore& e);

} // namespace tarvelo
