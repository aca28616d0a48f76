/*
 * Checks a treatment's inputs, and the points it computed, against the ranges the calculations and
 * a work file accept, and returns the first message found or an empty string. verificaDati picks
 * the kind's check. Each check tests the temperatures first, then the humidities that depend on
 * them, then the flows, powers and modes that the chosen mode actually uses. The recovery and the
 * fan also run their own calculation, so that its refusal becomes the message. verificaPunto does
 * the same for a computed point, then checks that its numbers are valid.
 */
#include "treatments/treatment_bounds.h"

#include "document/work_record_ops.h"
#include "engine/air_state.h"
#include "engine/decimal_text.h"
#include "engine/moist_air.h"
#include "treatments/coil_solver.h"
#include "treatments/input_range.h"
#include "treatments/recovery_fan_record.h"
#include "treatments/treatment_calc.h"
#include "treatments/treatment_defaults.h"

#include <cmath>

namespace tarvelo {

namespace {

// The message starts as name, " = ", the value and the unit, e.g. "tbs1 = 250.00 °C"; each check
// appends its range in brackets.
std::string valore(const char* nome, double v, const char* unita) {
    return std::string(nome) + " = " + FloatToStrFixed(v, 15, 2) + unita;
}

// Each check gives the message of its quantity, or nothing when inside.
std::string temperatura(const char* nome, double t) {
    // A NaN fails both comparisons, so it gets the message too.
    if (t >= TemperaturaMinima && t <= TemperaturaMassima)
        return {};
    return valore(nome, t, " °C") + " (da -100 a 200 °C)";
}

// A relative humidity in % at the dry bulb t, already checked.
std::string umiditaRelativa(const char* nome, double ur, double t) {
    // Written as a negation so that a NaN humidity is also refused.
    if (!(ur >= 0.0))
        return valore(nome, ur, " %") + " (non può essere negativa)";
    // The vapour pressure ur/100·PressSat(t) must stay below Patm. Because PressSat is evaluated
    // at t, callers must check t first.
    if (!(ur / 100.0 * PressSat(t) < Patm))
        return valore(nome, ur, " %") + " (la pressione del vapore supererebbe quella atmosferica)";
    return {};
}

// A humidity ratio in g/kg.
std::string titolo(const char* nome, double x) {
    // x is in g/kg here; callers multiply a stored kg/kg by 1000.
    if (x >= 0.0 && x <= UmiditaMassima)
        return {};
    return valore(nome, x, " g/kg") + " (da 0 a 1000 g/kg)";
}

// A flow in kg/s, a power in kW: finite and not beyond the limit either
// way (their signs are the calculations' own checks).
std::string portata(const char* nome, double q) {
    // fabs lets either sign through up to the limit, while a NaN fails the comparison.
    if (std::fabs(q) <= PortataMassima)
        return {};
    return valore(nome, q, " kg/s") + " (al massimo 1000000000 kg/s)";
}
std::string potenza(const char* nome, double p) {
    if (std::fabs(p) <= PotenzaMassima)
        return {};
    return valore(nome, p, " kW") + " (al massimo 1000000000 kW)";
}

std::string percentuale(const char* nome, double p) {
    if (p >= 0.0 && p <= 100.0)
        return {};
    return valore(nome, p, " %") + " (da 0 a 100 %)";
}

// The first message of a list of checks, in the order of the fields.
std::string primo(std::initializer_list<std::string> controlli) {
    // Every message in the list is already built when this runs; only the order decides which one
    // is returned.
    for (const std::string& m : controlli)
        if (!m.empty())
            return m;
    return {};
}

std::string miscela(const TDatiTrattamento& d) {
    // Temperatures come first because the humidity checks evaluate PressSat at them.
    if (std::string m = primo({temperatura("tbs1", d.tbs1), temperatura("tbs2", d.tbs2)});
        !m.empty())
        return m;
    // The flows checked follow modoMiscela: mode 0 checks perc1 and port3, mode 1 checks port3 and
    // port1, mode 2 checks port1 and port2.
    return primo({umiditaRelativa("UR1", d.UR1, d.tbs1), umiditaRelativa("UR2", d.UR2, d.tbs2),
                  d.modoMiscela == 0 ? percentuale("perc1", d.perc1) : std::string(),
                  d.modoMiscela != 2 ? portata("port3", d.port3) : std::string(),
                  d.modoMiscela != 0 ? portata("port1", d.port1) : std::string(),
                  d.modoMiscela == 2 ? portata("port2", d.port2) : std::string()});
}

std::string riscaldamentoRaffreddamento(const TDatiTrattamento& d) {
    if (std::string m = primo({temperatura("tbs1", d.tbs1), temperatura("tbs2", d.tbs2)});
        !m.empty())
        return m;
    // modoPotenza 2 skips the flow, mode 1 skips the power, and mode 0 checks both.
    return primo({umiditaRelativa("UR1", d.UR1, d.tbs1),
                  d.modoPotenza != 2 ? portata("portata", d.portata) : std::string(),
                  d.modoPotenza != 1 ? potenza("potenza", d.potenza) : std::string()});
}

std::string umidificazione(const TDatiTrattamento& d) {
    // Set by its saturation efficiency, the outlet's x is a result.
    const bool daEfficienza = d.vapore == 0 && d.modoUmidificazione == 1;
    // For this kind, UR1 holds x1 and tbs2 holds x2, both in g/kg, which is why they go through
    // titolo and not through the temperature or RH checks.
    return primo({temperatura("tbs1", d.tbs1), titolo("x1", d.UR1),
                  daEfficienza ? std::string() : titolo("x2", d.tbs2),
                  temperatura("tMezzo", d.tMezzo), portata("portata", d.portata),
                  d.modoUmidificazione > 1
                      ? fuoriCampoSeNon("Modo dell'umidificatore", d.modoUmidificazione, 0, 1)
                      : std::string(),
                  daEfficienza ? fuoriCampoSeNon("Efficienza di saturazione ε", d.fsDato, 0.0, 1.0)
                               : std::string()});
}

// The inlets' pairs first (their x comes from them), then every input the
// calculation itself checks, the enthalpy wheel's outlet included.
std::string recupero(const TDatiTrattamento& d) {
    if (std::string m = primo({temperatura("tbs1", d.tbs1), temperatura("tbs2", d.tbs2)});
        !m.empty())
        return m;
    if (std::string m = primo(
            {umiditaRelativa("UR1", d.UR1, d.tbs1), umiditaRelativa("UR2", d.UR2, d.tbs2),
             d.bypassAttivo > 1 ? fuoriCampoSeNon("Controllo del bypass", d.bypassAttivo, 0, 1)
                                : std::string()});
        !m.empty())
        return m;
    // Once the fields pass, the recovery calculation's own error text decides.
    return calcolaRecupero(datiRecupero(d)).errore;
}

std::string ventilatore(const TDatiTrattamento& d) {
    if (std::string m = primo({temperatura("tbs1", d.tbs1), umiditaRelativa("UR1", d.UR1, d.tbs1),
                               d.motoreFuoriFlusso > 1 ? fuoriCampoSeNon("Motore fuori dal flusso",
                                                                         d.motoreFuoriFlusso, 0, 1)
                                                       : std::string()});
        !m.empty())
        return m;
    // Once the fields pass, the fan calculation's own error text decides.
    return calcolaVentilatore(datiVentilatore(d)).errore;
}

std::string batteriaUnione(const TTrattamento& t) {
    const TDatiTrattamento& d = t.Dati;
    if (std::string m = primo({temperatura("tbs1", d.tbs1), temperatura("tbs2", d.tbs2)});
        !m.empty())
        return m;
    if (std::string m = primo({umiditaRelativa("UR1", d.UR1, d.tbs1), titolo("x2", d.UR2)});
        !m.empty())
        return m;
    // The coil uses its stored mode directly, while the other kind maps its list position through
    // modoUnione.
    const int m = t.Tipo == TipoBatteriaFredda ? d.modoBatteria : modoUnione(d.modoBatteria);
    const bool conQimm = m != modo::Tbs2ST && m != modo::X2ST;
    const bool conST = m == modo::Tbs2ST || m == modo::QimmST || m == modo::X2ST;
    if (std::string e =
            primo({conQimm ? portata("qimm", d.qimm) : std::string(),
                   conST || m == modo::QimmSL ? potenza("S", d.S) : std::string(),
                   conST ? potenza("T", d.T) : std::string(),
                   m == modo::Tbs2QimmL || m == modo::QimmSL ? potenza("L", d.L) : std::string()});
        !e.empty())
        return e;
    // The contact-factor mode is checked only for the coil; for this kind the computed outlet
    // temperature must also lie in range.
    if (m == modo::QimmTsFs && t.Tipo == TipoBatteriaFredda) {
        if (std::string e = temperatura("ts", d.ts); !e.empty())
            return e;
        // The contact factor places the outlet between ts and tbs1.
        const double tbs2 = d.tbs1 - (d.tbs1 - d.ts) * d.fsDato;
        if (!(tbs2 >= TemperaturaMinima && tbs2 <= TemperaturaMassima))
            return valore("fs", d.fsDato, "") + " (porta tbs2 a " + FloatToStrFixed(tbs2, 15, 2) +
                   " °C, fuori da -100 a 200 °C)";
    }
    return {};
}

} // namespace

// With soloNumeri set, only the validity of the numbers is checked. Otherwise a range message is
// prefixed "punto n: ", with x converted from kg/kg to g/kg.
std::string verificaPunto(int n, const TPunto& p, bool soloNumeri) {
    if (!soloNumeri) {
        if (std::string m = primo({temperatura("tbs", p.tbs), titolo("x", p.x * 1000.0)});
            !m.empty())
            return "punto " + std::to_string(n) + ": " + m;
    }
    return valoreNonValido(p, n);
}

std::string verificaDati(const TTrattamento& t) {
    // Kinds without a case have no checks and give an empty message.
    switch (t.Tipo) {
    case TipoMiscela:
        return miscela(t.Dati);
    case TipoRaffreddamento:
    case TipoRiscaldamento:
        return riscaldamentoRaffreddamento(t.Dati);
    case TipoUmidificazione:
    case TipoUmidificazioneVapore:
        return umidificazione(t.Dati);
    case TipoBatteriaFredda:
    case TipoUnione:
        return batteriaUnione(t);
    case TipoRecupero:
        return recupero(t.Dati);
    case TipoVentilatore:
        return ventilatore(t.Dati);
    default:
        return {};
    }
}

} // namespace tarvelo
