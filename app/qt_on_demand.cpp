/*
 * Starts Qt's off-screen application only when a measure, export or print call first needs it,
 * then forwards each call to the Qt chart or print services. The nested Misura, Chart and Print
 * objects share the outer object, and each calls avvia before forwarding, so the application and
 * services exist before use.
 */
#include "app/qt_on_demand.h"

#include "ui/qt_chart_services.h"
#include "ui/qt_print_services.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>

namespace tarvelo {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages and the QStandardPaths notes are dropped; every other message goes
    // to standard error.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths:"))
        return;
    std::cerr << message.toStdString() << "\n";
}

} // namespace

void messaggiQtSilenziosi() {
    qInstallMessageHandler(quietMessages);
}

QtSuRichiesta::QtSuRichiesta(char* argv0) : argv_{argv0, nullptr} {}

QtSuRichiesta::~QtSuRichiesta() {
    // Released in reverse order of creation, so the services go before the application.
    qtPrint_.reset();
    qtChart_.reset();
    gui_.reset();
}

void QtSuRichiesta::avvia() {
    // Later calls return at once, so only the first use pays for the start.
    if (gui_)
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    messaggiQtSilenziosi();
    gui_ = std::make_unique<QGuiApplication>(argc_, argv_);
    // Qt has set the C library to the session's locale; the command's
    // numbers keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // Created after the application, which Qt's font and drawing classes require.
    qtChart_ = std::make_unique<ui::QtChartServices>();
    qtPrint_ = std::make_unique<ui::QtPrintServices>();
}

TextSize QtSuRichiesta::Misura::measure(const FontState& font, std::string_view text) {
    qt.avvia();
    return qt.qtChart_->misura().measure(font, text);
}

// Returns misura_ without starting Qt; the start waits for the first measure call.
TextMeasurer& QtSuRichiesta::Chart::misura() {
    return qt.misura_;
}

Esito QtSuRichiesta::Chart::esporta(const std::string& dirArchivi, int code, const TTestataChart& h,
                                    const std::string& out, bool video, int dpi,
                                    const TLavoro* lavoro, const Sovrapposizioni& sovrapposizioni) {
    qt.avvia();
    return qt.qtChart_->esporta(dirArchivi, code, h, out, video, dpi, lavoro, sovrapposizioni);
}

Esito QtSuRichiesta::Print::stampa(const DatiStampa& dati, const DestinazioneStampa& dove) {
    qt.avvia();
    return qt.qtPrint_->stampa(dati, dove);
}

} // namespace tarvelo
