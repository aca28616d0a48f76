// The comfort of the points of a work, as the windows, the sheet and the
// work's JSON show it: each point at the pressure of the work's chart, with
// the occupants and room of the comfort settings and the clothing of the
// work's season.
#pragma once

#include "comfort/comfort_evaluation.h"
#include "comfort/comfort_settings.h"
#include "document/work_records.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvelo {

// The chart's pressure, or the standard one where the work has none.
double workPressure(const TLavoro& l);

// The settings' occupants and room, in winter clothing for the heating
// schemes D, E, F and in summer clothing otherwise.
ComfortConditions workConditions(const ComfortSettings& s, const TLavoro& l);

// A point's dry bulb with the vapour pressure of its humidity ratio at patm.
ComfortResult pointComfort(const TPunto& p, double patm, const ComfortConditions& c);

// Why a state of humidity ratio x (kg/kg) and relative humidity UR (%) lies
// outside the humidity limits of the comfort zones, in Italian with the
// decimal comma ("x 13,0 g/kg sopra il limite di 12,0 g/kg"); empty within
// them. Such a state belongs to no category, whatever its PMV.
std::string humidityOutside(double x, double UR, const HumidityBounds& b);

// The category of a result for a state of x and UR: none outside the
// humidity limits.
ComfortCategory categoryWithin(const ComfortResult& r, double x, double UR,
                               const HumidityBounds& b);

struct PointComfort {
    std::size_t index = 0; // in TLavoro::Punti
    ComfortResult result;
    bool inZone = false; // inside the zone of the settings' category and limits
};

// Every point of the work that holds an air state, in order.
std::vector<PointComfort> workComfort(const TLavoro& l, const ComfortSettings& s);

} // namespace tarvelo
