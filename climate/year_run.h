// A plant scheme (A..F) through a climate year, one record at a time: the
// record's outdoor state replaces the design's tbsEst and UREst, the
// sensible load follows the zone's load line (Csens + UA·Δt), every other
// input stays as designed, and the scheme is calculated as `impianto --csv`
// calculates a row (with part-load control, as `impianto --regolazione`).
// Records outside the running hours are "fuori orario"; records the
// season's scheme has nothing to do for are left without treatment.
#pragma once

#include "climate/climate_year.h"
#include "climate/operating_hours.h"
#include "comfort/comfort_evaluation.h"
#include "comfort/comfort_settings.h"
#include "document/work_records.h"
#include "plants/regolazione.h"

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
    // The work's year settings, which the command line and the window may
    // change before the run.
    OrarioImpianto orario;
    bool regolazione = false; // part-load control where the design fails
    bool recupero = false;    // the work has a heat recovery
    bool ventilatori = false; // and fans with a pressure rise

    char lettera() const;
    // The load line's slope, kW/K (0: the design's loads every hour).
    double UAkWK() const;
};

// A room state counts as off its design beyond these.
inline constexpr double TolleranzaProgettoK = 0.5;
inline constexpr double TolleranzaProgettoUR = 5.0; // % of relative humidity

// Empty when `l` is a plant scheme a year can run through, otherwise why
// not (a sequence of treatments, an unknown kind, a chart pressure out of
// range).
std::string verificaSchemaAnnuale(const TLavoro& l);

// Runs the design once (the thread's Patm restored) to find the listed
// treatments. `l` must pass verificaSchemaAnnuale.
SchemaAnnuale preparaSchemaAnnuale(const TLavoro& l);

// Errore: an hour no mode computes ("non servito").
enum class StatoRecord { Calcolato, SenzaTrattamento, Errore, FuoriOrario };

// W, W, kg/s, signed as the treatment holds them.
struct PotenzeTrattamento {
    double Qsen = 0, Qtot = 0, qx = 0;
};

struct EsitoRecordImpianto {
    StatoRecord stato = StatoRecord::SenzaTrattamento;
    int codice = 0;        // CodiceErrore; 0 for a run left with NaN or infinities
    std::string messaggio; // of a failure
    std::vector<PotenzeTrattamento> potenze; // computed: one per listed treatment
    // Computed: how the unit ran and the room it reached (°C, %).
    ModoRegolazione modo = ModoRegolazione::Progetto;
    double tbsAmb = 0, URAmb = 0;
    bool fuoriProgetto = false; // the room beyond the tolerances of its design state
    bool fuoriComfort = false;  // judged by the caller (GiudizioComfort)
    // Computed, with the unit's recovery and fans: the recovery's power (W,
    // fresh side), the share of fresh air it bypassed (0..1), its frost
    // preheat (W), and the fans' electric power (W).
    double recuperoW = 0, bypass = 0, preriscaldamentoW = 0, ventilatoriW = 0;
};

// The room reached judged as the comfort core judges the room of a work:
// outside the category of the settings by its PMV, or outside the zones'
// humidity limits.
class GiudizioComfort {
  public:
    GiudizioComfort(const SchemaAnnuale& s, const ComfortSettings& c);
    bool fuori(double tbs, double URPercento) const;

  private:
    ComfortSettings settings_;
    ComfortConditions condizioni_;
    double patm_;
};

// Summer schemes (A, B, C) treat outdoor air warmer or more humid than the
// room, winter ones (D, E, F) air colder than the room; both compared at
// the chart pressure the calculation works at.
bool daTrattare(const SchemaAnnuale& s, const RecordClima& r);

// One record: `lavoro` receives the scheme's work with the record's outdoor
// state and its hour's sensible load, calculated when the record is treated.
// `giornoSettimana` 1..7 (0: not known, the days are not checked). Safe on
// several threads at once, each with its own `lavoro`; the thread's Patm is
// set for the run and restored.
EsitoRecordImpianto calcolaRecord(const SchemaAnnuale& s, const RecordClima& r, TLavoro& lavoro,
                                  int giornoSettimana = 0);

} // namespace tarvelo
