// The comfort of the room a work conditions: its room point judged with the
// occupants and room of the comfort settings, in the clothing of the
// work's season, at the pressure of its chart.
#pragma once

#include "comfort/comfort_evaluation.h"
#include "comfort/comfort_settings.h"
#include "document/check_limits.h"
#include "document/work_records.h"
#include "treatments/verifiche.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

struct ComfortAmbiente {
    int punto = 0; // 1-based
    // Its category none when the room's humidity lies outside the limits of
    // the settings' comfort zones.
    ComfortResult risultato;
    std::string umiditaFuori; // why, as humidityOutside says; empty within
};

// Nothing for a work without a room point, a plant run that failed or a
// room point that holds no state.
std::optional<ComfortAmbiente> comfortAmbiente(const TLavoro& l, const ComfortSettings& s);

// "PMV -0,35, PPD 7,6 %, categoria II" or "…, fuori categoria" (decimal
// comma).
std::string testoComfort(const ComfortResult& r);

// A warning (code 514) when the room is outside the settings' category, by
// its PMV or by its humidity, with what to change.
std::optional<Verifica> verificaComfort(const TLavoro& l, const ComfortSettings& s);

// The room's comfort as information (code 514) when it is inside the
// settings' category: what a dialog lists where it has no other place for it.
std::optional<Verifica> informazioneComfort(const TLavoro& l, const ComfortSettings& s);

// The checks of `l` and, with `comfort`, the room's comfort after them.
std::vector<Verifica> verificheConComfort(const TLavoro& l, const LimitiVerifiche& limiti,
                                          const ComfortSettings* comfort);

} // namespace tarvelo
