// Climate files made up for tests and benchmarks: an EPW header and records
// built from a function of the record's index, so that their statistics are
// known by construction.
#pragma once

#include <array>
#include <charconv>
#include <functional>
#include <string>

namespace tarvelo::test {

// The values of one record as written: dry bulb, dew point, relative
// humidity, station pressure (the file's marks for missing values allowed).
struct ValoriEpw {
    double tbs = 20, tdp = 10, UR = 50, patm = 101325;
};

inline std::string numeroEpw(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

inline std::string intestazioneEpw(int perOra = 1, double quota = 0,
                                   const std::string& citta = "Roma") {
    return "LOCATION," + citta + ",LAZ,ITA,Sintetico,162420,41.80,12.23,1.0," + numeroEpw(quota) +
           "\n"
           "DESIGN CONDITIONS,0\n"
           "TYPICAL/EXTREME PERIODS,0\n"
           "GROUND TEMPERATURES,0\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
           "COMMENTS 1,fatto per le prove\n"
           "COMMENTS 2,\n"
           "DATA PERIODS,1," +
           std::to_string(perOra) + ",Data,Sunday, 1/ 1,12/31\n";
}

inline std::string rigaEpw(int anno, int mese, int giorno, int ora, int minuto,
                           const ValoriEpw& v) {
    std::string r = std::to_string(anno) + "," + std::to_string(mese) + "," +
                    std::to_string(giorno) + "," + std::to_string(ora) + "," +
                    std::to_string(minuto) +
                    ",?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9," + numeroEpw(v.tbs) +
                    "," + numeroEpw(v.tdp) + "," + numeroEpw(v.UR) + "," + numeroEpw(v.patm);
    // The radiation, wind, sky and precipitation fields, not read.
    for (int i = 0; i < 25; ++i)
        r += ",0";
    return r + "\n";
}

// A whole year, `perOra` records an hour, the i-th (from 0) with valori(i).
inline std::string annoEpw(const std::function<ValoriEpw(int)>& valori, int perOra = 1,
                           bool bisestile = false, double quota = 0) {
    static constexpr std::array<int, 12> giorni = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string t = intestazioneEpw(perOra, quota);
    int i = 0;
    for (int m = 1; m <= 12; ++m) {
        const int ultimo = giorni[static_cast<std::size_t>(m - 1)] + (bisestile && m == 2 ? 1 : 0);
        for (int g = 1; g <= ultimo; ++g)
            for (int o = 1; o <= 24; ++o)
                for (int k = 1; k <= perOra; ++k)
                    t += rigaEpw(bisestile ? 2024 : 2023, m, g, o, 60 * k / perOra, valori(i++));
    }
    return t;
}

// 8760 dry bulbs k·0.005 - 20 °C (k = 0..8759), each once, in a scrambled
// order; the dew point 5 K below. Sorted from the highest, the i-th is
// (8759 - i)·0.005 - 20.
inline ValoriEpw scalaMescolata(int i) {
    const int k = static_cast<int>((static_cast<long long>(i) * 7919) % 8760);
    const double tbs = k * 0.005 - 20;
    return {tbs, tbs - 5, 999, 101325};
}

} // namespace tarvelo::test
