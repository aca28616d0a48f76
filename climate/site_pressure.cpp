/*
 * Sets the site pressure and elevation of an AnnoClimatico from the first source available: the
 * user's pressure, then the user's elevation, then the file's elevation, else the standard
 * pressure at elevation 0. The two fields are set together, one derived from the other, so they
 * agree. A value that fails its check returns the message and leaves anno unchanged.
 */
#include "climate/site_pressure.h"

#include "engine/altitude.h"
#include "engine/moist_air.h"

#include <cmath>

namespace tarvelo {

std::string fissaPressioneSito(const PressioneSito& p, double quotaFile, AnnoClimatico& anno) {
    if (p.patm) {
        if (std::string m = verificaPressione(*p.patm); !m.empty())
            return m;
        anno.patmSito = *p.patm;
        anno.quotaSito = altitudeFromPressure(*p.patm);
        return {};
    }
    // The user's elevation wins over the file's; a NaN quotaFile counts as no elevation.
    const std::optional<double> quota = p.quota                 ? p.quota
                                        : std::isnan(quotaFile) ? std::nullopt
                                                                : std::optional(quotaFile);
    if (!quota) {
        anno.patmSito = PatmStandard;
        anno.quotaSito = 0;
        return {};
    }
    if (std::string m = verificaQuota(*quota); !m.empty())
        return m;
    anno.quotaSito = *quota;
    anno.patmSito = pressureFromAltitude(*quota);
    return {};
}

} // namespace tarvelo
