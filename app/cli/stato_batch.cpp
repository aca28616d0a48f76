/*
 * Computes the air state for every row of a CSV stream. The header names two known quantities and
 * an optional Patm column, and each later row yields one output line with all the state's fields.
 * readHeader fills a Layout with the separator, the column count, the pair and the positions of
 * its columns, which the per-row code only reads. Rows are grouped into blocks of up to 2048 that
 * lavoraInOrdine handles through a reader, a calculator and a writer callback, writing in input
 * order, so output data line k answers input data row k. A bad row leaves an empty line and a
 * message on err; a bad or missing header, an over-long line or a stream error make the run fatal.
 */
#include "app/cli/stato_batch.h"
#include "app/cli/input_file.h"

#include "app/cli/csv_lines.h"
#include "document/csv_fields.h"
#include "engine/air_state.h"
#include "engine/ordered_batch.h"

#include <array>
#include <atomic>
#include <charconv>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

namespace {

// Room reserved for the buffer that holds the output header until the first block is written: 1 <<
// 20 is 1,048,576 bytes, plus 4096.
constexpr std::size_t ChunkSize = 1 << 20;

// Indexes KeyNames and the found table of readHeader; KeyCount is the number of keys, seven.
enum Key { Tbs, UR, Tbu, X, H, V, RhoSecca, KeyCount };
// Header names as they must appear, matched exactly and with case, in the same order as Key.
constexpr std::array<const char*, KeyCount> KeyNames = {"tbs", "UR", "tbu",     "x",
                                                        "h",   "v",  "rhoSecca"};

// One admitted pair: the engine's pair code and the keys whose columns give its first and second
// value.
struct PairColumns {
    CoppiaNota coppia;
    Key first, second;
};

// The eight pairs the CSV accepts; the saturated pair of single calculations has no column and is
// not among them.
constexpr std::array<PairColumns, 8> Pairs = {{
    {CoppiaNota::TbsUR, Tbs, UR},
    {CoppiaNota::TbsTbu, Tbs, Tbu},
    {CoppiaNota::TbsX, Tbs, X},
    {CoppiaNota::TbsH, Tbs, H},
    {CoppiaNota::TbsVd, Tbs, V},
    {CoppiaNota::TbsRhoSecca, Tbs, RhoSecca},
    {CoppiaNota::XH, X, H},
    {CoppiaNota::XUR, X, UR},
}};

// std::to_chars with no format writes the shortest text that reads back as the same double, e.g.
// 0.1 gives "0.1", and 32 bytes hold any such text.
void appendNumber(std::string& out, double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Writes the fields of campiStato in order, comma separated and ending with a newline; the comma
// is used whatever separator the input had.
void appendState(std::string& out, const StatoAria& s) {
    bool first = true;
    for (const CampoStato& campo : campiStato(s)) {
        if (!first)
            out.push_back(',');
        first = false;
        appendNumber(out, campo.valore);
    }
    out.push_back('\n');
}

// The output header: the names of the state's fields.
std::string outputHeader() {
    std::string header;
    // A default StatoAria is used only for its field names, so the header always has as many
    // columns as appendState writes.
    for (const CampoStato& campo : campiStato(StatoAria{}))
        header += std::string(header.empty() ? "" : ",") + campo.nome;
    return header + "\n";
}

// Filled once by readHeader and then only read by every block; columns is the cell count each data
// row must match.
struct Layout {
    char separator = ',';
    std::size_t columns = 0;
    PairColumns pair{};
    std::size_t colFirst = 0, colSecond = 0;
    std::optional<std::size_t> colPatm;
};

// Reads the header; on failure returns the message.
std::string readHeader(std::string_view line, Layout& layout) {
    // A leading three-byte marker is dropped so it does not stick to the first column's name.
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    // The separator chosen from the header line by separatoreCsv is used for every data row too.
    layout.separator = separatoreCsv(line);
    std::vector<std::string_view> names;
    dividiCelle(line, layout.separator, names);
    layout.columns = names.size();
    std::array<std::optional<std::size_t>, KeyCount> found{};
    for (std::size_t c = 0; c < names.size(); ++c) {
        // Patm is kept apart from the quantity keys: it may appear once, in any position, and does
        // not count toward the two quantities.
        if (names[c] == "Patm") {
            if (layout.colPatm)
                return "intestazione: colonna ripetuta Patm";
            layout.colPatm = c;
            continue;
        }
        bool known = false;
        for (std::size_t k = 0; k < KeyCount; ++k) {
            if (names[c] == KeyNames[k]) {
                if (found[k])
                    return "intestazione: colonna ripetuta " + testoVisibile(names[c]);
                found[k] = c;
                known = true;
            }
        }
        // Any name outside KeyNames and Patm, including a different letter case such as "ur",
        // fails the header.
        if (!known)
            return "intestazione: colonna sconosciuta \"" + testoVisibile(names[c]) +
                   "\" (ammesse: tbs, UR, tbu, x, h, v, rhoSecca, Patm)";
    }
    // Exactly two quantity columns must be present, and together they must form an admitted pair;
    // their order does not matter. For example, "UR;tbs" gives TbsUR with colFirst 1 and colSecond
    // 0, while tbs, UR and x together count 3 and fail.
    for (const PairColumns& p : Pairs) {
        std::size_t present = 0;
        for (const auto& f : found)
            present += f ? 1 : 0;
        if (present == 2 && found[p.first] && found[p.second]) {
            layout.pair = p;
            layout.colFirst = *found[p.first];
            layout.colSecond = *found[p.second];
            return {};
        }
    }
    return "intestazione: le colonne non formano una coppia ammessa (tbs con UR, tbu, x, h, v "
           "o rhoSecca; oppure x con h o UR)";
}

} // namespace

BatchSummary runStatoBatch(std::istream& in, std::ostream& out, std::ostream& err,
                           double defaultPatm, int thread) {
    BatchSummary summary;
    RigheCsv reader(in);
    std::string_view line;
    const auto troppoLunga = [&] {
        err << reader.erroreTroppoLunga() << "\n";
        summary.fatal = true;
        return summary;
    };
    bool haveHeader = false;
    // Blank lines before the header are skipped. An input that ends before a non-blank line goes
    // to senzaIntestazione, and an over-long line is fatal.
    while (!haveHeader) {
        const RigheCsv::Esito e = reader.prossima(line);
        if (e == RigheCsv::Esito::Fine)
            return senzaIntestazione(in, err);
        if (e == RigheCsv::Esito::TroppoLunga)
            return troppoLunga();
        haveHeader = !cellaPulita(line).empty();
    }
    Layout layout;
    // A header problem carries the reader's line number and ends the run as fatal before anything
    // is written.
    if (const std::string problem = readHeader(line, layout); !problem.empty()) {
        err << "riga " << reader.numero() << ": " << problem << "\n";
        summary.fatal = true;
        return summary;
    }

    // Read in blocks (in order), computed in parallel, written in order.
    struct Blocco {
        std::string testo;                                      // the block's lines, end to end
        std::vector<std::pair<std::size_t, std::size_t>> righe; // offset and length in testo
        // The input line number of each row, blank lines included, so messages point at the line
        // as it is in the file.
        std::vector<long long> numeri;
        std::string uscita, messaggi;
        long long falliti = 0;
    };
    constexpr std::size_t RighePerBlocco = 2048;
    std::string buffer;
    buffer.reserve(ChunkSize + 4096);
    // The output header waits in buffer until the first writer call, or until the end when no
    // block ever reaches the writer.
    buffer += outputHeader();
    // Captures layout by reference and defaultPatm by copy; cells is reused for every row of the
    // block.
    const auto calcola = [&layout, defaultPatm](Blocco& b) {
        std::vector<std::string_view> cells;
        for (std::size_t i = 0; i < b.righe.size(); ++i) {
            const std::string_view testo =
                std::string_view(b.testo).substr(b.righe[i].first, b.righe[i].second);
            dividiCelle(testo, layout.separator, cells);
            std::string problem;
            EsitoStato esito;
            // A row whose cell count differs from the header's fails as a whole, before any cell
            // is read.
            if (cells.size() != layout.columns) {
                problem = "attese " + std::to_string(layout.columns) + " colonne, trovate " +
                          std::to_string(cells.size());
            } else {
                const auto a = numeroCella(cells[layout.colFirst], layout.separator);
                const auto bb = numeroCella(cells[layout.colSecond], layout.separator);
                // No Patm column, or an empty Patm cell, means defaultPatm is used; a non-empty
                // cell must parse as a number.
                std::optional<double> patm = defaultPatm;
                if (layout.colPatm && !cells[*layout.colPatm].empty())
                    patm = numeroCella(cells[*layout.colPatm], layout.separator);
                // The message names the first unreadable cell, checked in the order first column,
                // second column, Patm.
                if (!a || !bb || !patm) {
                    const std::size_t bad =
                        !a ? layout.colFirst : (!bb ? layout.colSecond : *layout.colPatm);
                    const char* name = bad == layout.colPatm    ? "Patm"
                                       : bad == layout.colFirst ? KeyNames[layout.pair.first]
                                                                : KeyNames[layout.pair.second];
                    problem = std::string("valore non numerico in ") + name + ": \"" +
                              std::string(cells[bad]) + "\"";
                } else {
                    esito = calcolaStato(layout.pair.coppia, *a, *bb, *patm);
                    if (!esito.ok)
                        problem = esito.errore;
                }
            }
            // Warnings and errors alike are tagged with the input line number.
            const std::string riga = "riga " + std::to_string(b.numeri[i]) + ": ";
            if (problem.empty()) {
                appendState(b.uscita, esito.stato);
                for (const std::string& avviso : esito.avvisi)
                    b.messaggi += riga + "attenzione: " + avviso + "\n";
            } else {
                ++b.falliti;
                // A failed row becomes fields-minus-one commas, an empty line with the same column
                // count, so output rows stay aligned with input rows.
                b.uscita.append(campiStato(StatoAria{}).size() - 1, ',');
                b.uscita.push_back('\n');
                b.messaggi += riga + problem + "\n";
            }
        }
    };
    // Overwritten by each read. Reading stops at the first result that is not a row, so its final
    // value tells whether the stop was an over-long line.
    bool lunga = false;
    // Once the output refuses the rows (a full disk, a file past its size
    // limit) the input is read no further: an endless one would otherwise
    // be read for ever. The reader and the writer run on different threads.
    std::atomic<bool> uscitaFallita = false;
    lavoraInOrdine<Blocco>(
        thread,
        [&](Blocco& b) {
            if (uscitaFallita.load())
                return false;
            // Reserves about 16 bytes per input row and 160 per output row; longer rows only make
            // the strings grow.
            b.testo.reserve(RighePerBlocco * 16);
            b.uscita.reserve(RighePerBlocco * 160);
            // Returns true only once the block holds RighePerBlocco rows; end of input or an
            // over-long line returns false. Blank data lines are skipped without taking a slot.
            while (b.righe.size() < RighePerBlocco) {
                const RigheCsv::Esito e = reader.prossima(line);
                lunga = e == RigheCsv::Esito::TroppoLunga;
                if (e != RigheCsv::Esito::Riga)
                    return false;
                if (cellaPulita(line).empty())
                    continue;
                // The row text is copied into testo, its position is recorded in righe, and its
                // input line number in numeri.
                b.righe.emplace_back(b.testo.size(), line.size());
                b.testo += line;
                b.numeri.push_back(reader.numero());
            }
            return true;
        },
        calcola,
        [&](Blocco& b) {
            // Runs in block order. Counts and messages are added before the block's output, and a
            // stream left failed by the write stops further reading through uscitaFallita.
            summary.rows += static_cast<long long>(b.righe.size());
            summary.failed += b.falliti;
            err << b.messaggi;
            if (!buffer.empty()) { // the header
                out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                buffer.clear();
            }
            out.write(b.uscita.data(), static_cast<std::streamsize>(b.uscita.size()));
            if (!out)
                uscitaFallita = true;
        });
    // Empty once any block was written; otherwise it still holds the header, so an input with no
    // data rows gets the header too.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // An over-long line is fatal even after earlier blocks were written.
    if (lunga)
        return troppoLunga();
    // A stream error is marked both fatal and readError, so runBatch exits 1 instead of 2.
    if (in.bad()) {
        err << "errore di lettura del file CSV\n";
        summary.fatal = true;
        summary.readError = true;
    }
    return summary;
}

} // namespace tarvelo::cli
