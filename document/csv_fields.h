// The cells of a CSV line as the batches and the climate files read them:
// `,`, `;` or a tab as separator (the header decides), blanks around a cell
// and a pair of quotes around it dropped, a decimal comma allowed wherever
// the separator is not a comma.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tarvelo {

// The separator of a file from its header: `;` if it holds one, else a tab
// if it holds one, else `,`.
char separatoreCsv(std::string_view intestazione);

// The cell without surrounding blanks and tabs, and without one pair of
// quotes around it.
std::string_view cellaPulita(std::string_view cella);

// The line's cells, each cleaned; always at least one.
void dividiCelle(std::string_view riga, char separatore, std::vector<std::string_view>& celle);

// The cell's number. With `,` as separator a comma found in a cell is an
// error rather than a decimal comma.
std::optional<double> numeroCella(std::string_view cella, char separatore);

} // namespace tarvelo
