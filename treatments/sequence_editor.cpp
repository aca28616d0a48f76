/*
 * Edits a work's sequence of treatments one record at a time. EditorSequenza holds the current
 * record k_, its kind and its point slots. apri snapshots the work for annulla, and mostraTratto
 * sets up each record shown or added. collega and scollega move an inlet slot between an earlier
 * point and a point of its own. They renumber points through a map that seguiMappa applies to the
 * slots. A cold coil takes two records, and the second, an extension line, is skipped when
 * browsing.
 */
#include "treatments/sequence_editor.h"

#include "engine/format_mask.h"
#include "treatments/process.h"
#include "treatments/treatment_defaults.h"

#include <algorithm>

namespace tarvelo {

namespace {

// Unknown kinds get an empty title.
const char* titolo(std::uint8_t tipo) {
    switch (tipo) {
    case TipoMiscela:
        return "MISCELA";
    case TipoRaffreddamento:
        return "RAFFREDDAMENTO";
    case TipoBatteriaFredda:
        return "RAFFREDDAMENTO CON DEUMIDIFICAZIONE";
    case TipoRiscaldamento:
        return "RISCALDAMENTO";
    case TipoUmidificazione:
    case TipoUmidificazioneVapore:
        return "UMIDIFICAZIONE ADIABATICA O CON VAPORE";
    case TipoUnione:
        return "UNIONE - (RETTA CARICHI AMBIENTE)";
    case TipoRecupero:
        return "RECUPERO DI CALORE";
    case TipoVentilatore:
        return "VENTILATORE";
    default:
        return "";
    }
}

// Points a new treatment of this kind adds to the work: the recovery's
// fourth is its exhaust outlet.
int puntiNuovi(std::uint8_t tipo) {
    if (tipo == TipoRecupero)
        return 4;
    // The mixing's third point is its mixture and the cold coil's third is its surface point; the
    // other kinds add two.
    return tipo == TipoMiscela || tipo == TipoBatteriaFredda ? 3 : 2;
}

} // namespace

std::string titoloTratto(int n, std::uint8_t tipo) {
    return "Tratto " + FormatMask("## : ", n) + titolo(tipo);
}

EditorSequenza::EditorSequenza(TLavoro& lavoro, std::uint8_t umPortataDef)
    : lavoro_(lavoro), umPortataDef_(umPortataDef) {}

std::size_t EditorSequenza::indice() const {
    // k_ is clamped into 1..MaxTrattamenti and made 0-based, so k_ 0 in a fresh sequence still
    // reads the first record.
    return static_cast<std::size_t>(std::clamp(k_, 1, static_cast<int>(TLavoro::MaxTrattamenti)) -
                                    1);
}

bool EditorSequenza::estensione(int k) const {
    if (k < 1 || k > static_cast<int>(TLavoro::MaxTrattamenti))
        return false;
    const TTrattamento& t = lavoro_.Trattamenti[static_cast<std::size_t>(k - 1)];
    // A union record with Estensione 0 counts as an extension line, as does the blank record a new
    // cold coil appends after itself.
    return t.Tipo == TipoUnione && t.Estensione == 0;
}

void EditorSequenza::apri(int codice) {
    *copia_ = lavoro_;
    // The snapshot is taken before anything here changes, so annulla also restores the counts
    // reset below.
    lavoro_.CodiceErrore = 0;
    // Code 0 reviews the existing sequence. Any other code starts an empty one, as plant type 6,
    // with no treatments and no points.
    revisione_ = codice == 0;
    if (!revisione_) {
        lavoro_.TipoImpianto = 6;
        lavoro_.TitoloSequenza.assegna("");
        lavoro_.NumTrattamenti = 0;
        lavoro_.NumPunti = 0;
        k_ = 0;
        base_ = 0;
    } else {
        k_ = 1;
        tipo_ = lavoro_.Trattamenti[0].Tipo;
        // base_ counts the points already used; a new treatment takes its slots after it.
        base_ = lavoro_.NumPunti;
    }
}

void EditorSequenza::mostraTratto(int codice, bool nuovo) {
    if (codice == 0) {
        nuovo = false;
        // codice is the kind plus 1; 0 means show the current record with its own kind.
        codice = lavoro_.Trattamenti[indice()].Tipo + 1;
    }
    inserimento_ = nuovo;
    automatico_ = {};
    if (nuovo) {
        const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
        k_ = n + 1;
        tipo_ = static_cast<std::uint8_t>(codice - 1);
        // A cold coil takes two records, itself and its extension line.
        const int record = tipo_ == TipoBatteriaFredda ? 2 : 1;
        lavoro_.NumTrattamenti =
            static_cast<std::uint8_t>(std::min<int>(n + record, TLavoro::MaxTrattamenti));
        // The new records start clean, whatever an earlier sequence left.
        for (int r = k_; r < k_ + record && r <= static_cast<int>(TLavoro::MaxTrattamenti); ++r) {
            TTrattamento& t = lavoro_.Trattamenti[static_cast<std::size_t>(r - 1)];
            t = TTrattamento{};
            t.Visibile = 0;
            t.Tipo = r == k_ ? tipo_ : TipoUnione; // the coil's extension line
        }
        TTrattamento& t = trattamento();
        impostaDatiDefault(tipo_, t.Dati, umPortataDef_);
        // The flow goes on from the previous record: its mixture point, or
        // its first point (the coil's outlet on an extension line).
        if (k_ == 1) {
            t.Dati.PuntoPortata = -1;
        } else {
            const TTrattamento& prima = lavoro_.Trattamenti[static_cast<std::size_t>(k_ - 2)];
            t.Dati.PuntoPortata = prima.Tipo == TipoMiscela ? prima.Punto3 : prima.Punto1;
        }
        slot_ = {base_ + 1, base_ + 2, base_ + 3, tipo_ == TipoRecupero ? base_ + 4 : 0};
        // Slots follow base_, with a third one always reserved: base_ 5 gives a recovery 6, 7, 8
        // and 9, and a heating 6, 7 and 8. The points are marked unused, so values left by an
        // earlier sequence are not taken as computed.
        for (const int s : {slot_.p1, slot_.p2, slot_.p3, slot_.p4})
            if (s >= 1 && s <= static_cast<int>(TLavoro::MaxPunti))
                lavoro_.Punti[static_cast<std::size_t>(s - 1)].InUso = 0;
        lavoro_.NumPunti = static_cast<std::uint8_t>(
            std::min<int>(lavoro_.NumPunti + puntiNuovi(tipo_), TLavoro::MaxPunti));
        // The defaults' letters are placeholders: the points get free ones.
        automatico_ = {true, true, true, true};
        // lettera_ remembers the letters given, so assegnaLettere later renames only names the
        // user has not changed.
        lettera_ = {t.Dati.Nome1.testo(), t.Dati.Nome2.testo(), t.Dati.Nome3.testo(),
                    t.Dati.Nome4.testo()};
        // The mixing's shares shown before "Calcola" are those it computes.
        if (tipo_ == TipoMiscela && !portataImposta())
            DividiPortate(t.Dati.modoMiscela, t.Dati.perc1, t.Dati.perc2, t.Dati.port3,
                          t.Dati.port2, t.Dati.port1);
    } else {
        const TTrattamento& t = trattamento();
        tipo_ = t.Tipo;
        slot_ = {t.Punto1, t.Punto2, t.Punto3, tipo_ == TipoRecupero ? t.Punto4 : 0};
    }
    TTrattamento& t = trattamento();
    if (portataImposta()) {
        // With an imposed flow, mode 2 (both flows given) becomes mode 0 (a share of the total).
        if (tipo_ == TipoMiscela && t.Dati.modoMiscela == 2)
            t.Dati.modoMiscela = 0;
        applicaPortataImposta(lavoro_, t);
        // The shares shown beside the mixture's flow follow it at once.
        if (tipo_ == TipoMiscela)
            DividiPortate(t.Dati.modoMiscela, t.Dati.perc1, t.Dati.perc2, t.Dati.port3,
                          t.Dati.port2, t.Dati.port1);
    }
    // The base moves past this treatment's points, so the next new treatment starts after them.
    base_ = lavoro_.NumPunti;
    if (nuovo) {
        // A sequence goes on from where the air left the previous treatment:
        // linked to that point, or from its values when the user chose so.
        const int uscita = uscitaPrecedente();
        // With concatena_ the outlet is linked; without it, only its values are copied into the
        // inputs.
        if (concatena_ && uscita > 0)
            collega(0, uscita);
        else if (uscita > 0)
            prendiUscita(uscita);
        assegnaLettere();
    }
}

int EditorSequenza::uscitaPrecedente() const {
    // The search walks back from the record before k_ and skips extension lines. The first real
    // record gives its outlet: point 3 for a mixing, point 2 for the others. With k_ 4 and record
    // 3 the extension of a coil at 2, it gives record 2's Punto2.
    for (int r = k_ - 1; r >= 1; --r) {
        if (estensione(r))
            continue;
        const TTrattamento& t = lavoro_.Trattamenti[static_cast<std::size_t>(r - 1)];
        const int p = t.Tipo == TipoMiscela ? t.Punto3 : t.Punto2;
        return p >= 1 && p <= static_cast<int>(TLavoro::MaxPunti) ? p : 0;
    }
    return 0;
}

bool EditorSequenza::concatenato() const {
    const int uscita = uscitaPrecedente();
    // The current record is linked when its first inlet's link names that outlet.
    return uscita > 0 && trattamento().Dati.Collega[0] == uscita;
}

bool EditorSequenza::concatena(bool si) {
    const int uscita = uscitaPrecedente();
    if (si) {
        concatena_ = true;
        if (uscita > 0 && !concatenato())
            collega(0, uscita);
        return true;
    }
    // Unlinking fails when no point can be inserted; concatena_ then stays set, and the method
    // returns false.
    if (concatenato() && !scollega(0))
        return false;
    concatena_ = false;
    return true;
}

void EditorSequenza::prendiUscita(int uscita) {
    // The outlet's values, as a link would take them, without the link.
    TTrattamento& t = trattamento();
    // prendiPuntiCollegati reads the link fields, so the link is set for the copy and then undone.
    // The first name is restored too, so no link or name change remains.
    const std::int32_t prima = t.Dati.Collega[0];
    const StringaPascal<3> nome = t.Dati.Nome1;
    t.Dati.Collega[0] = uscita;
    prendiPuntiCollegati(lavoro_, t);
    t.Dati.Collega[0] = prima;
    t.Dati.Nome1 = nome;
}

bool EditorSequenza::troppiPunti() const {
    return lavoro_.NumPunti > 17 || lavoro_.NumTrattamenti > 9;
}

bool EditorSequenza::troppiPunti(int codice) const {
    const auto tipo = static_cast<std::uint8_t>(codice - 1);
    // codice is the kind plus 1. The check is also true when the kind's new points would pass
    // MaxPunti.
    return troppiPunti() ||
           lavoro_.NumPunti + puntiNuovi(tipo) > static_cast<int>(TLavoro::MaxPunti);
}

int EditorSequenza::puntiPropri() const {
    // Each kind with three points owns all three; the recovery's fourth, its exhaust, is handled
    // apart in proprio.
    return tipo_ == TipoMiscela || tipo_ == TipoBatteriaFredda || tipo_ == TipoRecupero ? 3 : 2;
}

bool EditorSequenza::proprio(int i) const {
    // The recovery's exhaust (3) is never linked.
    if (i == 3)
        return tipo_ == TipoRecupero;
    // A slot is the treatment's own when it lies among the kind's points and its link is -1.
    return i >= 0 && i < puntiPropri() &&
           trattamento().Dati.Collega[static_cast<std::size_t>(i)] == -1;
}

void EditorSequenza::seguiMappa(const MappaPunti& m) {
    // The map is indexed by a point's old 1-based number and gives its new number; slots at 0 stay
    // 0.
    auto segui = [&](int& p) {
        if (p >= 1 && p <= static_cast<int>(TLavoro::MaxPunti))
            p = m[static_cast<std::size_t>(p)];
    };
    segui(slot_.p1);
    segui(slot_.p2);
    segui(slot_.p3);
    segui(slot_.p4);
    // A kind without a third point keeps the next free slot there, as a new
    // treatment reserves it.
    if (puntiPropri() < 3)
        slot_.p3 = std::min<int>(lavoro_.NumPunti + 1, TLavoro::MaxPunti);
    base_ = lavoro_.NumPunti;
}

void EditorSequenza::liberaPunti() {
    // The third slot is passed only when the kind owns three points, so a reserved third slot is
    // not held.
    seguiMappa(
        compattaPunti(lavoro_, {slot_.p1, slot_.p2, puntiPropri() == 3 ? slot_.p3 : 0, slot_.p4}));
}

void EditorSequenza::sostituisciNelTratto(int da, int a) {
    // The loop covers record k_ and, for a cold coil only, its extension line at k_ + 1; any other
    // next record stops it.
    for (int r = k_; r <= k_ + 1 && r <= static_cast<int>(TLavoro::MaxTrattamenti); ++r) {
        if (r != k_ && !(estensione(r) && tipo_ == TipoBatteriaFredda))
            break;
        TTrattamento& t = lavoro_.Trattamenti[static_cast<std::size_t>(r - 1)];
        if (t.Punto1 == da)
            t.Punto1 = a;
        if (t.Punto2 == da)
            t.Punto2 = a;
    }
}

void EditorSequenza::collega(int quale, int indice) {
    if (quale < 0 || quale > 1 || indice < 1 || indice > static_cast<int>(TLavoro::MaxPunti))
        return;
    TTrattamento& t = trattamento();
    // Only the first two slots can be linked; for a bad slot or point number the method does
    // nothing.
    int& p = quale == 0 ? slot_.p1 : slot_.p2;
    const int lasciato = p;
    p = indice;
    const auto q = static_cast<std::size_t>(quale);
    t.Dati.Collega[q] = indice;
    // Only a real change of point, from a slot that held one, rewrites the records.
    if (lasciato != indice && lasciato >= 1) {
        // The record, once computed, names the point it now reuses; a later
        // treatment whose flow came through the point left takes it from
        // the one that replaces it.
        sostituisciNelTratto(lasciato, indice);
        const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
        for (int r = 1; r <= n; ++r) {
            TDatiTrattamento& d = lavoro_.Trattamenti[static_cast<std::size_t>(r - 1)].Dati;
            if (r != k_ && d.PuntoPortata == lasciato)
                d.PuntoPortata = indice;
        }
    }
    // A linked slot loses automatic naming. Then the linked values are taken, the slots are
    // renumbered through compattaPunti's map, and the letters are assigned again.
    automatico_[q] = false;
    prendiPuntiCollegati(lavoro_, t);
    liberaPunti();
    assegnaLettere();
}

bool EditorSequenza::scollega(int quale) {
    if (quale < 0 || quale > 1)
        return false;
    const auto q = static_cast<std::size_t>(quale);
    TTrattamento& t = trattamento();
    // A slot that is already its own needs no new point, and counts as success.
    if (t.Dati.Collega[q] == -1)
        return true;
    // The new slot goes before the treatment's own points after it, or
    // after those before it: the points keep the order of the treatment.
    const int propri[3] = {slot_.p1, slot_.p2, slot_.p3};
    // Unlinking slot 0 of a mixing whose slot 1 is its own at point 7 inserts the new point at 7,
    // shifting the own points up. Without an own point after it, the new point goes after the last
    // own point before it; without either, it goes at the end.
    int posizione = 0;
    for (int i = quale + 1; i < puntiPropri() && posizione == 0; ++i)
        if (proprio(i))
            posizione = propri[i];
    for (int i = quale - 1; i >= 0 && posizione == 0; --i)
        if (proprio(i))
            posizione = propri[i] + 1;
    if (posizione == 0)
        posizione = lavoro_.NumPunti + 1;
    MappaPunti m;
    if (!inserisciPunto(lavoro_, posizione, m))
        return false;
    const int era = t.Dati.Collega[q]; // already renumbered by the insertion
    // The slots follow the renumbering first; the unlinked slot then takes the inserted position.
    seguiMappa(m);
    (quale == 0 ? slot_.p1 : slot_.p2) = posizione;
    t.Dati.Collega[q] = -1;
    sostituisciNelTratto(era, posizione);
    // The inputs keep the values the link gave them; the name is a new one.
    automatico_[q] = true;
    lettera_[q] = (quale == 0 ? t.Dati.Nome1 : t.Dati.Nome2).testo();
    assegnaLettere();
    return true;
}

void EditorSequenza::assegnaLettere() {
    TDatiTrattamento& d = trattamento().Dati;
    StringaPascal<3>* nomi[4] = {&d.Nome1, &d.Nome2, &d.Nome3, &d.Nome4};
    // The coil's third point is its surface point, named by the solver; the
    // recovery names its extract inlet and its exhaust too.
    const int n = tipo_ == TipoRecupero ? 4 : tipo_ == TipoMiscela ? 3 : 2;
    auto daRinominare = [&](int i) {
        const auto u = static_cast<std::size_t>(i);
        // A name is replaced only while it is automatic, owned, and still the letter given last
        // time, so a name the user typed stays.
        return automatico_[u] && proprio(i) && nomi[u]->testo() == lettera_[u];
    };
    // The kept names are collected first, so the new letters avoid them and each other.
    std::vector<std::string> presi;
    for (int i = 0; i < n; ++i)
        if (!daRinominare(i))
            presi.push_back(nomi[static_cast<std::size_t>(i)]->testo());
    for (int i = 0; i < n; ++i) {
        if (!daRinominare(i))
            continue;
        const auto u = static_cast<std::size_t>(i);
        const std::string lettera =
            letteraLibera(lavoro_, {slot_.p1, slot_.p2, slot_.p3, slot_.p4}, presi);
        nomi[u]->assegna(lettera);
        lettera_[u] = lettera;
        presi.push_back(lettera);
    }
}

std::vector<Verifica> EditorSequenza::verificheDelTratto(const std::vector<Verifica>& tutte) const {
    std::vector<Verifica> v;
    const TTrattamento& t = trattamento();
    // Nothing is returned while inserting, before the record names a point, or when its error code
    // is not a multiple of 3000 (0 means no error).
    if (inserimento_ || t.Punto1 == 0 || t.Errore % 3000 != 0)
        return v;
    const bool conEstensione = tipo_ == TipoBatteriaFredda && estensione(k_ + 1);
    for (const Verifica& c : tutte) {
        bool suo = c.trattamento == k_ || (conEstensione && c.trattamento == k_ + 1);
        // A check tied to no treatment belongs here when its point is one of this treatment's
        // points.
        if (c.trattamento == 0)
            suo = c.punto != 0 && (c.punto == t.Punto1 || c.punto == t.Punto2 ||
                                   (puntiPropri() == 3 && c.punto == t.Punto3) ||
                                   (tipo_ == TipoRecupero && c.punto == t.Punto4));
        if (suo)
            v.push_back(c);
    }
    return v;
}

EsitoCalcolo EditorSequenza::calcola() {
    // Once computed, the new treatment is part of the sequence and can be
    // browsed away from.
    inserimento_ = false;
    // The current record is computed with the editor's slots.
    return BtnCalcolaClick(lavoro_, k_, slot_);
}

int EditorSequenza::primo() const {
    return lavoro_.NumTrattamenti > 0 ? 1 : 0;
}

int EditorSequenza::precedente() const {
    for (int r = k_ - 1; r >= 1; --r)
        if (!estensione(r))
            return r;
    // With no earlier real record the position stays at k_.
    return k_;
}

int EditorSequenza::successivo() const {
    const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (int r = k_ + 1; r <= n; ++r)
        if (!estensione(r))
            return r;
    return k_;
}

int EditorSequenza::ultimo() const {
    const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
    for (int r = n; r > k_; --r)
        if (!estensione(r))
            return r;
    return k_;
}

EditorSequenza::Navigazione EditorSequenza::navigazione() const {
    if (inserimento_)
        return {};
    const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
    // The end is reached at the last record, or when only the coil's extension follows: k_ 4 with
    // record 5 an extension and n 5.
    const bool inFondo = k_ >= n || (k_ + 1 == n && estensione(n));
    return {k_ > 1, k_ > 1, !inFondo, !inFondo};
}

void EditorSequenza::vaiA(int k) {
    const int n = std::min<int>(lavoro_.NumTrattamenti, TLavoro::MaxTrattamenti);
    if (k < 1 || k > n)
        return;
    k_ = k;
    // The record is shown with its stored kind plus 1, as an existing one.
    mostraTratto(lavoro_.Trattamenti[indice()].Tipo + 1, false);
}

void EditorSequenza::annulla() {
    // The whole work returns to the snapshot taken in apri, and every edit since is discarded.
    lavoro_ = *copia_;
}

} // namespace tarvelo
