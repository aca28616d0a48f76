// The year's running settings in "Dati climatici": the days and hours the
// unit runs and the part-load control, as the open work stores them.
#pragma once

#include "climate/operating_hours.h"

#include <QGroupBox>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace tarvelo {

class BoxFunzionamento : public QGroupBox {
  public:
    explicit BoxFunzionamento(QWidget* parent = nullptr);

    void imposta(const OrarioImpianto& o, bool regolazione, double UAkWK);
    OrarioImpianto orario() const;
    bool regolazione() const;
    // Empty when the hours and days can run, otherwise why not.
    std::string verifica() const;

    QSpinBox* oraInizio() const { return oraInizio_; }
    QSpinBox* oraFine() const { return oraFine_; }
    QComboBox* giornoInizio() const { return giornoInizio_; }
    QComboBox* giornoFine() const { return giornoFine_; }
    QCheckBox* sceltaRegolazione() const { return regolazione_; }

  private:
    QSpinBox *oraInizio_ = nullptr, *oraFine_ = nullptr;
    QComboBox *giornoInizio_ = nullptr, *giornoFine_ = nullptr;
    QCheckBox* regolazione_ = nullptr;
    QLabel* ua_ = nullptr;
};

} // namespace tarvelo
