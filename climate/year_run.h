// A plant scheme (A..F) through a climate year, one record at a time: the
// record's outdoor state replaces the design's tbsEst and UREst, every
// other input stays as designed, and the scheme is calculated as
// `impianto --csv` calculates a row. Records the season's scheme has nothing
// to do for are left without treatment.
#pragma once

#include "climate/climate_year.h"
#include "document/work_records.h"

#include <string>
#include <vector>

namespace tarvelo {

// A treatment the scheme lists (Reale), in the order of its T{k} columns.
struct TrattamentoSchema {
    int indice = 0; // in TLavoro::Trattamenti, from 0
    std::string etichetta;
    std::uint8_t tipo = 0;
    // Coils give condensate, humidifiers take water.
    bool acqua() const { return tipo == 2 || tipo == 4 || tipo == 6; }
};

// The work as designed, ready to be run record by record; read-only while
// the records are computed, so shared by every thread.
struct SchemaAnnuale {
    TLavoro lavoro;
    double patm = 0; // the work's chart pressure, Pa
    bool estivo = true;
    double tbsInt = 0, xInt = 0; // the room, °C and kg/kg at `patm`
    std::vector<TrattamentoSchema> trattamenti;

    char lettera() const;
};

// Empty when `l` is a plant scheme a year can run through, otherwise why
// not (a sequence of treatments, an unknown kind, a chart pressure out of
// range).
std::string verificaSchemaAnnuale(const TLavoro& l);

// Runs the design once (the thread's Patm restored) to find the listed
// treatments. `l` must pass verificaSchemaAnnuale.
SchemaAnnuale preparaSchemaAnnuale(const TLavoro& l);

enum class StatoRecord { Calcolato, SenzaTrattamento, Errore };

// W, W, kg/s, signed as the treatment holds them.
struct PotenzeTrattamento {
    double Qsen = 0, Qtot = 0, qx = 0;
};

struct EsitoRecordImpianto {
    StatoRecord stato = StatoRecord::SenzaTrattamento;
    int codice = 0;        // CodiceErrore; 0 for a run left with NaN or infinities
    std::string messaggio; // of a failure
    std::vector<PotenzeTrattamento> potenze; // computed: one per listed treatment
};

// Summer schemes (A, B, C) treat outdoor air warmer or more humid than the
// room, winter ones (D, E, F) air colder than the room; both compared at
// the chart pressure the calculation works at.
bool daTrattare(const SchemaAnnuale& s, const RecordClima& r);

// One record: `lavoro` receives the scheme's work with the record's outdoor
// state, calculated when the record is treated. Safe on several threads at
// once, each with its own `lavoro`; the thread's Patm is set for the run
// and restored.
EsitoRecordImpianto calcolaRecord(const SchemaAnnuale& s, const RecordClima& r, TLavoro& lavoro);

} // namespace tarvelo
