// A plant scheme through a climate year on one thread: 8760 hourly records
// of a year with hot humid summers and cold winters, each record's outdoor
// state run through the scheme (or left out when its season's scheme has
// nothing to do), and everything added up.
#include "climate/climate_reader.h"
#include "climate/year_balance.h"
#include "climate/year_parallel.h"
#include "engine/moist_air.h"
#include "plants/plant_samples.h"
#include "tests/support/synthetic_climate.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

tarvelo::test::ValoriEpw annoContinentale(int i) {
    const double giorno = i / 24.0, ora = i % 24;
    const double tbs = 14 - 14 * std::cos(2 * M_PI * (giorno - 20) / 365) +
                       6 * std::sin(2 * M_PI * (ora - 9) / 24);
    return {tbs, tbs - 5 - 3 * std::sin(2 * M_PI * (ora - 9) / 24) - (i % 7) * 0.3, 999, 101325};
}

tarvelo::EsitoClima annoLetto() {
    return tarvelo::leggiClima(tarvelo::test::annoEpw(annoContinentale, 1, false, 0));
}

// The scheme's sample work on a chart wide enough for the whole year.
tarvelo::TLavoro lavoroDiProva(int tipo) {
    tarvelo::TLavoro l;
    l.TestataChart.tbsMin = -10;
    l.TestataChart.tbsMax = 45;
    l.TestataChart.xMax = 30;
    l.TestataChart.pressure = tarvelo::PatmStandard;
    tarvelo::preparaImpianto(tipo, l, tarvelo::TDefault{});
    return l;
}

// Argument: the scheme, 0..5 for A..F.
void BM_ClimaImpianto(benchmark::State& state) {
    const tarvelo::EsitoClima letto = annoLetto();
    if (!letto.ok || letto.anno.record.size() != 8760) {
        state.SkipWithError("the year was not read whole");
        return;
    }
    const tarvelo::TLavoro l = lavoroDiProva(static_cast<int>(state.range(0)));
    const tarvelo::SchemaAnnuale s = tarvelo::preparaSchemaAnnuale(l);
    long long calcolati = 0, falliti = 0;
    for (auto _ : state) {
        const tarvelo::BilancioAnnuale b = tarvelo::corsaAnnuale(s, letto.anno);
        calcolati = b.calcolati;
        falliti = b.falliti;
        benchmark::DoNotOptimize(b.energia.data());
    }
    state.counters["calcolati"] = static_cast<double>(calcolati);
    state.counters["falliti"] = static_cast<double>(falliti);
    state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_ClimaImpianto)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The synthetic year with part-load control and loads on the load line (UA
// 500 W/K), the scheme of argument 0 (A..F as 0..5), with or without a plate
// recovery and both fans.
void annoRegolato(benchmark::State& state, bool sezioni) {
    const tarvelo::EsitoClima letto = annoLetto();
    if (!letto.ok || letto.anno.record.size() != 8760) {
        state.SkipWithError("the year was not read whole");
        return;
    }
    tarvelo::TLavoro l = lavoroDiProva(static_cast<int>(state.range(0)));
    l.UA = 500;
    l.flgRegolazione = 1;
    if (sezioni) {
        l.RecTipo = 1;
        l.RecEtaT = 0.75;
        l.VentImmDp = 800;
        l.VentImmEta = 0.6;
        l.VentImmMotore = 1;
        l.VentRipDp = 500;
        l.VentRipEta = 0.6;
        l.VentRipMotore = 1;
    }
    const tarvelo::SchemaAnnuale s = tarvelo::preparaSchemaAnnuale(l);
    tarvelo::BilancioAnnuale b;
    for (auto _ : state) {
        b = tarvelo::corsaAnnuale(s, letto.anno);
        benchmark::DoNotOptimize(b.energia.data());
    }
    state.counters["calcolati"] = static_cast<double>(b.calcolati);
    state.counters["progetto"] = static_cast<double>(b.modi[0]);
    state.counters["non_serviti"] = static_cast<double>(b.falliti);
    if (sezioni)
        state.counters["recuperato_kWh"] = b.sezioni.recuperatoKWh;
    state.SetItemsProcessed(state.iterations() * 8760);
}

// The hours the design cannot compute run in another mode, each tried
// after the design. To compare with BM_ClimaImpianto of the scheme.
void BM_ClimaImpiantoRegolazione(benchmark::State& state) {
    annoRegolato(state, false);
}
BENCHMARK(BM_ClimaImpiantoRegolazione)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// With the recovery and the fans: to compare with
// BM_ClimaImpiantoRegolazione. The comparison without the recovery that
// the command adds is a second run of BM_ClimaImpiantoRegolazione.
void BM_ClimaImpiantoRecupero(benchmark::State& state) {
    annoRegolato(state, true);
}
BENCHMARK(BM_ClimaImpiantoRecupero)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The same year as `tarvelo clima --impianto` runs it: blocks of records on
// {1, 2} threads added up in file order, without the CSV. Arguments: the
// scheme, the threads.
void BM_ClimaImpiantoThread(benchmark::State& state) {
    const tarvelo::EsitoClima letto = annoLetto();
    if (!letto.ok || letto.anno.record.size() != 8760) {
        state.SkipWithError("the year was not read whole");
        return;
    }
    const tarvelo::TLavoro l = lavoroDiProva(static_cast<int>(state.range(0)));
    const tarvelo::SchemaAnnuale s = tarvelo::preparaSchemaAnnuale(l);
    const tarvelo::LimitiVerifiche limiti;
    for (auto _ : state) {
        const tarvelo::BilancioAnnuale b = tarvelo::corsaAnnualeInParallelo(
            s, letto.anno, static_cast<int>(state.range(1)), nullptr, limiti);
        benchmark::DoNotOptimize(b.energia.data());
    }
    state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_ClimaImpiantoThread)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({5, 1})
    ->Args({5, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
