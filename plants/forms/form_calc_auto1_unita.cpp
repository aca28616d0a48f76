// The plant dialog's heat recovery and fans: two groups beside each other
// under the zone data, read into the work only where the user changed them
// (a work without recovery or fans stays as it was).
#include "plants/forms/form_calc_auto1.h"

#include "engine/numeric.h"
#include "ui/masked_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

// How the fields show a limit and a refused value: the decimal comma.
QString numeroCampo(double v) {
    // 'g' with 10 significant digits drops trailing zeros before the comma swap, so 0.50 shows as
    // "0,5" and 1500 as "1500".
    QString t = QString::number(v, 'g', 10);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

// Builds a collapsible section: a checkable tool button shows or hides one widget that holds the
// recovery and fan groups side by side. It wires every control so user edits reach `lavoro_`. It
// must run before mostraSezioniUnita and abilitaRecupero, which use the widget pointers it
// assigns.
void TFormCalcAuto1::creaSezioniUnita(QVBoxLayout* v) {
    // Makes a masked field whose typing marks the work as changed; the fixed width of 70 keeps the
    // short numbers compact in the grids.
    auto campo = [this](const char* nome, const std::string& mask, const QString& accessibile,
                        const QString& aiuto) {
        auto* f = new ui::CampoMaschera(mask, this);
        f->setObjectName(QString::fromUtf8(nome));
        f->setAccessibleName(accessibile);
        f->setToolTip(aiuto);
        f->setAccessibleDescription(aiuto);
        f->setMaximumWidth(70);
        // textChanged also fires when the text is set from code; the impostando() test keeps such
        // settings from counting as user edits.
        connect(f, &QLineEdit::textChanged, this, [this, f] {
            if (!f->impostando())
                fldInterne1Change();
        });
        return f;
    };
    auto spunta = [this](const char* nome, const QString& testo, const QString& accessibile,
                         const QString& aiuto) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(QString::fromUtf8(nome));
        c->setAccessibleName(accessibile);
        c->setToolTip(aiuto);
        c->setAccessibleDescription(aiuto);
        return c;
    };
    // The index of each item is the code written into the work, so the order of `voci` must follow
    // those codes (RecTipo 0..4, RecAntigelo 0..2).
    auto scelta = [this](const char* nome, const QStringList& voci, const QString& accessibile) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(nome));
        c->addItems(voci);
        c->setAccessibleName(accessibile);
        return c;
    };
    // A buddy lets the label's mnemonic move the focus to its field; header and unit labels pass
    // nullptr and get none.
    auto etichetta = [this](const QString& testo, QWidget* compagno) {
        auto* l = new QLabel(testo, this);
        if (compagno)
            l->setBuddy(compagno);
        return l;
    };

    btnUnita_ = new QToolButton(this);
    btnUnita_->setObjectName(QStringLiteral("btnUnita"));
    btnUnita_->setText(QStringLiteral("Recupero di calore e ventilatori"));
    btnUnita_->setAccessibleName(btnUnita_->text());
    btnUnita_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnUnita_->setArrowType(Qt::RightArrow);
    // Checkable, so `toggled` carries the open or closed state; it starts unchecked, which matches
    // the section hidden below.
    btnUnita_->setCheckable(true);
    btnUnita_->setAutoRaise(true);
    v->addWidget(btnUnita_);
    sezioneUnita_ = new QWidget(this);
    sezioneUnita_->setObjectName(QStringLiteral("sezioneUnita"));
    sezioneUnita_->hide();
    v->addWidget(sezioneUnita_);
    auto* riga = new QHBoxLayout(sezioneUnita_);
    riga->setContentsMargins(0, 0, 0, 0);
    connect(btnUnita_, &QToolButton::toggled, this, [this](bool aperta) {
        btnUnita_->setArrowType(aperta ? Qt::DownArrow : Qt::RightArrow);
        sezioneUnita_->setVisible(aperta);
        // Closed, the dialog gives the room back.
        if (!aperta && isVisible())
            adjustSize();
    });

    // Recovery: the fresh air against the return air, by its EN 308 ratios.
    auto* rec = new QGroupBox(QStringLiteral("Recupero di calore"), sezioneUnita_);
    rec->setObjectName(QStringLiteral("grpRecupero"));
    auto* gr = new QGridLayout(rec);
    // "Nessuno" at index 0 means no recovery; abilitaRecupero keys on 0 and on 4 ("Ruota
    // entalpica").
    cmbRecTipo = scelta("cmbRecTipo",
                        {QStringLiteral("Nessuno"), QStringLiteral("Piastre"),
                         QStringLiteral("Batterie accoppiate"), QStringLiteral("Ruota sensibile"),
                         QStringLiteral("Ruota entalpica")},
                        QStringLiteral("Recupero di calore: tipo"));
    // One help text serves both ratios, ηt and ηx.
    const QString aiutoEta = QStringLiteral(
        "Rapporto EN 308 a portate bilanciate, da 0 a 1: la parte della differenza fra "
        "l'aria di ripresa e l'aria esterna che il recuperatore dà all'aria esterna.");
    fldRecEtaT = campo("fldRecEtaT", "#.##",
                       QStringLiteral("Recupero: ηt, rapporto di temperatura"), aiutoEta);
    fldRecEtaX =
        campo("fldRecEtaX", "#.##",
              QStringLiteral("Recupero: ηx, rapporto di umidità (ruota entalpica)"), aiutoEta);
    chkRecBypass = spunta(
        "chkRecBypass", QStringLiteral("bypass a"), QStringLiteral("Recupero: bypass"),
        QStringLiteral("Il bypass tiene l'aria esterna dopo il recupero alla temperatura data: "
                       "in mezza stagione il recupero non la scalda oltre."));
    fldRecBypassT =
        campo("fldRecBypassT", "###.#", QStringLiteral("Recupero: temperatura del bypass [°C]"),
              QStringLiteral("Temperatura dell'aria esterna dopo il recupero tenuta "
                             "dal bypass, da -50 a 60 °C."));
    cmbRecAntigelo = scelta(
        "cmbRecAntigelo",
        {QStringLiteral("Nessuna"), QStringLiteral("Preriscaldamento"), QStringLiteral("Bypass")},
        QStringLiteral("Recupero: protezione antigelo"));
    // Row 0 holds the type across three columns, row 1 the two ratios, row 2 the bypass with its
    // temperature and unit, row 3 the frost protection.
    gr->addWidget(etichetta(QStringLiteral("Tipo"), cmbRecTipo), 0, 0);
    gr->addWidget(cmbRecTipo, 0, 1, 1, 3);
    gr->addWidget(etichetta(QStringLiteral("ηt"), fldRecEtaT), 1, 0);
    gr->addWidget(fldRecEtaT, 1, 1);
    gr->addWidget(etichetta(QStringLiteral("ηx"), fldRecEtaX), 1, 2);
    gr->addWidget(fldRecEtaX, 1, 3);
    gr->addWidget(chkRecBypass, 2, 0, 1, 2);
    gr->addWidget(fldRecBypassT, 2, 2);
    gr->addWidget(etichetta(QStringLiteral("°C"), nullptr), 2, 3);
    gr->addWidget(etichetta(QStringLiteral("Protezione antigelo"), cmbRecAntigelo), 3, 0, 1, 2);
    gr->addWidget(cmbRecAntigelo, 3, 2, 1, 2);
    riga->addWidget(rec);

    // Fans: their pressure rise and efficiency give the heat to the air.
    auto* ven = new QGroupBox(QStringLiteral("Ventilatori"), sezioneUnita_);
    ven->setObjectName(QStringLiteral("grpVentilatori"));
    auto* gv = new QGridLayout(ven);
    const QString aiutoDp = QStringLiteral(
        "Prevalenza totale del ventilatore, da 0 a 10000 Pa (0: nessun ventilatore).");
    const QString aiutoEtaV = QStringLiteral(
        "Rendimento complessivo ventilatore × trasmissione × motore, oltre 0 fino a 1.");
    const QString aiutoMotore =
        QStringLiteral("Il motore è nel flusso d'aria: anche le sue perdite scaldano l'aria.");
    fldVentImmDp = campo("fldVentImmDp", "#####", QStringLiteral("Mandata: Δp [Pa]"), aiutoDp);
    fldVentImmEta = campo("fldVentImmEta", "#.##", QStringLiteral("Mandata: η"), aiutoEtaV);
    chkVentImmMotore = spunta("chkVentImmMotore", QStringLiteral("motore nel flusso"),
                              QStringLiteral("Mandata: motore nel flusso"), aiutoMotore);
    fldVentRipDp = campo("fldVentRipDp", "#####", QStringLiteral("Ripresa: Δp [Pa]"), aiutoDp);
    fldVentRipEta = campo("fldVentRipEta", "#.##", QStringLiteral("Ripresa: η"), aiutoEtaV);
    chkVentRipMotore = spunta("chkVentRipMotore", QStringLiteral("motore nel flusso"),
                              QStringLiteral("Ripresa: motore nel flusso"), aiutoMotore);
    gv->addWidget(etichetta(QStringLiteral("Δp [Pa]"), nullptr), 0, 1);
    gv->addWidget(etichetta(QStringLiteral("η"), nullptr), 0, 2);
    gv->addWidget(etichetta(QStringLiteral("Mandata"), fldVentImmDp), 1, 0);
    gv->addWidget(fldVentImmDp, 1, 1);
    gv->addWidget(fldVentImmEta, 1, 2);
    gv->addWidget(chkVentImmMotore, 1, 3);
    gv->addWidget(etichetta(QStringLiteral("Ripresa"), fldVentRipDp), 2, 0);
    gv->addWidget(fldVentRipDp, 2, 1);
    gv->addWidget(fldVentRipEta, 2, 2);
    gv->addWidget(chkVentRipMotore, 2, 3);
    // The stretch on the empty row 3 keeps the two fan rows at the top of their group next to the
    // recovery grid.
    gv->setRowStretch(3, 1);
    riga->addWidget(ven);

    // The choices go into the work at once, as typing does: the work then
    // needs a new calculation.
    auto cambiato = [this] {
        if (!caricamento_)
            fldInterne1Change();
    };
    // `activated` fires only on a user choice, not on setCurrentIndex, so loading never writes
    // here. abilitaRecupero runs after the work is written because it reads `lavoro_`, not the
    // combo.
    connect(cmbRecTipo, &QComboBox::activated, this, [this, cambiato](int i) {
        lavoro_.RecTipo = static_cast<std::uint8_t>(std::clamp(i, 0, 4));
        abilitaRecupero();
        cambiato();
    });
    connect(cmbRecAntigelo, &QComboBox::activated, this, [this, cambiato](int i) {
        lavoro_.RecAntigelo = static_cast<std::uint8_t>(std::clamp(i, 0, 2));
        cambiato();
    });
    // A pointer to a uint8_t member of TLavoro lets one handler serve all three checkboxes, each
    // writing 1 or 0 into its own flag.
    auto interruttore = [this, cambiato](QCheckBox* c, std::uint8_t TLavoro::*membro) {
        connect(c, &QCheckBox::toggled, this, [this, cambiato, membro](bool on) {
            // `toggled` also fires for setChecked in mostraSezioniUnita, so while loading the
            // handler returns before touching the work.
            if (caricamento_)
                return;
            lavoro_.*membro = on ? 1 : 0;
            abilitaRecupero();
            cambiato();
        });
    };
    interruttore(chkRecBypass, &TLavoro::flgRecBypass);
    interruttore(chkVentImmMotore, &TLavoro::VentImmMotore);
    interruttore(chkVentRipMotore, &TLavoro::VentRipMotore);
}

// Fills the controls from `lavoro_` under `caricamento_`, then sets which ones are enabled. The
// previous flag is restored rather than cleared, so a call inside an outer load does not end that
// load early.
void TFormCalcAuto1::mostraSezioniUnita() {
    const bool prima = caricamento_;
    caricamento_ = true;
    // The clamp only limits the shown item: a stored RecTipo of 7 shows "Ruota entalpica" while
    // the work keeps 7. abilitaRecupero then treats that value as recovery present with ηx
    // disabled.
    cmbRecTipo->setCurrentIndex(std::clamp<int>(lavoro_.RecTipo, 0, 4));
    cmbRecAntigelo->setCurrentIndex(std::clamp<int>(lavoro_.RecAntigelo, 0, 2));
    chkRecBypass->setChecked(lavoro_.flgRecBypass == 1);
    chkVentImmMotore->setChecked(lavoro_.VentImmMotore == 1);
    chkVentRipMotore->setChecked(lavoro_.VentRipMotore == 1);
    mostraValore(fldRecEtaT, lavoro_.RecEtaT);
    mostraValore(fldRecEtaX, lavoro_.RecEtaX);
    mostraValore(fldRecBypassT, lavoro_.RecBypassT);
    mostraValore(fldVentImmDp, lavoro_.VentImmDp);
    mostraValore(fldVentImmEta, lavoro_.VentImmEta);
    mostraValore(fldVentRipDp, lavoro_.VentRipDp);
    mostraValore(fldVentRipEta, lavoro_.VentRipEta);
    abilitaRecupero();
    // The section is opened when recovery or a fan is set, but never closed here; setChecked runs
    // the toggled handler, which shows it.
    if (lavoro_.RecTipo != 0 || lavoro_.VentImmDp > 0 || lavoro_.VentRipDp > 0)
        btnUnita_->setChecked(true);
    caricamento_ = prima;
}

// Reads the work, not the widgets, so every handler writes the work before calling it. ηx applies
// only to type 4, and the bypass temperature only when recovery is present and the bypass is on.
void TFormCalcAuto1::abilitaRecupero() {
    const bool recupero = lavoro_.RecTipo != 0;
    fldRecEtaT->setEnabled(recupero);
    fldRecEtaX->setEnabled(lavoro_.RecTipo == 4);
    chkRecBypass->setEnabled(recupero);
    fldRecBypassT->setEnabled(recupero && lavoro_.flgRecBypass == 1);
    cmbRecAntigelo->setEnabled(recupero);
}

// Takes a field into `v` only when the user modified it and the value is finite and within [min,
// max], both ends included. For example, ηt typed as 1,5 with range 0..1 and v 0.7 gives "ηt = 1,5
// non accettato: vale da 0 a 1; resta 0,7".
void TFormCalcAuto1::leggiInRange(ui::CampoMaschera* f, double& v, double min, double max,
                                  const char* nome, const char* unita) {
    if (!f->isModified())
        return;
    // The flag is cleared before the check, so a refused entry is not read again until the user
    // edits the field once more.
    f->setModified(false);
    const std::optional<double> letto = f->valore();
    if (letto && std::isfinite(*letto) && *letto >= min && *letto <= max) {
        v = *letto;
        return;
    }
    // `unita` must not be null; an empty unit adds no space before the range's end.
    const QString u = *unita ? QStringLiteral(" ") + QString::fromUtf8(unita) : QString();
    const QString m = QStringLiteral("%1 = %2 non accettato: vale da %3 a %4%5; resta %6%5")
                          .arg(QString::fromUtf8(nome), letto ? numeroCampo(*letto) : f->text(),
                               numeroCampo(min), numeroCampo(max), u, numeroCampo(v));
    // Each refusal of the same reading is said.
    rifiuto_ += (rifiuto_.empty() ? "" : "; ") + m.toStdString();
    // The field goes back to showing the value that was kept.
    mostraValore(f, v);
}

} // namespace tarvelo
