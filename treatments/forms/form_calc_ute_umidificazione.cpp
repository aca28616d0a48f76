// The adiabatic humidifier's outlet on the humidification page: typed as
// x2 (modoUmidificazione 0, every older work) or set by the saturation
// efficiency ε in fsDato (modoUmidificazione 1), the outlet's x then being
// the result that the x2 field shows after "Calcola". The steam humidifier
// always takes x2.
#include "treatments/forms/form_calc_ute.h"

#include "ui/masked_field.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvelo {

void TFormCalcUte::creaUscitaUmidificatore(QWidget* pagina, QVBoxLayout* v) {
    auto* box = new QGroupBox(QStringLiteral("Uscita data da (umidificazione adiabatica)"), pagina);
    box->setObjectName(QStringLiteral("grpUscita_3"));
    box->setToolTip(QStringLiteral("L'umidificatore adiabatico si può fissare con l'umidità "
                                   "specifica d'uscita x₂ o con la sua efficienza di saturazione "
                                   "ε; con il vapore si dà sempre x₂"));
    auto* h = new QHBoxLayout(box);
    umi_.modo = new QButtonGroup(this);
    umi_.daX = new QRadioButton(QStringLiteral("umidità x₂"), box);
    umi_.daX->setObjectName(QStringLiteral("radUscita_3_0"));
    umi_.daX->setAccessibleName(QStringLiteral("Uscita data dall'umidità specifica x₂"));
    umi_.daX->setToolTip(QStringLiteral("Si scrive l'umidità specifica d'uscita x₂ [g/kg]"));
    umi_.daEfficienza = new QRadioButton(QStringLiteral("efficienza di saturazione ε"), box);
    umi_.daEfficienza->setObjectName(QStringLiteral("radUscita_3_1"));
    umi_.daEfficienza->setAccessibleName(
        QStringLiteral("Uscita data dall'efficienza di saturazione ε"));
    umi_.daEfficienza->setToolTip(
        QStringLiteral("Raffreddamento evaporativo diretto: l'uscita sta lungo la trasformazione "
                       "dell'umidificatore, a ε della distanza fra l'ingresso e la saturazione; "
                       "x₂ è calcolata"));
    umi_.modo->addButton(umi_.daX, 0);
    umi_.modo->addButton(umi_.daEfficienza, 1);
    umi_.efficienza = new ui::CampoMaschera("##.###", box);
    umi_.efficienza->setObjectName(QStringLiteral("fldEps_3"));
    umi_.efficienza->setAccessibleName(QStringLiteral("ε, efficienza di saturazione (0–1)"));
    umi_.efficienza->setToolTip(QStringLiteral(
        "Efficienza di saturazione ε da 0 a 1: (x₂ − x₁)/(xs − x₁), xs dove la trasformazione "
        "incontra la saturazione; un pacco evaporativo dà tipicamente 0,7–0,95"));
    umi_.efficienza->setMaximumWidth(70);
    umi_.lbEfficienza = new QLabel(QStringLiteral("ε (0–1)"), box);
    umi_.lbEfficienza->setBuddy(umi_.efficienza);
    h->addWidget(umi_.daX);
    h->addWidget(umi_.daEfficienza);
    h->addSpacing(12);
    h->addWidget(umi_.lbEfficienza);
    h->addWidget(umi_.efficienza);
    h->addStretch();
    v->addWidget(box);
    // Toggled, not clicked: a mode chosen from the keyboard or by an
    // assistive tool enables the fields the same way.
    connect(umi_.modo, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
        if (!acceso || mostrando_)
            return;
        aggiornaUscitaUmidificatore();
        fld_Change();
    });
    // Steam takes x2 whatever the choice: the choice follows water or steam.
    connect(radTempVapAcq_3, &QButtonGroup::idToggled, this, [this](int, bool acceso) {
        if (acceso && !mostrando_)
            aggiornaUscitaUmidificatore();
    });
}

void TFormCalcUte::mostraUscitaUmidificatore() {
    const TDatiTrattamento& d = editor_.trattamento().Dati;
    (d.modoUmidificazione == 1 ? umi_.daEfficienza : umi_.daX)->setChecked(true);
    umi_.efficienza->setValore(d.fsDato);
}

void TFormCalcUte::aggiornaUscitaUmidificatore() {
    const bool adiabatica = radTempVapAcq_3->checkedId() != 1;
    const bool daEfficienza = adiabatica && umi_.modo->checkedId() == 1;
    for (QWidget* w : {static_cast<QWidget*>(umi_.daX), static_cast<QWidget*>(umi_.daEfficienza)})
        w->setEnabled(adiabatica);
    umi_.efficienza->setEnabled(daEfficienza);
    umi_.lbEfficienza->setEnabled(daEfficienza);
    // The outlet's x is then the result: shown, not typed.
    CampiPunto& uscita = punti_[PagUmid][1];
    const bool collegato = editor_.trattamento().Dati.Collega[1] != -1;
    uscita.secondo->setEnabled(!collegato && !daEfficienza);
    uscita.secondo->setToolTip(
        daEfficienza ? QStringLiteral("Calcolata dall'efficienza di saturazione con «Calcola»")
                     : QString());
}

void TFormCalcUte::leggiUscitaUmidificatore() {
    TDatiTrattamento& d = editor_.trattamento().Dati;
    d.modoUmidificazione = umi_.modo->checkedId() == 1 ? 1 : 0;
    // Untouched, ε keeps the stored value rather than its rounded text.
    if (umi_.efficienza->isModified())
        d.fsDato = umi_.efficienza->valoreOr(d.fsDato);
}

} // namespace tarvelo
