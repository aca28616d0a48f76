/*
 * Prepares a work as a SchemaAnnuale and computes single climate records through it.
 * preparaSchemaAnnuale runs the design once to list the real treatments and to read the room
 * humidity at the work's pressure. calcolaRecord copies the work, swaps in the record's outdoor
 * state and load, calculates it, and collects the powers per listed treatment. Each psychrometric
 * call runs inside a PressioneDelCalcolo, so the thread's Patm is the scheme's only for that
 * scope.
 */
#include "climate/year_run.h"

#include "treatments/treatment_defaults.h"

#include "comfort/comfort_category.h"
#include "comfort/work_comfort.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "engine/state_solver.h"
#include "plants/plant_calc.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// A pressure of 0 or below falls back to the standard one.
double pressioneSchema(const TLavoro& l) {
    return l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
}

// The engine reads the thread's Patm: set for a scope, then given back.
class PressioneDelCalcolo {
  public:
    // Not copyable, so the saved pressure is restored exactly once.
    explicit PressioneDelCalcolo(double patm) : prima_(Patm) { Patm = patm; }
    ~PressioneDelCalcolo() { Patm = prima_; }
    PressioneDelCalcolo(const PressioneDelCalcolo&) = delete;
    PressioneDelCalcolo& operator=(const PressioneDelCalcolo&) = delete;

  private:
    double prima_;
};

// Relative humidity arrives in percent and the engine takes a fraction. The result depends on the
// Patm in force, so callers set it first.
double umiditaSpecifica(double tbs, double URPercento) {
    double x = 0, h = 0, vd = 0;
    XHVdaTbsUR(tbs, URPercento / 100.0, x, h, vd);
    return x;
}

// A label may break its line on the chart; the tables want it on one.
std::string suUnaRiga(const std::string& t) {
    // A CR LF pair gives one space: CR adds it and LF finds a space already there, so
    // "Batteria\r\nfredda" becomes "Batteria fredda". A leading break adds nothing.
    std::string r;
    for (const char c : t) {
        const bool a_capo = c == '\r' || c == '\n';
        if (!a_capo)
            r += c;
        else if (!r.empty() && r.back() != ' ')
            r += ' ';
    }
    return r;
}

bool daTrattareQui(const SchemaAnnuale& s, const RecordClima& r) {
    // Winter treats only air strictly colder than the room. Summer also treats air at or below
    // room temperature when it carries more moisture than the room.
    if (!s.estivo)
        return r.tbs < s.tbsInt;
    return r.tbs > s.tbsInt || umiditaSpecifica(r.tbs, r.UR) > s.xInt;
}

} // namespace

char SchemaAnnuale::lettera() const {
    return letteraImpianto(lavoro.TipoImpianto);
}

double SchemaAnnuale::UAkWK() const {
    // The slope of the load line as the plants compute it, whatever unit
    // the record keeps UA in.
    const double t = lavoro.tbsEst;
    // The load difference over one kelvin, stepped up from tbsEst in summer and down in winter.
    return estivo ? caricoSensibile(lavoro, t + 1) - caricoSensibile(lavoro, t)
                  : caricoSensibile(lavoro, t - 1) - caricoSensibile(lavoro, t);
}

GiudizioComfort::GiudizioComfort(const SchemaAnnuale& s, const ComfortSettings& c)
    : settings_(c), condizioni_(workConditions(c, s.lavoro)), patm_(s.patm) {}

bool GiudizioComfort::fuori(double tbs, double URPercento) const {
    const PressioneDelCalcolo pressione(patm_);
    TPunto p;
    p.tbs = tbs;
    p.x = umiditaSpecifica(tbs, URPercento);
    const ComfortResult r = pointComfort(p, patm_, condizioni_);
    // With ComfortCategory::None the PMV limit is infinite, so only a failed evaluation or a
    // humidity message marks the room as outside.
    return !r.ok || std::abs(r.pmv) > pmvLimit(settings_.category) ||
           !humidityOutside(p.x, URPercento, settings_.humidity).empty();
}

std::string verificaSchemaAnnuale(const TLavoro& l) {
    if (l.TipoImpianto == 6)
        return "il lavoro è una sequenza di trattamenti, non uno schema d'impianto (A..F)";
    if (l.TipoImpianto > 6)
        return "tipo di lavoro sconosciuto (TipoImpianto " + std::to_string(l.TipoImpianto) +
               "): non uno schema d'impianto (A..F)";
    // Pressure 0 is not checked, because it selects the standard pressure.
    if (l.TestataChart.pressure != 0)
        if (std::string m = verificaPressione(l.TestataChart.pressure); !m.empty())
            return "il diagramma del lavoro non è utilizzabile: " + m;
    return {};
}

SchemaAnnuale preparaSchemaAnnuale(const TLavoro& l) {
    SchemaAnnuale s;
    s.lavoro = l;
    s.patm = pressioneSchema(l);
    // Types up to 2 run as summer schemes.
    s.estivo = l.TipoImpianto <= 2;
    s.tbsInt = l.tbsInt;
    const PressioneDelCalcolo pressione(s.patm);
    s.xInt = umiditaSpecifica(l.tbsInt, l.URInt);
    s.orario = {l.oraInizio, l.oraFine, l.giornoInizio, l.giornoFine};
    s.regolazione = l.flgRegolazione != 0;
    s.recupero = l.RecTipo > 0;
    s.ventilatori = l.VentImmDp > 0 || l.VentRipDp > 0;
    // The listed treatments as the design lays them out: the columns of
    // `impianto --csv`.
    TLavoro progetto = l;
    // The design runs on a copy, so s.lavoro keeps its inputs untouched for every record.
    TracciaDettagli traccia;
    CalcolaImpianto(progetto, traccia);
    const int n = std::min<int>(progetto.NumTrattamenti, static_cast<int>(TLavoro::MaxTrattamenti));
    for (int k = 0; k < n; ++k) {
        const TTrattamento& t = progetto.Trattamenti[static_cast<std::size_t>(k)];
        // Only real treatments are listed, each with its slot k, so the listed indices may skip.
        if (t.Reale)
            s.trattamenti.push_back({k, suUnaRiga(t.Etichetta.testo()), t.Tipo});
    }
    return s;
}

bool daTrattare(const SchemaAnnuale& s, const RecordClima& r) {
    const PressioneDelCalcolo pressione(s.patm);
    return daTrattareQui(s, r);
}

EsitoRecordImpianto calcolaRecord(const SchemaAnnuale& s, const RecordClima& r, TLavoro& lavoro,
                                  int giornoSettimana) {
    const PressioneDelCalcolo pressione(s.patm);
    // Reset from the scheme on every call, and given the outdoor state before the hour check, so
    // even an out-of-hours record leaves lavoro holding its own state.
    lavoro = s.lavoro;
    lavoro.tbsEst = r.tbs;
    lavoro.UREst = r.UR;
    EsitoRecordImpianto e;
    if (!s.orario.inFunzione(r, giornoSettimana)) {
        e.stato = StatoRecord::FuoriOrario;
        return e;
    }
    if (!daTrattareQui(s, r))
        return e;
    // The hour's sensible load on the zone's load line; the latent load
    // stays the design one. With UA = 0 it is Csens to the bit.
    if (s.lavoro.UA != 0)
        lavoro.Csens = caricoSensibile(s.lavoro, r.tbs);
    TracciaDettagli traccia;
    EsitoRegolazione esito;
    if (s.regolazione) {
        esito = CalcolaImpiantoRegolato(lavoro, traccia);
    } else {
        esito.esito = CalcolaImpianto(lavoro, traccia);
        esito.tbsAmb = lavoro.tbsInt;
        esito.URAmb = lavoro.URInt;
    }
    e.codice = esito.esito.codice;
    if (e.codice != 0) {
        e.stato = StatoRecord::Errore;
        e.messaggio = MessaggioErrore(lavoro);
        return e;
    }
    // A zero error code with non-finite values still counts as a failure, and its code stays 0.
    if (!valoriFiniti(lavoro)) {
        e.stato = StatoRecord::Errore;
        e.messaggio = "il calcolo dà valori non numerici (NaN o infiniti)";
        return e;
    }
    e.stato = StatoRecord::Calcolato;
    e.modo = esito.modo;
    e.tbsAmb = esito.tbsAmb;
    e.URAmb = esito.URAmb;
    // Example: a design of 26 °C and 50 % reached as 26.4 °C and 56 % is 0.4 K inside 0.5 K but 6
    // points over 5 %, so it is off design.
    e.fuoriProgetto = !(std::abs(e.tbsAmb - s.lavoro.tbsInt) <= TolleranzaProgettoK &&
                        std::abs(e.URAmb - s.lavoro.URInt) <= TolleranzaProgettoUR);
    if (s.recupero || s.ventilatori) {
        const int n =
            std::min<int>(lavoro.NumTrattamenti, static_cast<int>(TLavoro::MaxTrattamenti));
        for (int k = 0; k < n; ++k) {
            const TTrattamento& t = lavoro.Trattamenti[static_cast<std::size_t>(k)];
            if (t.Tipo == TipoRecupero) {
                e.recuperoW += t.Qtot;
                // Powers are summed over every recovery and fan, while the bypass share is the
                // last recovery's. potenza is multiplied by 1000 to give W.
                e.bypass = t.Dati.perc1 / 100.0;
                e.preriscaldamentoW += t.Dati.potenza * 1000.0;
            } else if (t.Tipo == TipoVentilatore) {
                e.ventilatoriW += t.Dati.potenza * 1000.0;
            }
        }
    }
    e.potenze.reserve(s.trattamenti.size());
    for (const TrattamentoSchema& t : s.trattamenti) {
        const TTrattamento& c = lavoro.Trattamenti[static_cast<std::size_t>(t.indice)];
        e.potenze.push_back({c.Qsen, c.Qtot, c.qx});
    }
    return e;
}

} // namespace tarvelo
