/*
 * A non-modal tool dialog for the automatic calculation of the six plant configurations,
 * TipoImpianto 0–5. On opening it copies the work so that Cancel can restore it, then loads the
 * fields and calculates. Typing only disables OK until Calcola is pressed, while drags on the
 * chart, the regulation box and suggestions recalculate at once. Ricalcola reads the modified
 * fields into the work, runs the design or regulated calculation, and refreshes checks, flow and
 * comfort text, suggestions and the host windows through optional ServiziImpianto callbacks.
 * LineeCostruzione keeps construction lines as states and draws them clipped to the chart field.
 */
#include "plants/forms/form_calc_auto1.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"
#include "treatments/room_comfort.h"
#include "treatments/verifiche.h"

#include "ui/lista_verifiche.h"

#include "engine/format_mask.h"
#include "engine/numeric.h"
#include "plants/plant_samples.h"
#include "ui/enter_key.h"
#include "ui/help_window.h"
#include "ui/masked_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <exception>

namespace tarvelo {

namespace {

// Object names are written as UTF-8 literals.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Window captions indexed by TipoImpianto 0–5, for configurations A to F in that order.
constexpr const char* Titoli[6] = {
    "COND. ESTIVO TUTTA ARIA - MISCELA+RAFFREDDAMENTO CON DEUMIDIFICAZIONE",
    "COND. ESTIVO ARIA PRIMARIA + FC - RAFFREDDAMENTO CON DEUMIDIFICAZIONE",
    "COND. ESTIVO TUTTA ARIA - RAFFREDDAMENTO CON DEUMIDIFICAZIONE+POSTRISCALDAMENTO",
    "COND. INVERNALE TUTTA ARIA - MISCELA+RISCALDAMENTO E UMID. ADIABATICA",
    "COND. INVERNALE TUTTA ARIA - MISCELA+RISCALDAMENTO E UMID. CON VAPORE",
    "COND. INVERNALE TUTTA ARIA ESTERNA- PRERISCALD. + UMIDIF. ADIAB. + POSTRISC.",
};

// The field mask for a flow in unit index um, as MaskPortata writes it.
std::string maschera(int um) {
    std::string m;
    MaskPortata(um, m);
    return m;
}

} // namespace

const char* titoloImpianto(int tipo) {
    // An out-of-range type gets an empty caption instead of an index past the table.
    return tipo >= 0 && tipo < 6 ? Titoli[tipo] : "";
}

void LineeCostruzione::linea(const TPunto& da, const TPunto& a) {
    // Lines are stored as states (tbs, x), not pixels, so they follow any later change of the
    // view.
    linee_.push_back({{da.tbs, da.x}, {a.tbs, a.x}});
}

void LineeCostruzione::cerchio(const TPunto& p) {
    cerchi_.push_back({p.tbs, p.x});
}

void LineeCostruzione::cancella() {
    linee_.clear();
    cerchi_.clear();
}

namespace {
// The view's coordinates are bounded for any state, NaN included.
QPoint punto(const VistaDiagramma& vista, double tbs, double x) {
    return {vista.X(tbs), vista.Y(x)};
}
} // namespace

// Each stored segment is mapped to pixels at call time, one QLine per segment.
std::vector<QLine> LineeCostruzione::linee(const VistaDiagramma& vista) const {
    std::vector<QLine> v;
    v.reserve(linee_.size());
    for (const auto& [da, a] : linee_)
        v.emplace_back(punto(vista, da.tbs, da.x), punto(vista, a.tbs, a.x));
    return v;
}

void LineeCostruzione::disegna(QPainter& p, const VistaDiagramma& vista, int raggio) const {
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(Qt::NoBrush);
    // Cut at the field's edges, as the treatments are.
    const Riquadro campo = vista.campo();
    for (const QLine& l : linee(vista)) {
        int x1 = l.x1(), y1 = l.y1(), x2 = l.x2(), y2 = l.y2();
        // ritagliaSegmento adjusts the endpoints in place; when it returns false, the segment is
        // not drawn.
        if (ritagliaSegmento(campo, x1, y1, x2, y2))
            p.drawLine(x1, y1, x2, y2);
    }
    for (const Stato& c : cerchi_) {
        const QPoint centro = punto(vista, c.tbs, c.x);
        // Circles are not clipped: a circle whose centre lies outside the field is left out whole.
        if (campo.contienePunto(centro.x(), centro.y()))
            p.drawEllipse(centro, raggio, raggio);
    }
}

// The copy buffer is allocated here so that Prepara can snapshot the work into it. The dialog is a
// tool window that stays above the others.
TFormCalcAuto1::TFormCalcAuto1(TLavoro& lavoro, TTestataLavoro& testata, const TDefault& defaults,
                               bool emulazioneDosInvio, ServiziImpianto servizi, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), lavoro_(lavoro), testata_(testata),
      defaults_(defaults), servizi_(std::move(servizi)), copia_(std::make_unique<TLavoro>()) {
    setObjectName(QStringLiteral("FormCalcAuto1"));
    // Non-modal: the other windows keep taking input while the dialog is open.
    setModal(false);
    creaControlli();
    ui::applicaConvenzioneInvio(this, OKBtn, emulazioneDosInvio);
    // F1 opens the page of what the dialog shows, as its help button does.
    ui::tastoAiuto(this, [this] { HelpBtnClick(); });
}

TFormCalcAuto1::~TFormCalcAuto1() = default;

void TFormCalcAuto1::creaControlli() {
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // A window widened for a long caption keeps its fields beside their
    // labels: the spare width goes after the last column.
    g->setColumnStretch(5, 1);
    v->addLayout(g);
    // Each field passes its events through this dialog's eventFilter and is capped at 100 px wide.
    auto campo = [this](const char* nome, const std::string& mask, const QString& accessibile) {
        auto* f = new ui::CampoMaschera(mask, this);
        f->setObjectName(q(nome));
        f->setAccessibleName(accessibile);
        f->setMaximumWidth(100);
        f->installEventFilter(this);
        // Typed, pasted or set by an assistive tool: any change that is not
        // the dialog showing a value needs a new calculation.
        connect(f, &QLineEdit::textChanged, this, [this, f] {
            // impostando() is true while the dialog itself writes a value, so only outside changes
            // disable OK.
            if (!f->impostando())
                fldInterne1Change();
        });
        return f;
    };
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(q(nome));
        return l;
    };
    auto unita = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(q(nome));
        // Three flow units, indexes 0–2, the same range caricaCampi clamps to.
        for (int u = 0; u < 3; ++u)
            c->addItem(QString::fromStdString(EtichettaUnitaPortata(u)));
        c->setProperty("tag", 1);
        return c;
    };
    auto interruttore = [this](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("↔"), this);
        b->setObjectName(q(nome));
        b->setMaximumWidth(28);
        b->setAutoDefault(false);
        b->setProperty("tag", 1);
        return b;
    };

    fldInterne1 = campo("fldInterne1", "###.#", QStringLiteral("Condizioni interne: tbs [°C]"));
    fldInterne2 = campo("fldInterne2", "##.#", QStringLiteral("Condizioni interne: UR [%]"));
    fldEsterne1 = campo("fldEsterne1", "###.#", QStringLiteral("Condizioni esterne: tbs [°C]"));
    fldEsterne2 = campo("fldEsterne2", "##.#", QStringLiteral("Condizioni esterne: UR [%]"));
    g->addWidget(new QLabel(QStringLiteral("tbs [°C]"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("UR [%]"), this), 0, 2);
    auto* lbInt = etichetta("LbInterne", QStringLiteral("Condizioni int.(B):"));
    lbInt->setBuddy(fldInterne1);
    g->addWidget(lbInt, 1, 0);
    g->addWidget(fldInterne1, 1, 1);
    g->addWidget(fldInterne2, 1, 2);
    auto* lbEst = etichetta("LbEsterne", QStringLiteral("Condizioni est.(A):"));
    lbEst->setBuddy(fldEsterne1);
    g->addWidget(lbEst, 2, 0);
    g->addWidget(fldEsterne1, 2, 1);
    g->addWidget(fldEsterne2, 2, 2);

    fldVolume = campo("fldVolume", "9999999999", QStringLiteral("Volume [m3]"));
    g->addWidget(etichetta("LbVolume", QStringLiteral("Volume")), 3, 0);
    g->addWidget(fldVolume, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("m3"), this), 3, 2);

    // The load fields' label texts and accessible names are set per configuration in caricaCampi
    // and SettaClatCx.
    fldCsens = campo("fldCsens", "####.###", {});
    LbCsens = etichetta("LbCsens", {});
    LbCsens->setBuddy(fldCsens);
    g->addWidget(LbCsens, 4, 0);
    g->addWidget(fldCsens, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("kW"), this), 4, 2);

    fldClat_Cx = campo("fldClat_Cx", "####.###", {});
    LbClatCx = etichetta("LbClatCx", {});
    LbClatCx->setBuddy(fldClat_Cx);
    LbUmClatCx = etichetta("LbUmClatCx", {});
    BtnTglCLatCx = interruttore("BtnTglCLatCx");
    Lb2ClatCx = etichetta("Lb2ClatCx", {});
    g->addWidget(LbClatCx, 5, 0);
    g->addWidget(fldClat_Cx, 5, 1);
    g->addWidget(LbUmClatCx, 5, 2);
    g->addWidget(BtnTglCLatCx, 5, 3);
    g->addWidget(Lb2ClatCx, 5, 4);
    connect(BtnTglCLatCx, &QPushButton::clicked, this, [this] { BtnTglCLatCxClick(); });

    fldQrinn = campo("fldQrinn", "#####.####", {});
    LbQrinn = etichetta("LbQrinn", {});
    LbQrinn->setBuddy(fldQrinn);
    cmbUmQrinn = unita("cmbUmQrinn");
    cmbUmQrinn->setAccessibleName(QStringLiteral("Unità della portata di rinnovo"));
    lbUmQrinn = etichetta("lbUmQrinn", {});
    auto* uq = new QHBoxLayout;
    uq->addWidget(cmbUmQrinn);
    uq->addWidget(lbUmQrinn);
    g->addWidget(LbQrinn, 6, 0);
    g->addWidget(fldQrinn, 6, 1);
    g->addLayout(uq, 6, 2);
    // QComboBox emits activated only on a user's choice, not on setCurrentIndex, so loading the
    // fields triggers no unit change.
    connect(cmbUmQrinn, &QComboBox::activated, this, [this] { cmbUmQrinnChange(); });

    fldtb_Qimm = campo("fldtb_Qimm", "###.#", {});
    LbtbsQimm = etichetta("LbtbsQimm", {});
    LbtbsQimm->setBuddy(fldtb_Qimm);
    cmbUmQimm = unita("cmbUmQimm");
    cmbUmQimm->setAccessibleName(QStringLiteral("Unità della portata di immissione"));
    lbUmtbsQimm = etichetta("lbUmtbsQimm", {});
    BtnTglTbsQimm = interruttore("BtnTglTbsQimm");
    Lb2tbsQimm = etichetta("Lb2tbsQimm", {});
    auto* ui = new QHBoxLayout;
    ui->addWidget(cmbUmQimm);
    ui->addWidget(lbUmtbsQimm);
    g->addWidget(LbtbsQimm, 7, 0);
    g->addWidget(fldtb_Qimm, 7, 1);
    g->addLayout(ui, 7, 2);
    g->addWidget(BtnTglTbsQimm, 7, 3);
    g->addWidget(Lb2tbsQimm, 7, 4);
    connect(cmbUmQimm, &QComboBox::activated, this, [this] { cmbUmQimmChange(); });
    connect(BtnTglTbsQimm, &QPushButton::clicked, this, [this] { BtnTglTbsQimmClick(); });

    fldtH2O = campo("fldtH2O", "###.#", {});
    LbtH2O = etichetta("LbtH2O", QStringLiteral("tH2O"));
    LbtH2O->setBuddy(fldtH2O);
    LbUmtH2O = etichetta("LbUmtH2O", QStringLiteral("°C"));
    g->addWidget(LbtH2O, 8, 0);
    g->addWidget(fldtH2O, 8, 1);
    g->addWidget(LbUmtH2O, 8, 2);

    // The zone's losses per kelvin, for the year's load line; the single
    // calculation uses the design loads.
    fldUA = campo("fldUA", "#####.###",
                  QStringLiteral("UA [kW/K]: perdite per trasmissione e ventilazione della zona "
                                 "per kelvin"));
    const QString aiutoUA = QStringLiteral(
        "Perdite per trasmissione e ventilazione della zona per kelvin di differenza "
        "fra interno ed esterno: nell'anno il carico sensibile segue la temperatura esterna "
        "(0: carico fisso di progetto).");
    fldUA->setToolTip(aiutoUA);
    fldUA->setAccessibleDescription(aiutoUA);
    auto* LbUA = etichetta("LbUA", QStringLiteral("UA"));
    LbUA->setBuddy(fldUA);
    LbUA->setToolTip(aiutoUA);
    g->addWidget(LbUA, 9, 0);
    g->addWidget(fldUA, 9, 1);
    g->addWidget(etichetta("LbUmUA", QStringLiteral("kW/K")), 9, 2);
    chkRegolazione = new QCheckBox(QStringLiteral("regolazione ai carichi parziali"), this);
    chkRegolazione->setObjectName(QStringLiteral("chkRegolazione"));
    chkRegolazione->setAccessibleName(QStringLiteral("regolazione ai carichi parziali"));
    const QString aiutoRegolazione = QStringLiteral(
        "Se il calcolo di progetto non riesce perché un componente non serve, l'unità "
        "funziona come la regolazione la farebbe funzionare (batteria a secco, umidificatore, "
        "preriscaldamento o riscaldamento spento, free cooling, mezza stagione, ambiente fuori "
        "progetto).");
    chkRegolazione->setToolTip(aiutoRegolazione);
    chkRegolazione->setAccessibleDescription(aiutoRegolazione);
    g->addWidget(chkRegolazione, 9, 3, 1, 3);
    // Ignored while caricaCampi or FunzionamentoCambiato sets the box. A user's toggle is written
    // to the work and recalculated at once.
    connect(chkRegolazione, &QCheckBox::toggled, this, [this](bool on) {
        if (caricamento_)
            return;
        lavoro_.flgRegolazione = on ? 1 : 0;
        Ricalcola();
    });

    creaSezioniUnita(v);

    lbPortata_ = etichetta("lbPortata", {});
    lbPortata_->setWordWrap(true);
    lbPortata_->setAccessibleName(
        QStringLiteral("Portata e ricambi all'immissione, comfort dell'ambiente"));
    v->addWidget(lbPortata_);

    riquadroSuggerimenti_ = new QWidget(this);
    riquadroSuggerimenti_->setObjectName(QStringLiteral("riquadroSuggerimenti"));
    riquadroSuggerimenti_->setAccessibleName(QStringLiteral("Suggerimenti"));
    auto* righe = new QVBoxLayout(riquadroSuggerimenti_);
    righe->setContentsMargins(0, 0, 0, 0);
    // Hidden until mostraSuggerimenti has proposals to show.
    riquadroSuggerimenti_->hide();
    v->addWidget(riquadroSuggerimenti_);
    // F1 on an "Applica" opens the page on suggestions, not the scheme's.
    ui::tastoAiuto(riquadroSuggerimenti_,
                   [this] { ui::apriAiuto(ui::ContestoSuggerimenti, this); });

    verifiche_ = new ui::ListaVerifiche(this);
    // Choosing a check highlights its point through the host, if the host supplied that callback.
    verifiche_->quandoScelto([this](int punto) {
        if (servizi_.evidenzia)
            servizi_.evidenzia(punto);
    });
    v->addWidget(verifiche_);

    auto* bottoni = new QHBoxLayout;
    v->addLayout(bottoni);
    // Auto-default is off on every button, so no button becomes the default just by taking focus.
    auto bottone = [&](QPushButton*& b, const char* nome, const QString& testo) {
        b = new QPushButton(testo, this);
        b->setObjectName(q(nome));
        b->setAutoDefault(false);
        bottoni->addWidget(b);
    };
    bottone(BtnCalcola, "BtnCalcola", QStringLiteral("Calcola"));
    bottone(BtnPunti, "BtnPunti", QStringLiteral("   Punti"));
    BtnPunti->setAccessibleName(QStringLiteral("Punti"));
    bottone(btnDettaglio, "btnDettaglio", QStringLiteral("Dettagli"));
    bottone(OKBtn, "OKBtn", QStringLiteral("OK"));
    bottone(CancelBtn, "CancelBtn", QStringLiteral("Annulla"));
    bottone(HelpBtn, "HelpBtn", QStringLiteral("&Aiuto"));
    // OK starts disabled; only a run that ends with no error code enables it.
    OKBtn->setEnabled(false);
    connect(BtnCalcola, &QPushButton::clicked, this, [this] { BtnCalcolaClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(BtnPunti, &QPushButton::clicked, this, [this] {
        if (servizi_.mostraPunti)
            servizi_.mostraPunti();
    });
    connect(btnDettaglio, &QPushButton::clicked, this, [this] {
        if (servizi_.mostraDettaglio)
            servizi_.mostraDettaglio();
    });
}

void TFormCalcAuto1::mostraValore(ui::CampoMaschera* f, double v) {
    f->setValore(v); // shown rounded; the work keeps the exact value
}

void TFormCalcAuto1::Prepara(bool revisione, int nuovo) {
    // Cancel puts back the work as it was before the opening: its
    // configuration, points and sequence, not the sample data.
    *copia_ = lavoro_;
    // The header's validity flag is saved beside the copy, so Cancel restores both.
    calcoliValidiSalvati_ = testata_.CalcoliValidi;
    if (!revisione) {
        // A nuovo outside 0–5 keeps the current type. A new work gets the sample data of its type
        // and its calculations marked invalid.
        if (nuovo >= 0 && nuovo <= 5)
            lavoro_.TipoImpianto = static_cast<std::uint8_t>(nuovo);
        preparaImpianto(lavoro_.TipoImpianto, lavoro_, defaults_);
        testata_.CalcoliValidi = 0;
        if (servizi_.ridisegna)
            servizi_.ridisegna();
    }
    // tag_ stays 0 until OK sets it to 1, so the caller can tell OK from any other closing.
    tag_ = 0;
    // caricaCampi ends by calculating, so the opened dialog shows a result at once.
    caricaCampi();
}

void TFormCalcAuto1::RiprendiLavoro() {
    caricaCampi();
}

void TFormCalcAuto1::caricaCampi() {
    // Held for the whole load so the checkbox handler does not act on values being shown. It is
    // cleared before the closing calculation.
    caricamento_ = true;
    const int tipo = lavoro_.TipoImpianto;
    setWindowTitle(q(titoloImpianto(tipo)));
    // Wide enough for the whole caption beside the frame's buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 140);
    // Types 3–5 are winter. They hide the Clat/Cx toggle and show the water temperature, or the
    // steam temperature for type 4.
    const bool inverno = tipo >= 3 && tipo <= 5;
    const bool c = tipo == 2;
    LbCsens->setText(inverno ? QStringLiteral("Fabbisogno sensibile")
                             : QStringLiteral("Carico sensibile amb."));
    fldCsens->setAccessibleName(LbCsens->text() + QStringLiteral(" [kW]"));
    // In C the fresh-air row holds the coil's surface temperature, with a fixed °C label instead
    // of a flow unit combo.
    LbQrinn->setText(c ? QStringLiteral("t superficiale") : QStringLiteral("q rinnovo"));
    cmbUmQrinn->setVisible(!c);
    lbUmQrinn->setVisible(c);
    lbUmQrinn->setText(QStringLiteral("°C"));
    BtnTglTbsQimm->setVisible(tipo == 0);
    Lb2tbsQimm->setVisible(tipo == 0);
    for (QWidget* w : {static_cast<QWidget*>(BtnTglCLatCx), static_cast<QWidget*>(Lb2ClatCx)})
        w->setVisible(!inverno);
    for (QWidget* w : {static_cast<QWidget*>(fldtH2O), static_cast<QWidget*>(LbtH2O),
                       static_cast<QWidget*>(LbUmtH2O)})
        w->setVisible(inverno);
    LbtH2O->setText(tipo == 4 ? QStringLiteral("tvap") : QStringLiteral("tH2O"));
    fldtH2O->setAccessibleName(LbtH2O->text() + QStringLiteral(" [°C]"));

    mostraValore(fldInterne1, lavoro_.tbsInt);
    mostraValore(fldInterne2, lavoro_.URInt);
    mostraValore(fldEsterne1, lavoro_.tbsEst);
    mostraValore(fldEsterne2, lavoro_.UREst);
    mostraValore(fldVolume, lavoro_.Volume);
    mostraValore(fldCsens, lavoro_.Csens);
    // Clamped so that a stored unit outside 0–2 still selects an item.
    cmbUmQrinn->setCurrentIndex(std::clamp<int>(lavoro_.umQrinn, 0, 2));
    cmbUmQimm->setCurrentIndex(std::clamp<int>(lavoro_.umQimm, 0, 2));
    // SettaTbsQimm and SettaQrinn read the combos' indexes back into the work, so the indexes must
    // be set first.
    SettaTbsQimm();
    SettaClatCx();
    if (c) {
        fldQrinn->setMask("###.##");
        mostraValore(fldQrinn, lavoro_.tSup);
        fldQrinn->setAccessibleName(QStringLiteral("t superficiale [°C]"));
    } else {
        SettaQrinn();
    }
    if (inverno)
        mostraValore(fldtH2O, lavoro_.tH2O);
    // UA is stored in W/K and shown in kW/K.
    mostraValore(fldUA, lavoro_.UA / 1000.0);
    chkRegolazione->setChecked(lavoro_.flgRegolazione != 0);
    mostraSezioniUnita();
    // Applies C's zero-load rule to the value just shown, so the supply field is enabled or
    // disabled to match.
    fldCsensExit();
    caricamento_ = false;
    // Runs after caricamento_ is cleared, so the results and OK's state reflect the loaded work.
    BtnCalcolaClick();
}

void TFormCalcAuto1::SettaClatCx() {
    // With flgCx 1 the field holds the humidity load Cx in g/s; otherwise it holds the latent load
    // Clat in kW. The side label names the quantity the toggle switches to.
    const bool cx = lavoro_.flgCx == 1;
    LbClatCx->setText(cx ? QStringLiteral("Qx") : QStringLiteral("Carico latente amb."));
    Lb2ClatCx->setText(cx ? QStringLiteral("Qlat") : QStringLiteral("Qx"));
    LbUmClatCx->setText(cx ? QStringLiteral("g/s") : QStringLiteral("kW"));
    mostraValore(fldClat_Cx, cx ? lavoro_.Cx : lavoro_.Clat);
    fldClat_Cx->setAccessibleName(LbClatCx->text() + QStringLiteral(" [") + LbUmClatCx->text() +
                                  QStringLiteral("]"));
    BtnTglCLatCx->setAccessibleName(QStringLiteral("Passa a ") + Lb2ClatCx->text());
}

void TFormCalcAuto1::SettaTbsQimm() {
    // Punti[3] is point D. Its handle follows the input mode, 6 for a typed flow and 2 for a typed
    // temperature, as Calcola_A also sets it.
    TPunto& d = lavoro_.Punti[3];
    // F uses this row for D's relative humidity, with no toggle and no flow unit.
    if (lavoro_.TipoImpianto == 5) {
        LbtbsQimm->setText(QStringLiteral("UR punto D"));
        fldtb_Qimm->setMask("###.##");
        lbUmtbsQimm->setText(QStringLiteral("%"));
        mostraValore(fldtb_Qimm, lavoro_.URD);
        cmbUmQimm->hide();
        lbUmtbsQimm->show();
    } else if (lavoro_.flgQimm == 1) {
        LbtbsQimm->setText(QStringLiteral("q immissione"));
        Lb2tbsQimm->setText(QStringLiteral("tbs"));
        // The unit comes from the combo. The flow is shown times FattorePortata for that unit, and
        // leggiCampi converts typed text back through InKgS.
        lavoro_.umQimm = static_cast<std::uint8_t>(std::max(0, cmbUmQimm->currentIndex()));
        fldtb_Qimm->setMask(maschera(lavoro_.umQimm));
        mostraValore(fldtb_Qimm, lavoro_.Qimm * FattorePortata(lavoro_.umQimm));
        cmbUmQimm->show();
        lbUmtbsQimm->hide();
        d.Maniglia = 6;
    } else {
        LbtbsQimm->setText(QStringLiteral("tbs immissione"));
        Lb2tbsQimm->setText(QStringLiteral("q"));
        fldtb_Qimm->setMask("###.#");
        lbUmtbsQimm->setText(QStringLiteral("°C"));
        mostraValore(fldtb_Qimm, lavoro_.tbsImm);
        cmbUmQimm->hide();
        lbUmtbsQimm->show();
        d.Maniglia = 2;
    }
    fldtb_Qimm->setAccessibleName(LbtbsQimm->text());
    BtnTglTbsQimm->setAccessibleName(QStringLiteral("Passa a ") + Lb2tbsQimm->text());
}

void TFormCalcAuto1::SettaQrinn() {
    lavoro_.umQrinn = static_cast<std::uint8_t>(std::max(0, cmbUmQrinn->currentIndex()));
    fldQrinn->setMask(maschera(lavoro_.umQrinn));
    mostraValore(fldQrinn, lavoro_.Qrinn * FattorePortata(lavoro_.umQrinn));
    fldQrinn->setAccessibleName(QStringLiteral("q rinnovo [") +
                                QString::fromStdString(EtichettaUnitaPortata(lavoro_.umQrinn)) +
                                QStringLiteral("]"));
}

void TFormCalcAuto1::leggiCampi() {
    // Only what the user typed: a field shows its value rounded to its
    // mask, and reading that back would move the point.
    auto leggi = [](ui::CampoMaschera* f, double& v) {
        if (f->isModified()) {
            // valoreOr keeps the old value when the text does not parse. Clearing the flag stops
            // the same text from being read twice.
            v = f->valoreOr(v);
            f->setModified(false);
        }
    };
    leggi(fldInterne1, lavoro_.tbsInt);
    leggi(fldInterne2, lavoro_.URInt);
    leggi(fldEsterne1, lavoro_.tbsEst);
    leggi(fldEsterne2, lavoro_.UREst);
    leggi(fldVolume, lavoro_.Volume);
    leggi(fldCsens, lavoro_.Csens);
    // The field's meaning follows flgCx, so the value is written to Cx or to Clat.
    leggi(fldClat_Cx, lavoro_.flgCx == 1 ? lavoro_.Cx : lavoro_.Clat);
    if (lavoro_.TipoImpianto == 2) {
        leggi(fldQrinn, lavoro_.tSup);
    } else if (fldQrinn->isModified()) {
        // A typed flow is in the combo's unit. InKgS converts it in place, and the work keeps its
        // flow when InKgS returns false.
        double v = fldQrinn->valoreOr(lavoro_.Qrinn * FattorePortata(lavoro_.umQrinn));
        if (InKgS(lavoro_.umQrinn, v))
            lavoro_.Qrinn = v;
        fldQrinn->setModified(false);
    }
    if (lavoro_.TipoImpianto == 5) {
        leggi(fldtb_Qimm, lavoro_.URD);
    } else if (lavoro_.flgQimm == 1) {
        if (fldtb_Qimm->isModified()) {
            double v = fldtb_Qimm->valoreOr(lavoro_.Qimm * FattorePortata(lavoro_.umQimm));
            if (InKgS(lavoro_.umQimm, v))
                lavoro_.Qimm = v;
            fldtb_Qimm->setModified(false);
        }
    } else {
        leggi(fldtb_Qimm, lavoro_.tbsImm);
    }
    // tH2O is read while its field is shown, or when it was edited before being hidden.
    if (fldtH2O->isVisible() || fldtH2O->isModified())
        leggi(fldtH2O, lavoro_.tH2O);
    if (fldUA->isModified()) {
        // kW/K typed, W/K stored; a negative or huge value keeps the last.
        const double v = fldUA->valoreOr(lavoro_.UA / 1000.0);
        // Accepted only if finite, non-negative and at most MaxUA in kW/K; anything else leaves UA
        // as it was.
        if (std::isfinite(v) && v >= 0 && v <= MaxUA / 1000.0)
            lavoro_.UA = v * 1000.0;
        fldUA->setModified(false);
    }
    // Efficiencies are bounded to 0–1, fan pressure rises to 0–10000 Pa and the bypass temperature
    // to −50–60 °C.
    leggiInRange(fldRecEtaT, lavoro_.RecEtaT, 0, 1, "ηt del recupero", "");
    leggiInRange(fldRecEtaX, lavoro_.RecEtaX, 0, 1, "ηx del recupero", "");
    leggiInRange(fldRecBypassT, lavoro_.RecBypassT, -50, 60, "Temperatura del bypass", "°C");
    leggiInRange(fldVentImmDp, lavoro_.VentImmDp, 0, 10000, "Δp del ventilatore di mandata", "Pa");
    leggiInRange(fldVentImmEta, lavoro_.VentImmEta, 0, 1, "η del ventilatore di mandata", "");
    leggiInRange(fldVentRipDp, lavoro_.VentRipDp, 0, 10000, "Δp del ventilatore di ripresa", "Pa");
    leggiInRange(fldVentRipEta, lavoro_.VentRipEta, 0, 1, "η del ventilatore di ripresa", "");
}

void TFormCalcAuto1::Ricalcola() {
    leggiCampi();
    // Cleared so the calculation adds only this run's lines. They are cleared again on success, so
    // they remain only for a failed design.
    costruzione_.cancella();
    if (servizi_.stato)
        servizi_.stato({});
    // A full copy to restore if the calculation throws.
    const TLavoro prima = lavoro_;
    try {
        const std::string cartella = servizi_.cartellaLog ? servizi_.cartellaLog() : std::string();
        // Reset so a design run leaves no regulated result for mostraPortata to show.
        regolata_.reset();
        EsitoImpianto e;
        // Regulation at partial loads applies only to types 0–5. Its trace is written only when a
        // log folder is given.
        if (lavoro_.flgRegolazione != 0 && lavoro_.TipoImpianto <= 5) {
            TracciaDettagli traccia;
            regolata_ = CalcolaImpiantoRegolato(lavoro_, traccia, &costruzione_);
            e = regolata_->esito;
            if (!cartella.empty())
                e.file = traccia.scrivi(cartella);
        } else {
            e = CalcolaImpianto(lavoro_, cartella, &costruzione_);
        }
        // A log that could not be written is reported in the status line; the calculation itself
        // stands.
        if (!e.file.ok && servizi_.stato)
            servizi_.stato(e.file.errore);
    } catch (const std::exception& ex) {
        // Nothing of a run that broke off is kept.
        lavoro_ = prima;
        // The pending refusal is dropped as well, since the exception's message takes the status
        // line.
        OKBtn->setEnabled(false);
        if (servizi_.stato)
            servizi_.stato(std::string("Calcolo della configurazione ") +
                           letteraImpianto(lavoro_.TipoImpianto) + " interrotto: " + ex.what());
        rifiuto_.clear();
        return;
    }
    // A run with an error code keeps its results shown but cannot be confirmed with OK.
    if (lavoro_.CodiceErrore != 0) {
        OKBtn->setEnabled(false);
    } else {
        OKBtn->setEnabled(true);
        // On success the construction lines go and the host saves the work as valid.
        costruzione_.cancella();
        if (servizi_.salvaValido)
            servizi_.salvaValido();
    }
    aggiornaComfort();
    mostraSuggerimenti();
    if (servizi_.aggiornaFinestre)
        servizi_.aggiornaFinestre();
    if (servizi_.ridisegna)
        servizi_.ridisegna();
    // A value refused while reading the fields, with the run's own failure.
    if (!rifiuto_.empty() && servizi_.stato)
        servizi_.stato(lavoro_.CodiceErrore != 0 ? rifiuto_ + ". " + MessaggioErrore(lavoro_)
                                                 : rifiuto_);
    // Cleared on every run, so an old refusal is not shown again.
    rifiuto_.clear();
}

void TFormCalcAuto1::BtnCalcolaClick() {
    Ricalcola();
}

void TFormCalcAuto1::aggiornaComfort() {
    // Without limits the check list is emptied. The second argument tells the list whether the run
    // succeeded.
    verifiche_->mostra(servizi_.limiti
                           ? verificheConComfort(lavoro_, *servizi_.limiti, servizi_.comfort)
                           : std::vector<Verifica>{},
                       lavoro_.CodiceErrore == 0);
    mostraPortata();
}

void TFormCalcAuto1::mostraPortata() {
    const PortataReale reale = portataReale(lavoro_);
    // The negated comparison also hides the text for a NaN flow.
    if (lavoro_.CodiceErrore != 0 || !(reale.QvReale > 0)) {
        lbPortata_->clear();
        lbPortata_->hide();
        return;
    }
    const auto n = [](double v, int d) { return QString::fromStdString(numero(v, d)); };
    QString t = QStringLiteral("Portata immessa: %1 m³/h (aria normale), %2 m³/h reali")
                    .arg(n(lavoro_.Qv, 0), n(reale.QvReale, 0));
    // A run the design could not compute, run as the controller would.
    if (regolata_ && regolata_->modo != ModoRegolazione::Progetto)
        t = QStringLiteral("Regolazione ai carichi parziali: %1; ambiente a %2 °C, UR %3 %\n")
                .arg(QString::fromUtf8(nomeModo(regolata_->modo).data(),
                                       static_cast<qsizetype>(nomeModo(regolata_->modo).size())),
                     n(regolata_->tbsAmb, 1), n(regolata_->URAmb, 0)) +
            t;
    // The air changes line appears only when the real value is positive.
    if (reale.RicambiReali > 0)
        t += QStringLiteral("\nRicambi: %1 /h (aria normale), %2 /h reali")
                 .arg(n(lavoro_.QvVol, 2), n(reale.RicambiReali, 2));
    // Comfort is shown only with comfort settings and a point that comfortAmbiente returns;
    // a->punto counts from 1.
    if (servizi_.comfort)
        if (const std::optional<ComfortAmbiente> a = comfortAmbiente(lavoro_, *servizi_.comfort))
            t += QStringLiteral("\nComfort (ISO 7730) in %1: %2")
                     .arg(QString::fromStdString(
                              lavoro_.Punti[static_cast<std::size_t>(a->punto - 1)].Nome.testo()),
                          QString::fromStdString(testoComfort(a->risultato)));
    lbPortata_->setText(t);
    lbPortata_->show();
}

void TFormCalcAuto1::togliSuggerimenti() {
    proposte_.clear();
    // A drag calls this at every step, and an "Applica" from inside the row
    // it removes.
    for (QWidget* w : righeSuggerimenti_) {
        // Hidden first, so the row disappears at once even though its deletion is deferred.
        w->hide();
        w->setParent(nullptr); // out of the dialog now, deleted once its click is over
        w->deleteLater();
    }
    righeSuggerimenti_.clear();
    riquadroSuggerimenti_->setVisible(false);
}

void TFormCalcAuto1::mostraSuggerimenti() {
    togliSuggerimenti();
    proposte_.clear();
    // A design the checks shown in the dialog pass.
    if (lavoro_.CodiceErrore != 0 && lavoro_.TipoImpianto <= 5)
        proposte_ = servizi_.limiti
                        ? tarvelo::suggerimenti(lavoro_, *servizi_.limiti, servizi_.comfort)
                        : tarvelo::suggerimenti(lavoro_);
    // The frame's layout is the QVBoxLayout made in creaControlli.
    auto* righe = static_cast<QVBoxLayout*>(riquadroSuggerimenti_->layout());
    for (std::size_t i = 0; i < proposte_.size(); ++i) {
        auto* riga = new QWidget(riquadroSuggerimenti_);
        auto* h = new QHBoxLayout(riga);
        h->setContentsMargins(0, 0, 0, 0);
        auto* testo = new QLabel(QString::fromStdString(proposte_[i].messaggio), riga);
        testo->setObjectName(QStringLiteral("lbSuggerimento%1").arg(i + 1));
        testo->setWordWrap(true);
        auto* applica = new QPushButton(QStringLiteral("Applica"), riga);
        applica->setObjectName(QStringLiteral("btnApplica%1").arg(i + 1));
        applica->setAutoDefault(false);
        applica->setAccessibleName(QStringLiteral("Applica: ") + testo->text());
        h->addWidget(testo, 1);
        h->addWidget(applica);
        righe->addWidget(riga);
        righeSuggerimenti_.push_back(riga);
        // The index is captured by value. applicaSuggerimento checks it against proposte_, which
        // is rebuilt together with the rows.
        connect(applica, &QPushButton::clicked, this, [this, i] { applicaSuggerimento(i); });
    }
    riquadroSuggerimenti_->setVisible(!proposte_.empty());
}

void TFormCalcAuto1::applicaSuggerimento(std::size_t i) {
    // A stale index does nothing.
    if (i >= proposte_.size())
        return;
    // As if typed: the field shows the value, and Cancel still puts back
    // the work as the dialog found it.
    const Suggerimento s = proposte_[i];
    // What was typed and not yet calculated is kept beside it.
    leggiCampi();
    // caricaCampi recalculates, and that rebuilds proposte_; this is why s is a copy. A suggestion
    // that is not applied leaves fields and results as they were.
    if (tarvelo::applicaSuggerimento(lavoro_, s))
        caricaCampi();
}

double TFormCalcAuto1::comeNelCampo(ui::CampoMaschera* f, double v) {
    // The mask's own layout of the value, read back (it writes a point).
    const std::string testo = FormatMask(f->mask(), v);
    char* fine = nullptr;
    const double r = std::strtod(testo.c_str(), &fine);
    // Text strtod cannot read, or a non-finite result, falls back to the unformatted value.
    return fine != testo.c_str() && std::isfinite(r) ? r : v;
}

void TFormCalcAuto1::AggiornaInterne(double UR, double tbs) {
    UR = comeNelCampo(fldInterne2, UR);
    tbs = comeNelCampo(fldInterne1, tbs);
    // Both values are compared as the fields would show them, so a drag within one displayed step
    // does not recalculate.
    if (tbs == lavoro_.tbsInt && UR == lavoro_.URInt)
        return;
    lavoro_.tbsInt = tbs;
    lavoro_.URInt = UR;
    mostraValore(fldInterne1, tbs);
    mostraValore(fldInterne2, UR);
    Ricalcola();
}

void TFormCalcAuto1::AggiornaEsterne(double UR, double tbs) {
    UR = comeNelCampo(fldEsterne2, UR);
    tbs = comeNelCampo(fldEsterne1, tbs);
    if (tbs == lavoro_.tbsEst && UR == lavoro_.UREst)
        return;
    lavoro_.tbsEst = tbs;
    lavoro_.UREst = UR;
    mostraValore(fldEsterne1, tbs);
    mostraValore(fldEsterne2, UR);
    Ricalcola();
}

void TFormCalcAuto1::AggiornaTbsImm(double tbs) {
    tbs = comeNelCampo(fldtb_Qimm, tbs);
    // Ignored while the row holds the supply flow instead of the temperature.
    if (lavoro_.flgQimm != 0 || tbs == lavoro_.tbsImm)
        return;
    lavoro_.tbsImm = tbs;
    mostraValore(fldtb_Qimm, tbs);
    Ricalcola();
}

void TFormCalcAuto1::AggiornaURD(double UR) {
    UR = comeNelCampo(fldtb_Qimm, UR);
    if (UR == lavoro_.URD)
        return;
    lavoro_.URD = UR;
    mostraValore(fldtb_Qimm, UR);
    Ricalcola();
}

void TFormCalcAuto1::AggiornaTSup(double tbs) {
    tbs = comeNelCampo(fldQrinn, tbs);
    if (tbs == lavoro_.tSup)
        return;
    lavoro_.tSup = tbs;
    mostraValore(fldQrinn, tbs);
    Ricalcola();
}

void TFormCalcAuto1::AggiornaXPick(double x) {
    // The humidity is not rounded. With flgXPick 1, C's zero-load branch places D at this
    // humidity.
    lavoro_.xPick = x;
    lavoro_.flgXPick = 1;
    Ricalcola();
}

void TFormCalcAuto1::trascina(int codice, double tbs, double UR, double x) {
    // codice is the dragged handle's number. The chart gives UR as a fraction, and the work keeps
    // it in percent.
    switch (codice) {
    case 0:
        AggiornaInterne(UR * 100.0, tbs);
        break;
    case 1:
        AggiornaEsterne(UR * 100.0, tbs);
        break;
    case 2:
        AggiornaTbsImm(tbs);
        break;
    case 3:
        AggiornaURD(UR * 100.0);
        break;
    case 4:
        AggiornaTSup(tbs);
        break;
    case 5:
        AggiornaXPick(x);
        break;
    default:
        break;
    }
}

void TFormCalcAuto1::FunzionamentoCambiato() {
    // Operating hours, days and the regulation flag count as already confirmed, so Cancel keeps
    // them.
    copia_->oraInizio = lavoro_.oraInizio;
    copia_->oraFine = lavoro_.oraFine;
    copia_->giornoInizio = lavoro_.giornoInizio;
    copia_->giornoFine = lavoro_.giornoFine;
    copia_->flgRegolazione = lavoro_.flgRegolazione;
    // Guarded so that updating the checkbox does not recalculate.
    caricamento_ = true;
    chkRegolazione->setChecked(lavoro_.flgRegolazione != 0);
    caricamento_ = false;
}

void TFormCalcAuto1::OKBtnClick() {
    // OK keeps the work as calculated; tag_ 1 tells the caller it was accepted.
    tag_ = 1;
    QDialog::done(QDialog::Accepted);
}

void TFormCalcAuto1::CancelBtnClick() {
    // Restores the work and validity flag saved by Prepara. The host windows are refreshed after
    // the dialog closes.
    lavoro_ = *copia_;
    testata_.CalcoliValidi = calcoliValidiSalvati_;
    costruzione_.cancella();
    // Nothing of the cancelled calculation stays in sight: the message of a
    // failed run, the chart, the points table and the log.
    if (servizi_.stato)
        servizi_.stato({});
    QDialog::done(QDialog::Rejected);
    if (servizi_.aggiornaFinestre)
        servizi_.aggiornaFinestre();
    if (servizi_.ridisegna)
        servizi_.ridisegna();
}

void TFormCalcAuto1::reject() {
    // Esc is Cancel; the window's close button only hides the window and
    // the work keeps the calculation shown.
    if (chiusuraFinestra_)
        QDialog::reject();
    else
        CancelBtnClick();
}

void TFormCalcAuto1::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent calls reject, and the flag lets reject tell a window close from Esc.
    chiusuraFinestra_ = true;
    QDialog::closeEvent(event);
    chiusuraFinestra_ = false;
}

void TFormCalcAuto1::HelpBtnClick() {
    const int tipo = lavoro_.TipoImpianto;
    // Help pages 14–19 cover types 0–5; any other type opens page 0.
    ui::apriAiuto(tipo <= 5 ? 14 + tipo : 0, this);
}

void TFormCalcAuto1::BtnTglCLatCxClick() {
    leggiCampi();
    lavoro_.flgCx = lavoro_.flgCx == 1 ? 0 : 1;
    // The value is converted at the switch, so the field shows the same load in the other
    // quantity: Clat = CaloreLatenteCx × Cx.
    if (lavoro_.flgCx == 1)
        lavoro_.Cx = lavoro_.Clat / CaloreLatenteCx;
    else
        lavoro_.Clat = CaloreLatenteCx * lavoro_.Cx;
    SettaClatCx();
    // A switch changes the input, so OK waits for a new calculation.
    OKBtn->setEnabled(false);
}

void TFormCalcAuto1::BtnTglTbsQimmClick() {
    leggiCampi();
    lavoro_.flgQimm = lavoro_.flgQimm == 1 ? 0 : 1;
    SettaTbsQimm();
    OKBtn->setEnabled(false);
    // The suggestions were searched with the other input typed: they come
    // back with the next calculation.
    togliSuggerimenti();
}

void TFormCalcAuto1::cmbUmQrinnChange() {
    // A value typed is taken in the unit it was typed in.
    leggiCampi();
    SettaQrinn();
}

void TFormCalcAuto1::cmbUmQimmChange() {
    leggiCampi();
    SettaTbsQimm();
}

void TFormCalcAuto1::fldInterne1Change() {
    if (!caricamento_)
        OKBtn->setEnabled(false);
}

void TFormCalcAuto1::fldCsensExit() {
    // In C a sensible load of 0 makes the room temperature the supply one.
    const bool zero = fldCsens->valoreOr(lavoro_.Csens) == 0.0;
    fldtb_Qimm->setEnabled(!(lavoro_.TipoImpianto == 2 && zero));
}

bool TFormCalcAuto1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fldCsens && event->type() == QEvent::FocusOut)
        fldCsensExit();
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const bool interne = watched == fldInterne1 || watched == fldInterne2;
        const bool esterne = watched == fldEsterne1 || watched == fldEsterne2;
        if ((interne || esterne) && servizi_.scegliStato) {
            ui::CampoMaschera* t = interne ? fldInterne1 : fldEsterne1;
            ui::CampoMaschera* u = interne ? fldInterne2 : fldEsterne2;
            const auto s = servizi_.scegliStato(t->valoreOr(25), u->valoreOr(50) / 100.0);
            if (s) {
                t->setValore(s->first);
                u->setValore(s->second * 100.0);
                t->setModified(true);
                u->setModified(true);
                fldInterne1Change();
            }
            // The click is consumed even when the picker returns nothing.
            return true;
        }
    }
    // The context menu of the condition fields is suppressed, so the right button only opens the
    // picker.
    if (event->type() == QEvent::ContextMenu && (watched == fldInterne1 || watched == fldInterne2 ||
                                                 watched == fldEsterne1 || watched == fldEsterne2))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvelo
