/*
 * Edits and checks a work record (TLavoro): hit-testing point handles, placing labels, renumbering
 * points when unreferenced ones are dropped or one is inserted, finding a free one-letter name,
 * and validating values and structure. Renumbering goes through a MappaPunti, indexed by old point
 * number and giving the new one (0 for a point that goes), which applicaMappa uses both to move
 * the points and to rewrite every point reference in the treatments. The checks return the first
 * problem as text naming record and field, or an empty string; valoreNonValido runs the value
 * checks and only when they all pass the structural ones.
 */
#include "document/work_record_ops.h"

#include "engine/moist_air.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

namespace tarvelo {

std::uint8_t hitTestHandle(const TLavoro& l, int x, int y) {
    // NumPunti is clamped because it comes from the file; the first point in storage order within
    // 3 units on both axes (a 7 by 7 square) wins, whether in use or not.
    const std::size_t n = std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti);
    for (std::size_t i = 0; i < n; ++i) {
        const TPunto& p = l.Punti[i];
        // Coordinates come from files: widen before subtracting.
        const long long dx = static_cast<long long>(p.X) - x, dy = static_cast<long long>(p.Y) - y;
        if (std::llabs(dx) <= 3 && std::llabs(dy) <= 3)
            return p.Maniglia;
    }
    return NessunaManiglia;
}

void setLabelPosition(TPunto& p, int code) {
    // Any other code leaves the offsets as they were.
    if (code == EtichSopra) {
        p.EtichDx = 0;
        p.EtichDyStampa = -25;
        p.EtichDyVideo = -25;
    } else if (code == EtichSotto) {
        p.EtichDx = 0;
        p.EtichDyStampa = 60;
        p.EtichDyVideo = 8;
    }
}

bool roomForTreatment(const TLavoro& l) {
    // E.g. 17 points and 9 treatments still give true; one more of either gives false.
    return l.NumPunti <= 17 && l.NumTrattamenti <= 9;
}

// Kinds by number: their names belong to the treatments above this layer.
bool usaTerzoPunto(const TTrattamento& t) {
    return t.Tipo == 0 || t.Tipo == 2 || t.Tipo == 7;
}

bool usaQuartoPunto(const TTrattamento& t) {
    return t.Tipo == 7;
}

namespace {

constexpr int MaxPuntiInt = static_cast<int>(TLavoro::MaxPunti);

int nuovoNumero(const MappaPunti& m, int v) {
    // Numbers outside 1..MaxPunti, such as 0 or the -1 for no point, pass through unchanged.
    return v >= 1 && v <= MaxPuntiInt ? m[static_cast<std::size_t>(v)] : v;
}

// Moves the first `vecchi` points where `m` sends them and renumbers every
// reference; the slots up to `vecchi` that no point reaches are cleared.
void applicaMappa(TLavoro& l, const MappaPunti& m, int vecchi, int nuovi) {
    // A copy of the old points is needed because every slot is cleared before points are placed,
    // and destinations overlap sources: on insertion point 2 goes to slot 3.
    const auto prima = l.Punti;
    for (int s = 1; s <= std::max(vecchi, nuovi); ++s)
        l.Punti[static_cast<std::size_t>(s - 1)] = TPunto{};
    for (int s = 1; s <= vecchi; ++s)
        if (const int n = m[static_cast<std::size_t>(s)]; n >= 1 && n <= MaxPuntiInt)
            l.Punti[static_cast<std::size_t>(n - 1)] = prima[static_cast<std::size_t>(s - 1)];
    // nuovi never exceeds MaxPunti: compattaPunti passes fewer than n, inserisciPunto n + 1 with n
    // below MaxPunti.
    l.NumPunti = static_cast<std::uint8_t>(nuovi);
    const std::size_t nt = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t k = 0; k < nt; ++k) {
        TTrattamento& t = l.Trattamenti[k];
        // Punto1 to Punto4 stay 0 when mapped to 0, while Collega and PuntoPortata turn such a
        // number into -1.
        t.Punto1 = nuovoNumero(m, t.Punto1);
        t.Punto2 = nuovoNumero(m, t.Punto2);
        t.Punto3 = nuovoNumero(m, t.Punto3);
        t.Punto4 = nuovoNumero(m, t.Punto4);
        // A link or an imposed flow is -1 when it names no point.
        for (std::int32_t& c : t.Dati.Collega)
            if (c >= 1)
                c = nuovoNumero(m, c) > 0 ? nuovoNumero(m, c) : -1;
        if (t.Dati.PuntoPortata >= 1) {
            const int n = nuovoNumero(m, t.Dati.PuntoPortata);
            t.Dati.PuntoPortata = n > 0 ? n : -1;
        }
    }
}

MappaPunti identita() {
    MappaPunti m{};
    for (int s = 1; s <= MaxPuntiInt; ++s)
        m[static_cast<std::size_t>(s)] = s;
    return m;
}

} // namespace

MappaPunti compattaPunti(TLavoro& l, std::initializer_list<int> riservati) {
    const int n = std::min<int>(l.NumPunti, MaxPuntiInt);
    std::array<bool, TLavoro::MaxPunti + 1> usato{};
    auto segna = [&](int p) {
        if (p >= 1 && p <= MaxPuntiInt)
            usato[static_cast<std::size_t>(p)] = true;
    };
    for (const int p : riservati)
        segna(p);
    const std::size_t nt = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t k = 0; k < nt; ++k) {
        const TTrattamento& t = l.Trattamenti[k];
        // A point counts as used when perOgniPuntoDi passes it for some treatment, when it is a
        // flow point or when the caller reserves it; whether it is in use does not matter.
        perOgniPuntoDi(t, segna);
        segna(t.Dati.PuntoPortata);
    }
    MappaPunti m = identita();
    int tolti = 0;
    // With n = 4 and points 1, 3, 4 used, m gives 1, 0, 2, 3 for 1 to 4, and every number above 4
    // also drops by one, e.g. 5 to 4.
    for (int s = 1; s <= MaxPuntiInt; ++s) {
        if (s <= n && !usato[static_cast<std::size_t>(s)]) {
            m[static_cast<std::size_t>(s)] = 0;
            ++tolti;
        } else {
            m[static_cast<std::size_t>(s)] = s - tolti;
        }
    }
    // With nothing removed the identity map is returned and the work is left untouched.
    if (tolti > 0)
        applicaMappa(l, m, n, n - tolti);
    return m;
}

bool inserisciPunto(TLavoro& l, int posizione, MappaPunti& mappa) {
    const int n = std::min<int>(l.NumPunti, MaxPuntiInt);
    // Set before the checks, so a refused insertion still hands back the identity.
    mappa = identita();
    if (n >= MaxPuntiInt || posizione < 1 || posizione > n + 1)
        return false;
    // E.g. with 3 points and posizione 2: 2 goes to 3, 3 to 4 and so on, the last number to 0;
    // slot 2 is left empty for the new point and references to 2 now name 3.
    for (int s = posizione; s <= MaxPuntiInt; ++s)
        mappa[static_cast<std::size_t>(s)] = s < MaxPuntiInt ? s + 1 : 0;
    applicaMappa(l, mappa, n, n + 1);
    return true;
}

std::string letteraLibera(const TLavoro& l, std::initializer_list<int> escludi,
                          const std::vector<std::string>& presi) {
    std::vector<std::string> nomi = presi;
    const int n = std::min<int>(l.NumPunti, MaxPuntiInt);
    for (int s = 1; s <= n; ++s) {
        const TPunto& p = l.Punti[static_cast<std::size_t>(s - 1)];
        // Points not in use, and those in escludi, do not take a letter.
        if (p.InUso == 1 && std::find(escludi.begin(), escludi.end(), s) == escludi.end())
            nomi.push_back(p.Nome.testo());
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string lettera(1, c);
        // Whole names are compared, case-sensitively: a point named "AB" or "a" does not take "A".
        if (std::find(nomi.begin(), nomi.end(), lettera) == nomi.end())
            return lettera;
    }
    // With all 26 letters taken the result is an empty string.
    return {};
}

} // namespace tarvelo

namespace tarvelo {

namespace {

// Far beyond any air state, flow, power or volume of a real work, yet far
// below what would overflow the chart's arithmetic.
constexpr double LimiteValore = 1e9;

using Campi = std::initializer_list<std::pair<std::string_view, double>>;

// `dove` and `n` name the record ("punto", 2); the text is made only for a
// value that fails, since sound works are checked on every batch row.
std::string primoNonValido(const char* dove, std::size_t n, Campi campi, double limite) {
    // Fields are tried in list order and only the first failure is reported; NaN and infinities
    // fail isfinite whatever the limit.
    for (const auto& [nome, v] : campi) {
        if (!std::isfinite(v) || std::fabs(v) > limite) {
            std::ostringstream o;
            o << dove;
            // A zero n leaves the number out: "punto", 2 with tbs = 2e9 gives "punto 2, tbs =
            // 2e+09", while zone data give "dati della zona, UA = ...".
            if (n > 0)
                o << ' ' << n;
            o << ", " << nome << " = " << v;
            return o.str();
        }
    }
    return {};
}

std::string datiOltre(const TDatiTrattamento& d, std::size_t k, double limite) {
    return primoNonValido("tratto", k,
                          {{"tbs1", d.tbs1},
                           {"UR1", d.UR1},
                           {"tbs2", d.tbs2},
                           {"UR2", d.UR2},
                           {"perc1", d.perc1},
                           {"perc2", d.perc2},
                           {"port1", d.port1},
                           {"port2", d.port2},
                           {"port3", d.port3},
                           {"portata", d.portata},
                           {"potenza", d.potenza},
                           {"tMezzo", d.tMezzo},
                           {"S", d.S},
                           {"T", d.T},
                           {"qimm", d.qimm},
                           {"ts", d.ts},
                           {"fsDato", d.fsDato},
                           {"L", d.L}},
                          limite);
}

std::string puntoOltre(const TPunto& p, std::size_t n, double limite) {
    return primoNonValido("punto", n,
                          {{"tbs", p.tbs},
                           {"UR", p.UR},
                           {"tbu", p.tbu},
                           {"x", p.x},
                           {"h", p.h},
                           {"v", p.v},
                           {"tdp", p.tdp},
                           {"rhoSecca", p.rhoSecca},
                           {"rhoUmida", p.rhoUmida},
                           {"qm", p.qm},
                           {"Quota", p.Quota}},
                          limite);
}

// Counts, kinds and point numbers a calculation follows: one beyond the
// records sends it outside them or leaves a treatment that nothing computes.
// The year's settings of a plant work: UA (W/K) not negative, the
// part-load switch 0 or 1, the running hours 0-0 or 0 <= H1 < H2 <= 24, the
// days 0-0 or 1 <= D1 <= D2 <= 7.
std::string annoNonValido(const TLavoro& l) {
    auto coppia = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
    // A NaN UA passes this test; valoreNonValido rejects it earlier, in the value checks.
    if (l.UA < 0) {
        std::ostringstream o;
        o << "dati della zona, UA = " << l.UA << " W/K (da 0 a 1e9)";
        return o.str();
    }
    if (l.flgRegolazione > 1)
        return "flgRegolazione = " + std::to_string(l.flgRegolazione) + " (0 o 1)";
    const int h1 = l.oraInizio, h2 = l.oraFine, d1 = l.giornoInizio, d2 = l.giornoFine;
    // E.g. 8-18 and 0-24 pass, 18-8 and 8-8 fail.
    if (!(h1 == 0 && h2 == 0) && !(h1 < h2 && h2 <= 24))
        return "ore di funzionamento = " + coppia(h1, h2) +
               " (0-0 o da 0 a 24, inizio prima della fine)";
    // E.g. 1-5 and 3-3 pass, 0-5 and 5-1 fail.
    if (!(d1 == 0 && d2 == 0) && !(d1 >= 1 && d1 <= d2 && d2 <= 7))
        return "giorni di funzionamento = " + coppia(d1, d2) +
               " (0-0 o da 1 lunedì a 7 domenica, inizio non dopo la fine)";
    return {};
}

// The unit's heat recovery and fans: kinds within their lists, switches 0
// or 1, ratios and efficiencies within 0..1 (an efficiency above 0 where a
// fan has a pressure rise), pressure rises within 0..10000 Pa.
std::string sezioniNonValide(const TLavoro& l) {
    if (l.RecTipo > 4)
        return "RecTipo = " + std::to_string(l.RecTipo) +
               " (0 nessun recupero, 1 piastre, 2 batterie, 3 ruota, 4 ruota entalpica)";
    if (l.RecAntigelo > 2)
        return "RecAntigelo = " + std::to_string(l.RecAntigelo) +
               " (0 nessuna, 1 preriscaldamento, 2 bypass)";
    const std::pair<const char*, std::uint8_t> interruttori[] = {
        {"flgRecBypass", l.flgRecBypass},
        {"VentImmMotore", l.VentImmMotore},
        {"VentRipMotore", l.VentRipMotore}};
    for (const auto& [nome, v] : interruttori)
        if (v > 1)
            return std::string(nome) + " = " + std::to_string(v) + " (0 o 1)";
    const auto fuori = [](const char* nome, double v, const char* campo) {
        std::ostringstream o;
        o << nome << " = " << v << " " << campo;
        return o.str();
    };
    const std::pair<const char*, double> rapporti[] = {{"RecEtaT", l.RecEtaT},
                                                       {"RecEtaX", l.RecEtaX},
                                                       {"VentImmEta", l.VentImmEta},
                                                       {"VentRipEta", l.VentRipEta}};
    // Each range is tested negated so that a NaN fails too.
    for (const auto& [nome, v] : rapporti)
        if (!(v >= 0 && v <= 1))
            return fuori(nome, v, "(da 0 a 1)");
    const std::pair<const char*, double> salti[] = {{"VentImmDp", l.VentImmDp},
                                                    {"VentRipDp", l.VentRipDp}};
    for (const auto& [nome, v] : salti)
        if (!(v >= 0 && v <= 10000))
            return fuori(nome, v, "Pa (da 0 a 10000)");
    // A pressure rise needs a positive efficiency; with no pressure rise an efficiency of 0 is
    // accepted.
    if (l.VentImmDp > 0 && !(l.VentImmEta > 0))
        return fuori("VentImmEta", l.VentImmEta, "(oltre 0 fino a 1 con VentImmDp oltre 0)");
    if (l.VentRipDp > 0 && !(l.VentRipEta > 0))
        return fuori("VentRipEta", l.VentRipEta, "(oltre 0 fino a 1 con VentRipDp oltre 0)");
    // The bypass temperature is checked only when the bypass is switched on.
    if (l.flgRecBypass == 1 && !(l.RecBypassT >= -50 && l.RecBypassT <= 60))
        return fuori("RecBypassT", l.RecBypassT, "°C (da -50 a 60)");
    return {};
}

std::string strutturaNonValida(const TLavoro& l) {
    if (std::string m = annoNonValido(l); !m.empty())
        return m;
    if (std::string m = sezioniNonValide(l); !m.empty())
        return m;
    auto fuori = [](std::string dove, long long v) { return dove + " = " + std::to_string(v); };
    // The counts are checked before the loop below, which then indexes Trattamenti by the
    // unclamped count within the array.
    if (l.NumPunti > TLavoro::MaxPunti)
        return fuori("NumPunti", l.NumPunti);
    if (l.NumTrattamenti > TLavoro::MaxTrattamenti)
        return fuori("NumTrattamenti", l.NumTrattamenti);
    const int maxPunto = static_cast<int>(TLavoro::MaxPunti);
    for (std::size_t k = 0; k < l.NumTrattamenti; ++k) {
        const TTrattamento& t = l.Trattamenti[k];
        const std::string tratto = "tratto " + std::to_string(k + 1) + ", ";
        if (t.Tipo > 8)
            return fuori(tratto + "Tipo", t.Tipo);
        const std::pair<const char*, std::int32_t> punti[] = {
            {"Punto1", t.Punto1}, {"Punto2", t.Punto2}, {"Punto3", t.Punto3}, {"Punto4", t.Punto4}};
        // Punto1 to Punto4 may be 0 but not negative, while links and the flow point may also be
        // -1, the mark for no point.
        for (const auto& [nome, n] : punti)
            if (n < 0 || n > maxPunto)
                return fuori(tratto + nome, n);
        for (std::size_t i = 0; i < t.Dati.Collega.size(); ++i) {
            const std::int32_t n = t.Dati.Collega[i];
            if (n < -1 || n > maxPunto)
                return fuori(tratto + "Collega[" + std::to_string(i + 1) + "]", n);
        }
        if (t.Dati.PuntoPortata < -1 || t.Dati.PuntoPortata > maxPunto)
            return fuori(tratto + "PuntoPortata", t.Dati.PuntoPortata);
    }
    return {};
}

// The first value of the zone data, the treatments' inputs and the points
// in use that is not a number or exceeds `limite` in size.
std::string valoreOltre(const TLavoro& l, double limite) {
    std::string m = primoNonValido("dati della zona", 0,
                                   {{"tbsInt", l.tbsInt},
                                    {"URInt", l.URInt},
                                    {"tbsEst", l.tbsEst},
                                    {"UREst", l.UREst},
                                    {"tbsImm", l.tbsImm},
                                    {"tH2O", l.tH2O},
                                    {"Csens", l.Csens},
                                    {"Clat", l.Clat},
                                    {"Cx", l.Cx},
                                    {"Volume", l.Volume},
                                    {"Qrinn", l.Qrinn},
                                    {"Qimm", l.Qimm},
                                    {"tSup", l.tSup},
                                    {"URD", l.URD},
                                    {"xPick", l.xPick},
                                    {"UA", l.UA},
                                    {"RecEtaT", l.RecEtaT},
                                    {"RecEtaX", l.RecEtaX},
                                    {"RecBypassT", l.RecBypassT},
                                    {"VentImmDp", l.VentImmDp},
                                    {"VentImmEta", l.VentImmEta},
                                    {"VentRipDp", l.VentRipDp},
                                    {"VentRipEta", l.VentRipEta}},
                                   limite);
    // Counts are clamped here because the check that rejects oversized counts runs only after this
    // one.
    const std::size_t nt = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    // Each loop stops at the first message, so zone data are reported before treatment data and
    // those before points.
    for (std::size_t k = 0; k < nt && m.empty(); ++k) {
        m = datiOltre(l.Trattamenti[k].Dati, k + 1, limite);
    }
    const std::size_t np = std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti);
    for (std::size_t i = 0; i < np && m.empty(); ++i) {
        const TPunto& p = l.Punti[i];
        // Points not in use are never checked, whatever they hold.
        if (!p.InUso)
            continue;
        m = puntoOltre(p, i + 1, limite);
    }
    return m;
}

} // namespace

std::string valoreNonValido(const TPunto& p, int numero) {
    // A negative number is clamped to 0, which leaves it out of the message.
    return puntoOltre(p, static_cast<std::size_t>(std::max(numero, 0)), LimiteValore);
}

std::string valoreNonValido(const TDatiTrattamento& d, int tratto) {
    return datiOltre(d, static_cast<std::size_t>(std::max(tratto, 0)), LimiteValore);
}

bool valoriFiniti(const TLavoro& l) {
    // With HUGE_VAL as the limit no finite value can exceed it, so only NaN and infinities fail.
    return valoreOltre(l, HUGE_VAL).empty();
}

std::string valoreNonValido(const TLavoro& l) {
    // Values come before structure, so a NaN in UA is reported as such instead of slipping past
    // the UA range test.
    std::string m = valoreOltre(l, LimiteValore);
    return m.empty() ? strutturaNonValida(l) : m;
}

bool statoNonCalcolato(const TLavoro& l, const TPunto& p) {
    // Negated comparisons make a NaN x or v count as not computed; v must also be strictly
    // positive.
    if (!(p.x >= 0) || !(p.v > 0))
        return true;
    // Otherwise a point with no name sitting exactly at the chart's lowest dry-bulb temperature is
    // also taken as not computed.
    return p.Nome.testo().empty() && p.tbs == l.TestataChart.tbsMin;
}

bool fuoriCampoAriaUmida(const TLavoro& l, const TPunto& p) {
    if (!p.InUso || statoNonCalcolato(l, p))
        return false;
    // Tested as a negated range so that a NaN tbs also counts as outside; points not in use or not
    // computed are never flagged.
    return !(p.tbs >= TemperaturaMinima && p.tbs <= TemperaturaMassima && p.x <= 1.0);
}

} // namespace tarvelo
