// The comfort of one air state: PMV, PPD, category and the warnings of the
// inputs outside the model's validity.
#pragma once

#include "comfort/comfort_category.h"
#include "comfort/pmv_model.h"
#include "engine/air_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

// The occupants and the room around the air: what the chart does not show.
struct ComfortConditions {
    double met = DefaultMet;
    double clo = SummerClo;
    double airSpeed = DefaultAirSpeed; // m/s
    // The mean radiant temperature: given, or the air's plus radiantOffset.
    std::optional<double> radiantTemperature; // °C
    double radiantOffset = 0.0;               // K

    double radiantFor(double airTemperature) const {
        return radiantTemperature ? *radiantTemperature : airTemperature + radiantOffset;
    }
};

// Clothing by the kind of work (the stored plant type): winter for the
// heating schemes D, E, F (3, 4, 5), summer for A, B, C and manual works.
bool isWinterWork(int plantType);

struct ComfortResult {
    bool ok = false;
    std::string error; // why there is no result, when !ok (Italian)
    double pmv = 0.0;
    double ppd = 0.0; // %
    ComfortCategory category = ComfortCategory::None;
    std::vector<std::string> warnings; // computed, but outside the validity
    PmvInputs inputs;                  // what the model was given
};

ComfortResult evaluateComfort(const PmvInputs& in);
// The state's dry bulb and vapour pressure with the conditions.
ComfortResult evaluateComfort(const StatoAria& state, const ComfortConditions& c);

} // namespace tarvelo
