// A work read from a file as a readable Italian listing (its JSON form is
// in work_json.h).
#pragma once

#include "comfort/comfort_settings.h"
#include "document/check_limits.h"
#include "document/work_records.h"
#include "plants/regolazione.h"
#include "plants/suggerimenti.h"

#include <string>
#include <vector>

namespace tarvelo::cli {

// With `limiti`, the work's engineering checks and, for a plant, its flow at
// the supply's real specific volume follow the listing; with `suggerimenti`
// (a failed plant run), what to change to make it compute; with `comfort`,
// the room's PMV, PPD and category, and its comfort among the checks; with
// `regolazione` (a run with part-load control), its mode and the room
// reached. A plant work's UA and part-load switch show where set.
std::string lavoroTesto(const TTestataLavoro& testata, const TLavoro& lavoro,
                        const LimitiVerifiche* limiti = nullptr,
                        const std::vector<Suggerimento>* suggerimenti = nullptr,
                        const ComfortSettings* comfort = nullptr,
                        const EsitoRegolazione* regolazione = nullptr);

} // namespace tarvelo::cli
