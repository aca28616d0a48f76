// The bookkeeping of the treatment dialog, apart from its window: which
// treatment is shown, the point slots it reserved, new treatments appended
// to the sequence, points linked to earlier ones, browsing that steps over
// the extension line of a coil, and the copy of the work that Cancel puts
// back. The window reads and writes the input block of the treatment shown
// and asks this class for everything that touches the rest of the work.
#pragma once

#include "document/work_record_ops.h"
#include "document/work_records.h"
#include "treatments/treatment_calc.h"
#include "treatments/verifiche.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo {

// "Tratto " + FormatMask("## : ", n) + the title of the kind; `n` counts
// the treatments the user sees (numeroTratto).
std::string titoloTratto(int n, std::uint8_t tipo);

class EditorSequenza {
  public:
    // `umPortataDef`: the default flow unit of the saved defaults.
    EditorSequenza(TLavoro& lavoro, std::uint8_t umPortataDef);

    // Opening with a kind code 1..6, 8 or 9 (a new sequence starting with kind
    // code − 1: the previous points and treatments are dropped) or 0 (the
    // stored sequence revised from its first treatment). Takes the copy
    // that Cancel puts back and clears the work's error code.
    void apri(int codice);

    // Shows treatment k() (nuovo false; kind code 0 means the first one of
    // a revision) or appends a new treatment of kind code − 1 and reserves
    // its slots (nuovo true). A new treatment after the first starts from
    // the previous one's outlet, linked to it while concatena() holds, and
    // its own points take the next free letters.
    void mostraTratto(int codice, bool nuovo);

    // The choice "point 1 is the previous treatment's outlet": linking or
    // unlinking point 1 of the treatment shown, and the default for the new
    // treatments after it. Unlinked, point 1 gets a slot and a letter of its
    // own and keeps the outlet's values as its inputs. False when no slot is
    // left for it (nothing changed). On the first treatment it only sets the
    // default.
    bool concatena(bool si);
    bool concatena() const { return concatena_; }
    // Whether point 1 of the treatment shown is the previous one's outlet.
    bool concatenato() const;
    // The outlet of the treatment before the one shown (its mixture for a
    // mixing), 0 for the first.
    int uscitaPrecedente() const;

    // More than 17 points or 9 treatment records: a new treatment (up to 3
    // points and 2 records) would not fit.
    bool troppiPunti() const;
    // The same for a new treatment of kind code `codice`, which also fails
    // when its own points (the recovery's 4) would not fit.
    bool troppiPunti(int codice) const;

    // Point 1 (quale 0) or point 2 (quale 1) of the treatment shown reuses
    // point `indice`: its values and name go into the input block. The point
    // it replaced leaves the work when nothing else uses it (the points after
    // move down); a later treatment that took its flow from it takes it from
    // `indice`.
    void collega(int quale, int indice);
    // The link undone: the point gets a slot after the treatment's own
    // points before it, and a free letter. False when the work is full.
    bool scollega(int quale);

    // The treatment's ordinal as the user sees it: extension lines of the
    // coils are not counted.
    int numero() const { return numeroTratto(lavoro_, k_); }

    // The checks that belong to the treatment shown: its own (its coil's
    // extension line included) and those of the supply or room that name
    // one of its points; none before its first computation or after a
    // failed one.
    std::vector<Verifica> verificheDelTratto(const std::vector<Verifica>& tutte) const;

    // "Calcola": the treatment shown, then the sequence after it.
    EsitoCalcolo calcola();

    // The record numbers reached by the four navigation buttons (extension
    // lines skipped), and whether each button applies.
    int primo() const;
    int precedente() const;
    int successivo() const;
    int ultimo() const;
    struct Navigazione {
        bool home = false, indietro = false, avanti = false, fine = false;
    };
    Navigazione navigazione() const;
    // Shows record `k` as stored.
    void vaiA(int k);

    // Cancel: the work exactly as it was when the dialog opened.
    void annulla();

    int k() const { return k_; }
    std::uint8_t tipo() const { return tipo_; }
    const SlotPunti& slot() const { return slot_; }
    int base() const { return base_; }
    bool inserimento() const { return inserimento_; }
    bool revisione() const { return revisione_; }
    TTrattamento& trattamento() { return lavoro_.Trattamenti[indice()]; }
    const TTrattamento& trattamento() const { return lavoro_.Trattamenti[indice()]; }
    // The flow comes from an earlier point (every treatment after the first).
    bool portataImposta() const { return trattamento().Dati.PuntoPortata != -1; }
    TLavoro& lavoro() { return lavoro_; }

  private:
    std::size_t indice() const;
    bool estensione(int k) const;
    // Points the treatment shown computes into a slot of its own (1-based
    // positions 0..2 of `slot_`; the recovery's exhaust, p4, besides).
    int puntiPropri() const;
    bool proprio(int i) const;
    // After the points moved: the slots shown and the next free one follow.
    void seguiMappa(const MappaPunti& m);
    // Drops points nothing uses any more, keeping the slots shown.
    void liberaPunti();
    // The treatment shown's own points still bearing the letter given them
    // take the next free letters, in order.
    void assegnaLettere();
    // In record k_ and its extension line, point `da` becomes `a`.
    void sostituisciNelTratto(int da, int a);
    // Point 1's inputs take the values of point `uscita`, unlinked.
    void prendiUscita(int uscita);

    TLavoro& lavoro_;
    std::uint8_t umPortataDef_;
    std::unique_ptr<TLavoro> copia_ = std::make_unique<TLavoro>();
    int k_ = 0;
    std::uint8_t tipo_ = 0;
    SlotPunti slot_;
    int base_ = 0;
    bool inserimento_ = false;
    bool revisione_ = false;
    bool concatena_ = true;
    // The letters the editor gave the points of the treatment shown, and
    // whether it may give them again (a name the user typed stays).
    std::array<bool, 4> automatico_{};
    std::array<std::string, 4> lettera_{};
};

} // namespace tarvelo
