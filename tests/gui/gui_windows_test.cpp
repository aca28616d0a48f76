// The desktop program's windows driven as a user drives them, on the
// off-screen platform.
#include "app/forms/form_calcolatrice.h"
#include "app/forms/main_window.h"
#include "app/forms/splash_about.h"
#include "app/forms/window_layout.h"
#include "chart/chart_file.h"
#include "chart/forms/form_chart_dialogs.h"
#include "chart/forms/form_diagramma.h"
#include "chart/forms/form_display.h"
#include "chart/forms/frm_interpola.h"
#include "chart/initial_chart.h"
#include "document/work_file.h"
#include "engine/moist_air.h"
#include "gui_support.h"
#include "plants/forms/form_calc_auto1.h"
#include "print/forms/form_intestazione.h"
#include "treatments/forms/form_tool_trattamenti.h"
#include "treatments/forms/form_vedi_file.h"
#include "ui/masked_field.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace tarvelo;

namespace {

// Runs `act` on the next modal dialog that opens, from the event loop.
void sulProssimoDialogo(std::function<void(QWidget*)> act) {
    // A QTimer polls every 20 ms for the active modal widget, because a modal dialog's exec()
    // blocks the caller until the dialog closes, so the answer can only come from the event loop
    // that exec() runs. Callers must therefore arm this before the call that opens the dialog. The
    // timer is parentless and keeps polling until a modal widget appears.
    auto* timer = new QTimer;
    timer->setInterval(20);
    // `act` is captured by value so it outlives the caller's frame; the timer is captured as a raw
    // pointer so it can stop and delete itself from inside its own slot.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping before `act` runs makes `act` run once only, so a dialog that `act` itself
            // opens is not caught by this same timer; nested dialogs need a second call.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, so every
// test begins on a freshly started main window over a data folder of its own.
class GuiWindows : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The window is built on `*s_` and refers to its settings and document, so every teardown here
    // resets `main_` before `s_`, and every start-up creates `s_` before `main_`.
    std::unique_ptr<Sessione> s_;
    std::unique_ptr<TFormMain> main_;

    // Incremented in init(), so successive tests use folders 1/, 2/, 3/ … under the temporary
    // directory and see none of each other's files or charts.
    int prova_ = 0; // each test starts on a data folder of its own
    // Always ends in a slash, so callers append names directly, as in dati() +
    // "lavori/comune.TRV".
    std::string dati() const {
        return dir_.path().toStdString() + "/" + std::to_string(prova_) + "/";
    }

    // Start-up as the program does it, on the data folder of the test.
    void avvia() {
        // QVERIFY in this void helper returns only from avvia(), not from the calling test, though
        // the failure is still recorded for that test.
        s_ = std::make_unique<Sessione>();
        s_->settings = TDriveMdl::crea(dati());
        bool creato = false;
        // Makes sure the initial chart exists in the archive before the defaults are read and the
        // document is built on them; the `creato` flag it sets is not used here.
        QVERIFY(assicuraChartIniziale(s_->settings, s_->misura, creato).ok);
        QVERIFY(s_->settings.archivio().leggiDefault(s_->defaults).ok);
        s_->documento = std::make_unique<Documento>(s_->settings, s_->defaults);
        // A fixed date keeps the work header the same from run to run.
        s_->documento->inizializzaTestata("10/12/2026");
        main_ = std::make_unique<TFormMain>(*s_);
        main_->show();
        // Waiting for exposure lets the tests read the diagram's view and geometry after the
        // window has actually been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(main_->diagramma()));
    }

    // The same start-up again over the same data folder, so anything the test saved there
    // (defaults, charts, works) is read back as at a real restart.
    void riavvia() {
        main_.reset();
        s_.reset();
        avvia();
    }

    // Answers the next message box and returns its text through `testo`.
    static void rispondi(QString* testo, QMessageBox::StandardButton bottone = QMessageBox::Ok) {
        sulProssimoDialogo([testo, bottone](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            if (testo)
                *testo = box->text();
            if (QAbstractButton* b = box->button(bottone))
                b->click();
            else
                box->accept();
        });
    }

  private slots:
    // Patm is a global pressure that some tests change through the altitude controls, so it is
    // reset before every test rather than left to the previous one.
    void init() {
        Patm = 101325;
        ++prova_;
        // The folder must exist before preparaCartellaDati fills it and before avvia() creates the
        // drive model on it.
        std::filesystem::create_directories(dati());
        std::vector<std::string> created;
        QVERIFY(preparaCartellaDati(dati(), created).ok);
        avvia();
    }

    void cleanup() {
        // A modified work makes the window ask whether to save (see
        // theSaveQuestionCanCancelTheCommand); clearing the flag keeps that question out of the
        // teardown, where no answer is armed.
        s_->documento->modificato = false;
        main_.reset();
        s_.reset();
    }

    // With no work opened, the start-up state is chart 1 ("Diagramma standard …") in the toolbar,
    // an unnamed file in the diagram's title, "Revisione" disabled and an "Ok" status on the
    // diagram.
    void startUpShowsTheDefaultChart() {
        QCOMPARE(main_->windowTitle(), QStringLiteral("TARVELO"));
        QVERIFY(main_->diagramma()->isVisible());
        QCOMPARE(main_->diagramma()->windowTitle(),
                 QStringLiteral("Diagramma psicrometrico: File: <senza nome>"));
        QVERIFY(main_->editChart()->text().startsWith(QStringLiteral("Diagramma standard")));
        QCOMPARE(s_->documento->lavoro.CodiceChart, 1);
        QVERIFY(!main_->azioneRevisione()->isEnabled());
        QCOMPARE(main_->diagramma()->statoTesto(), QStringLiteral("Ok"));
    }

    // Pressing on the chart fills the coordinate read-out with the air state under the pointer,
    // formatted with the decimal comma.
    void readOutFollowsTheMouse() {
        main_->Coordinate();
        TFormDisplay* display = main_->coordinate();
        QVERIFY(display);
        TFormDiagramma* d = main_->diagramma();
        const VistaDiagramma& v = d->vista();
        // The pixel is computed from the current view for 25 °C and x = 0.0098816 kg/kg, which the
        // read-out shows as 9,9 (g/kg, one decimal) with a relative humidity of 50.
        const QPoint at(v.X(25.0), v.Y(0.0098816));
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        // The program's Italian locale: a decimal comma.
        QCOMPARE(display->valore(0), QStringLiteral("25,0"));
        QCOMPARE(display->valore(2), QStringLiteral("9,9"));
        QCOMPARE(display->valore(4), QStringLiteral("50"));
        QCOMPARE(display->valore(6), QStringLiteral("1,165"));
        // This value is compared with a tolerance of 100 rather than as a string.
        QVERIFY(std::abs(display->valore(3).toDouble() - 50310) < 100);
        QTest::mouseRelease(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        // The release writes a trace file into the working directory; its first line carries the
        // pressed x pixel, e.g. "X =412" for a press at pixel 412.
        std::ifstream trace("TestGrave.txt");
        std::string line;
        std::getline(trace, line);
        QCOMPARE(QString::fromStdString(line).trimmed(), QStringLiteral("X =%1").arg(at.x()));
        // Outside the field nothing changes.
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(v.X(25.0), v.Y(0.0) + 5));
        // The second press lands five pixels below the x = 0 line, outside the field, so the
        // read-out keeps the values of the previous press.
        QCOMPARE(display->valore(0), QStringLiteral("25,0"));
        // Above saturation the values turn gray (hexadecimal 80 80 80).
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(v.X(10.0), v.Y(0.02)));
        // At 10 °C, x = 0.02 kg/kg lies above the saturation curve, so the state values are drawn
        // gray while the saturation pressure at index 10 stays white.
        QCOMPARE(display->colore(0), QColor(0x80, 0x80, 0x80));
        QCOMPARE(display->colore(10), QColor(Qt::white)); // Psat keeps its colour
    }

    // The read-out converts pixels with the view the picture was painted with, not the one a
    // resize has already computed.
    void theReadOutReadsTheChartOnScreen() {
        // After a resize the chart is fitted to the window at once, and
        // painted a moment later: a press in between reads the picture the
        // user pointed at, not the new scale.
        main_->Coordinate();
        TFormDisplay* display = main_->coordinate();
        TFormDiagramma* d = main_->diagramma();
        // The repaint puts the current view on screen so that `prima` is the scale the user is
        // looking at.
        d->paintASHRAE()->repaint();
        const VistaDiagramma prima = d->vista();
        const QPoint at(prima.X(25.0), prima.Y(0.0107));
        // The window grows by 300 × 200 px, and adatta() refits the view at once, changing the
        // horizontal scale before anything is painted.
        d->resize(d->width() + 300, d->height() + 200);
        QVERIFY(d->adatta());
        QVERIFY(d->vista().sx != prima.sx);
        // The pixel was computed with the old scale; it still reads 25 °C and 10,7 g/kg (x =
        // 0.0107), showing the on-screen view was used.
        d->PaintASHRAEMouseDown(Qt::LeftButton, at.x(), at.y());
        QCOMPARE(display->valore(0), QStringLiteral("25,0"));
        QCOMPARE(display->valore(2), QStringLiteral("10,7"));
        d->PaintASHRAEMouseUp(Qt::LeftButton, at.x(), at.y());
        // Once painted, the new scale is the one read.
        d->paintASHRAE()->repaint();
        const VistaDiagramma& dopo = d->vista();
        d->PaintASHRAEMouseDown(Qt::LeftButton, dopo.X(30.0), dopo.Y(0.012));
        QCOMPARE(display->valore(0), QStringLiteral("30,0"));
        d->PaintASHRAEMouseUp(Qt::LeftButton, dopo.X(30.0), dopo.Y(0.012));
    }

    void calculatorEdgeCases() {
        // Saved so the end of the test can check that Cancel puts the global pressure back.
        const double before = Patm;
        TFormCalcolatriceAria calc(0, 25, 23, 0.01, 0.5);
        // At 25 °C and 50 % relative humidity the computed row gives x 9,9 g/kg, enthalpy 50,310
        // and dew point 13,9, among others, all with the decimal comma.
        QCOMPARE(calc.valore(2), QStringLiteral("9,9"));
        QCOMPARE(calc.valore(3), QStringLiteral("50,310"));
        QCOMPARE(calc.valore(1), QStringLiteral("17,9"));
        QCOMPARE(calc.valore(5), QStringLiteral("13,9"));
        QCOMPARE(calc.valore(6), QStringLiteral("1,165"));
        QCOMPARE(calc.valore(7), QStringLiteral("1,177"));
        QCOMPARE(calc.valore(8), QStringLiteral("0,858"));
        QCOMPARE(calc.valore(9), QStringLiteral("1585"));
        QCOMPARE(calc.valore(10), QStringLiteral("3169"));
        // Switching modes carries the values: back and forth, the same state.
        calc.radInputClick(2);
        calc.radInputClick(3);
        calc.radInputClick(0);
        QCOMPARE(calc.valore(2), QStringLiteral("9,9"));
        QCOMPARE(calc.valore(4), QStringLiteral("50"));
        // UR 0: x 0 and the dew point of dry air shown as it is.
        calc.fld2()->selectAll();
        QTest::keyClicks(calc.fld2(), QStringLiteral("0"));
        calc.BtnCalcolaClick();
        QCOMPARE(calc.valore(2), QStringLiteral("0,0"));
        // With relative humidity 0, x becomes 0,0 and the dew point of dry air is displayed as
        // -999,0.
        QCOMPARE(calc.valore(5), QStringLiteral("-999,0"));
        // The altitude moves the pressure while open; Cancel puts it back.
        calc.frame()->trackBar()->setValue(2000); // 1000 m
        QCOMPARE(Patm, 89874.0);
        // reject() restores the Patm held when the calculator was opened.
        calc.reject();
        QCOMPARE(Patm, before);
    }

    void calculatorEnterAndImpossibleStates() {
        // Enter moves to the next field whatever the option says.
        s_->settings.varie.EmulazioneDosInvio = false;
        TFormCalcolatriceAria calc(3, 25, 20, 0.01, 0.5);
        calc.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calc));
        calc.fld1()->setFocus();
        // Return in the first field moves focus to the second and does not accept the dialog.
        QTest::keyClick(calc.fld1(), Qt::Key_Return);
        QVERIFY(calc.isVisible());
        QCOMPARE(calc.focusWidget(), calc.fld2());

        // 25 °C with 10 kJ/kg: no such air. The message in red, no values,
        // nothing to hand back.
        calc.fld2()->selectAll();
        QTest::keyClicks(calc.fld2(), QStringLiteral("10"));
        // An enthalpy of 10 kJ/kg at 25 °C is below that of dry air at that temperature, so the
        // state is refused: red message, all 11 values empty, OK disabled.
        calc.BtnCalcolaClick();
        QVERIFY2(calc.messaggio().contains(QStringLiteral("Stato impossibile")),
                 qPrintable(calc.messaggio()));
        for (int i = 0; i < 11; ++i)
            QVERIFY(calc.valore(i).isEmpty());
        QVERIFY(!calc.okBtn()->isEnabled());
        // accept() on an impossible state leaves the dialog open.
        calc.accept();
        QVERIFY(calc.isVisible());
        // Supersaturated air (wet bulb above dry bulb) keeps its values,
        // with the warning beside them.
        calc.radInputClick(1);
        calc.fld1()->setText(QStringLiteral("20"));
        calc.fld2()->setText(QStringLiteral("25"));
        calc.BtnCalcolaClick();
        QVERIFY2(calc.messaggio().contains(QStringLiteral("Aria soprassatura")),
                 qPrintable(calc.messaggio()));
        QVERIFY(!calc.valore(2).isEmpty());
        QVERIFY(calc.okBtn()->isEnabled());
        // A plain state clears the message.
        calc.fld2()->setText(QStringLiteral("15"));
        calc.BtnCalcolaClick();
        QVERIFY(calc.messaggio().isEmpty());
        // "Riporta" takes the fields as they stand, not the last "Calcola".
        calc.fld2()->setText(QStringLiteral("-50"));
        calc.accept();
        QVERIFY(calc.isVisible());
        QVERIFY(!calc.messaggio().isEmpty());
        calc.reject();
    }

    // The frame keeps pressure, altitude and track bar in step: setting a pressure derives an
    // altitude, and a typed or slid altitude derives the pressure.
    void altitudeFrame() {
        TFrmInterpola f;
        f.impostaPressione(101325);
        QCOMPARE(f.altitudine(), 0);
        // At standard pressure the altitude is 0 and the track bar sits at 3000.
        QCOMPARE(f.trackBar()->value(), 3000);
        QCOMPARE(f.pressione(), 101325.0);
        f.impostaPressione(50000);
        // 50000 Pa would need an altitude beyond the bar's range, so the altitude is held at 3500
        // m and the pressure is recomputed from it: 65874 Pa, not the 50000 requested.
        QCOMPARE(f.altitudine(), 3500); // the track bar stops at its top
        QCOMPARE(f.pressione(), 65874.0);
        f.campoAltitudine()->selectAll();
        QTest::keyClicks(f.campoAltitudine(), QStringLiteral("1500"));
        // The pressure follows the typed digits with no Return: 1500 m gives 84684.5 Pa.
        QCOMPARE(f.pressione(), 84684.5); // a typed altitude takes effect at once
        QVERIFY(f.avviso().isEmpty());
        // An altitude the track bar cannot take is refused, digits typed on
        // the way included; when the typing ends the field shows the one in use.
        for (const char* fuori : {"-600", "20000", "3501"}) {
            f.campoAltitudine()->selectAll();
            QTest::keyClicks(f.campoAltitudine(), QString::fromUtf8(fuori));
            QCOMPARE(f.avviso(), QString::fromUtf8(MsgAltitudineFuoriCampo));
            QCOMPARE(f.altitudine(), 1500);
            QCOMPARE(f.pressione(), 84684.5);
            // Return ends the typing, and the field is rewritten with the altitude in use.
            QTest::keyClick(f.campoAltitudine(), Qt::Key_Return);
            QCOMPARE(f.campoAltitudine()->text(), QStringLiteral("1500"));
        }
        // -500 m is the lowest altitude accepted; it gives 107478 Pa and no warning.
        f.campoAltitudine()->selectAll();
        QTest::keyClicks(f.campoAltitudine(), QStringLiteral("-500"));
        QCOMPARE(f.pressione(), 107478.0);
        QVERIFY(f.avviso().isEmpty());
    }

    // The command line beside the window, on the same data folder.
    QStringList perLoScript(const QStringList& argomenti) const {
        return QStringList{QStringLiteral("--dati"), QString::fromStdString(dati())} + argomenti;
    }

    // The window and a command-line run save the same work file at overlapping times; whichever
    // finishes last, the file must be one whole work, never a mix of the two.
    void theWindowsSaveAndAScriptsSaveOfOneWorkTakeTurns() {
        const std::string comune = dati() + "lavori/comune.TRV";
        const QStringList argomenti =
            perLoScript({QStringLiteral("impianto"), QStringLiteral("F"),
                         QStringLiteral("--cartella"), QString::fromStdString(dati() + "lavori"),
                         QStringLiteral("--salva"), QString::fromStdString(comune)});
        // Reads the shared file's bytes afresh each time it is called.
        auto leggi = [&comune] {
            std::vector<std::uint8_t> b;
            readAll(comune, b);
            return b;
        };
        // Each one's work, saved alone.
        QProcess script;
        script.start(QStringLiteral(TARVELO_BIN), argomenti);
        QVERIFY(script.waitForFinished(20000) && script.exitCode() == 0);
        const auto delloScript = leggi();
        // A description that only the window's work carries makes the two saved files differ,
        // which is checked just below.
        s_->documento->lavoro.Descrizione.assegna("dalla finestra");
        QVERIFY(s_->documento->salvaCome(comune).ok);
        const auto dellaFinestra = leggi();
        QVERIFY(delloScript != dellaFinestra);
        // Then at once, the window's save at a different moment of the
        // script's run each time: both succeed, and the file is one of the
        // two works, whole.
        for (int prova = 0; prova < 20; ++prova) {
            script.start(QStringLiteral(TARVELO_BIN), argomenti);
            QVERIFY(script.waitForStarted());
            std::this_thread::sleep_for(std::chrono::milliseconds(prova * 2));
            // Salva is triggered with the work marked modified; the flag being cleared afterwards
            // shows the window's save completed.
            s_->documento->modificato = true;
            main_->Salva();
            QVERIFY(!s_->documento->modificato);
            QVERIFY(script.waitForFinished(20000));
            QCOMPARE(script.exitCode(), 0);
            const auto letto = leggi();
            QVERIFY2(letto == dellaFinestra || letto == delloScript,
                     qPrintable(QString::number(prova)));
        }
    }

    // The window and a command-line run each generate a chart in the same archive at the same
    // time; both must get distinct new codes.
    void aChartMadeInTheWindowWhileAScriptMakesOneBothStay() {
        for (int prova = 0; prova < 5; ++prova) {
            QProcess script;
            script.start(QStringLiteral(TARVELO_BIN),
                         perLoScript({QStringLiteral("chart"), QStringLiteral("genera"),
                                      QStringLiteral("--tbs-min"), QStringLiteral("0"),
                                      QStringLiteral("--tbs-max"), QStringLiteral("30"),
                                      QStringLiteral("--x-max"), QStringLiteral("20")}));
            QVERIFY(script.waitForStarted());
            // Armed before GeneraChart, whose modal dialog this handler fills and accepts.
            sulProssimoDialogo([](QWidget* w) {
                auto* dialog = dynamic_cast<TFormBldChart*>(w);
                QVERIFY(dialog);
                dialog->memo()->setPlainText(QStringLiteral("Dalla finestra"));
                dialog->accept();
            });
            main_->GeneraChart();
            QVERIFY(script.waitForFinished(20000));
            QCOMPARE(script.exitCode(), 0);
            // The script prints the code of the chart it made on standard output.
            const int delloScript = script.readAllStandardOutput().trimmed().toInt();
            const int dellaFinestra = s_->documento->lavoro.CodiceChart;
            // Chart 1 is the initial one, so each new code must be above 1 and the two must
            // differ.
            QVERIFY(delloScript > 1 && dellaFinestra > 1);
            QVERIFY(delloScript != dellaFinestra);
        }
        // Every chart made is in the archive, its header matching its file.
        TDefault d;
        QVERIFY(s_->settings.archivio().leggiDefault(d).ok);
        // Five rounds of two charts each plus the initial chart: 1 + 5 × 2 = 11 in the defaults.
        QCOMPARE(d.NumChart, 11);
        // Every code from 1 to 11 has a readable header that passes the check against
        // VersioneVideo.
        for (int codice = 1; codice <= 11; ++codice) {
            TTestataChart h;
            QVERIFY(s_->settings.archivio().leggiTestataChart(codice, h).ok);
            QVERIFY(verificaIntestazione(h, VersioneVideo).ok);
        }
        // "Salva default" after the script's charts keeps them counted.
        main_->SalvaDefault();
        QVERIFY(s_->settings.archivio().leggiDefault(d).ok);
        QCOMPARE(d.NumChart, 11);
    }

    void generatingAChartFromTheDialogShowsIt() {
        // The fields are cleared by selection and retyped; the memo's first line becomes the
        // chart's name.
        sulProssimoDialogo([](QWidget* w) {
            auto* dialog = dynamic_cast<TFormBldChart*>(w);
            QVERIFY(dialog);
            dialog->fldTbsMin()->selectAll();
            QTest::keyClicks(dialog->fldTbsMin(), QStringLiteral("10"));
            dialog->fldTbsMax()->selectAll();
            QTest::keyClicks(dialog->fldTbsMax(), QStringLiteral("30"));
            dialog->fldWmax()->selectAll();
            QTest::keyClicks(dialog->fldWmax(), QStringLiteral("15"));
            dialog->memo()->setPlainText(QStringLiteral("Stretto\nper la stampa"));
            dialog->accept();
        });
        main_->GeneraChart();
        // With only chart 1 in the archive, the generated chart takes code 2 and becomes the
        // work's chart, named "Stretto" after the memo's first line.
        QCOMPARE(s_->documento->lavoro.CodiceChart, 2);
        QCOMPARE(main_->editChart()->text(), QStringLiteral("Stretto"));
        TDefault d;
        QVERIFY(s_->settings.archivio().leggiDefault(d).ok);
        QCOMPARE(d.NumChart, 2);
        QCOMPARE(main_->diagramma()->vista().tbsMin, 10);

        // "Salva default" keeps the new chart: after a restart it is listed
        // and shown.
        main_->SalvaDefault();
        riavvia();
        QCOMPARE(s_->documento->lavoro.CodiceChart, 2);
        QCOMPARE(main_->editChart()->text(), QStringLiteral("Stretto"));
        // The chooser lists both charts after the restart.
        QCOMPARE(TFormSelectChart(s_->settings.archivio()).lista()->count(), 2);
        QCOMPARE(s_->defaults.NumChart, 2);
    }

    // All cases run inside one opening of the dialog, because each refusal leaves it open; a case
    // fails if the message lacks its words or the dialog closed.
    void theGenerationDialogKeepsWhatWasTypedUntilItMakesAChart() {
        // Each refusal leaves the dialog open with the values; the table:
        // what is typed, and words of the message.
        struct Caso {
            // A null memo leaves the memo as it is; a null code leaves the "sovrascrivi esistente"
            // option unchosen; an empty string clears the field.
            const char *memo, *tbsMin, *tbsMax, *xMax, *codice, *parole;
        };
        const Caso casi[] = {
            {nullptr, "-5", "36", "26", nullptr, "titolo del diagramma"},
            {"", "-5", "36", "26", nullptr, "titolo del diagramma"},
            {"Prova", "30", "10", "26", nullptr, "inferiore alla massima"},
            {"Prova", "-5", "36", "0", nullptr, "x massima"},
            {"Prova", "-5", "", "26", nullptr, "tbs-Max"},
            {"Prova", "-5", "36", "26", "", "Il codice non esiste"},
            {"Prova", "-5", "36", "26", "7", "Il codice non esiste"},
        };
        // Counts the cases that passed, so a case that stops the run shows up as a short count
        // after GeneraChart returns.
        int visti = 0;
        // Inside this handler GeneraChart is blocked in the dialog's exec(), so the whole table
        // runs while the dialog stays modal.
        sulProssimoDialogo([&casi, &visti](QWidget* w) {
            auto* dialog = dynamic_cast<TFormBldChart*>(w);
            QVERIFY(dialog);
            for (const Caso& c : casi) {
                if (c.memo)
                    dialog->memo()->setPlainText(QString::fromUtf8(c.memo));
                const std::pair<ui::CampoMaschera*, const char*> campi[3] = {
                    {dialog->fldTbsMin(), c.tbsMin},
                    {dialog->fldTbsMax(), c.tbsMax},
                    {dialog->fldWmax(), c.xMax}};
                for (const auto& [campo, testo] : campi) {
                    // Select-and-delete empties the masked field before typing; an empty string
                    // then types nothing, leaving the field blank, as for the missing tbs-Max.
                    campo->selectAll();
                    campo->del();
                    QTest::keyClicks(campo, QString::fromUtf8(testo));
                }
                if (c.codice) {
                    // The radio button is found by its caption and clicked so that the code field
                    // is taken into account.
                    for (QRadioButton* r : dialog->findChildren<QRadioButton*>())
                        if (r->text() == QStringLiteral("sovrascrivi esistente"))
                            r->click();
                    // Only chart 1 exists, so both the empty code and code 7 are refused as
                    // non-existent.
                    dialog->fldCodice()->clear();
                    QTest::keyClicks(dialog->fldCodice(), QString::fromUtf8(c.codice));
                }
                QString messaggio;
                // The refusal raises a message box over the dialog; armed here, its handler runs
                // from that box's event loop and takes its text.
                rispondi(&messaggio);
                dialog->accept();
                // On a mismatch the dialog is rejected so GeneraChart returns; the failure then
                // shows in the count check after it.
                if (!messaggio.contains(QString::fromUtf8(c.parole)) || !dialog->isVisible()) {
                    qWarning() << "case" << visti << messaggio;
                    dialog->reject();
                    return;
                }
                // The refusal keeps what was typed in the fields.
                QCOMPARE(dialog->fldTbsMin()->text(), QString::fromUtf8(c.tbsMin));
                ++visti;
            }
            dialog->reject();
        });
        main_->GeneraChart();
        QCOMPARE(visti, static_cast<int>(std::size(casi)));
        // No case got past the checks, so the archive still counts only the initial chart.
        QCOMPARE(s_->defaults.NumChart, 1); // nothing generated
    }

    // A load failure names the missing chart and leaves the work's chart and the diagram's status
    // in place.
    void aChartThatCannotBeLoadedIsReportedAndStaysNamed() {
        TFormDiagramma* d = main_->diagramma();
        QString messaggio;
        rispondi(&messaggio);
        // Code 9 does not exist in this test's archive; the message shows the code zero-padded to
        // three digits, "009".
        d->mostraChart(9, 1); // no such chart
        QVERIFY(messaggio.contains(QStringLiteral("009")));
        QCOMPARE(s_->documento->lavoro.CodiceChart, 1); // the chart in use stays
        // The status bar shows the same text as the message box, in red, once the diagram is
        // repainted.
        d->paintASHRAE()->repaint();
        QCOMPARE(d->statoTesto(), messaggio);
        QCOMPARE(d->statoColore(), QColor(Qt::red));
        // The next chart that loads clears it.
        d->mostraChart(1, 0);
        d->paintASHRAE()->repaint();
        QCOMPARE(d->statoTesto(), QStringLiteral("Ok"));
    }

    void crosshairAndActivation() {
        TFormDiagramma* d = main_->diagramma();
        const VistaDiagramma& v = d->vista();
        // A pixel inside the field, at 20 °C and x = 0.008.
        const int X = v.X(20), Y = v.Y(0.008);
        d->PaintASHRAEMouseDown(Qt::LeftButton, X, Y);
        d->PaintASHRAEMouseMove(Qt::LeftButton, Qt::NoModifier, X + 10, Y);
        QCOMPARE(d->croce(), QPoint(X + 10, Y));
        // The release lands below the field, so the crosshair stays where the last move left it,
        // at X + 10.
        d->PaintASHRAEMouseUp(Qt::LeftButton, X, v.Y(0) + 5); // released outside
        QCOMPARE(d->croce(), QPoint(X + 10, Y));
        // The next press first erases the crosshair left over; (-1, -1) stands for no crosshair.
        d->PaintASHRAEMouseDown(Qt::LeftButton, X, Y); // erases the one left over
        QCOMPARE(d->croce(), QPoint(-1, -1));
        d->PaintASHRAEMouseUp(Qt::LeftButton, X, Y);

        // The first activation brings the read-out to the front, later ones
        // do not.
        TFormDiagramma nuovo(*s_->documento, s_->settings, s_->misura);
        TFormDisplay display;
        nuovo.setDisplay(&display);
        nuovo.FormActivate();
        QVERIFY(display.isVisible());
        display.hide();
        // The read-out was hidden by hand; a second activation must not bring it back.
        nuovo.FormActivate();
        QVERIFY(!display.isVisible());
    }

    // disponiFinestre only computes rectangles from the given windows and screen size, so the
    // cases check exact numbers.
    void windowArrangementByScreenWidth() {
        FinestreAperte f;
        f.main = {0, 0, 270, 160};
        f.diagramma = {50, 50, 1000, 760};
        f.coordinate = Rettangolo{900, 40, 230, 300};
        f.schermoH = 1024;
        struct Caso {
            int schermoW;
            std::optional<Rettangolo> palette;
            Rettangolo diagramma, coordinate;
            std::optional<Rettangolo> paletteAttesa;
        };
        // On each width the diagram goes under the 160-px-high main window at x 0, keeping its
        // width of 1000 and filling the rest of the 1024-px height (864). With a palette on a 1280
        // screen, the palette takes 1000 × 100 at y 160 and the diagram starts at 260, 764 high;
        // on 800 the palette goes beside the main window at x 270.
        const Caso casi[] = {
            {800, std::nullopt, {0, 160, 1000, 864}, {0, 180, 230, 300}, std::nullopt},
            {640, std::nullopt, {0, 160, 1000, 864}, {0, 160, 230, 281}, std::nullopt},
            {1280, std::nullopt, {0, 160, 1000, 864}, {0, 180, 230, 270}, std::nullopt},
            {1280,
             Rettangolo{5, 5, 600, 100},
             {0, 260, 1000, 764},
             {0, 280, 230, 270},
             Rettangolo{0, 160, 1000, 100}},
            {800,
             Rettangolo{5, 5, 600, 100},
             {0, 160, 1000, 864},
             {0, 180, 230, 300},
             Rettangolo{270, 0, 600, 100}},
        };
        for (const Caso& c : casi) {
            f.schermoW = c.schermoW;
            f.palette = c.palette;
            const Disposizione d = disponiFinestre(f);
            QCOMPARE(d.diagramma, c.diagramma);
            QCOMPARE(*d.coordinate, c.coordinate);
            QCOMPARE(d.palette, c.paletteAttesa);
            QVERIFY(!d.tabellaPunti && !d.dettaglio);
        }
        // With the points table and the detail: beside the main window and
        // beside the palette on a wide screen, cascaded on a small one.
        f.palette = Rettangolo{5, 5, 600, 100};
        f.tabellaPunti = Rettangolo{0, 0, 500, 200};
        f.dettaglio = Rettangolo{0, 0, 260, 400};
        f.schermoW = 1280;
        Disposizione d = disponiFinestre(f);
        QCOMPARE(*d.tabellaPunti, (Rettangolo{270, 0, 1010, 160}));
        QCOMPARE(*d.dettaglio, (Rettangolo{1000, 160, 280, 864}));
        // On 640 both are cascaded instead of placed beside.
        f.schermoW = 640;
        d = disponiFinestre(f);
        QCOMPARE(*d.tabellaPunti, (Rettangolo{100, 100, 500, 200}));
        QCOMPARE(*d.dettaglio, (Rettangolo{50, 50, 590, 974}));
        f.schermoW = 800;
        // With a 600-px diagram on an 800 screen, the detail fits in the 200 px right of the
        // diagram, and the points table sits below the read-out's former place, pushing the
        // read-out down to y 380.
        f.diagramma.width = 600;
        d = disponiFinestre(f);
        QCOMPARE(*d.tabellaPunti, (Rettangolo{0, 180, 500, 200}));
        QCOMPARE(*d.coordinate, (Rettangolo{0, 380, 230, 300}));
        QCOMPARE(*d.dettaglio, (Rettangolo{600, 100, 200, 924}));
    }

    // collocaAccanto places a window of the given size beside a target rectangle on the screen,
    // avoiding the listed points within the given margin and keeping clear of the listed windows.
    void aNewWindowGoesBesideWhatItActsOnClearOfTheMenusAndThePoints() {
        const Rettangolo schermo{0, 0, 1280, 800};
        const Rettangolo main{0, 0, 345, 160};
        const Rettangolo diagramma{0, 160, 1000, 640};
        // Room on the right of a narrower diagram: beside it.
        QCOMPARE(collocaAccanto(250, 400, {0, 160, 900, 640}, schermo, {}, {main}, 24),
                 (Rettangolo{900, 160, 250, 400}));
        // No room beside: a corner that hides no point (the scheme's D and ts
        // lie low on the left, where the diagram's upper-left corner would
        // cover them).
        const std::vector<PuntoSchermo> punti{{120, 600}, {300, 620}, {250, 400}, {400, 700}};
        // 1000 + 645 exceeds 1280, so there is no room beside; the window must land where it
        // covers none of the points.
        Rettangolo r = collocaAccanto(645, 460, diagramma, schermo, punti, {main}, 24);
        QCOMPARE(r.width, 645);
        // A point counts as covered if it lies inside the rectangle grown by the same 24-px margin
        // passed to collocaAccanto.
        const auto copre = [](const Rettangolo& q, const PuntoSchermo& p) {
            return p.x >= q.left - 24 && p.x <= q.left + q.width + 24 && p.y >= q.top - 24 &&
                   p.y <= q.top + q.height + 24;
        };
        for (const PuntoSchermo& p : punti)
            QVERIFY2(
                !copre(r, p),
                qPrintable(
                    QStringLiteral("%1,%2 su %3,%4").arg(p.x).arg(p.y).arg(r.left).arg(r.top)));
        // The whole window stays on the screen and does not overlap the main window's area.
        QVERIFY(r.left >= 0 && r.top >= 0 && r.left + 645 <= 1280 && r.top + 460 <= 800);
        QVERIFY(!(r.left < main.left + main.width && r.top < main.top + main.height));
        // Points everywhere: the fewest covered, the menus still in sight.
        std::vector<PuntoSchermo> ovunque;
        // A grid of 13 × 8 = 104 points spread over the whole screen, so any placement covers some
        // of them.
        for (int x = 20; x < 1280; x += 100)
            for (int y = 20; y < 800; y += 100)
                ovunque.push_back({x, y});
        r = collocaAccanto(645, 460, diagramma, schermo, ovunque, {main}, 24);
        QVERIFY(!(r.left < main.left + main.width && r.top < main.top + main.height));
        // A window larger than the screen starts at its upper-left corner.
        r = collocaAccanto(1500, 900, diagramma, schermo, {}, {}, 24);
        QCOMPARE(r.left, 0);
        QCOMPARE(r.top, 0);
    }

    void theChartsNameIsWholeInTheToolbar() {
        QLineEdit* e = main_->editChart();
        QVERIFY(!e->text().isEmpty());
        // The text's width in pixels must fit inside the field with at least 8 px to spare; the
        // tooltip repeats the name.
        const int serve = e->fontMetrics().horizontalAdvance(e->text());
        QVERIFY2(e->contentsRect().width() - 8 >= serve,
                 qPrintable(QStringLiteral("%1 < %2").arg(e->contentsRect().width()).arg(serve)));
        QCOMPARE(e->toolTip(), e->text());
        // Inside the main window, with the chooser beside it.
        QVERIFY(main_->centralWidget()->rect().contains(e->geometry()));
        // The chooser is found by its object name, and neither it nor the field may overlap or
        // leave the central widget.
        auto* scegli = main_->findChild<QToolButton*>(QStringLiteral("btnChangeChart"));
        QVERIFY(scegli && !scegli->geometry().intersects(e->geometry()));
        QVERIFY(main_->centralWidget()->rect().contains(scegli->geometry()));
    }

    void theDiagramFitsItsWindow() {
        TFormDiagramma* d = main_->diagramma();
        // The chart file is read before any resize so the test can show that fitting the view does
        // not write it.
        const std::string file = s_->settings.DIR_ARCHIVI + chartFileName(1);
        const auto leggi = [](const std::string& f) {
            std::ifstream in(f, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string prima = leggi(file);
        // True when the field is as wide as the area allows to within the 35-px margin, its height
        // plus 25 equals the area's height, the painted widget matches the area (no scroll bars)
        // and the chart image is drawn at two known points, one of them on the x = 0 axis.
        auto adatto = [&d] {
            const VistaDiagramma& v = d->vista();
            const AreaVideo a = d->areaVideo();
            // The field as wide as the area allows (within a degree) and as
            // tall, with no scroll bar, and the chart drawn in it.
            const QImage chart = d->immagineChart();
            return v.W + 35 > a.width - v.sx && v.W + 35 <= a.width + 2 && v.y0 + 25 == a.height &&
                   d->paintASHRAE()->size() == QSize(a.width, a.height) && !chart.isNull() &&
                   chart.pixelColor(v.X(20), v.Y(0.005)) != QColor(Qt::white) &&
                   chart.pixelColor(v.X(20), v.Y(0.0)) != QColor(Qt::white);
        };
        // Fitting happens through the event loop, so the check is retried until it holds or times
        // out.
        QTRY_VERIFY(adatto());
        // Smaller: scroll bars until the resize settles, then the chart fits.
        d->resize(700, 500);
        // Right after the shrink, before the resize settles, the painted widget is still wider
        // than the area, i.e. scroll bars are showing.
        QCoreApplication::processEvents();
        QVERIFY(d->paintASHRAE()->width() > d->areaVideo().width);
        QTRY_VERIFY(adatto());
        QCOMPARE(d->paintASHRAE()->width(), d->areaVideo().width);
        // Larger: the read-out and the points follow the new scale.
        const int sxPrima = d->vista().sx;
        d->resize(1500, 1000);
        QTRY_VERIFY(adatto());
        QVERIFY(d->vista().sx > sxPrima);
        main_->Coordinate();
        // The repaint puts the new scale on screen, so pixels computed from it read back 25,0 and
        // 9,9 in the read-out.
        d->paintASHRAE()->repaint(); // the new scale on screen
        const QPoint at(d->vista().X(25.0), d->vista().Y(0.0098816));
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(main_->coordinate()->valore(0), QStringLiteral("25,0"));
        QCOMPARE(main_->coordinate()->valore(2), QStringLiteral("9,9"));
        QTest::mouseRelease(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        // The chart file is rewritten only by "Ridisegna".
        QCOMPARE(leggi(file), prima);
        // Only "Ridisegna" writes the chart file, and the chart still fits afterwards.
        main_->Ridisegna();
        QVERIFY(leggi(file) != prima);
        QVERIFY(adatto());
        // After a restart at another size the chart still fits.
        riavvia();
        d = main_->diagramma();
        QTRY_VERIFY(adatto());
    }

    void aClosedDiagramComesBackWithTheCommandsThatShowIt() {
        TFormDiagramma* d = main_->diagramma();
        // The first element of each pair is only the label printed when the diagram fails to
        // reappear; the last command triggers the menu action by its caption.
        const std::pair<const char*, std::function<void()>> comandi[] = {
            {"Ridisegna", [this] { main_->Ridisegna(); }},
            {"Nuovo", [this] { main_->Nuovo(); }},
            {"Annulla", [this] { main_->Annulla(); }},
            {"F&inestra",
             [this] {
                 for (QAction* a : main_->findChildren<QAction*>())
                     if (a->text() == QStringLiteral("Diagramma psicrometrico"))
                         a->trigger();
             }},
        };
        for (const auto& [nome, comando] : comandi) {
            // The diagram is closed before each command so each one is shown to bring it back on
            // its own.
            d->close();
            QVERIFY(!d->isVisible());
            comando();
            QVERIFY2(d->isVisible(), nome);
        }
    }

    void statusBarsShowALineOfText() {
        for (QStatusBar* bar : {main_->diagramma()->findChild<QStatusBar*>(), main_->statusBar()}) {
            QVERIFY(bar);
            // Each bar must be at least one text line plus 4 px high.
            QVERIFY2(bar->height() >= bar->fontMetrics().height() + 4,
                     qPrintable(QString::number(bar->height())));
        }
    }

    void shortcutsAndTheSplash() {
        Documento& doc = *s_->documento;
        doc.lavoro.NumPunti = 2;
        // salvaValido records the 2-point state as the one to return to, and the 5-point change
        // comes after it.
        doc.salvaValido();
        doc.lavoro.NumPunti = 5;
        QApplication::setActiveWindow(main_->diagramma());
        QVERIFY(QTest::qWaitForWindowActive(main_->diagramma()));
        // The shortcuts are pressed on the active diagram window: Ctrl+Z brings back 2 points,
        // Ctrl+Y brings back 5.
        QTest::keyClick(main_->diagramma(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.lavoro.NumPunti, 2);
        QTest::keyClick(main_->diagramma(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc.lavoro.NumPunti, 5);
        QStringList tasti;
        for (QAction* a : main_->findChildren<QAction*>())
            if (!a->shortcut().isEmpty())
                tasti << a->text() + QLatin1Char('=') + a->shortcut().toString();
        // Shortcuts are collected as "caption=key" from every action of the main window and
        // checked against the expected ones.
        for (const char* atteso : {"Nuovo=Ctrl+N", "Apri=Ctrl+O", "Salva=Ctrl+S",
                                   "Salva con nome ...=Ctrl+Shift+S", "Aiuto=F1"})
            QVERIFY2(tasti.contains(QString::fromUtf8(atteso)), qPrintable(tasti.join(' ')));

        // Space closes the splash screen, so it need not wait out its own timer.
        TFormSplash splash(nullptr, 60000);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::keyClick(&splash, Qt::Key_Space);
        QVERIFY(!splash.isVisible());
    }

    void theSaveQuestionCanCancelTheCommand() {
        Documento& doc = *s_->documento;
        // The change plus the modified flag make "Nuovo" ask whether to save first.
        doc.lavoro.NumTrattamenti = 2;
        doc.modificato = true;
        QStringList bottoni;
        sulProssimoDialogo([&bottoni](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                bottoni << b->text();
            // Cancel on the question must abort the command: the work keeps its 2 treatments and
            // stays modified.
            box->button(QMessageBox::Cancel)->click();
        });
        main_->Nuovo();
        // Sorted so the comparison does not depend on the order of the buttons in the box.
        bottoni.sort();
        QCOMPARE(bottoni, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"),
                                       QStringLiteral("Sì")}));
        QCOMPARE(doc.lavoro.NumTrattamenti, 2);
        QVERIFY(doc.modificato);
        // "Esci" too stays.
        rispondi(nullptr, QMessageBox::Cancel);
        main_->close();
        QVERIFY(main_->isVisible());
    }

    void salvaConNomeGivesTheWorkItsNewName() {
        // The action is found by its caption, and it must be visible in the menu.
        QAction* azione = nullptr;
        for (QAction* a : main_->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Salva con nome ..."))
                azione = a;
        QVERIFY(azione && azione->isVisible());
        const QString percorso = QString::fromStdString(dati() + "lavori/copia.TRV");
        sulProssimoDialogo([percorso](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            // The file name is typed into the line edit that Qt's widget-based file dialog calls
            // "fileNameEdit", and Return confirms it.
            auto* nome = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nome);
            nome->setText(percorso);
            QTest::keyClick(nome, Qt::Key_Return);
        });
        azione->trigger();
        // After the save the file exists, the title shows its name without extension, and the work
        // is no longer unnamed.
        QVERIFY(QFile::exists(percorso));
        QCOMPARE(main_->diagramma()->windowTitle(),
                 QStringLiteral("Diagramma psicrometrico: File: copia"));
        QCOMPARE(s_->documento->testata.SenzaNome, 0);
    }

    void everyControlHasAnAccessibleName() {
        // Opened so the read-out window exists for the check below.
        main_->Coordinate();
        TFormCalcolatriceAria calc(0, 25, 23, 0.01, 0.5);
        TFormBldChart genera(true, 1, AreaVideo{});
        TFormSelectChart seleziona(s_->settings.archivio());
        TDlgIntestazionePag intestazione(s_->documento->testata, s_->documento->lavoro, true);
        TFormInfo info;
        for (QWidget* w :
             std::initializer_list<QWidget*>{main_.get(), main_->diagramma(), main_->coordinate(),
                                             &calc, &genera, &seleziona, &intestazione, &info}) {
            // Each listed window returns the controls that have no accessible name; the list must
            // be empty.
            const QStringList mancanti = test::senzaNome(w);
            QVERIFY2(mancanti.isEmpty(),
                     qPrintable(w->objectName() + QStringLiteral(": ") + mancanti.join(' ')));
        }
        // The about box names this build's version beside the classic line.
        const QString versione = info.findChild<QLabel*>(QStringLiteral("LabelVersione"))->text();
        QVERIFY(versione.startsWith(QString::fromUtf8(RigaVersione)));
        QVERIFY(versione.endsWith(QStringLiteral("versione " TARVELO_VERSION)));
    }

    // Older layouts are converted on open, unknown files are refused, and works with values no
    // chart can show are refused, all without losing the work already open.
    void openingOlderAndUnrecognisedFiles() {
        // An older-layout work: the current layout less the 16 bytes at 408.
        TTestataLavoro h;
        // A work written with signature "TRV~201" reads back with "TRV~202", since opening it
        // takes it into the current layout.
        h.Firma.assegna("TRV~201");
        TLavoro l;
        l.NumPunti = 3;
        l.tbsInt = 26;
        l.CodiceChart = 1;
        std::vector<std::uint8_t> bytes(TTestataLavoro::Size + TLavoro::Size);
        encode(h, bytes::Image(bytes).subspan(0, TTestataLavoro::Size));
        encode(l, bytes::Image(bytes).subspan(TTestataLavoro::Size, TLavoro::Size));
        // The file written is 16 bytes shorter than the current layout, removed at the stated
        // position of the work record.
        bytes.erase(bytes.begin() + 2098 + 408, bytes.begin() + 2098 + 424);
        const std::string old = dati() + "vecchio.TRV";
        std::ofstream(old, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        main_->apriFile(old);
        QCOMPARE(s_->documento->lavoro.NumPunti, 3);
        QCOMPARE(s_->documento->lavoro.tbsInt, 26.0);
        QCOMPARE(s_->documento->testata.Firma.testo(), std::string("TRV~202"));
        QCOMPARE(main_->diagramma()->windowTitle(),
                 QStringLiteral("Diagramma psicrometrico: File: vecchio"));

        // A plant work opens in its dialog for review, recalculated (and so
        // marked as modified).
        QVERIFY(main_->dialogoImpianto() && main_->dialogoImpianto()->isVisible());
        QVERIFY(s_->documento->modificato);
        s_->documento->modificato = false;

        const std::string foreign = dati() + "foto.TRV";
        // A file with text instead of a work is refused with a message, and the 3-point work
        // remains.
        std::ofstream(foreign) << "not a work file";
        QString message;
        sulProssimoDialogo([&message](QWidget* box) {
            message = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        main_->apriFile(foreign);
        QVERIFY(message.contains(QStringLiteral("non è riconosciuto!")));
        QCOMPARE(s_->documento->lavoro.NumPunti, 3); // the work stays

        // Values no chart can show are refused with the place they are in,
        // as the commands that print or calculate refuse them.
        for (const double cattivo : {std::nan(""), 1e300, -HUGE_VAL}) {
            TLavoro sequenza;
            sequenza.TipoImpianto = 6;
            sequenza.CodiceChart = 1;
            sequenza.NumPunti = 2;
            sequenza.Punti[0].InUso = sequenza.Punti[1].InUso = 1;
            sequenza.Punti[1].tbs = cattivo;
            const std::string rotto = dati() + "rotto.TRV";
            QVERIFY(scriviFileLavoro(rotto, s_->documento->testata, sequenza).ok);
            message.clear();
            sulProssimoDialogo([&message](QWidget* box) {
                message = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
            });
            main_->apriFile(rotto);
            QVERIFY2(message.contains(QStringLiteral("non è stato aperto")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("punto 2, tbs")), qPrintable(message));
            // Each refused file leaves the 3-point work of the older file in place.
            QCOMPARE(s_->documento->lavoro.NumPunti, 3);
        }
    }

    void aWorkNamedAtStartUpOpensOnceTheWindowsArePlaced() {
        // A manual sequence saved, then the program started with it.
        TLavoro l;
        l.TipoImpianto = 6;
        l.CodiceChart = 1;
        l.NumTrattamenti = 1;
        l.NumPunti = 2;
        l.Trattamenti[0].Tipo = 3;
        l.Trattamenti[0].Punto1 = 1;
        l.Trattamenti[0].Punto2 = 2;
        l.Trattamenti[0].Dati.Collega = {-1, -1, -1};
        l.Trattamenti[0].Dati.PuntoPortata = -1;
        const std::string lavoro = dati() + "avvio.TRV";
        QVERIFY(scriviFileLavoro(lavoro, s_->documento->testata, l).ok);
        // A start-up rebuilt by hand like avvia(), without the initial-chart step or the wait for
        // exposure, so the opening can be watched as the window comes up.
        main_.reset();
        s_.reset();
        s_ = std::make_unique<Sessione>();
        s_->settings = TDriveMdl::crea(dati());
        QVERIFY(s_->settings.archivio().leggiDefault(s_->defaults).ok);
        s_->documento = std::make_unique<Documento>(s_->settings, s_->defaults);
        s_->documento->inizializzaTestata("10/12/2026");
        main_ = std::make_unique<TFormMain>(*s_);
        main_->show();
        bool paletteVisibile = false, dettaglioVisibile = false, aperto = false;
        QRect dialogo;
        // Records whether the palette and detail windows were already visible when the work's
        // dialog appeared, and where the dialog was, then closes it.
        sulProssimoDialogo([&](QWidget* w) {
            aperto = true;
            paletteVisibile = main_->palette()->isVisible();
            dettaglioVisibile = main_->dettaglio()->isVisible();
            dialogo = w->frameGeometry();
            static_cast<QDialog*>(w)->reject();
        });
        main_->apriAllAvvio(lavoro);
        // The dialog may open later from the event loop, so the flag is polled for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(aperto, 5000);
        QVERIFY(paletteVisibile);
        QVERIFY(dettaglioVisibile);
        // Where "Revisione" places it: beside the diagram as it now stands
        // when the screen has room there, else on the screen and clear of
        // the main window's menus where the screen's height allows.
        const QRect d = main_->diagramma()->frameGeometry();
        const QRect schermo = main_->screen()->availableGeometry();
        const QString dove =
            QStringLiteral("%1,%2 %3").arg(dialogo.left()).arg(dialogo.top()).arg(d.right());
        // QRect's right() is the last pixel inside, so "beside" means a left edge at d.right() +
        // 1, checked only when the screen has room there.
        if (d.right() + dialogo.width() <= schermo.right())
            QVERIFY2(dialogo.left() == d.right() + 1, qPrintable(dove));
        QVERIFY2(dialogo.left() >= schermo.left() && dialogo.right() <= schermo.right(),
                 qPrintable(dove));
        // Clearing the main window is required only when the screen below the main window is tall
        // enough for the dialog.
        if (schermo.bottom() - main_->frameGeometry().bottom() >= dialogo.height())
            QVERIFY2(!dialogo.intersects(main_->frameGeometry()), qPrintable(dove));
    }

    void selectingAChartShowsItsDetails() {
        TFormSelectChart dialog(s_->settings.archivio());
        QVERIFY(dialog.lista()->count() >= 1);
        QVERIFY(
            dialog.lista()->item(0)->text().startsWith(QStringLiteral("001  Diagramma standard")));
        // With no row selected, the chosen code is 0, the same as a cancel.
        QCOMPARE(dialog.codiceScelto(), 0); // no row: taken as a cancel
        dialog.lista()->setCurrentRow(0);
        // Selecting row 0 fills the details from chart 1: tbs from -05 to +36, x from 0 to 26,
        // pressure 101325,00.
        QCOMPARE(dialog.testoTbs(), QStringLiteral("-05 ... +36"));
        QCOMPARE(dialog.testoX(), QStringLiteral("0 ... 26"));
        QCOMPARE(dialog.testoPatm(), QStringLiteral("101325,00"));
        QCOMPARE(dialog.codiceScelto(), 1);
    }

    void undoAndRedo() {
        Documento& doc = *s_->documento;
        doc.lavoro.NumPunti = 2;
        doc.salvaValido();
        doc.lavoro.NumPunti = 5;
        // The menu commands act like Ctrl+Z and Ctrl+Y: back to the 2-point state recorded by
        // salvaValido and forward to 5.
        main_->Annulla();
        QCOMPARE(doc.lavoro.NumPunti, 2);
        main_->Ripeti();
        QCOMPARE(doc.lavoro.NumPunti, 5);
    }
};

int main(int argc, char** argv) {
    // The test class is passed to the project's GUI test runner as a template argument, together
    // with the command line.
    return tarvelo::test::eseguiTestGui<GuiWindows>(argc, argv);
}

#include "gui_windows_test.moc"
