/*
 * Two dialogs over a climate year. TFormClima shows the site, the design conditions, a monthly
 * table and two charts of the year in use, annoUsato_, which is either the file's year or a copy
 * without the suspicious records. From it the user can push a design condition into the open work
 * as its outdoor state, or run the work's plant over every record. The ServiziClima callbacks are
 * the only link to the work and are checked before use. TFormImpiantoAnno shows that run's counts,
 * errors, energy per treatment and per month, modes and a bar chart, and saves the per-record CSV
 * it was given.
 */
#include "climate/forms/form_clima.h"

#include "climate/climate_histogram.h"
#include "climate/forms/year_settings_box.h"
#include "climate/suspect_records.h"
#include "climate/year_parallel.h"
#include "document/file_io.h"
#include "engine/air_state.h"
#include "ui/help_window.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tarvelo {

// Uses the default locale's decimal mark, and shows "-" for NaN or infinite values, such as the
// months with no records.
QString numeroClima(double v, int decimali) {
    return std::isfinite(v) ? QLocale().toString(v, 'f', decimali) : QStringLiteral("-");
}

namespace {

// Index 0 is January; months numbered from 1 are looked up with m - 1.
const char* const NomiMesi[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                "lug", "ago", "set", "ott", "nov", "dic"};

// Builds a read-only table that selects one whole row at a time. Its object name and accessible
// name are the same text.
QTableWidget* tabella(const QString& nome, const QStringList& colonne, int righe, QWidget* parent) {
    auto* t = new QTableWidget(righe, static_cast<int>(colonne.size()), parent);
    t->setObjectName(nome);
    t->setAccessibleName(nome);
    t->setHorizontalHeaderLabels(colonne);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Numbers are right-aligned and text is left at the default. The table takes ownership of the new
// item.
void cella(QTableWidget* t, int riga, int colonna, const QString& testo, bool numero = true) {
    auto* i = new QTableWidgetItem(testo);
    if (numero)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(riga, colonna, i);
}

QChartView* vista(QChart* chart, const QString& nome, QWidget* parent) {
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* v = new QChartView(chart, parent);
    v->setObjectName(nome);
    v->setAccessibleName(chart->title());
    v->viewport()->setAccessibleName(chart->title());
    v->setRenderHint(QPainter::Antialiasing);
    // Wide enough for the twelve months' names whole under their bars.
    int mese = 0;
    for (const char* m : NomiMesi)
        mese = std::max(mese, v->fontMetrics().horizontalAdvance(QString::fromLatin1(m)));
    // Each of the twelve categories gets the widest month name plus 18 px, and 90 px is added for
    // the axis, with at least 420 px. For example, a widest name of 24 px gives 12 × 42 + 90 = 594
    // px.
    v->setMinimumSize(std::max(420, 12 * (mese + 18) + 90), 260);
    return v;
}

// applyNiceNumbers may widen the range to round tick values, so the axis can extend past min and
// max.
QValueAxis* asse(const QString& titolo, double min, double max) {
    auto* a = new QValueAxis;
    a->setTitleText(titolo);
    a->setRange(min, max);
    a->applyNiceNumbers();
    a->setLabelFormat(QStringLiteral("%.0f"));
    return a;
}

// Monthly mean, lowest and highest dry bulb.
QChart* graficoTemperature(const std::array<Mese, 12>& mesi) {
    auto* c = new QChart;
    c->setTitle(QStringLiteral("Temperatura a bulbo secco per mese"));
    auto* categorie = new QBarCategoryAxis;
    for (const char* m : NomiMesi)
        categorie->append(QString::fromLatin1(m));
    c->addAxis(categorie, Qt::AlignBottom);
    double lo = 0, hi = 0;
    // lo and hi are set from the first finite value found, not from 0, so a year that stays below
    // zero is not stretched up to it.
    bool primo = true;
    const struct {
        const char* nome;
        double Mese::*campo;
        QColor colore;
    } linee[] = {{"massima", &Mese::tbsMax, QColor(200, 40, 30)},
                 {"media", &Mese::tbsMedia, QColor(40, 40, 40)},
                 {"minima", &Mese::tbsMin, QColor(30, 80, 200)}};
    std::vector<QLineSeries*> serie;
    for (const auto& l : linee) {
        auto* s = new QLineSeries;
        s->setName(QString::fromLatin1(l.nome));
        s->setPen(QPen(l.colore, 2));
        s->setPointsVisible(true);
        for (std::size_t i = 0; i < mesi.size(); ++i) {
            const double v = mesi[i].*(l.campo);
            // A month with no records adds no point to the series.
            if (!std::isfinite(v))
                continue;
            s->append(static_cast<double>(i), v);
            lo = primo ? v : std::min(lo, v);
            hi = primo ? v : std::max(hi, v);
            primo = false;
        }
        c->addSeries(s);
        s->attachAxis(categorie);
        serie.push_back(s);
    }
    // Adds one degree of margin on each side. For example, -3.4 to 31.2 becomes -5 to 33 before
    // the nice numbers are applied. With no finite month, the range is -1 to 1.
    QValueAxis* y = asse(QStringLiteral("°C"), std::floor(lo) - 1, std::ceil(hi) + 1);
    c->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : serie)
        s->attachAxis(y);
    return c;
}

// The records in 1 K classes, as a stepped area over the dry bulb.
QChart* graficoTbs(const AnnoClimatico& anno) {
    auto* c = new QChart;
    c->setTitle(QStringLiteral("Frequenza della temperatura a bulbo secco (classi di 1 K)"));
    const FrequenzeTbs f = frequenzeTbs(anno);
    auto* sopra = new QLineSeries;
    long long massimo = 0;
    // Two points at the same height, at t and t + 1, draw one flat step per 1 K class. For
    // example, with primo -5 and a first count of 12, the points are (-5, 12) and (-4, 12).
    for (std::size_t i = 0; i < f.conteggi.size(); ++i) {
        const double t = f.primo + static_cast<double>(i);
        const auto n = static_cast<double>(f.conteggi[i]);
        sopra->append(t, n);
        sopra->append(t + 1, n);
        massimo = std::max(massimo, f.conteggi[i]);
    }
    // With only an upper line, the area is filled down to zero.
    auto* area = new QAreaSeries(sopra);
    // An area series does not own its line: the area takes it with it.
    sopra->setParent(area);
    area->setName(QStringLiteral("record"));
    area->setColor(QColor(240, 120, 40, 180));
    area->setBorderColor(QColor(150, 60, 10));
    c->addSeries(area);
    const double fine = f.primo + static_cast<double>(f.conteggi.size());
    QValueAxis* x = asse(QStringLiteral("tbs [°C]"), f.primo, fine);
    // The upper bound is at least 1, so a year with no records still gets a non-empty axis.
    QValueAxis* y = asse(QStringLiteral("record"), 0, static_cast<double>(std::max(1LL, massimo)));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    area->attachAxis(x);
    area->attachAxis(y);
    c->legend()->hide();
    return c;
}

// The design value itself, as the handbook gives it.
QString valoreProgetto(const ValoriProgetto& p, std::size_t riga) {
    const QString gradi = QStringLiteral(" °C");
    if (riga == 0)
        return numeroClima(p.riscaldamento99_6, 1) + gradi;
    if (riga == 1)
        return numeroClima(p.riscaldamento99, 1) + gradi;
    if (riga <= 4) {
        const ValoriProgetto::Raffreddamento& r = p.raffreddamento[riga - 2];
        return numeroClima(r.tbs, 1) + QStringLiteral(" °C, tbu ") + numeroClima(r.tbu, 1) + gradi;
    }
    if (riga == 5)
        return QStringLiteral("tdp ") + numeroClima(p.deumidificazioneTdp, 1) + gradi;
    return QStringLiteral("h ") + numeroClima(p.entalpiaH / 1000, 1) + QStringLiteral(" kJ/kg");
}

QString testo(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TFormClima::TFormClima(std::shared_ptr<const AnnoClimatico> anno, const std::string& nomeFile,
                       ServiziClima servizi, QWidget* parent)
    : QDialog(parent), anno_(std::move(anno)), nomeFile_(nomeFile), servizi_(std::move(servizi)) {
    setObjectName(QStringLiteral("FormClima"));
    setWindowTitle(QStringLiteral("Dati climatici - ") + testo(nomeFile));
    setModal(false);
    ui::tastoAiuto(this, [this] { ui::apriAiuto(ui::ContestoClima, this); });
    // The window starts on the file's own year; escludiSospetti may later replace it with a copy.
    annoUsato_ = anno_;
    // Computed here because riempiProgetto, called before mostraAnno, needs the rows in order to
    // size the table.
    progetto_ = valoriProgetto(*anno_);
    condizioni_ = condizioniProgetto(*anno_, progetto_);

    auto* radice = new QVBoxLayout(this);
    sito_ = new QLabel(this);
    sito_->setObjectName(QStringLiteral("lbSito"));
    sito_->setWordWrap(true);
    radice->addWidget(sito_);
    // Suspicious records are used unless left out here.
    const std::size_t sospetti = anno_->sospetti.size();
    escludiSospetti_ = new QCheckBox(
        QStringLiteral("&Escludi i record sospetti (%1) dai valori, dai mesi, dal diagramma e "
                       "dall'impianto nell'anno")
            .arg(sospetti),
        this);
    escludiSospetti_->setObjectName(QStringLiteral("chkEscludiSospetti"));
    // The checkbox stays disabled when there is nothing to exclude.
    escludiSospetti_->setEnabled(sospetti > 0);
    escludiSospetti_->setToolTip(sospetti > 0 ? QStringLiteral("Elencati nella scheda \"Record "
                                                               "sospetti\"")
                                              : QStringLiteral("Il file non ha record sospetti"));
    connect(escludiSospetti_, &QCheckBox::toggled, this, &TFormClima::escludiSospetti);
    radice->addWidget(escludiSospetti_);

    auto* corpo = new QHBoxLayout;
    radice->addLayout(corpo, 1);
    auto* sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 0);
    auto* gruppo = new QGroupBox(QStringLiteral("Condizioni di progetto"), this);
    auto* g = new QVBoxLayout(gruppo);
    tabProgetto_ =
        tabella(QStringLiteral("Condizioni di progetto"),
                {QStringLiteral("Condizione"), QStringLiteral("Valore di progetto"),
                 QStringLiteral("tbs [°C]"), QStringLiteral("x [g/kg]"), QStringLiteral("UR [%]")},
                0, gruppo);
    riempiProgetto();
    // With the rows filled, the header length covers all five columns, so the minimum width shows
    // them without a horizontal scroll bar, with 4 px to spare.
    tabProgetto_->horizontalHeader()->setStretchLastSection(false);
    tabProgetto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabProgetto_->setMinimumWidth(tabProgetto_->horizontalHeader()->length() +
                                  2 * tabProgetto_->frameWidth() + 4);
    g->addWidget(tabProgetto_);
    usa_ = new QPushButton(QStringLiteral("Usa come condizione esterna"), gruppo);
    usa_->setObjectName(QStringLiteral("btnUsaCondizione"));
    connect(usa_, &QPushButton::clicked, this, &TFormClima::usaCondizioneSelezionata);
    g->addWidget(usa_);
    notaCondizione_ = new QLabel(gruppo);
    notaCondizione_->setObjectName(QStringLiteral("lbNotaCondizione"));
    notaCondizione_->setWordWrap(true);
    notaCondizione_->setVisible(false);
    g->addWidget(notaCondizione_);
    sinistra->addWidget(gruppo, 1);

    auto* riga = new QHBoxLayout;
    auto* lbModo = new QLabel(QStringLiteral("Sul &diagramma:"), this);
    modo_ = new QComboBox(this);
    modo_->setObjectName(QStringLiteral("cmbModo"));
    modo_->addItems({QStringLiteral("densità dei record"), QStringLiteral("un punto per record")});
    lbModo->setBuddy(modo_);
    modo_->setAccessibleName(QStringLiteral("Sul diagramma"));
    // Index 1 is the point-per-record mode; any other index is density.
    connect(modo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (servizi_.cambiaModo)
            servizi_.cambiaModo(i == 1 ? ModoClima::Punti : ModoClima::Densita);
    });
    riga->addWidget(lbModo);
    riga->addWidget(modo_, 1);
    sinistra->addLayout(riga);
    funzionamento_ = new BoxFunzionamento(this);
    sinistra->addWidget(funzionamento_);
    esegui_ = new QPushButton(QStringLiteral("Esegui impianto nell'anno"), this);
    esegui_->setObjectName(QStringLiteral("btnEseguiImpianto"));
    connect(esegui_, &QPushButton::clicked, this, &TFormClima::eseguiImpianto);
    sinistra->addWidget(esegui_);
    // A new row can change whether the condition button is enabled, so the button state is
    // re-evaluated on every selection change.
    connect(tabProgetto_, &QTableWidget::itemSelectionChanged, this, &TFormClima::aggiornaImpianto);

    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("tabClima"));
    schede->setAccessibleName(QStringLiteral("Mesi e grafici"));
    corpo->addWidget(schede, 1);
    tabMesi_ =
        tabella(QStringLiteral("Mesi"),
                {QStringLiteral("Mese"), QStringLiteral("Record"), QStringLiteral("tbs media [°C]"),
                 QStringLiteral("tbs min [°C]"), QStringLiteral("tbs max [°C]"),
                 QStringLiteral("x media [g/kg]"), QStringLiteral("h media [kJ/kg]")},
                12, schede);
    // The empty charts only hold the places; mostraAnno swaps in the real ones before the tabs are
    // added.
    graficoMesi_ = vista(new QChart, QStringLiteral("graficoMesi"), schede);
    graficoFrequenze_ = vista(new QChart, QStringLiteral("graficoFrequenze"), schede);
    tabSospetti_ =
        tabella(QStringLiteral("Record sospetti"), {QStringLiteral("Record sospetto")}, 0, schede);
    // The list is read from anno_, the file's year, so it stays complete when the suspicious
    // records are left out of the year in use.
    riempiSospetti();
    mostraAnno();
    schede->addTab(graficoMesi_, QStringLiteral("Temperature mensili"));
    schede->addTab(graficoFrequenze_, QStringLiteral("Frequenze"));
    schede->addTab(tabMesi_, QStringLiteral("Tabella dei mesi"));
    schede->addTab(tabSospetti_, QStringLiteral("Record sospetti (%1)").arg(sospetti));

    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("btnChiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    fondo->addWidget(chiudi);
    radice->addLayout(fondo);
    resize(1180, 560);
}

TFormClima::~TFormClima() = default;

void TFormClima::escludiSospetti(bool esclusi) {
    // Called both by the checkbox's toggled signal and directly. A direct call whose state differs
    // from the box only sets the box, and the signal then re-enters with matching states, so the
    // work runs once.
    if (escludiSospetti_->isChecked() != esclusi) {
        escludiSospetti_->setChecked(esclusi); // comes back here
        return;
    }
    if (esclusi && !anno_->sospetti.empty()) {
        // Excludes from a copy, so the file's year behind anno_ is unchanged and can be restored
        // by unchecking.
        auto senza = std::make_shared<AnnoClimatico>(*anno_);
        tarvelo::escludiSospetti(*senza);
        annoUsato_ = std::move(senza);
    } else {
        annoUsato_ = anno_;
    }
    mostraAnno();
    if (servizi_.cambiaAnno)
        servizi_.cambiaAnno(annoUsato_);
}

// The site, the design conditions, the months and the plots of the year
// in use.
void TFormClima::mostraAnno() {
    // Recomputes everything from the year in use, so the design values, months and charts always
    // describe the same set of records.
    const AnnoClimatico& a = *annoUsato_;
    progetto_ = valoriProgetto(a);
    condizioni_ = condizioniProgetto(a, progetto_);
    mesi_ = tabellaMensile(a);

    const SitoClima& s = a.sito;
    QString luogo = testo(s.citta);
    // Empty region or country parts are skipped, and a comma goes only between parts that are
    // present. With no part at all, the file's name stands in for the site.
    for (const std::string* t : {&s.regione, &s.paese})
        if (!t->empty())
            luogo += (luogo.isEmpty() ? QString() : QStringLiteral(", ")) + testo(*t);
    if (luogo.isEmpty())
        luogo = testo(nomeFile_);
    QString sospetti;
    if (!a.sospetti.empty())
        sospetti = a.sospettiEsclusi
                       ? QStringLiteral(" Record sospetti: %1, esclusi.").arg(a.sospetti.size())
                       : QStringLiteral(" Record sospetti: %1, usati.").arg(a.sospetti.size());
    // The label is rich text (<b>, <br>), so the place name is HTML-escaped.
    sito_->setText(
        QStringLiteral("<b>%1</b><br>Quota %2 m, pressione %3 Pa. Record usati: %4; scartati: %5 "
                       "(%6 incompleti, %7 fuori dal campo di calcolo%8).%9")
            .arg(luogo.toHtmlEscaped(), numeroClima(a.quotaSito, 0),
                 QString::number(std::lround(a.patmSito)), QString::number(a.record.size()),
                 QString::number(a.scartati()), QString::number(a.mancanti),
                 QString::number(a.fuoriCampo.size()),
                 a.sospettiScartati > 0 ? QStringLiteral(", %1 sospetti").arg(a.sospettiScartati)
                                        : QString(),
                 sospetti));

    riempiProgetto();
    for (int m = 0; m < 12; ++m) {
        const Mese& v = mesi_[static_cast<std::size_t>(m)];
        cella(tabMesi_, m, 0, QString::fromLatin1(NomiMesi[m]), false);
        cella(tabMesi_, m, 1, QString::number(v.record));
        cella(tabMesi_, m, 2, numeroClima(v.tbsMedia, 1));
        cella(tabMesi_, m, 3, numeroClima(v.tbsMin, 1));
        cella(tabMesi_, m, 4, numeroClima(v.tbsMax, 1));
        cella(tabMesi_, m, 5, numeroClima(v.xMedia * 1000, 2));
        cella(tabMesi_, m, 6, numeroClima(v.hMedia / 1000, 1));
    }
    tabMesi_->resizeColumnsToContents();
    // A chart view lets go of its chart without deleting it.
    for (auto [v, c] : {std::pair{graficoMesi_, graficoTemperature(mesi_)},
                        std::pair{graficoFrequenze_, graficoTbs(a)}}) {
        QChart* vecchio = v->chart();
        // vista set the legend and margins only on the charts it was given, so they are applied
        // again to each new chart.
        c->legend()->setAlignment(Qt::AlignBottom);
        c->setMargins(QMargins(4, 4, 4, 4));
        v->setChart(c);
        v->setAccessibleName(c->title());
        v->viewport()->setAccessibleName(c->title());
        delete vecchio;
    }
    // Row 2 is chosen only when no row is selected; otherwise riempiProgetto has kept the user's
    // choice.
    if (tabProgetto_->currentRow() < 0)
        tabProgetto_->selectRow(2); // summer cooling at 0.4 %, the usual first choice
    // The note described a condition applied under the previous year, so it is hidden.
    notaCondizione_->setVisible(false);
    aggiornaImpianto();
}

void TFormClima::riempiProgetto() {
    // The selected row is remembered and re-selected after the rows are refilled.
    const int scelta = tabProgetto_->currentRow();
    tabProgetto_->setRowCount(static_cast<int>(condizioni_.size()));
    for (std::size_t i = 0; i < condizioni_.size(); ++i) {
        const CondizioneProgetto& c = condizioni_[i];
        const int r = static_cast<int>(i);
        cella(tabProgetto_, r, 0, testo(c.nome), false);
        cella(tabProgetto_, r, 1, valoreProgetto(progetto_, i));
        cella(tabProgetto_, r, 2, numeroClima(c.tbs, 1));
        cella(tabProgetto_, r, 3, numeroClima(c.x * 1000, 2));
        cella(tabProgetto_, r, 4, numeroClima(c.UR, 0));
    }
    if (scelta >= 0)
        tabProgetto_->selectRow(scelta);
    tabProgetto_->resizeColumnsToContents();
}

// Every suspicious record of the file, used or left out; a year of noise
// is named up to a bound.
void TFormClima::riempiSospetti() {
    // Caps the listed rows; one extra row counts the rest. For example, 2500 suspicious records
    // give 2000 rows plus "e altri 500".
    constexpr std::size_t Massimo = 2000;
    const std::vector<RecordSospetto>& v = anno_->sospetti;
    const std::size_t n = std::min(v.size(), Massimo);
    tabSospetti_->setRowCount(static_cast<int>(n + (v.size() > n ? 1 : 0)));
    for (std::size_t i = 0; i < n; ++i)
        cella(tabSospetti_, static_cast<int>(i), 0, testo(testoSospetto(v[i], ',')), false);
    if (v.size() > n)
        cella(tabSospetti_, static_cast<int>(n), 0, QStringLiteral("e altri %1").arg(v.size() - n),
              false);
}

void TFormClima::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // On becoming active, the window re-reads the work, which may have changed while another
    // window was in front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        aggiornaImpianto();
}

void TFormClima::aggiornaImpianto() {
    // An empty reason means the plant can be used. Without the service the reason is "-", which is
    // not empty, so both actions stay disabled.
    const std::string motivo =
        servizi_.motivoSenzaImpianto ? servizi_.motivoSenzaImpianto() : std::string("-");
    const QString suggerimento = testo(motivo);
    const int r = tabProgetto_->currentRow();
    const bool riga = r >= 0 && r < static_cast<int>(condizioni_.size()) &&
                      std::isfinite(condizioni_[static_cast<std::size_t>(r)].UR);
    usa_->setEnabled(motivo.empty() && riga);
    usa_->setToolTip(
        !motivo.empty() ? suggerimento
        : riga ? QStringLiteral("tbsEst e UREst del lavoro dalla riga scelta: la tbs e la x della "
                                "riga (calcolata a %1 Pa), con l'UR alla pressione del diagramma "
                                "del lavoro")
                     .arg(std::lround(annoUsato_->patmSito))
               : QStringLiteral("Scegliere una riga con un valore"));
    esegui_->setEnabled(motivo.empty());
    funzionamento_->setEnabled(motivo.empty());
    if (motivo.empty() && servizi_.schema) {
        const SchemaAnnuale s = servizi_.schema();
        const OrarioImpianto& o = s.orario;
        const OrarioImpianto& m = orarioMostrato_;
        // The box is reset only when the work's settings differ from those last shown, so choices
        // not yet run are not overwritten on every activation.
        const bool cambiato = o.oraInizio != m.oraInizio || o.oraFine != m.oraFine ||
                              o.giornoInizio != m.giornoInizio || o.giornoFine != m.giornoFine ||
                              s.regolazione != regolazioneMostrata_ || s.UAkWK() != UAMostrato_;
        if (cambiato) {
            funzionamento_->imposta(o, s.regolazione, s.UAkWK());
            orarioMostrato_ = o;
            regolazioneMostrata_ = s.regolazione;
            UAMostrato_ = s.UAkWK();
        }
    }
    esegui_->setToolTip(motivo.empty()
                            ? QStringLiteral("Lo schema del lavoro aperto per ogni record")
                            : suggerimento);
}

void TFormClima::usaCondizioneSelezionata() {
    // Refreshes first, so the button state matches the work at the moment of the click.
    aggiornaImpianto();
    const int r = tabProgetto_->currentRow();
    if (!usa_->isEnabled() || r < 0 || !servizi_.usaCondizioneEsterna)
        return;
    const CondizioneProgetto& c = condizioni_[static_cast<std::size_t>(r)];
    // The row's humidity ratio is carried across, not its relative
    // humidity: the row is at the site's pressure, the work at its chart's.
    const double p = servizi_.schema ? servizi_.schema().patm : annoUsato_->patmSito;
    const EsitoStato e = calcolaStato(CoppiaNota::TbsX, c.tbs, c.x, p);
    // The same humidity ratio at a higher pressure has a higher vapour pressure. So a row
    // saturated at a high site's lower pressure lies past saturation at a sea-level chart's
    // pressure, and is refused with its reason.
    if (!e.ok || e.stato.UR > 100) {
        ui::avverte(this, QStringLiteral("Usa come condizione esterna"),
                    QStringLiteral("Alla pressione del diagramma del lavoro (%1 Pa) la riga "
                                   "\"%2\" (tbs %3 °C, x %4 g/kg) non è aria umida: %5")
                        .arg(QString::number(std::lround(p)), testo(c.nome), numeroClima(c.tbs, 1),
                             numeroClima(c.x * 1000, 2),
                             e.ok ? QStringLiteral("oltre la saturazione") : testo(e.errore)));
        return;
    }
    // The work receives the dry bulb and the relative humidity recomputed at its own pressure.
    servizi_.usaCondizioneEsterna(c.tbs, e.stato.UR);
    notaCondizione_->setText(
        QStringLiteral("Lavoro: tbsEst %1 °C, UREst %2 % alla pressione del suo diagramma, %3 Pa; "
                       "x %4 g/kg come nella riga, calcolata a %5 Pa.")
            .arg(numeroClima(c.tbs, 1), numeroClima(e.stato.UR, 1), QString::number(std::lround(p)),
                 numeroClima(c.x * 1000, 2), QString::number(std::lround(annoUsato_->patmSito))));
    notaCondizione_->setVisible(true);
}

void TFormClima::eseguiImpianto() {
    aggiornaImpianto();
    if (!esegui_->isEnabled() || !servizi_.schema)
        return;
    // An empty message means the schedule and settings in the box can be run.
    if (const std::string m = funzionamento_->verifica(); !m.empty()) {
        ui::avverte(this, QStringLiteral("Impianto nell'anno"), testo(m));
        return;
    }
    // The choices go into the work's year settings before the run.
    const OrarioImpianto orario = funzionamento_->orario();
    const bool regolazione = funzionamento_->regolazione();
    // Once the choices are saved into the work, they are recorded as shown, so the next
    // aggiornaImpianto does not see a change and reset the box.
    if (servizi_.salvaFunzionamento) {
        servizi_.salvaFunzionamento(orario, regolazione);
        orarioMostrato_ = orario;
        regolazioneMostrata_ = regolazione;
    }
    // The wait cursor covers both runs and is restored only after the run without recovery.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The run uses a copy of the work's scheme with the box's choices, whether or not they could
    // be saved.
    SchemaAnnuale s = servizi_.schema();
    s.orario = orario;
    s.regolazione = regolazione;
    std::ostringstream csv;
    // The CSV stream receives the per-record rows; without limits from the work, default
    // LimitiVerifiche are used.
    BilancioAnnuale b = corsaAnnualeInParallelo(
        s, *annoUsato_, 0, &csv, servizi_.limiti ? *servizi_.limiti : LimitiVerifiche{},
        servizi_.comfort);
    // With a recovery, the same year without it, for what it saves.
    if (s.recupero)
        b.senzaRecupero = corsaSenzaRecupero(s, *annoUsato_, 0);
    QApplication::restoreOverrideCursor();
    // Only one result window is kept. The previous one is deleted through the event loop rather
    // than at once.
    if (impiantoAnno_)
        impiantoAnno_->deleteLater();
    // The rows of a long year are many megabytes: moved, never copied.
    impiantoAnno_ = new TFormImpiantoAnno(b, std::move(csv).str(), this);
    impiantoAnno_->setWindowTitle(QStringLiteral("Impianto nell'anno - schema %1 - %2")
                                      .arg(QChar::fromLatin1(b.schema), testo(nomeFile_)));
    impiantoAnno_->show();
    impiantoAnno_->raise();
}

TFormImpiantoAnno::TFormImpiantoAnno(const BilancioAnnuale& b, std::string csv, QWidget* parent)
    : QDialog(parent), b_(b), csv_(std::move(csv)) {
    setObjectName(QStringLiteral("FormImpiantoAnno"));
    setModal(false);
    ui::tastoAiuto(this, [this] { ui::apriAiuto(ui::ContestoImpiantoAnno, this); });
    // Closing only hides the window; it is deleted on the next run, or with its parent.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* radice = new QVBoxLayout(this);
    // Every record in one of four groups; the energy over the computed ones.
    QString conteggi =
        QStringLiteral("Schema %1: %2, %3; UA %4 kW/K; regolazione ai carichi parziali %5.\n"
                       "Record %6 = %7 fuori orario + %8 senza trattamento + %9 calcolati + "
                       "%10 non serviti.")
            .arg(QChar::fromLatin1(b.schema), testo(testoGiorni(b.orario)),
                 testo(testoOre(b.orario)), numeroClima(b.UAkWK, 3),
                 b.regolazione ? QStringLiteral("sì") : QStringLiteral("no"))
            .arg(b.record())
            .arg(b.fuoriOrario)
            .arg(b.senzaTrattamento)
            .arg(b.calcolati)
            .arg(b.falliti);
    // The weekday note matters only when the schedule does not run every day.
    if (!b.notaSettimana.empty() && !b.orario.ogniGiorno())
        conteggi += QStringLiteral(" (") + testo(b.notaSettimana) + QStringLiteral(")");
    conteggi +=
        QStringLiteral("\nEnergia su %1 ore calcolate").arg(numeroClima(b.oreCalcolate(), 0));
    // The energy is marked incomplete together with the number of records not served.
    conteggi += b.energiaIncompleta()
                    ? QStringLiteral(": INCOMPLETA, mancano %1 record non serviti.").arg(b.falliti)
                    : QStringLiteral(", completa.");
    conteggi += QStringLiteral(" Ambiente fuori dallo stato di progetto (oltre %1 K o %2 % UR): "
                               "%3 record")
                    .arg(numeroClima(TolleranzaProgettoK, 1), numeroClima(TolleranzaProgettoUR, 0))
                    .arg(b.fuoriProgetto);
    if (b.comfortGiudicato)
        conteggi +=
            QStringLiteral("; fuori dalla categoria di comfort: %1 record").arg(b.fuoriComfort);
    conteggi += QStringLiteral(".");
    const SezioniAnnuali& z = b.sezioni;
    if (z.recupero)
        conteggi += QStringLiteral("\nRecupero di calore: recuperati %1 kWh (lato aria esterna); "
                                   "bypass totale %2 h, parziale %3 h; antigelo %4 h, "
                                   "preriscaldamento %5 kWh.")
                        .arg(numeroClima(z.recuperatoKWh, 1), numeroClima(z.oreBypassTotale, 0),
                             numeroClima(z.oreBypassParziale, 0), numeroClima(z.oreAntigelo, 0),
                             numeroClima(z.preriscaldamentoKWh, 1));
    if (z.ventilatori)
        conteggi += QStringLiteral("\nVentilatori: %1 kWh elettrici.")
                        .arg(numeroClima(z.ventilatoriKWh, 1));
    conteggi_ = new QLabel(conteggi, this);
    conteggi_->setWordWrap(true);
    conteggi_->setObjectName(QStringLiteral("lbConteggi"));
    radice->addWidget(conteggi_);

    tabErrori_ = tabella(QStringLiteral("Errori"),
                         {QStringLiteral("Codice"), QStringLiteral("Record"),
                          QStringLiteral("Mesi"), QStringLiteral("Messaggio")},
                         static_cast<int>(b.errori.size()), this);
    for (std::size_t i = 0; i < b.errori.size(); ++i) {
        const ErroreAnnuale& e = b.errori[i];
        QStringList mesi;
        for (const int m : e.mesi)
            mesi << QString::fromLatin1(NomiMesi[m - 1]);
        const int r = static_cast<int>(i);
        cella(tabErrori_, r, 0, QString::number(e.codice));
        cella(tabErrori_, r, 1, QString::number(e.record));
        cella(tabErrori_, r, 2, mesi.join(QStringLiteral(", ")), false);
        // Carriage returns become spaces, so each message stays on one line in its cell.
        cella(tabErrori_, r, 3, testo(e.messaggio).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              false);
    }
    tabErrori_->resizeColumnsToContents();
    tabErrori_->setVisible(!b.errori.empty());
    // The error table shows up to four rows before it scrolls.
    tabErrori_->setMaximumHeight(40 + 24 * std::min<int>(4, static_cast<int>(b.errori.size())));

    auto quando = [](const PiccoPotenza& p) {
        // An undated peak shows "-"; a dated one shows day/month and the hour.
        return !p.datato() ? QStringLiteral("-")
                           : QStringLiteral("%1/%2 ore %3").arg(p.giorno).arg(p.mese).arg(p.ora);
    };
    const int n = static_cast<int>(b.trattamenti.size());
    QStringList intestazioni = {QStringLiteral("Trattamento"),   QStringLiteral("Qs [kWh]"),
                                QStringLiteral("Qt [kWh]"),      QStringLiteral("Acqua [kg]"),
                                QStringLiteral("Picco Qs [kW]"), QStringLiteral("il"),
                                QStringLiteral("Picco Qt [kW]"), QStringLiteral("il")};
    if (b.senzaRecupero)
        intestazioni << QStringLiteral("Qt senza recupero [kWh]")
                     << QStringLiteral("Risparmio [kWh]");
    tabEnergia_ = tabella(QStringLiteral("Energia per trattamento"), intestazioni, n, this);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const TrattamentoSchema& t = b.trattamenti[i];
        const EnergiaTrattamento& e = b.energia[i];
        const PicchiTrattamento& p = b.picchi[i];
        cella(tabEnergia_, k, 0, QStringLiteral("T%1 ").arg(k + 1) + testo(t.etichetta), false);
        cella(tabEnergia_, k, 1, numeroClima(e.QsKWh, 1));
        cella(tabEnergia_, k, 2, numeroClima(e.QtKWh, 1));
        cella(tabEnergia_, k, 3,
              t.acqua() ? numeroClima(e.acquaKg, 1) +
                              (t.tipo == 2 ? QStringLiteral(" condensa") : QStringLiteral(" acqua"))
                        : QStringLiteral("-"));
        // Both peak cells are shown only when the total peak carries a month, and the sensible
        // peak uses the same test.
        const bool picco = p.Qtot.mese != 0;
        cella(tabEnergia_, k, 4, picco ? numeroClima(p.Qsen.W / 1000, 2) : QStringLiteral("-"));
        cella(tabEnergia_, k, 5, quando(p.Qsen), false);
        cella(tabEnergia_, k, 6, picco ? numeroClima(p.Qtot.W / 1000, 2) : QStringLiteral("-"));
        cella(tabEnergia_, k, 7, quando(p.Qtot), false);
        if (b.senzaRecupero) {
            const EnergiaTrattamento* senza = b.senzaRecuperoDi(t);
            cella(tabEnergia_, k, 8, senza ? numeroClima(senza->QtKWh, 1) : QStringLiteral("-"));
            // The saving compares magnitudes, so it reads the same for heating and cooling. For
            // example, -1200 kWh without recovery and -900 kWh with it give 300 kWh saved.
            cella(tabEnergia_, k, 9,
                  senza ? numeroClima(std::fabs(senza->QtKWh) - std::fabs(e.QtKWh), 1)
                        : QStringLiteral("-"));
        }
    }
    tabEnergia_->resizeColumnsToContents();
    tabEnergia_->setMaximumHeight(40 + 26 * std::max(1, n));
    radice->addWidget(tabErrori_);
    radice->addWidget(tabEnergia_);

    auto* sotto = new QHBoxLayout;
    radice->addLayout(sotto, 1);
    QStringList colonne = {QStringLiteral("Mese"), QStringLiteral("Calcolati"),
                           QStringLiteral("Senza tratt."), QStringLiteral("Non serviti"),
                           QStringLiteral("Fuori orario")};
    for (int k = 0; k < n; ++k)
        colonne << QStringLiteral("Qt T%1 [kWh]").arg(k + 1);
    tabMesi_ = tabella(QStringLiteral("Mesi dell'impianto"), colonne, 12, this);
    for (int m = 0; m < 12; ++m) {
        const MeseImpianto& v = b.mesi[static_cast<std::size_t>(m)];
        cella(tabMesi_, m, 0, QString::fromLatin1(NomiMesi[m]), false);
        cella(tabMesi_, m, 1, QString::number(v.calcolati));
        cella(tabMesi_, m, 2, QString::number(v.senzaTrattamento));
        cella(tabMesi_, m, 3, QString::number(v.falliti));
        cella(tabMesi_, m, 4, QString::number(v.fuoriOrario));
        // A month with fewer energy entries than treatments leaves the remaining cells empty.
        for (int k = 0; k < n && k < static_cast<int>(v.energia.size()); ++k)
            cella(tabMesi_, m, 5 + k, numeroClima(v.energia[static_cast<std::size_t>(k)].QtKWh, 1));
    }
    tabMesi_->resizeColumnsToContents();
    // The computed records by the mode the unit ran in.
    tabModi_ = tabella(QStringLiteral("Modi di funzionamento"),
                       {QStringLiteral("Modo"), QStringLiteral("Record")},
                       static_cast<int>(b.modi.size()), this);
    for (std::size_t m = 0; m < b.modi.size(); ++m) {
        const int r = static_cast<int>(m);
        cella(tabModi_, r, 0, testo(std::string(nomeModo(static_cast<ModoRegolazione>(m)))), false);
        cella(tabModi_, r, 1, QString::number(b.modi[m]));
    }
    tabModi_->resizeColumnsToContents();
    // Both tables whole: the months' columns without a scroll bar, and
    // every mode's row.
    // Up to a width that leaves room for the chart: beyond it, a scroll bar.
    tabMesi_->setMinimumWidth(
        std::min(560, tabMesi_->horizontalHeader()->length() + 2 * tabMesi_->frameWidth() +
                          tabMesi_->verticalScrollBar()->sizeHint().width() + 16));
    // The height covers the header and every row, so no mode is hidden.
    tabModi_->setMinimumHeight(tabModi_->horizontalHeader()->height() +
                               tabModi_->verticalHeader()->length() + 2 * tabModi_->frameWidth());
    auto* colonnaSinistra = new QVBoxLayout;
    colonnaSinistra->addWidget(tabMesi_, 1);
    colonnaSinistra->addWidget(tabModi_, 0);
    sotto->addLayout(colonnaSinistra, 1);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Energia totale per mese [kWh]"));
    auto* serie = new QBarSeries;
    double lo = 0, hi = 0;
    for (int k = 0; k < n; ++k) {
        // Beside the plot (more than four treatments) the first word of
        // the label: the energy table above names each whole.
        QString etichetta = testo(b.trattamenti[static_cast<std::size_t>(k)].etichetta);
        if (n > 4)
            etichetta = etichetta.section(QLatin1Char(' '), 0, 0);
        auto* set = new QBarSet(QStringLiteral("T%1 ").arg(k + 1) + etichetta);
        for (const MeseImpianto& v : b.mesi) {
            const double e = k < static_cast<int>(v.energia.size())
                                 ? v.energia[static_cast<std::size_t>(k)].QtKWh
                                 : 0.0;
            set->append(std::isfinite(e) ? e : 0.0);
            lo = std::min(lo, e);
            hi = std::max(hi, e);
        }
        serie->append(set);
    }
    chart->addSeries(serie);
    auto* mesiAsse = new QBarCategoryAxis;
    for (const char* m : NomiMesi)
        mesiAsse->append(QString::fromLatin1(m));
    chart->addAxis(mesiAsse, Qt::AlignBottom);
    serie->attachAxis(mesiAsse);
    // lo and hi start at 0, so the axis always includes zero. When every value is 0 the range
    // becomes 0 to 1.
    QValueAxis* y = asse(QStringLiteral("kWh"), lo, hi > lo ? hi : lo + 1);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    grafico_ = vista(chart, QStringLiteral("graficoImpianto"), this);
    // The legend names each treatment whole ("T2 umidificazione adiabatica"):
    // the plot takes the larger share, and at least the legend's width. A
    // unit with its recovery and fans lists six or more: one per line
    // beside the plot, or the window would not fit the screen.
    const int piu = 40;
    int legenda = piu, riga = 0;
    for (QBarSet* set : serie->barSets()) {
        const int w = grafico_->fontMetrics().horizontalAdvance(set->label()) + piu;
        legenda += w;
        riga = std::max(riga, w);
    }
    if (n > 4) {
        chart->legend()->setAlignment(Qt::AlignRight);
        legenda = riga + 240;
    }
    grafico_->setMinimumWidth(std::max(grafico_->minimumWidth(), legenda));
    sotto->addWidget(grafico_, 2);

    auto* fondo = new QHBoxLayout;
    auto* salva = new QPushButton(QStringLiteral("Salva CSV ..."), this);
    salva->setObjectName(QStringLiteral("btnSalvaCsv"));
    connect(salva, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salva CSV"),
                                                          QString(), QStringLiteral("CSV (*.csv)"));
        if (path.isEmpty())
            return;
        if (const std::string e = salvaCsv(path.toStdString()); !e.empty())
            ui::avverte(this, QStringLiteral("Salva CSV"), testo(e));
    });
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("btnChiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    fondo->addWidget(salva);
    fondo->addStretch(1);
    fondo->addWidget(chiudi);
    radice->addLayout(fondo);
    resize(1180, 760);
}

std::string TFormImpiantoAnno::salvaCsv(const std::string& path) const {
    // Writes the stored CSV to path; an empty string means it was written, otherwise the error is
    // returned.
    const Esito e = replaceFile(path, std::string_view(csv_));
    return e.ok ? std::string() : e.errore;
}

} // namespace tarvelo
