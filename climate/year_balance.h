// What a plant scheme does over a climate year: the records by outcome,
// the failures by code, each listed treatment's energy and peak powers,
// month by month. Records are added in file order, so the sums come out
// the same bits whatever computed the records, and however many threads.
#pragma once

#include "climate/year_run.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

// Over the computed records: power × record duration. kWh, kWh, kg.
struct EnergiaTrattamento {
    double QsKWh = 0, QtKWh = 0;
    double acquaKg = 0; // condensate of a coil, water of a humidifier; 0 otherwise
};

// The largest value and the first record that reached it; `mese` 0 when no
// record was computed.
struct PiccoPotenza {
    double W = 0;
    int mese = 0, giorno = 0, ora = 0, minuto = 0;
    // A peak worth a date: a record was computed and the power is not 0 (a
    // treatment that did nothing all year peaks at no particular hour).
    bool datato() const { return mese != 0 && W != 0; }
};

struct PicchiTrattamento {
    PiccoPotenza Qsen, Qtot;
};

// The failures of one code, with the message of the first of them (a
// message names the values of its record).
struct ErroreAnnuale {
    int codice = 0;
    std::string messaggio;
    long long record = 0;
    std::vector<int> mesi; // 1..12, ascending
};

struct MeseImpianto {
    int mese = 0; // 1..12
    long long calcolati = 0, senzaTrattamento = 0, falliti = 0, fuoriOrario = 0;
    std::vector<EnergiaTrattamento> energia; // one per listed treatment
};

inline constexpr std::size_t NumModi = 8; // the ModoRegolazione values

// The unit's recovery and fans over the computed records.
struct SezioniAnnuali {
    bool recupero = false, ventilatori = false;
    double recuperatoKWh = 0;       // the recovery's power on the fresh side
    double preriscaldamentoKWh = 0; // its frost preheat
    double ventilatoriKWh = 0;      // the fans' electric energy
    // Hours with the fresh air around the exchanger whole, in part, and
    // with the frost preheat on.
    double oreBypassTotale = 0, oreBypassParziale = 0, oreAntigelo = 0;
};

// The same year with the same settings through the work without its
// recovery: its listed treatments (the scheme's own, in the same slots)
// and their energies.
struct ConfrontoSenzaRecupero {
    std::vector<TrattamentoSchema> trattamenti;
    std::vector<EnergiaTrattamento> energia;
    long long calcolati = 0, falliti = 0;
};

struct BilancioAnnuale {
    char schema = '?';
    std::vector<TrattamentoSchema> trattamenti;
    // Every record is one of: fuori orario, senza trattamento, calcolato
    // (in some mode), non servito (falliti).
    long long calcolati = 0, senzaTrattamento = 0, falliti = 0, fuoriOrario = 0;
    std::array<long long, NumModi> modi{}; // computed records by ModoRegolazione
    long long fuoriProgetto = 0;           // computed, room off its design state
    long long fuoriComfort = 0;            // computed, room outside the comfort category
    bool comfortGiudicato = false;         // fuoriComfort was counted
    double durataOre = 1;                  // of each record
    // The run's settings, for the texts.
    OrarioImpianto orario;
    bool regolazione = false;
    double UAkWK = 0;
    std::string notaSettimana; // how the days of the week were found; empty: the EPW's

    long long record() const { return calcolati + senzaTrattamento + falliti + fuoriOrario; }
    // The hours the energy totals cover.
    double oreCalcolate() const { return static_cast<double>(calcolati) * durataOre; }
    // The totals leave out hours the unit should have served.
    bool energiaIncompleta() const { return falliti > 0; }
    std::vector<ErroreAnnuale> errori; // by code, ascending
    std::vector<EnergiaTrattamento> energia;
    std::vector<PicchiTrattamento> picchi;
    std::array<MeseImpianto, 12> mesi{};
    SezioniAnnuali sezioni;
    std::optional<ConfrontoSenzaRecupero> senzaRecupero; // filled by the caller
    // The energy of the listed treatment in the year without recovery that
    // sits in the same slot as `t` (none for the sections' own).
    const EnergiaTrattamento* senzaRecuperoDi(const TrattamentoSchema& t) const;
};

class AccumuloAnnuale {
  public:
    AccumuloAnnuale(const SchemaAnnuale& s, double durataOre);
    // In record order.
    void aggiungi(const RecordClima& r, const EsitoRecordImpianto& e);
    void giudicaComfort(bool si) { b_.comfortGiudicato = si; }
    void notaSettimana(std::string nota) { b_.notaSettimana = std::move(nota); }
    BilancioAnnuale bilancio() const;

  private:
    void energia(EnergiaTrattamento& en, const TrattamentoSchema& t, const PotenzeTrattamento& p);
    BilancioAnnuale b_;
    double durataOre_;
    std::map<int, ErroreAnnuale> errori_;
};

// The whole year on this thread; with `comfort`, the hours outside its
// category are counted.
BilancioAnnuale corsaAnnuale(const SchemaAnnuale& s, const AnnoClimatico& anno,
                             const ComfortSettings* comfort = nullptr);

} // namespace tarvelo
