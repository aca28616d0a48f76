// "Coordinate": the floating read-out of the air state under the mouse.
#pragma once

#include "chart/comfort_overlay.h"
#include "chart/diagram_view.h"

#include <QWidget>

#include <array>

class QLabel;

namespace tarvelo {

class TFormDisplay : public QWidget {
  public:
    explicit TFormDisplay(QWidget* parent = nullptr);

    // Fills the eleven values; gray above saturation (Psat keeps its colour).
    void mostra(const LetturaStato& s);
    // PMV and PPD of the state for each comfort zone shown; no rows when
    // none is.
    void mostraComfort(const std::vector<LetturaComfort>& letture);
    QString valore(int riga) const;
    // PMV (0) and PPD (1) of the summer zone, of the winter one (2, 3);
    // empty while the row is not shown.
    QString valoreComfort(int riga) const;
    QColor colore(int riga) const;

  private:
    void PopupColoreClick();
    void PopupFontClick();

    std::array<QLabel*, 11> didascalie_{};
    std::array<QLabel*, 11> valori_{};
    // PMV and PPD of the summer and of the winter zone, shown only with it.
    std::array<QLabel*, 4> comfortDidascalie_{}, comfortUnita_{}, comfortValori_{};
};

} // namespace tarvelo
