// `tarvelo clima FILE --impianto WORK.TRV`: what the year through a plant
// scheme comes to, as text or as the JSON's member (the run itself is
// climate/year_parallel.h).
#pragma once

#include "app/cli/json_writer.h"
#include "climate/year_parallel.h"

#include <string>

namespace tarvelo::cli {

std::string impiantoTesto(const BilancioAnnuale& b);
// The member "Impianto" of the clima JSON.
void impiantoJson(JsonWriter& j, const BilancioAnnuale& b);

} // namespace tarvelo::cli
