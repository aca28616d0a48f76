// The report object and the page file: table cells, memo and footer laid
// out in report units, and recorded pages that read back equal.
#include "print/base_report.h"
#include "print/report_recording.h"
#include "support/fixed_report_device.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvelo {
namespace {

using test::TempDir;

struct Report : ::testing::Test {
    test::MisuraReportFissa misura{4, 5, 3};
    // Members are built in the order they are declared, so misura exists before registro takes it,
    // and registro exists before r does.
    RegistratoreReport registro{misura};
    TBaseReport r{registro};
    // Reads page 0 through at(), which throws when no page was opened; SetUp opens one before
    // every test.
    const std::vector<OperazioneReport>& ops() {
        return registro.registrazione().pagine.at(0).operazioni;
    }
    // These are pointers into the recorded operations, so they hold only until something more is
    // recorded, since the vector may then reallocate.
    std::vector<const OperazioneReport*> testi() {
        std::vector<const OperazioneReport*> v;
        for (const auto& op : ops())
            if (op.tipo == OperazioneReport::Tipo::Testo)
                v.push_back(&op);
        return v;
    }
    void SetUp() override { registro.nuovaPagina(); }
};

TEST_F(Report, TableCellsJustifyTheirTextAndDrawTheirBoxesAndShade) {
    r.setFont("Arial", 10);
    r.vaiA(100, 500);
    // The arguments, as the results show, are cell start, justification, width, inner margin, box
    // lines and shade. A start of -1 follows on from the previous cell, so the second cell spans
    // 500 to 700 and the third spans 700 to 1000.
    r.impostaTab(100, Giustifica::Sinistra, 400, 10, bordo::Tutti, 10);
    r.impostaTab(-1, Giustifica::Destra, 200, 5, bordo::Basso, 0);
    r.impostaTab(-1, Giustifica::Centro, 300, 0, bordo::Tutti, 0);
    // Each \t steps into the next cell before its text: the literal is tab, "ab", tab, "cd", tab,
    // "ef", and each text is two characters, or 80 units, wide.
    r.stampa("\tab\tcd\tef");
    const auto t = testi();
    ASSERT_EQ(t.size(), 3u);
    // First cell: 100 + margin 10 = 110. Second: 700 - 5 - 80 = 615. Third: 700 + 220 / 2 = 810.
    EXPECT_EQ(t[0]->x1, 110);                // left, after the margin
    EXPECT_EQ(t[1]->x1, 500 + 200 - 5 - 80); // right, before the margin
    EXPECT_EQ(t[2]->x1, 700 + (300 - 80) / 2);
    for (const auto* op : t)
        EXPECT_EQ(op->y1, 500);
    // The shade of the first cell, grey of 10 %, over the line's height
    // from its ascent above the baseline.
    const OperazioneReport& ombra = ops().at(0);
    // The shade is recorded before any text or box line, so it lies under them. 229 is 90 % of 255
    // (229.5) with the fraction dropped; 470 = 500 - 30 of ascent and 520 = 470 + a line of 50.
    EXPECT_EQ(ombra.tipo, OperazioneReport::Tipo::Rettangolo);
    EXPECT_FALSE(ombra.conPenna);
    EXPECT_EQ(ombra.pennello.colore, (Rgb{229, 229, 229}));
    EXPECT_EQ(ombra.y1, 470);
    EXPECT_EQ(ombra.y2, 520);
    // Four box lines, then one (bottom) for the second cell, four for the third.
    int linee = 0;
    for (const auto& op : ops())
        linee += op.tipo == OperazioneReport::Tipo::Linea;
    // 4 + 1 + 4: the second cell's bottom-only border gives a single line.
    EXPECT_EQ(linee, 9);
    // A new line moves down one line height, 500 + 50, since y grows downward, and returns to the
    // section's left edge.
    r.aCapo();
    EXPECT_EQ(r.Y(), 550);
    EXPECT_EQ(r.X(), r.sezioneSx());
}

TEST_F(Report, ACellCanLeaveOutSomeOfItsBoxLines) {
    r.setFont("Arial", 10);
    r.impostaTab(0, Giustifica::Sinistra, 100, 0, bordo::Tutti, 0);
    // The cell is boxed on every side, and this argument names the lines to leave out: the top and
    // bottom go, the two sides stay. With no text and no shade, lines are the only operations
    // recorded.
    r.tab(bordo::Alto | bordo::Basso);
    int linee = 0;
    for (const auto& op : ops()) {
        ASSERT_EQ(op.tipo, OperazioneReport::Tipo::Linea);
        EXPECT_EQ(op.x1, op.x2); // only the two sides
        ++linee;
    }
    EXPECT_EQ(linee, 2);
}

TEST_F(Report, SubscriptsGoDownAndSuperscriptsUp) {
    r.setFont("Arial", 9);
    r.vaiA(0, 1000);
    // The baseline is 1000 and y grows downward, so a subscript has a larger y and a superscript a
    // smaller one.
    r.stampa("tbs");
    r.setFont("Arial", 6);
    r.setPedice(true);
    r.stampa("amb");
    // The subscript is not switched off first, yet the superscript text still rises above the
    // baseline.
    r.setApice(true);
    r.stampa("3");
    const auto t = testi();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->y1, 1000);
    EXPECT_GT(t[1]->y1, 1000);
    EXPECT_LT(t[2]->y1, 1000);
    EXPECT_EQ(t[1]->x1, 3 * 36); // right after "tbs"
}

TEST_F(Report, MemoWrapsWordsKeepsLineBreaksAndStopsAtItsLines) {
    r.setFont("Arial", 10);
    r.vaiA(0, 100);
    // 40 units a character: six characters to a line of 240.
    r.stampaMemo("aa bb cc dd\r\nee\r\nff gg\r\nhh", 4, 0, 240);
    // Trace at 40 units a character. "aa bb cc" would take 320, which is too wide, so the first
    // line breaks at the space before "cc". Each \r\n forces a break even on a short line. The
    // limit of 4 lines drops "hh", and the fourth line sits three line heights below the first.
    std::vector<std::string> righe;
    for (const auto* op : testi())
        righe.push_back(op->testo);
    EXPECT_EQ(righe, (std::vector<std::string>{"aa bb", "cc dd", "ee", "ff gg"}));
    EXPECT_EQ(testi()[3]->y1, 100 + 3 * 50);
}

TEST_F(Report, FooterSitsOnTheLastLineOfTheSection) {
    // The section edges, as the results show, are left 150, right 2000 and bottom 3000.
    r.setSezione(150, 50, 2000, 3000);
    r.setFont("Arial", 8);
    r.stampaUltimaRiga("File: X.TRV", Giustifica::Sinistra);
    r.stampaUltimaRiga("11/12/2026", Giustifica::Destra);
    const auto t = testi();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->x1, 150);
    // The right-aligned text is ten characters of 32 units, so it starts 320 before the right
    // edge.
    EXPECT_EQ(t[1]->x1, 2000 - 10 * 32);
    EXPECT_EQ(t[0]->y1, 3000 - (40 - 24)); // the descent above the bottom
}

// A recording with every kind of operation, odd texts included.
Registrazione campione() {
    // The sample has three pages, the middle one empty, and covers each kind of operation. It
    // includes coordinates below zero and past the page, a fractional point size, and a text
    // holding a non-ASCII byte, a tab, CR LF, '=' and '%', so these go through the page file's
    // encoding.
    Registrazione r;
    r.pagina = Pagina{2480, 3508, 40, 45, 30, 60};
    PaginaRegistrata p;
    OperazioneReport l;
    // Coordinates below zero and past the page width must come back unchanged.
    l.x1 = -5, l.y1 = 7, l.x2 = 3000, l.y2 = 12;
    l.penna = PennaReport{{1, 2, 3}, 2, 4};
    p.operazioni.push_back(l);
    // The rectangle copies the line, so it keeps the line's coordinates and pen, and the ellipse
    // built from it keeps them too.
    OperazioneReport rect = l;
    rect.tipo = OperazioneReport::Tipo::Rettangolo;
    rect.conPenna = false;
    rect.pennello = PennelloReport{{230, 230, 230}, true};
    p.operazioni.push_back(rect);
    OperazioneReport e = rect;
    e.tipo = OperazioneReport::Tipo::Ellisse;
    e.conPenna = true;
    p.operazioni.push_back(e);
    OperazioneReport t;
    t.tipo = OperazioneReport::Tipo::Testo;
    t.x1 = 10, t.y1 = 20;
    t.font = FontReport{"Arial", 7.5, true, true, {0, 0x80, 0}, 33};
    t.testo = "Umidit\xE0 \t a=b \r\n 100%";
    p.operazioni.push_back(t);
    OperazioneReport g;
    g.tipo = OperazioneReport::Tipo::Poligono;
    g.conPenna = true;
    g.penna = PennaReport{{0, 90, 200}, 1, 3};
    g.pennello = PennelloReport{{0, 90, 200}, true};
    g.opacita = 60;
    g.punti = {{100, 200}, {400, 210}, {380, -20}};
    p.operazioni.push_back(g);
    // The same page appears twice around an empty one, so an empty page must survive the round
    // trip as well.
    r.pagine.push_back(p);
    r.pagine.push_back({});
    r.pagine.push_back(p);
    return r;
}

TEST(PaginaAnteprima, ReadsBackWhatWasWrittenByteForByte) {
    TempDir dir;
    const Registrazione r = campione();
    const std::string path = dir.file("TEMP.RPP");
    // Written to a file and read back, the recording must compare equal field by field, and its
    // text form must match too.
    ASSERT_TRUE(salvaRpp(path, r).ok);
    Registrazione letta;
    ASSERT_TRUE(leggiRpp(path, letta).ok);
    EXPECT_EQ(letta, r);
    EXPECT_EQ(testoRpp(letta), testoRpp(r));
}

TEST(PaginaAnteprima, AFileTooBigIsRefusedUnread) {
    TempDir dir;
    const std::string path = dir.file("TEMP.RPP");
    TempDir::writeText(path, testoRpp(campione()));
    // 65u << 20 is 65 MiB (68,157,440 bytes). Only the size is grown, so the reader must refuse
    // the file on its size alone.
    std::filesystem::resize_file(path, 65u << 20); // sparse: nothing is written
    Registrazione r;
    const Esito e = leggiRpp(path, r);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.errore.find("troppo grande"), std::string::npos) << e.errore;
}

TEST(PaginaAnteprima, DamagedFilesAreRefusedWithTheirLine) {
    const std::string buono = testoRpp(campione());
    // This replaces the first occurrence only. Each pattern must occur in the good text, since a
    // find that returns npos would make replace throw.
    const auto sostituisci = [&](const std::string& da, const std::string& a) {
        std::string s = buono;
        s.replace(s.find(da), da.size(), a);
        return s;
    };
    struct Caso {
        const char* nome;
        std::string testo;
        int riga;
    };
    const Caso casi[] = {
        {"firma", sostituisci("TARVELO-RPP 1", "TARVELO-RPP 2"), 1},
        {"troncato", buono.substr(0, buono.size() / 2), 0},
        {"senza fine", sostituisci("FINE\n", ""), 0},
        {"dopo la fine", buono + "L 1 1 1 1 0 0 0 0 1\n", 0},
        {"operazione ignota", sostituisci("L -5", "X -5"), 5},
        {"coordinata enorme", sostituisci("L -5", "L -5000000"), 5},
        {"colore fuori scala", sostituisci(" 1 2 3 2 4", " 1 2 300 2 4"), 5},
        {"testo non esadecimale", sostituisci("=41726961", "=4172696z"), 0},
        {"pagine in piu", sostituisci("PAGINE 3", "PAGINE 4"), 0},
        {"troppe pagine", sostituisci("PAGINE 3", "PAGINE 100000"), 3},
        {"punti non finiti", sostituisci(" 7.5 ", " nan "), 0},
        {"campo mancante", sostituisci("L -5 7 3000 12 1 2 3 2 4", "L -5 7 3000 12 1 2 3 2"), 5},
        {"campo in piu", sostituisci("L -5 7 3000 12 1 2 3 2 4", "L -5 7 3000 12 1 2 3 2 4 9"), 5},
        {"poligono senza un vertice",
         sostituisci(" 3 100 200 400 210 380 -20", " 3 100 200 400 210 380"), 9},
        {"poligono di un vertice", sostituisci(" 3 100 200 400 210 380 -20", " 1 100 200"), 9},
        {"opacita fuori scala", sostituisci(" 60 3 100", " 256 3 100"), 9},
    };
    for (const Caso& c : casi) {
        Registrazione r;
        // This marker value must survive every failed read, which shows the reader leaves r
        // untouched when it refuses.
        r.pagina.larghezza = 123;
        const Esito e = leggiTestoRpp(c.testo, r);
        EXPECT_FALSE(e.ok) << c.nome;
        // Even when reading from a string, the message names TEMP.RPP.
        EXPECT_NE(e.errore.find("TEMP.RPP"), std::string::npos) << c.nome;
        if (c.riga > 0) {
            EXPECT_NE(e.errore.find("(riga " + std::to_string(c.riga) + ")"), std::string::npos)
                << c.nome << ": " << e.errore;
        }
        EXPECT_EQ(r.pagina.larghezza, 123) << c.nome; // nothing taken from a damaged file
    }
}

} // namespace
} // namespace tarvelo
