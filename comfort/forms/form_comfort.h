// "Comfort": the occupants, the room, the category and the humidity limits
// of the comfort zones, and which zones the chart shows. The settings are
// checked before the dialog closes: values out of range, and zones that
// the limits leave empty at the chart's pressure, are named and kept for
// correcting.
#pragma once

#include "comfort/comfort_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace tarvelo {

namespace ui {
class CampoMaschera;
}

class TFormComfort : public QDialog {
  public:
    TFormComfort(const ComfortSettings& s, double patm, QWidget* parent = nullptr);

    // The settings as typed (valid once the dialog is accepted).
    ComfortSettings settings() const;
    // The first fault of what is typed, in Italian; empty when it is sound.
    std::string verifica() const;
    void accept() override;

  private:
    double patm_;
    ui::CampoMaschera *met_, *cloEstate_, *cloInverno_, *velocita_, *deltaRadiante_;
    ui::CampoMaschera *xMin_, *xMax_, *urMin_, *urMax_;
    QComboBox* categoria_;
    QCheckBox *zonaEstate_, *zonaInverno_;
};

} // namespace tarvelo
