// The main window: a small always-on-top window with the menus and the
// toolbar that reach every command; the work is done in the windows it
// opens, which it arranges once by screen size.
#pragma once

#include "app/forms/session.h"
#include "app/forms/window_layout.h"
#include "chart/comfort_overlay.h"
#include "ui/qt_document_ui.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tarvelo {

class TFormCalcAuto1;
class TFormCalcUte;
class TFormCondizioniPunti;
class TFormDiagramma;
class TFormDisplay;
class TFormToolTrattamenti;
class TFormVediFile;
class TFormClima;
class SovrapposizioneClima;

class TFormMain : public QMainWindow {
  public:
    explicit TFormMain(Sessione& sessione);
    ~TFormMain() override;

    TFormDiagramma* diagramma() const { return diagramma_; }
    TFormDisplay* coordinate() const { return display_; }
    TFormToolTrattamenti* palette() const { return palette_; }
    TFormCondizioniPunti* tabellaPunti() const { return tabellaPunti_; }
    TFormVediFile* dettaglio() const { return dettaglio_; }
    TFormCalcAuto1* dialogoImpianto() const { return impianto_; }
    QLineEdit* editChart() const { return editChart_; }
    QAction* azioneRevisione() const { return revisione_; }
    ui::QtDocumentUi& documentUi() { return docUi_; }

    // Window arrangement by screen width, done at the first activation.
    void disponiFinestre(const QRect& schermo);

    // Commands.
    void Nuovo();
    void Apri();
    void apriFile(const std::string& path);
    // The work named on the command line: opened once the windows have
    // been arranged at the first activation.
    void apriAllAvvio(const std::string& path);
    void Salva();
    void SalvaConNome();
    void Descrizione();
    void Stampa();
    void GeneraChart();
    void SelezionaChart();
    void Calcolatrice();
    void SalvaDefault();
    // "Comfort ...": the comfort settings, kept in the folder file.
    void Comfort();
    void mostraZonaComfort(bool inverno, bool on);
    void Ridisegna();
    void Coordinate();
    // "&1. Miscela" ... "&6. Unione": a new sequence of manual treatments.
    void Trattamento(int tag);
    // The treatment dialog on kind code 1..6 or 0 (revision); true when the
    // user ended the sequence.
    bool ApriTrattamenti(int codice);
    void Revisione();
    // "&A." ... "&F." and the palette's plant buttons: a Tag 0..5 becomes
    // TipoImpianto; any other opens the dialog on the configuration stored.
    void Impianto(int tag);
    void ApriImpianto(bool revisione, int tipo = -1);
    void GalleriaTrattamenti();
    void CondizioniPunti();
    void DettaglioCalcolo();
    // The points table and the detail, when they exist, from the work.
    void aggiornaFinestre();

    // "Apri dati climatici ...": the file dialog, then apriDatiClimatici.
    void ApriDatiClimatici();
    // A climate file read into the "Dati climatici" window and over the
    // diagram; false (and the reader's message shown) when it cannot be.
    bool apriDatiClimatici(const std::string& path);
    TFormClima* finestraClima() const { return finestraClima_; }
    QAction* azioneClima() const { return mostraClima_; }
    // The open plant work designed for another outdoor state; Ctrl+Z
    // gives back the one before.
    void usaCondizioneEsterna(double tbs, double UR);

    void Annulla();
    void Ripeti();
    void aggiornaEditChart();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void creaMenu();
    // A standard shortcut, also active in the diagram window.
    void scorciatoia(QAction* azione, const QKeySequence& tasto);
    void creaToolbar();
    QToolButton* bottone(const char* nome, int x, int y, const QString& testo, const QString& hint,
                         void (TFormMain::*azione)(), int larghezza = 23);

    Sessione& s_;
    Documento& doc_;
    ui::QtDocumentUi docUi_;
    TFormDiagramma* diagramma_ = nullptr;
    TFormDisplay* display_ = nullptr;
    TFormToolTrattamenti* palette_ = nullptr;
    TFormCondizioniPunti* tabellaPunti_ = nullptr;
    TFormVediFile* dettaglio_ = nullptr;
    TFormCalcUte* dialogoTrattamenti_ = nullptr;
    TFormCalcAuto1* impianto_ = nullptr;
    // Where it was last left in this session; else beside the diagram when
    // there is room, else where it hides none of the main window and the
    // fewest points of the work (collocaAccanto).
    void collocaDialogo(QWidget* dialogo);
    // The place of a window the user may have moved, kept by its name for
    // the next time it opens, in this session and the next (the options
    // file, written when the program closes).
    void ricordaPosto(const QWidget* finestra);
    PostiFinestre posti_;
    // The chart's name in the toolbar as wide as it needs.
    void adattaToolbar();
    // After undo or redo: the views and the plant dialog follow the work.
    void dopoAnnullaRipeti();
    // The plant dialog hidden and freed.
    void chiudiImpianto();
    // After a chart change: a work calculated at another pressure is
    // pointed out, and recalculated at the new one if the user wants.
    void controllaPressione(double calcolata);
    QLineEdit* editChart_ = nullptr;
    QAction* revisione_ = nullptr;
    bool primaAttivazione_ = true;
    std::string fileAvvio_;
    // The windows placed around the diagram, once.
    void primaDisposizione();
    // The comfort settings in use, everywhere at once: session, folder
    // file, menu ticks, the zones on the diagram.
    void impostaComfort(const ComfortSettings& c);
    // What the diagram draws over the chart.
    void aggiornaSovrapposizioni();
    SovrapposizioneComfort comfort_;
    QMenu* visualizza_ = nullptr;
    QAction* zonaEstate_ = nullptr;
    QAction* zonaInverno_ = nullptr;
    // The climate year: its window and its overlay.
    std::unique_ptr<SovrapposizioneClima> clima_;
    TFormClima* finestraClima_ = nullptr;
    QAction* mostraClima_ = nullptr;
    bool monocromatico_ = true; // the sheet in black and white until "Colore" is ticked
    QList<QAction*> scorciatoie_;
};

} // namespace tarvelo
