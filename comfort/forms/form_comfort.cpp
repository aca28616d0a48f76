/*
 * Builds the comfort dialog from a ComfortSettings and turns the typed fields back into one. The
 * constructor lays out three groups (occupants and room, humidity limits, zones shown) and fills
 * every field from the settings. settings() reads the fields back, and verifica() checks that
 * result before accept() lets the dialog close. Humidity ratios are shown in g/kg but kept in
 * kg/kg, so they are multiplied by 1000 on the way in and divided by 1000 on the way out. The
 * chart pressure passed in is kept only to build the zone requests that verifica() tests.
 */
#include "comfort/forms/form_comfort.h"

#include "comfort/comfort_zone.h"
#include "ui/help_window.h"
#include "ui/masked_field.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace tarvelo {

namespace {

// A masked input with the given mask and object name, capped at 90 pixels wide and owned by the
// given parent.
ui::CampoMaschera* campo(const char* maschera, const char* nome, QWidget* parent) {
    auto* c = new ui::CampoMaschera(maschera, parent);
    c->setObjectName(QString::fromUtf8(nome));
    c->setMaximumWidth(90);
    return c;
}

// The label is parented to the field's own parent, the group box, and made the field's buddy so
// its & mnemonic moves focus to the field. The accessible name is the label text without the &, so
// "&Attività [met]" becomes "Attività [met]".
void riga(QFormLayout* f, const char* etichetta, QWidget* campo) {
    auto* l = new QLabel(QString::fromUtf8(etichetta), campo->parentWidget());
    l->setBuddy(campo);
    campo->setAccessibleName(l->text().remove(QLatin1Char('&')));
    f->addRow(l, campo);
}

} // namespace

TFormComfort::TFormComfort(const ComfortSettings& s, double patm, QWidget* parent)
    : QDialog(parent), patm_(patm) {
    setObjectName(QStringLiteral("FormComfort"));
    setWindowTitle(QStringLiteral("Comfort"));

    auto* persone = new QGroupBox(QStringLiteral("Occupanti e ambiente (ISO 7730)"), this);
    met_ = campo("##.##", "fldMet", persone);
    cloEstate_ = campo("#.##", "fldCloEstate", persone);
    cloInverno_ = campo("#.##", "fldCloInverno", persone);
    velocita_ = campo("#.##", "fldVelocita", persone);
    deltaRadiante_ = campo("-##.#", "fldDeltaRadiante", persone);
    categoria_ = new QComboBox(persone);
    categoria_->setObjectName(QStringLiteral("cbCategoria"));
    categoria_->addItems({QStringLiteral("I  (|PMV| ≤ 0,2)"), QStringLiteral("II  (|PMV| ≤ 0,5)"),
                          QStringLiteral("III  (|PMV| ≤ 0,7)")});
    auto* f1 = new QFormLayout(persone);
    riga(f1, "&Attività [met]", met_);
    riga(f1, "Vestiario &estivo [clo]", cloEstate_);
    riga(f1, "Vestiario &invernale [clo]", cloInverno_);
    riga(f1, "&Velocità dell'aria [m/s]", velocita_);
    riga(f1, "Temperatura radiante − aria [&K]", deltaRadiante_);
    riga(f1, "&Categoria", categoria_);

    auto* umidita = new QGroupBox(QStringLiteral("Limiti di umidità della zona"), this);
    xMin_ = campo("##.#", "fldXMin", umidita);
    xMax_ = campo("##.#", "fldXMax", umidita);
    urMin_ = campo("###", "fldURMin", umidita);
    urMax_ = campo("###", "fldURMax", umidita);
    auto* f2 = new QFormLayout(umidita);
    riga(f2, "Titolo mi&nimo [g/kg]", xMin_);
    riga(f2, "Titolo ma&ssimo [g/kg]", xMax_);
    riga(f2, "UR minima [%] (vuota: nessun limite)", urMin_);
    riga(f2, "UR massima [%] (vuota: nessun limite)", urMax_);

    auto* mostra = new QGroupBox(QStringLiteral("Zone sul diagramma"), this);
    zonaEstate_ = new QCheckBox(QStringLiteral("Zona estiva"), mostra);
    zonaEstate_->setObjectName(QStringLiteral("ckZonaEstate"));
    zonaInverno_ = new QCheckBox(QStringLiteral("Zona invernale"), mostra);
    zonaInverno_->setObjectName(QStringLiteral("ckZonaInverno"));
    auto* v = new QVBoxLayout(mostra);
    v->addWidget(zonaEstate_);
    v->addWidget(zonaInverno_);

    met_->setValore(s.met);
    cloEstate_->setValore(s.cloSummer);
    cloInverno_->setValore(s.cloWinter);
    velocita_->setValore(s.airSpeed);
    deltaRadiante_->setValore(s.radiantOffset);
    categoria_->setCurrentIndex(s.category == ComfortCategory::I     ? 0
                                : s.category == ComfortCategory::III ? 2
                                                                     : 1);
    // The fields show g/kg, so an xMax of 0.012 kg/kg appears as 12.
    xMin_->setValore(s.humidity.xMin * 1000);
    xMax_->setValore(s.humidity.xMax * 1000);
    // An unset relative-humidity bound leaves its field blank, which settings() reads back as no
    // bound.
    if (s.humidity.URMin)
        urMin_->setValore(*s.humidity.URMin);
    if (s.humidity.URMax)
        urMax_->setValore(*s.humidity.URMax);
    zonaEstate_->setChecked(s.showSummer);
    zonaInverno_->setChecked(s.showWinter);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addButton(QStringLiteral("&Aiuto"), QDialogButtonBox::HelpRole)
        ->setObjectName(QStringLiteral("HelpBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Help button and the key set by ui::tastoAiuto open the same help context.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ui::apriAiuto(ui::ContestoComfort, this); });
    ui::tastoAiuto(this, [this] { ui::apriAiuto(ui::ContestoComfort, this); });

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(persone);
    tutto->addWidget(umidita);
    tutto->addWidget(mostra);
    tutto->addWidget(buttons);
}

ComfortSettings TFormComfort::settings() const {
    ComfortSettings s;
    // An empty or unreadable field is not a number: verifica names it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.met = met_->valoreOr(nan);
    s.cloSummer = cloEstate_->valoreOr(nan);
    s.cloWinter = cloInverno_->valoreOr(nan);
    s.airSpeed = velocita_->valoreOr(nan);
    s.radiantOffset = deltaRadiante_->valoreOr(nan);
    static constexpr ComfortCategory categorie[] = {ComfortCategory::I, ComfortCategory::II,
                                                    ComfortCategory::III};
    s.category = categorie[std::clamp(categoria_->currentIndex(), 0, 2)];
    // An empty xMin field means no lower bound, 0 kg/kg, whereas an empty xMax field becomes NaN
    // for the checks to report. A value of 5 typed in the field gives 0.005 kg/kg.
    s.humidity.xMin = xMin_->text().trimmed().isEmpty() ? 0.0 : xMin_->valoreOr(nan) / 1000;
    s.humidity.xMax = xMax_->valoreOr(nan) / 1000;
    // A blank relative-humidity field leaves the optional unset; a field that is not blank but
    // unreadable stores NaN, which is passed on to the checks.
    if (!urMin_->text().trimmed().isEmpty())
        s.humidity.URMin = urMin_->valoreOr(nan);
    if (!urMax_->text().trimmed().isEmpty())
        s.humidity.URMax = urMax_->valoreOr(nan);
    s.showSummer = zonaEstate_->isChecked();
    s.showWinter = zonaInverno_->isChecked();
    return s;
}

// The general settings check runs first. Then, for each zone that shownZoneRequests builds at the
// chart pressure, the request is checked and the zone computed, and the first message found is
// returned. With no zone shown, only the settings are checked.
std::string TFormComfort::verifica() const {
    const ComfortSettings s = settings();
    if (std::string e = checkComfortSettings(s); !e.empty())
        return e;
    // A zone the limits leave empty would show nothing: say why instead.
    for (const ZoneRequest& r : shownZoneRequests(s, patm_)) {
        if (std::string e = checkZoneRequest(r); !e.empty())
            return e;
        if (const ComfortZone z = comfortZone(r); z.empty())
            return z.error.empty() ? std::string("La zona di comfort è vuota") : z.error;
    }
    return {};
}

// When the check fails, a warning is shown and the method returns without closing, so the dialog
// stays open with the typed values for correcting.
void TFormComfort::accept() {
    if (const std::string e = verifica(); !e.empty()) {
        ui::avverte(this, QStringLiteral("Comfort"), QString::fromStdString(e));
        return;
    }
    QDialog::accept();
}

} // namespace tarvelo
