// `tarvelo clima FILE`: a climate file's site, design conditions and months,
// and the records inside a zone of the chart.
#pragma once

#include "chart/chart_services.h"

#include <iosfwd>
#include <span>
#include <string>

namespace tarvelo::cli {

int runClima(std::span<const std::string> args, const std::string& dataFolder, ChartServices* chart,
             std::ostream& out, std::ostream& err);

const char* climaHelp();

} // namespace tarvelo::cli
