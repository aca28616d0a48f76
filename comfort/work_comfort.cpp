#include "comfort/work_comfort.h"

#include "comfort/comfort_zone.h"
#include "comfort/polygon.h"
#include "document/work_record_ops.h"
#include "engine/moist_air.h"

#include <algorithm>

namespace tarvelo {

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
    in.vapourPressure = vapourPressureOf(p.x, patm);
    in.met = c.met;
    in.clo = c.clo;
    return evaluateComfort(in);
}

std::vector<PointComfort> workComfort(const TLavoro& l, const ComfortSettings& s) {
    const double patm = workPressure(l);
    const bool winter = isWinterWork(l.TipoImpianto);
    const ComfortConditions c = comfortConditions(s, winter);
    const ComfortZone zone = comfortZone(zoneRequest(s, winter, patm));
    std::vector<PointComfort> out;
    const std::size_t n = std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti);
    for (std::size_t i = 0; i < n; ++i) {
        const TPunto& p = l.Punti[i];
        if (p.InUso && statoNonCalcolato(l, p))
            continue;
        PointComfort pc;
        pc.index = i;
        pc.result = pointComfort(p, patm, c);
        pc.inZone = pc.result.ok && insidePolygon(zone.vertices, {p.tbs, p.x});
        out.push_back(std::move(pc));
    }
    return out;
}

} // namespace tarvelo
