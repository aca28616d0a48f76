/*
 * Builds the "Funzionamento nell'anno" group box, which holds the plant's running hours, its days
 * of the week, the part-load control choice and the work's UA. `imposta` fills the widgets from
 * the work's settings, `orario` and `regolazione` read back what the user set, and `verifica`
 * checks the hours and days before they are used. The hours are two 0..24 spin boxes and the days
 * are two combo boxes whose index is the day number.
 */
#include "climate/forms/year_settings_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace tarvelo {

namespace {

// Index 0: every day (0-0); 1..7 Monday..Sunday.
QComboBox* giorni(const QString& nome, const QString& etichetta, QWidget* parent) {
    // The item index is the day number stored in `OrarioImpianto`, so the order of these items
    // must not change.
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setAccessibleName(etichetta);
    c->addItems({QStringLiteral("tutti"), QStringLiteral("lunedì"), QStringLiteral("martedì"),
                 QStringLiteral("mercoledì"), QStringLiteral("giovedì"), QStringLiteral("venerdì"),
                 QStringLiteral("sabato"), QStringLiteral("domenica")});
    return c;
}

QSpinBox* ore(const QString& nome, const QString& etichetta, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(nome);
    s->setAccessibleName(etichetta);
    // The field a screen reader lands on is the box's own editor.
    if (auto* e = s->findChild<QLineEdit*>())
        e->setAccessibleName(etichetta);
    // 0..24 covers record hours 1..24 plus the 0 start. Following the tooltip, 8 and 18 run hours
    // 9 through 18, and 0 and 0 run every hour.
    s->setRange(0, 24);
    return s;
}

} // namespace

BoxFunzionamento::BoxFunzionamento(QWidget* parent)
    : QGroupBox(QStringLiteral("Funzionamento nell'anno"), parent) {
    setObjectName(QStringLiteral("boxFunzionamento"));
    auto* g = new QGridLayout(this);
    oraInizio_ = ore(QStringLiteral("spnOraInizio"), QStringLiteral("Ore da"), this);
    oraFine_ = ore(QStringLiteral("spnOraFine"), QStringLiteral("Ore fino a"), this);
    // The buddy lets the label's Alt+O mnemonic move focus to the start-hour spin box.
    auto* lbOre = new QLabel(QStringLiteral("&Ore da"), this);
    lbOre->setBuddy(oraInizio_);
    g->addWidget(lbOre, 0, 0);
    g->addWidget(oraInizio_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    g->addWidget(oraFine_, 0, 3);
    const QString suggerimentoOre =
        QStringLiteral("Un record funziona se la sua ora (di fine intervallo, 1..24) cade tra "
                       "la prima + 1 e la seconda; 0 e 0: tutte le ore");
    oraInizio_->setToolTip(suggerimentoOre);
    oraFine_->setToolTip(suggerimentoOre);
    giornoInizio_ = giorni(QStringLiteral("cmbGiornoInizio"), QStringLiteral("Giorni da"), this);
    giornoFine_ = giorni(QStringLiteral("cmbGiornoFine"), QStringLiteral("Giorni fino a"), this);
    auto* lbGiorni = new QLabel(QStringLiteral("&Giorni da"), this);
    lbGiorni->setBuddy(giornoInizio_);
    g->addWidget(lbGiorni, 1, 0);
    g->addWidget(giornoInizio_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
    g->addWidget(giornoFine_, 1, 3);
    const QString suggerimentoGiorni =
        QStringLiteral("Il giorno della settimana di ogni record dal DATA PERIODS dell'EPW "
                       "(un CSV: dalla colonna anno, altrimenti da lunedì 1 gennaio)");
    giornoInizio_->setToolTip(suggerimentoGiorni);
    giornoFine_->setToolTip(suggerimentoGiorni);
    regolazione_ = new QCheckBox(QStringLiteral("&regolazione ai carichi parziali"), this);
    regolazione_->setObjectName(QStringLiteral("chkRegolazione"));
    regolazione_->setToolTip(
        QStringLiteral("Dove il calcolo di progetto non si fa, l'impianto funziona come lo fa "
                       "la regolazione: batteria a secco, umidificatore o riscaldamento spento, "
                       "free cooling, mezza stagione, ambiente fuori progetto"));
    g->addWidget(regolazione_, 2, 0, 1, 4);
    ua_ = new QLabel(this);
    ua_->setObjectName(QStringLiteral("lbUA"));
    ua_->setToolTip(QStringLiteral("Dal lavoro (finestra dell'impianto): il carico sensibile "
                                   "di ogni ora è Csens + UA·Δt dalla tbs esterna di progetto"));
    g->addWidget(ua_, 3, 0, 1, 4);
}

void BoxFunzionamento::imposta(const OrarioImpianto& o, bool regolazione, double UAkWK) {
    oraInizio_->setValue(o.oraInizio);
    oraFine_->setValue(o.oraFine);
    // A day outside 0..7, such as the -1 in an unset `OrarioImpianto`, shows as "tutti" instead of
    // selecting no item. A -1 hour is clamped to 0 by the spin box's range.
    giornoInizio_->setCurrentIndex(o.giornoInizio >= 0 && o.giornoInizio <= 7 ? o.giornoInizio : 0);
    giornoFine_->setCurrentIndex(o.giornoFine >= 0 && o.giornoFine <= 7 ? o.giornoFine : 0);
    regolazione_->setChecked(regolazione);
    // A UA of 0 adds the note that the design loads hold in every hour, since there is no UA·Δt
    // term to vary the load.
    ua_->setText(
        QStringLiteral("UA del lavoro: %1 kW/K%2")
            .arg(QLocale().toString(UAkWK, 'f', 3),
                 UAkWK == 0 ? QStringLiteral(" (carichi di progetto in ogni ora)") : QString()));
}

// The values follow the field order used by `imposta`: start hour, end hour, start day, end day.
// The combo index is taken directly as the day.
OrarioImpianto BoxFunzionamento::orario() const {
    return {oraInizio_->value(), oraFine_->value(), giornoInizio_->currentIndex(),
            giornoFine_->currentIndex()};
}

bool BoxFunzionamento::regolazione() const {
    return regolazione_->isChecked();
}

// The hours are checked before the days, and the first non-empty message is returned. An empty
// string means both checks passed.
std::string BoxFunzionamento::verifica() const {
    const OrarioImpianto o = orario();
    if (std::string m = verificaOre(o.oraInizio, o.oraFine, "Ore di funzionamento"); !m.empty())
        return m;
    return verificaGiorni(o.giornoInizio, o.giornoFine, "Giorni di funzionamento");
}

} // namespace tarvelo
