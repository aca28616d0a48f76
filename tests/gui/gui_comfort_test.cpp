// The comfort zones in the desktop program: the settings dialog, the zones
// on the diagram, the menu that shows them and the read-out's PMV and PPD.
#include "chart/comfort_overlay.h"
#include "chart/forms/form_display.h"
#include "comfort/comfort_settings.h"
#include "comfort/forms/form_comfort.h"
#include "engine/decimal_text.h"
#include "gui_support.h"
#include "ui/masked_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>

using namespace tarvelo;

namespace {

// Finds the action named `testo` in the menu-bar menu whose title is `menu`. The '&' mnemonic
// markers are dropped only from the menu title, so "&Visualizza" matches "Visualizza", while
// action texts must match exactly. Returns null when either name is absent.
QAction* voce(QMainWindow* w, const QString& menu, const QString& testo) {
    for (QAction* m : w->menuBar()->actions())
        if (m->text().remove(QLatin1Char('&')) == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == testo)
                    return a;
    return nullptr;
}

// Replaces a masked field's text by selecting all and then typing. A failing QVERIFY returns only
// from this helper, but the test is still marked failed.
void scrivi(QWidget* dialogo, const char* campo, const QString& testo) {
    auto* c = dialogo->findChild<ui::CampoMaschera*>(QString::fromUtf8(campo));
    QVERIFY(c);
    c->selectAll();
    QTest::keyClicks(c, testo);
}

// How far a pixel of the diagram is from white towards the summer colour.
bool tinta(const QImage& img, QPoint p) {
    // The check is true for any non-white pixel whose red is above its blue, for example a warm
    // tint such as (255, 200, 180).
    const QColor c = img.pixelColor(p);
    return c != QColor(Qt::white) && c.red() > c.blue();
}

} // namespace

class GuiComfort : public QObject {
    Q_OBJECT
    test::Programma p_;

  private slots:
    void init() { QVERIFY(p_.avvia()); }
    // The list of unexpected messages is checked before the program is closed, so the failure
    // output lists all of them joined by '|'.
    void cleanup() {
        QVERIFY2(p_.inattesi.isEmpty(), qPrintable(p_.inattesi.join(QLatin1Char('|'))));
        p_.chiudi();
    }

    void theDialogKeepsTheSettingsAndTheDiagramShowsTheZone() {
        TFormDiagramma* d = p_.main->diagramma();
        QVERIFY(d->sovrapposizioni().empty());
        const PianoChart piano = d->piano();
        // The probe point at 24.5 °C and x = 0.008 kg/kg lies inside the summer zone. It must be
        // blank before the dialog and tinted after it.
        const QPoint dentro(piano.X(24.5), piano.Y(0.008));
        QVERIFY(!tinta(d->paintASHRAE()->grab().toImage(), dentro));

        bool visto = false;
        // The handler is registered before Comfort() opens the dialog. `visto` proves afterwards
        // that it actually ran.
        test::sulDialogo(QStringLiteral("FormComfort"), [&](QWidget* w) {
            visto = true;
            QVERIFY2(test::senzaNome(w).isEmpty(), qPrintable(test::senzaNome(w).join(' ')));
            // Values are typed with a decimal comma: "1,1" must arrive as 1.1.
            scrivi(w, "fldMet", QStringLiteral("1,1"));
            scrivi(w, "fldCloEstate", QStringLiteral("0,6"));
            w->findChild<QComboBox*>(QStringLiteral("cbCategoria"))->setCurrentIndex(2);
            w->findChild<QCheckBox*>(QStringLiteral("ckZonaEstate"))->setChecked(true);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        });
        p_.main->Comfort();
        QVERIFY(visto);

        const ComfortSettings& c = p_.s->comfort;
        QCOMPARE(c.met, 1.1);
        QCOMPARE(c.cloSummer, 0.6);
        QCOMPARE(c.category, ComfortCategory::III);
        QVERIFY(c.showSummer && !c.showWinter);
        // Kept in the folder file, read back as it was set.
        std::vector<std::string> avvisi;
        // The file is read back with a fresh warning list, and the test requires it to produce no
        // warnings.
        QVERIFY(readComfortSettingsFile(p_.s->settings.fileCartelle(), avvisi) == c);
        QVERIFY(avvisi.empty());

        // The menu follows, and the zone is drawn where the core puts it.
        QAction* estate = voce(p_.main.get(), QStringLiteral("Visualizza"),
                               QStringLiteral("Zona di comfort estiva"));
        QVERIFY(estate && estate->isChecked());
        // The summer zone alone gives exactly one overlay.
        QCOMPARE(d->sovrapposizioni().size(), std::size_t{1});
        const QImage img = d->paintASHRAE()->grab().toImage();
        QVERIFY(tinta(img, dentro));
        // A point at 35 °C and 0.004 kg/kg lies outside the zone and must stay untinted.
        QVERIFY(!tinta(img, QPoint(piano.X(35.0), piano.Y(0.004)))); // far too warm: outside

        // Unticking in the menu hides it and is kept too.
        estate->trigger();
        QVERIFY(!p_.s->comfort.showSummer);
        QVERIFY(d->sovrapposizioni().empty());
        QVERIFY(!readComfortSettingsFile(p_.s->settings.fileCartelle(), avvisi).showSummer);
        QVERIFY(!tinta(d->paintASHRAE()->grab().toImage(), dentro));
    }

    void theReadOutGivesPmvAndPpdWhileZonesAreShown() {
        p_.main->Coordinate();
        TFormDisplay* display = p_.main->coordinate();
        TFormDiagramma* d = p_.main->diagramma();
        const PianoChart piano = d->piano();
        const QPoint at(piano.X(26.0), piano.Y(0.010));
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        // A press and release at the same pixel sets the read-out's state. With no zone shown,
        // comfort row 0 stays empty.
        QVERIFY(display->valoreComfort(0).isEmpty()); // no zone shown: no rows

        voce(p_.main.get(), QStringLiteral("Visualizza"),
             QStringLiteral("Zona di comfort invernale"))
            ->trigger();
        QTest::mousePress(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(d->paintASHRAE(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(display->valoreComfort(0).isEmpty()); // the summer zone is still hidden
        // The state under the mouse, as the read-out gives it, judged by the core.
        const double tbs = display->valore(0).replace(',', '.').toDouble();
        const double x = display->valore(2).replace(',', '.').toDouble() / 1000;
        // The same pixel is fed through the core, so the expected values come from the identical
        // state. letturaComfort returns one entry per zone shown, and here only winter is shown.
        const LetturaStato s = leggiStato(d->vista(), at.x(), at.y());
        const std::vector<LetturaComfort> atteso =
            letturaComfort(p_.s->comfort, s.tbs, s.x, piano.pressione);
        QCOMPARE(atteso.size(), std::size_t{1});
        QVERIFY(atteso[0].inverno && atteso[0].risultato.ok);
        // Rows 2 and 3 must equal the core's PMV rounded to 2 decimals and PPD rounded to 1
        // decimal, with commas.
        QCOMPARE(display->valoreComfort(2),
                 QString::fromStdString(FloatToStrFixed(atteso[0].risultato.pmv, 15, 2))
                     .replace('.', ','));
        QCOMPARE(display->valoreComfort(3),
                 QString::fromStdString(FloatToStrFixed(atteso[0].risultato.ppd, 15, 1))
                     .replace('.', ','));
        // Winter clothing at 26 °C is warm.
        QVERIFY(atteso[0].risultato.pmv > 0.5);
        // The pixel maps back to within 0.1 K and 0.2 g/kg of the requested state.
        QVERIFY(std::abs(tbs - 26.0) < 0.1 && std::abs(x - 0.010) < 0.0002);
    }

    void aBadValueOrAnEmptyZoneIsNamedAndTheDialogStays() {
        const ComfortSettings prima = p_.s->comfort;
        struct Caso {
            const char* campo;
            QString testo;
            QString messaggio;
        };
        // The first two cases are single values below the 0.1 minimum. The third combines 95 %
        // minimum humidity with a 3 g/kg maximum, which leaves no zone. Its text is not compared,
        // only required to be non-empty.
        const Caso casi[] = {
            {"fldMet", QStringLiteral("0"),
             QStringLiteral("L'attività (met) deve essere un numero tra 0,1 e 10")},
            {"fldXMax", QStringLiteral("0"),
             QStringLiteral("Il titolo massimo (g/kg) deve essere un numero tra 0,1 e 50")},
            // Humid air only, and nothing that humid is comfortable below 3 g/kg.
            {"fldURMin", QStringLiteral("95"), QString()},
        };
        for (const Caso& k : casi) {
            QString messaggio;
            bool ancoraAperto = false;
            test::sulDialogo(QStringLiteral("FormComfort"), [&](QWidget* w) {
                if (QString(k.campo) == QStringLiteral("fldURMin"))
                    scrivi(w, "fldXMax", QStringLiteral("3"));
                w->findChild<QCheckBox*>(QStringLiteral("ckZonaEstate"))->setChecked(true);
                scrivi(w, k.campo, k.testo);
                // `messaggio` is given to test::rispondi before OK is clicked. QTRY_VERIFY then
                // waits until it holds the message's text.
                test::rispondi(&messaggio);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OKBtn")),
                                  Qt::LeftButton);
                QTRY_VERIFY(!messaggio.isEmpty());
                // Visibility is read before Cancel, so it shows that the refused OK left the
                // dialog open.
                ancoraAperto = w->isVisible();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CancelBtn")),
                                  Qt::LeftButton);
            });
            p_.main->Comfort();
            QVERIFY2(ancoraAperto, k.campo);
            if (!k.messaggio.isEmpty())
                QCOMPARE(messaggio, k.messaggio);
            QVERIFY2(!messaggio.isEmpty(), k.campo);
            // The settings are compared with the snapshot from before the loop.
            QVERIFY(p_.s->comfort == prima); // nothing taken from a refused dialog
        }
    }
};

int main(int argc, char** argv) {
    return test::eseguiTestGui<GuiComfort>(argc, argv);
}

#include "gui_comfort_test.moc"
