/*
 * Describes and removes the records flagged as suspect while the file was read. testoSospetto
 * writes one line per flag, using the caller's decimal mark. escludiSospetti removes every flagged
 * record from the year, once only, because the flags point at positions in the record list as it
 * was before removal.
 */
#include "climate/suspect_records.h"

#include "engine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo {

std::string testoSospetto(const RecordSospetto& s, char decimale) {
    const auto num = [decimale](double v) {
        std::string t = FloatToStrFixed(v, 15, 1);
        std::replace(t.begin(), t.end(), '.', decimale);
        return t;
    };
    // The minute is shown only when it is not a multiple of 60, so minutes 0 and 60 print as whole
    // hours.
    std::string t = "riga " + std::to_string(s.riga) + " (" + std::to_string(s.giorno) + "/" +
                    std::to_string(s.mese) + " ore " + std::to_string(s.ora) +
                    (s.minuto % 60 != 0 ? ":" + std::to_string(s.minuto) : "") + "): ";
    if (s.tipo == RecordSospetto::Tipo::Salto)
        return t + "salto di " + num(std::fabs(s.a - s.da)) + " K in un'ora (da " + num(s.da) +
               " a " + num(s.a) + " °C)";
    return t + "temperatura di rugiada " + num(s.da) + " °C sopra il bulbo secco " + num(s.a) +
           " °C (presa come aria satura)";
}

void escludiSospetti(AnnoClimatico& anno) {
    // The flag stops a second call from removing records at indices that would by then name other
    // records.
    if (anno.sospettiEsclusi)
        return;
    std::vector<bool> via(anno.record.size(), false);
    // A record flagged twice (for a jump and for its dew point) is removed once; indices past the
    // end are ignored.
    for (const RecordSospetto& s : anno.sospetti)
        if (s.indice < via.size())
            via[s.indice] = true;
    std::size_t tenuti = 0;
    // Compacting in place keeps the remaining records in their original order.
    for (std::size_t i = 0; i < anno.record.size(); ++i)
        if (!via[i])
            anno.record[tenuti++] = anno.record[i];
    anno.sospettiScartati = static_cast<long long>(anno.record.size() - tenuti);
    anno.record.resize(tenuti);
    anno.sospettiEsclusi = true;
}

} // namespace tarvelo
