// What the desktop program holds for its whole run, created in the order of
// start-up: the settings, the defaults record, the work document.
#pragma once

#include "comfort/comfort_settings.h"
#include "document/document.h"
#include "ui/qt_chart_canvas.h"

#include <memory>

namespace tarvelo {

struct Sessione {
    TDriveMdl settings;
    TDefault defaults;
    ComfortSettings comfort{}; // [COMFORT] of TARVEX.INI
    std::unique_ptr<Documento> documento;
    ui::QtTextMeasurer misura;
};

} // namespace tarvelo
