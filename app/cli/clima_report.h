// What `tarvelo clima` shows of a climate year: the site, the design
// conditions and the months, as text or as JSON.
#pragma once

#include "climate/climate_year.h"
#include "climate/climate_zone.h"
#include "climate/design_values.h"
#include "climate/monthly_table.h"
#include "climate/year_balance.h"

#include <array>
#include <optional>
#include <string>

namespace tarvelo::cli {

struct RiepilogoClima {
    std::string localita; // the site's name, or the file's when it has none
    const AnnoClimatico* anno = nullptr;
    ValoriProgetto progetto;
    std::array<Mese, 12> mesi{};
    std::optional<ConteggioZona> zona;
    std::optional<BilancioAnnuale> impianto; // with --impianto
};

RiepilogoClima riepilogoClima(const AnnoClimatico& anno, const std::string& nomeFile,
                              const std::optional<ZonaClima>& zona);

std::string climaTesto(const RiepilogoClima& r);
std::string climaJson(const RiepilogoClima& r);

} // namespace tarvelo::cli
