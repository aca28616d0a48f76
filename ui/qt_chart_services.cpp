/*
 * Maps the command line's chart export onto esportaChart: the video flag chooses the screen or
 * print version, and the dpi, the work and the overlays are passed on in the export options.
 */
#include "ui/qt_chart_services.h"

#include "ui/chart_export.h"

namespace tarvelo::ui {

Esito QtChartServices::esporta(const std::string& dirArchivi, int code, const TTestataChart& h,
                               const std::string& out, bool video, int dpi, const TLavoro* lavoro,
                               const Sovrapposizioni& sovrapposizioni) {
    OpzioniEsportazione o;
    o.versione = video ? ChartVersione::Video : ChartVersione::Stampa;
    o.dpi = dpi;
    o.lavoro = lavoro;
    o.sovrapposizioni = sovrapposizioni;
    return esportaChart(dirArchivi, code, h, out, o);
}

} // namespace tarvelo::ui
