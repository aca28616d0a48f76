// A year (or any run) of weather records read from a climate file, each
// with its complete air state, and what was left out of it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvelo {

// The site as the file describes it; an EPW's LOCATION line. A CSV file
// names no site: the texts stay empty and the numbers NaN.
struct SitoClima {
    std::string citta, regione, paese, fonte, stazione;
    double latitudine, longitudine, fusoOrario; // degrees, degrees, hours from UTC
    double quota;                               // m
};

// One record with its state. `riga` is its line in the file, from 1.
struct RecordClima {
    int mese = 0, giorno = 0, ora = 0, minuto = 0;
    long long riga = 0;
    // °C, % (UR), kg/kg, J/kg, °C, °C, Pa: the state's units.
    double tbs = 0, UR = 0, x = 0, h = 0, tbu = 0, tdp = 0, patm = 0;
};

// A record left out because the engine cannot compute its state.
struct RecordFuoriCampo {
    long long riga = 0;
    std::string motivo;
};

// A record computed and kept, but unlikely as measured: a dry bulb that
// moves by more than 15 K within an hour of the record before (a spike
// flags only its record, not the return), or a dew point above the dry
// bulb by no more than the rounding tolerance (taken as saturated air;
// beyond the tolerance the record is left out as supersaturated).
struct RecordSospetto {
    enum class Tipo { Salto, Rugiada };
    Tipo tipo = Tipo::Salto;
    long long riga = 0;
    std::size_t indice = 0; // in AnnoClimatico::record, while it holds every record
    int mese = 0, giorno = 0, ora = 0, minuto = 0;
    // Salto: the dry bulb before and this one's; Rugiada: the dew point
    // the record gives and its dry bulb. °C.
    double da = 0, a = 0;
};

// The largest change of dry bulb within an hour taken as measured, K.
inline constexpr double SaltoSospettoK = 15.0;
// How far a dew point may lie above its dry bulb and still be read as
// saturated air: the rounding of two values written with one decimal.
inline constexpr double TolleranzaRugiadaK = 0.1;

// How the records' days of the week are known: the weekday of one date
// (the first record's), counted on through the records' dates.
struct SettimanaClima {
    // An EPW's DATA PERIODS start day; a CSV's `anno` column; neither: the
    // convention of a year starting on Monday 1 January.
    enum class Origine { Epw, Anno, Convenzione };
    Origine origine = Origine::Convenzione;
    int giorno = 1; // 1 Monday .. 7 Sunday, of the date below
    int mese = 1, giornoMese = 1;
    bool bisestile = false; // the dates count a 29 February
};

struct AnnoClimatico {
    enum class Formato { Epw, Csv };
    Formato formato = Formato::Epw;
    SitoClima sito;
    // The pressure of the records that give none and of the site's design
    // humidity ratio, with the elevation it stands for.
    double patmSito = 0, quotaSito = 0;
    SettimanaClima settimana;
    int recordPerOra = 1;
    int oreTraRecord = 1;            // a file sparser than hourly: one record every n hours
    std::vector<RecordClima> record; // in file order
    long long mancanti = 0;          // records without dry bulb or humidity
    std::vector<RecordFuoriCampo> fuoriCampo;
    std::vector<RecordSospetto> sospetti; // in file order
    // The suspicious records were taken out of `record` (escludiSospetti).
    bool sospettiEsclusi = false;
    long long sospettiScartati = 0; // records taken out with them

    long long scartati() const {
        return mancanti + static_cast<long long>(fuoriCampo.size()) + sospettiScartati;
    }
    // How long each record stands for, in hours.
    double durataOre() const { return static_cast<double>(oreTraRecord) / recordPerOra; }
};

} // namespace tarvelo
