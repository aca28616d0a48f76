/*
 * Builds the readable Italian listing of a work as one growing string: the header fields, the
 * work's description and chart, the zone data marked by whether the scheme reads or computes each,
 * the results, a table of points and one line per treatment. Optional sections follow in a fixed
 * order: real supply flow and checks when limits are given, ISO 7730 comfort when settings are
 * given and the work has a room point, then suggestions. Record texts are converted from CP1252 to
 * UTF-8. Every number goes through num, so a non-finite value reads as "non valido" rather than as
 * digits.
 */
#include "app/cli/work_report.h"

#include "comfort/comfort_category.h"
#include "document/work_record_ops.h"
#include "plants/dati_usati.h"
#include "treatments/room_comfort.h"
#include "treatments/treatment_defaults.h"
#include "treatments/verifiche.h"

#include "engine/altitude.h"
#include "engine/decimal_text.h"
#include "engine/numeric.h"
#include "engine/text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tarvelo::cli {

namespace {

template <std::size_t N> std::string utf8(const StringaPascal<N>& s) {
    return cp1252ToUtf8(s.testo());
}

// Loops stop at the array's capacity even when the stored count is larger, so they never index
// past the records. The section headings still print the stored count, so a mismatch shows in the
// listing.
std::size_t puntiInUso(const TLavoro& l) {
    return std::min<std::size_t>(l.NumPunti, TLavoro::MaxPunti);
}
std::size_t trattamentiInUso(const TLavoro& l) {
    return std::min<std::size_t>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
}

std::string num(double v, int decimals) {
    return std::isfinite(v) ? FloatToStrFixed(v, 15, decimals) : "non valido";
}

// Treatment kinds are indexed by the record's Tipo byte. Any code past the nine names, e.g. 9 or
// 255, reads as "sconosciuto" instead of indexing beyond the table.
const char* nomeTipo(std::uint8_t tipo) {
    static const char* const nomi[] = {"miscela",
                                       "raffreddamento",
                                       "raffreddamento con deumidificazione",
                                       "riscaldamento",
                                       "umidificazione adiabatica",
                                       "unione (retta carichi ambiente)",
                                       "umidificazione a vapore",
                                       "recupero di calore",
                                       "ventilatore"};
    return tipo < std::size(nomi) ? nomi[tipo] : "sconosciuto";
}

// Codes 0..5 become the letters A..F (2 gives "impianto C") and 6 the manual treatments. Any other
// code prints with its number.
std::string nomeImpianto(std::uint8_t tipo) {
    if (tipo <= 5)
        return std::string("impianto ") + static_cast<char>('A' + tipo);
    if (tipo == 6)
        return "trattamenti manuali";
    return "sconosciuto (" + std::to_string(tipo) + ")";
}

// One labelled line; a value of several lines (CR LF inside the records)
// continues under itself.
std::string riga(const std::string& etichetta, const std::string& valore) {
    // Values start at column 26 after the two-space indent, so continuation lines are indented
    // Colonna + 2 spaces to sit under the first.
    constexpr std::size_t Colonna = 26;
    std::string r = "  " + etichetta;
    std::size_t width = 0;
    // Counts code points, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "Unità"
    // counts 5 though it takes 6 bytes, so it pads to the same column. A label 26 or more wide
    // gets no padding.
    for (unsigned char c : etichetta)
        width += (c & 0xC0) != 0x80;
    if (width < Colonna)
        r.append(Colonna - width, ' ');
    for (std::size_t i = 0; i < valore.size(); ++i) {
        const char c = valore[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, and a lone CR or LF also breaks. A value ending in a
            // break leaves an indented empty line before the final newline.
            if (c == '\r' && i + 1 < valore.size() && valore[i + 1] == '\n')
                ++i;
            r += "\n" + std::string(Colonna + 2, ' ');
        } else {
            r += c;
        }
    }
    return r + "\n";
}

// A code with no unit name shows as its number, e.g. "codice 9", so an unknown code stays visible.
std::string unita(std::uint8_t code) {
    const std::string u = UnitaPortata(code);
    return u.empty() ? "codice " + std::to_string(code) : u;
}

} // namespace

std::string lavoroTesto(const TTestataLavoro& h, const TLavoro& l, const LimitiVerifiche* limiti,
                        const std::vector<Suggerimento>* suggerimenti,
                        const ComfortSettings* comfort, const EsitoRegolazione* regolazione) {
    std::string t = "Testata\n";
    t += riga("Firma", utf8(h.Firma));
    t += riga("Progetto", utf8(h.Progetto));
    t += riga("Piè pagina", utf8(h.PiePagina));
    t += riga("Foglio n.", utf8(h.NumFoglio));
    t += riga("Calcoli validi", h.CalcoliValidi ? "sì" : "no");
    t += riga("Unità portate in stampa", unita(h.UmStampa));
    t += "\nLavoro\n";
    t += riga("Descrizione", utf8(l.Descrizione));
    t += riga("Tipo", nomeImpianto(l.TipoImpianto));
    t += riga("Titolo sequenza", utf8(l.TitoloSequenza));
    // A pressure no chart can have (a damaged header) is named as such, not
    // shown; 0 is a work that names its chart by code only.
    const double pressione = l.TestataChart.pressure;
    // An empty message from verificaPressione means the pressure passed. The call is repeated only
    // to put the message into the line.
    if (pressione != 0 && !verificaPressione(pressione).empty())
        t += riga("Diagramma", std::to_string(l.CodiceChart) +
                                   " - intestazione non valida (pressione: " +
                                   verificaPressione(pressione) + ")");
    else
        t += riga("Diagramma", std::to_string(l.CodiceChart) + " - " +
                                   utf8(l.TestataChart.description) + " (" + num(pressione, 0) +
                                   " Pa)");
    t += riga("Codice errore", std::to_string(l.CodiceErrore));
    t += "\nDati della zona\n";
    // What the scheme does not read is not shown as current; what it
    // computes over the typed value says so.
    const auto dato = [&l, &t](std::string_view nome, const std::string& etichetta,
                               const std::string& valore) {
        // The label and the value text are built before the call, even when only "non usato" is
        // printed.
        switch (usoDato(l, nome)) {
        case UsoDato::NonUsato:
            t += riga(etichetta, "non usato");
            break;
        case UsoDato::Calcolato:
            t += riga(etichetta, valore + " (calcolato)");
            break;
        case UsoDato::Dato:
            t += riga(etichetta, valore);
            break;
        }
    };
    dato("tbsInt", "tbs ambiente [°C]", num(l.tbsInt, 1));
    dato("URInt", "UR ambiente [%]", num(l.URInt, 1));
    dato("tbsEst", "tbs esterna [°C]", num(l.tbsEst, 1));
    dato("UREst", "UR esterna [%]", num(l.UREst, 1));
    dato("tbsImm", "tbs immissione [°C]", num(l.tbsImm, 1));
    dato("tH2O", "t acqua/vapore [°C]", num(l.tH2O, 1));
    dato("Csens", "Carico sensibile [kW]", num(l.Csens, 3));
    dato("Clat", "Carico latente [kW]", num(l.Clat, 3));
    dato("Cx", "Carico umidità [g/s]", num(l.Cx, 3));
    dato("Volume", "Volume [m³]", num(l.Volume, 0));
    dato("Qrinn", "Portata rinnovo [kg/s]",
         num(l.Qrinn, 4) + " (mostrata in " + unita(l.umQrinn) + ")");
    dato("Qimm", "Portata immissione [kg/s]",
         num(l.Qimm, 4) + " (mostrata in " + unita(l.umQimm) + ")");
    dato("tSup", "t superficiale [°C]", num(l.tSup, 2));
    dato("URD", "UR punto D [%]", num(l.URD, 2));
    // The record holds UA in W/K and shows it in kW/K, so 2500 prints as 2.500. Only plant types
    // 0..5 show UA or the part-load line, and a zero value is omitted.
    if (l.TipoImpianto <= 5 && l.UA != 0)
        t += riga("UA [kW/K]", num(l.UA / 1000.0, 3));
    if (l.TipoImpianto <= 5 && l.flgRegolazione != 0)
        t += riga("Regolazione", "ai carichi parziali");
    t += "\nRisultati\n";
    // Present only for a run with part-load control, and printed before the normal results.
    if (regolazione) {
        t += riga("Modo", std::string(nomeModo(regolazione->modo)));
        t += riga("tbs ambiente [°C]", num(regolazione->tbsAmb, 2));
        t += riga("UR ambiente [%]", num(regolazione->URAmb, 1));
    }
    t += riga("Qv normale [m³/h]", num(l.Qv, 1));
    t += riga("Ricambi normali [1/h]", num(l.QvVol, 2));
    t += riga("Fattore di contatto", num(l.fs, 3));
    t += riga("Regolabilità", num(l.Regolabilita, 3));
    t += riga("Dt riscaldamento [K]", num(l.DtRiscaldamento, 2));

    t += "\nPunti (" + std::to_string(l.NumPunti) + ")\n";
    t += "  n.  nome      tbs     UR     tbu      x        h     tdp     qm\n";
    t += "               [°C]    [%]    [°C]  [g/kg]  [kJ/kg]   [°C]  [kg/s]\n";
    for (std::size_t i = 0; i < puntiInUso(l); ++i) {
        const TPunto& p = l.Punti[i];
        char line[200];
        // A point in use that statoNonCalcolato reports as not computed prints only its number and
        // name, so stale values are not shown. A point not in use prints its stored values.
        if (p.InUso && statoNonCalcolato(l, p)) {
            std::snprintf(line, sizeof line, "  %2zu  %-6s (non calcolato)\n", i + 1,
                          utf8(p.Nome).c_str());
            t += line;
            continue;
        }
        // x and h are scaled by 1000 for display, so x 0.0105 prints as 10.50 g/kg. snprintf cuts
        // a line that would exceed the 200-byte buffer.
        std::snprintf(line, sizeof line, "  %2zu  %-6s %6s %6s %7s %7s %8s %7s %7s\n", i + 1,
                      utf8(p.Nome).c_str(), num(p.tbs, 1).c_str(), num(p.UR, 0).c_str(),
                      num(p.tbu, 1).c_str(), num(p.x * 1000.0, 2).c_str(),
                      num(p.h / 1000.0, 2).c_str(), num(p.tdp, 1).c_str(), num(p.qm, 3).c_str());
        t += line;
    }
    t += "\nTrattamenti (" + std::to_string(l.NumTrattamenti) + ")\n";
    for (std::size_t k = 0; k < trattamentiInUso(l); ++k) {
        const TTrattamento& tr = l.Trattamenti[k];
        t += "  " + std::to_string(k + 1) + ". " + nomeTipo(tr.Tipo) + ", punti " +
             std::to_string(tr.Punto1) + " -> " + std::to_string(tr.Punto2);
        // A recovery also lists its exhaust path Punto3 -> Punto4. For other kinds, a non-zero
        // Punto3 appears in parentheses.
        if (tr.Tipo == TipoRecupero)
            t += ", espulsione " + std::to_string(tr.Punto3) + " -> " + std::to_string(tr.Punto4);
        else if (tr.Punto3 != 0)
            t += " (" + std::to_string(tr.Punto3) + ")";
        // Powers are divided by 1000 to print in kW.
        t += ": Qtot " + num(tr.Qtot / 1000.0, 3) + " kW, Qsen " + num(tr.Qsen / 1000.0, 3) +
             " kW, dt " + num(tr.dt, 2) + " K, dx " + num(tr.dx, 2) + " g/kg";
        // What a designer sizes these two by; a recovery's Qtot is the heat
        // recovered by the fresh air.
        if (tr.Tipo == TipoRecupero) {
            // The condensate qx is scaled by 1000 to print in g/s. Preheating appears only when
            // its power is positive.
            t += ", ηt " + num(tr.Prestazione, 3) + ", condensa " + num(tr.qx * 1000.0, 3) +
                 " g/s, bypass " + num(tr.Dati.perc1, 1) + " %";
            if (tr.Dati.potenza > 0)
                t += ", preriscaldamento " + num(tr.Dati.potenza, 3) + " kW";
        } else if (tr.Tipo == TipoVentilatore) {
            // For a fan, Prestazione is the SFP, printed with no decimals.
            t += ", potenza elettrica " + num(tr.Dati.potenza, 3) + " kW, SFP " +
                 num(tr.Prestazione, 0) + " W/(m³/s), categoria SFP " +
                 std::to_string(tr.CategoriaSFP);
        }
        // A treatment's own error code appears only when it is non-zero.
        if (tr.Errore != 0)
            t += ", errore " + std::to_string(tr.Errore);
        t += "\n";
    }
    if (limiti) {
        // The real-flow block is skipped when portataReale gives no positive flow. Once limits are
        // given, the checks always print with their count, even when there are none.
        if (const PortataReale q = portataReale(l); q.QvReale > 0) {
            t += "\nPortata reale all'immissione\n";
            t += riga("Qv reale [m³/h]", num(q.QvReale, 1));
            t += riga("Ricambi reali [1/h]", num(q.RicambiReali, 2));
        }
        // comfort may be null; it is passed on so the room's comfort joins the checks only when
        // settings were given.
        const std::vector<Verifica> v = verificheConComfort(l, *limiti, comfort);
        t += "\nVerifiche (" + std::to_string(v.size()) + ")\n";
        for (const Verifica& c : v)
            t += "  " + std::to_string(c.codice) + " " + nomeLivello(c.livello) + ": " +
                 c.messaggio + "\n";
    }
    if (comfort)
        if (const std::optional<ComfortAmbiente> a = comfortAmbiente(l, *comfort)) {
            t += "\nComfort (ISO 7730)\n";
            t += riga("Punto ambiente", std::to_string(a->punto));
            t += riga("PMV", num(a->risultato.pmv, 2));
            t += riga("PPD [%]", num(a->risultato.ppd, 1));
            t += riga("Categoria", categoryName(a->risultato.category));
            for (const std::string& w : a->risultato.warnings)
                t += riga("Avviso", w);
        }
    if (suggerimenti) {
        t += "\nSuggerimenti (" + std::to_string(suggerimenti->size()) + ")\n";
        // An empty list still gets an explicit sentence, so a failed run always states whether any
        // single change helps.
        if (suggerimenti->empty())
            t += "  nessun dato di progetto, cambiato da solo, dà uno schema che si calcola e "
                 "supera le verifiche\n";
        for (const Suggerimento& s : *suggerimenti)
            t += "  " + s.campo + ": " + s.messaggio + "\n";
    }
    return t;
}

} // namespace tarvelo::cli
