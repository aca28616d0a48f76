/*
 * Builds and fills the floating "Coordinate" read-out: a grid of eleven rows (caption, unit,
 * value) for the air state, plus four hidden rows for the PMV and PPD of the summer and winter
 * comfort zones. mostra writes the eleven values from a LetturaStato. mostraComfort fills the
 * comfort rows and shows only those of the zones it got. The getters read back label text and
 * colour. A right-click menu changes the window's background colour and the captions' font.
 */
#include "chart/forms/form_display.h"

#include "engine/decimal_text.h"
#include "ui/locale_text.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

namespace tarvelo {

namespace {
// Three parallel tables indexed by row 0..10: caption, unit and the value label's object name.
// mostra writes testi()[i] into row i, so the order of LetturaStato::testi must match these
// tables.
const char* const Didascalie[11] = {"tbs", "tbu", "x",  "h",  "UR",  "tdp",
                                    "rd",  "rm",  "vd", "Pv", "Psat"};
const char* const Unita[11] = {"[°C]",    "[°C]",    "[g/kg]",  "[J/kg]", "[%]", "[°C]",
                               "[kg/m³]", "[kg/m³]", "[m³/kg]", "[Pa]",   "[Pa]"};
const char* const NomiValori[11] = {"TbsLbVal",  "TbuLbVal", "xLbVal",    "hLbVal",
                                    "UrLbVal",   "TdpLbVal", "RhoDLbVal", "RhoMLbVal",
                                    "VolDLbVal", "PvLbVal",  "PsLbVal"};

// Changes only the WindowText role of the label's own palette, so only the text colour moves and
// the window's fill still shows behind it.
void colora(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
} // namespace

// A tool window kept above the others. Its blue background comes from the palette with
// autoFillBackground, the same role PopupColoreClick later replaces.
TFormDisplay::TFormDisplay(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Coordinate"));
    setMinimumWidth(220);
    setObjectName(QStringLiteral("FormDisplay"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(p);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Row i of the grid holds caption, unit and value in columns 0, 1 and 2.
    for (int i = 0; i < 11; ++i) {
        didascalie_[i] = new QLabel(QString::fromUtf8(Didascalie[i]), this);
        auto* unita = new QLabel(QString::fromUtf8(Unita[i]), this);
        valori_[i] = new QLabel(QStringLiteral("-"), this);
        valori_[i]->setObjectName(QString::fromUtf8(NomiValori[i]));
        valori_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valori_[i]->setMinimumWidth(64);
        for (QLabel* l : {didascalie_[i], unita, valori_[i]})
            l->setFont(font);
        colora(didascalie_[i], Qt::yellow);
        colora(unita, QColor(192, 192, 192));
        colora(valori_[i], Qt::white);
        grid->addWidget(didascalie_[i], i, 0);
        grid->addWidget(unita, i, 1);
        grid->addWidget(valori_[i], i, 2);
    }
    // Even i is a PMV row and odd i a PPD row; i 0-1 belong to summer and 2-3 to winter (object
    // names such as PmvLbValEstate). They sit in grid rows 11..14, hidden until mostraComfort
    // shows them. A PMV row's unit starts empty and later receives the clo text.
    for (int i = 0; i < 4; ++i) {
        const bool pmv = i % 2 == 0;
        comfortDidascalie_[i] =
            new QLabel(pmv ? QStringLiteral("PMV") : QStringLiteral("PPD"), this);
        comfortUnita_[i] = new QLabel(pmv ? QString() : QStringLiteral("[%]"), this);
        comfortValori_[i] = new QLabel(QStringLiteral("-"), this);
        comfortValori_[i]->setObjectName(
            QString::fromUtf8(pmv ? "PmvLbVal" : "PpdLbVal") +
            (i < 2 ? QStringLiteral("Estate") : QStringLiteral("Inverno")));
        comfortValori_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* l : {comfortDidascalie_[i], comfortUnita_[i], comfortValori_[i]}) {
            l->setFont(font);
            l->hide();
        }
        colora(comfortDidascalie_[i], Qt::yellow);
        colora(comfortUnita_[i], QColor(192, 192, 192));
        colora(comfortValori_[i], Qt::white);
        grid->addWidget(comfortDidascalie_[i], 11 + i, 0);
        grid->addWidget(comfortUnita_[i], 11 + i, 1);
        grid->addWidget(comfortValori_[i], 11 + i, 2);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Colore"), this, [this] { PopupColoreClick(); });
        menu.addAction(QStringLiteral("Font etichette"), this, [this] { PopupFontClick(); });
        menu.exec(mapToGlobal(at));
    });
}

// Row 10 (Psat) is skipped when recolouring, so it keeps the white set in the constructor while
// the others turn gray above saturation.
void TFormDisplay::mostra(const LetturaStato& s) {
    const auto testi = s.testi();
    const QColor colore = s.soprassatura ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    for (int i = 0; i < 11; ++i) {
        valori_[i]->setText(ui::testoNumero(testi[static_cast<std::size_t>(i)]));
        if (i != 10)
            colora(valori_[i], colore);
    }
}

// Each reading picks k = 0 for summer or 2 for winter: row k takes PMV, row k+1 PPD, and the PMV
// row's unit shows the clo. Example: one winter reading sets only mostrate[1], so rows 2-3 are
// shown and 0-1 hidden. A second reading of the same season overwrites the first.
void TFormDisplay::mostraComfort(const std::vector<LetturaComfort>& letture) {
    bool mostrate[2] = {false, false};
    for (const LetturaComfort& l : letture) {
        const std::size_t k = l.inverno ? 2 : 0;
        mostrate[l.inverno ? 1 : 0] = true;
        comfortUnita_[k]->setText(QStringLiteral("[clo ") +
                                  ui::testoNumero(FloatToStrFixed(l.clo, 15, 1)) +
                                  QStringLiteral("]"));
        // A failed result shows "-" in both rows and, through the colour test below, grays them
        // too.
        const bool ok = l.risultato.ok;
        comfortValori_[k]->setText(ok ? ui::testoNumero(FloatToStrFixed(l.risultato.pmv, 15, 2))
                                      : QStringLiteral("-"));
        comfortValori_[k + 1]->setText(ok ? ui::testoNumero(FloatToStrFixed(l.risultato.ppd, 15, 1))
                                          : QStringLiteral("-"));
        // Outside the model's validity the figures are shown gray.
        const QColor c =
            ok && l.risultato.warnings.empty() ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
        colora(comfortValori_[k], c);
        colora(comfortValori_[k + 1], c);
        // The comfort category is given only as the PMV row's tooltip.
        const QString categoria = QStringLiteral("Categoria ") +
                                  QString::fromStdString(categoryName(l.risultato.category));
        comfortValori_[k]->setToolTip(categoria);
    }
    // i / 2 maps rows 0 and 1 to the summer flag and rows 2 and 3 to the winter flag. Hidden rows
    // keep their old text.
    for (std::size_t i = 0; i < 4; ++i)
        for (QLabel* l : {comfortDidascalie_[i], comfortUnita_[i], comfortValori_[i]})
            l->setVisible(mostrate[i / 2]);
}

// isVisibleTo(this) rather than isVisible, so rows shown by mostraComfort still report their text
// while the window itself is hidden.
QString TFormDisplay::valoreComfort(int riga) const {
    const QLabel* l = comfortValori_[static_cast<std::size_t>(riga)];
    return l->isVisibleTo(this) ? l->text() : QString();
}

// Reads back the colour colora set; riga must be 0..10, since std::array indexing is unchecked.
QColor TFormDisplay::colore(int riga) const {
    return valori_[static_cast<std::size_t>(riga)]->palette().color(QPalette::WindowText);
}

QString TFormDisplay::valore(int riga) const {
    return valori_[static_cast<std::size_t>(riga)]->text();
}

// A cancelled dialog returns an invalid colour, and the background then stays as it was.
void TFormDisplay::PopupColoreClick() {
    const QColor c = QColorDialog::getColor(palette().color(QPalette::Window), this);
    if (!c.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

// Starts from the first caption's font and applies the choice only to the eleven captions, not to
// units, values or comfort rows.
void TFormDisplay::PopupFontClick() {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, didascalie_[0]->font(), this);
    if (!ok)
        return;
    for (QLabel* l : didascalie_)
        l->setFont(f);
}

} // namespace tarvelo
