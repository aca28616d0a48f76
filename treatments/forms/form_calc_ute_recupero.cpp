// The treatment dialog's pages of the heat recovery (kind 7) and the fan
// (kind 8): their inputs in the fields of the input block that
// document/work_records.h names, and their results after "Calcola".
#include "treatments/forms/form_calc_ute.h"

#include "engine/format_mask.h"
#include "engine/numeric.h"
#include "engine/text.h"
#include "treatments/treatment_defaults.h"
#include "ui/locale_text.h"
#include "ui/masked_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarvelo {

namespace {

// Builds a masked numeric field owned by `parent`, named so it can be found by object name, with
// its width capped at 90 px so a grid stays compact.
ui::CampoMaschera* campo(QWidget* parent, const char* nome, const std::string& mask,
                         const QString& accessibile, const QString& suggerimento) {
    auto* f = new ui::CampoMaschera(mask, parent);
    f->setObjectName(QString::fromUtf8(nome));
    f->setAccessibleName(accessibile);
    f->setToolTip(suggerimento);
    f->setMaximumWidth(90);
    return f;
}

// Fills three entries from EtichettaUnitaPortata(0..2), so an entry's index is the flow unit code,
// the same code umPortata is clamped to (0..2) wherever it is shown.
QComboBox* comboUnita(QWidget* parent, const char* nome) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(nome));
    c->setAccessibleName(QStringLiteral("Unità della portata"));
    c->setToolTip(QStringLiteral("Unità in cui si scrivono e si leggono le portate"));
    for (int u = 0; u < 3; ++u)
        c->addItem(QString::fromStdString(EtichettaUnitaPortata(u)));
    return c;
}

// Puts the label in column `col` and the field in `col + 1`; the buddy lets a label's & mnemonic
// move focus to its field.
QLabel* etichettato(QGridLayout* g, int riga, int col, const QString& testo, QWidget* campo) {
    auto* lb = new QLabel(testo, campo->parentWidget());
    lb->setBuddy(campo);
    g->addWidget(lb, riga, col);
    g->addWidget(campo, riga, col + 1);
    return lb;
}

// Starts empty; the mostra methods fill it only once the treatment has been computed, and clear it
// otherwise.
QLabel* areaRisultati(QWidget* w, const char* nome) {
    auto* lb = new QLabel(w);
    lb->setObjectName(QString::fromUtf8(nome));
    lb->setAccessibleName(QStringLiteral("Risultati"));
    lb->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb->setWordWrap(true);
    return lb;
}

// The mask pads to its width, so trimming leaves e.g. "13,8" for the table text.
QString numero(double v, const char* mask) {
    return ui::testoNumero(FormatMask(mask, v)).trimmed();
}

// Point numbers are 1-based: i = 1 gives Punti[0], while 0, negatives and anything above MaxPunti
// give nullptr, which stato prints as "-".
const TPunto* puntoDi(const TLavoro& l, int i) {
    if (i < 1 || i > static_cast<int>(TLavoro::MaxPunti))
        return nullptr;
    return &l.Punti[static_cast<std::size_t>(i - 1)];
}

// "B: 13,8 °C; 5,6 g/kg" for a point the treatment computed.
QString stato(const TLavoro& l, int i) {
    // x is kept in kg/kg, so multiplying by 1000 gives g/kg: 0.0056 prints as 5.6.
    const TPunto* p = puntoDi(l, i);
    if (!p)
        return QStringLiteral("-");
    return QString::fromStdString(cp1252ToUtf8(p->Nome.testo())) + QStringLiteral(": ") +
           numero(p->tbs, "###.#") + QStringLiteral(" °C; ") + numero(p->UR, "###") +
           QStringLiteral(" %; x ") + numero(p->x * 1000.0, "###.##") + QStringLiteral(" g/kg");
}

// The results belong to a treatment computed without a failure.
bool calcolato(const EditorSequenza& e) {
    // All three must hold: not in insertion mode, a first point assigned, and an error code that
    // is a multiple of 3000 (0 and 3000 pass, 3001 does not).
    const TTrattamento& t = e.trattamento();
    return !e.inserimento() && t.Punto1 != 0 && t.Errore % 3000 == 0;
}

// The grid of a page's points, headed by their columns.
QGridLayout* grigliaPunti(QWidget* w, QVBoxLayout* v) {
    // Row 0 holds the headings in columns 1 to 3; column 0 is left for each row's caption, and the
    // point rows start at row 1.
    auto* g = new QGridLayout;
    v->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Nome"), w), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("tbs [°C]"), w), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("UR [%]"), w), 0, 3);
    return g;
}

} // namespace

// Builds the heat recovery page and appends it to pagine_. Its place in the stack therefore
// follows the order in which the page builders are called. Points 1 to 3 get editable rows. The
// exhaust, point 4, gets only its one-letter name, since its state comes from the calculation.
void TFormCalcUte::creaPaginaRecupero() {
    auto* w = new QWidget(pagine_);
    w->setObjectName(QStringLiteral("Recupero"));
    auto* v = new QVBoxLayout(w);
    QGridLayout* g = grigliaPunti(w, v);
    // Slot k of the page's point array holds point k+1. The outlet row (point 2) is built with
    // both flags false and no second-column title, unlike the two inlets.
    auto& p = punti_[PagRecupero];
    p[0] = rigaPunto(g, 1, QStringLiteral("Aria esterna (ingresso)"), PagRecupero, 1, true, true,
                     QStringLiteral("UR [%]"));
    p[1] = rigaPunto(g, 2, QStringLiteral("Mandata (uscita)"), PagRecupero, 2, false, false, {});
    p[2] = rigaPunto(g, 3, QStringLiteral("Ripresa (ingresso)"), PagRecupero, 3, true, true,
                     QStringLiteral("UR [%]"));
    auto* lbEsp = new QLabel(QStringLiteral("Espulsione (uscita)"), w);
    g->addWidget(lbEsp, 4, 0);
    // One character at most: the exhaust name is read back only when edited and stored through
    // cp1252 in Nome4.
    rec_.nomeEspulsione = new QLineEdit(w);
    rec_.nomeEspulsione->setObjectName(QStringLiteral("fldPunto4_5"));
    rec_.nomeEspulsione->setMaxLength(1);
    rec_.nomeEspulsione->setMaximumWidth(28);
    rec_.nomeEspulsione->setAccessibleName(QStringLiteral("Espulsione (uscita): nome"));
    lbEsp->setBuddy(rec_.nomeEspulsione);
    g->addWidget(rec_.nomeEspulsione, 4, 1);

    auto* f = new QGridLayout;
    v->addLayout(f);
    rec_.scambiatore = new QComboBox(w);
    rec_.scambiatore->setObjectName(QStringLiteral("cmbScambiatore_5"));
    // Item order is the stored tipoScambiatore code 0..3; index 3, the enthalpy wheel, is the only
    // one that enables ηx.
    rec_.scambiatore->addItems({QStringLiteral("Piastre"), QStringLiteral("Batterie accoppiate"),
                                QStringLiteral("Ruota sensibile"),
                                QStringLiteral("Ruota entalpica")});
    rec_.scambiatore->setAccessibleName(QStringLiteral("Scambiatore"));
    rec_.scambiatore->setToolTip(
        QStringLiteral("Tipo di scambiatore: solo la ruota entalpica recupera anche umidità"));
    etichettato(f, 0, 0, QStringLiteral("&Scambiatore"), rec_.scambiatore);
    // ηt is kept in d.S and ηx in d.T, as mostraRecupero and leggiRecupero map them.
    rec_.etaT = campo(w, "fldEtaT_5", "##.###", QStringLiteral("ηt, efficienza termica"),
                      QStringLiteral("Rapporto di temperatura EN 308 a portate uguali, da 0 a 1"));
    rec_.etaX = campo(w, "fldEtaX_5", "##.###", QStringLiteral("ηx, efficienza igrometrica"),
                      QStringLiteral("Rapporto di umidità EN 308 a portate uguali, da 0 a 1; "
                                     "solo per la ruota entalpica"));
    etichettato(f, 1, 0, QStringLiteral("ηt"), rec_.etaT);
    etichettato(f, 1, 2, QStringLiteral("ηx"), rec_.etaX);
    rec_.portataEsterna =
        campo(w, "fldPortEst_5", "#####.##", QStringLiteral("Portata aria esterna"),
              QStringLiteral("Portata d'aria esterna (secca) attraverso lo scambiatore"));
    rec_.portataRipresa =
        campo(w, "fldPortRip_5", "#####.##", QStringLiteral("Portata aria di ripresa"),
              QStringLiteral("Portata d'aria di ripresa (secca) attraverso lo scambiatore"));
    // A single unit combo serves both flows, external and extract.
    rec_.unita = comboUnita(w, "cmbUmPort_5");
    etichettato(f, 2, 0, QStringLiteral("Portata esterna"), rec_.portataEsterna);
    etichettato(f, 2, 2, QStringLiteral("Portata ripresa"), rec_.portataRipresa);
    f->addWidget(rec_.unita, 2, 4);
    // Ticking it enables the limit temperature field; the value typed there is kept either way.
    rec_.bypass = new QCheckBox(QStringLiteral("&Bypass a"), w);
    rec_.bypass->setObjectName(QStringLiteral("ckBypass_5"));
    rec_.bypass->setAccessibleName(QStringLiteral("Bypass alla temperatura limite"));
    rec_.bypass->setToolTip(QStringLiteral(
        "Parte dell'aria esterna passa accanto allo scambiatore perché la mandata non superi "
        "la temperatura scritta"));
    rec_.tBypass =
        campo(w, "fldBypass_5", "###.#", QStringLiteral("Temperatura limite del bypass [°C]"),
              QStringLiteral("Temperatura di mandata che il bypass non lascia superare"));
    f->addWidget(rec_.bypass, 3, 0);
    auto* bypass = new QHBoxLayout;
    bypass->addWidget(rec_.tBypass);
    bypass->addWidget(new QLabel(QStringLiteral("°C"), w));
    bypass->addStretch();
    f->addLayout(bypass, 3, 1);
    rec_.gelo = new QComboBox(w);
    rec_.gelo->setObjectName(QStringLiteral("cmbGelo_5"));
    // Item order is the stored protezioneGelo code 0..2.
    rec_.gelo->addItems(
        {QStringLiteral("Nessuna"), QStringLiteral("Preriscaldamento"), QStringLiteral("Bypass")});
    rec_.gelo->setAccessibleName(QStringLiteral("Protezione antigelo"));
    rec_.gelo->setToolTip(
        QStringLiteral("Come si evita che l'espulsione geli sotto 0 °C: aria esterna "
                       "preriscaldata o in parte in bypass"));
    etichettato(f, 3, 2, QStringLiteral("Protezione &antigelo"), rec_.gelo);
    f->setColumnStretch(5, 1); // the fields packed to the left
    rec_.risultati = areaRisultati(w, "lbRisultati_5");
    v->addWidget(rec_.risultati);

    // A choice enables its fields and leaves the values typed alone.
    connect(rec_.scambiatore, &QComboBox::activated, this,
            [this] { rec_.etaX->setEnabled(rec_.scambiatore->currentIndex() == 3); });
    // toggled also fires on setChecked from mostraRecupero, so the change flag is raised only when
    // the page is not being filled (mostrando_ false).
    connect(rec_.bypass, &QCheckBox::toggled, this, [this](bool si) {
        rec_.tBypass->setEnabled(si);
        if (!mostrando_)
            fld_Change();
    });
    // The unit conversion of both flow fields is left to cmbUmPortChange.
    connect(rec_.unita, &QComboBox::activated, this, [this] { cmbUmPortChange(); });
    v->addStretch();
    pagine_->addWidget(w);
}

// Builds the fan page with an inlet and a computed outlet, and appends it to the stack after the
// recovery page.
void TFormCalcUte::creaPaginaVentilatore() {
    auto* w = new QWidget(pagine_);
    w->setObjectName(QStringLiteral("Ventilatore"));
    auto* v = new QVBoxLayout(w);
    QGridLayout* g = grigliaPunti(w, v);
    auto& p = punti_[PagVentilatore];
    p[0] = rigaPunto(g, 1, QStringLiteral("Ingresso"), PagVentilatore, 1, true, true,
                     QStringLiteral("UR [%]"));
    p[1] = rigaPunto(g, 2, QStringLiteral("Uscita"), PagVentilatore, 2, false, false, {});

    auto* f = new QGridLayout;
    v->addLayout(f);
    // Δp is kept in d.S, η in d.T and the motor efficiency in d.fsDato.
    ven_.dp = campo(w, "fldDp_6", "#####", QStringLiteral("Δp, prevalenza [Pa]"),
                    QStringLiteral("Aumento di pressione totale del ventilatore, in pascal"));
    ven_.eta = campo(w, "fldEta_6", "##.###", QStringLiteral("η, rendimento complessivo"),
                     QStringLiteral("Rendimento di ventilatore, trasmissione e motore, da 0 a 1"));
    etichettato(f, 0, 0, QStringLiteral("Δp [Pa]"), ven_.dp);
    etichettato(f, 0, 2, QStringLiteral("η"), ven_.eta);
    // The box is the inverse of the stored motoreFuoriFlusso: stored 0 shows it ticked.
    ven_.motoreNelFlusso = new QCheckBox(QStringLiteral("&Motore nel flusso"), w);
    ven_.motoreNelFlusso->setObjectName(QStringLiteral("ckMotore_6"));
    ven_.motoreNelFlusso->setAccessibleName(QStringLiteral("Motore nel flusso d'aria"));
    ven_.motoreNelFlusso->setToolTip(
        QStringLiteral("Con il motore nel flusso tutta la potenza elettrica scalda l'aria; "
                       "fuori, le perdite del motore no"));
    ven_.etaMotore = campo(w, "fldEtaMot_6", "##.###", QStringLiteral("Rendimento del motore"),
                           QStringLiteral("Rendimento del motore fuori dal flusso, da 0 a 1"));
    // The box spans two columns, so the motor efficiency field lines up with η in column 2.
    f->addWidget(ven_.motoreNelFlusso, 1, 0, 1, 2);
    etichettato(f, 1, 2, QStringLiteral("Rend. motore"), ven_.etaMotore);
    ven_.portata = campo(w, "fldPortata_6", "#####.##", QStringLiteral("Portata"),
                         QStringLiteral("Portata d'aria (secca) del ventilatore"));
    ven_.unita = comboUnita(w, "cmbUmPort_6");
    etichettato(f, 2, 0, QStringLiteral("Portata"), ven_.portata);
    f->addWidget(ven_.unita, 2, 2);
    f->setColumnStretch(4, 1);
    ven_.risultati = areaRisultati(w, "lbRisultati_6");
    v->addWidget(ven_.risultati);

    // Same guard as the bypass box: with the motor in the air stream its separate efficiency is
    // disabled, and filling the page raises no change.
    connect(ven_.motoreNelFlusso, &QCheckBox::toggled, this, [this](bool dentro) {
        ven_.etaMotore->setEnabled(!dentro);
        if (!mostrando_)
            fld_Change();
    });
    connect(ven_.unita, &QComboBox::activated, this, [this] { cmbUmPortChange(); });
    v->addStretch();
    pagine_->addWidget(w);
}

// Copies the stored data into the fields. Point 1 comes from tbs1/UR1 and point 3 from tbs2/UR2.
// The outlet is not filled here. The results text is then built only for a computed treatment.
void TFormCalcUte::mostraRecupero() {
    const TTrattamento& t = editor_.trattamento();
    const TDatiTrattamento& d = t.Dati;
    auto& p = punti_[PagRecupero];
    p[0].tbs->setValore(d.tbs1);
    p[0].secondo->setValore(d.UR1);
    p[2].tbs->setValore(d.tbs2);
    p[2].secondo->setValore(d.UR2);
    rec_.nomeEspulsione->setText(QString::fromStdString(cp1252ToUtf8(d.Nome4.testo())));
    // Out-of-range stored codes select the nearest entry: a tipoScambiatore of 7 shows as 3, the
    // enthalpy wheel.
    rec_.scambiatore->setCurrentIndex(std::clamp<int>(d.tipoScambiatore, 0, 3));
    rec_.gelo->setCurrentIndex(std::clamp<int>(d.protezioneGelo, 0, 2));
    rec_.bypass->setChecked(d.bypassAttivo != 0);
    rec_.etaT->setValore(d.S);
    rec_.etaX->setValore(d.T);
    rec_.tBypass->setValore(d.ts);
    rec_.unita->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
    // Without a valid calculation the old results would be stale, so they are cleared.
    if (!calcolato(editor_)) {
        rec_.risultati->clear();
        return;
    }
    const TLavoro& l = lavoro_;
    // Punto2 and Punto4 number the supply and exhaust points in lavoro_, read through stato.
    QString r =
        QStringLiteral("Mandata %1\nEspulsione %2\n").arg(stato(l, t.Punto2), stato(l, t.Punto4));
    // Qtot and Qsen are divided by 1000 for kW, so they are held in W; Prestazione is shown as the
    // ηt reached.
    r += QStringLiteral("Potenza recuperata %1 kW (sensibile %2 kW); ηt raggiunto %3\n")
             .arg(numero(t.Qtot / 1000.0, "#####.###"), numero(t.Qsen / 1000.0, "#####.###"),
                  numero(t.Prestazione, "#.###"));
    // qx times 3600 is printed as kg/h, so 0.001 kg/s shows as 3.6. The preheat power d.potenza is
    // printed with no division.
    r += QStringLiteral("Condensa %1 kg/h; bypass %2 %; preriscaldamento %3 kW")
             .arg(numero(t.qx * 3600.0, "#####.#"), numero(d.perc1, "###.#"),
                  numero(d.potenza, "#####.###"));
    // The frost warning is appended only when the calculation set Ghiaccio.
    if (t.Ghiaccio)
        r += QStringLiteral("\nAttenzione: l'espulsione esce satura sotto 0 °C (ghiaccio)");
    rec_.risultati->setText(r);
}

// Fills the fan page like mostraRecupero: inputs first, then results only when calcolato holds.
void TFormCalcUte::mostraVentilatore() {
    const TTrattamento& t = editor_.trattamento();
    const TDatiTrattamento& d = t.Dati;
    auto& p = punti_[PagVentilatore];
    p[0].tbs->setValore(d.tbs1);
    p[0].secondo->setValore(d.UR1);
    ven_.dp->setValore(d.S);
    ven_.eta->setValore(d.T);
    ven_.etaMotore->setValore(d.fsDato);
    ven_.motoreNelFlusso->setChecked(d.motoreFuoriFlusso == 0);
    ven_.unita->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
    if (!calcolato(editor_)) {
        ven_.risultati->clear();
        return;
    }
    QString r = QStringLiteral("Uscita %1\n").arg(stato(lavoro_, t.Punto2));
    // The electric power d.potenza is printed as stored, while the heat to the air is Qtot in W
    // divided by 1000.
    r += QStringLiteral("Potenza elettrica %1 kW; calore all'aria %2 kW\n")
             .arg(numero(d.potenza, "#####.###"), numero(t.Qtot / 1000.0, "#####.###"));
    // The chained arg calls fill %1 with the formatted SFP and then %2 with the category number.
    r += QStringLiteral("SFP %1 W/(m³/s), categoria SFP %2")
             .arg(numero(t.Prestazione, "######"))
             .arg(t.CategoriaSFP);
    ven_.risultati->setText(r);
}

// Shows the flows in the stored unit and reapplies the enabling rules. QComboBox::activated fires
// only on a user choice, so the setCurrentIndex calls in mostraRecupero never run those handlers.
void TFormCalcUte::aggiornaRecupero() {
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    const int um = std::clamp<int>(d.umPortata, 0, 2);
    // The external flow comes from d.portata and the extract flow from d.qimm, both in unit um.
    impostaPortata(rec_.portataEsterna, d.portata, um);
    impostaPortata(rec_.portataRipresa, d.qimm, um);
    // The fresh flow goes on from the treatment before, as every flow does.
    rec_.portataEsterna->setEnabled(!editor_.portataImposta());
    // Same rule as the exchanger handler: only index 3 enables ηx.
    rec_.etaX->setEnabled(rec_.scambiatore->currentIndex() == 3);
    rec_.tBypass->setEnabled(rec_.bypass->isChecked());
    // The extract inlet is typed or picked with the calculator.
    punti_[PagRecupero][2].tbs->setEnabled(true);
    // Unlike the outlet, the extract inlet stays editable whatever the other choices are.
    punti_[PagRecupero][2].secondo->setEnabled(true);
}

// The fan flow is locked when the editor imposes the flow, and the motor efficiency only applies
// outside the stream.
void TFormCalcUte::aggiornaVentilatore() {
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    impostaPortata(ven_.portata, d.portata, std::clamp<int>(d.umPortata, 0, 2));
    ven_.portata->setEnabled(!editor_.portataImposta());
    ven_.etaMotore->setEnabled(!ven_.motoreNelFlusso->isChecked());
}

// Writes the page back into the treatment data. A field overwrites its value only if edited, with
// the stored value as the fallback, so untouched values keep full precision instead of their
// rounded text.
void TFormCalcUte::leggiRecupero() {
    TDatiTrattamento& d = editor_.trattamento().Dati;
    auto leggi = [](const ui::CampoMaschera* f, double& v) {
        if (f && f->isModified())
            v = f->valoreOr(v);
    };
    const auto& p = punti_[PagRecupero];
    leggi(p[0].tbs, d.tbs1);
    leggi(p[0].secondo, d.UR1);
    leggi(p[2].tbs, d.tbs2);
    leggi(p[2].secondo, d.UR2);
    // Converted back to cp1252 before being stored as the exhaust name.
    if (rec_.nomeEspulsione->isModified())
        d.Nome4.assegna(utf8ToCp1252(rec_.nomeEspulsione->text().toStdString()));
    leggi(rec_.etaT, d.S);
    leggi(rec_.etaX, d.T);
    leggi(rec_.tBypass, d.ts);
    // Flows are read in umPagina_, the unit the page is showing; the combo's new choice is stored
    // separately in umPortata below.
    d.portata = leggiPortata(rec_.portataEsterna, d.portata, umPagina_);
    d.qimm = leggiPortata(rec_.portataRipresa, d.qimm, umPagina_);
    // currentIndex is -1 for a combo with no selection; max turns that into code 0 before the byte
    // cast.
    d.tipoScambiatore = static_cast<std::uint8_t>(std::max(0, rec_.scambiatore->currentIndex()));
    d.protezioneGelo = static_cast<std::uint8_t>(std::max(0, rec_.gelo->currentIndex()));
    d.bypassAttivo = rec_.bypass->isChecked() ? 1 : 0;
    d.umPortata = static_cast<std::uint8_t>(std::max(0, rec_.unita->currentIndex()));
}

// Mirrors leggiRecupero for the fan: only edited fields overwrite, and the flow is converted from
// umPagina_.
void TFormCalcUte::leggiVentilatore() {
    TDatiTrattamento& d = editor_.trattamento().Dati;
    auto leggi = [](const ui::CampoMaschera* f, double& v) {
        if (f && f->isModified())
            v = f->valoreOr(v);
    };
    const auto& p = punti_[PagVentilatore];
    leggi(p[0].tbs, d.tbs1);
    leggi(p[0].secondo, d.UR1);
    leggi(ven_.dp, d.S);
    leggi(ven_.eta, d.T);
    leggi(ven_.etaMotore, d.fsDato);
    d.portata = leggiPortata(ven_.portata, d.portata, umPagina_);
    // Ticked means the motor is in the stream, so it is stored as motoreFuoriFlusso 0.
    d.motoreFuoriFlusso = ven_.motoreNelFlusso->isChecked() ? 0 : 1;
    d.umPortata = static_cast<std::uint8_t>(std::max(0, ven_.unita->currentIndex()));
}

} // namespace tarvelo
