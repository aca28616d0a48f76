// What the EPW and CSV readers share: the checks of each record's date and
// of the file's length, and the state of every record kept.
#pragma once

#include "climate/climate_year.h"
#include "climate/record_state.h"

#include <map>
#include <string>
#include <string_view>

namespace tarvelo {

inline constexpr long long MaxRecordClima = 600000;

struct DataRecord {
    int mese = 0, giorno = 0, ora = 0, minuto = 0;
};

class RaccoltaRecord {
  public:
    // `oraMinima`: 1 for EPW (hours 1..24), 0 for CSV (0..24 both read).
    // `perOra`: the most records one hour may hold, 0 for any number.
    RaccoltaRecord(AnnoClimatico& anno, int oraMinima, int perOra)
        : anno_(anno), oraMinima_(oraMinima), perOra_(perOra) {}

    // Empty when the record is taken (kept, or counted as left out);
    // otherwise why the file is refused, without the line number.
    std::string aggiungi(long long riga, const DataRecord& data, const MisuraClima& misura);
    // The records most hours hold (the larger of two as common): an hour
    // listed twice at a change of clock, or one record missing, does not
    // change the duration of every record.
    int perOraTipico() const;
    // With one record in most hours, the hours from one record to the next
    // that most records keep (3 for a file every three hours); otherwise 1.
    int oreTraRecordTipiche() const;

  private:
    // Flags a computed record whose dry bulb moved by more than
    // SaltoSospettoK within an hour of the computed record before it.
    void segnalaSalto(long long riga, const DataRecord& d, double tbs);

    AnnoClimatico& anno_;
    int oraMinima_, perOra_;
    long long letti_ = 0;
    long long chiavePrecedente_ = -1;
    int nellOra_ = 0;
    int oraPrecedente_ = -1; // mese, giorno and ora packed
    int oraDellAnnoPrecedente_ = -1;
    // The previous computed record's time in minutes of the year; whether
    // it was flagged for a jump, and the dry bulb before that jump.
    long long minutoPrecedente_ = 0;
    bool saltoAperto_ = false;
    double tbsPrimaDelSalto_ = 0;
    // How many hours held n records; how many steps between two hours
    // with records were n hours long.
    std::map<int, long long> oreConRecord_, passiOre_;
};

// A field that must hold a whole number (a date's); false for any other
// text.
bool interoCampo(std::string_view cella, char separatore, int& valore);

} // namespace tarvelo
