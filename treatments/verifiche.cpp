/*
 * Checks a computed work for design problems and returns them in order as warnings or notes. Each
 * entry carries a code, a message, a point and a treatment ordinal, where 0 means the work as a
 * whole. `verifiche` walks the treatments, skips those not counted or not computed, and hands each
 * to the check for its kind. It then checks the supply and room points found by
 * `immissioneEAmbiente`, the risk of mould and the air changes from `portataReale`. A plant whose
 * run failed yields no entries. Limits come from `LimitiVerifiche`, and messages quote them
 * through `limite`.
 */
#include "treatments/verifiche.h"

#include "comfort/comfort_zone.h"
#include "document/error_messages.h"
#include "engine/moist_air.h"

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// Returns null for a slot outside 1..MaxPunti, a slot not in use, or a point whose tbs or x is not
// finite. Callers therefore test one pointer for all these cases.
const TPunto* punto(const TLavoro& l, int n) {
    if (n < 1 || n > static_cast<int>(TLavoro::MaxPunti))
        return nullptr;
    const TPunto& p = l.Punti[static_cast<std::size_t>(n - 1)];
    return p.InUso && std::isfinite(p.tbs) && std::isfinite(p.x) ? &p : nullptr;
}

bool impianto(const TLavoro& l) {
    return l.TipoImpianto < 6;
}

// The supply and room points: in a plant, the room is point 2 and the
// supply the other end of the room-load line drawn from it; in a sequence
// of treatments, the room-load line drawn by the user goes from the supply
// to the room.
void immissioneEAmbiente(const TLavoro& l, int& immissione, int& ambiente) {
    // Both start at 0. When no line matches they stay 0, and `punto` turns 0 into null, so the
    // checks that need them are skipped.
    immissione = ambiente = 0;
    // The count is capped at the array size, so a NumTrattamenti above MaxTrattamenti cannot read
    // past the array.
    const std::size_t n = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t k = 0; k < n; ++k) {
        const TTrattamento& t = l.Trattamenti[k];
        if (t.Tipo != 5)
            continue;
        // The first kind-5 line touching point 2 decides. For example, Punto1 = 7 and Punto2 = 2
        // give immissione 7 and ambiente 2.
        if (impianto(l) && (t.Punto1 == 2 || t.Punto2 == 2)) {
            ambiente = 2;
            immissione = t.Punto1 == 2 ? t.Punto2 : t.Punto1;
            return;
        }
        // Outside a plant only a line with Estensione 1 counts, so the coils' extension lines
        // (Estensione 0) are passed over.
        if (!impianto(l) && t.Estensione == 1) {
            immissione = t.Punto1;
            ambiente = t.Punto2;
            return;
        }
    }
}

// The coil surface point: the end of the extension line drawn from the
// coil's outlet, when the search found it.
const TPunto* puntoTs(const TLavoro& l, const TTrattamento& batteria) {
    const std::size_t n = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t k = 0; k < n; ++k) {
        const TTrattamento& e = l.Trattamenti[k];
        // Only the first line that starts at the coil outlet is looked at. If its end is not named
        // "ts", the result is null even when a later line would match.
        if (e.Tipo == 5 && e.Reale == 0 && e.Estensione == 0 && e.Punto1 == batteria.Punto2) {
            const TPunto* ts = punto(l, e.Punto2);
            return ts && ts->Nome.testo() == "ts" ? ts : nullptr;
        }
    }
    return nullptr;
}

// Holds the caller's vector by reference, so that vector must outlive the Raccolta. Each call
// appends one entry, keeping the order of the checks.
class Raccolta {
  public:
    explicit Raccolta(std::vector<Verifica>& v) : v_(v) {}
    void avviso(int codice, std::string m, int punto, int tratto) {
        v_.push_back({codice, LivelloVerifica::Avviso, std::move(m), punto, tratto});
    }
    void informa(int codice, std::string m, int punto, int tratto) {
        v_.push_back({codice, LivelloVerifica::Informazione, std::move(m), punto, tratto});
    }

  private:
    std::vector<Verifica>& v_;
};

// A limit as the folder file may set it: at least `decimali` decimals, and
// up to three where it has them, so the message shows the value compared.
std::string limite(double v, int decimali) {
    // Trims the three decimals down to `decimali`, and drops the comma when no decimals are left.
    // With 0,850 and decimali 2, only the last zero goes, giving 0,85. With 5,000 and decimali 0,
    // all three zeros and then the comma go, giving 5.
    std::string s = numero(v, 3);
    const std::size_t virgola = s.find(',');
    std::size_t fine = s.size();
    while (fine > virgola + 1 + static_cast<std::size_t>(decimali) && s[fine - 1] == '0')
        --fine;
    if (fine == virgola + 1)
        --fine;
    s.resize(fine);
    return s;
}

std::string nomePunto(const TPunto& p, int n) {
    const std::string nome = p.Nome.testo();
    // An unnamed point is called by its number, so the message always names something.
    return nome.empty() ? "punto " + std::to_string(n) : "punto " + nome;
}

// What lowers the surface temperature is asked for with other inputs in a
// plant than in the treatment dialog.
std::string rimedioBrina(const TLavoro& l) {
    if (impianto(l))
        return "Alzare la temperatura di uscita dalla batteria o ridurre la deumidificazione "
               "richiesta (carico latente, UR ambiente più alta).";
    return "Alzare la temperatura di uscita (punto 2) o ridurre la deumidificazione richiesta "
           "(UR di uscita più alta, potenza totale più vicina alla sensibile).";
}

void verificaBatteria(const TLavoro& l, const TTrattamento& t, int k, const LimitiVerifiche& lim,
                      Raccolta& r) {
    if (const TPunto* ts = puntoTs(l, t)) {
        // Converts the pointer back into the 1-based point number that the entry refers to.
        const int numeroTs = static_cast<int>(ts - l.Punti.data()) + 1;
        // The lower limit is tested first, so a surface below both limits gets only the warning,
        // not the note as well.
        if (ts->tbs < lim.tsBrina)
            r.avviso(VerBrina,
                     "Rischio di brina/ghiaccio sulla batteria: temperatura superficiale ts = " +
                         numero(ts->tbs, 1) + " °C, sotto " + limite(lim.tsBrina, 1) + " °C. " +
                         rimedioBrina(l),
                     numeroTs, k);
        else if (ts->tbs < lim.tsCautela)
            r.informa(VerQuasiBrina,
                      "Batteria vicina al gelo: temperatura superficiale ts = " +
                          numero(ts->tbs, 1) + " °C, sotto " + limite(lim.tsCautela, 1) + " °C.",
                      numeroTs, k);
    }
    // A plant uses the work's own fs, and a single treatment uses the typed fsDato. A value that
    // is not finite or not positive skips the range check.
    const double fs = impianto(l) ? l.fs : t.Dati.fsDato;
    if (std::isfinite(fs) && fs > 0 && (fs < lim.fattoreContattoMin || fs > lim.fattoreContattoMax))
        r.avviso(VerFattoreContatto,
                 "Fattore di contatto della batteria " + numero(fs, 2) + " fuori dal campo " +
                     limite(lim.fattoreContattoMin, 2) + "–" + limite(lim.fattoreContattoMax, 2) +
                     ": una batteria così è improbabile. " +
                     (fs > lim.fattoreContattoMax
                          ? "Allontanare la temperatura di uscita da quella superficiale."
                          : "Avvicinare la temperatura di uscita a quella superficiale."),
                 t.Punto2, k);
    // qx is multiplied by 3600 for the message. For example, 0.002 gives 7.2 kg/h.
    if (std::isfinite(t.qx) && t.qx > 0)
        r.informa(VerCondensa, "Condensa della batteria: " + numero(t.qx * 3600, 1) + " kg/h.",
                  t.Punto2, k);
}

void verificaUmidificatore(const TLavoro& l, const TTrattamento& t, int k,
                           const LimitiVerifiche& lim, Raccolta& r) {
    const TPunto* p1 = punto(l, t.Punto1);
    const TPunto* p2 = punto(l, t.Punto2);
    if (!p1 || !p2)
        return;
    const bool vapore = t.Tipo == 6;
    // Applies to water humidifiers only. The guard avoids dividing by zero when the inlet is
    // already saturated. With an inlet at 30 °C and tbu 20 °C, and an outlet at 22 °C, the
    // efficiency is 8/10 × 100 = 80 %.
    if (!vapore && p1->tbs - p1->tbu > 1e-6) {
        const double efficienza = (p1->tbs - p2->tbs) / (p1->tbs - p1->tbu) * 100;
        if (efficienza > lim.efficienzaSaturazione)
            r.avviso(VerEfficienzaSaturazione,
                     "L'umidificatore adiabatico richiede un'efficienza di saturazione del " +
                         numero(efficienza, 1) + " %, oltre il " +
                         limite(lim.efficienzaSaturazione, 0) +
                         " %: non realizzabile. Preriscaldare di più l'aria o chiedere meno "
                         "umidità.",
                     t.Punto2, k);
    }
    // This limit applies to steam humidifiers too.
    if (p2->UR > lim.URUscitaUmidificatore)
        r.avviso(VerURUmidificatore,
                 "Uscita dell'umidificatore (" + nomePunto(*p2, t.Punto2) + ") al " +
                     numero(p2->UR, 1) + " % di UR, oltre il " +
                     limite(lim.URUscitaUmidificatore, 0) +
                     " %: gocce trascinate e condensa a valle.",
                 t.Punto2, k);
    if (std::isfinite(t.qx) && t.qx > 0)
        r.informa(VerAcquaUmidificatore,
                  std::string(vapore ? "Vapore immesso dall'umidificatore: "
                                     : "Acqua evaporata nell'umidificatore: ") +
                      numero(t.qx * 3600, 1) + " kg/h.",
                  t.Punto2, k);
}

// The heating treatment of the work that ends at point n, if any.
const TTrattamento* riscaldamentoVerso(const TLavoro& l, int n) {
    const std::size_t m = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t k = 0; k < m; ++k) {
        const TTrattamento& t = l.Trattamenti[k];
        // Only a counted heating treatment qualifies, and the first one ending at n is returned.
        if (t.Tipo == 3 && t.Reale && t.Punto2 == n)
            return &t;
    }
    return nullptr;
}

// Air below freezing entering a coil or a humidifier. A heating coil takes
// outdoor air as the climate gives it: its water must be protected. A
// cooling coil or a humidifier wants warmer air, from a preheater or a
// larger one.
void verificaGelo(const TLavoro& l, const TTrattamento& t, int k, const LimitiVerifiche& lim,
                  Raccolta& r) {
    const TPunto* p1 = punto(l, t.Punto1);
    // Returns unless the inlet is strictly below tGelo.
    if (!p1 || !(p1->tbs < lim.tGelo))
        return;
    const std::string aria = "Aria a " + numero(p1->tbs, 1) + " °C (" + nomePunto(*p1, t.Punto1) +
                             ", sotto " + limite(lim.tGelo, 1) + " °C) entra ";
    // A heating coil gets only the advice to protect its water, with no search for a preheater.
    if (t.Tipo == 3) {
        r.avviso(VerAriaGelida,
                 aria + "nella batteria di riscaldamento: l'acqua gela se la circolazione si "
                        "ferma o la valvola chiude. Proteggere la batteria dal gelo (termostato "
                        "antigelo a valle, pompa sempre in funzione, acqua glicolata o "
                        "preriscaldamento elettrico).",
                 t.Punto1, k);
        return;
    }
    const std::string dove = t.Tipo == 2 ? "nella batteria" : "nell'umidificatore";
    // The preheater must be a counted heating treatment ending at this inlet, and its own inlet
    // must be a usable point. Otherwise the message says there is no preheat.
    const TTrattamento* pre = riscaldamentoVerso(l, t.Punto1);
    const TPunto* prima = pre ? punto(l, pre->Punto1) : nullptr;
    if (!prima) {
        r.avviso(VerAriaGelida,
                 aria + dove + " senza preriscaldamento: rischio di gelo. Preriscaldarla prima.",
                 t.Punto1, k);
        return;
    }
    // In F the preheat ends where the humidifier's line to D starts: a
    // drier D asks for a warmer start.
    const std::string come = l.TipoImpianto == 5 ? " (UR del punto D più bassa)" : "";
    r.avviso(VerAriaGelida,
             aria + dove + " anche dopo il preriscaldamento (da " + numero(prima->tbs, 1) +
                 " °C): rischio di gelo. Preriscaldare fino ad almeno " + limite(lim.tGelo, 1) +
                 " °C" + come + ".",
             t.Punto1, k);
}

// Mould on the coldest inner surface of a heated room, by the surface
// humidity criterion of EN ISO 13788: that surface sits at
// θsi = θe + fRsi·(θi − θe) and the room's vapour must stay below
// URSuperficie of its saturation pressure. The outdoor design temperature
// stands for the month's mean, on the safe side.
void verificaMuffa(const TLavoro& l, int ambiente, const LimitiVerifiche& lim, Raccolta& r) {
    // Only plant types 3 to 5 are checked for mould.
    if (l.TipoImpianto < 3 || l.TipoImpianto > 5)
        return;
    const TPunto* a = punto(l, ambiente);
    // Without an outdoor temperature below the room's, no surface is colder than the room, and the
    // check is skipped.
    if (!a || !std::isfinite(l.tbsEst) || !(l.tbsEst < a->tbs))
        return;
    // Uses the chart's pressure when it is positive, and the standard pressure otherwise.
    const double patm = l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
    const double pv = vapourPressureOf(a->x, patm);
    // Example: outdoors −5 °C, room 20 °C and fRsi 0.7 give tSup = −5 + 0.7 × 25 = 12.5 °C.
    const double tSup = l.tbsEst + lim.fattoreSuperficie * (a->tbs - l.tbsEst);
    const double psSup = PressSat(tSup);
    if (!(psSup > 0))
        return;
    const double urSup = pv / psSup * 100;
    if (!(urSup > lim.URSuperficie))
        return;
    // This is the room humidity whose vapour pressure equals URSuperficie % of the saturation
    // pressure at the surface. Any room humidity below it passes the check.
    const double urMax = lim.URSuperficie * psSup / PressSat(a->tbs);
    // At or above 100 % the surface condenses, and the wording says so. The entry is tied to the
    // room point and to no treatment.
    r.avviso(VerMuffa,
             std::string(urSup >= 100 ? "Condensa e muffa" : "Rischio di muffa") +
                 " sulle superfici fredde: con l'esterno a " + numero(l.tbsEst, 1) +
                 " °C e un fattore di temperatura fRsi " + limite(lim.fattoreSuperficie, 2) +
                 " la superficie interna più fredda è a " + numero(tSup, 1) +
                 " °C, dove l'aria dell'ambiente (" + nomePunto(*a, ambiente) + ", " +
                 numero(a->tbs, 1) + " °C, " + numero(a->UR, 1) + " %) arriva al " +
                 numero(urSup, 1) + " % di UR (limite " + limite(lim.URSuperficie, 0) +
                 " %, EN ISO 13788). Tenere l'UR ambiente sotto il " + numero(urMax, 1) +
                 " % o isolare meglio le pareti.",
             ambiente, 0);
}

} // namespace

const char* nomeLivello(LivelloVerifica l) {
    return l == LivelloVerifica::Avviso ? "avviso" : "informazione";
}

// Returns a default PortataReale when the work is not a plant, the run failed, the supply point is
// unusable, its specific volume is not positive, or Qimm is not finite.
PortataReale portataReale(const TLavoro& l) {
    PortataReale r;
    // A run that failed has no supply flow to speak of.
    if (!impianto(l) || l.CodiceErrore != 0)
        return r;
    int immissione = 0, ambiente = 0;
    immissioneEAmbiente(l, immissione, ambiente);
    const TPunto* s = punto(l, immissione);
    if (!s || !(s->v > 0) || !std::isfinite(l.Qimm))
        return r;
    r.puntoImmissione = immissione;
    // Flow times specific volume times 3600. For example, 1.2 × 0.85 × 3600 = 3672 m³/h, and in a
    // volume of 500 m³ that gives 7.34 changes per hour.
    r.QvReale = l.Qimm * s->v * 3600;
    // With no positive volume RicambiReali keeps its default, and the air-change checks are then
    // skipped.
    if (l.Volume > 0)
        r.RicambiReali = r.QvReale / l.Volume;
    return r;
}

int puntoAmbiente(const TLavoro& l) {
    int immissione = 0, ambiente = 0;
    immissioneEAmbiente(l, immissione, ambiente);
    return ambiente;
}

// Heat recovery: its nominal ratio against the minimum for its exchanger,
// an exhaust that freezes unprotected, the water it condenses.
void verificaRecupero(const TTrattamento& t, int k, const LimitiVerifiche& lim, Raccolta& r) {
    const TDatiTrattamento& d = t.Dati;
    const bool batterie = d.tipoScambiatore == 1;
    const double minimo = batterie ? lim.recuperoMinimoBatterie : lim.recuperoMinimo;
    // S is stored as a fraction, so the default 0.75 is compared as 75 %. The minimum depends on
    // whether tipoScambiatore is 1.
    if (100.0 * d.S < minimo)
        r.avviso(VerEfficienzaRecupero,
                 "Efficienza termica del recupero ηt = " + numero(100.0 * d.S, 1) +
                     " %, sotto il " + limite(minimo, 0) + " % richiesto dal Regolamento (UE) " +
                     "1253/2014 per " +
                     (batterie ? "le batterie accoppiate" : "gli altri recuperatori") +
                     ". Scegliere un recuperatore più efficiente.",
                 t.Punto2, k);
    // An exhaust that freezes is flagged only when no frost protection is selected. The entry
    // points at the exhaust outlet, Punto4.
    if (t.Ghiaccio != 0 && d.protezioneGelo == 0)
        r.avviso(VerGhiaccioRecupero,
                 "Il recuperatore ghiaccia: l'aria espulsa esce satura sotto 0 °C. Prevedere "
                 "una protezione antigelo (preriscaldamento o bypass) o ridurre l'efficienza.",
                 t.Punto4, k);
    if (std::isfinite(t.qx) && t.qx > 0)
        r.informa(VerCondensaRecupero,
                  "Condensa del recuperatore: " + numero(t.qx * 3600, 1) + " kg/h.", t.Punto4, k);
}

void verificaVentilatore(const TTrattamento& t, int k, const LimitiVerifiche& lim, Raccolta& r) {
    // The limit is truncated to an integer before the category is compared with it.
    const int massima = static_cast<int>(lim.categoriaSFPMassima);
    if (t.CategoriaSFP > massima)
        r.avviso(VerSfp,
                 "Ventilatore con SFP = " + numero(t.Prestazione, 0) + " W/(m³/s), categoria SFP " +
                     std::to_string(t.CategoriaSFP) + " (EN 16798-3), oltre la SFP " +
                     std::to_string(massima) +
                     ". Ridurre le perdite di carico o scegliere un ventilatore più efficiente.",
                 t.Punto2, k);
}

std::vector<Verifica> verifiche(const TLavoro& l, const LimitiVerifiche& lim) {
    std::vector<Verifica> v;
    // Only a plant stops on CodiceErrore. A sequence of treatments is checked treatment by
    // treatment.
    if (impianto(l) && l.CodiceErrore != 0)
        return v;
    Raccolta r(v);
    const std::size_t n = std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (std::size_t i = 0; i < n; ++i) {
        const TTrattamento& t = l.Trattamenti[i];
        // k is the stored position plus 1, so the coils' extension lines are counted here as well.
        const int k = static_cast<int>(i) + 1;
        // A failed calculation leaves values that are not results. Each
        // point above saturation adds 3000 to the code of the calculation:
        // with nothing left over, the treatment computed and is checked.
        if (!t.Reale || t.Errore % 3000 != 0)
            continue;
        const bool batteria = t.Tipo == 2;
        const bool umidificatore = t.Tipo == 4 || t.Tipo == 6;
        // The freeze check runs before the check for each kind. A heating treatment gets only the
        // freeze check.
        if (batteria || umidificatore || t.Tipo == 3)
            verificaGelo(l, t, k, lim, r);
        if (batteria)
            verificaBatteria(l, t, k, lim, r);
        else if (umidificatore)
            verificaUmidificatore(l, t, k, lim, r);
        else if (t.Tipo == 7)
            verificaRecupero(t, k, lim, r);
        else if (t.Tipo == 8)
            verificaVentilatore(t, k, lim, r);
    }

    int immissione = 0, ambiente = 0;
    immissioneEAmbiente(l, immissione, ambiente);
    const TPunto* s = punto(l, immissione);
    const TPunto* a = punto(l, ambiente);
    if (s && s->UR > lim.URImmissione)
        r.avviso(VerURImmissione,
                 "Aria d'immissione (" + nomePunto(*s, immissione) + ") al " + numero(s->UR, 1) +
                     " % di UR, oltre il " + limite(lim.URImmissione, 0) +
                     " %: condensa nei canali. Postriscaldare o alzare la temperatura "
                     "d'immissione.",
                 immissione, 0);
    if (s && a) {
        // dt is positive when the supply is colder than the room. Only one of the two
        // temperature-difference warnings can be raised.
        const double dt = a->tbs - s->tbs;
        if (dt > lim.dtRaffreddamento)
            r.avviso(VerDtRaffreddamento,
                     "Immissione a " + numero(dt, 1) + " K sotto l'ambiente (oltre " +
                         limite(lim.dtRaffreddamento, 0) +
                         " K): diffusione difficile, correnti fredde. Alzare la temperatura "
                         "d'immissione e aumentare la portata.",
                     immissione, 0);
        else if (-dt > lim.dtRiscaldamento)
            r.avviso(VerDtRiscaldamento,
                     "Immissione a " + numero(-dt, 1) + " K sopra l'ambiente (oltre " +
                         limite(lim.dtRiscaldamento, 0) +
                         " K): l'aria calda stratifica sotto il soffitto. Abbassare la "
                         "temperatura d'immissione e aumentare la portata.",
                     immissione, 0);
    }
    verificaMuffa(l, ambiente, lim, r);
    // RicambiReali is positive only when `portataReale` found the supply flow and a positive
    // volume.
    if (const PortataReale q = portataReale(l); q.RicambiReali > 0) {
        if (q.RicambiReali < lim.ricambiMin)
            r.avviso(VerRicambiBassi,
                     numero(q.RicambiReali, 2) + " ricambi/h (portata reale " +
                         numero(q.QvReale, 0) + " m³/h su " + numero(l.Volume, 0) +
                         " m³), meno di " + limite(lim.ricambiMin, 0) +
                         ": aria ferma. Aumentare la portata.",
                     immissione, 0);
        else if (q.RicambiReali > lim.ricambiMax)
            r.avviso(VerRicambiAlti,
                     numero(q.RicambiReali, 2) + " ricambi/h (portata reale " +
                         numero(q.QvReale, 0) + " m³/h su " + numero(l.Volume, 0) +
                         " m³), più di " + limite(lim.ricambiMax, 0) +
                         ": correnti e rumore. Ridurre la portata o allargare la differenza di "
                         "temperatura.",
                     immissione, 0);
    }
    return v;
}

} // namespace tarvelo
