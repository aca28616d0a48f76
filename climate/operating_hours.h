// When the unit runs: the days of the week and the hours of the day of a
// plant's schedule, and the day of the week of each climate record.
#pragma once

#include "climate/climate_year.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvelo {

// Days D1..D2 (1 Monday .. 7 Sunday) and hours H1..H2: a record runs when
// its hour ending (1..24) lies in H1+1..H2. 0-0 means every hour, every day.
struct OrarioImpianto {
    int oraInizio = 0, oraFine = 0;
    int giornoInizio = 0, giornoFine = 0;

    bool ogniOra() const { return oraInizio == 0 && oraFine == 0; }
    bool ogniGiorno() const { return giornoInizio == 0 && giornoFine == 0; }
    // `giornoSettimana` 0 (not known): the days are not checked.
    bool inFunzione(const RecordClima& r, int giornoSettimana) const;
};

// Empty when the hours are 0-0 or 0 ≤ H1 < H2 ≤ 24, otherwise why not,
// naming the field as `nome` calls it.
std::string verificaOre(int inizio, int fine, std::string_view nome);
// Empty when the days are 0-0 or 1 ≤ D1 ≤ D2 ≤ 7.
std::string verificaGiorni(int inizio, int fine, std::string_view nome);

// "8-18" into its two whole numbers; nothing for any other text.
std::optional<std::pair<int, int>> leggiIntervallo(std::string_view testo);
// "8-18", "tutte le ore"; "1-5 (lun-ven)", "tutti i giorni".
std::string testoOre(const OrarioImpianto& o);
std::string testoGiorni(const OrarioImpianto& o);

// 1 Monday .. 7 Sunday for "Monday" .. "Sunday" (any case, blanks around);
// 0 for anything else.
int giornoDaNome(std::string_view nome);
// The weekday of a date of the Gregorian calendar, 1 Monday .. 7 Sunday.
int giornoSettimanaData(int anno, int mese, int giorno);
bool annoBisestile(int anno);

// The record's day of the week, counted from the year's known date through
// the dates (a date before it lies in the year after).
int giornoSettimana(const SettimanaClima& s, const RecordClima& r);

// How the days of the week were found, for the texts: empty for an EPW's
// start day, else a note ("dalla colonna anno", or the convention).
std::string notaSettimana(const SettimanaClima& s);

} // namespace tarvelo
