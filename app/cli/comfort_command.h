// `tarvelo comfort`: PMV, PPD and category of an air state, or the comfort
// zone of a category on the chart.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace tarvelo::cli {

int runComfort(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tarvelo::cli
