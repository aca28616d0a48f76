/*
 * Evaluates the PMV comfort of a work's points and tests each one against the comfort zone and its
 * humidity limits. The pressure comes from the work's chart, and the clothing comes from the
 * season that isWinterWork derives from the plant type. workComfort builds one ComfortConditions
 * and one zone for the whole work, then evaluates each point with pointComfort and locates it in
 * the zone's polygon.
 */
#include "comfort/work_comfort.h"

#include "comfort/comfort_zone.h"
#include "comfort/polygon.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"
#include "engine/moist_air.h"

#include <algorithm>

namespace tarvelo {

// A chart pressure of zero or less counts as unset.
double workPressure(const TLavoro& l) {
    return l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
}

ComfortConditions workConditions(const ComfortSettings& s, const TLavoro& l) {
    return comfortConditions(s, isWinterWork(l.TipoImpianto));
}

ComfortResult pointComfort(const TPunto& p, double patm, const ComfortConditions& c) {
    PmvInputs in;
    in.airTemperature = p.tbs;
    in.radiantTemperature = c.radiantFor(p.tbs);
    in.airSpeed = c.airSpeed;
    // The point stores a humidity ratio, but PMV needs vapour pressure, so it is derived at the
    // work's pressure.
    in.vapourPressure = vapourPressureOf(p.x, patm);
    in.met = c.met;
    in.clo = c.clo;
    return evaluateComfort(in);
}

// The checks run in the order xMax, xMin, URMax, URMin, so only the first limit broken is named,
// even when UR is out as well.
std::string humidityOutside(double x, double UR, const HumidityBounds& b) {
    const auto gkg = [](double v) { return numero(v * 1000, 1) + " g/kg"; };
    if (x > b.xMax)
        return "x " + gkg(x) + " sopra il limite di " + gkg(b.xMax);
    if (x < b.xMin)
        return "x " + gkg(x) + " sotto il limite di " + gkg(b.xMin);
    if (b.URMax && UR > *b.URMax)
        return "UR " + numero(UR, 1) + " % sopra il limite del " + numero(*b.URMax, 1) + " %";
    if (b.URMin && UR < *b.URMin)
        return "UR " + numero(UR, 1) + " % sotto il limite del " + numero(*b.URMin, 1) + " %";
    return {};
}

ComfortCategory categoryWithin(const ComfortResult& r, double x, double UR,
                               const HumidityBounds& b) {
    return humidityOutside(x, UR, b).empty() ? r.category : ComfortCategory::None;
}

std::vector<PointComfort> workComfort(const TLavoro& l, const ComfortSettings& s) {
    const double patm = workPressure(l);
    const bool winter = isWinterWork(l.TipoImpianto);
    const ComfortConditions c = comfortConditions(s, winter);
    const ComfortZone zone = comfortZone(zoneRequest(s, winter, patm));
    std::vector<PointComfort> out;
    // A count above MaxPunti stops at the end of the Punti array.
    const std::size_t n = std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti);
    for (std::size_t i = 0; i < n; ++i) {
        const TPunto& p = l.Punti[i];
        // A point in use whose state was not calculated is skipped, so out can have gaps and index
        // keeps each entry's place in Punti.
        if (p.InUso && statoNonCalcolato(l, p))
            continue;
        PointComfort pc;
        pc.index = i;
        pc.result = pointComfort(p, patm, c);
        // A result that is not ok is never in the zone; an empty zone has no vertices, so
        // insidePolygon returns false for it.
        pc.inZone = pc.result.ok && insidePolygon(zone.vertices, {p.tbs, p.x});
        out.push_back(std::move(pc));
    }
    return out;
}

} // namespace tarvelo
