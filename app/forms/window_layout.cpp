/*
 * Computes where the program's windows go. disponiFinestre lays out the diagram, palette, points
 * table, coordinates and detail windows around the main window, with one scheme for 800-pixel
 * screens, one for 640 and one for any other width. collocaAccanto scores twelve candidate places
 * for a newly opened window and returns the cheapest. leggiPostiFinestre and scriviPostiFinestre
 * keep windows' positions in the options file's [Finestre] section as "x,y".
 */
#include "app/forms/window_layout.h"

#include "document/ini_file.h"
#include "document/ini_section.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

namespace tarvelo {

// Works on a copy of the input: the diagram keeps its width, and its height is recomputed at the
// end. Windows given as empty optionals stay empty in the result.
Disposizione disponiFinestre(const FinestreAperte& f) {
    const Rettangolo& m = f.main;
    // A window that does not exist takes no room: the ones placed after it
    // close up.
    const Rettangolo vuoto{};
    Disposizione d;
    d.diagramma = f.diagramma;
    d.palette = f.palette;
    d.tabellaPunti = f.tabellaPunti;
    d.coordinate = f.coordinate;
    d.dettaglio = f.dettaglio;
    // The palette is handled through a local copy so the others can be placed from its size even
    // when it is absent. Absent, it is all zeros.
    Rettangolo palette = f.palette.value_or(vuoto);
    Rettangolo& diag = d.diagramma;

    // 800 wide: the points table sits under the main window with a 20-pixel gap, the palette to
    // its right, the diagram right under it, and the coordinates under the table.
    if (f.schermoW == 800) {
        if (d.tabellaPunti) {
            d.tabellaPunti->top = m.height + 20;
            d.tabellaPunti->left = 0;
        }
        palette.top = 0;
        palette.left = m.width;
        diag.top = m.height;
        diag.left = 0;
        if (d.coordinate) {
            // Without a points table, the coordinates start at m.height + 20, as a table of zero
            // height would leave them.
            const Rettangolo tp = d.tabellaPunti.value_or(Rettangolo{0, m.height + 20, 0, 0});
            d.coordinate->top = tp.top + tp.height;
            d.coordinate->left = 0;
        }
        if (d.dettaglio) {
            d.dettaglio->top = palette.height;
            d.dettaglio->left = diag.width;
        }
    } else if (f.schermoW == 640) {
        if (d.tabellaPunti) {
            d.tabellaPunti->top = 100;
            d.tabellaPunti->left = 100;
        }
        palette.top = 0;
        palette.left = 0;
        diag.top = m.height;
        diag.left = 0;
        if (d.coordinate) {
            d.coordinate->top = m.height;
            d.coordinate->left = 0;
            d.coordinate->height = 281;
        }
        if (d.dettaglio) {
            d.dettaglio->top = 50;
            d.dettaglio->left = 50;
        }
    } else {
        // Any other width: the table fills the strip right of the main window to the screen edge.
        // For example, a 1280 screen and a main window at left 0, width 600 give a table 680 wide.
        if (d.tabellaPunti) {
            d.tabellaPunti->top = m.top;
            d.tabellaPunti->left = m.left + m.width;
            d.tabellaPunti->width = f.schermoW - d.tabellaPunti->left;
            d.tabellaPunti->height = m.height;
        }
        palette.top = m.height;
        palette.left = 0;
        palette.width = diag.width;
        // An absent palette takes no height, so the diagram and the coordinates close up under the
        // main window.
        if (!f.palette)
            palette.height = 0;
        diag.top = palette.top + palette.height;
        diag.left = m.left;
        if (d.coordinate) {
            d.coordinate->top = palette.top + palette.height + 20;
            d.coordinate->left = 0;
            d.coordinate->height = 270;
        }
        if (d.dettaglio) {
            d.dettaglio->top = palette.top;
            d.dettaglio->left = palette.width + m.left;
        }
    }
    // The diagram reaches the screen bottom; a 1024-high screen and a top of 150 give 874.
    diag.height = f.schermoH - diag.top;
    if (d.dettaglio) {
        d.dettaglio->height = f.schermoH - d.dettaglio->top;
        d.dettaglio->width = f.schermoW - d.dettaglio->left;
    }
    if (f.palette)
        d.palette = palette;
    return d;
}

namespace {

// The overlap area is computed in long long so the product cannot overflow int. Rectangles that
// only touch or are apart give 0.
long long areaComune(const Rettangolo& a, const Rettangolo& b) {
    const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

Rettangolo collocaAccanto(int w, int h, const Rettangolo& a, const Rettangolo& s,
                          const std::vector<PuntoSchermo>& punti,
                          const std::vector<Rettangolo>& libere, int margine) {
    const int destra = a.left + a.width, basso = a.top + a.height;
    const int sDestra = s.left + s.width, sBasso = s.top + s.height;
    // Beside it first (only where the screen has room), then its corners,
    // then the screen's.
    struct Posto {
        int x, y;
        bool soloSeCiSta;
    };
    // Order matters: ties in cost go to the earlier entry, since only a strictly lower cost
    // replaces the best.
    const std::array<Posto, 12> posti{{{destra, a.top, true},
                                       {a.left - w, a.top, true},
                                       {a.left, basso, true},
                                       {a.left, a.top - h, true},
                                       {destra - w, a.top, false},
                                       {destra - w, basso - h, false},
                                       {a.left, basso - h, false},
                                       {a.left, a.top, false},
                                       {sDestra - w, s.top, false},
                                       {sDestra - w, sBasso - h, false},
                                       {s.left, sBasso - h, false},
                                       {s.left, s.top, false}}};
    Rettangolo migliore{};
    std::tuple<int, int, long long> costoMigliore{-1, 0, 0};
    for (const Posto& p : posti) {
        const bool ciSta = p.x >= s.left && p.y >= s.top && p.x + w <= sDestra && p.y + h <= sBasso;
        if (p.soloSeCiSta && !ciSta)
            continue;
        // The std::max keeps clamp's lower bound no greater than its upper one when the window is
        // larger than the screen; the place is then pinned to the screen's left or top.
        Rettangolo r{std::clamp(p.x, s.left, std::max(s.left, sDestra - w)),
                     std::clamp(p.y, s.top, std::max(s.top, sBasso - h)), w, h};
        int coperte = 0;
        for (const Rettangolo& l : libere)
            coperte += areaComune(r, l) > 0 ? 1 : 0;
        int coperti = 0;
        for (const PuntoSchermo& q : punti)
            coperti +=
                areaComune(r, {q.x - margine, q.y - margine, 2 * margine + 1, 2 * margine + 1}) > 0
                    ? 1
                    : 0;
        // Tuples compare in order: covered free windows first, then covered points, then overlap
        // with the window acted on.
        const std::tuple<int, int, long long> costo{coperte, coperti, areaComune(r, a)};
        // A first value of -1 marks "none chosen yet". The last eight places are never skipped, so
        // one is always chosen.
        if (std::get<0>(costoMigliore) < 0 || costo < costoMigliore) {
            costoMigliore = costo;
            migliore = r;
        }
    }
    return migliore;
}

namespace {
constexpr const char* SezioneFinestre = "Finestre";
// Beyond any screen: a hand-edited value the window would be lost at.
constexpr int LimitePosto = 100000;

bool leggiIntero(std::string_view t, int& v) {
    const auto [fine, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be the number, with nothing before or after it, so "12, 5" is rejected
    // for its space.
    return ec == std::errc{} && fine == t.data() + t.size() && v > -LimitePosto && v < LimitePosto;
}
} // namespace

PostiFinestre leggiPostiFinestre(const std::string& fileOpzioni) {
    PostiFinestre posti;
    IniFile ini;
    // A missing or unreadable file gives an empty map.
    if (!ini.load(fileOpzioni))
        return posti;
    for (const std::string& nome : ini.chiavi(SezioneFinestre)) {
        const std::string v = ini.leggiStringa(SezioneFinestre, nome, "");
        const std::size_t virgola = v.find(',');
        PuntoSchermo p;
        // The value is split at its first comma. An entry whose halves do not both parse is
        // dropped.
        if (virgola != std::string::npos &&
            leggiIntero(std::string_view(v).substr(0, virgola), p.x) &&
            leggiIntero(std::string_view(v).substr(virgola + 1), p.y))
            posti[nome] = p;
    }
    return posti;
}

Esito scriviPostiFinestre(const std::string& fileOpzioni, const PostiFinestre& posti) {
    std::vector<IniEntry> righe;
    for (const auto& [nome, p] : posti)
        righe.push_back({nome, std::to_string(p.x) + "," + std::to_string(p.y)});
    // The whole section is written from the map.
    return writeIniSection(fileOpzioni, SezioneFinestre, righe);
}

} // namespace tarvelo
