/*
 * A psychrometric-chart program's control strip: a small always-on-top main window whose menus,
 * tool buttons and status line drive a separate diagram window and its satellite windows
 * (treatment palette, calculation detail, point table, mouse coordinates, plant dialog, climate
 * window). All of them work on one session: its settings, defaults and comfort options, and the
 * document's work record, which the dialogs edit in place. After a change the usual sequence is a
 * diagram redraw through aggiorna, then aggiornaFinestre so the dependent windows catch up.
 * Windows are laid out once, at the main window's first activation, and a work named at start-up
 * is opened only after that layout. Dialog positions are remembered by lower-cased object name and
 * written to the options file when the program closes.
 */
#include "app/forms/main_window.h"

#include "app/forms/form_calcolatrice.h"
#include "app/forms/splash_about.h"
#include "app/forms/window_layout.h"
#include "chart/forms/form_chart_dialogs.h"
#include "chart/forms/form_diagramma.h"
#include "chart/forms/form_display.h"
#include "climate/climate_overlay.h"
#include "climate/climate_reader.h"
#include "climate/forms/form_clima.h"
#include "climate/year_run.h"
#include "comfort/forms/form_comfort.h"
#include "document/error_messages.h"
#include "engine/moist_air.h"
#include "engine/text.h"
#include "plants/forms/form_calc_auto1.h"
#include "plants/work_recalc.h"
#include "print/forms/form_intestazione.h"
#include "print/forms/form_stampa.h"
#include "treatments/forms/form_calc_ute.h"
#include "treatments/forms/form_condizioni_punti.h"
#include "treatments/forms/form_tool_trattamenti.h"
#include "treatments/forms/form_vedi_file.h"
#include "treatments/room_comfort.h"
#include "treatments/verifiche.h"
#include "ui/help_window.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace tarvelo {

// The flags give a title, a system menu, minimise and close but no maximise, and keep the strip
// above the other windows.
TFormMain::TFormMain(Sessione& sessione)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      s_(sessione), doc_(*sessione.documento), docUi_(this) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("TARVELO"));
    // Creation: read the defaults again, then the diagram window.
    s_.settings.archivio().leggiDefault(s_.defaults);
    // posti_ maps a lower-cased object name to the last top-left corner of that window;
    // collocaDialogo reads it and ricordaPosto updates it.
    posti_ = leggiPostiFinestre(s_.settings.fileOpzioni());
    // A work that would draw off the chart is refused at the door, as the
    // commands that print or calculate it refuse it.
    doc_.rifiutaValoriNonValidi = true;
    // The menus come before the diagram because the callbacks set below use revisione_, the
    // comfort checks and the Clima action, and every shortcut has to be gathered into scorciatoie_
    // before the list is handed to the diagram.
    creaMenu();
    // Creates editChart_ and the panel that adattaToolbar later widens; both must exist before
    // aggiornaEditChart runs.
    creaToolbar();
    diagramma_ = new TFormDiagramma(doc_, s_.settings, s_.misura, this);
    std::string errore;
    // When the default chart cannot be set up, chart 1 is tried. A warning appears only if both
    // attempts fail, and it carries the second attempt's message because both write into errore.
    if (!diagramma_->InitVirtualChart(s_.defaults.ChartDefault, &errore) &&
        !diagramma_->InitVirtualChart(1, &errore))
        ui::avverte(this, QStringLiteral("TARVELO"), QString::fromStdString(errore));
    // cartellaIniziale is also reset from DIR_LAVORI before every file command.
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    // The document reports through these callbacks. A chart change also refreshes the chart name
    // field, a title reaches the diagram window converted from CP1252, and a detail change
    // refreshes all dependent windows.
    docUi_.onMostraChart = [this](int c, int p) {
        diagramma_->mostraChart(c, p);
        aggiornaEditChart();
    };
    docUi_.onTitolo = [this](const std::string& t) {
        diagramma_->setWindowTitle(QString::fromStdString(cp1252ToUtf8(t)));
    };
    docUi_.onRevisione = [this](bool on) { revisione_->setEnabled(on); };
    docUi_.onRidisegna = [this] { diagramma_->aggiorna(); };
    docUi_.onDettaglio = [this] { aggiornaFinestre(); };
    // Type 6 is a manual sequence of treatments; 0 to 5 are the plant types A to F. A manual
    // sequence with no treatments opens nothing, and neither does any type above 6.
    docUi_.onApriRevisione = [this](std::uint8_t tipo) {
        // Opening a work shows its calculation for review.
        if (tipo == 6 && doc_.lavoro.NumTrattamenti > 0)
            ApriTrattamenti(0);
        else if (tipo < 6)
            ApriImpianto(true);
    };
    // The palette's tags follow the Trattamenti menu: treatments 1 to 6 and plants 0 to 5.
    palette_ = new TFormToolTrattamenti(this);
    palette_->onTrattamento = [this](int tag) { Trattamento(tag); };
    palette_->onImpianto = [this](int tag) { Impianto(tag); };
    // A handle dragged on the chart changes the plant dialog's inputs.
    diagramma_->setManiglie({[this](int codice, double tbs, double UR, double x) {
        // Drags are ignored while the plant dialog is missing or hidden.
        if (impianto_ && impianto_->isVisible())
            impianto_->trascina(codice, tbs, UR, x);
    }});
    // The points the engineering checks warn about are ringed on the chart.
    diagramma_->setPuntiSegnalati([this](const TLavoro& l) {
        // Collects the point numbers of warning-level checks, in order of first appearance and
        // without repeats. Results without a point (0 or less) and results of other levels are
        // left out.
        std::vector<int> punti;
        for (const Verifica& v : verificheConComfort(l, s_.settings.verifiche, &s_.comfort))
            if (v.livello == LivelloVerifica::Avviso && v.punto > 0 &&
                std::find(punti.begin(), punti.end(), v.punto) == punti.end())
                punti.push_back(v.punto);
        return punti;
    });
    // The plant dialog's construction lines are drawn over the chart only while that dialog is
    // visible; raggio is passed through unchanged.
    diagramma_->setSovrapposizione([this](QPainter& p, int raggio) {
        if (impianto_ && impianto_->isVisible())
            impianto_->costruzione().disegna(p, diagramma_->vista(), raggio);
    });
    // comfort_ is the comfort overlay that the diagram reads by pointer; impostaComfort keeps its
    // settings in step with s_.comfort.
    comfort_.setSettings(s_.comfort);
    diagramma_->setLetturaComfort(&comfort_);
    // No climate file is open yet, so at most the comfort layer is installed here.
    aggiornaSovrapposizioni();
    dettaglio_ = new TFormVediFile(this);
    // The detail window is filled from the start, so it already shows the work when it is first
    // raised.
    dettaglio_->AggiornaDettaglio(doc_.lavoro, s_.settings.DIR_LAVORI);
    // The commands also work from the diagram window.
    diagramma_->addActions(scorciatoie_);
    aggiornaEditChart();
    diagramma_->setWindowTitle(QString::fromStdString(cp1252ToUtf8(doc_.titolo())));
    // 235 × 138 as designed, wide enough for the whole menu bar and tall
    // enough for the status bar under the toolbar.
    statusBar()->setObjectName(QStringLiteral("StatusBarMain"));
    statusBar()->setSizeGripEnabled(false);
    // Eight pixels over the font height leave room for the status text in the fixed-size strip.
    statusBar()->setMinimumHeight(statusBar()->fontMetrics().height() + 8);
    // Worked: a menu bar hint of 300×22 and a 25-pixel status bar give max(235, 308) by max(138,
    // 22+89+25=136), so 308×138; the 89 is the panel's fixed height.
    resize(std::max(235, menuBar()->sizeHint().width() + 8),
           std::max(138, menuBar()->sizeHint().height() + 89 + statusBar()->minimumHeight()));
    // Runs after the resize so that the chart field fits the window's final width.
    adattaToolbar();
    move(0, 0);
}

TFormMain::~TFormMain() = default;

void TFormMain::creaMenu() {
    // Undo and redo have no menu entry: their keys work in the main window
    // and in the diagram.
    auto* annulla = new QAction(QStringLiteral("Ripristina ultima condizione valida"), this);
    // The action is added to the window itself, so its shortcut fires even though no menu holds
    // it.
    connect(annulla, &QAction::triggered, this, &TFormMain::Annulla);
    addAction(annulla);
    scorciatoia(annulla, QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* ripeti = new QAction(QStringLiteral("Mostra ultima condizione non valida"), this);
    connect(ripeti, &QAction::triggered, this, &TFormMain::Ripeti);
    addAction(ripeti);
    scorciatoia(ripeti, QKeySequence(Qt::CTRL | Qt::Key_Y));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    scorciatoia(file->addAction(QStringLiteral("Nuovo"), this, &TFormMain::Nuovo),
                QKeySequence::New);
    scorciatoia(file->addAction(QStringLiteral("Apri"), this, &TFormMain::Apri),
                QKeySequence::Open);
    scorciatoia(file->addAction(QStringLiteral("Salva"), this, &TFormMain::Salva),
                QKeySequence::Save);
    scorciatoia(
        file->addAction(QStringLiteral("Salva con nome ..."), this, &TFormMain::SalvaConNome),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addAction(QStringLiteral("Apri dati climatici ..."), this, &TFormMain::ApriDatiClimatici);
    // These entries have no handler and stay hidden.
    for (const char* hidden : {"Nuovo Foglio", "Seleziona Foglio n...", "Cancella Foglio",
                               "Copia Foglio", "Incolla Foglio"})
        file->addAction(QString::fromUtf8(hidden))->setVisible(false);
    file->addSeparator();
    file->addAction(QStringLiteral("Descrizione"), this, &TFormMain::Descrizione);
    file->addAction(QStringLiteral("Stampa"), this, &TFormMain::Stampa);
    file->addSeparator();
    // Goes through closeEvent, so an unsaved work is offered for saving.
    file->addAction(QStringLiteral("Esci"), this, &QWidget::close);

    QMenu* tratt = menuBar()->addMenu(QStringLiteral("&Trattamenti"));
    for (const char* voce :
         {"&1. Miscela", "&2. Raffreddamento", "&3. Raffreddamento con deumidificazione",
          "&4. Riscaldamento", "&5. Umidificazione", "&6. Unione  (retta carichi ambiente)"}) {
        // The tag is the entry's position in the menu: with 0 actions before it the first entry
        // gets tag 1, and the rest get 2 to 6.
        const int tag = static_cast<int>(tratt->actions().size()) + 1;
        tratt->addAction(QString::fromUtf8(voce), this, [this, tag] { Trattamento(tag); });
    }
    tratt->addSeparator();
    for (const char* voce : {"&A. Miscela+Raffreddamento con deumidificazione",
                             "&B. Raffreddamento con deumidificazione",
                             "&C. Raffreddamento con deumidificazione+Postriscaldamento",
                             "&D. Miscela+Riscaldamento e umidificazione adiabatica",
                             "&E. Miscela+Riscaldamento+Umidificazione con vapore",
                             "&F. Preriscaldamento+Umidificazione adiabatica+Postriscaldamento"}) {
        // The first loop's six entries plus the separator make seven actions, so "A" gets tag 0
        // and "F" tag 5, the numbering that ApriImpianto takes.
        const int tag = static_cast<int>(tratt->actions().size()) - 7;
        tratt->addAction(QString::fromUtf8(voce), this, [this, tag] { Impianto(tag); });
    }
    tratt->addSeparator();
    // Starts disabled until a calculation exists; onRevisione, ApriTrattamenti, ApriImpianto and
    // the plant dialog's finished handler switch it.
    revisione_ = tratt->addAction(QStringLiteral("&Revisione"), this, &TFormMain::Revisione);
    revisione_->setEnabled(false);

    visualizza_ = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    // Builds two checkable entries, summer then winter, that start from the saved comfort options.
    // impostaComfort later sets them with their signals blocked, so setting them does not call
    // mostraZonaComfort again.
    for (bool inverno : {false, true}) {
        QAction* a = visualizza_->addAction(inverno ? QStringLiteral("Zona di comfort invernale")
                                                    : QStringLiteral("Zona di comfort estiva"));
        a->setCheckable(true);
        a->setChecked(inverno ? s_.comfort.showWinter : s_.comfort.showSummer);
        connect(a, &QAction::toggled, this,
                [this, inverno](bool on) { mostraZonaComfort(inverno, on); });
        (inverno ? zonaInverno_ : zonaEstate_) = a;
    }
    visualizza_->addSeparator();
    // Stays disabled until apriDatiClimatici enables it; each toggle rebuilds the overlay list.
    mostraClima_ = visualizza_->addAction(QStringLiteral("Clima"));
    mostraClima_->setCheckable(true);
    mostraClima_->setEnabled(false);
    mostraClima_->setToolTip(QStringLiteral("Aprire prima un file di dati climatici"));
    connect(mostraClima_, &QAction::toggled, this, [this] { aggiornaSovrapposizioni(); });

    QMenu* fin = menuBar()->addMenu(QStringLiteral("F&inestra"));
    // Brings the plant dialog forward when it is showing, and the treatment palette otherwise.
    fin->addAction(QStringLiteral("Trattamenti"), this, [this] {
        if (impianto_ && impianto_->isVisible())
            impianto_->raise();
        else
            GalleriaTrattamenti();
    });
    fin->addAction(QStringLiteral("Condizioni fisiche punti"), this, &TFormMain::CondizioniPunti);
    fin->addAction(QStringLiteral("Dettaglio di calcolo"), this, &TFormMain::DettaglioCalcolo);
    fin->addAction(QStringLiteral("Coordinate mouse premuto"), this, &TFormMain::Coordinate);
    fin->addAction(QStringLiteral("Diagramma psicrometrico"), this,
                   [this] { diagramma_->mostra(); });
    fin->addAction(QStringLiteral("Galleria trattamenti"), this, &TFormMain::GalleriaTrattamenti);
    for (const char* hidden :
         {"Editor Presentazione Relazione tecnica", "Salva disposizioni finestre",
          "Ripristina disposizioni finestre", "Ripristina disposizione default"})
        fin->addAction(QString::fromUtf8(hidden))->setVisible(false);

    QMenu* opz = menuBar()->addMenu(QStringLiteral("&Opzioni"));
    opz->addAction(QStringLiteral("Genera Chart"), this, &TFormMain::GeneraChart);
    opz->addAction(QStringLiteral("Seleziona Chart"), this, &TFormMain::SelezionaChart);
    opz->addAction(QStringLiteral("Calcolatrice"), this, &TFormMain::Calcolatrice);
    opz->addAction(QStringLiteral("Salva default"), this, &TFormMain::SalvaDefault);
    opz->addAction(QStringLiteral("Comfort ..."), this, &TFormMain::Comfort);
    opz->addAction(QStringLiteral("Didattica"))->setVisible(false);

    QMenu* aiuto = menuBar()->addMenu(QStringLiteral("?"));
    // Opens the help at topic 1.
    scorciatoia(aiuto->addAction(QStringLiteral("Aiuto"), this, [this] { ui::apriAiuto(1, this); }),
                QKeySequence::HelpContents);
    aiuto->addAction(QStringLiteral("Info"), this, [this] {
        TFormInfo info(this);
        info.exec();
    });
}

// The hint may hold "tooltip|status tip", split at the first bar. Worked: "nuovo|creazione nuovo
// file" gives the tooltip and accessible name "nuovo" and the status tip "creazione nuovo file";
// "ridisegna diagramma", with text "Ridisegna" and no bar, uses the whole hint for all three.
// Buttons are 22 pixels high and placed by absolute coordinates on centralWidget(), so the panel
// must be set as central widget first.
QToolButton* TFormMain::bottone(const char* nome, int x, int y, const QString& testo,
                                const QString& hint, void (TFormMain::*azione)(), int larghezza) {
    auto* b = new QToolButton(centralWidget());
    b->setObjectName(QString::fromUtf8(nome));
    b->setGeometry(x, y, larghezza, 22);
    b->setText(testo);
    const int bar = hint.indexOf('|');
    b->setToolTip(bar < 0 ? hint : hint.left(bar));
    b->setAccessibleName(testo.isEmpty() || bar >= 0 ? b->toolTip() : hint);
    b->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    b->setAutoRaise(true);
    // A null action leaves the button unconnected for the caller to wire.
    if (azione)
        connect(b, &QToolButton::clicked, this, azione);
    return b;
}

void TFormMain::creaToolbar() {
    // The panel's 227×89 holds three rows of buttons at y 5, 34 and 64; adattaToolbar changes only
    // its width.
    auto* pannello = new QWidget(this);
    pannello->setFixedSize(227, 89); // widened for the chart's name (adattaToolbar)
    setCentralWidget(pannello);
    auto figura = [](const char* nome) {
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(nome)));
    };
    bottone("btnNuovo", 2, 5, {}, QStringLiteral("nuovo|creazione nuovo file"), &TFormMain::Nuovo)
        ->setIcon(figura("nuovo"));
    bottone("btnApri", 24, 5, {}, QStringLiteral("apri|apertura file esistente"), &TFormMain::Apri)
        ->setIcon(figura("apri"));
    bottone("btnSalva", 46, 5, {}, QStringLiteral("salva|salvataggio dei dati modificati"),
            &TFormMain::Salva)
        ->setIcon(figura("salva"));
    bottone("btnStampa", 68, 5, {}, QStringLiteral("stampa|menù di stampa"), &TFormMain::Stampa)
        ->setIcon(figura("stampa"));
    bottone("btnCalcolatrice", 90, 5, {}, QStringLiteral("calcolatrice"), &TFormMain::Calcolatrice)
        ->setIcon(figura("calcolatrice"));
    bottone("btnTabellaPunti", 112, 5, {}, QStringLiteral("Condizioni fisiche punti"),
            &TFormMain::CondizioniPunti)
        ->setIcon(figura("tabella_punti"));
    bottone("btnDettaglio", 134, 5, {}, QStringLiteral("dettaglio"), &TFormMain::DettaglioCalcolo)
        ->setIcon(figura("dettaglio"));
    bottone("btnCoordinate", 156, 5, {}, QStringLiteral("Coordinate mouse premuto"),
            &TFormMain::Coordinate)
        ->setIcon(figura("coordinate"));
    // Connected to close at the end of this method, since bottone takes only TFormMain slots.
    bottone("btnEsci", 198, 5, {}, QStringLiteral("Esci"), nullptr)->setIcon(figura("esci"));
    bottone("SpeedButton1", 90, 34, QStringLiteral("G"), QStringLiteral("galleria trattamenti"),
            &TFormMain::GalleriaTrattamenti);
    bottone("btnUndo", 134, 34, {}, QStringLiteral("Ripristina ultima condizione valida"),
            &TFormMain::Annulla)
        ->setIcon(figura("annulla"));
    bottone("btnRedo", 156, 34, {}, QStringLiteral("Mostra ultima condizione non valida"),
            &TFormMain::Ripeti)
        ->setIcon(figura("ripeti"));
    bottone("btnRigenera", 2, 64, QStringLiteral("Ridisegna"),
            QStringLiteral("ridisegna diagramma"), &TFormMain::Ridisegna, 71);
    // Holds placeholder text until aggiornaEditChart puts the work's chart name here.
    editChart_ = new QLineEdit(QStringLiteral("CHART 01"), pannello);
    editChart_->setObjectName(QStringLiteral("EditChart"));
    editChart_->setReadOnly(true);
    editChart_->setAccessibleName(QStringLiteral("Diagramma in uso"));
    editChart_->setGeometry(72, 64, 126, 22);
    bottone("btnChangeChart", 200, 64, QStringLiteral("···"), QStringLiteral("Seleziona diagramma"),
            &TFormMain::SelezionaChart);
    // "Esci" closes the window, which ends the program.
    auto* esci = pannello->findChild<QToolButton*>(QStringLiteral("btnEsci"));
    connect(esci, &QToolButton::clicked, this, &QWidget::close);
}

// Shows only the first line of the chart description, the part before the first carriage return,
// or the whole text when there is none. The cursor goes to 0 so that a long name shows its start.
void TFormMain::aggiornaEditChart() {
    const std::string d = doc_.lavoro.TestataChart.description.testo();
    editChart_->setText(QString::fromStdString(cp1252ToUtf8(d.substr(0, d.find('\r')))));
    editChart_->setToolTip(editChart_->text());
    editChart_->setCursorPosition(0);
    adattaToolbar();
}

// The field and its button need 72 + text + 29 pixels. Worked: at the panel's 227 width the field
// is 126 wide at x 72 and the button sits at 200, as creaToolbar places them; a 400-pixel text on
// a 1920-pixel screen gives 501, and 1000 would stop at 960. The window is only ever widened here,
// never narrowed.
void TFormMain::adattaToolbar() {
    // The chart's name whole: the field takes the window's width, and the
    // window widens for a longer name (up to half the screen).
    QWidget* pannello = centralWidget();
    auto* cambia = pannello->findChild<QToolButton*>(QStringLiteral("btnChangeChart"));
    const QMargins m = editChart_->textMargins();
    const int testo =
        editChart_->fontMetrics().horizontalAdvance(editChart_->text()) + m.left() + m.right() + 16;
    // Without a screen, a width of 1280 pixels is assumed.
    const int schermo = screen() ? screen()->availableGeometry().width() : 1280;
    const int voluta = std::clamp(72 + testo + 2 + 23 + 4, 227, std::max(227, schermo / 2));
    // A window that is already wider keeps its width, so a shorter name leaves the field longer
    // than its text.
    const int larghezza = std::max(voluta, width());
    pannello->setFixedWidth(larghezza);
    if (larghezza > width())
        resize(larghezza, height());
    editChart_->setGeometry(72, 64, larghezza - 72 - 2 - 23 - 4, 22);
    if (cambia)
        cambia->setGeometry(larghezza - 23 - 4, 64, 23, 22);
}

// Every shortcut set through here is also listed for the diagram window, which receives the list
// in the constructor; a shortcut set after that would not reach the diagram.
void TFormMain::scorciatoia(QAction* azione, const QKeySequence& tasto) {
    azione->setShortcut(tasto);
    scorciatoie_.append(azione);
}

namespace {
// Returns the outer rectangle, window decoration included, in desktop coordinates.
Rettangolo esterno(const QWidget* w) {
    const QRect r = w->frameGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}
// Places a window by its outer rectangle. A window not framed yet is
// framed as the main window is.
void colloca(QWidget* w, const Rettangolo& r, QSize cornice) {
    // A visible, already-framed window uses its own frame thickness. The client size is the outer
    // size less the frame, never under 100 pixels a side. Worked: 600×400 outer with a 2×30 frame
    // gives a 598×370 client.
    if (w->isVisible() && w->frameGeometry().size() != w->size())
        cornice = w->frameGeometry().size() - w->size();
    w->move(r.left, r.top);
    w->resize(std::max(100, r.width - cornice.width()), std::max(100, r.height - cornice.height()));
    w->show();
}
} // namespace

// The layout table works in screen-relative rectangles: the screen origin is subtracted from each
// window's outer rectangle, and added back to each result before it is placed.
void TFormMain::disponiFinestre(const QRect& schermo) {
    // The table works in the screen's usable area; panels of the desktop
    // move its origin.
    const QPoint o = schermo.topLeft();
    auto relativo = [o](const QWidget* w) {
        Rettangolo r = esterno(w);
        r.left -= o.x();
        r.top -= o.y();
        return r;
    };
    FinestreAperte f;
    f.schermoW = schermo.width();
    f.schermoH = schermo.height();
    f.main = relativo(this);
    f.diagramma = relativo(diagramma_);
    // The coordinates window and the point table exist only once opened, so they are passed and
    // placed only then.
    if (display_)
        f.coordinate = relativo(display_);
    f.palette = relativo(palette_);
    f.dettaglio = relativo(dettaglio_);
    if (tabellaPunti_)
        f.tabellaPunti = relativo(tabellaPunti_);
    // Qualified so as to call the free layout function, not this member of the same name.
    Disposizione d = tarvelo::disponiFinestre(f);
    d.diagramma.left += o.x();
    d.diagramma.top += o.y();
    // The main window's frame thickness is applied to any window that is not framed yet.
    const QSize cornice = frameGeometry().size() - size();
    if (tabellaPunti_ && d.tabellaPunti)
        colloca(tabellaPunti_,
                {d.tabellaPunti->left + o.x(), d.tabellaPunti->top + o.y(), d.tabellaPunti->width,
                 d.tabellaPunti->height},
                cornice);
    // The palette keeps the height of its buttons.
    colloca(palette_,
            {d.palette->left + o.x(), d.palette->top + o.y(), d.palette->width, d.palette->height},
            cornice);
    colloca(diagramma_, d.diagramma, cornice);
    if (display_ && d.coordinate) {
        display_->move(d.coordinate->left + o.x(), d.coordinate->top + o.y());
        // The window keeps its width. Its height is the layout's outer height less its own frame,
        // and at least its minimum size hint.
        display_->resize(display_->width(),
                         std::max(display_->minimumSizeHint().height(),
                                  d.coordinate->height -
                                      (display_->frameGeometry().height() - display_->height())));
        display_->show();
    }
    colloca(dettaglio_,
            {d.dettaglio->left + o.x(), d.dettaglio->top + o.y(), d.dettaglio->width,
             std::max(100, d.dettaglio->height)},
            cornice);
    // A plant work opened at start-up showed its dialog before the diagram
    // had its place: it follows the diagram now.
    if (impianto_ && impianto_->isVisible())
        collocaDialogo(impianto_);
}

// Showing the main window brings up the diagram only before the first layout; later shows leave
// the diagram as it is.
void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The diagram comes up with the main window; it is placed at the first
    // activation, when the window manager has framed the windows and their
    // outer sizes are known.
    if (primaAttivazione_)
        diagramma_->show();
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The windows are laid out the first time this window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && primaAttivazione_) {
        primaDisposizione();
    }
}

// Runs at most once, from the first activation or from the timer that apriAllAvvio arms, whichever
// comes first.
void TFormMain::primaDisposizione() {
    if (!primaAttivazione_)
        return;
    primaAttivazione_ = false;
    const QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen, a 1280×1024 area is assumed.
    disponiFinestre(screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024));
    // A work named at start-up opens once the windows have their places:
    // its revision dialog then sits beside the diagram, with the palette
    // and the detail already shown, as "Revisione" from the menu.
    if (!fileAvvio_.empty())
        QTimer::singleShot(0, this, [this] {
            // Queued with a zero delay, the opening waits for the event loop to handle the
            // placements just made; std::exchange empties fileAvvio_ so the work is opened only
            // once.
            const std::string path = std::exchange(fileAvvio_, {});
            if (!path.empty())
                apriFile(path);
        });
}

// If the layout is already done, the work opens at once. Otherwise it is stored for
// primaDisposizione, and the timer forces that layout after 1500 ms.
void TFormMain::apriAllAvvio(const std::string& path) {
    fileAvvio_ = path;
    if (!primaAttivazione_) {
        fileAvvio_.clear();
        apriFile(path);
        return;
    }
    // A window manager that never activates the window must not keep the
    // work from opening.
    QTimer::singleShot(1500, this, [this] { primaDisposizione(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // A modified work is offered for saving; a failed or cancelled save
    // keeps the program open.
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    // Only Fallito and Annullato keep the window open; every other outcome lets it close.
    const Documento::EsitoSalva e = doc_.salva(docUi_, true);
    if (e == Documento::EsitoSalva::Fallito || e == Documento::EsitoSalva::Annullato) {
        event->ignore();
        return;
    }
    event->accept();
    // The windows' places are a convenience: a folder that cannot be
    // written loses them and nothing else.
    if (!posti_.empty())
        (void)scriviPostiFinestre(s_.settings.fileOpzioni(), posti_);
    // Ends the event loop, which makes QApplication::exec return in the start-up code.
    QApplication::quit();
}

// The diagram is shown and redrawn whatever the outcome of nuovo.
void TFormMain::Nuovo() {
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    doc_.nuovo(docUi_);
    diagramma_->mostra();
    diagramma_->aggiorna();
}

void TFormMain::Apri() {
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    // The chart name is refreshed only after a successful open, since the opened work may use
    // another chart; the diagram is redrawn either way.
    if (doc_.apri(docUi_))
        aggiornaEditChart();
    diagramma_->mostra();
    diagramma_->aggiorna();
}

// Works as Apri but takes the path directly, with no file dialog; this is the start-up route.
void TFormMain::apriFile(const std::string& path) {
    if (doc_.apriPercorso(docUi_, path))
        aggiornaEditChart();
    diagramma_->mostra();
    diagramma_->aggiorna();
}

void TFormMain::Salva() {
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    doc_.salva(docUi_);
}

void TFormMain::SalvaConNome() {
    docUi_.cartellaIniziale = s_.settings.DIR_LAVORI;
    doc_.salvaConNome(docUi_);
}

void TFormMain::Descrizione() {
    TDlgIntestazionePag dialog(doc_.testata, doc_.lavoro, s_.settings.varie.EmulazioneDosInvio,
                               this);
    // Any accepted dialog marks the work modified, whether or not it changed anything.
    if (dialog.exec() == QDialog::Accepted)
        doc_.modificato = true;
}

void TFormMain::Stampa() {
    // Only a work with a name (SenzaNome 0) passes its file name and extension to printing; an
    // unnamed work passes an empty name.
    const std::string nome =
        doc_.testata.SenzaNome == 0 ? doc_.nome() + doc_.estensione() : std::string();
    TDlgStampa dialog(ContestoStampa{doc_.lavoro, doc_.testata, s_.settings.DIR_ARCHIVI,
                                     s_.settings.DIR_LAVORI, nome, monocromatico_,
                                     s_.settings.varie.EmulazioneDosInvio,
                                     [this] { doc_.modificato = true; }, &s_.settings.verifiche,
                                     &s_.comfort, diagramma_->sovrapposizioni()},
                      this);
    // The flow unit is compared before and after because the print dialog edits the header
    // directly.
    const std::uint8_t unita = doc_.testata.UmStampa;
    dialog.exec();
    // The sheet's flow unit is part of the work.
    if (doc_.testata.UmStampa != unita)
        doc_.modificato = true;
}

void TFormMain::GeneraChart() {
    // Keeps the work's chart pressure from before the new chart, for controllaPressione to compare
    // against.
    const double pressione = doc_.lavoro.TestataChart.pressure;
    TFormBldChart dialog(s_.settings.varie.EmulazioneDosInvio, s_.defaults.NumChart,
                         diagramma_->areaVideo(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    diagramma_->mostra();
    RisultatoGenerazione r;
    {
        // The screen pass is drawn on the diagram as it is built.
        const std::unique_ptr<ChartCanvas> anteprima = diagramma_->anteprima();
        // The preview canvas lives only in the inner block, so it is released before the new chart
        // is shown.
        r = generaChart(dialog.parametri(), dialog.codice(), dialog.nuovo(), s_.settings.archivio(),
                        s_.defaults, s_.misura, diagramma_->areaVideo(), anteprima.get());
    }
    if (!r.esito.ok) {
        ui::informa(this, QStringLiteral("Genera Chart"), QString::fromStdString(r.esito.errore));
        return;
    }
    diagramma_->mostraChart(r.codice, 0);
    aggiornaEditChart();
    controllaPressione(pressione);
}

void TFormMain::SelezionaChart() {
    TFormSelectChart dialog(s_.settings.archivio(), this);
    // A code under 1 means that no chart was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.codiceScelto() < 1)
        return;
    const double pressione = doc_.lavoro.TestataChart.pressure;
    diagramma_->mostraChart(dialog.codiceScelto(), diagramma_->codiceInUso());
    aggiornaEditChart();
    controllaPressione(pressione);
}

// Warns only when three conditions hold: the work holds a calculation (points for plant types 0 to
// 5, treatments for a sequence), the earlier pressure is positive, and the two pressures differ by
// 0.5 Pa or more. Worked: 101325 Pa before and 95000 Pa now asks; 101325.3 against 101325 does
// not.
void TFormMain::controllaPressione(double calcolata) {
    TLavoro& l = doc_.lavoro;
    const double ora = l.TestataChart.pressure;
    const bool calcoli = l.TipoImpianto <= 5 ? l.NumPunti > 0 : l.NumTrattamenti > 0;
    if (!calcoli || calcolata <= 0 || std::fabs(ora - calcolata) < 0.5)
        return;
    // Every state, flow and power of the work holds at the pressure it was
    // calculated at: on this chart its points lie where other air would be.
    // Pascal as the chart catalogue writes them: whole, without grouping.
    const QString prima = QString::number(std::lround(calcolata));
    // Rounded to whole pascal, so 101325.4 shows as 101325.
    const QString dopo = QString::number(std::lround(ora));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Diagramma psicrometrico"),
                    QStringLiteral("Il lavoro è stato calcolato alla pressione di %1 Pa; il "
                                   "diagramma scelto è a %2 Pa.\nI suoi punti, le portate e le "
                                   "potenze valgono alla pressione di prima.\n\nRicalcolare il "
                                   "lavoro alla pressione del nuovo diagramma?")
                        .arg(prima, dopo),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("boxPressione"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ricalcola"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Lascia com'è"));
    box.setDefaultButton(QMessageBox::Yes);
    ui::adattaAlTitolo(box);
    // If the user declines, the mismatch stays written in the status bar until a later choice
    // clears it.
    if (box.exec() != QMessageBox::Yes) {
        statusBar()->showMessage(
            QStringLiteral("Attenzione: il lavoro è calcolato a %1 Pa, il diagramma è a %2 Pa.")
                .arg(prima, dopo));
        return;
    }
    statusBar()->clearMessage();
    // The engine is at the new chart's pressure since it was shown.
    if (l.TipoImpianto <= 5 && impianto_ && impianto_->isVisible()) {
        // An open plant dialog recalculates the work through its own inputs; otherwise the engine
        // recalculates the stored work and reports its messages.
        impianto_->RiprendiLavoro();
    } else {
        const EsitoRicalcolo r = ricalcolaLavoro(l, s_.settings.DIR_LAVORI);
        QStringList messaggi;
        for (const std::string& m : r.messaggi)
            messaggi << QString::fromStdString(m).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (l.TipoImpianto <= 5 && r.errori)
            messaggi << QString::fromStdString(MessaggioErrore(l));
        if (!r.file.ok)
            messaggi << QString::fromStdString(r.file.errore);
        // Only an error-free result becomes the state that Ctrl+Z returns to.
        if (!r.errori)
            doc_.salvaValido();
        if (!messaggi.isEmpty())
            ui::avverte(this, QStringLiteral("Diagramma psicrometrico"),
                        messaggi.join(QStringLiteral("\n\n")));
    }
    // The work is marked modified after either recalculation, and the diagram and dependent
    // windows follow.
    doc_.modificato = true;
    diagramma_->aggiorna();
    aggiornaFinestre();
}

// Opens with fixed starting values and no result target.
void TFormMain::Calcolatrice() {
    // The results are not used: the work is not touched.
    TFormCalcolatriceAria::apri(this, 0, 25, 23, 0.01, 0.5, nullptr);
}

void TFormMain::SalvaDefault() {
    // Copies the current header and work choices into the defaults, then writes them through the
    // archive.
    salvaDefault(doc_.testata, doc_.lavoro, s_.defaults);
    if (Esito e = s_.settings.archivio().salvaScelte(s_.defaults); !e.ok)
        ui::avverte(this, QStringLiteral("TARVELO"), QString::fromStdString(e.errore));
}

void TFormMain::Comfort() {
    // The comfort dialog receives the pressure of the chart on show.
    TFormComfort dialogo(s_.comfort, diagramma_->piano().pressione, this);
    // Beside the diagram whose zones it sets, not over the menus.
    dialogo.adjustSize();
    collocaDialogo(&dialogo);
    // The position is remembered whether the dialog is accepted or cancelled; only acceptance
    // applies the settings.
    const bool accettato = dialogo.exec() == QDialog::Accepted;
    ricordaPosto(&dialogo);
    if (accettato)
        impostaComfort(dialogo.settings());
}

void TFormMain::mostraZonaComfort(bool inverno, bool on) {
    ComfortSettings c = s_.comfort;
    (inverno ? c.showWinter : c.showSummer) = on;
    // Nothing is applied or written when the check already matches the settings.
    if (c != s_.comfort)
        impostaComfort(c);
}

void TFormMain::impostaComfort(const ComfortSettings& c) {
    s_.comfort = c;
    // The choice lasts: it goes to the folder file at once, as the other
    // options do.
    if (Esito e = writeComfortSettings(s_.settings.fileCartelle(), c); !e.ok)
        ui::avverte(this, QStringLiteral("Comfort"), QString::fromStdString(e.errore));
    // The menu checks follow the new settings with their signals blocked, so they do not start
    // mostraZonaComfort again.
    for (QAction* a : {zonaEstate_, zonaInverno_}) {
        const QSignalBlocker b(a);
        a->setChecked(a == zonaEstate_ ? c.showSummer : c.showWinter);
    }
    comfort_.setSettings(c);
    aggiornaSovrapposizioni();
    // The room point judged again with the new settings.
    if (impianto_ && impianto_->isVisible())
        impianto_->aggiornaComfort();
}

// The list is built anew on every call. It takes the climate overlay when a file is open and Clima
// is checked, and the comfort overlay when it is visible; with neither, the diagram gets an empty
// list.
void TFormMain::aggiornaSovrapposizioni() {
    Sovrapposizioni s;
    // The year under the comfort zones, its legend with the share of the
    // year each zone holds.
    if (clima_) {
        // The climate overlay is linked to the comfort reading on every call, shown or not, so its
        // legend follows the current zones.
        clima_->setComfort(&comfort_);
        if (mostraClima_->isChecked())
            s.push_back(clima_.get());
    }
    if (comfort_.visibile())
        s.push_back(&comfort_);
    diagramma_->setSovrapposizioni(std::move(s));
}

void TFormMain::Ridisegna() {
    // A failed regeneration shows a warning; the chart name is refreshed either way.
    if (Esito e = diagramma_->rigenera(); !e.ok)
        ui::avverte(this, QStringLiteral("Ridisegna"), QString::fromStdString(e.errore));
    aggiornaEditChart();
}

// The coordinates window is made once, linked to the diagram and placed 230 pixels in from the
// diagram's right edge, level with its top; later calls only show and raise it.
void TFormMain::Coordinate() {
    if (!display_) {
        display_ = new TFormDisplay(this);
        diagramma_->setDisplay(display_);
        display_->move(diagramma_->x() + diagramma_->width() - 230, diagramma_->y());
    }
    display_->show();
    display_->raise();
}

void TFormMain::Annulla() {
    // Puts back the last valid state.
    doc_.ripristinaValido(docUi_);
    dopoAnnullaRipeti();
}

void TFormMain::Ripeti() {
    // Shows the last state that failed.
    doc_.mostraNonValido(docUi_);
    dopoAnnullaRipeti();
}

void TFormMain::dopoAnnullaRipeti() {
    diagramma_->mostra();
    // The plant dialog follows a plant work only: a manual sequence has no
    // zone data and no handles of its own.
    if (impianto_) {
        // For plant types 0 to 5 the dialog reloads from the restored work; a sequence hides it.
        if (doc_.lavoro.TipoImpianto <= 5)
            impianto_->RiprendiLavoro();
        else
            impianto_->hide();
    }
    diagramma_->aggiorna();
    aggiornaFinestre();
}

void TFormMain::Trattamento(int tag) {
    // The dialog makes the work a manual sequence itself, after taking the
    // copy that Cancel puts back: a plant work cancelled stays a plant work.
    ApriTrattamenti(tag);
    diagramma_->aggiorna();
}

// The dialog is modal and lives on the stack. dialogoTrattamenti_ points at it only during exec,
// so the callbacks and CondizioniPunti can use it as parent, and it is null again afterwards.
// Returns true only when the dialog ends with result 1.
bool TFormMain::ApriTrattamenti(int codice) {
    // The plant dialog gives way to the sequence's own, and goes: nothing
    // of it may act on the sequence afterwards.
    chiudiImpianto();
    ServiziTrattamenti servizi;
    servizi.ridisegna = [this] { diagramma_->aggiorna(); };
    servizi.aggiornaFinestre = [this] { aggiornaFinestre(); };
    servizi.mostraDettaglio = [this] { DettaglioCalcolo(); };
    servizi.mostraPunti = [this] { CondizioniPunti(); };
    servizi.salvaValido = [this] { doc_.salvaValido(); };
    // A cancelled calculator gives std::nullopt; otherwise the lambda returns the calculator's
    // reported tbs, UR and x.
    servizi.scegliStato = [this](int modo, double tbs, double UR,
                                 double x) -> std::optional<StatoScelto> {
        StatoRiportato r;
        if (!TFormCalcolatriceAria::apri(dialogoTrattamenti_, modo, tbs, 0, x, UR, &r))
            return std::nullopt;
        return StatoScelto{r.tbs, r.UR, r.x};
    };
    servizi.scegliPunto = [this] { return ScegliPunto(doc_.lavoro, dialogoTrattamenti_); };
    servizi.limiti = &s_.settings.verifiche;
    servizi.comfort = &s_.comfort;
    servizi.evidenzia = [this](int punto) { diagramma_->evidenzia(punto); };
    TFormCalcUte dialogo(doc_.lavoro, s_.defaults.UmPortataDef,
                         s_.settings.varie.EmulazioneDosInvio, std::move(servizi), this);
    dialogoTrattamenti_ = &dialogo;
    dialogo.adjustSize();
    collocaDialogo(&dialogo);
    dialogo.apri(codice);
    dialogo.exec();
    ricordaPosto(&dialogo);
    dialogoTrattamenti_ = nullptr;
    // The ring of a check chosen in the dialog goes with it.
    diagramma_->evidenzia(0);
    // Result 1 marks the calculations valid and the work modified, and enables Revisione.
    const bool fine = dialogo.risultato() == 1;
    if (fine) {
        doc_.testata.CalcoliValidi = 1;
        doc_.modificato = true;
        revisione_->setEnabled(true);
    } else if (dialogo.cambiato()) {
        // Closed with its window's button: the changes stay, and saving
        // is offered for them.
        doc_.modificato = true;
    }
    diagramma_->aggiorna();
    aggiornaFinestre();
    return fine;
}

void TFormMain::Revisione() {
    // Anything that is not a manual sequence opens the plant dialog in revision mode.
    if (doc_.lavoro.TipoImpianto != 6)
        ApriImpianto(true);
    else
        ApriTrattamenti(0);
    diagramma_->aggiorna();
}

void TFormMain::Impianto(int tag) {
    // The tag is the plant type, 0 for A up to 5 for F.
    ApriImpianto(false, tag);
}

void TFormMain::ApriImpianto(bool revisione, int tipo) {
    // The plant dialog is made once and stays modeless. It is kept between calls until
    // chiudiImpianto deletes it, and its services reach back into this window.
    if (!impianto_) {
        ServiziImpianto servizi;
        servizi.ridisegna = [this] { diagramma_->aggiorna(); };
        servizi.aggiornaFinestre = [this] { aggiornaFinestre(); };
        servizi.mostraDettaglio = [this] { DettaglioCalcolo(); };
        servizi.mostraPunti = [this] { CondizioniPunti(); };
        servizi.salvaValido = [this] { doc_.salvaValido(); };
        servizi.stato = [this](const std::string& m) { diagramma_->setAvviso(m); };
        servizi.scegliStato = [this](double tbs,
                                     double UR) -> std::optional<std::pair<double, double>> {
            StatoRiportato r;
            if (!TFormCalcolatriceAria::apri(impianto_, 0, tbs, 0, 0.01, UR, &r))
                return std::nullopt;
            return std::make_pair(r.tbs, r.UR);
        };
        servizi.cartellaLog = [this] { return s_.settings.DIR_LAVORI; };
        servizi.comfort = &s_.comfort;
        servizi.limiti = &s_.settings.verifiche;
        servizi.evidenzia = [this](int punto) { diagramma_->evidenzia(punto); };
        impianto_ =
            new TFormCalcAuto1(doc_.lavoro, doc_.testata, s_.defaults,
                               s_.settings.varie.EmulazioneDosInvio, std::move(servizi), this);
        // Runs every time the dialog closes: its position is kept, Revisione follows
        // CalcoliValidi, the highlighted point is cleared and the diagram is redrawn.
        connect(impianto_, &QDialog::finished, this, [this] {
            ricordaPosto(impianto_);
            revisione_->setEnabled(doc_.testata.CalcoliValidi != 0);
            diagramma_->evidenzia(0);
            diagramma_->aggiorna();
        });
    }
    impianto_->Prepara(revisione, tipo);
    // Opening the dialog alone already marks the calculations valid and the work modified.
    doc_.testata.CalcoliValidi = 1;
    doc_.modificato = true;
    revisione_->setEnabled(true);
    // A dialog that is already showing keeps its place; a hidden one is sized to its layout and
    // placed beside the diagram.
    if (!impianto_->isVisible()) {
        impianto_->adjustSize();
        collocaDialogo(impianto_);
    }
    impianto_->show();
    impianto_->raise();
}

void TFormMain::chiudiImpianto() {
    if (!impianto_)
        return;
    if (impianto_->isVisible())
        ricordaPosto(impianto_);
    impianto_->hide();
    // Deleted later: this may run inside one of the dialog's own handlers.
    impianto_->deleteLater();
    // The pointer is cleared at once, so every later check of impianto_ finds no dialog while the
    // object waits for deletion.
    impianto_ = nullptr;
}

// A remembered position is used when its corner lies on the screen. Otherwise the dialog goes
// beside the diagram, clear of the work's points and of the main window.
void TFormMain::collocaDialogo(QWidget* dialogo) {
    const QRect schermo = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // A window not framed yet is framed as the main window is; one never
    // shown nor sized has only a default size yet, and takes its layout's
    // when it is shown.
    const QSize interna =
        dialogo->testAttribute(Qt::WA_Resized) ? dialogo->size() : dialogo->sizeHint();
    QSize esterna = dialogo->frameGeometry().size();
    // A hidden or unframed dialog takes the main window's frame thickness.
    if (!dialogo->isVisible() || esterna == dialogo->size())
        esterna = interna + (frameGeometry().size() - size());
    // Where the user left it, moved only as much as keeps it whole on the
    // screen (the window may have grown since, or the screen shrunk).
    if (const auto p = posti_.find(dialogo->objectName().toLower().toStdString());
        p != posti_.end() && schermo.contains(QPoint(p->second.x, p->second.y))) {
        // Right and bottom are pulled in first, then left and top, so a window larger than the
        // screen keeps its top-left corner on it. Worked: on a screen spanning 0 to 1919, a corner
        // at x 1800 with width 400 has its right edge moved from 2199 to 1919, which puts the left
        // edge at 1520.
        QRect r(QPoint(p->second.x, p->second.y), esterna);
        r.moveRight(std::min(r.right(), schermo.right()));
        r.moveBottom(std::min(r.bottom(), schermo.bottom()));
        r.moveLeft(std::max(r.left(), schermo.left()));
        r.moveTop(std::max(r.top(), schermo.top()));
        dialogo->move(r.topLeft());
        return;
    }
    // The work's points as the diagram shows them, on the screen.
    std::vector<PuntoSchermo> punti;
    const TLavoro& l = doc_.lavoro;
    const VistaDiagramma& v = diagramma_->vista();
    // At most MaxPunti points are read, whatever NumPunti says, and only those in use. Each is
    // mapped from chart values to the chart widget, then to desktop coordinates.
    for (std::size_t i = 0; i < std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti); ++i)
        if (l.Punti[i].InUso) {
            const QPoint g = diagramma_->paintASHRAE()->mapToGlobal(
                QPoint(v.X(l.Punti[i].tbs), v.Y(l.Punti[i].x)));
            punti.push_back({g.x(), g.y()});
        }
    const auto rettangolo = [](const QRect& r) {
        return Rettangolo{r.left(), r.top(), r.width(), r.height()};
    };
    // The main window is passed as the one rectangle to keep clear.
    const Rettangolo r =
        collocaAccanto(esterna.width(), esterna.height(), rettangolo(diagramma_->frameGeometry()),
                       rettangolo(schermo), punti, {rettangolo(frameGeometry())}, 24);
    dialogo->move(r.left, r.top);
}

void TFormMain::ricordaPosto(const QWidget* finestra) {
    // Only windows with an object name are remembered, keyed by the lower-cased name and storing
    // the top-left corner; the size is not kept.
    if (finestra && !finestra->objectName().isEmpty())
        posti_[finestra->objectName().toLower().toStdString()] = {finestra->frameGeometry().left(),
                                                                  finestra->frameGeometry().top()};
}

void TFormMain::GalleriaTrattamenti() {
    palette_->show();
    palette_->raise();
}

// The table is made once. Its first place is under the open treatment dialog at the left edge, or
// else to the right of the main window; each call refreshes its rows.
void TFormMain::CondizioniPunti() {
    if (!tabellaPunti_) {
        tabellaPunti_ = new TFormCondizioniPunti(doc_.lavoro, this);
        // Under the treatment dialog when it is open, at the left edge.
        if (dialogoTrattamenti_)
            tabellaPunti_->move(0, dialogoTrattamenti_->frameGeometry().bottom() + 1);
        else
            tabellaPunti_->move(frameGeometry().right() + 1, y());
    }
    tabellaPunti_->AggiornaTabellaPunti();
    tabellaPunti_->show();
    tabellaPunti_->raise();
}

void TFormMain::DettaglioCalcolo() {
    dettaglio_->show();
    dettaglio_->raise();
}

void TFormMain::ApriDatiClimatici() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Apri dati climatici"), QString::fromStdString(s_.settings.DIR_LAVORI),
        QStringLiteral("Dati climatici (*.epw *.EPW *.csv *.CSV);;Tutti i file (*)"));
    if (!path.isEmpty())
        apriDatiClimatici(path.toStdString());
}

bool TFormMain::apriDatiClimatici(const std::string& path) {
    EsitoClima letto = leggiFileClima(path);
    // A file read without error but with no usable record is turned into a failure that reports
    // how many records were discarded.
    if (letto.ok && letto.anno.record.empty())
        letto = {false,
                 false,
                 "il file non ha record utilizzabili (" + std::to_string(letto.anno.scartati()) +
                     " scartati)",
                 {}};
    if (!letto.ok) {
        ui::avverte(this, QStringLiteral("Dati climatici"),
                    QString::fromStdString(path + ": " + letto.errore));
        return false;
    }
    // The year is shared by the overlay and the climate window and is read-only after reading.
    auto anno = std::make_shared<const AnnoClimatico>(std::move(letto.anno));
    ServiziClima servizi;
    servizi.motivoSenzaImpianto = [this]() -> std::string {
        const TLavoro& l = doc_.lavoro;
        if (l.TipoImpianto > 5 || l.NumPunti == 0)
            return "Nessun lavoro d'impianto (A..F) calcolato: aprirne o calcolarne uno";
        return verificaSchemaAnnuale(l);
    };
    servizi.usaCondizioneEsterna = [this](double tbs, double UR) { usaCondizioneEsterna(tbs, UR); };
    servizi.schema = [this] { return preparaSchemaAnnuale(doc_.lavoro); };
    // The operating hours and days go into the work as bytes; the work is marked modified only
    // when one of the five values differs from before.
    servizi.salvaFunzionamento = [this](const OrarioImpianto& o, bool regolazione) {
        TLavoro& l = doc_.lavoro;
        const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
        const TLavoro prima = l;
        l.oraInizio = byte(o.oraInizio);
        l.oraFine = byte(o.oraFine);
        l.giornoInizio = byte(o.giornoInizio);
        l.giornoFine = byte(o.giornoFine);
        l.flgRegolazione = regolazione ? 1 : 0;
        // An open plant dialog keeps them, Cancel included.
        if (impianto_)
            impianto_->FunzionamentoCambiato();
        if (l.oraInizio != prima.oraInizio || l.oraFine != prima.oraFine ||
            l.giornoInizio != prima.giornoInizio || l.giornoFine != prima.giornoFine ||
            l.flgRegolazione != prima.flgRegolazione)
            doc_.modificato = true;
    };
    servizi.limiti = &s_.settings.verifiche;
    servizi.comfort = &s_.comfort;
    // Without a climate overlay, only the redraw happens.
    servizi.cambiaModo = [this](ModoClima m) {
        if (clima_)
            clima_->setModo(m);
        diagramma_->aggiorna();
    };
    // The year without its suspicious records, or with them again.
    servizi.cambiaAnno = [this](std::shared_ptr<const AnnoClimatico> a) {
        // The new year keeps the current display mode, or Densita when there is no overlay; the
        // old overlay is dropped from the diagram before it is replaced.
        const ModoClima modo = clima_ ? clima_->modo() : ModoClima::Densita;
        diagramma_->setSovrapposizioni({});
        clima_ = std::make_unique<SovrapposizioneClima>(std::move(a), modo);
        aggiornaSovrapposizioni();
    };
    const std::string nome = std::filesystem::path(path).filename().string();
    // An earlier climate window gives up its position, closes and is deleted later, so only one
    // climate window exists at a time.
    if (finestraClima_) {
        if (finestraClima_->isVisible())
            ricordaPosto(finestraClima_);
        finestraClima_->close();
        finestraClima_->deleteLater();
    }
    // The diagram lets go of the old year before it goes.
    diagramma_->setSovrapposizioni({});
    clima_ = std::make_unique<SovrapposizioneClima>(anno);
    finestraClima_ = new TFormClima(anno, nome, std::move(servizi), this);
    mostraClima_->setEnabled(true);
    mostraClima_->setToolTip({});
    // When Clima is already checked, the overlays are rebuilt directly; otherwise checking it
    // emits toggled, which rebuilds them.
    if (mostraClima_->isChecked())
        aggiornaSovrapposizioni();
    else
        mostraClima_->setChecked(true);
    // Beside the diagram it draws on, clear of the menus and of the work.
    collocaDialogo(finestraClima_);
    // The climate window's position is remembered each time it finishes.
    connect(finestraClima_, &QDialog::finished, this, [this] { ricordaPosto(finestraClima_); });
    finestraClima_->show();
    finestraClima_->raise();
    return true;
}

// Applies an outside condition to a plant work and recalculates it; a sequence (type above 5) is
// left alone.
void TFormMain::usaCondizioneEsterna(double tbs, double UR) {
    TLavoro& l = doc_.lavoro;
    if (l.TipoImpianto > 5)
        return;
    // The work's validity is taken before the change; only a valid work becomes the undo point.
    const bool valido = l.CodiceErrore == 0 && l.NumPunti > 0;
    const TLavoro prima = l;
    l.tbsEst = tbs;
    l.UREst = UR;
    const EsitoRicalcolo r = ricalcolaLavoro(l, s_.settings.DIR_LAVORI);
    doc_.modificato = true;
    if (impianto_ && impianto_->isVisible())
        impianto_->RiprendiLavoro();
    diagramma_->aggiorna();
    aggiornaFinestre();
    // Ctrl+Z goes back to the last valid work: the design as it was, taken
    // last, after the windows that follow the work have caught up.
    if (valido) {
        // The old work is put back just long enough for salvaValido to record it, then the new one
        // returns; the windows have already been updated with the new work, and Ctrl+Z goes back
        // to the design from before this condition.
        TLavoro dopo = l;
        l = prima;
        doc_.salvaValido();
        l = std::move(dopo);
    }
    // Recalculation errors are reported after the undo point is settled, with the message for the
    // new work.
    if (r.errori)
        ui::avverte(this, QStringLiteral("Dati climatici"),
                    QString::fromStdString(MessaggioErrore(l)));
}

// Refreshes the climate window and the point table when they exist, then the detail, whose
// returned text is empty when RISULT.TXT was written.
void TFormMain::aggiornaFinestre() {
    if (finestraClima_)
        finestraClima_->aggiornaImpianto();
    if (tabellaPunti_)
        tabellaPunti_->AggiornaTabellaPunti();
    // The main window is a narrow strip: its status line holds only the
    // fact; the reason heads the detail, and is the line's tooltip.
    const QString avviso = QStringLiteral("RISULT.TXT non scritto");
    const std::string e = dettaglio_->AggiornaDettaglio(doc_.lavoro, s_.settings.DIR_LAVORI);
    // The detail is raised only when the warning is not already showing, so repeated failures do
    // not keep bringing it forward; a success clears only this warning and leaves any other status
    // message alone.
    if (!e.empty()) {
        // The detail comes forward the first time.
        if (statusBar()->currentMessage() != avviso)
            DettaglioCalcolo();
        statusBar()->showMessage(avviso);
        statusBar()->setToolTip(QString::fromStdString(e));
    } else if (statusBar()->currentMessage() == avviso) {
        statusBar()->clearMessage();
        statusBar()->setToolTip({});
    }
}

} // namespace tarvelo
