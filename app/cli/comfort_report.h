// Text forms of `tarvelo comfort`: the comfort of one state and the comfort
// zone, as readable tables and as JSON.
#pragma once

#include "comfort/comfort_evaluation.h"
#include "comfort/comfort_zone.h"
#include "engine/air_state.h"

#include <optional>
#include <string>

namespace tarvelo::cli {

std::string comfortTable(const StatoAria& s, const ComfortResult& r, std::optional<double> quota);
// PMV, PPD (%), Categoria, Avvisi.
std::string comfortJson(const ComfortResult& r);

std::string zoneTable(const ZoneRequest& request, const ComfortZone& zone,
                      std::optional<double> quota);
// Categoria, Vertici [{tbs, x}] with x in kg/kg, Avvisi.
std::string zoneJson(const ZoneRequest& request, const ComfortZone& zone);

} // namespace tarvelo::cli
