/*
 * A Qt dialog that edits a psychrometric sequence one treatment at a time, with a stacked page for
 * each kind: mixing, heating or cooling, humidification, coil or room-load union, recovery and
 * fan. The sequence lives in editor_. mostraPagina and mostraCampi show its current treatment, and
 * leggiPagina writes the fields back before each computation, link, mode change or unit change.
 * Any edit disables OK until BtnCalcolaClick computes without error; OK then offers the next kind
 * or the end. mostrando_ marks the dialog's own filling of fields, while umPagina_, modoMiscela_
 * and umMiscela_ keep the unit and mode the flows were shown in, so they are read back under the
 * same ones.
 */
#include "treatments/forms/form_calc_ute.h"

#include "treatments/room_comfort.h"
#include "ui/lista_verifiche.h"

#include "document/error_messages.h"
#include "engine/format_mask.h"
#include "engine/numeric.h"
#include "engine/text.h"
#include "treatments/process.h"
#include "treatments/treatment_defaults.h"
#include "ui/enter_key.h"
#include "ui/help_window.h"
#include "ui/locale_text.h"
#include "ui/masked_field.h"
#include "ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarvelo {

namespace {

// The page of a kind code (kind + 1, the steam humidifier's 7).
int paginaDelCodice(int codice) {
    // Codes 2 and 4 (cooling and heating) share one page, as do 5 and 7 (water and steam
    // humidifier). Codes 3 and 6, and any other code, fall to the coil page, which also serves the
    // union.
    switch (codice) {
    case 1:
        return TFormCalcUte::PagMiscela;
    case 2:
    case 4:
        return TFormCalcUte::PagRiscRaff;
    case 5:
    case 7:
        return TFormCalcUte::PagUmid;
    case 8:
        return TFormCalcUte::PagRecupero;
    case 9:
        return TFormCalcUte::PagVentilatore;
    default:
        return TFormCalcUte::PagBatteria;
    }
}

// Decodes the literals as UTF-8, so that characters such as ° and à show correctly.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Each Imposta list is the shorter one shown when the flow is imposed: its entries are those of
// the full list without the flow or total entry. The short heating and cooling entries are the
// full list's first two with the flow dropped. The coil's short entries map to full position + 1,
// and the union's map through UnioneDaBreve.
const char* const ListaMiscela[] = {"port1 % ; totale", "port1    ; totale", "port1    ; port2"};
const char* const ListaMiscelaImposta[] = {"portata1 %", "portata1"};
const char* const ListaRiscRaff[] = {"punto1 ; potenza ; portata", "punto1 ; punto2  ; portata",
                                     "punto1 ; punto2  ; potenza"};
const char* const ListaRiscRaffImposta[] = {"punto1 ; potenza", "punto1 ; punto2"};
const char* const ListaBatteria[] = {"pto1 ; tbs2 ; S  ; T", "pto1 ; qimm ; S  ; T",
                                     "pto1 ; qimm ; ts ; fs", "pto1 ; pto2 ; qimm"};
const char* const ListaBatteriaImposta[] = {"pto1 ; S    ; T", "pto1 ; ts   ; fs", "pto1 ; pto2"};
const char* const ListaUnione[] = {"pto1 ; tbs2 ; S    ; T", "pto1 ; qimm ; S    ; T",
                                   "pto1 ; x2   ; S    ; T", "pto1 ; tbs2 ; qimm ; S ; L",
                                   "pto1 ; qimm ; S    ; L", "pto1 ; pto2 ; qimm"};
const char* const ListaUnioneImposta[] = {"pto1 ; S    ; T", "pto1 ; tbs2 ; S ; L",
                                          "pto1 ; S    ; L", "pto1 ; pto2"};
// Gives the full union list position of each short entry. Short 1, "pto1 ; tbs2 ; S ; L", is full
// 3, the same entry with qimm. No short entry maps to full 0 or 2.
constexpr int UnioneDaBreve[] = {1, 3, 4, 5};

// Refills a combo with a fixed list. The blocker keeps the clear and each add from emitting the
// combo's signals, so refilling calls none of its connected handlers.
template <std::size_t N> void riempi(QComboBox* c, const char* const (&voci)[N]) {
    const QSignalBlocker blocco(c);
    c->clear();
    for (const char* v : voci)
        c->addItem(q(v));
}

// Creates a masked numeric field owned by parent, with an object name and a name for assistive
// tools. The width cap keeps the grid columns narrow.
ui::CampoMaschera* campo(QWidget* parent, const char* nome, const std::string& mask,
                         const QString& accessibile) {
    auto* f = new ui::CampoMaschera(mask, parent);
    f->setObjectName(q(nome));
    f->setAccessibleName(accessibile);
    f->setMaximumWidth(90);
    return f;
}

// The combo's index is the unit code 0..2 passed to EtichettaUnitaPortata. It is the same code
// stored in umPortata, which is why umPortata is clamped to 0..2 wherever it is shown.
QComboBox* comboUnita(QWidget* parent, const char* nome) {
    auto* c = new QComboBox(parent);
    c->setObjectName(q(nome));
    c->setAccessibleName(QStringLiteral("Unità della portata"));
    for (int u = 0; u < 3; ++u)
        c->addItem(QString::fromStdString(EtichettaUnitaPortata(u)));
    return c;
}

// The list position stored for a coil or a union, as the list shows it.
int posizioneLista(const TDatiTrattamento& d, bool batteria, bool imposta) {
    // Coil lists have 3 short and 4 full entries; union lists have 4 and 6. A stored position
    // beyond its list falls back to 0, so an imposed coil with posLista 3 shows entry 0. Imposed
    // lists read posLista and full lists read modoBatteria, the fields that leggiPagina writes.
    if (imposta)
        return d.posLista < (batteria ? 3 : 4) ? d.posLista : 0;
    return d.modoBatteria < (batteria ? 4 : 6) ? d.modoBatteria : 0;
}

} // namespace

// allApertura_ starts as a copy of the work, for cambiato() to compare against. The order matters:
// creaPannello reaches the dialog's layout through layout() and creates suggerimento_, which is
// added only afterwards. The panel therefore sits between the pages and the hint.
TFormCalcUte::TFormCalcUte(TLavoro& lavoro, std::uint8_t umPortataDef, bool emulazioneDosInvio,
                           ServiziTrattamenti servizi, QWidget* parent)
    : QDialog(parent), lavoro_(lavoro), editor_(lavoro, umPortataDef), servizi_(std::move(servizi)),
      allApertura_(std::make_unique<TLavoro>(lavoro)) {
    setObjectName(QStringLiteral("FormCalcUte"));
    auto* layout = new QVBoxLayout(this);
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("lbTitolo"));
    QFont grassetto = titolo_->font();
    grassetto.setBold(true);
    titolo_->setFont(grassetto);
    layout->addWidget(titolo_);
    // A sequence goes on from the previous treatment's outlet unless the
    // user says otherwise: the point is then linked, not copied.
    CkConcatena = new QCheckBox(
        QStringLiteral("&Punto 1 = uscita del tratto precedente (punto collegato)"), this);
    CkConcatena->setObjectName(QStringLiteral("CkConcatena"));
    CkConcatena->setChecked(true);
    // clicked is emitted only by the user, so the setChecked in aggiornaCollegamenti does not call
    // CkConcatenaClick back.
    connect(CkConcatena, &QCheckBox::clicked, this, [this](bool si) { CkConcatenaClick(si); });
    layout->addWidget(CkConcatena);
    pagine_ = new QStackedWidget(this);
    layout->addWidget(pagine_);
    creaPagine();
    creaPannello();
    layout->addWidget(suggerimento_);
    verifiche_ = new ui::ListaVerifiche(this);
    verifiche_->quandoScelto([this](int punto) {
        if (servizi_.evidenzia)
            servizi_.evidenzia(punto);
    });
    layout->addWidget(verifiche_);
    // OK opens the menu of what comes next; it never closes the dialog.
    ui::applicaConvenzioneInvio(this, OKBtn, emulazioneDosInvio);
    // F1 opens the page of what the dialog shows, as its help button does.
    ui::tastoAiuto(this, [this] { HelpBtnClick(); });
}

TFormCalcUte::~TFormCalcUte() = default;

// Builds one grid row for point punto (1..3) of page pagina. The row holds a label, a
// one-character name, the optional tbs and second value, the label-position combo and, for points
// 1 and 2, the Collega button. Object names come from the tables below by [pagina][punto - 1]; for
// example, point 2 of page index 0 gets fldPunto2_1. The pages built here pass conTbs or
// conSecondo false wherever the entry is empty. The second field's mask is ##.# for UR, ###.## for
// x on the coil page and ###.# otherwise.
TFormCalcUte::CampiPunto TFormCalcUte::rigaPunto(QGridLayout* g, int riga, const QString& titolo,
                                                 int pagina, int punto, bool conTbs,
                                                 bool conSecondo, const QString& secondo) {
    QWidget* w = g->parentWidget();
    CampiPunto c;
    const QString n = QString::number(punto);
    const QString p = QString::number(pagina + 1);
    auto* lb = new QLabel(titolo, w);
    g->addWidget(lb, riga, 0);
    c.nome = new QLineEdit(w);
    c.nome->setObjectName(QStringLiteral("fldPunto%1_%2").arg(n, p));
    c.nome->setMaxLength(1);
    c.nome->setMaximumWidth(28);
    c.nome->setAccessibleName(titolo + QStringLiteral(": nome"));
    c.nome->setProperty("tag", 1);
    lb->setBuddy(c.nome);
    g->addWidget(c.nome, riga, 1);
    // The names follow the form's own spelling of each page.
    // The recovery's inlets are points 1 and 3 (tbs1/UR1, tbs2/UR2).
    static const char* const tbsNomi[NumPagine][3] = {
        {"fldtbs1_1", "fldtbs2_1", ""}, {"fldTbs1_2", "fldTbs2_2", ""}, {"fldtbs1_3", "", ""},
        {"fldtbs1_4", "fldtbs2_4", ""}, {"fldtbs1_5", "", "fldtbs2_5"}, {"fldtbs1_6", "", ""}};
    static const char* const secondiNomi[NumPagine][3] = {
        {"fldUR1_1", "fldUR2_1", ""}, {"fldUR1_2", "", ""},         {"fldw1_3", "fldw2_3", ""},
        {"fldUR1_4", "fldw2_4", ""},  {"fldUR1_5", "", "fldUR2_5"}, {"fldUR1_6", "", ""}};
    static const char* const comboNomi[NumPagine][3] = {
        {"cmbPunto1_1", "cmbPunto2_1", "cmbPunto3_1"},
        {"cmbPunto1_2", "cmbPunto2_2", ""},
        {"cmbPunto1_3", "cmbPunto2_3", ""},
        {"cmbPunto1_4", "cmbPunto2_4", ""},
        {"cmbPunto1_5", "cmbPunto2_5", "cmbPunto3_5"},
        {"cmbPunto1_6", "cmbPunto2_6", ""}};
    static const char* const bottoniNomi[NumPagine][2] = {
        {"btnPunto1_1", "btnPunto2_1"}, {"BtnPunto1_2", "BtnPunto2_2"},
        {"btnPunto1_3", "btnPunto2_3"}, {"btnPunto1_4", "btnPunto2_4"},
        {"btnPunto1_5", "btnPunto2_5"}, {"btnPunto1_6", "btnPunto2_6"}};
    const auto i = static_cast<std::size_t>(pagina);
    const auto k = static_cast<std::size_t>(punto - 1);
    if (conTbs) {
        c.tbs = campo(w, tbsNomi[i][k], "###.#", titolo + QStringLiteral(": tbs [°C]"));
        g->addWidget(c.tbs, riga, 2);
    }
    if (conSecondo) {
        const bool ur = secondo.startsWith(QStringLiteral("UR"));
        const std::string mask = ur ? "##.#" : (pagina == PagBatteria ? "###.##" : "###.#");
        c.secondo = campo(w, secondiNomi[i][k], mask, titolo + QStringLiteral(": ") + secondo);
        g->addWidget(c.secondo, riga, 3);
    }
    c.etichetta = new QComboBox(w);
    c.etichetta->setObjectName(q(comboNomi[i][k]));
    c.etichetta->addItems({QStringLiteral("etich. sopra"), QStringLiteral("etich. sotto")});
    c.etichetta->setAccessibleName(titolo + QStringLiteral(": posizione dell'etichetta"));
    c.etichetta->setProperty("tag", 1);
    g->addWidget(c.etichetta, riga, 4);
    if (punto <= 2) {
        c.collega = new QPushButton(QStringLiteral("Collega"), w);
        c.collega->setObjectName(q(bottoniNomi[i][k]));
        c.collega->setAccessibleName(titolo + QStringLiteral(": collega a un punto esistente"));
        c.collega->setProperty("tag", 1);
        c.collega->setAutoDefault(false);
        // The button passes the point's 0-based index to collegaClick, the same index used in
        // Collega[].
        const int quale = punto - 1;
        connect(c.collega, &QPushButton::clicked, this, [this, quale] { collegaClick(quale); });
        g->addWidget(c.collega, riga, 5);
    }
    return c;
}

// pagina() returns the stack's current index as a page constant, and mostraPagina sets that index
// from the constants. The pages must therefore be added in the constants' order, which here is
// mixing, heating/cooling, humidification, coil, then recovery and fan.
void TFormCalcUte::creaPagine() {
    auto intestazioni = [](QGridLayout* g, QWidget* w, const QString& secondo, bool conTbs = true) {
        g->addWidget(new QLabel(QStringLiteral("Nome"), w), 0, 1);
        if (conTbs)
            g->addWidget(new QLabel(QStringLiteral("tbs [°C]"), w), 0, 2);
        g->addWidget(new QLabel(secondo, w), 0, 3);
    };
    auto etichettato = [this](QGridLayout* g, int riga, int col, const QString& testo,
                              QWidget* campo) {
        auto* lb = new QLabel(testo, campo->parentWidget());
        lb->setBuddy(campo);
        g->addWidget(lb, riga, col);
        g->addWidget(campo, riga, col + 1);
        (void)this;
        return lb;
    };
    // Connected to every combo of every page at the end of this function.
    const auto fldChange = [this] { fld_Change(); };

    // "Miscela".
    {
        auto* w = new QWidget(pagine_);
        w->setObjectName(QStringLiteral("Miscela"));
        auto* v = new QVBoxLayout(w);
        auto* g = new QGridLayout;
        v->addLayout(g);
        intestazioni(g, w, QStringLiteral("UR [%]"));
        punti_[PagMiscela][0] =
            rigaPunto(g, 1, QStringLiteral("Punto 1"), PagMiscela, 1, true, true, "UR [%]");
        punti_[PagMiscela][1] =
            rigaPunto(g, 2, QStringLiteral("Punto 2"), PagMiscela, 2, true, true, "UR [%]");
        // The mixed point is computed, so its row has only a name and a label position.
        punti_[PagMiscela][2] =
            rigaPunto(g, 3, QStringLiteral("Punto Miscela"), PagMiscela, 3, false, false, {});
        auto* f = new QGridLayout;
        v->addLayout(f);
        cmbPortata_1 = new QComboBox(w);
        cmbPortata_1->setObjectName(QStringLiteral("cmbPortata_1"));
        etichettato(f, 0, 0, QStringLiteral("Input"), cmbPortata_1);
        cmbUmPort_1 = comboUnita(w, "cmbUmPort_1");
        f->addWidget(cmbUmPort_1, 0, 3);
        fldPort1_1 = campo(w, "fldPort1_1", "###.#", QStringLiteral("Portata 1"));
        fldPort2_1 = campo(w, "fldPort2_1", "###.#", QStringLiteral("Portata 2"));
        fldPort3_1 = campo(w, "fldPort3_1", "###.#", QStringLiteral("Portata miscela"));
        etichettato(f, 1, 0, QStringLiteral("Portata 1"), fldPort1_1);
        etichettato(f, 2, 0, QStringLiteral("Portata 2"), fldPort2_1);
        etichettato(f, 3, 0, QStringLiteral("Portata miscela"), fldPort3_1);
        lbCalcPort1_1 = new QLabel(w);
        lbCalcPort1_1->setObjectName(QStringLiteral("lbCalcPort1_1"));
        lbCalcPort2_1 = new QLabel(w);
        lbCalcPort2_1->setObjectName(QStringLiteral("lbCalcPort2_1"));
        f->addWidget(lbCalcPort1_1, 1, 2);
        f->addWidget(lbCalcPort2_1, 2, 2);
        // A change of mode and a change of unit both go through cmbPortata_1Change. It reads the
        // flows under the mode and unit they were shown with, then shows them under the new ones.
        connect(cmbPortata_1, &QComboBox::activated, this, [this] { cmbPortata_1Change(); });
        connect(cmbUmPort_1, &QComboBox::activated, this, [this] { cmbPortata_1Change(); });
        v->addStretch();
        pagine_->addWidget(w);
    }
    // "Risc/Raff".
    {
        auto* w = new QWidget(pagine_);
        w->setObjectName(QStringLiteral("RiscRaff"));
        auto* v = new QVBoxLayout(w);
        auto* g = new QGridLayout;
        v->addLayout(g);
        intestazioni(g, w, QStringLiteral("UR [%]"));
        punti_[PagRiscRaff][0] =
            rigaPunto(g, 1, QStringLiteral("Punto 1"), PagRiscRaff, 1, true, true, "UR [%]");
        punti_[PagRiscRaff][1] =
            rigaPunto(g, 2, QStringLiteral("Punto 2"), PagRiscRaff, 2, true, false, {});
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        auto* box = new QGroupBox(QStringLiteral("Input"), w);
        box->setObjectName(QStringLiteral("radInput_2"));
        auto* bv = new QVBoxLayout(box);
        radInput_2 = new QButtonGroup(this);
        // Ids 0..2 are the modes stored in modoPotenza. Their texts come from the full or short
        // list in mostraCampi.
        for (int i = 0; i < 3; ++i) {
            radioInput_[static_cast<std::size_t>(i)] = new QRadioButton(box);
            radioInput_[static_cast<std::size_t>(i)]->setObjectName(
                QStringLiteral("radInput_2_%1").arg(i));
            radInput_2->addButton(radioInput_[static_cast<std::size_t>(i)], i);
            bv->addWidget(radioInput_[static_cast<std::size_t>(i)]);
        }
        // Toggled, not clicked: a mode chosen from the keyboard or by an
        // assistive tool changes the fields the same way.
        connect(radInput_2, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
            // mostraCampi checks a button while mostrando_ is set. Without this guard the toggle
            // would rerun aggiornaPortate halfway through filling the page.
            if (acceso && !mostrando_)
                radInput_2Click();
        });
        h->addWidget(box);
        auto* f = new QGridLayout;
        h->addLayout(f);
        fldPortata_2 = campo(w, "fldPortata_2", "#####.##", QStringLiteral("Portata"));
        fldPotenza_2 = campo(w, "fldPotenza_2", "####.###", QStringLiteral("Potenza [kW]"));
        cmbUmPort_2 = comboUnita(w, "cmbUmPort_2");
        etichettato(f, 0, 0, QStringLiteral("Portata"), fldPortata_2);
        f->addWidget(cmbUmPort_2, 0, 2);
        etichettato(f, 1, 0, QStringLiteral("Potenza [kW]"), fldPotenza_2);
        connect(cmbUmPort_2, &QComboBox::activated, this, [this] { cmbUmPortChange(); });
        v->addStretch();
        pagine_->addWidget(w);
    }
    // "Umidificazione".
    {
        auto* w = new QWidget(pagine_);
        w->setObjectName(QStringLiteral("Umidificazione"));
        auto* v = new QVBoxLayout(w);
        auto* g = new QGridLayout;
        v->addLayout(g);
        intestazioni(g, w, QStringLiteral("x [g/kg]"));
        punti_[PagUmid][0] =
            rigaPunto(g, 1, QStringLiteral("Punto 1"), PagUmid, 1, true, true, "x [g/kg]");
        // The humidifier's point 2 has no tbs field, only its second value.
        punti_[PagUmid][1] =
            rigaPunto(g, 2, QStringLiteral("Punto 2"), PagUmid, 2, false, true, "x [g/kg]");
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        auto* box = new QGroupBox(QStringLiteral("temperatura  [°C]"), w);
        box->setObjectName(QStringLiteral("radTempVapAcq_3"));
        auto* bh = new QHBoxLayout(box);
        radTempVapAcq_3 = new QButtonGroup(this);
        auto* acqua = new QRadioButton(QStringLiteral("acqua"), box);
        auto* vapore = new QRadioButton(QStringLiteral("vapore"), box);
        acqua->setObjectName(QStringLiteral("radTempVapAcq_3_0"));
        vapore->setObjectName(QStringLiteral("radTempVapAcq_3_1"));
        radTempVapAcq_3->addButton(acqua, 0);
        radTempVapAcq_3->addButton(vapore, 1);
        bh->addWidget(acqua);
        bh->addWidget(vapore);
        fldTempVapAcq_3 = campo(box, "fldTempVapAcq_3", "###.##",
                                QStringLiteral("Temperatura dell'acqua o del vapore [°C]"));
        bh->addWidget(fldTempVapAcq_3);
        // The water or steam choice only disables OK here; leggiPagina turns it into the
        // treatment's type.
        connect(radTempVapAcq_3, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
            if (acceso)
                fld_Change();
        });
        h->addWidget(box);
        auto* f = new QGridLayout;
        h->addLayout(f);
        fldPort_3 = campo(w, "fldPort_3", "#####.##", QStringLiteral("Portata"));
        cmbUmPort_3 = comboUnita(w, "cmbUmPort_3");
        etichettato(f, 0, 0, QStringLiteral("Portata"), fldPort_3);
        f->addWidget(cmbUmPort_3, 0, 2);
        connect(cmbUmPort_3, &QComboBox::activated, this, [this] { cmbUmPortChange(); });
        creaUscitaUmidificatore(w, v);
        v->addStretch();
        pagine_->addWidget(w);
    }
    // "Raffreddamento con deumidificazione".
    {
        auto* w = new QWidget(pagine_);
        w->setObjectName(QStringLiteral("Batteria"));
        auto* v = new QVBoxLayout(w);
        auto* g = new QGridLayout;
        v->addLayout(g);
        // This page is shared by the coil and the union. cmbInput_4 carries the coil's modes and
        // cmbInput_5 the union's, and mostraCampi shows only the one for the current kind.
        intestazioni(g, w, QStringLiteral("UR [%] / x [g/kg]"));
        punti_[PagBatteria][0] =
            rigaPunto(g, 1, QStringLiteral("Punto 1"), PagBatteria, 1, true, true, "UR [%]");
        punti_[PagBatteria][1] =
            rigaPunto(g, 2, QStringLiteral("Punto 2"), PagBatteria, 2, true, true, "x [g/kg]");
        auto* f = new QGridLayout;
        v->addLayout(f);
        cmbInput_4 = new QComboBox(w);
        cmbInput_4->setObjectName(QStringLiteral("cmbInput_4"));
        cmbInput_5 = new QComboBox(w);
        cmbInput_5->setObjectName(QStringLiteral("cmbInput_5"));
        auto* lbInput = new QLabel(QStringLiteral("Input"), w);
        f->addWidget(lbInput, 0, 0);
        auto* scelte = new QHBoxLayout;
        scelte->addWidget(cmbInput_4);
        scelte->addWidget(cmbInput_5);
        f->addLayout(scelte, 0, 1, 1, 3);
        cmbInput_4->setAccessibleName(QStringLiteral("Input della batteria"));
        cmbInput_5->setAccessibleName(QStringLiteral("Input della retta dei carichi"));
        fldSens_4 = campo(w, "fldSens_4", "#####.###", QStringLiteral("Sensibile [kW]"));
        fldTot_4 = campo(w, "fldTot_4", "#####.###", QStringLiteral("Totale [kW]"));
        fldQimm_4 = campo(w, "fldQimm_4", "#####.##", QStringLiteral("Portata"));
        fldts_4 = campo(w, "fldts_4", "###.##", QStringLiteral("ts [°C]"));
        fldfs_4 = campo(w, "fldfs_4", "###.##", QStringLiteral("fs"));
        cmbUmPort_4 = comboUnita(w, "cmbUmPort_4");
        etichettato(f, 1, 0, QStringLiteral("Sensibile [kW]"), fldSens_4);
        // lbTot_4 is kept because aggiornaPortate switches its text between Totale and Latente,
        // and leggiPagina uses that text to decide whether the field holds L or T.
        lbTot_4 = etichettato(f, 2, 0, QStringLiteral("Totale"), fldTot_4);
        lbTot_4->setObjectName(QStringLiteral("lbTot_4"));
        etichettato(f, 3, 0, QStringLiteral("Portata"), fldQimm_4);
        f->addWidget(cmbUmPort_4, 3, 2);
        lbts_4 = etichettato(f, 1, 2, QStringLiteral("ts [°C]"), fldts_4);
        lbfs_4 = etichettato(f, 2, 2, QStringLiteral("fs"), fldfs_4);
        lbSegno_4 = new QLabel(w);
        lbSegno_4->setObjectName(QStringLiteral("lbSegno_4"));
        lbSegno_4->setWordWrap(true);
        lbSegno_4->setAccessibleName(QStringLiteral("Segno delle potenze"));
        f->addWidget(lbSegno_4, 4, 0, 1, 4);
        connect(cmbInput_4, &QComboBox::activated, this, [this] { cmbInput_4Change(); });
        connect(cmbInput_5, &QComboBox::activated, this, [this] { cmbInput_5Change(); });
        connect(cmbUmPort_4, &QComboBox::activated, this, [this] { cmbUmPortChange(); });
        v->addStretch();
        pagine_->addWidget(w);
    }
    creaPaginaRecupero();
    creaPaginaVentilatore();
    // Every edit disables OK until the next computation; a right click on
    // a point's values opens the calculator.
    for (QLineEdit* e : pagine_->findChildren<QLineEdit*>()) {
        // Any change that is not the dialog's own showing of a value: typed,
        // pasted or set through the accessibility interface.
        auto* campo = dynamic_cast<ui::CampoMaschera*>(e);
        connect(e, &QLineEdit::textChanged, this, [this, campo] {
            if (!(campo && campo->impostando()))
                fld_Change();
        });
        e->installEventFilter(this);
    }
    // activated fires only on a user's choice, so refilling a combo or calling setCurrentIndex in
    // mostraCampi never disables OK.
    for (QComboBox* c : pagine_->findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, fldChange);
}

// Builds the bottom row of buttons, the menu that OK opens and the hint label, which the
// constructor places after the panel.
void TFormCalcUte::creaPannello() {
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(pannello);
    h->setContentsMargins(0, 0, 0, 0);
    auto bottone = [&](QPushButton*& b, const char* nome, const QString& testo, const QString& hint,
                       void (TFormCalcUte::*azione)()) {
        b = new QPushButton(testo, pannello);
        b->setObjectName(q(nome));
        b->setToolTip(hint);
        b->setAccessibleName(hint.isEmpty() ? testo : hint);
        // No panel button becomes the default on focus; Enter follows applicaConvenzioneInvio
        // instead.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, azione);
        h->addWidget(b);
    };
    bottone(BtnHome, "BtnHome", QStringLiteral("|<"), QStringLiteral("Primo tratto"),
            &TFormCalcUte::BtnHomeClick);
    bottone(btnIndietro, "btnIndietro", QStringLiteral("<"), QStringLiteral("Tratto prec."),
            &TFormCalcUte::btnIndietroClick);
    bottone(btnAvanti, "btnAvanti", QStringLiteral(">"), QStringLiteral("Tratto seguente"),
            &TFormCalcUte::btnAvantiClick);
    bottone(BtnFine, "BtnFine", QStringLiteral(">|"), QStringLiteral("Ultimo tratto"),
            &TFormCalcUte::BtnFineClick);
    for (QPushButton* b : {BtnHome, btnIndietro, btnAvanti, BtnFine})
        b->setMaximumWidth(32);
    h->addSpacing(8);
    bottone(BtnCalcola, "BtnCalcola", QStringLiteral("Calcola"), {},
            &TFormCalcUte::BtnCalcolaClick);
    bottone(OKBtn, "OKBtn", QStringLiteral("OK"), {}, &TFormCalcUte::OKBtnClick);
    bottone(CancelBtn, "CancelBtn", QStringLiteral("Annulla"), {}, &TFormCalcUte::CancelBtnClick);
    bottone(HelpBtn, "HelpBtn", QStringLiteral("&Aiuto"), {}, &TFormCalcUte::HelpBtnClick);
    bottone(BtnDettagli, "BtnDettagli", QStringLiteral("Dettagli"), {}, nullptr);
    bottone(BtnPunti, "BtnPunti", QStringLiteral("   Punti"), {}, nullptr);
    BtnPunti->setAccessibleName(QStringLiteral("Punti"));
    disconnect(BtnDettagli, nullptr, this, nullptr);
    disconnect(BtnPunti, nullptr, this, nullptr);
    // Details and points are shown through services that may be absent; without one, a click does
    // nothing.
    connect(BtnDettagli, &QPushButton::clicked, this, [this] {
        if (servizi_.mostraDettaglio)
            servizi_.mostraDettaglio();
    });
    connect(BtnPunti, &QPushButton::clicked, this, [this] {
        if (servizi_.mostraPunti)
            servizi_.mostraPunti();
    });
    layout()->addWidget(pannello);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    const char* const voci[] = {
        "&1. Miscela",       "&2. Raffreddamento", "&3. Raffreddamento con deumidificazione",
        "&4. Riscaldamento", "&5. Umidificazione", "&6. Unione (retta dei carichi ambiente)"};
    // Tags 1..6 are the kind codes of the first six entries, matching paginaDelCodice.
    for (int tag = 1; tag <= 6; ++tag)
        popup_->addAction(q(voci[tag - 1]), this, [this, tag] { Miscela1Click(tag); });
    // Kind codes 8 and 9: 7 is the steam humidifier's, reached through 5.
    popup_->addAction(QStringLiteral("&7. Recupero di calore"), this, [this] { Miscela1Click(8); });
    popup_->addAction(QStringLiteral("&8. Ventilatore"), this, [this] { Miscela1Click(9); });
    popup_->addSeparator();
    // Tag 7 closes the dialog with risultato_ 1. As a kind code, 7 also belongs to the steam
    // humidifier, but the menu never passes it for that.
    popup_->addAction(QStringLiteral("&Fine trattamento"), this, [this] { Miscela1Click(7); });

    suggerimento_ = new QLabel(this);
    suggerimento_->setObjectName(QStringLiteral("lbSuggerimento"));
    suggerimento_->setWordWrap(true);
    suggerimento_->setText(QStringLiteral(
        "Tasto destro su temperatura, UR o x: calcolatrice psicrometrica per scegliere lo stato."));
}

int TFormCalcUte::pagina() const {
    return pagine_->currentIndex();
}

// True once the work differs in any way from the copy taken at construction or in apri.
bool TFormCalcUte::cambiato() const {
    return !(lavoro_ == *allApertura_);
}

// Converts a stored flow in kg/s to unit um through FattorePortata; leggiPortata goes the other
// way through InKgS.
double TFormCalcUte::portataVista(double kgs, int um) const {
    return kgs * FattorePortata(um);
}

void TFormCalcUte::impostaPortata(ui::CampoMaschera* f, double kgs, int um) {
    std::string mask;
    MaskPortata(um, mask);
    f->setMask(mask);
    f->setValore(portataVista(kgs, um));
}

// An untouched field returns the stored value exactly, since the field shows it rounded. For a
// typed value, unreadable text falls back to the previous flow shown in um. The result is v as
// InKgS leaves it, kept only if InKgS accepts it; otherwise the previous value stays.
double TFormCalcUte::leggiPortata(const ui::CampoMaschera* f, double precedente, int um) const {
    if (!f->isModified())
        return precedente;
    double v = f->valoreOr(portataVista(precedente, um));
    return InKgS(um, v) ? v : precedente;
}

void TFormCalcUte::apri(int codice) {
    editor_.apri(codice);
    *allApertura_ = lavoro_;
    // The snapshot is the work as the user had it, before a new sequence
    // emptied it.
    if (servizi_.ridisegna)
        servizi_.ridisegna();
    // The other windows are redrawn and refreshed before the first page of the opened sequence is
    // shown.
    if (servizi_.aggiornaFinestre)
        servizi_.aggiornaFinestre();
    MostraTratto(codice, true);
}

std::vector<Verifica> TFormCalcUte::verificheDialogo() const {
    // With no limits service there are no checks at all. With a comfort service, its information
    // is appended after the checks.
    if (!servizi_.limiti)
        return {};
    std::vector<Verifica> v = verificheConComfort(lavoro_, *servizi_.limiti, servizi_.comfort);
    if (servizi_.comfort)
        if (std::optional<Verifica> i = informazioneComfort(lavoro_, *servizi_.comfort))
            v.push_back(std::move(*i));
    return v;
}

void TFormCalcUte::MostraTratto(int codice, bool nuovo) {
    editor_.mostraTratto(codice, nuovo);
    mostraPagina();
}

void TFormCalcUte::mostraPagina() {
    // The page comes from the kind code: 7 for the steam humidifier, type + 1 for every other
    // type. The label shows the title after its first ": ", so "A: B" gives "B". A title without
    // ": " loses only its first character, since indexOf returns -1. A treatment just shown starts
    // with OK disabled until it is computed.
    const std::uint8_t tipo = editor_.tipo();
    const int kindCode = tipo == TipoUmidificazioneVapore ? 7 : tipo + 1;
    pagine_->setCurrentIndex(paginaDelCodice(kindCode));
    setWindowTitle(QString::fromStdString(cp1252ToUtf8(titoloTratto(editor_.numero(), tipo))));
    titolo_->setText(windowTitle().mid(windowTitle().indexOf(QStringLiteral(": ")) + 2));
    errore_ = false;
    messaggio_.clear();
    mostraCampi();
    aggiornaNavigazione();
    aggiornaVerifiche();
    OKBtn->setEnabled(false);
    // Focus goes to point 1's tbs when the page has one.
    if (QLineEdit* primo = punti_[static_cast<std::size_t>(pagina())][0].tbs)
        primo->setFocus();
}

void TFormCalcUte::mostraCampi() {
    // mostrando_ stays true while stored values are written, so the toggle handlers do not react.
    // It is cleared before aggiornaPortate and aggiornaCollegamenti, which set enabling and flows
    // on top of those values.
    mostrando_ = true;
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    const bool imposta = editor_.portataImposta();
    const auto p = static_cast<std::size_t>(pagina());
    auto nome = [](QLineEdit* e, const StringaPascal<3>& n) {
        if (e)
            e->setText(QString::fromStdString(cp1252ToUtf8(n.testo())));
    };
    const StringaPascal<3>* nomi[3] = {&d.Nome1, &d.Nome2, &d.Nome3};
    for (std::size_t i = 0; i < 3; ++i) {
        CampiPunto& c = punti_[p][i];
        nome(c.nome, *nomi[i]);
        if (c.etichetta)
            c.etichetta->setCurrentIndex(std::clamp(std::abs(d.PosEtich[i]) - 1, 0, 1));
    }
    CampiPunto& a = punti_[p][0];
    CampiPunto& b = punti_[p][1];
    switch (p) {
    case PagMiscela: {
        a.tbs->setValore(d.tbs1);
        a.secondo->setValore(d.UR1);
        b.tbs->setValore(d.tbs2);
        b.secondo->setValore(d.UR2);
        if (imposta)
            riempi(cmbPortata_1, ListaMiscelaImposta);
        else
            riempi(cmbPortata_1, ListaMiscela);
        // A mode stored under the full list may go past the short one: modoMiscela 2 with an
        // imposed flow shows entry 1.
        cmbPortata_1->setCurrentIndex(std::clamp<int>(d.modoMiscela, 0, cmbPortata_1->count() - 1));
        cmbUmPort_1->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
        break;
    }
    case PagRiscRaff: {
        a.tbs->setValore(d.tbs1);
        a.secondo->setValore(d.UR1);
        b.tbs->setValore(d.tbs2);
        // With an imposed flow the third radio is hidden and the mode is clamped to 0..1.
        for (std::size_t i = 0; i < 3; ++i) {
            radioInput_[i]->setText(
                q(imposta ? (i < 2 ? ListaRiscRaffImposta[i] : "") : ListaRiscRaff[i]));
            radioInput_[i]->setVisible(!imposta || i < 2);
        }
        const int modo = std::clamp<int>(d.modoPotenza, 0, imposta ? 1 : 2);
        radioInput_[static_cast<std::size_t>(modo)]->setChecked(true);
        fldPotenza_2->setValore(d.potenza);
        cmbUmPort_2->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
        break;
    }
    case PagUmid: {
        a.tbs->setValore(d.tbs1);
        a.secondo->setValore(d.UR1);
        b.secondo->setValore(d.tbs2);
        radTempVapAcq_3->button(d.vapore ? 1 : 0)->setChecked(true);
        fldTempVapAcq_3->setValore(d.tMezzo);
        cmbUmPort_3->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
        mostraUscitaUmidificatore();
        break;
    }
    case PagRecupero:
        mostraRecupero();
        break;
    case PagVentilatore:
        mostraVentilatore();
        break;
    default: {
        const bool batteria = editor_.tipo() == TipoBatteriaFredda;
        a.tbs->setValore(d.tbs1);
        a.secondo->setValore(d.UR1);
        b.tbs->setValore(d.tbs2);
        b.secondo->setValore(d.UR2);
        cmbInput_4->setVisible(batteria);
        cmbInput_5->setVisible(!batteria);
        if (batteria)
            imposta ? riempi(cmbInput_4, ListaBatteriaImposta) : riempi(cmbInput_4, ListaBatteria);
        else
            imposta ? riempi(cmbInput_5, ListaUnioneImposta) : riempi(cmbInput_5, ListaUnione);
        (batteria ? cmbInput_4 : cmbInput_5)->setCurrentIndex(posizioneLista(d, batteria, imposta));
        fldSens_4->setValore(d.S);
        fldts_4->setValore(d.ts);
        fldfs_4->setValore(d.fsDato);
        cmbUmPort_4->setCurrentIndex(std::clamp<int>(d.umPortata, 0, 2));
        break;
    }
    }
    // The unit the page's flows are shown in. leggiPagina reads them under it even after the user
    // picks another unit in the combo.
    umPagina_ = std::clamp<int>(d.umPortata, 0, 2);
    mostrando_ = false;
    aggiornaPortate();
    aggiornaCollegamenti();
}

// Shows the flows in the stored unit and enables each flow and power field by the current mode.
// The mode is read from the page's own combo or radio, not from the stored data.
void TFormCalcUte::aggiornaPortate() {
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    const bool imposta = editor_.portataImposta();
    const int um = std::clamp<int>(d.umPortata, 0, 2);
    switch (pagina()) {
    case PagMiscela: {
        const int modo = cmbPortata_1->currentIndex();
        modoMiscela_ = modo;
        umMiscela_ = um;
        auto testo = [](double v, const char* mask) {
            return ui::testoNumero(FormatMask(mask, v)).trimmed();
        };
        std::string mask;
        MaskPortata(um, mask);
        // Mode 0 takes percentages in fields 1 and 2 and the total flow in field 3, with the
        // computed flows beside them. Modes 1 and 2 take flows and show the percentages. For
        // example, mode 2 (port1 ; port2) enables field 2 and disables the total.
        if (modo == 0) {
            fldPort1_1->setMask("###.#");
            fldPort1_1->setValore(d.perc1);
            fldPort2_1->setMask("###.#");
            fldPort2_1->setValore(d.perc2);
            impostaPortata(fldPort3_1, d.port3, um);
            lbCalcPort1_1->setText(testo(portataVista(d.port1, um), mask.c_str()));
            lbCalcPort2_1->setText(testo(portataVista(d.port2, um), mask.c_str()));
        } else {
            impostaPortata(fldPort1_1, d.port1, um);
            impostaPortata(fldPort2_1, d.port2, um);
            impostaPortata(fldPort3_1, d.port3, um);
            lbCalcPort1_1->setText(testo(d.perc1, "##.#") + QStringLiteral(" %"));
            lbCalcPort2_1->setText(testo(d.perc2, "##.#") + QStringLiteral(" %"));
        }
        fldPort2_1->setEnabled(modo == 2);
        fldPort3_1->setEnabled(modo != 2 && !imposta);
        break;
    }
    case PagRiscRaff: {
        impostaPortata(fldPortata_2, d.portata, um);
        const int modo = radInput_2->checkedId();
        const bool collegato2 = d.Collega[1] != -1;
        // The short list's modes are the first two of the full one.
        fldPortata_2->setEnabled((modo == 0 || modo == 1) && !imposta);
        fldPotenza_2->setEnabled(modo == 0 || modo == 2 || (imposta && modo == 0));
        // Point 2's tbs is given only outside mode 0 (punto1 ; potenza ; portata), and never while
        // the point is linked.
        punti_[PagRiscRaff][1].tbs->setEnabled(modo != 0 && !collegato2);
        break;
    }
    case PagUmid:
        impostaPortata(fldPort_3, d.portata, um);
        fldPort_3->setEnabled(!imposta);
        break;
    case PagRecupero:
        aggiornaRecupero();
        break;
    case PagVentilatore:
        aggiornaVentilatore();
        break;
    default: {
        const bool batteria = editor_.tipo() == TipoBatteriaFredda;
        impostaPortata(fldQimm_4, d.qimm, um);
        // Each flag tells whether the full-list position takes that value. For the coil, position
        // 2 (pto1 ; qimm ; ts ; fs) enables only the flow, ts and fs. For the union, position 5
        // (pto1 ; pto2 ; qimm) enables the flow and both values of point 2, but not S and T.
        const int pos = posizioneCompleta();
        bool st = true, qimm = false, tsfs = false, tbs2 = false, x2 = false;
        if (batteria) {
            st = pos == 0 || pos == 1;
            qimm = pos != 0;
            tsfs = pos == 2;
            tbs2 = pos == 0 || pos == 3;
            x2 = pos == 3;
        } else {
            st = pos != 5;
            qimm = pos == 1 || pos == 3 || pos == 4 || pos == 5;
            tbs2 = pos == 0 || pos == 3 || pos == 5;
            x2 = pos == 2 || pos == 5;
        }
        // Union positions 3 and 4 take S with L, so the second power field shows L and is read
        // back as L.
        const bool latente = !batteria && (pos == 3 || pos == 4);
        lbTot_4->setText(latente ? QStringLiteral("Latente") : QStringLiteral("Totale"));
        fldTot_4->setAccessibleName(latente ? QStringLiteral("Latente [kW]")
                                            : QStringLiteral("Totale [kW]"));
        fldTot_4->setValore(latente ? d.L : d.T);
        // The powers of a coil and of a room-load line are counted as heat
        // taken out of the air from point 1 to point 2.
        lbSegno_4->setText(
            batteria ? QStringLiteral("Potenze positive: calore sottratto all'aria da pto1 a pto2.")
                     : QStringLiteral("Potenze positive: calore sottratto all'aria da pto1 a pto2; "
                                      "negative: calore ceduto all'aria. Tracciata "
                                      "dall'immissione all'ambiente, la retta dà i carichi "
                                      "dell'ambiente con il segno meno."));
        // ts and fs belong to the coil only and are hidden for the union.
        for (QWidget* w : {static_cast<QWidget*>(fldts_4), static_cast<QWidget*>(fldfs_4),
                           static_cast<QWidget*>(lbts_4), static_cast<QWidget*>(lbfs_4)})
            w->setVisible(batteria);
        const bool collegato2 = d.Collega[1] != -1;
        fldSens_4->setEnabled(st);
        fldTot_4->setEnabled(st);
        fldQimm_4->setEnabled(qimm && !imposta);
        fldts_4->setEnabled(tsfs);
        fldfs_4->setEnabled(tsfs);
        punti_[PagBatteria][1].tbs->setEnabled(tbs2 && !collegato2);
        punti_[PagBatteria][1].secondo->setEnabled(x2 && !collegato2);
        break;
    }
    }
}

// For points 1 and 2, a linked point shows Collegato in red, with its name, label combo and values
// locked. An unlinked point 1 is re-enabled here, but an unlinked point 2 only on the mixing and
// humidification pages; elsewhere aggiornaPortate, run again at the end, decides by the mode. The
// link buttons show only when editor_.k() exceeds 1.
void TFormCalcUte::aggiornaCollegamenti() {
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    const auto p = static_cast<std::size_t>(pagina());
    const int k = editor_.k();
    for (std::size_t i = 0; i < 2; ++i) {
        CampiPunto& c = punti_[p][i];
        const bool legato = d.Collega[i] != -1;
        c.collega->setText(legato ? QStringLiteral("Collegato") : QStringLiteral("Collega"));
        QPalette pal = c.collega->palette();
        pal.setColor(QPalette::ButtonText, legato ? Qt::red : Qt::black);
        c.collega->setPalette(pal);
        c.nome->setEnabled(!legato);
        c.etichetta->setVisible(!legato);
        if (legato) {
            if (c.tbs)
                c.tbs->setEnabled(false);
            if (c.secondo)
                c.secondo->setEnabled(false);
        } else if (i == 0) {
            if (c.tbs)
                c.tbs->setEnabled(true);
            if (c.secondo)
                c.secondo->setEnabled(true);
        } else if (p == PagMiscela || p == PagUmid) {
            if (c.tbs)
                c.tbs->setEnabled(true);
            if (c.secondo)
                c.secondo->setEnabled(true);
        }
        // On the coil page point 2 is linked only where the mode takes
        // both points as they are.
        bool visibile = k > 1;
        // The recovery's and the fan's outlets are results, never linked.
        if ((p == PagRecupero || p == PagVentilatore) && i == 1)
            visibile = false;
        if (p == PagBatteria && i == 1)
            visibile =
                visibile && posizioneCompleta() == (editor_.tipo() == TipoBatteriaFredda ? 3 : 5);
        c.collega->setVisible(visibile);
    }
    CkConcatena->setVisible(editor_.uscitaPrecedente() > 0);
    CkConcatena->setChecked(editor_.concatenato());
    // mostraCampi runs aggiornaPortate before this function, and the enabling above may override
    // its choices on the other pages, so it runs again. On the mixing and humidification pages
    // aggiornaPortate does not touch the point fields.
    if (p != PagMiscela && p != PagUmid)
        aggiornaPortate();
    if (p == PagUmid)
        aggiornaUscitaUmidificatore();
}

// Turns the visible combo's index into a full-list position. It is unchanged for a free flow, + 1
// for an imposed coil, and mapped through UnioneDaBreve for an imposed union, so short union index
// 2 gives 4. An empty combo's -1 counts as 0.
int TFormCalcUte::posizioneCompleta() const {
    const bool batteria = editor_.tipo() == TipoBatteriaFredda;
    const int pos = std::max(0, batteria ? cmbInput_4->currentIndex() : cmbInput_5->currentIndex());
    if (!editor_.portataImposta())
        return pos;
    return batteria ? pos + 1 : UnioneDaBreve[std::clamp(pos, 0, 3)];
}

void TFormCalcUte::aggiornaVerifiche() {
    // A treatment not computed yet has no checks, not those of the others.
    verifiche_->mostra(editor_.verificheDelTratto(verificheDialogo()), !editor_.inserimento());
}

void TFormCalcUte::aggiornaNavigazione() {
    const EditorSequenza::Navigazione n = editor_.navigazione();
    BtnHome->setEnabled(n.home);
    btnIndietro->setEnabled(n.indietro);
    btnAvanti->setEnabled(n.avanti);
    BtnFine->setEnabled(n.fine);
}

// Writes the current page back into the editor's treatment. A name is taken only from an enabled
// field and a label position only from a visible combo, so a linked point keeps what the link gave
// it.
void TFormCalcUte::leggiPagina() {
    TDatiTrattamento& d = editor_.trattamento().Dati;
    const auto p = static_cast<std::size_t>(pagina());
    StringaPascal<3>* nomi[3] = {&d.Nome1, &d.Nome2, &d.Nome3};
    for (std::size_t i = 0; i < 3; ++i) {
        const CampiPunto& c = punti_[p][i];
        if (c.nome && c.nome->isEnabled())
            nomi[i]->assegna(utf8ToCp1252(c.nome->text().toStdString()));
        if (c.etichetta && c.etichetta->isVisible())
            d.PosEtich[i] = -(c.etichetta->currentIndex() + 1);
    }
    const CampiPunto& a = punti_[p][0];
    const CampiPunto& b = punti_[p][1];
    // A field the user did not touch keeps the stored value: the mask
    // shows it rounded, and reading the rounded text back would move the
    // point.
    auto leggi = [](const ui::CampoMaschera* f, double& v) {
        if (f && f->isModified())
            v = f->valoreOr(v);
    };
    switch (p) {
    case PagMiscela: {
        leggi(a.tbs, d.tbs1);
        leggi(a.secondo, d.UR1);
        leggi(b.tbs, d.tbs2);
        leggi(b.secondo, d.UR2);
        // The flows as the fields show them, under the mode and unit shown;
        // the shares and flows that the mode computes are completed.
        switch (modoMiscela_) {
        case 0:
            leggi(fldPort1_1, d.perc1);
            d.port3 = leggiPortata(fldPort3_1, d.port3, umMiscela_);
            break;
        case 1:
            d.port1 = leggiPortata(fldPort1_1, d.port1, umMiscela_);
            d.port3 = leggiPortata(fldPort3_1, d.port3, umMiscela_);
            break;
        default:
            d.port1 = leggiPortata(fldPort1_1, d.port1, umMiscela_);
            d.port2 = leggiPortata(fldPort2_1, d.port2, umMiscela_);
            break;
        }
        // DividiPortate completes the shares and flows that the mode does not give.
        DividiPortate(modoMiscela_, d.perc1, d.perc2, d.port3, d.port2, d.port1);
        d.modoMiscela = static_cast<std::uint8_t>(std::max(0, cmbPortata_1->currentIndex()));
        d.umPortata = static_cast<std::uint8_t>(std::max(0, cmbUmPort_1->currentIndex()));
        break;
    }
    case PagRiscRaff:
        leggi(a.tbs, d.tbs1);
        leggi(a.secondo, d.UR1);
        leggi(b.tbs, d.tbs2);
        d.modoPotenza = static_cast<std::uint8_t>(std::max(0, radInput_2->checkedId()));
        d.portata = leggiPortata(fldPortata_2, d.portata, umPagina_);
        leggi(fldPotenza_2, d.potenza);
        d.umPortata = static_cast<std::uint8_t>(std::max(0, cmbUmPort_2->currentIndex()));
        break;
    case PagUmid:
        leggi(a.tbs, d.tbs1);
        leggi(a.secondo, d.UR1);
        leggi(b.secondo, d.tbs2);
        d.vapore = radTempVapAcq_3->checkedId() == 1 ? 1 : 0;
        leggi(fldTempVapAcq_3, d.tMezzo);
        leggiUscitaUmidificatore();
        d.portata = leggiPortata(fldPort_3, d.portata, umPagina_);
        d.umPortata = static_cast<std::uint8_t>(std::max(0, cmbUmPort_3->currentIndex()));
        break;
    case PagRecupero:
        leggiRecupero();
        break;
    case PagVentilatore:
        leggiVentilatore();
        break;
    default: {
        const bool batteria = editor_.tipo() == TipoBatteriaFredda;
        leggi(a.tbs, d.tbs1);
        leggi(a.secondo, d.UR1);
        leggi(b.tbs, d.tbs2);
        leggi(b.secondo, d.UR2);
        leggi(fldSens_4, d.S);
        // lbTot_4's text, set by aggiornaPortate, tells which power the field holds.
        leggi(fldTot_4, lbTot_4->text() == QStringLiteral("Latente") ? d.L : d.T);
        d.qimm = leggiPortata(fldQimm_4, d.qimm, umPagina_);
        leggi(fldts_4, d.ts);
        leggi(fldfs_4, d.fsDato);
        const int pos =
            std::max(0, batteria ? cmbInput_4->currentIndex() : cmbInput_5->currentIndex());
        // An imposed flow stores both positions: the short one in posLista, which posizioneLista
        // shows again, and the full one in modoBatteria.
        if (editor_.portataImposta()) {
            d.posLista = static_cast<std::uint8_t>(pos);
            d.modoBatteria = static_cast<std::uint8_t>(posizioneCompleta());
        } else {
            d.modoBatteria = static_cast<std::uint8_t>(pos);
        }
        d.umPortata = static_cast<std::uint8_t>(std::max(0, cmbUmPort_4->currentIndex()));
        break;
    }
    }
    // The water or steam choice switches the treatment between the two humidifier types, which
    // share one page.
    if (editor_.tipo() == TipoUmidificazione || editor_.tipo() == TipoUmidificazioneVapore)
        editor_.trattamento().Tipo = d.vapore ? TipoUmidificazioneVapore : TipoUmidificazione;
}

void TFormCalcUte::BtnCalcolaClick() {
    // Reads the page and computes through the editor; a non-empty message means an error. The
    // message's CR LF pairs and lone CRs become LF before it is shown. The valid work is saved
    // only when CodiceErrore is 0, and the views are refreshed either way.
    leggiPagina();
    const EsitoCalcolo e = editor_.calcola();
    errore_ = !e.messaggio.empty();
    messaggio_ = QString::fromStdString(e.messaggio); // UTF-8, as every message
    messaggio_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    messaggio_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    mostraCampi();
    aggiornaNavigazione();
    aggiornaVerifiche();
    if (lavoro_.CodiceErrore == 0 && servizi_.salvaValido)
        servizi_.salvaValido();
    if (servizi_.ridisegna)
        servizi_.ridisegna();
    if (servizi_.aggiornaFinestre)
        servizi_.aggiornaFinestre();
    // Nothing is chained after, and no sequence ended on, a failed
    // computation.
    OKBtn->setEnabled(!errore_);
    if (errore_)
        ui::errore(this, QStringLiteral("TARVELO"), messaggio_);
}

void TFormCalcUte::OKBtnClick() {
    // The menu opens at the button's top-right corner, in screen coordinates.
    popup_->popup(OKBtn->mapToGlobal(QPoint(OKBtn->width(), 0)));
}

void TFormCalcUte::Miscela1Click(int tag) {
    // Tag 7 ends the sequence. Any other tag starts a new treatment of that kind code, unless the
    // work has no room for its points: troppiPunti() checks the work as a whole, and
    // troppiPunti(tag) checks the kind's own need, given as four for the recovery.
    if (tag == 7) {
        risultato_ = 1;
        QDialog::done(QDialog::Accepted);
        return;
    }
    if (editor_.troppiPunti()) {
        ui::informa(this, QStringLiteral("TARVELO"),
                    QString::fromStdString(MessaggioTroppiPunti(editor_.lavoro())));
        return;
    }
    if (editor_.troppiPunti(tag)) { // the recovery's four points
        ui::informa(this, QStringLiteral("TARVELO"),
                    QStringLiteral("Troppi punti: il lavoro ne ha già %1 su %2 e un recupero di "
                                   "calore ne richiede 4; collegando i punti di un trattamento a "
                                   "punti già presenti se ne liberano")
                        .arg(editor_.lavoro().NumPunti)
                        .arg(TLavoro::MaxPunti));
        return;
    }
    MostraTratto(tag, true);
}

void TFormCalcUte::CancelBtnClick() {
    // Undoes the edits through the editor and ends with risultato_ 0. done() is called directly,
    // so reject() is not entered again.
    editor_.annulla();
    risultato_ = 0;
    QDialog::done(QDialog::Rejected);
}

void TFormCalcUte::reject() {
    // Esc is Cancel; closing the window keeps the work as it stands.
    if (chiusuraFinestra_)
        QDialog::reject();
    else
        CancelBtnClick();
}

void TFormCalcUte::closeEvent(QCloseEvent* event) {
    chiusuraFinestra_ = true;
    QDialog::closeEvent(event);
    chiusuraFinestra_ = false;
}

void TFormCalcUte::BtnHomeClick() {
    // The navigation buttons move the editor and redisplay; the page's fields are not read first.
    editor_.vaiA(editor_.primo());
    mostraPagina();
}

void TFormCalcUte::btnIndietroClick() {
    editor_.vaiA(editor_.precedente());
    mostraPagina();
}

void TFormCalcUte::btnAvantiClick() {
    editor_.vaiA(editor_.successivo());
    mostraPagina();
}

void TFormCalcUte::BtnFineClick() {
    editor_.vaiA(editor_.ultimo());
    mostraPagina();
}

void TFormCalcUte::collegaClick(int quale) {
    // Without a chooser, or without a choice, nothing happens. The page is read before linking so
    // that other edits survive the redisplay. The link changes the work's points, so OK is
    // disabled and the views are redrawn.
    if (!servizi_.scegliPunto)
        return;
    const std::optional<int> scelto = servizi_.scegliPunto();
    if (!scelto)
        return;
    leggiPagina();
    editor_.collega(quale, *scelto);
    mostraCampi();
    OKBtn->setEnabled(false);
    aggiornaIntorno();
}

void TFormCalcUte::CkConcatenaClick(bool si) {
    leggiPagina();
    // concatena can refuse when the work already has its maximum of points; the box then returns
    // to its previous state.
    if (!editor_.concatena(si)) {
        CkConcatena->setChecked(!si);
        ui::informa(this, QStringLiteral("TARVELO"),
                    QStringLiteral("Il lavoro ha già %1 punti, il massimo: il punto 1 resta "
                                   "collegato all'uscita del tratto precedente.")
                        .arg(TLavoro::MaxPunti));
        return;
    }
    mostraCampi();
    OKBtn->setEnabled(false);
    aggiornaIntorno();
}

void TFormCalcUte::aggiornaIntorno() {
    // A point linked or unlinked leaves or joins the work at once.
    if (servizi_.ridisegna)
        servizi_.ridisegna();
    if (servizi_.aggiornaFinestre)
        servizi_.aggiornaFinestre();
}

void TFormCalcUte::cmbPortata_1Change() {
    leggiPagina();
    aggiornaPortate();
    OKBtn->setEnabled(false);
}

void TFormCalcUte::cmbInput_4Change() {
    leggiPagina();
    aggiornaPortate();
    aggiornaCollegamenti();
    OKBtn->setEnabled(false);
}

void TFormCalcUte::cmbInput_5Change() {
    cmbInput_4Change();
}

void TFormCalcUte::cmbUmPortChange() {
    // leggiPagina reads the flows under the old umPagina_ and stores the newly chosen unit.
    // umPagina_ then takes that unit, so aggiornaPortate shows the same kg/s in it.
    leggiPagina();
    umPagina_ = editor_.trattamento().Dati.umPortata;
    aggiornaPortate();
    OKBtn->setEnabled(false);
}

void TFormCalcUte::radInput_2Click() {
    // The mode is not written here; leggiPagina takes it from the radio.
    aggiornaPortate();
    OKBtn->setEnabled(false);
}

void TFormCalcUte::fld_Change() {
    // Disables OK only for edits, not for the dialog's own filling of fields.
    if (!mostrando_)
        OKBtn->setEnabled(false);
}

void TFormCalcUte::HelpBtnClick() {
    // Kinds with no case of their own, such as the humidifiers, open context 10.
    switch (editor_.tipo()) {
    case TipoMiscela:
        ui::apriAiuto(5, this);
        break;
    case TipoRaffreddamento:
        ui::apriAiuto(6, this);
        break;
    case TipoBatteriaFredda:
        ui::apriAiuto(7, this);
        break;
    case TipoUnione:
        ui::apriAiuto(8, this);
        break;
    case TipoRiscaldamento:
        ui::apriAiuto(9, this);
        break;
    case TipoRecupero:
        ui::apriAiuto(ui::ContestoRecupero, this);
        break;
    case TipoVentilatore:
        ui::apriAiuto(ui::ContestoVentilatore, this);
        break;
    default:
        ui::apriAiuto(10, this);
        break;
    }
}

bool TFormCalcUte::eventFilter(QObject* watched, QEvent* event) {
    // Installed on every line edit of the pages. A right press is consumed and opens the
    // calculator. The context menu is swallowed too, so the field's own menu never appears.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        scegliConCalcolatrice(watched);
        return true;
    }
    if (event->type() == QEvent::ContextMenu)
        return true; // the right button picks a state instead
    return QDialog::eventFilter(watched, event);
}

void TFormCalcUte::scegliConCalcolatrice(QObject* campo) {
    // Finds the point whose tbs or second field was clicked; a name field or a disabled field does
    // nothing. Empty fields start the calculator at 25 °C, 50 % (0.5) or 10 g/kg (0.01), in mode 2
    // with x and mode 0 with UR. The chosen values are marked modified, since leggiPagina reads
    // only modified fields, and OK is disabled.
    if (!servizi_.scegliStato)
        return;
    const auto p = static_cast<std::size_t>(pagina());
    // The recovery's extract inlet is its point 3.
    for (std::size_t i = 0; i < 3; ++i) {
        CampiPunto& c = punti_[p][i];
        if (campo != c.tbs && campo != c.secondo)
            continue;
        if (!static_cast<QWidget*>(campo)->isEnabled())
            return;
        // Mixing points, heating/cooling and coil inlets: tbs with UR;
        // humidification inlet and coil outlet: tbs with x.
        const bool conX = p == PagUmid || (p == PagBatteria && i == 1);
        const double tbs = c.tbs ? c.tbs->valoreOr(25) : 25;
        double ur = 0.5, x = 0.01;
        if (c.secondo && conX)
            x = c.secondo->valoreOr(10) / 1000.0;
        else if (c.secondo)
            ur = c.secondo->valoreOr(50) / 100.0;
        const std::optional<StatoScelto> s = servizi_.scegliStato(conX ? 2 : 0, tbs, ur, x);
        if (!s)
            return;
        if (c.tbs) {
            c.tbs->setValore(s->tbs);
            c.tbs->setModified(true);
        }
        if (c.secondo) {
            c.secondo->setValore(conX ? s->x * 1000.0 : s->UR * 100.0);
            c.secondo->setModified(true);
        }
        fld_Change();
        return;
    }
}

} // namespace tarvelo
