// The records of a climate year flagged as suspicious (RecordSospetto):
// how they read, and the year without them when the user leaves them out.
#pragma once

#include "climate/climate_year.h"

#include <string>

namespace tarvelo {

// "riga 4321 (12/7 ore 14): salto di 19.0 K in un'ora (da 20.0 a 1.0 °C)",
// with `decimale` as the decimal separator.
std::string testoSospetto(const RecordSospetto& s, char decimale = '.');

// Takes the suspicious records out of `record`, counted among the left out
// (sospettiScartati); the list of them stays. Once only: a second call
// changes nothing.
void escludiSospetti(AnnoClimatico& anno);

} // namespace tarvelo
