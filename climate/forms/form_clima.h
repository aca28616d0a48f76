// "Dati climatici": a climate year read from a file, with its site, the
// records used and left out, the design conditions and the months as tables
// and plots. A design row can become the open plant work's outdoor state,
// and the open plant work can be run through the year ("Impianto
// nell'anno").
#pragma once

#include "climate/climate_overlay.h"
#include "climate/design_values.h"
#include "climate/monthly_table.h"
#include "climate/year_balance.h"
#include "comfort/comfort_settings.h"
#include "document/check_limits.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;

namespace tarvelo {

struct ServiziClima {
    // Empty when a plant work (A..F) is open and calculated, otherwise why
    // the buttons that need one are disabled.
    std::function<std::string()> motivoSenzaImpianto;
    // The open plant work designed for this outdoor state (°C, % at the
    // pressure of the work's chart: the window turns the design row's
    // humidity ratio into it).
    std::function<void(double tbs, double UR)> usaCondizioneEsterna;
    // The open plant work's scheme, ready for the year; its `patm` is the
    // pressure the work is calculated at.
    std::function<SchemaAnnuale()> schema;
    const LimitiVerifiche* limiti = nullptr;
    const ComfortSettings* comfort = nullptr; // the room judged in the CSV's checks
    // Density or dots on the diagram.
    std::function<void(ModoClima)> cambiaModo;
    // The year in use changed (suspicious records left out or taken back):
    // the diagram draws it.
    std::function<void(std::shared_ptr<const AnnoClimatico>)> cambiaAnno;
    // The running hours and days and the part-load control chosen for the
    // year, kept in the open work's year settings.
    std::function<void(const OrarioImpianto&, bool regolazione)> salvaFunzionamento;
};

class BoxFunzionamento;

class TFormImpiantoAnno;

class TFormClima : public QDialog {
  public:
    TFormClima(std::shared_ptr<const AnnoClimatico> anno, const std::string& nomeFile,
               ServiziClima servizi, QWidget* parent = nullptr);
    ~TFormClima() override;

    // The buttons that need a plant work follow the document.
    void aggiornaImpianto();
    void usaCondizioneSelezionata();
    void eseguiImpianto();
    // Leaves the suspicious records out of every figure, or takes them back.
    void escludiSospetti(bool esclusi);

    // The year as read, and as used (without its suspicious records when
    // the user leaves them out).
    const AnnoClimatico& anno() const { return *anno_; }
    const AnnoClimatico& annoUsato() const { return *annoUsato_; }
    const ValoriProgetto& progetto() const { return progetto_; }
    const std::vector<CondizioneProgetto>& condizioni() const { return condizioni_; }
    QTableWidget* tabellaProgetto() const { return tabProgetto_; }
    QTableWidget* tabellaMesi() const { return tabMesi_; }
    QPushButton* bottoneUsa() const { return usa_; }
    QPushButton* bottoneImpianto() const { return esegui_; }
    QCheckBox* sceltaSospetti() const { return escludiSospetti_; }
    QTableWidget* tabellaSospetti() const { return tabSospetti_; }
    QLabel* notaCondizione() const { return notaCondizione_; }
    QComboBox* sceltaModo() const { return modo_; }
    QChartView* graficoMesi() const { return graficoMesi_; }
    QChartView* graficoFrequenze() const { return graficoFrequenze_; }
    TFormImpiantoAnno* impiantoAnno() const { return impiantoAnno_; }
    BoxFunzionamento* funzionamento() const { return funzionamento_; }

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void mostraAnno();
    void riempiProgetto();
    void riempiSospetti();

    std::shared_ptr<const AnnoClimatico> anno_, annoUsato_;
    std::string nomeFile_;
    ServiziClima servizi_;
    ValoriProgetto progetto_;
    std::vector<CondizioneProgetto> condizioni_;
    std::array<Mese, 12> mesi_{};
    QTableWidget *tabProgetto_ = nullptr, *tabMesi_ = nullptr, *tabSospetti_ = nullptr;
    QPushButton *usa_ = nullptr, *esegui_ = nullptr;
    QLabel *sito_ = nullptr, *notaCondizione_ = nullptr;
    QCheckBox* escludiSospetti_ = nullptr;
    QComboBox* modo_ = nullptr;
    QChartView *graficoMesi_ = nullptr, *graficoFrequenze_ = nullptr;
    TFormImpiantoAnno* impiantoAnno_ = nullptr;
    BoxFunzionamento* funzionamento_ = nullptr;
    // The work's settings last shown: the box follows the work when they
    // change there, and keeps what the user set otherwise.
    OrarioImpianto orarioMostrato_{-1, -1, -1, -1};
    bool regolazioneMostrata_ = false;
    double UAMostrato_ = 0;
};

// "Impianto nell'anno": what the open plant work does over the year, with
// the rows of the CSV kept for "Salva CSV ...".
class TFormImpiantoAnno : public QDialog {
  public:
    TFormImpiantoAnno(const BilancioAnnuale& b, std::string csv, QWidget* parent = nullptr);

    const BilancioAnnuale& bilancio() const { return b_; }
    QLabel* conteggi() const { return conteggi_; }
    QTableWidget* tabellaErrori() const { return tabErrori_; }
    QTableWidget* tabellaEnergia() const { return tabEnergia_; }
    QTableWidget* tabellaMesi() const { return tabMesi_; }
    QTableWidget* tabellaModi() const { return tabModi_; }
    QChartView* grafico() const { return grafico_; }
    // Writes the CSV to `path` (atomically); empty when done, else why not.
    std::string salvaCsv(const std::string& path) const;

  private:
    BilancioAnnuale b_;
    std::string csv_;
    QLabel* conteggi_ = nullptr;
    QTableWidget *tabErrori_ = nullptr, *tabEnergia_ = nullptr, *tabMesi_ = nullptr,
                 *tabModi_ = nullptr;
    QChartView* grafico_ = nullptr;
};

// A number as the windows show it: the locale's separator, "-" for NaN.
QString numeroClima(double v, int decimali);

} // namespace tarvelo
