/*
 * Draws a shared climate year over the chart, either as density cells coloured by class or as one
 * dot per record in its month's colour. Both are followed by the outlines of the named zones and
 * by a legend box. The density histogram and the comfort-zone texts are cached in mutable members,
 * each behind its own mutex, so the const drawing calls can refill them. The zone counts are taken
 * once in setZone. The comfort counts are taken again only when the plane's pressure changes.
 */
#include "climate/climate_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tarvelo {

namespace {

// Yellow to dark red: light cells stay readable under the chart's lines.
constexpr std::array<Rgb, SovrapposizioneClima::Classi> RampaColore = {{
    {255, 237, 160},
    {254, 196, 79},
    {253, 141, 60},
    {240, 59, 32},
    {189, 0, 38},
    {110, 0, 38},
}};
// Each ramp has Classi entries, and classi() picks among them by class index.
constexpr std::array<Rgb, SovrapposizioneClima::Classi> RampaGrigi = {{
    {225, 225, 225},
    {195, 195, 195},
    {160, 160, 160},
    {125, 125, 125},
    {90, 90, 90},
    {50, 50, 50},
}};
// Winter blues, spring greens, summer reds, autumn purples and browns.
constexpr std::array<Rgb, 12> ColoriMesi = {{
    {31, 64, 175},
    {59, 130, 246},
    {20, 184, 166},
    {34, 160, 70},
    {132, 204, 22},
    {234, 179, 8},
    {249, 115, 22},
    {220, 38, 38},
    {190, 24, 93},
    {147, 51, 234},
    {120, 85, 60},
    {71, 85, 105},
}};
constexpr std::array<const char*, 12> NomiMesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                  "lug", "ago", "set", "ott", "nov", "dic"};

const FontState FontLegenda{"", 8, -1, Rgb{0, 0, 0}};

std::string numero(long long n) {
    return std::to_string(n);
}

} // namespace

Rgb coloreMese(int mese, bool monocromatico) {
    if (mese < 1 || mese > 12)
        return {0, 0, 0};
    if (monocromatico) {
        // Summer darkest, winter lightest.
        const auto g = static_cast<std::uint8_t>(30 + 30 * std::abs(mese - 7));
        return {g, g, g};
    }
    return ColoriMesi[static_cast<std::size_t>(mese - 1)];
}

const char* nomeMese(int mese) {
    // A month outside 1..12 gets an empty name, just as coloreMese gives it black.
    return mese >= 1 && mese <= 12 ? NomiMesi[static_cast<std::size_t>(mese - 1)] : "";
}

SovrapposizioneClima::SovrapposizioneClima(std::shared_ptr<const AnnoClimatico> anno,
                                           ModoClima modo)
    : anno_(std::move(anno)), modo_(modo) {}

void SovrapposizioneClima::setZone(std::vector<ZonaNominata> zone) {
    zone_ = std::move(zone);
    // conteggi_ stays index-parallel to zone_, and the legend pairs them by position. The counts
    // dereference anno_, which must not be null.
    conteggi_.clear();
    for (const ZonaNominata& z : zone_)
        conteggi_.push_back(contaNellaZona(*anno_, z.zona));
}

void SovrapposizioneClima::setComfort(const SovrapposizioneComfort* comfort) {
    // This takes the same mutex as the legend's comfort cache. Setting patmComfort_ to -1 marks
    // the cached texts as stale, so the next legend counts them again.
    const std::lock_guard<std::mutex> l(cacheComfort_);
    comfort_ = comfort;
    patmComfort_ = -1;
    testiComfort_.clear();
}

GrigliaClima SovrapposizioneClima::griglia(const PianoChart& piano) {
    const Riquadro c = piano.campo();
    const double lato = piano.unita(LatoCella);
    GrigliaClima g;
    g.tbsMin = piano.tbsMin;
    g.tbsMax = piano.tbsMax;
    g.xMin = 0;
    g.xMax = piano.xMax;
    // The field's width is divided by the cell side and rounded. For example, 400 units over 8
    // gives 50 columns. The clamp keeps the count in the 1..10000 range that verificaGriglia
    // accepts.
    g.colonne = std::clamp(static_cast<int>(std::lround((c.destra - c.sinistra) / lato)), 1, 10000);
    g.righe = std::clamp(static_cast<int>(std::lround((c.basso - c.alto) / lato)), 1, 10000);
    return g;
}

const IstogrammaClima& SovrapposizioneClima::istogramma(const PianoChart& piano) const {
    const GrigliaClima g = griglia(piano);
    const GrigliaClima& h = istogramma_.griglia;
    // Every bound is compared exactly, so any change of field size or range rebuilds the
    // histogram. The caller must hold cache_, as both callers do.
    if (!pieno_ || g.tbsMin != h.tbsMin || g.tbsMax != h.tbsMax || g.colonne != h.colonne ||
        g.xMin != h.xMin || g.xMax != h.xMax || g.righe != h.righe) {
        istogramma_ = tarvelo::istogramma(*anno_, g);
        pieno_ = true;
    }
    return istogramma_;
}

std::vector<ClasseDensita> SovrapposizioneClima::classi(long long massimo, bool monocromatico) {
    std::vector<ClasseDensita> c;
    if (massimo <= 0)
        return c;
    // There are never more classes than records in the fullest cell. With massimo = 3 there are
    // three classes of one record each.
    const int n = static_cast<int>(std::min<long long>(Classi, massimo));
    const auto& rampa = monocromatico ? RampaGrigi : RampaColore;
    long long sotto = 0;
    for (int i = 1; i <= n; ++i) {
        // Quadratic steps: the few full cells apart, the many sparse ones
        // in a few classes.
        const double q = static_cast<double>(i) / n;
        long long sopra =
            i == n ? massimo
                   : static_cast<long long>(std::ceil(static_cast<double>(massimo) * q * q));
        // The clamp keeps each class at least one wide and leaves one value for each class still
        // to come. With massimo = 6, the raw bounds 1, 1, 2, ... become 1, 2, 3, 4, 5, 6.
        sopra = std::clamp(sopra, sotto + 1, massimo - (n - i));
        // Fewer classes are spread over the ramp's ends. With n = 3 the colours are 0, 2 and 5. A
        // single class takes the darkest colour.
        const int colore = n == 1 ? Classi - 1 : (i - 1) * (Classi - 1) / (n - 1);
        c.push_back({sotto + 1, sopra, rampa[static_cast<std::size_t>(colore)]});
        sotto = sopra;
    }
    return c;
}

std::string SovrapposizioneClima::testoZona(const std::string& nome, const ConteggioZona& c) {
    std::string quota = "-";
    // A share that is not finite is shown as "-". Otherwise it is written with one decimal and a
    // decimal comma.
    if (std::isfinite(c.percentuale)) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", c.percentuale);
        quota = b;
        std::replace(quota.begin(), quota.end(), '.', ',');
    }
    return nome + ": " + numero(c.record) + " record, " + quota + " %";
}

void SovrapposizioneClima::disegna(const PianoChart& piano, ChartCanvas& canvas,
                                   std::vector<Riquadro>* etichette) const {
    // With no year or no records, nothing is drawn, not even the legend.
    if (!anno_ || anno_->record.empty())
        return;
    if (modo_ == ModoClima::Densita)
        disegnaDensita(piano, canvas);
    else
        disegnaPunti(piano, canvas);
    const Riquadro campo = piano.campo();
    const Rgb bordo = piano.monocromatico ? Rgb{0, 0, 0} : Rgb{0, 0, 128};
    for (const ZonaNominata& z : zone_) {
        if (!z.contorno)
            continue;
        std::vector<PuntoPixel> p;
        p.reserve(z.zona.size());
        for (const VerticeZona& v : z.zona)
            p.push_back({piano.X(v.tbs), piano.Y(v.x)});
        // Outlines are clipped to the field, and a zone that lies wholly outside it is skipped.
        p = ritagliaPoligono(p, campo);
        if (p.empty())
            continue;
        canvas.setPen(PenState{stile::Solido, ModoCopia, bordo, piano.unita(1.5)});
        canvas.polygon(p, bordo, 25);
    }
    // The legend is drawn last, so it sits over the cells and the outlines.
    const Riquadro legenda = disegnaLegenda(piano, canvas);
    if (etichette)
        etichette->push_back(legenda);
}

void SovrapposizioneClima::disegnaDensita(const PianoChart& piano, ChartCanvas& canvas) const {
    // The lock is held for the whole drawing because h refers into the cached istogramma_.
    const std::lock_guard<std::mutex> blocco(cache_);
    const IstogrammaClima& h = istogramma(piano);
    const GrigliaClima& g = h.griglia;
    const std::vector<ClasseDensita> cl = classi(h.massimo, piano.monocromatico);
    if (cl.empty())
        return;
    // The cells' edges once: neighbours share them, with no gap between.
    std::vector<int> xs(static_cast<std::size_t>(g.colonne) + 1),
        ys(static_cast<std::size_t>(g.righe) + 1);
    for (int i = 0; i <= g.colonne; ++i)
        xs[static_cast<std::size_t>(i)] = piano.X(g.tbsMin + (g.tbsMax - g.tbsMin) * i / g.colonne);
    for (int j = 0; j <= g.righe; ++j)
        ys[static_cast<std::size_t>(j)] = piano.Y(g.xMin + (g.xMax - g.xMin) * j / g.righe);
    for (int j = 0; j < g.righe; ++j)
        for (int i = 0; i < g.colonne; ++i) {
            const long long n = h.cella(i, j);
            if (n <= 0)
                continue;
            std::size_t k = 0;
            // This finds the first class whose upper bound reaches n. Any count above every bound
            // lands in the last class.
            while (k + 1 < cl.size() && n > cl[k].massimo)
                ++k;
            // Row j spans ys[j] to ys[j+1], and the higher-humidity edge is passed first.
            canvas.fillRect(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j) + 1],
                            xs[static_cast<std::size_t>(i) + 1], ys[static_cast<std::size_t>(j)],
                            cl[k].colore, OpacitaCella);
        }
}

void SovrapposizioneClima::disegnaPunti(const PianoChart& piano, ChartCanvas& canvas) const {
    const int r = piano.unita(1.5);
    // Starting at -1 makes the first record set the pen. After that the pen changes only when the
    // month changes between consecutive records.
    int mese = -1;
    Rgb colore;
    for (const RecordClima& rc : anno_->record) {
        // This filter must match the one that counts the legend's records outside the diagram.
        if (!(rc.tbs >= piano.tbsMin && rc.tbs <= piano.tbsMax && rc.x >= 0 && rc.x <= piano.xMax))
            continue;
        if (rc.mese != mese) {
            mese = rc.mese;
            colore = coloreMese(mese, piano.monocromatico);
            canvas.setPen(PenState{stile::Solido, ModoCopia, colore, 1});
        }
        canvas.circle(piano.X(rc.tbs), piano.Y(rc.x), r, colore);
    }
}

Riquadro SovrapposizioneClima::disegnaLegenda(const PianoChart& piano, ChartCanvas& canvas) const {
    canvas.setFont(FontLegenda);
    const int h = std::max(1, canvas.measure("Mg").h);
    const int margine = piano.unita(6);
    const int campione = h * 3 / 2;
    const int spazio = piano.unita(4);
    struct Riga {
        std::string testo;
        bool colore = false;
        Rgb rgb;
    };
    std::vector<Riga> righe;
    std::vector<std::pair<Riga, Riga>> mesi; // two columns
    long long fuori = 0;
    if (modo_ == ModoClima::Densita) {
        // cache_ is released at the end of this block, before cacheComfort_ is taken below, so the
        // two mutexes are never held together.
        const std::lock_guard<std::mutex> blocco(cache_);
        const IstogrammaClima& is = istogramma(piano);
        fuori = is.fuori;
        righe.push_back({"Clima: record per cella", false, {}});
        for (const ClasseDensita& c : classi(is.massimo, piano.monocromatico))
            righe.push_back({c.minimo == c.massimo ? numero(c.minimo)
                                                   : numero(c.minimo) + " - " + numero(c.massimo),
                             true, c.colore});
    } else {
        righe.push_back({"Clima: record per mese", false, {}});
        for (const RecordClima& r : anno_->record)
            if (!(r.tbs >= piano.tbsMin && r.tbs <= piano.tbsMax && r.x >= 0 && r.x <= piano.xMax))
                ++fuori;
        // Six rows pair January with July, February with August, and so on through June with
        // December.
        for (int m = 1; m <= 6; ++m)
            mesi.push_back({{nomeMese(m), true, coloreMese(m, piano.monocromatico)},
                            {nomeMese(m + 6), true, coloreMese(m + 6, piano.monocromatico)}});
    }
    std::vector<std::string> coda;
    coda.push_back(numero(static_cast<long long>(anno_->record.size())) + " record" +
                   (fuori > 0 ? ", " + numero(fuori) + " fuori dal diagramma" : ""));
    for (std::size_t i = 0; i < zone_.size(); ++i)
        coda.push_back(testoZona(zone_[i].nome, conteggi_[i]));
    {
        const std::lock_guard<std::mutex> l(cacheComfort_);
        // The comfort zones are counted again only when the plane's pressure differs from the one
        // they were last taken at.
        if (comfort_ && patmComfort_ != piano.pressione) {
            testiComfort_.clear();
            for (const ZonaNominata& z : zoneDiComfort(*comfort_, piano.pressione))
                testiComfort_.push_back(testoZona(z.nome, contaNellaZona(*anno_, z.zona)));
            patmComfort_ = piano.pressione;
        }
        coda.insert(coda.end(), testiComfort_.begin(), testiComfort_.end());
    }

    // Width and height of the box.
    int larghezza = 0;
    for (const Riga& r : righe)
        larghezza =
            std::max(larghezza, canvas.measure(r.testo).w + (r.colore ? campione + spazio : 0));
    int colonnaMesi = 0;
    for (const auto& [a, b] : mesi)
        colonnaMesi = std::max({colonnaMesi, canvas.measure(a.testo).w, canvas.measure(b.testo).w});
    if (!mesi.empty())
        larghezza = std::max(larghezza, 2 * (h + spazio + colonnaMesi) + 2 * spazio);
    for (const std::string& t : coda)
        larghezza = std::max(larghezza, canvas.measure(t).w);
    const int linee = static_cast<int>(righe.size() + mesi.size() + coda.size());
    const Riquadro campo = piano.campo();
    const int w = larghezza + 2 * spazio, hh = linee * h + 2 * spazio;
    // The sheet puts the points table over the field's upper-left corner:
    // there the legend goes to the lower-right one, hot and dry air that
    // neither climates nor works reach.
    const bool foglio = piano.scala > 1.5;
    const int sx = foglio ? campo.destra - margine - w : campo.sinistra + margine;
    const int sy = foglio ? campo.basso - margine - hh : campo.alto + margine;
    const int dx = sx + w, dy = sy + hh;
    canvas.setPen(PenState{stile::Solido, ModoCopia, Rgb{128, 128, 128}, piano.unita(1)});
    canvas.polygon({{sx, sy}, {dx, sy}, {dx, dy}, {sx, dy}}, Rgb{255, 255, 255}, 230);

    int y = sy + spazio;
    const int x = sx + spazio;
    for (const Riga& r : righe) {
        int tx = x;
        if (r.colore) {
            canvas.fillRect(x, y + h / 6, x + campione, y + h - h / 6, r.rgb, OpacitaCella);
            tx += campione + spazio;
        }
        canvas.textTopLeft(tx, y, r.testo);
        y += h;
    }
    const int raggio = std::max(1, h / 4);
    for (const auto& [a, b] : mesi) {
        int cx = x;
        for (const Riga* r : {&a, &b}) {
            canvas.setPen(PenState{stile::Solido, ModoCopia, r->rgb, 1});
            canvas.circle(cx + h / 2, y + h / 2, raggio, r->rgb);
            canvas.textTopLeft(cx + h + spazio, y, r->testo);
            // This steps to the second column by one column width plus the two gaps reserved in
            // the width above.
            cx += h + spazio + colonnaMesi + 2 * spazio;
        }
        y += h;
    }
    for (const std::string& t : coda) {
        canvas.textTopLeft(x, y, t);
        y += h;
    }
    // The right and bottom edges are returned one past the drawn box.
    return {sx, sy, dx + 1, dy + 1};
}

std::vector<ZonaNominata> zoneDiComfort(const SovrapposizioneComfort& comfort, double patm) {
    std::vector<ZonaNominata> out;
    if (!comfort.visibile())
        return out;
    for (const ZonaComfortDisegnata& z : comfort.zone(patm)) {
        // Empty zones are skipped, so they get no line in the legend.
        if (z.zona.empty())
            continue;
        ZonaNominata n;
        n.nome = z.etichetta;
        // The comfort overlay draws these zones itself, so here they contribute only their share.
        n.contorno = false;
        for (const ChartPoint& v : z.zona.vertices)
            n.zona.push_back({v.tbs, v.x});
        out.push_back(std::move(n));
    }
    return out;
}

} // namespace tarvelo
