// The climate year in the desktop program: the "Dati climatici" window, a
// design row as the plant's outdoor state, the overlay on the diagram, the
// plant through the year, and the export of the command line.
#include "climate/climate_overlay.h"
#include "climate/climate_reader.h"
#include "climate/forms/form_clima.h"
#include "climate/forms/year_settings_box.h"
#include "climate/year_balance.h"
#include "comfort/forms/form_comfort.h"
#include "engine/air_state.h"
#include "gui_support.h"
#include "plants/forms/form_calc_auto1.h"
#include "support/synthetic_climate.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>

#include <cmath>
#include <fstream>

using namespace tarvelo;

namespace {

// Walks the menu bar for a menu whose title, with its '&' mnemonic marks removed, equals `menu`,
// then returns the first item in it whose text matches `testo` exactly. Item texts are not
// stripped of '&'. Returns nullptr when no menu or item matches.
QAction* voce(QMainWindow* w, const QString& menu, const QString& testo) {
    for (QAction* m : w->menuBar()->actions())
        if (m->text().remove(QLatin1Char('&')) == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == testo)
                    return a;
    return nullptr;
}

// A mild year: seasons and days as sines, the dew point a few K under.
test::ValoriEpw mite(int i) {
    // `i` is the record's index in the year, one per hour. `giorno` is the fractional day and
    // `ora` the hour of that day: i = 4500 gives day 187.5 at hour 12.
    const double giorno = i / 24.0, ora = i % 24;
    // An annual swing of ±10 K around 14 °C, highest near day 201 where (giorno − 110)/365 is a
    // quarter turn. On top of it sits a daily swing of ±4 K, highest at hour 15. The dry bulb
    // therefore stays roughly between 0 and 28 °C.
    const double tbs = 14 + 10 * std::sin(2 * M_PI * (giorno - 110) / 365) +
                       4 * std::sin(2 * M_PI * (ora - 9) / 24);
    // The dew point follows its own annual sine between 2 and 16 °C. It is capped at tbs − 1.5, so
    // it is never within 1.5 K of the dry bulb and no hour is saturated.
    const double tdp = std::min(tbs - 1.5, 9 + 7 * std::sin(2 * M_PI * (giorno - 110) / 365));
    // Both temperatures are rounded to one decimal before they go into the file. The last two
    // fields are the same for every hour.
    return {std::round(tbs * 10) / 10, std::round(tdp * 10) / 10, 999, 101325};
}

// `cartella` is joined by plain concatenation, so it must already end with a separator, as the
// folder from p_.dati() is used here. Each call overwrites anno.epw with the same mild year.
std::string scriviAnno(const std::string& cartella) {
    const std::string path = cartella + "anno.epw";
    std::ofstream(path) << test::annoEpw(mite);
    return path;
}

} // namespace

// Each private slot runs against a program started fresh by init() and closed by cleanup(). No
// document or window carries over from one slot to the next.
class GuiClima : public QObject {
    Q_OBJECT
    test::Programma p_;

    // Writes the mild year into the data folder and opens it through the main window. Returns
    // nullptr when the file is refused, so callers must QVERIFY the result before using it.
    TFormClima* apri() {
        const std::string path = scriviAnno(p_.dati());
        if (!p_.main->apriDatiClimatici(path))
            return nullptr;
        return p_.main->finestraClima();
    }
    // Plant A calculated from its sample, its dialog closed with OK.
    void impiantoA() {
        // A QVERIFY failing in this helper returns only from the helper. The calling slot records
        // the failure but keeps running, so its later checks may report further failures.
        p_.main->Impianto(0);
        TFormCalcAuto1* d = p_.main->dialogoImpianto();
        d->findChild<QPushButton*>(QStringLiteral("BtnCalcola"))->click();
        // A calculated plant must have at least one point and error code 0; several slots need
        // this before the plant buttons of the climate window become enabled.
        QVERIFY(p_.s->documento->lavoro.NumPunti > 0);
        QCOMPARE(p_.s->documento->lavoro.CodiceErrore, std::uint16_t{0});
    }

  private slots:
    // If starting the program fails, QtTest skips the slot and still runs cleanup().
    void init() { QVERIFY(p_.avvia()); }
    void cleanup() {
        // Anything collected in `inattesi` fails the slot, with the entries joined by '|' in the
        // message. The check runs before chiudi(), so a failing check returns before the program
        // is closed.
        QVERIFY2(p_.inattesi.isEmpty(), qPrintable(p_.inattesi.join(QLatin1Char('|'))));
        p_.chiudi();
    }

    // The design and monthly tables are compared with figures the reader computes on its own from
    // the same file. This shows the window shows what the core calculates rather than its own
    // numbers.
    void theWindowShowsTheDesignValuesAndMonthsOfTheCore() {
        TFormClima* w = apri();
        QVERIFY(w && w->isVisible());
        const EsitoClima e = leggiFileClima(p_.dati() + "anno.epw");
        const std::vector<CondizioneProgetto> c =
            condizioniProgetto(e.anno, valoriProgetto(e.anno));
        QTableWidget* t = w->tabellaProgetto();
        // One table row per design condition, in the same order, with the name in column 0, tbs to
        // one decimal in column 2 and UR with no decimals in column 4.
        QCOMPARE(t->rowCount(), static_cast<int>(c.size()));
        for (int r = 0; r < t->rowCount(); ++r) {
            const CondizioneProgetto& v = c[static_cast<std::size_t>(r)];
            QCOMPARE(t->item(r, 0)->text(), QString::fromStdString(v.nome));
            QCOMPARE(t->item(r, 2)->text(), numeroClima(v.tbs, 1));
            QCOMPARE(t->item(r, 4)->text(), numeroClima(v.UR, 0));
        }
        const std::array<Mese, 12> m = tabellaMensile(e.anno);
        // Index 6 is the seventh month of the 12-entry monthly array.
        QCOMPARE(w->tabellaMesi()->item(6, 1)->text(), QString::number(m[6].record));
        QCOMPARE(w->tabellaMesi()->item(6, 4)->text(), numeroClima(m[6].tbsMax, 1));
        QVERIFY(!w->graficoMesi()->chart()->series().isEmpty());
        QVERIFY(!w->graficoFrequenze()->chart()->series().isEmpty());
        // No plant work: both buttons off, saying why.
        QVERIFY(!w->bottoneUsa()->isEnabled());
        QVERIFY(!w->bottoneImpianto()->isEnabled());
        QVERIFY(w->bottoneUsa()->toolTip().contains(QStringLiteral("impianto")));
        // Any entries returned by test::senzaNome for the window fail the check and are listed,
        // comma-separated, in the message.
        QVERIFY2(test::senzaNome(w).isEmpty(), qPrintable(test::senzaNome(w).join(',')));
    }

    void aBadFileIsRefusedWithTheReadersMessage() {
        const std::string path = p_.dati() + "rotto.epw";
        // A file holding only a LOCATION line, so the reader stops at its first line.
        std::ofstream(path) << "LOCATION,Roma\n";
        QString testo;
        test::rispondi(&testo);
        QVERIFY(!p_.main->apriDatiClimatici(path));
        QVERIFY(testo.contains(QStringLiteral("riga 1")));
        // A refused file leaves no climate window behind and keeps the climate action disabled.
        QVERIFY(!p_.main->finestraClima());
        QVERIFY(!p_.main->azioneClima()->isEnabled());
    }

    void aDesignRowBecomesTheOutdoorStateAndCtrlZGivesItBack() {
        impiantoA();
        TFormClima* w = apri();
        QVERIFY(w);
        TLavoro& l = p_.s->documento->lavoro;
        // The outdoor state is saved before the row is used so that the undo below can be checked
        // against it.
        const double tbs = l.tbsEst, UR = l.UREst;
        w->tabellaProgetto()->selectRow(3); // cooling 1 %
        QVERIFY(w->bottoneUsa()->isEnabled());
        w->bottoneUsa()->click();
        const CondizioneProgetto& c = w->condizioni()[3];
        QCOMPARE(l.tbsEst, c.tbs);
        QCOMPARE(l.UREst, c.UR);
        QVERIFY(p_.s->documento->modificato);
        QAction* annulla = nullptr;
        // Scans every action of the main window for the Ctrl+Z shortcut. If several share it, the
        // last one found is used.
        for (QAction* a : p_.main->actions())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z))
                annulla = a;
        QVERIFY(annulla);
        annulla->trigger();
        QCOMPARE(l.tbsEst, tbs);
        QCOMPARE(l.UREst, UR);
    }

    void visualizzaClimaTogglesTheOverlay() {
        TFormClima* w = apri();
        QVERIFY(w);
        QAction* a = voce(p_.main.get(), QStringLiteral("Visualizza"), QStringLiteral("Clima"));
        QVERIFY(a && a->isEnabled() && a->isChecked());
        auto climaSulDiagramma = [&] {
            for (const SovrapposizioneChart* o : p_.main->diagramma()->sovrapposizioni())
                if (dynamic_cast<const SovrapposizioneClima*>(o))
                    return true;
            return false;
        };
        QVERIFY(climaSulDiagramma());
        // Grabbing renders the diagram widget to an image. Different images with and without the
        // overlay show it actually draws, not just that it is registered.
        const QImage con = p_.main->diagramma()->paintASHRAE()->grab().toImage();
        a->trigger();
        QVERIFY(!climaSulDiagramma());
        const QImage senza = p_.main->diagramma()->paintASHRAE()->grab().toImage();
        QVERIFY(con != senza);
        a->trigger();
        QVERIFY(climaSulDiagramma());
        // Dots instead of density, from the window.
        w->sceltaModo()->setCurrentIndex(1);
        for (const SovrapposizioneChart* o : p_.main->diagramma()->sovrapposizioni())
            if (auto* c = dynamic_cast<const SovrapposizioneClima*>(o))
                QCOMPARE(c->modo(), ModoClima::Punti);
    }

    // A design row of a site at 800 m (its pressure about 92 kPa) on a work
    // at 101 325 Pa: the row's humidity ratio reaches the work, not its
    // relative humidity, and the window says at which pressure.
    void aDesignRowCarriesItsHumidityRatioToTheWorksPressure() {
        impiantoA();
        const std::string path = p_.dati() + "collina.epw";
        std::ofstream(path) << test::annoEpw(mite, 1, false, 800);
        QVERIFY(p_.main->apriDatiClimatici(path));
        TFormClima* w = p_.main->finestraClima();
        QVERIFY(w);
        TLavoro& l = p_.s->documento->lavoro;
        // A chart pressure of zero or less falls back to 101325 Pa, and the same value is used for
        // the check and for the note's text.
        const double patm = l.TestataChart.pressure > 0 ? l.TestataChart.pressure : 101325;
        // The site and work pressures must differ by more than 5 kPa. Were they close, keeping the
        // relative humidity would give nearly the same humidity ratio and the test could pass
        // without any conversion.
        QVERIFY(std::fabs(patm - w->annoUsato().patmSito) > 5000);
        w->tabellaProgetto()->selectRow(2); // cooling 0.4 %, warmer than the room
        w->bottoneUsa()->click();
        const CondizioneProgetto& c = w->condizioni()[2];
        QCOMPARE(l.tbsEst, c.tbs);
        // The state is rebuilt from the work's tbs and UR at the work's pressure. Its humidity
        // ratio must match the row's x to 1e-9, so UR was recomputed to carry x rather than copied
        // from the row.
        const EsitoStato e = calcolaStato(CoppiaNota::TbsUR, l.tbsEst, l.UREst, patm);
        QVERIFY(e.ok);
        QVERIFY2(std::fabs(e.stato.x - c.x) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2").arg(e.stato.x).arg(c.x)));
        QVERIFY(w->notaCondizione()->isVisible());
        QVERIFY2(
            w->notaCondizione()->text().contains(QStringLiteral("%1 Pa").arg(std::lround(patm))),
            qPrintable(w->notaCondizione()->text()));
        QVERIFY(w->bottoneUsa()->toolTip().contains(QStringLiteral("pressione del diagramma")));
    }

    // A record at 1 °C in July between mild neighbours is listed as
    // suspicious, used at first, and left out of the figures and the
    // diagram on request.
    void suspiciousRecordsAreListedAndCanBeLeftOut() {
        const std::string path = p_.dati() + "picco.epw";
        // Record 4500 is day 187.5 at hour 12, in July. The mild year gives about 14 + 9.7 + 2.8 ≈
        // 26.5 °C there, so the 1 °C record is a jump of roughly 25 K from its neighbours.
        std::ofstream(path) << test::annoEpw([](int i) {
            return i == 4500 ? test::ValoriEpw{1, 1, 999, 101325} : mite(i);
        });
        QVERIFY(p_.main->apriDatiClimatici(path));
        TFormClima* w = p_.main->finestraClima();
        QVERIFY(w);
        // Exactly one suspicious record is listed. By default it stays in use, so the checkbox
        // starts enabled and unchecked and the label says "usati".
        QCOMPARE(w->tabellaSospetti()->rowCount(), 1);
        QVERIFY(w->tabellaSospetti()->item(0, 0)->text().contains(QStringLiteral("salto di")));
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbSito"))
                    ->text()
                    .contains(QStringLiteral("Record sospetti: 1, usati")));
        QVERIFY(w->sceltaSospetti()->isEnabled() && !w->sceltaSospetti()->isChecked());
        const std::size_t tutti = w->anno().record.size();
        // While the spike is used, column 3 of the seventh month shows its 1.0 °C.
        QCOMPARE(w->tabellaMesi()->item(6, 3)->text(), numeroClima(1.0, 1));
        // Returns the year held by the first climate overlay on the diagram, or nullptr when there
        // is none.
        const auto annoSulDiagramma = [&]() -> const AnnoClimatico* {
            for (const SovrapposizioneChart* o : p_.main->diagramma()->sovrapposizioni())
                if (auto* c = dynamic_cast<const SovrapposizioneClima*>(o))
                    return &c->anno();
            return nullptr;
        };
        // Excluding the suspicious record must drop exactly one record from the year used by the
        // window, the monthly table and the diagram's overlay alike.
        w->sceltaSospetti()->click();
        QCOMPARE(w->annoUsato().record.size(), tutti - 1);
        QVERIFY(w->tabellaMesi()->item(6, 3)->text() != numeroClima(1.0, 1));
        QVERIFY(annoSulDiagramma() && annoSulDiagramma()->record.size() == tutti - 1);
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lbSito"))
                    ->text()
                    .contains(QStringLiteral("Record sospetti: 1, esclusi")));
        // Clicking again brings the record back everywhere, so the exclusion is not a one-way
        // filter.
        w->sceltaSospetti()->click();
        QCOMPARE(w->annoUsato().record.size(), tutti);
        QVERIFY(annoSulDiagramma() && annoSulDiagramma()->record.size() == tutti);
    }

    // A treatment that did nothing all year peaks at 0 kW at no hour.
    void aZeroPeakHasNoDate() {
        // The balance is built by hand with two treatments. The first peaks at 0 in both of its
        // entries; the second peaks at −5000 and −8000.
        BilancioAnnuale b;
        b.schema = 'A';
        b.trattamenti = {TrattamentoSchema{0, "Miscela", 1}, TrattamentoSchema{1, "Batteria", 2}};
        b.calcolati = 3;
        b.energia.resize(2);
        // The dates in these initialisers are shown on screen as day/month then hour: 12, 7 and 15
        // read as "12/7 ore 15".
        b.picchi = {PicchiTrattamento{{0, 1, 1, 1, 60}, {0, 1, 1, 1, 60}},
                    PicchiTrattamento{{-5000, 7, 12, 15, 60}, {-8000, 7, 12, 15, 60}}};
        // Each month gets one energy slot per treatment so the window's monthly rows line up with
        // the two treatments.
        for (MeseImpianto& m : b.mesi)
            m.energia.resize(2);
        TFormImpiantoAnno r(b, std::string());
        // A zero peak is shown as "-" rather than with its 1/1 hour 1 date, in both peak columns
        // (5 and 7) of the first row.
        QCOMPARE(r.tabellaEnergia()->item(0, 5)->text(), QStringLiteral("-"));
        QCOMPARE(r.tabellaEnergia()->item(0, 7)->text(), QStringLiteral("-"));
        QCOMPARE(r.tabellaEnergia()->item(1, 7)->text(), QStringLiteral("12/7 ore 15"));
    }

    void thePlantThroughTheYearShowsTheCoresCounts() {
        impiantoA();
        TFormClima* w = apri();
        QVERIFY(w);
        QVERIFY(w->bottoneImpianto()->isEnabled());
        w->bottoneImpianto()->click();
        TFormImpiantoAnno* r = w->impiantoAnno();
        QVERIFY(r && r->isVisible());
        const EsitoClima e = leggiFileClima(p_.dati() + "anno.epw");
        // An independent run of the year on the same work and file gives the counts the window's
        // balance must equal.
        const BilancioAnnuale b =
            corsaAnnuale(preparaSchemaAnnuale(p_.s->documento->lavoro), e.anno);
        QCOMPARE(r->bilancio().calcolati, b.calcolati);
        QCOMPARE(r->bilancio().senzaTrattamento, b.senzaTrattamento);
        QCOMPARE(r->bilancio().falliti, b.falliti);
        QVERIFY(r->conteggi()->text().contains(QStringLiteral("%1 calcolati").arg(b.calcolati)));
        QCOMPARE(r->tabellaEnergia()->rowCount(), static_cast<int>(b.trattamenti.size()));
        QCOMPARE(r->tabellaEnergia()->item(0, 2)->text(), numeroClima(b.energia[0].QtKWh, 1));
        QCOMPARE(r->tabellaMesi()->item(6, 1)->text(), QString::number(b.mesi[6].calcolati));
        // The CSV: a header and one row per record.
        const std::string csv = p_.dati() + "anno.csv";
        // An empty string from salvaCsv means the file was written.
        QCOMPARE(r->salvaCsv(csv), std::string());
        QFile f(QString::fromStdString(csv));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        QVERIFY(testo.startsWith("Mese,Giorno,Ora,Minuto,Stato,Modo,tbsAmb,URAmb,tbsEst,UREst,"));
        // The number of newlines is the record count plus one for the header, so every line,
        // including the last, ends with '\n'.
        QCOMPARE(testo.count('\n'), static_cast<qsizetype>(e.anno.record.size() + 1));
    }

    // A unit with its recovery and fans: the year says what the recovery
    // recovered, what the fans used and what each coil saves, and the
    // window, with its six treatments, still fits a 1280 pixel screen.
    void theYearWithRecoveryShowsItsSavingsAndFits() {
        impiantoA();
        TLavoro& l = p_.s->documento->lavoro;
        // The recovery and fan fields are set straight on the work after the plant is calculated
        // and before the window opens, so the year runs with them.
        l.RecTipo = 1;
        l.RecEtaT = 0.75;
        l.VentImmDp = 800;
        l.VentImmEta = 0.6;
        l.VentRipDp = 500;
        l.VentRipEta = 0.6;
        TFormClima* w = apri();
        QVERIFY(w);
        w->bottoneImpianto()->click();
        TFormImpiantoAnno* r = w->impiantoAnno();
        QVERIFY(r && r->isVisible());
        // The balance also holds a year run without the recovery, which the saving column is
        // measured against.
        QVERIFY(r->bilancio().senzaRecupero);
        QVERIFY2(r->conteggi()->text().contains(QStringLiteral("Recupero di calore: recuperati")),
                 qPrintable(r->conteggi()->text()));
        QVERIFY(r->conteggi()->text().contains(QStringLiteral("kWh elettrici")));
        QCOMPARE(r->tabellaEnergia()->columnCount(), 10);
        QVERIFY(r->tabellaEnergia()->rowCount() >= 5);
        // The coil's saving is the difference of the two years.
        const BilancioAnnuale& b = r->bilancio();
        // Row k of the energy table is matched with trattamenti[k] and energia[k], so the rows
        // must keep the balance's treatment order.
        for (int k = 0; k < r->tabellaEnergia()->rowCount(); ++k) {
            const EnergiaTrattamento* senza =
                b.senzaRecuperoDi(b.trattamenti[static_cast<std::size_t>(k)]);
            // Column 9 holds |Qt without recovery| − |Qt with it| to one decimal, or "-" when a
            // treatment has no counterpart in the year without recovery.
            QCOMPARE(r->tabellaEnergia()->item(k, 9)->text(),
                     senza
                         ? numeroClima(std::fabs(senza->QtKWh) -
                                           std::fabs(b.energia[static_cast<std::size_t>(k)].QtKWh),
                                       1)
                         : QStringLiteral("-"));
        }
        QVERIFY2(r->minimumSizeHint().width() <= 1280,
                 qPrintable(QString::number(r->minimumSizeHint().width())));
    }

    // The running hours, days and part-load control chosen in the window
    // run the year and go into the work; hours out of range are refused by
    // name, and nothing runs.
    void theYearsSettingsRunTheYearAndStayWithTheWork() {
        impiantoA();
        TFormClima* w = apri();
        QVERIFY(w);
        BoxFunzionamento* f = w->funzionamento();
        QVERIFY(f && f->isEnabled());
        // The defaults are a start hour of 0 and the first entry of the end-day list.
        QCOMPARE(f->oraInizio()->value(), 0);
        QCOMPARE(f->giornoFine()->currentIndex(), 0);
        f->oraInizio()->setValue(18);
        f->oraFine()->setValue(8);
        QString avviso;
        test::rispondi(&avviso);
        w->bottoneImpianto()->click();
        // QTRY_VERIFY polls until the message arrives, for the case where it is shown after the
        // click returns.
        QTRY_VERIFY(!avviso.isEmpty());
        QVERIFY2(avviso.contains(QStringLiteral("Ore di funzionamento 18-8 non valido")),
                 qPrintable(avviso));
        // A refused range opens no year window and leaves the work's start hour at its earlier 0.
        QVERIFY(!w->impiantoAnno());
        QCOMPARE(p_.s->documento->lavoro.oraInizio, std::uint8_t{0});

        f->oraInizio()->setValue(8);
        f->oraFine()->setValue(18);
        // Days from index 1 to 5 with part-load control on. All of these must reach the work and
        // mark the document as modified.
        f->giornoInizio()->setCurrentIndex(1);
        f->giornoFine()->setCurrentIndex(5);
        f->sceltaRegolazione()->setChecked(true);
        w->bottoneImpianto()->click();
        TFormImpiantoAnno* r = w->impiantoAnno();
        QVERIFY(r && r->isVisible());
        const TLavoro& l = p_.s->documento->lavoro;
        QCOMPARE(l.oraInizio, std::uint8_t{8});
        QCOMPARE(l.oraFine, std::uint8_t{18});
        QCOMPARE(l.giornoInizio, std::uint8_t{1});
        QCOMPARE(l.giornoFine, std::uint8_t{5});
        QCOMPARE(l.flgRegolazione, std::uint8_t{1});
        QVERIFY(p_.s->documento->modificato);
        const EsitoClima e = leggiFileClima(p_.dati() + "anno.epw");
        const BilancioAnnuale b = corsaAnnuale(preparaSchemaAnnuale(l), e.anno);
        const BilancioAnnuale& v = r->bilancio();
        // The year starts on Sunday: 260 weekdays of ten hours run.
        QCOMPARE(v.fuoriOrario, 8760LL - 2600);
        QCOMPARE(v.fuoriOrario, b.fuoriOrario);
        QCOMPARE(v.calcolati, b.calcolati);
        QCOMPARE(v.modi, b.modi);
        QVERIFY(v.regolazione);
        QVERIFY2(r->conteggi()->text().contains(QStringLiteral("Record 8760 = 6160 fuori orario")),
                 qPrintable(r->conteggi()->text()));
        QVERIFY(r->conteggi()->text().contains(QStringLiteral("Energia su ")));
        QCOMPARE(r->tabellaModi()->rowCount(), static_cast<int>(NumModi));
        QCOMPARE(r->tabellaModi()->item(0, 1)->text(), QString::number(b.modi[0]));
        // The out-of-hours column (4) of the twelve months must add up to the year's total.
        long long fuori = 0;
        for (int m = 0; m < 12; ++m)
            fuori += r->tabellaMesi()->item(m, 4)->text().toLongLong();
        QCOMPARE(fuori, v.fuoriOrario);

        // The plant dialog, open all along: Calcola then Annulla keep the
        // settings the year saved, and its control box shows them.
        TFormCalcAuto1* d = p_.main->dialogoImpianto();
        QVERIFY(d);
        // The dialog, still open from impiantoA(), must show the part-load flag the year wrote
        // into the work.
        QVERIFY(d->findChild<QCheckBox*>(QStringLiteral("chkRegolazione"))->isChecked());
        d->findChild<QPushButton*>(QStringLiteral("BtnCalcola"))->click();
        // Recalculating and then cancelling the dialog must not undo the settings the year saved.
        d->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        QCOMPARE(l.oraInizio, std::uint8_t{8});
        QCOMPARE(l.oraFine, std::uint8_t{18});
        QCOMPARE(l.giornoFine, std::uint8_t{5});
        QCOMPARE(l.flgRegolazione, std::uint8_t{1});
    }

    // F1 in each window of the year and in the comfort settings opens the
    // window's own page; the year's window opens clear of the main one's
    // menus.
    void f1OpensThePageOfTheClimateAndComfortWindows() {
        // Returns the text of the first visible top-level QTextBrowser, or an empty string when
        // none is visible.
        const auto aiuto = []() -> QString {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<QTextBrowser*>(w); t && t->isVisible())
                    return t->toPlainText();
            return {};
        };
        impiantoA();
        TFormClima* w = apri();
        QVERIFY(w);
        // Where the screen has room under the main window (not on the
        // small screen of the off-screen platform).
        const QRect schermo = w->screen()->availableGeometry();
        // The non-overlap check runs only when the screen has enough room below the main window to
        // hold the climate window.
        if (schermo.bottom() - p_.main->frameGeometry().bottom() >= w->frameGeometry().height())
            QVERIFY(!w->frameGeometry().intersects(p_.main->frameGeometry()));
        QTest::keyClick(w, Qt::Key_F1);
        QVERIFY2(aiuto().startsWith(QStringLiteral("Dati climatici")), qPrintable(aiuto()));
        w->bottoneImpianto()->click();
        QVERIFY(w->impiantoAnno());
        QTest::keyClick(w->impiantoAnno(), Qt::Key_F1);
        QVERIFY2(aiuto().startsWith(QStringLiteral("Impianto nell'anno")), qPrintable(aiuto()));
        // A comfort window built on the session's comfort settings, a pressure of 101325 and the
        // main window as parent.
        TFormComfort comfort(p_.s->comfort, 101325, p_.main.get());
        comfort.show();
        QTest::keyClick(&comfort, Qt::Key_F1);
        QVERIFY2(aiuto().startsWith(QStringLiteral("Comfort")), qPrintable(aiuto()));
        QVERIFY(comfort.findChild<QPushButton*>(QStringLiteral("HelpBtn")));
    }

    void theExportWithTheClimateDiffersFromThePlainOne() {
        const std::string anno = scriviAnno(p_.dati());
        const QString bin = QStringLiteral(TARVELO_BIN);
        // Runs the command-line program as a separate process on the same data folder, exporting
        // chart 1 with the extra arguments. It waits up to 60 seconds and returns the exit code.
        auto esporta = [&](const QStringList& piu) {
            QProcess p;
            p.start(bin, QStringList{QStringLiteral("--dati"), QString::fromStdString(p_.dati()),
                                     QStringLiteral("chart"), QStringLiteral("esporta"),
                                     QStringLiteral("1")} +
                             piu);
            p.waitForFinished(60000);
            return p.exitCode();
        };
        const QString semplice = QString::fromStdString(p_.dati() + "semplice.png");
        const QString clima = QString::fromStdString(p_.dati() + "clima.png");
        const QString rotto = QString::fromStdString(p_.dati() + "rotto.png");
        // Both exports use the same --versione video, so the climate file is the only difference
        // between the two images.
        QCOMPARE(esporta({semplice, QStringLiteral("--versione"), QStringLiteral("video")}), 0);
        QCOMPARE(esporta({clima, QStringLiteral("--versione"), QStringLiteral("video"),
                          QStringLiteral("--clima"), QString::fromStdString(anno)}),
                 0);
        QImage a(semplice), b(clima);
        QVERIFY(!a.isNull() && !b.isNull());
        QCOMPARE(a.size(), b.size());
        QVERIFY(a != b);
        std::ofstream(p_.dati() + "rotto.epw") << "LOCATION,Roma\n";
        // A climate file the reader refuses must end the export with exit code 2 and leave no
        // image behind.
        QCOMPARE(esporta({rotto, QStringLiteral("--clima"),
                          QString::fromStdString(p_.dati() + "rotto.epw")}),
                 2);
        QVERIFY(!QFile::exists(rotto));
    }
};

int main(int argc, char** argv) {
    // The test class is handed to test::eseguiTestGui, which runs it and returns the result as the
    // exit code.
    return test::eseguiTestGui<GuiClima>(argc, argv);
}

#include "gui_clima_test.moc"
