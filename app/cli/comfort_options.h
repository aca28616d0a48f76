// Options of `tarvelo comfort`, parsed and checked before anything is
// computed: the comfort of one air state, or the comfort zone with --zona.
#pragma once

#include "comfort/comfort_zone.h"
#include "engine/air_state.h"

#include <optional>
#include <span>
#include <string>

namespace tarvelo::cli {

struct ComfortOptions {
    bool help = false;
    bool json = false;
    bool zona = false;
    // One state: the known pair, in stored-point units.
    std::optional<CoppiaNota> coppia;
    double a = 0, b = 0;
    std::string stato; // the state's options as written ("--tbs 25 --h 60"), for messages
    // The zone: category and humidity limits (the pressure is in `patm`).
    ComfortCategory categoria = ComfortCategory::II;
    HumidityBounds umidita;
    ComfortConditions condizioni; // met, clo, speed and radiant temperature
    double patm = PatmStandard;   // Pa
    std::optional<double> quota;  // m, when the pressure came from an altitude
};

struct ParsedComfort {
    ComfortOptions options;
    std::string errore; // empty when the options are usable
};

ParsedComfort parseComfortOptions(std::span<const std::string> args);

// The help text of the sub-command (UTF-8).
const char* comfortHelp();

} // namespace tarvelo::cli
