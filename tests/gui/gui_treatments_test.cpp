// The treatment dialog and the windows around it, driven through the main
// window as a user drives them, on the off-screen platform.
#include "app/cli/impianto_command.h"
#include "app/cli/ricalcola_command.h"
#include "app/forms/form_calcolatrice.h"
#include "app/forms/main_window.h"
#include "chart/forms/form_diagramma.h"
#include "chart/initial_chart.h"
#include "engine/moist_air.h"
#include "gui_support.h"
#include "plants/forms/form_calc_auto1.h"
#include "support/fake_chart_services.h"
#include "treatments/forms/form_calc_ute.h"
#include "treatments/forms/form_condizioni_punti.h"
#include "treatments/forms/form_tool_trattamenti.h"
#include "treatments/forms/form_vedi_file.h"
#include "treatments/process.h"
#include "treatments/risult_log.h"
#include "treatments/treatment_defaults.h"
#include "ui/help_window.h"
#include "ui/masked_field.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace tarvelo;
using test::rispondi;
using test::sulDialogo;

namespace {

// Gives the work in its encoded form, TLavoro::Size bytes that encode writes into the string's own
// zero-filled storage, so two works can be compared byte for byte rather than only through
// operator==.
std::string bytesDi(const TLavoro& l) {
    std::string b(TLavoro::Size, '\0');
    encode(l, bytes::Image(reinterpret_cast<std::uint8_t*>(b.data()), b.size()));
    return b;
}

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string, which
// then fails the comparison it is used in.
std::string leggi(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

} // namespace

// Each private slot is one test; Qt Test runs init before it and cleanup after it, so every test
// starts from a freshly started program and leaves it closed.
class GuiTreatments : public QObject {
    Q_OBJECT

    test::Programma p_;
    // Points into p_ and is set by init; it is valid only between init and cleanup.
    TFormMain* main_ = nullptr;
    // The session that p_ owns, set by init together with main_; doc() and lavoro() reach the work
    // through it.
    Sessione* s_ = nullptr;

    // The data folder used as a path prefix: callers append a file or folder name directly, as in
    // dati() + "cli".
    std::string dati() const { return p_.dati(); }
    // Dereferences s_, so it is only usable after init has run.
    Documento& doc() { return *s_->documento; }
    // The work the main window holds, which dialogs edit and Cancel restores; the tests compare it
    // before and after.
    TLavoro& lavoro() { return s_->documento->lavoro; }

    // From a menu entry of "&Trattamenti" (1..6), the dialog driven by
    // `act`; a dialog that `act` left open is closed with Cancel.
    void conDialogo(int tag, const std::function<void(TFormCalcUte&)>& act) {
        // The handler is registered before Trattamento opens the dialog, so it is in place when
        // the dialog appears.
        sulDialogo(QStringLiteral("FormCalcUte"), [act](QWidget* w) {
            auto& d = *static_cast<TFormCalcUte*>(w);
            act(d);
            // When act already closed the dialog, for instance with Miscela1Click(7), nothing is
            // cancelled; otherwise Cancel is pressed so the test never waits on an open dialog.
            if (d.isVisible())
                d.CancelBtnClick();
        });
        main_->Trattamento(tag);
    }

    // Looks up a child widget by object name; a missing one is reported with a warning and
    // returned as null, so the crash that follows has its name already logged.
    template <typename T> static T* f(QWidget& d, const char* nome) {
        T* w = d.findChild<T*>(QString::fromUtf8(nome));
        if (!w)
            qWarning("manca %s", nome);
        return w;
    }
    // Selects the field's whole text before typing, so the new text replaces the old one instead
    // of being added to it. Because the text goes in as key events, the field's mask applies to
    // it.
    static void scrivi(QWidget& d, const char* nome, const QString& testo) {
        auto* e = f<ui::CampoMaschera>(d, nome);
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    // Clicks the named push button; a wrong name leaves f's warning in the log.
    static void clic(QWidget& d, const char* nome) { f<QPushButton>(d, nome)->click(); }
    // The text a field shows for `v` under its own mask.
    static QString comeMostrato(QWidget& d, const char* nome, double v) {
        ui::CampoMaschera atteso(f<ui::CampoMaschera>(d, nome)->mask());
        atteso.setValore(v);
        return atteso.text();
    }
    // The texts of the checks list, top to bottom; an empty list means the dialog shows no checks
    // for the current treatment.
    static QStringList testiVerifiche(QWidget& d) {
        QStringList out;
        auto* lista = f<QListWidget>(d, "lstVerifiche");
        for (int i = 0; i < lista->count(); ++i)
            out << lista->item(i)->text();
        return out;
    }
    // The point names in column 0 of the main window's points table, one per row.
    QStringList nomiTabellaPunti() const {
        QStringList out;
        const QTableWidget* t = main_->tabellaPunti()->tabella();
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, 0)->text();
        return out;
    }
    // Treatments store point numbers counted from 1, so n = 1 reads Punti[0].
    const TPunto& puntoN(int n) { return lavoro().Punti[static_cast<std::size_t>(n - 1)]; }

    // The work saved as `nome` and recalculated by `ricalcola` into a folder
    // of its own: the log it writes and its messages (`err`); a command that
    // fails gives its failure in place of the log, so the comparison shows it.
    std::string logDiRicalcola(const std::string& nome, std::string& err) {
        const std::string lavoro = dati() + nome;
        if (!doc().salvaCome(lavoro).ok)
            return "non salvato";
        // The output folder is created before the command runs, because the command writes its log
        // into it.
        std::filesystem::create_directories(dati() + "cli");
        test::FakeServices servizi;
        std::ostringstream out, e;
        const std::vector<std::string> args = {lavoro, "--cartella", dati() + "cli"};
        // A nonzero exit returns the command's error stream in place of the log, so the comparison
        // that follows fails with the reason shown.
        if (cli::runRicalcola(args, dati(), &servizi, out, e) != 0)
            return "ricalcola non riuscito: " + e.str();
        // err is filled only on success; a test checks it is empty to make sure the recalculation
        // wrote no messages.
        err = e.str();
        return leggi(dati() + "cli/" + NomeRisult);
    }

  private slots:
    // Later tests rely on main_ and s_, so a program that does not start stops the test here.
    void init() {
        QVERIFY(p_.avvia());
        main_ = p_.main.get();
        s_ = p_.s.get();
    }

    void cleanup() {
        // The list of unexpected events is copied before chiudi and checked after it. A failing
        // QVERIFY2 returns at once, and this order means the program is always closed first.
        const QStringList inattesi = p_.inattesi;
        p_.chiudi();
        QVERIFY2(inattesi.isEmpty(), qPrintable(inattesi.join(QStringLiteral(" | "))));
    }

    // Walks a mixing, a coil and a heater, each added after Calcola from the dialog's own menu,
    // and checks how each new treatment inherits its inlet from the one before.
    void aManualSequenceGoesOnFromEachOutlet() {
        // Mixing, then a coil, then a heater, each from the menu after OK.
        main_->CondizioniPunti();
        conDialogo(1, [this](TFormCalcUte& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  1 : MISCELA"));
            QVERIFY(!f<QCheckBox>(d, "CkConcatena")->isVisibleTo(&d));
            // The shares shown are those "Calcola" computes from the same flows.
            const QString quota1 = f<QLabel>(d, "lbCalcPort1_1")->text();
            const QString quota2 = f<QLabel>(d, "lbCalcPort2_1")->text();
            clic(d, "BtnCalcola");
            QCOMPARE(f<QLabel>(d, "lbCalcPort1_1")->text(), quota1);
            QCOMPARE(f<QLabel>(d, "lbCalcPort2_1")->text(), quota2);
            // Punto3 of a mixing is its mixed point, the one the next treatment starts from.
            const TPunto miscela = puntoN(lavoro().Trattamenti[0].Punto3);
            QCOMPARE(QString::fromStdString(miscela.Nome.testo()), QStringLiteral("C"));

            // Adds a coil as treatment 2. Its inlet is linked to the mixing's point C, so its
            // inlet fields show C's values under their own masks and the link button reads
            // "Collegato".
            d.Miscela1Click(3);
            QCOMPARE(d.windowTitle(),
                     QStringLiteral("Tratto  2 : RAFFREDDAMENTO CON DEUMIDIFICAZIONE"));
            auto* ck = f<QCheckBox>(d, "CkConcatena");
            QVERIFY(ck->isVisibleTo(&d) && ck->isChecked());
            QCOMPARE(f<ui::CampoMaschera>(d, "fldtbs1_4")->text(),
                     comeMostrato(d, "fldtbs1_4", miscela.tbs));
            QCOMPARE(f<ui::CampoMaschera>(d, "fldUR1_4")->text(),
                     comeMostrato(d, "fldUR1_4", miscela.UR));
            QCOMPARE(f<QPushButton>(d, "btnPunto1_4")->text(), QStringLiteral("Collegato"));
            QCOMPARE(f<QLineEdit>(d, "fldPunto1_4")->text(), QStringLiteral("C"));
            QCOMPARE(f<QLineEdit>(d, "fldPunto2_4")->text(), QStringLiteral("D"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            QVERIFY2(testiVerifiche(d).join(' ').contains(QStringLiteral("Condensa")),
                     qPrintable(testiVerifiche(d).join(' ')));
            // The coil's outlet, D, which the heater added next must take as its inlet.
            const TPunto uscita = puntoN(lavoro().Trattamenti[1].Punto2);

            // Adds a heater. Its inlet fields carry D's temperature and humidity, and its new
            // outlet is named E.
            d.Miscela1Click(4);
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  3 : RISCALDAMENTO"));
            QCOMPARE(f<ui::CampoMaschera>(d, "fldTbs1_2")->text(),
                     comeMostrato(d, "fldTbs1_2", uscita.tbs));
            QCOMPARE(f<ui::CampoMaschera>(d, "fldUR1_2")->text(),
                     comeMostrato(d, "fldUR1_2", uscita.UR));
            QCOMPARE(f<QLineEdit>(d, "fldPunto1_2")->text(), QStringLiteral("D"));
            QCOMPARE(f<QLineEdit>(d, "fldPunto2_2")->text(), QStringLiteral("E"));
            // Nothing of the coil's before the heater is computed.
            QCOMPARE(testiVerifiche(d), QStringList());
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            QVERIFY(!testiVerifiche(d).join(' ').contains(QStringLiteral("Condensa")));
            // The coil adds a point named ts between its outlet D and the heater's outlet E, so
            // the table lists six points.
            QCOMPARE(nomiTabellaPunti(), (QStringList{"A", "B", "C", "D", "ts", "E"}));
            // Back on the coil, its own checks again.
            clic(d, "btnIndietro");
            QCOMPARE(d.windowTitle(),
                     QStringLiteral("Tratto  2 : RAFFREDDAMENTO CON DEUMIDIFICAZIONE"));
            QVERIFY(testiVerifiche(d).join(' ').contains(QStringLiteral("Condensa")));
            // Miscela1Click(7) closes the dialog and keeps the sequence, which writes the log read
            // below.
            d.Miscela1Click(7);
        });
        // The log names each treatment's points, one after the other.
        std::istringstream log(leggi(s_->settings.DIR_LAVORI + NomeRisult));
        QStringList qm;
        // Keeps only the lines starting with "qm" and takes the name between those two letters and
        // the first space. For example, "qmD 1.2" gives find(' ') = 3 and so substr(2, 1) = "D". D
        // appears twice because it is both the coil's outlet and the heater's inlet.
        for (std::string riga; std::getline(log, riga);)
            if (riga.rfind("qm", 0) == 0)
                qm << QString::fromStdString(riga.substr(2, riga.find(' ') - 2));
        QCOMPARE(qm, (QStringList{"A", "B", "C", "D", "D", "E"}));

        // Revised, the mixing shows nothing of the coil's.
        sulDialogo(QStringLiteral("FormCalcUte"), [](QWidget* w) {
            auto& d = *static_cast<TFormCalcUte*>(w);
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  1 : MISCELA"));
            QVERIFY2(!testiVerifiche(d).join(' ').contains(QStringLiteral("Condensa")),
                     qPrintable(testiVerifiche(d).join(' ')));
            d.Miscela1Click(7);
        });
        main_->azioneRevisione()->trigger();
    }

    // Unlinks a cooling, so it takes a point of its own, then links it to B again. The point it
    // had taken is dropped from the work and the table, and the outlet's name moves down to fill
    // the gap.
    void collegaTakesTheReplacedPointOutOfTheWork() {
        main_->CondizioniPunti();
        conDialogo(4, [this](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(2);
            auto* ck = f<QCheckBox>(d, "CkConcatena");
            ck->click(); // the cooling from a point of its own, C
            QVERIFY(!ck->isChecked());
            QCOMPARE(f<QLineEdit>(d, "fldPunto1_2")->text(), QStringLiteral("C"));
            QCOMPARE(f<QLineEdit>(d, "fldPunto2_2")->text(), QStringLiteral("D"));
            QVERIFY(f<ui::CampoMaschera>(d, "fldTbs1_2")->isEnabled());
            clic(d, "BtnCalcola");
            // Without a link the cooling has its own inlet C and outlet D, so four points.
            QCOMPARE(nomiTabellaPunti(), (QStringList{"A", "B", "C", "D"}));
            // Linked to B after all: C leaves the table, the work and the sheet.
            sulDialogo(QStringLiteral("FormSelPunto"), [](QWidget* w) {
                auto* picker = static_cast<TFormSelPunto*>(w);
                picker->tabella()->selectRow(1);
                picker->accept();
            });
            clic(d, "BtnPunto1_2");
            QVERIFY(ck->isChecked()); // B is the heater's outlet
            // C is gone: the work counts three points, and the outlet keeps the name D until the
            // next Calcola.
            QCOMPARE(lavoro().NumPunti, std::uint8_t{3});
            QCOMPARE(nomiTabellaPunti(), (QStringList{"A", "B", "D"}));
            // The freed name C is already offered for the outlet, and after Calcola the table
            // shows A, B, C.
            QCOMPARE(f<QLineEdit>(d, "fldPunto2_2")->text(), QStringLiteral("C")); // freed
            clic(d, "BtnCalcola");
            QCOMPARE(nomiTabellaPunti(), (QStringList{"A", "B", "C"}));
            // The cooling's inlet is now point 2, B.
            QCOMPARE(lavoro().Trattamenti[1].Punto1, 2);
            d.Miscela1Click(7);
        });
    }

    // With one sequence stored, a new sequence from the menu starts the editor from an empty work.
    // Cancel must restore the stored sequence unchanged.
    void aNewSequenceEmptiesTheWorkAndCancelBringsItBack() {
        conDialogo(4, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        // The heating computed and kept counts as one valid calculation, and that enables
        // Revisione.
        QCOMPARE(doc().testata.CalcoliValidi, std::uint16_t{1});
        QVERIFY(main_->azioneRevisione()->isEnabled());
        const TLavoro prima = lavoro();
        int puntiDentro = -1;
        conDialogo(1, [&](TFormCalcUte& d) {
            // The editor's copy of the work holds only the mixing's three points: none of the
            // stored heating's points remain in it.
            puntiDentro = d.editor().lavoro().NumPunti;
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  1 : MISCELA"));
            clic(d, "BtnCalcola");
            clic(d, "CancelBtn");
        });
        QCOMPARE(puntiDentro, 3); // the heating's points were gone
        // Cancel returned the work exactly as it was before the new sequence.
        QVERIFY(lavoro() == prima);

        // "&Revisione" shows the stored sequence from its first treatment.
        sulDialogo(QStringLiteral("FormCalcUte"), [](QWidget* w) {
            auto& d = *static_cast<TFormCalcUte*>(w);
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  1 : RISCALDAMENTO"));
            QVERIFY(!d.editor().inserimento());
            // The power field reads in kW: the 10.0 shown is the stored heating's power, and the
            // 20 typed below is stored as Qsen = 20000.0.
            QCOMPARE(f<ui::CampoMaschera>(d, "fldPotenza_2")->valore(), 10.0);
            scrivi(d, "fldPotenza_2", QStringLiteral("20"));
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        main_->azioneRevisione()->trigger();
        // A revision changes the treatment in place and does not add one, so the count stays at 1.
        QCOMPARE(lavoro().NumTrattamenti, 1);
        QCOMPARE(lavoro().Trattamenti[0].Qsen, 20000.0);
        QVERIFY(doc().modificato);
    }

    // The flow is entered only on the first treatment. Each later treatment copies it, and a
    // changed flow on the first reaches the later ones when recalculated.
    void theFlowIsHandedOnAndFollowsTheFirstTreatment() {
        conDialogo(4, [this](TFormCalcUte& d) {
            // A decimal comma: "2,5" is read as 2.5.
            scrivi(d, "fldPortata_2", QStringLiteral("2,5"));
            clic(d, "BtnCalcola");
            QVERIFY(f<QPushButton>(d, "OKBtn")->isEnabled());
            d.Miscela1Click(2); // a cooling after it
            // The cooling's own flow field is disabled, because its flow comes from the heating.
            QVERIFY(!f<ui::CampoMaschera>(d, "fldPortata_2")->isEnabled());
            QVERIFY(!f<QRadioButton>(d, "radInput_2_2")->isVisibleTo(&d)); // the short list
            QCOMPARE(f<QRadioButton>(d, "radInput_2_0")->text(),
                     QStringLiteral("punto1 ; potenza"));
            QVERIFY(!f<QPushButton>(d, "BtnHome")->isEnabled()); // entering
            scrivi(d, "fldPotenza_2", QStringLiteral("5"));
            clic(d, "BtnCalcola");
            const TTrattamento& raff = lavoro().Trattamenti[1];
            // The flow of 2.5 typed on the heating appears on the cooling's outlet point.
            QCOMPARE(lavoro().Punti[static_cast<std::size_t>(raff.Punto2 - 1)].qm, 2.5);
            // A new flow on the heating reaches the cooling.
            clic(d, "BtnHome");
            QCOMPARE(d.editor().k(), 1);
            scrivi(d, "fldPortata_2", QStringLiteral("3"));
            clic(d, "BtnCalcola");
            QCOMPARE(lavoro().Punti[static_cast<std::size_t>(raff.Punto2 - 1)].qm, 3.0);
            d.Miscela1Click(7);
        });
        // After a coil the next flow comes from the coil's outlet.
        conDialogo(3, [this](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            const int uscita = lavoro().Trattamenti[0].Punto2;
            d.Miscela1Click(5);
            QCOMPARE(d.editor().trattamento().Dati.PuntoPortata, uscita);
            QVERIFY(!f<ui::CampoMaschera>(d, "fldPort_3")->isEnabled());
            d.Miscela1Click(7);
        });
    }

    // Unlinking the coil's inlet gives it a fifth point; linking it to one of the heating's points
    // frees that slot again and brings the count back to 4.
    void linkingAPointGivesItsSlotBack() {
        conDialogo(4, [this](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(3);
            f<QCheckBox>(d, "CkConcatena")->click(); // point 1 on a slot of its own
            QCOMPARE(lavoro().NumPunti, 5);
            auto* collega = f<QPushButton>(d, "btnPunto1_4");
            QVERIFY(collega->isVisibleTo(&d));
            sulDialogo(QStringLiteral("FormSelPunto"), [](QWidget* w) {
                auto* picker = static_cast<TFormSelPunto*>(w);
                // The picker offers the heating's two points as link targets.
                QCOMPARE(picker->tabella()->rowCount(), 2); // the heating's points
                picker->tabella()->selectRow(1);
                f<QPushButton>(*picker, "OKBtn")->click();
            });
            collega->click();
            QCOMPARE(lavoro().NumPunti, 4);
            QCOMPARE(collega->text(), QStringLiteral("Collegato"));
            // A linked inlet takes its values from the linked point, so its temperature field is
            // disabled.
            QVERIFY(!f<ui::CampoMaschera>(d, "fldtbs1_4")->isEnabled());
            clic(d, "BtnCalcola");
            // The coil's inlet is point 2, the heating's outlet.
            QCOMPARE(lavoro().Trattamenti[1].Punto1, 2);
            d.Miscela1Click(7);
        });
    }

    // Switching the mixing's input mode and flow unit converts what is shown and leaves the
    // underlying flows unchanged.
    void mixingModesKeepTheFlows() {
        conDialogo(1, [](TFormCalcUte& d) {
            auto* modo = f<QComboBox>(d, "cmbPortata_1");
            QCOMPARE(modo->currentText(), QStringLiteral("port1    ; port2"));
            scrivi(d, "fldPort1_1", QStringLiteral("1"));
            scrivi(d, "fldPort2_1", QStringLiteral("3"));
            // Mode 0 shows flow 1 as a percentage of the total: 1 and 3 give a total of 4 and a
            // share of 1 / 4 = 25 %. Flow 2 then follows from the total, so its field is disabled.
            modo->setCurrentIndex(0);
            d.cmbPortata_1Change();
            QCOMPARE(f<ui::CampoMaschera>(d, "fldPort1_1")->valore(), 25.0); // %
            QCOMPARE(f<ui::CampoMaschera>(d, "fldPort3_1")->valore(), 4.0);
            QVERIFY(!f<ui::CampoMaschera>(d, "fldPort2_1")->isEnabled());
            // In l/s the total is the same flow.
            auto* unita = f<QComboBox>(d, "cmbUmPort_1");
            // In the second unit the total reads 3264,00, yet the stored mixed flow qm below is
            // still 4.0.
            unita->setCurrentIndex(1);
            d.cmbPortata_1Change();
            QCOMPARE(f<ui::CampoMaschera>(d, "fldPort3_1")->text(), QStringLiteral("3264,00"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.editor().lavoro().Punti[2].qm, 4.0);
        });
    }

    // Six mixings of three points each fill 18 of the 20 slots. A seventh treatment that may need
    // 3 would reach 21, so it is refused with a message, and the count of treatments stays at 6.
    void noRoomForAnotherTreatment() {
        QString testo;
        conDialogo(1, [&](TFormCalcUte& d) {
            for (int i = 0; i < 5; ++i) {
                clic(d, "BtnCalcola");
                d.Miscela1Click(1);
                // CkConcatena is a toggle, so it is clicked only once: the unlinked state then
                // holds for every mixing added afterwards.
                if (i == 0) // every mixing with points of its own from now on
                    f<QCheckBox>(d, "CkConcatena")->click();
            }
            clic(d, "BtnCalcola");
            QCOMPARE(d.editor().lavoro().NumPunti, 18);
            // Set just before the refused call, to answer and record the message that call raises.
            rispondi(&testo);
            d.Miscela1Click(4);
            QCOMPARE(d.editor().lavoro().NumTrattamenti, 6);
        });
        QCOMPARE(testo,
                 QStringLiteral("Troppi punti: il lavoro ne ha già 18 su 20 e un nuovo trattamento "
                                "ne richiede fino a 3; collegando i punti di un trattamento "
                                "a punti già presenti se ne liberano"));
    }

    // A heating's 2 points plus five mixings of 3 make 17. A recovery needs 4, so 21 > 20 is
    // refused, while a fan needs 2, and 19 still fits.
    void aRecoveryNeedsRoomForItsFourPoints() {
        QString testo;
        conDialogo(4, [&](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            for (int i = 0; i < 5; ++i) {
                d.Miscela1Click(1);
                if (i == 0) // every mixing with points of its own from now on
                    f<QCheckBox>(d, "CkConcatena")->click();
                clic(d, "BtnCalcola");
            }
            QCOMPARE(d.editor().lavoro().NumPunti, 17);
            rispondi(&testo);
            d.Miscela1Click(8);
            QCOMPARE(d.editor().lavoro().NumTrattamenti, 6);
            // A fan's two points still fit.
            d.Miscela1Click(9);
            QCOMPARE(d.editor().lavoro().NumTrattamenti, 7);
            // Once the refusal is answered, the fan is added and shown on its own page.
            QCOMPARE(d.pagina(), int{TFormCalcUte::PagVentilatore});
        });
        QCOMPARE(testo, QStringLiteral("Troppi punti: il lavoro ne ha già 17 su 20 e un recupero "
                                       "di calore ne richiede 4; collegando i punti di un "
                                       "trattamento a punti già presenti se ne liberano"));
    }

    // The coil's added ts step counts as a treatment of its own that browsing skips. From
    // treatment 3, Back goes to 1, and from 1, Forward goes to 3.
    void browsingStepsOverTheExtensionLine() {
        conDialogo(3, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            // The fields show 26,8 and 50,8; untouched, they keep 26.75 and 50.76.
            QCOMPARE(d.editor().lavoro().Punti[0].tbs, 26.75);
            QCOMPARE(d.editor().trattamento().Dati.UR1, 50.76);
            d.Miscela1Click(4);
            clic(d, "BtnCalcola");
            // The heater added after the coil is treatment 3, not 2.
            QCOMPARE(d.editor().k(), 3);
            clic(d, "btnIndietro");
            QCOMPARE(d.editor().k(), 1);
            QCOMPARE(d.pagina(), 3);
            // Back is disabled on the first treatment.
            QVERIFY(!f<QPushButton>(d, "btnIndietro")->isEnabled());
            clic(d, "btnAvanti");
            QCOMPARE(d.editor().k(), 3);
            QVERIFY(!f<QPushButton>(d, "BtnFine")->isEnabled());
            d.Miscela1Click(7);
        });
    }

    // Builds a plant work with the command line, then only browses it in the dialog, which must
    // change no byte. Recalculating its recovery and fan from what their pages show must give the
    // same results.
    void aPlantWorkBrowsedKeepsItsRecoveryAndFanAsTheyWere() {
        // Scheme F with a run-around recovery and a supply fan, as the
        // command line saves it.
        const std::string path = dati() + "f.TRV";
        test::FakeServices servizi;
        std::ostringstream out, err;
        const std::vector<std::string> args = {
            "F",     "--set",         "RecTipo=1", "--set",          "RecEtaT=0.75",
            "--set", "VentImmDp=800", "--set",     "VentImmEta=0.6", "--salva",
            path};
        // The arguments are scheme F, four --set pairs for the recovery and the supply fan, and
        // --salva with the path to write.
        QVERIFY2(cli::runImpianto(args, dati(), &servizi, out, err) == 0, err.str().c_str());
        FoglioLetto letto;
        QVERIFY(leggiFoglio(path, s_->settings.archivio(), letto).ok);
        lavoro() = letto.lavoro;
        const TLavoro prima = lavoro();

        // The dialog is built directly over the work and opened on treatment 0, so it is driven
        // here without the main window's menu.
        TFormCalcUte d(lavoro(), 0, false, {});
        d.apri(0);
        // Through every treatment, only looking: each kind on its own page.
        QList<std::uint8_t> tipi;
        QList<int> pagine;
        // Returns false once Forward is disabled, which ends both loops below.
        auto avanti = [&] {
            if (!f<QPushButton>(d, "btnAvanti")->isEnabled())
                return false;
            clic(d, "btnAvanti");
            return true;
        };
        do {
            tipi << d.editor().trattamento().Tipo;
            pagine << d.pagina();
        } while (avanti() && tipi.size() < 12);
        QVERIFY(tipi.contains(TipoRecupero) && tipi.contains(TipoVentilatore));
        QCOMPARE(pagine.at(tipi.indexOf(TipoRecupero)), int{TFormCalcUte::PagRecupero});
        QCOMPARE(pagine.at(tipi.indexOf(TipoVentilatore)), int{TFormCalcUte::PagVentilatore});
        // Browsing wrote nothing into the work: its encoded bytes are unchanged, and the dialog
        // reports no change.
        QCOMPARE(bytesDi(lavoro()), bytesDi(prima));
        QVERIFY(!d.cambiato());

        // Computed again from what their pages show, the recovery and the
        // fan keep their inputs and come out as the plant left them.
        clic(d, "BtnHome");
        // In a do-while, continue jumps to the condition, so treatments of other kinds are still
        // stepped over by avanti().
        do {
            const TTrattamento t = d.editor().trattamento();
            if (t.Tipo != TipoRecupero && t.Tipo != TipoVentilatore)
                continue;
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            const TTrattamento& dopo = d.editor().trattamento();
            QVERIFY(dopo.Dati == t.Dati);
            QCOMPARE(dopo.Punto4, t.Punto4);
            // Qtot is compared with a relative tolerance of 1e-6 and Prestazione with 1e-9,
            // because the values are recomputed from the shown inputs and may differ in the last
            // digits.
            QVERIFY(std::fabs(dopo.Qtot - t.Qtot) < 1e-6 * std::fabs(t.Qtot));
            QVERIFY(std::fabs(dopo.Prestazione - t.Prestazione) < 1e-9 * t.Prestazione);
            QCOMPARE(puntoN(dopo.Punto2).tbs, puntoN(t.Punto2).tbs);
        } while (avanti());
        // Cancel after the recalculations restores the work byte for byte.
        d.CancelBtnClick();
        QCOMPARE(bytesDi(lavoro()), bytesDi(prima));
    }

    void aRecoveryAndAFanFromTheMenu() {
        // Finds a popup menu entry by its exact text, mnemonic included. A missing entry is warned
        // about and returns null, so the trigger that follows fails.
        auto voce = [](TFormCalcUte& d, const QString& testo) {
            for (QAction* a : d.popupMenu()->actions())
                if (a->text() == testo)
                    return a;
            qWarning("manca la voce %s", qPrintable(testo));
            return static_cast<QAction*>(nullptr);
        };
        main_->CondizioniPunti();
        conDialogo(4, [&](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            // Menu entry 7 adds a heat recovery as treatment 2 and shows it on its own page.
            voce(d, QStringLiteral("&7. Recupero di calore"))->trigger();
            QCOMPARE(d.windowTitle(), QStringLiteral("Tratto  2 : RECUPERO DI CALORE"));
            QCOMPARE(d.pagina(), int{TFormCalcUte::PagRecupero});
            // The fresh air from a point of its own, not the heater's outlet.
            f<QCheckBox>(d, "CkConcatena")->click();
            // With the default plate type, the humidity efficiency and bypass fields stay
            // disabled.
            QVERIFY(!f<ui::CampoMaschera>(d, "fldEtaX_5")->isEnabled()); // plate
            QVERIFY(!f<ui::CampoMaschera>(d, "fldBypass_5")->isEnabled());
            scrivi(d, "fldEtaT_5", QStringLiteral("0,75"));
            scrivi(d, "fldtbs1_5", QStringLiteral("-5"));
            scrivi(d, "fldUR1_5", QStringLiteral("80"));
            scrivi(d, "fldtbs2_5", QStringLiteral("22"));
            scrivi(d, "fldUR2_5", QStringLiteral("45"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            const TTrattamento& r = d.editor().trattamento();
            QCOMPARE(r.Dati.S, 0.75);
            QCOMPARE(r.Dati.tbs2, 22.0);
            // Heater A, B; fresh in C, out D, extract E, exhaust F.
            QCOMPARE(lavoro().NumPunti, std::uint8_t{6});
            QCOMPARE(nomiTabellaPunti(), (QStringList{"A", "B", "C", "D", "E", "F"}));
            QCOMPARE(r.Punto4, 6);
            QCOMPARE(QString::fromStdString(puntoN(r.Punto4).Nome.testo()), QStringLiteral("F"));
            QCOMPARE(puntoN(r.Punto3).tbs, 22.0);
            QVERIFY(r.Qtot > 0);
            // The exhaust leaves cooler than the 22 °C extract, and the outlet leaves warmer than
            // the −5 °C fresh air, so heat moved from extract to fresh.
            QVERIFY(puntoN(r.Punto4).tbs < 22.0 && puntoN(r.Punto2).tbs > -5.0);
            const QString risultati = f<QLabel>(d, "lbRisultati_5")->text();
            QVERIFY2(risultati.contains(QStringLiteral("Espulsione F: ")) &&
                         risultati.contains(QStringLiteral("Potenza recuperata ")),
                     qPrintable(risultati));

            // Menu entry 8 adds a fan after the recovery, on its own page.
            voce(d, QStringLiteral("&8. Ventilatore"))->trigger();
            QCOMPARE(d.pagina(), int{TFormCalcUte::PagVentilatore});
            // The motor efficiency field is disabled while the motor sits in the air stream.
            QVERIFY(!f<ui::CampoMaschera>(d, "fldEtaMot_6")->isEnabled()); // motor in the air
            scrivi(d, "fldDp_6", QStringLiteral("800"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            const TTrattamento& v = d.editor().trattamento();
            // From the recovery's outlet, on a point of its own (the choice
            // made for the recovery holds for the treatments after it).
            QCOMPARE(puntoN(v.Punto1).tbs, puntoN(r.Punto2).tbs);
            QVERIFY(v.Qtot > 0 && puntoN(v.Punto2).tbs > puntoN(v.Punto1).tbs);
            const QString sfp = f<QLabel>(d, "lbRisultati_6")->text();
            // The results label names the SFP category that was computed, and a category of 0 is
            // not accepted.
            QVERIFY2(sfp.contains(QStringLiteral("categoria SFP %1").arg(v.CategoriaSFP)) &&
                         v.CategoriaSFP > 0,
                     qPrintable(sfp));
            const double caloreMotoreDentro = v.Qtot;
            // The motor out of the air takes its own efficiency.
            f<QCheckBox>(d, "ckMotore_6")->click();
            QVERIFY(f<ui::CampoMaschera>(d, "fldEtaMot_6")->isEnabled());
            clic(d, "BtnCalcola");
            // The checkbox is stored as motoreFuoriFlusso = 1.
            QCOMPARE(d.editor().trattamento().Dati.motoreFuoriFlusso, std::uint8_t{1});
            // Its losses no longer reach the air.
            QVERIFY(d.editor().trattamento().Qtot < caloreMotoreDentro);
            d.Miscela1Click(7);
        });
        // Closing with Miscela1Click(7) kept all three treatments: the heater, the recovery and
        // the fan.
        QCOMPARE(lavoro().NumTrattamenti, std::uint8_t{3});
        QCOMPARE(lavoro().Trattamenti[1].Tipo, TipoRecupero);
        QCOMPARE(lavoro().Trattamenti[2].Tipo, TipoVentilatore);
    }

    // Tag 8 opens a recovery as the first treatment. A thermal efficiency of 1.5 is kept as typed
    // in Dati.S but refused by Calcola, so OK stays disabled.
    void aRecoveryRefusesAnEfficiencyBeyondOne() {
        QString testo;
        conDialogo(8, [&](TFormCalcUte& d) {
            QCOMPARE(d.pagina(), int{TFormCalcUte::PagRecupero});
            scrivi(d, "fldEtaT_5", QStringLiteral("1,5"));
            rispondi(&testo);
            clic(d, "BtnCalcola");
            QVERIFY(!f<QPushButton>(d, "OKBtn")->isEnabled());
            QCOMPARE(d.editor().trattamento().Dati.S, 1.5);
        });
        QVERIFY2(testo.contains(QStringLiteral("ηt = 1,5")) &&
                     testo.contains(QStringLiteral("(0–1)")),
                 qPrintable(testo));
    }

    // A humidifier can be given by its outlet x2 (the default) or by its saturation efficiency ε.
    // ε must lie in 0–1, and steam allows only x2.
    void anAdiabaticHumidifierSetByItsSaturationEfficiency() {
        QString testo;
        conDialogo(5, [&](TFormCalcUte& d) {
            QCOMPARE(d.pagina(), int{TFormCalcUte::PagUmid});
            auto* x2 = f<ui::CampoMaschera>(d, "fldw2_3");
            auto* eps = f<ui::CampoMaschera>(d, "fldEps_3");
            auto* daEps = f<QRadioButton>(d, "radUscita_3_1");
            // A new humidifier takes x2, as every older one.
            QVERIFY(f<QRadioButton>(d, "radUscita_3_0")->isChecked());
            QVERIFY(x2->isEnabled() && !eps->isEnabled());
            daEps->click();
            QVERIFY(!x2->isEnabled() && eps->isEnabled());
            // Choosing ε alone does not enable OK; a Calcola is needed first.
            QVERIFY(!f<QPushButton>(d, "OKBtn")->isEnabled());

            // ε = 1: the outlet where the process line meets saturation.
            scrivi(d, "fldEps_3", QStringLiteral("1"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            const TTrattamento& t = d.editor().trattamento();
            const TPunto ingresso = puntoN(t.Punto1);
            const double xs = puntoN(t.Punto2).x;
            // With ε = 1 the outlet's x is exactly the saturation value XdaEfficienzaSaturazione
            // returns for the inlet.
            QVERIFY(std::fabs(xs - XdaEfficienzaSaturazione(1.0, ingresso.tbs, ingresso.x,
                                                            t.Dati.tMezzo)) < 1e-12);
            QVERIFY(xs > ingresso.x);

            scrivi(d, "fldEps_3", QStringLiteral("0,8"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            QCOMPARE(t.Dati.modoUmidificazione, std::uint8_t{1});
            QCOMPARE(t.Dati.fsDato, 0.8);
            const double x = puntoN(t.Punto2).x;
            // ε is applied linearly between inlet and saturation: x = x1 + 0.8 · (xs − x1).
            QVERIFY2(std::fabs(x - (ingresso.x + 0.8 * (xs - ingresso.x))) < 1e-9,
                     qPrintable(QString::number(x, 'g', 17)));
            // The outlet's x is shown as the result, still not typed.
            QCOMPARE(t.Dati.tbs2, x * 1000.0);
            QCOMPARE(x2->text(), comeMostrato(d, "fldw2_3", t.Dati.tbs2));
            QVERIFY(!x2->isEnabled());
            QVERIFY(f<QPushButton>(d, "OKBtn")->isEnabled());

            // Steam always takes x2: the choice waits for water again.
            f<QRadioButton>(d, "radTempVapAcq_3_1")->click();
            QVERIFY(!daEps->isEnabled() && !eps->isEnabled() && x2->isEnabled());
            f<QRadioButton>(d, "radTempVapAcq_3_0")->click();
            QVERIFY(daEps->isEnabled() && eps->isEnabled() && !x2->isEnabled());

            // ε = 1.2 is out of range: it is stored as typed, reported in a message box, and OK
            // stays disabled.
            scrivi(d, "fldEps_3", QStringLiteral("1,2"));
            rispondi(&testo);
            clic(d, "BtnCalcola");
            QVERIFY(!f<QPushButton>(d, "OKBtn")->isEnabled());
            QCOMPARE(d.editor().trattamento().Dati.fsDato, 1.2);
        });
        QVERIFY2(testo.contains(QStringLiteral("Efficienza di saturazione ε")) &&
                     testo.contains(QStringLiteral("1,2")) &&
                     testo.contains(QStringLiteral("(0–1)")),
                 qPrintable(testo));
    }

    // A humidifier in mode 0 opens with x2 selected. Its fsDato, set here to an arbitrary value,
    // is neither read nor rewritten by opening, Calcola or Cancel.
    void aHumidifierGivenByItsOutletStaysAsItWas() {
        conDialogo(5, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        // An older work's humidifier: mode 0, whatever fsDato holds.
        TTrattamento& u = lavoro().Trattamenti[0];
        QCOMPARE(u.Dati.modoUmidificazione, std::uint8_t{0});
        u.Dati.fsDato = 0.123456;
        const TLavoro prima = lavoro();

        TFormCalcUte d(lavoro(), 0, false, {});
        d.apri(0);
        QCOMPARE(d.pagina(), int{TFormCalcUte::PagUmid});
        QVERIFY(f<QRadioButton>(d, "radUscita_3_0")->isChecked());
        QVERIFY(f<ui::CampoMaschera>(d, "fldw2_3")->isEnabled());
        QVERIFY(!f<ui::CampoMaschera>(d, "fldEps_3")->isEnabled());
        QCOMPARE(bytesDi(lavoro()), bytesDi(prima));
        clic(d, "BtnCalcola");
        QCOMPARE(d.messaggio(), QString());
        QCOMPARE(bytesDi(lavoro()), bytesDi(prima));
        d.CancelBtnClick();
        QCOMPARE(bytesDi(lavoro()), bytesDi(prima));
    }

    // A right click on the inlet temperature opens the air calculator on the field's value, 14.0.
    // Its two results are written back into the temperature and humidity fields.
    void theCalculatorFillsTheFieldsItWasOpenedOn() {
        conDialogo(4, [](TFormCalcUte& d) {
            auto* tbs = f<ui::CampoMaschera>(d, "fldTbs1_2");
            sulDialogo(QStringLiteral("FormCalcolatriceAria"), [](QWidget* w) {
                auto* calc = static_cast<TFormCalcolatriceAria*>(w);
                QCOMPARE(calc->fld1()->valore(), 14.0);
                calc->fld1()->setValore(20);
                calc->fld2()->setValore(40);
                calc->okBtn()->click();
            });
            QTest::mousePress(tbs, Qt::RightButton);
            QCOMPARE(tbs->valore(), 20.0);
            QCOMPARE(f<ui::CampoMaschera>(d, "fldUR1_2")->valore(), 40.0);
            clic(d, "BtnCalcola");
            QCOMPARE(d.editor().lavoro().Punti[0].tbs, 20.0);
            QCOMPARE(d.editor().lavoro().Punti[0].UR, 40.0);
        });
    }

    // Before any computation, the points table is empty and hidden. Each Calcola refreshes both
    // the table and the detail, and the detail's first line is the treatment's heading.
    void thePointsTableAndTheDetailFollowEachComputation() {
        main_->CondizioniPunti();
        main_->DettaglioCalcolo();
        QCOMPARE(main_->tabellaPunti()->tabella()->rowCount(), 0);
        QVERIFY(!main_->tabellaPunti()->tabella()->isVisibleTo(main_->tabellaPunti()));
        conDialogo(4, [this](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            QCOMPARE(main_->tabellaPunti()->tabella()->rowCount(), 2);
            QCOMPARE(main_->dettaglio()->righe().value(0), QStringLiteral("--RISCALDAMENTO--"));
            d.Miscela1Click(7);
        });
        // The picture buttons and the palette's own commands.
        QVERIFY(!main_->palette()->bottone("SpeedButton9")->icon().isNull());
        // With no action given, conDialogo cancels the dialog once its title has been checked.
        conDialogo(6, [](TFormCalcUte& d) {
            QCOMPARE(d.windowTitle(),
                     QStringLiteral("Tratto  1 : UNIONE - (RETTA CARICHI AMBIENTE)"));
        });
    }

    // Tag 7 is left out of the list, because Miscela1Click(7) closes the dialog and adds nothing.
    void everyControlHasAnAccessibleNameAndEachKindItsHelpPage() {
        // Each page of the dialog, the palette, the points table and the
        // picker, the detail: what a screen reader announces for each
        // control that takes the focus.
        using test::senzaNome;
        QStringList mancanti;
        for (const int tag : {1, 2, 3, 4, 5, 6, 8, 9}) {
            conDialogo(tag, [&](TFormCalcUte& d) {
                clic(d, "BtnCalcola");
                // Adding a second treatment of the same kind shows the link buttons, so those
                // buttons are checked too.
                d.Miscela1Click(tag); // the second of a kind shows its link buttons
                mancanti << senzaNome(&d);
            });
        }
        main_->CondizioniPunti();
        // A picker built over the current work, checked as it stands and not opened from a dialog.
        TFormSelPunto picker(lavoro());
        for (QWidget* w : std::initializer_list<QWidget*>{main_->palette(), main_->tabellaPunti(),
                                                          &picker, main_->dettaglio()})
            mancanti << senzaNome(w);
        QVERIFY2(mancanti.isEmpty(), qPrintable(mancanti.join(' ')));
        // Every treatment kind's help page, recovery and fan included, must have its text: none
        // may hold the "sar&agrave; descritto" placeholder.
        for (const int contesto :
             {5, 6, 7, 8, 9, 10, ui::ContestoRecupero, ui::ContestoVentilatore})
            QVERIFY(!ui::paginaAiuto(contesto).contains(QStringLiteral("sar&agrave; descritto")));
    }

    // After the mixing is revised, the coil and heating computed from it are recalculated. The
    // window's log must then match, byte for byte, what the command line writes for the saved
    // work.
    void aRevisedTreatmentCarriesTheLaterOnesWithIt() {
        // Mixing → coil on the mixture (ts, fs) → heating on the coil's
        // outlet to 16 °C; then the mixing is revised.
        auto collega = [](TFormCalcUte& d, const char* bottone, int punto) {
            sulDialogo(QStringLiteral("FormSelPunto"), [punto](QWidget* w) {
                auto* picker = static_cast<TFormSelPunto*>(w);
                picker->tabella()->selectRow(punto - 1);
                picker->accept();
            });
            f<QPushButton>(d, bottone)->click();
        };
        conDialogo(1, [&](TFormCalcUte& d) {
            f<QComboBox>(d, "cmbUmPort_1")->setCurrentIndex(1); // l/s
            d.cmbPortata_1Change();
            scrivi(d, "fldtbs1_1", QStringLiteral("32"));
            scrivi(d, "fldUR1_1", QStringLiteral("50"));
            scrivi(d, "fldtbs2_1", QStringLiteral("26"));
            scrivi(d, "fldUR2_1", QStringLiteral("50"));
            scrivi(d, "fldPort1_1", QStringLiteral("1000"));
            scrivi(d, "fldPort2_1", QStringLiteral("3000"));
            clic(d, "BtnCalcola");
            d.Miscela1Click(3);
            collega(d, "btnPunto1_4", lavoro().Trattamenti[0].Punto3);
            // Input mode 1 gives the coil its inlet plus ts and fs, so the next two fields are
            // typed.
            f<QComboBox>(d, "cmbInput_4")->setCurrentIndex(1); // pto1 ; ts ; fs
            d.cmbInput_4Change();
            scrivi(d, "fldts_4", QStringLiteral("10"));
            scrivi(d, "fldfs_4", QStringLiteral("0,85"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());
            d.Miscela1Click(4);
            collega(d, "BtnPunto1_2", lavoro().Trattamenti[1].Punto2);
            // The heating is given by its inlet and outlet, with the outlet at 16 °C.
            f<QRadioButton>(d, "radInput_2_1")->click(); // punto1 ; punto2
            scrivi(d, "fldTbs2_2", QStringLiteral("16"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.messaggio(), QString());

            clic(d, "BtnHome");
            // Revises the mixing from treatment 1: a warmer inlet and a smaller second flow change
            // the mixed point the later treatments start from.
            scrivi(d, "fldtbs1_1", QStringLiteral("35"));
            scrivi(d, "fldPort2_1", QStringLiteral("2000"));
            clic(d, "BtnCalcola");
            // The heating is read from index 3 of the list of treatments.
            const TTrattamento& risc = lavoro().Trattamenti[3];
            const TPunto& uscitaBatteria =
                lavoro().Punti[static_cast<std::size_t>(risc.Punto1 - 1)];
            const TPunto& uscita = lavoro().Punti[static_cast<std::size_t>(risc.Punto2 - 1)];
            // A heating keeps the humidity of the air it heats.
            QCOMPARE(uscita.x, uscitaBatteria.x);
            QCOMPARE(uscita.tbs, 16.0);
            QCOMPARE(uscita.qm, uscitaBatteria.qm);
            d.Miscela1Click(7);
        });
        // The log of the window is the command line's, byte for byte.
        const std::string dialogo = leggi(s_->settings.DIR_LAVORI + NomeRisult);
        std::string riga;
        // riga receives the command's messages, which must be empty.
        QCOMPARE(QString::fromStdString(logDiRicalcola("revisione.TRV", riga)),
                 QString::fromStdString(dialogo));
        QCOMPARE(QString::fromStdString(riga), QString());
    }

    // Cancelling a manual sequence over a plant work restores the plant work unchanged,
    // TipoImpianto included.
    void cancelOverAPlantWorkGivesItBack() {
        main_->Impianto(0);
        main_->dialogoImpianto()->OKBtnClick();
        const TLavoro prima = lavoro();
        conDialogo(3, [this](TFormCalcUte& d) {
            // The plant dialog is gone: nothing of it acts on the sequence.
            QVERIFY(main_->dialogoImpianto() == nullptr);
            clic(d, "BtnCalcola");
            clic(d, "CancelBtn");
        });
        QCOMPARE(lavoro().TipoImpianto, std::uint8_t{0});
        QVERIFY(lavoro() == prima);
    }

    // After a manual sequence over a plant, Undo followed by Redo returns the sequence exactly as
    // it was, and TipoImpianto stays 6.
    void undoAndRedoLeaveAManualSequenceAlone() {
        main_->Impianto(1);
        main_->dialogoImpianto()->OKBtnClick();
        conDialogo(3, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        const TLavoro sequenza = lavoro();
        main_->Annulla();
        main_->Ripeti();
        QCOMPARE(lavoro().TipoImpianto, std::uint8_t{6});
        QVERIFY(lavoro() == sequenza); // no handle written into it, no field loaded
    }

    // Drives the dialog through the accessibility interface, as assistive tools do: a toggle
    // action picks the input mode and a Value text sets the field.
    void assistiveToolsChooseModesAndTypeValues() {
        conDialogo(4, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            QVERIFY(f<QPushButton>(d, "OKBtn")->isEnabled());
            // "punto1 ; punto2  ; portata" toggled as a screen reader does.
            QAccessibleInterface* radio =
                QAccessible::queryAccessibleInterface(f<QRadioButton>(d, "radInput_2_1"));
            QVERIFY(radio && radio->actionInterface());
            radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(f<QRadioButton>(d, "radInput_2_1")->isChecked());
            QVERIFY(f<ui::CampoMaschera>(d, "fldTbs2_2")->isEnabled());
            QVERIFY(!f<ui::CampoMaschera>(d, "fldPotenza_2")->isEnabled());
            // A change of mode disables OK until Calcola runs again.
            QVERIFY(!f<QPushButton>(d, "OKBtn")->isEnabled());
            QAccessibleInterface* campo =
                QAccessible::queryAccessibleInterface(f<ui::CampoMaschera>(d, "fldTbs2_2"));
            // The value typed this way reaches the point on Calcola: the outlet is at 30 °C, and
            // modoPotenza records mode 1.
            campo->setText(QAccessible::Value, QStringLiteral("30"));
            clic(d, "BtnCalcola");
            QCOMPARE(d.editor().lavoro().Punti[1].tbs, 30.0);
            QCOMPARE(d.editor().trattamento().Dati.modoPotenza, std::uint8_t{1});
        });
    }

    void aFailedComputationIsAnErrorBoxWideEnoughForItsCaption() {
        QMessageBox::Icon icona = QMessageBox::NoIcon;
        QString testo;
        int larghezza = 0, titolo = 0;
        conDialogo(2, [&](TFormCalcUte& d) {
            // 100 kW out of 2.8 kg/s: the outlet falls below its dew point.
            scrivi(d, "fldPotenza_2", QStringLiteral("100"));
            // The message box blocks inside clic, so a timer polls for it every 20 ms. On finding
            // it, the timer stops, schedules its own deletion, records the box and accepts it.
            auto* timer = new QTimer;
            timer->setInterval(20);
            QObject::connect(timer, &QTimer::timeout, [&, timer] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    timer->stop();
                    timer->deleteLater();
                    icona = box->icon();
                    testo = box->text();
                    larghezza = box->width();
                    titolo = box->fontMetrics().horizontalAdvance(box->windowTitle());
                    box->accept();
                }
            });
            timer->start();
            clic(d, "BtnCalcola");
        });
        // The message with its value, its accented letters intact.
        QVERIFY2(testo.startsWith(QStringLiteral("Tratto  1\nUR2 (")), qPrintable(testo));
        QVERIFY2(testo.endsWith(QStringLiteral(
                     " %) non deve superare il 100 %: il punto 2 è oltre la curva di saturazione")),
                 qPrintable(testo));
        QCOMPARE(icona, QMessageBox::Critical);
        // The caption and the frame's three buttons fit beside each other.
        QVERIFY2(larghezza >= titolo + 3 * 20, qPrintable(QString::number(larghezza)));
    }

    // When the log cannot be written, the detail's first line and the status bar say so, the
    // tooltip names the folder, and the results still follow. Undo with a writable folder removes
    // the warning.
    void aLogThatCannotBeWrittenStillShowsTheResults() {
        // The work's folder cannot take the log (a file stands where the
        // folder should be: refused even to root).
        const std::string cartella = dati() + "occupato";
        // Creates a file at the path the work's folder should take, so the log cannot be created
        // inside it.
        std::ofstream(cartella) << "x";
        s_->settings.DIR_LAVORI = cartella + "/";
        main_->DettaglioCalcolo();
        conDialogo(4, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        const QStringList righe = main_->dettaglio()->righe();
        QVERIFY2(righe.value(0).startsWith(QStringLiteral("RISULT.TXT non scritto: ")),
                 qPrintable(righe.value(0)));
        QCOMPARE(righe.value(1), QStringLiteral("--RISCALDAMENTO--"));
        QCOMPARE(main_->statusBar()->currentMessage(), QStringLiteral("RISULT.TXT non scritto"));
        QVERIFY(main_->dettaglio()->isVisible());
        QVERIFY(main_->statusBar()->toolTip().contains(QString::fromStdString(cartella)));
        // Writable again: the warning goes.
        s_->settings.DIR_LAVORI = dati();
        // Undo recomputes with the writable folder, and the detail starts with the treatment's
        // heading again.
        main_->Annulla();
        QCOMPARE(main_->dettaglio()->righe().value(0), QStringLiteral("--RISCALDAMENTO--"));
        QCOMPARE(main_->statusBar()->currentMessage(), QString());
    }

    // F1 in the dialog opens help page 7 for the treatment shown (tag 3), above the detail window.
    void f1OpensThePageOfTheTreatmentShown() {
        main_->DettaglioCalcolo();
        conDialogo(3, [](TFormCalcUte& d) {
            QTest::keyClick(&d, Qt::Key_F1);
            QTextBrowser* aiuto = nullptr;
            // The last visible top-level text browser is taken as the help window.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<QTextBrowser*>(w); t && t->isVisible())
                    aiuto = t;
            QVERIFY(aiuto);
            // The expected page goes through a QTextBrowser of its own, so both are compared as
            // plain text after the same HTML handling.
            QTextBrowser atteso;
            atteso.setHtml(ui::paginaAiuto(7)); // cooling with dehumidification
            QCOMPARE(aiuto->toPlainText(), atteso.toPlainText());
            // Above the detail window, which stays on top.
            QVERIFY(aiuto->windowFlags() & Qt::WindowStaysOnTopHint);
            aiuto->close();
        });
    }

    // A coil, a reheat linked to the coil's outlet and a humidification. The log the command line
    // writes for the saved work must equal the window's log.
    void theCommandLineRecalculatesTheSequenceToTheSameLog() {
        // A coil, a reheat from its outlet (linked), a humidification.
        conDialogo(3, [](TFormCalcUte& d) {
            clic(d, "BtnCalcola");
            d.Miscela1Click(4);
            sulDialogo(QStringLiteral("FormSelPunto"), [](QWidget* w) {
                auto* picker = static_cast<TFormSelPunto*>(w);
                picker->tabella()->selectRow(1);
                picker->accept();
            });
            f<QPushButton>(d, "BtnPunto1_2")->click();
            // Row 1 in the picker is stored in Collega[0] as point 2.
            QCOMPARE(d.editor().trattamento().Dati.Collega[0], 2);
            scrivi(d, "fldPotenza_2", QStringLiteral("12"));
            clic(d, "BtnCalcola");
            d.Miscela1Click(5);
            clic(d, "BtnCalcola");
            d.Miscela1Click(7);
        });
        const std::string dialogo = leggi(s_->settings.DIR_LAVORI + NomeRisult);
        QVERIFY(dialogo.find("--RAFF. CON DEUMIDIFICAZIONE--") != std::string::npos);
        QVERIFY(dialogo.find("--UMIDIFICAZIONE--") != std::string::npos);
        std::string err;
        QCOMPARE(logDiRicalcola("sequenza.TRV", err), dialogo);
        QCOMPARE(QString::fromStdString(err), QString());
    }
};

// eseguiTestGui runs the GuiTreatments slots, and its result is the process exit code.
int main(int argc, char** argv) {
    return tarvelo::test::eseguiTestGui<GuiTreatments>(argc, argv);
}

#include "gui_treatments_test.moc"
