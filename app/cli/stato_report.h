// Text forms of one air state: the calculator's table and a JSON object.
#pragma once

#include "engine/air_state.h"
#include "engine/units.h"

#include <optional>
#include <string>

namespace tarvelo::cli {

// The eleven quantities of the calculator in display units and formats.
std::string statoTable(const StatoAria& s, std::optional<double> quota,
                       SistemaUnita unita = SistemaUnita::SI);
// Keys are the point record's field names plus Pv, Psat and Patm, in the
// record's units, at full double precision.
// In IP: tbs, tbu, tdp °F, x lb/lb, h Btu/lb (0 °F dry air, 32 °F water), v
// ft³/lb, densities lb/ft³, pressures psia.
std::string statoJson(const StatoAria& s, SistemaUnita unita = SistemaUnita::SI);

} // namespace tarvelo::cli
