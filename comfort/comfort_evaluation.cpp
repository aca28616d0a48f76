/*
 * Evaluates the thermal comfort of one set of PMV inputs. Inputs that cannot be computed with are
 * refused first. Otherwise the PMV model runs, and a finite result is filled with PMV, PPD,
 * category and validity warnings. The air-state overload builds those inputs from the state and
 * the room conditions, then delegates.
 */
#include "comfort/comfort_evaluation.h"

#include "comfort/comfort_validity.h"

#include <cmath>

namespace tarvelo {

bool isWinterWork(int plantType) {
    return plantType >= 3 && plantType <= 5;
}

ComfortResult evaluateComfort(const PmvInputs& in) {
    ComfortResult r;
    r.inputs = in;
    if (std::string e = checkPmvInputs(in); !e.empty()) {
        r.error = std::move(e);
        return r;
    }
    const PmvResult p = computePmv(in);
    // A non-finite PMV becomes an error rather than a result, which categoryOf would otherwise
    // report as category None, the same as mere discomfort.
    if (!std::isfinite(p.pmv)) {
        r.error = "il calcolo del PMV non dà un valore numerico";
        return r;
    }
    r.ok = true;
    r.pmv = p.pmv;
    r.ppd = p.ppd;
    r.category = categoryOf(p.pmv);
    r.warnings = validityWarnings(in);
    if (!p.converged)
        r.warnings.push_back("la temperatura superficiale degli abiti non converge: PMV "
                             "approssimato");
    return r;
}

ComfortResult evaluateComfort(const StatoAria& state, const ComfortConditions& c) {
    PmvInputs in;
    in.airTemperature = state.tbs;
    in.radiantTemperature = c.radiantFor(state.tbs);
    in.airSpeed = c.airSpeed;
    in.vapourPressure = state.Pv;
    in.met = c.met;
    in.clo = c.clo;
    return evaluateComfort(in);
}

} // namespace tarvelo
