/*
 * Writes the outcome of a plant calculation as CSV cells. colonneRisultato fixes the layout once:
 * how many points, which treatments, and whether there is a suggestion column. The header and
 * every row are then built from that same ColonneRisultato, so calculated, failed and empty rows
 * always have the same number of cells. None of the writers add a newline.
 */
#include "plants/impianto_row.h"

#include "document/work_record_ops.h"
#include "engine/moist_air.h"
#include "plants/plant_calc.h"
#include "treatments/room_comfort.h"
#include "treatments/verifiche.h"

#include <algorithm>
#include <charconv>

namespace tarvelo {

namespace {

// Cells after Messaggio up to Verifiche.
std::size_t celleFigure(const ColonneRisultato& c) {
    // Four figures (Ctot, Qimm, QvVol, fs), five cells per point and three per listed treatment.
    // For example, 2 points and 1 treatment give 4 + 10 + 3 = 17.
    return 4 + 5 * static_cast<std::size_t>(c.punti) + 3 * c.trattamenti.size();
}

} // namespace

void numeroCsv(std::string& out, double v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest form that reads back to the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void testoCsv(std::string& out, std::string_view t) {
    // Only comma, quote and newline cause quoting; inside the quotes each quote is doubled, so a"b
    // becomes "a""b".
    if (t.find_first_of(",\"\n") == std::string_view::npos) {
        out += t;
        return;
    }
    out += '"';
    for (const char c : t) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

ColonneRisultato colonneRisultato(const TLavoro& base) {
    ColonneRisultato c;
    // Runs on a copy at the work's chart pressure (the standard one when the pressure is not
    // positive), then gives the global Patm back. `suggerimento` and `comfort` stay at their
    // defaults for the caller to set.
    TLavoro l = base;
    const double prima = Patm;
    Patm = l.TestataChart.pressure > 0 ? l.TestataChart.pressure : PatmStandard;
    TracciaDettagli t;
    CalcolaImpianto(l, t);
    Patm = prima;
    c.punti = std::min<int>(l.NumPunti, static_cast<int>(TLavoro::MaxPunti));
    const int nt = std::min<int>(l.NumTrattamenti, static_cast<int>(TLavoro::MaxTrattamenti));
    for (int k = 0; k < nt; ++k)
        if (l.Trattamenti[static_cast<std::size_t>(k)].Reale)
            c.trattamenti.push_back(k);
    return c;
}

std::string intestazioneRisultato(const ColonneRisultato& c) {
    std::string h = "CodiceErrore,Messaggio,Ctot,Qimm,QvVol,fs";
    for (int p = 1; p <= c.punti; ++p) {
        const std::string n = "P" + std::to_string(p) + "_";
        h += "," + n + "nome," + n + "tbs," + n + "UR," + n + "x," + n + "h";
    }
    int k = 0;
    for (std::size_t i = 0; i < c.trattamenti.size(); ++i) {
        // Treatments are numbered by their place in the list, not by their index: indices {0, 2}
        // give T1_ and T2_.
        const std::string n = "T" + std::to_string(++k) + "_";
        h += "," + n + "Qs," + n + "Qt," + n + "qx";
    }
    return h + (c.suggerimento ? ",Verifiche,Suggerimento" : ",Verifiche");
}

void risultatoCalcolato(std::string& out, const TLavoro& l, const ColonneRisultato& c,
                        const LimitiVerifiche& limiti) {
    // Code 0, an empty message, then the separator before Ctot; the comma left after fs is removed
    // by pop_back.
    out += "0,,";
    for (const double v : {l.Ctot, l.Qimm, l.QvVol, l.fs}) {
        numeroCsv(out, v);
        out += ',';
    }
    out.pop_back();
    for (int p = 0; p < c.punti; ++p) {
        const TPunto& pt = l.Punti[static_cast<std::size_t>(p)];
        out += ',';
        testoCsv(out, pt.Nome.testo());
        // A point reserved but not computed: empty cells.
        const bool vuoto = statoNonCalcolato(l, pt);
        for (const double v : {pt.tbs, pt.UR, pt.x, pt.h}) {
            out += ',';
            if (!vuoto)
                numeroCsv(out, v);
        }
    }
    for (const int k : c.trattamenti) {
        const TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k)];
        for (const double v : {t.Qsen, t.Qtot, t.qx}) {
            out += ',';
            numeroCsv(out, v);
        }
    }
    out += ',';
    const char* separatore = "";
    // Codes of the checks are joined by '|' in one cell, which stays empty when there are none.
    for (const Verifica& v : verificheConComfort(l, limiti, c.comfort)) {
        out += separatore;
        out += std::to_string(v.codice);
        separatore = "|";
    }
    if (c.suggerimento)
        out += ',';
}

void risultatoFallito(std::string& out, int codice, std::string_view messaggio,
                      const ColonneRisultato& c, std::string_view suggerimento) {
    if (codice != 0)
        out += std::to_string(codice);
    out += ',';
    testoCsv(out, messaggio);
    // One comma for each figure cell plus one for Verifiche: with 17 figure cells, 18 commas
    // follow the message.
    out.append(celleFigure(c) + 1, ',');
    if (c.suggerimento) {
        out += ',';
        testoCsv(out, suggerimento);
    }
}

void risultatoVuoto(std::string& out, const ColonneRisultato& c) {
    // The first comma parts the empty code from the empty message.
    out += ',';
    out.append(celleFigure(c) + 1, ',');
    if (c.suggerimento)
        out += ',';
}

} // namespace tarvelo
