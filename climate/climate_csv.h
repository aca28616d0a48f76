// A CSV table of weather records: a header naming `mese`, `giorno`, `ora`,
// `tbs` and one of `UR` (%), `tdp` (°C), `x` (g/kg), optionally `patm` (Pa)
// and `anno` (the first record's year fixes the days of the week);
// separators and decimal comma as in the batches; other columns ignored.
#pragma once

#include "climate/climate_reader.h"
#include "climate/text_lines.h"

#include <string>

namespace tarvelo {

// `intestazione` is the header line just read. Empty when done, otherwise
// the refusal with its line.
std::string leggiCsvClima(RigheTesto& righe, std::string_view intestazione,
                          const PressioneSito& pressione, AnnoClimatico& anno);

// The header's cells name a climate table (at least `tbs` or `mese`).
bool sembraCsvClima(std::string_view intestazione);

} // namespace tarvelo
