/*
 * Records the sheet's drawing calls as operations on pages, replays a recorded page onto any
 * ReportDevice, and turns a recording into the page text and back. RegistratoreReport passes every
 * measurement on to the device it was built on. It keeps each drawing call, clamped to the bounds
 * the reader enforces, so leggiTestoRpp accepts what testoRpp writes from any recording. The text
 * opens with the signature and the PAGINA and PAGINE lines, then holds a P line with the operation
 * count and one line per operation for each page, and closes with FINE. Reading checks the range
 * and count of every field and stops at the first bad line, reporting its number.
 */
#include "print/report_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace tarvelo {

namespace {

// The whole first line must equal this text; anything else on that line makes the reader fail the
// file.
constexpr const char* Firma = "TARVELO-RPP 1";
// Bounds of what a page file may hold: far beyond any sheet, small enough
// that no sum of coordinates overflows and no file makes us allocate much.
constexpr int CoordinataMax = 1000000;
constexpr int PaginaMax = 30000; // 2.5 m at 300 units per inch
constexpr std::size_t PagineMax = 1000;
// A cap on the operations of the whole file: the reader sums them across pages, so it is not a
// per-page limit.
constexpr std::size_t OperazioniMax = 500000;
// 64 << 20 bytes, that is 64 MiB; leggiRpp refuses a larger file before reading any of it.
constexpr std::uintmax_t FileMax = 64u << 20;
// Recorded texts are cut to this many bytes; a longer text read back fails the whole file.
constexpr std::size_t TestoMax = 1000;
// Polygons with more corners than this are cut to this many when recorded, and are refused when
// read.
constexpr std::size_t VerticiMax = 4096;

// What is recorded stays within what the page file may hold, so that the
// preview always reads back the pages the composition made.
int entro(int v) {
    // For example, 2000000 is stored as 1000000, which coord() accepts on reading.
    return std::clamp(v, -CoordinataMax, CoordinataMax);
}
PennaReport entro(PennaReport p) {
    // A style outside 0..5 falls back to solid, which keeps the value in the range Campi::penna
    // accepts.
    if (p.stile < 0 || p.stile > 5)
        p.stile = 0;
    p.spessore = std::clamp(p.spessore, 0, 1000);
    return p;
}
FontReport entro(FontReport f) {
    // A NaN or infinite size becomes 10 points, and 600 becomes 500, matching what reale(0.5, 500)
    // accepts on reading.
    f.punti = std::isfinite(f.punti) ? std::clamp(f.punti, 0.5, 500.0) : 10.0;
    f.rotazione = std::clamp(f.rotazione, -360, 360);
    // Names longer than 64 bytes are cut here, because the reader fails a longer name.
    if (f.nome.size() > 64)
        f.nome.resize(64);
    return f;
}

// Writes each byte as two lowercase hex digits after a leading '=', so "AB" becomes "=4142". The
// prefix keeps an empty text a non-empty field, which Campi would otherwise drop. The hex keeps
// spaces and newlines out of the line.
std::string esadecimale(std::string_view s) {
    static const char cifre[] = "0123456789abcdef";
    std::string h;
    h.reserve(s.size() * 2 + 1);
    h.push_back('=');
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        h.push_back(cifre[u >> 4]);
        h.push_back(cifre[u & 15]);
    }
    return h;
}

// Five fields: red, green, blue, then style and width, in the order Campi::penna reads them back.
void penna(std::ostream& o, const PennaReport& p) {
    o << ' ' << int{p.colore.r} << ' ' << int{p.colore.g} << ' ' << int{p.colore.b} << ' '
      << p.stile << ' ' << p.spessore;
}
// Four fields: the colour, then 1 or 0 for filled, in the order Campi::pennello reads them back.
void pennello(std::ostream& o, const PennelloReport& p) {
    o << ' ' << int{p.colore.r} << ' ' << int{p.colore.g} << ' ' << int{p.colore.b} << ' '
      << (p.pieno ? 1 : 0);
}

// One line split into fields, read in order with their bounds checked.
class Campi {
  public:
    // A run of spaces counts as one separator, and leading or trailing spaces make no field, so "L
    // 1 2 " gives three fields.
    explicit Campi(std::string_view riga) {
        std::size_t i = 0;
        while (i < riga.size()) {
            while (i < riga.size() && riga[i] == ' ')
                ++i;
            const std::size_t j = riga.find(' ', i);
            const std::size_t e = j == std::string_view::npos ? riga.size() : j;
            if (e > i)
                campi_.push_back(riga.substr(i, e - i));
            i = e;
        }
    }
    std::size_t quanti() const { return campi_.size(); }
    // Once a read has failed, every later read fails too. Callers can therefore read all the
    // fields and check finite() once.
    std::string_view parola() {
        if (!ok_ || n_ >= campi_.size()) {
            ok_ = false; // a field missing from the line
            return {};
        }
        return campi_[n_++];
    }
    // Accepts only a field that is a whole decimal number within [min, max]. For example, "12x",
    // or "300" against a maximum of 255, sets the failure. On failure it returns min, so the
    // caller still gets an in-range value.
    long long intero(long long min, long long max) {
        const std::string_view s = parola();
        long long v = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc{} || p != s.data() + s.size() || v < min || v > max)
            ok_ = false;
        return ok_ ? v : min;
    }
    int coord() { return static_cast<int>(intero(-CoordinataMax, CoordinataMax)); }
    // The negated comparison also rejects NaN, which a plain v < min || v > max test would let
    // through.
    double reale(double min, double max) {
        const std::string_view s = parola();
        double v = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc{} || p != s.data() + s.size() || !(v >= min && v <= max))
            ok_ = false;
        return ok_ ? v : min;
    }
    Rgb colore() {
        Rgb c;
        c.r = static_cast<std::uint8_t>(intero(0, 255));
        c.g = static_cast<std::uint8_t>(intero(0, 255));
        c.b = static_cast<std::uint8_t>(intero(0, 255));
        return c;
    }
    PennaReport penna() {
        PennaReport p;
        p.colore = colore();
        p.stile = static_cast<int>(intero(0, 5));
        p.spessore = static_cast<int>(intero(0, 1000));
        return p;
    }
    PennelloReport pennello() {
        PennelloReport p;
        p.colore = colore();
        p.pieno = intero(0, 1) == 1;
        return p;
    }
    // Expects '=' followed by pairs of hex digits, so a valid field has odd length. A missing '='
    // or a non-hex pair fails the line.
    std::string testo() {
        const std::string_view s = parola();
        std::string t;
        if (s.empty() || s[0] != '=' || s.size() % 2 == 0) {
            ok_ = false;
            return t;
        }
        t.reserve(s.size() / 2);
        for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
            unsigned v = 0;
            const auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
            if (ec != std::errc{} || p != s.data() + i + 2) {
                ok_ = false;
                return {};
            }
            t.push_back(static_cast<char>(v));
        }
        return t;
    }
    // True only when no read failed and every field was used, so a line with an extra field also
    // fails.
    bool finite() const { return ok_ && n_ == campi_.size(); }

  private:
    std::vector<std::string_view> campi_;
    std::size_t n_ = 0;
    bool ok_ = true;
};

} // namespace

// Takes the measuring device's page but clamps its size and margins into the ranges the PAGINA
// line accepts; for example, a width of 0 becomes 1.
RegistratoreReport::RegistratoreReport(ReportDevice& misura) : misura_(misura) {
    Pagina p = misura.pagina();
    p.larghezza = std::clamp(p.larghezza, 1, PaginaMax);
    p.altezza = std::clamp(p.altezza, 1, PaginaMax);
    for (int* m : {&p.margineSx, &p.margineDx, &p.margineAlto, &p.margineBasso})
        *m = std::clamp(*m, 0, PaginaMax);
    r_.pagina = p;
}

// Measurements go straight to the measuring device; only the drawing calls are recorded.
int RegistratoreReport::larghezzaTesto(const FontReport& font, std::string_view testo) {
    return misura_.larghezzaTesto(font, testo);
}
int RegistratoreReport::altezzaRiga(const FontReport& font) {
    return misura_.altezzaRiga(font);
}
int RegistratoreReport::ascesa(const FontReport& font) {
    return misura_.ascesa(font);
}

// Drawing before nuovaPagina starts a first page instead of losing the operation.
void RegistratoreReport::aggiungi(OperazioneReport op) {
    if (r_.pagine.empty())
        r_.pagine.emplace_back();
    r_.pagine.back().operazioni.push_back(std::move(op));
}

void RegistratoreReport::linea(int x1, int y1, int x2, int y2, const PennaReport& p) {
    OperazioneReport op;
    op.tipo = OperazioneReport::Tipo::Linea;
    op.x1 = entro(x1), op.y1 = entro(y1), op.x2 = entro(x2), op.y2 = entro(y2);
    op.penna = entro(p);
    aggiungi(std::move(op));
}

void RegistratoreReport::rettangolo(int x1, int y1, int x2, int y2, const PennaReport* p,
                                    const PennelloReport& b) {
    OperazioneReport op;
    op.tipo = OperazioneReport::Tipo::Rettangolo;
    op.x1 = entro(x1), op.y1 = entro(y1), op.x2 = entro(x2), op.y2 = entro(y2);
    // Without a pen, the operation keeps its default pen; it is written and read back, but
    // riproduci passes null instead.
    op.conPenna = p != nullptr;
    if (p)
        op.penna = entro(*p);
    op.pennello = b;
    aggiungi(std::move(op));
}

void RegistratoreReport::ellisse(int x1, int y1, int x2, int y2, const PennaReport& p,
                                 const PennelloReport& b) {
    OperazioneReport op;
    op.tipo = OperazioneReport::Tipo::Ellisse;
    op.x1 = entro(x1), op.y1 = entro(y1), op.x2 = entro(x2), op.y2 = entro(y2);
    op.penna = entro(p);
    op.pennello = b;
    aggiungi(std::move(op));
}

void RegistratoreReport::poligono(const std::vector<PuntoReport>& punti, const PennaReport* p,
                                  Rgb riempimento, int opacita) {
    // Polygons with fewer than two points are dropped, because the reader requires at least two
    // vertices.
    if (punti.size() < 2)
        return;
    OperazioneReport op;
    op.tipo = OperazioneReport::Tipo::Poligono;
    // Corners beyond VerticiMax are discarded, keeping the first ones in order.
    const std::size_t n = std::min(punti.size(), VerticiMax);
    op.punti.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        op.punti.push_back({entro(punti[k].x), entro(punti[k].y)});
    op.conPenna = p != nullptr;
    if (p)
        op.penna = entro(*p);
    // The brush only records whether anything is filled. An opacity of 0 or less marks it empty:
    // -5 stores pieno false and opacita 0.
    op.pennello = PennelloReport{riempimento, opacita > 0};
    op.opacita = std::clamp(opacita, 0, 255);
    aggiungi(std::move(op));
}

void RegistratoreReport::testo(int x, int y, const FontReport& font, std::string_view testo) {
    OperazioneReport op;
    op.tipo = OperazioneReport::Tipo::Testo;
    op.x1 = entro(x), op.y1 = entro(y);
    op.font = entro(font);
    op.testo = std::string(testo.substr(0, TestoMax));
    aggiungi(std::move(op));
}

// Each operation becomes the matching device call in recorded order, so later operations paint
// over earlier ones.
void riproduci(const PaginaRegistrata& pagina, ReportDevice& d) {
    for (const OperazioneReport& op : pagina.operazioni) {
        switch (op.tipo) {
        case OperazioneReport::Tipo::Linea:
            d.linea(op.x1, op.y1, op.x2, op.y2, op.penna);
            break;
        case OperazioneReport::Tipo::Rettangolo:
            d.rettangolo(op.x1, op.y1, op.x2, op.y2, op.conPenna ? &op.penna : nullptr,
                         op.pennello);
            break;
        case OperazioneReport::Tipo::Ellisse:
            d.ellisse(op.x1, op.y1, op.x2, op.y2, op.penna, op.pennello);
            break;
        case OperazioneReport::Tipo::Testo:
            d.testo(op.x1, op.y1, op.font, op.testo);
            break;
        case OperazioneReport::Tipo::Poligono:
            // An unfilled polygon is replayed with opacity 0, whatever opacita holds.
            d.poligono(op.punti, op.conPenna ? &op.penna : nullptr, op.pennello.colore,
                       op.pennello.pieno ? op.opacita : 0);
            break;
        }
    }
}

// Writes integers as decimal text and texts in hex, one operation per line with its type letter
// first. Every operation line ends with a newline, and the file ends with "FINE\n".
std::string testoRpp(const Registrazione& r) {
    std::ostringstream o;
    o << Firma << '\n';
    const Pagina& p = r.pagina;
    o << "PAGINA " << p.larghezza << ' ' << p.altezza << ' ' << p.margineSx << ' ' << p.margineDx
      << ' ' << p.margineAlto << ' ' << p.margineBasso << '\n';
    o << "PAGINE " << r.pagine.size() << '\n';
    for (const PaginaRegistrata& pg : r.pagine) {
        o << "P " << pg.operazioni.size() << '\n';
        for (const OperazioneReport& op : pg.operazioni) {
            switch (op.tipo) {
            case OperazioneReport::Tipo::Linea:
                o << "L " << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2;
                penna(o, op.penna);
                break;
            case OperazioneReport::Tipo::Rettangolo:
            case OperazioneReport::Tipo::Ellisse:
                o << (op.tipo == OperazioneReport::Tipo::Ellisse ? "E " : "R ") << op.x1 << ' '
                  << op.y1 << ' ' << op.x2 << ' ' << op.y2 << ' ' << (op.conPenna ? 1 : 0);
                penna(o, op.penna);
                pennello(o, op.pennello);
                break;
            case OperazioneReport::Tipo::Testo: {
                const FontReport& f = op.font;
                char punti[32];
                // to_chars writes the shortest text that reads back to the same double, so font
                // sizes survive the round trip exactly.
                const auto res = std::to_chars(punti, punti + sizeof punti, f.punti);
                o << "T " << op.x1 << ' ' << op.y1 << ' ' << esadecimale(f.nome) << ' '
                  << std::string_view(punti, static_cast<std::size_t>(res.ptr - punti)) << ' '
                  << (f.grassetto ? 1 : 0) << ' ' << (f.corsivo ? 1 : 0) << ' ' << int{f.colore.r}
                  << ' ' << int{f.colore.g} << ' ' << int{f.colore.b} << ' ' << f.rotazione << ' '
                  << esadecimale(op.testo);
                break;
            }
            case OperazioneReport::Tipo::Poligono:
                // A polygon line has 13 fields before its corners: the letter, the pen flag, five
                // pen fields, four brush fields, the opacity and the count. The reader checks this
                // total.
                o << "G " << (op.conPenna ? 1 : 0);
                penna(o, op.penna);
                pennello(o, op.pennello);
                o << ' ' << op.opacita << ' ' << op.punti.size();
                for (const PuntoReport& q : op.punti)
                    o << ' ' << q.x << ' ' << q.y;
                break;
            }
            o << '\n';
        }
    }
    o << "FINE\n";
    return o.str();
}

// Parses into a local Registrazione and moves it into out only at the end, so on any failure out
// keeps its old contents. The riga lambda returns each line without its newline and counts lines,
// so guasto can name the line that failed.
Esito leggiTestoRpp(std::string_view testo, Registrazione& out) {
    std::size_t pos = 0;
    int numero = 0;
    auto riga = [&](std::string_view& r) {
        if (pos >= testo.size())
            return false;
        const std::size_t e = testo.find('\n', pos);
        r = testo.substr(pos, e == std::string_view::npos ? testo.size() - pos : e - pos);
        pos = e == std::string_view::npos ? testo.size() : e + 1;
        ++numero;
        return true;
    };
    auto guasto = [&] {
        return Esito::fallito("il file delle pagine " + std::string(NomePaginaAnteprima) +
                              " è danneggiato (riga " + std::to_string(numero) + ")");
    };
    Registrazione r;
    std::string_view s;
    if (!riga(s) || s != Firma)
        return guasto();
    if (!riga(s))
        return guasto();
    {
        Campi c(s);
        if (c.parola() != "PAGINA")
            return guasto();
        Pagina& p = r.pagina;
        p.larghezza = static_cast<int>(c.intero(1, PaginaMax));
        p.altezza = static_cast<int>(c.intero(1, PaginaMax));
        p.margineSx = static_cast<int>(c.intero(0, PaginaMax));
        p.margineDx = static_cast<int>(c.intero(0, PaginaMax));
        p.margineAlto = static_cast<int>(c.intero(0, PaginaMax));
        p.margineBasso = static_cast<int>(c.intero(0, PaginaMax));
        if (!c.finite())
            return guasto();
    }
    if (!riga(s))
        return guasto();
    std::size_t pagine = 0;
    {
        Campi c(s);
        if (c.parola() != "PAGINE")
            return guasto();
        // PAGINE 0 is accepted; the result is a recording with no pages.
        pagine = static_cast<std::size_t>(c.intero(0, PagineMax));
        if (!c.finite())
            return guasto();
    }
    std::size_t totale = 0;
    for (std::size_t n = 0; n < pagine; ++n) {
        if (!riga(s))
            return guasto();
        Campi c(s);
        if (c.parola() != "P")
            return guasto();
        const auto quante = static_cast<std::size_t>(c.intero(0, OperazioniMax));
        // The running total fails a file as soon as the summed operations of its pages pass
        // OperazioniMax, even if each page alone is within bounds.
        if (!c.finite() || (totale += quante) > OperazioniMax)
            return guasto();
        PaginaRegistrata pg;
        for (std::size_t k = 0; k < quante; ++k) {
            if (!riga(s))
                return guasto();
            Campi f(s);
            const std::string_view tipo = f.parola();
            OperazioneReport op;
            if (tipo == "L") {
                op.tipo = OperazioneReport::Tipo::Linea;
                op.x1 = f.coord(), op.y1 = f.coord(), op.x2 = f.coord(), op.y2 = f.coord();
                op.penna = f.penna();
            } else if (tipo == "R" || tipo == "E") {
                op.tipo = tipo == "R" ? OperazioneReport::Tipo::Rettangolo
                                      : OperazioneReport::Tipo::Ellisse;
                op.x1 = f.coord(), op.y1 = f.coord(), op.x2 = f.coord(), op.y2 = f.coord();
                op.conPenna = f.intero(0, 1) == 1;
                op.penna = f.penna();
                op.pennello = f.pennello();
            } else if (tipo == "T") {
                op.tipo = OperazioneReport::Tipo::Testo;
                op.x1 = f.coord(), op.y1 = f.coord();
                op.font.nome = f.testo();
                op.font.punti = f.reale(0.5, 500);
                op.font.grassetto = f.intero(0, 1) == 1;
                op.font.corsivo = f.intero(0, 1) == 1;
                op.font.colore = f.colore();
                op.font.rotazione = static_cast<int>(f.intero(-360, 360));
                op.testo = f.testo();
                if (op.font.nome.size() > 64 || op.testo.size() > TestoMax)
                    return guasto();
            } else if (tipo == "G") {
                op.tipo = OperazioneReport::Tipo::Poligono;
                op.conPenna = f.intero(0, 1) == 1;
                op.penna = f.penna();
                op.pennello = f.pennello();
                op.opacita = static_cast<int>(f.intero(0, 255));
                const auto vertici = static_cast<std::size_t>(f.intero(2, VerticiMax));
                // With 13 fixed fields, a polygon with 3 vertices needs exactly 19 fields in
                // total. The check comes before the resize.
                if (f.quanti() != 13 + 2 * vertici)
                    return guasto();
                op.punti.resize(vertici);
                for (PuntoReport& q : op.punti)
                    q.x = f.coord(), q.y = f.coord();
            } else {
                return guasto();
            }
            if (!f.finite())
                return guasto();
            pg.operazioni.push_back(std::move(op));
        }
        r.pagine.push_back(std::move(pg));
    }
    // FINE must be the last line. Anything after its newline, even an empty line, leaves pos short
    // of the end and fails the file.
    if (!riga(s) || s != "FINE" || pos != testo.size())
        return guasto();
    out = std::move(r);
    return {};
}

// The bytes written are exactly the testoRpp text, passed to replaceFile in its Rapporto mode.
Esito salvaRpp(const std::string& path, const Registrazione& r) {
    const std::string t = testoRpp(r);
    return replaceFile(path, std::vector<std::uint8_t>(t.begin(), t.end()), Scrittura::Rapporto);
}

// Only a known size above FileMax stops the read here; when fileSize gives no value, readAll is
// still attempted.
Esito leggiRpp(const std::string& path, Registrazione& r) {
    if (const auto size = fileSize(path); size && *size > FileMax)
        return Esito::fallito("il file delle pagine " + path + " è troppo grande");
    std::vector<std::uint8_t> bytes;
    if (Esito e = readAll(path, bytes); !e.ok)
        return e;
    return leggiTestoRpp(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), r);
}

} // namespace tarvelo
