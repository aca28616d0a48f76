// The records of a climate year counted over the cells of a grid on the
// chart, for drawing their density.
#pragma once

#include "climate/climate_year.h"

#include <string>
#include <vector>

namespace tarvelo {

// Dry bulb along the columns, humidity ratio along the rows, from the
// minimum up. °C and kg/kg.
struct GrigliaClima {
    double tbsMin = 0, tbsMax = 0;
    int colonne = 0;
    double xMin = 0, xMax = 0;
    int righe = 0;
};

// Empty when usable (1..10000 cells each way, finite ranges that grow),
// otherwise why not.
std::string verificaGriglia(const GrigliaClima& g);

struct IstogrammaClima {
    GrigliaClima griglia;
    // righe × colonne counts, row by row from xMin. A cell holds its lower
    // edges; the grid's upper edges belong to the last cells.
    std::vector<long long> conteggi;
    long long fuori = 0;   // records outside the grid
    long long massimo = 0; // the fullest cell's count

    long long cella(int colonna, int riga) const {
        return conteggi[static_cast<std::size_t>(riga) * static_cast<std::size_t>(griglia.colonne) +
                        static_cast<std::size_t>(colonna)];
    }
};

// An unusable grid gives an empty histogram with every record outside.
IstogrammaClima istogramma(const AnnoClimatico& anno, const GrigliaClima& griglia);

// The dry bulbs in 1 K classes: class i holds primo + i <= tbs < primo + i + 1.
struct FrequenzeTbs {
    int primo = 0; // °C, the lowest record's floor
    std::vector<long long> conteggi;
};
FrequenzeTbs frequenzeTbs(const AnnoClimatico& anno);

} // namespace tarvelo
