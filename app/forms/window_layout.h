// Where the main window puts its windows at its first activation, by the
// width of the screen, and the windows it opens later. Plain geometry, in
// outer (frame) pixels.
#pragma once

#include "document/file_io.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvelo {

struct Rettangolo {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rettangolo&) const = default;
};

// The windows as they are before the arrangement; those that do not exist
// yet are left empty and get no place.
struct FinestreAperte {
    int schermoW = 0, schermoH = 0;
    Rettangolo main;
    Rettangolo diagramma;
    std::optional<Rettangolo> palette, tabellaPunti, coordinate, dettaglio;
};

struct Disposizione {
    Rettangolo diagramma;
    std::optional<Rettangolo> palette, tabellaPunti, coordinate, dettaglio;
};

Disposizione disponiFinestre(const FinestreAperte& f);

struct PuntoSchermo {
    int x = 0, y = 0;
};

// Where a window of w × h goes when it opens: beside `accanto`, the window
// it acts on (right, left, under, over), when the screen has room there;
// else at a corner of `accanto` or of the screen. Of these places the one
// that covers the fewest of `libere` (what must stay in sight, such as the
// main window with its menus), then the fewest `punti` (the work's points,
// `margine` around each for its name), then the least of `accanto`; the
// first such in that order. Always inside `schermo` when it fits.
Rettangolo collocaAccanto(int w, int h, const Rettangolo& accanto, const Rettangolo& schermo,
                          const std::vector<PuntoSchermo>& punti,
                          const std::vector<Rettangolo>& libere, int margine);

// The places of the windows the user moved, by window name in lower case,
// kept for the next start in the options file's section [Finestre] as
// "name=x,y". Missing or unreadable entries give no place.
using PostiFinestre = std::map<std::string, PuntoSchermo>;
PostiFinestre leggiPostiFinestre(const std::string& fileOpzioni);
Esito scriviPostiFinestre(const std::string& fileOpzioni, const PostiFinestre& posti);

} // namespace tarvelo
