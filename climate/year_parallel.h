// The climate year through a plant scheme on several threads: the records
// in blocks computed in parallel and added up in file order, so that the
// figures and the CSV are the same bytes for any number of threads. Used
// by `tarvelo clima --impianto` and by the desktop program's window.
#pragma once

#include "climate/year_balance.h"
#include "comfort/comfort_settings.h"
#include "document/check_limits.h"

#include <iosfwd>

namespace tarvelo {

// With `csv`, one row per record in file order: Mese, Giorno, Ora, Minuto,
// Stato, Modo, tbsAmb, URAmb (computed rows), tbsEst, UREst and the result
// columns of `impianto --csv`. With `comfort`, the hours the room is
// outside its category are counted.
// `thread` 0: every core.
BilancioAnnuale corsaAnnualeInParallelo(const SchemaAnnuale& s, const AnnoClimatico& anno,
                                        int thread, std::ostream* csv,
                                        const LimitiVerifiche& limiti,
                                        const ComfortSettings* comfort = nullptr);

// The same year through the work without its heat recovery (every other
// setting of `s` kept), for the comparison beside a run with it.
ConfrontoSenzaRecupero corsaSenzaRecupero(const SchemaAnnuale& s, const AnnoClimatico& anno,
                                          int thread);

} // namespace tarvelo
