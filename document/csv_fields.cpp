/*
 * Splits CSV lines into trimmed, unquoted cells and reads numbers from them. Cells are
 * string_views into the caller's line, so they stay valid only while that line does.
 */
#include "document/csv_fields.h"

#include "engine/number_parse.h"

namespace tarvelo {

// A semicolon wins over a tab, and a tab over a comma: a header holding both ';' and a tab gives
// ';'.
char separatoreCsv(std::string_view intestazione) {
    return intestazione.find(';') != std::string_view::npos    ? ';'
           : intestazione.find('\t') != std::string_view::npos ? '\t'
                                                               : ',';
}

std::string_view cellaPulita(std::string_view f) {
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t'))
        f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t'))
        f.remove_suffix(1);
    // Only one outer pair of quotes is removed, after trimming, and a lone quote stays. Splitting
    // happens before this runs, so a separator inside quotes still splits the cell.
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
        f = f.substr(1, f.size() - 2);
    return f;
}

void dividiCelle(std::string_view riga, char separatore, std::vector<std::string_view>& celle) {
    celle.clear();
    std::size_t inizio = 0;
    for (;;) {
        // A line that is empty or has no separator yields one cell. A trailing separator yields an
        // empty last cell, so "1;2;" gives three cells.
        const std::size_t fine = riga.find(separatore, inizio);
        if (fine == std::string_view::npos) {
            celle.push_back(cellaPulita(riga.substr(inizio)));
            return;
        }
        celle.push_back(cellaPulita(riga.substr(inizio, fine - inizio)));
        inizio = fine + 1;
    }
}

std::optional<double> numeroCella(std::string_view cella, char separatore) {
    // With ',' as separator, a cell that still holds a comma is refused rather than read with a
    // decimal comma.
    if (separatore == ',' && cella.find(',') != std::string_view::npos)
        return std::nullopt;
    return parseNumber(cella);
}

} // namespace tarvelo
