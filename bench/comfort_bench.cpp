// Thermal comfort: one PMV, over a spread of rooms, and one comfort zone as
// the chart draws it (30 steps of humidity ratio, category II).
#include "comfort/comfort_zone.h"
#include "comfort/pmv_model.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tarvelo;

// 16–30 °C air, radiant within ±2 K, 20–80 % UR, still to brisk air, light
// and heavy clothing: 840 rooms.
const std::vector<PmvInputs>& rooms() {
    static const std::vector<PmvInputs> r = [] {
        std::vector<PmvInputs> v;
        for (int t = 16; t <= 30; ++t)
            for (int u = 20; u <= 80; u += 10)
                for (double vel : {0.05, 0.1, 0.3, 0.6})
                    for (double clo : {0.5, 1.0}) {
                        PmvInputs in;
                        in.airTemperature = t;
                        in.radiantTemperature = t + (u % 20 == 0 ? 2.0 : -2.0);
                        in.airSpeed = vel;
                        in.vapourPressure = u / 100.0 * PressSat(t);
                        in.clo = clo;
                        v.push_back(in);
                    }
        return v;
    }();
    return r;
}

void BM_PMV(benchmark::State& state) {
    const auto& r = rooms();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePmv(r[i]).pmv);
        if (++i == r.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// 0: the summer zone; 1: the winter zone with relative humidity 30–70 %
// (corners solved where the bounds cut in); 2: the summer zone at 1500 m.
void BM_ZonaComfort(benchmark::State& state) {
    ZoneRequest r;
    if (state.range(0) == 1) {
        r.conditions.clo = WinterClo;
        r.humidity.URMin = 30;
        r.humidity.URMax = 70;
    } else if (state.range(0) == 2) {
        r.patm = pressureFromAltitude(1500.0);
    }
    for (auto _ : state) {
        const ComfortZone z = comfortZone(r);
        benchmark::DoNotOptimize(z.vertices.data());
        if (z.empty())
            state.SkipWithError("empty zone");
    }
}

} // namespace

BENCHMARK(BM_PMV);
BENCHMARK(BM_ZonaComfort)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
