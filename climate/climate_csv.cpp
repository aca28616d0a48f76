/*
 * Reads a climate year from CSV text whose header names the columns. Header cells are mapped to
 * column positions and the required columns checked. Each data line is then split with the same
 * separator, its date and measures are parsed, and the record is handed to a RaccoltaRecord that
 * fills the AnnoClimatico. The first problem ends reading with a message prefixed by the line
 * number; success returns an empty string. The site's coordinates, zone and height stay NaN, and
 * the pressure is fixed from the PressioneSito given.
 */
#include "climate/climate_csv.h"

#include "climate/operating_hours.h"
#include "climate/record_collector.h"
#include "climate/site_pressure.h"
#include "document/csv_fields.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tarvelo {

namespace {

// NaN marks a missing measure and the site fields this format does not carry.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The enumerators index both Nomi and dove, so the two orders must match; NumColonne is the count.
enum Colonna { Mese, Giorno, Ora, Tbs, UR, Tdp, X, Patm, Anno, NumColonne };
constexpr std::array<const char*, NumColonne> Nomi = {"mese", "giorno", "ora",  "tbs", "UR",
                                                      "tdp",  "x",      "patm", "anno"};

// Produces messages such as "riga 12: manca la colonna tbs".
std::string riga(long long n, const std::string& messaggio) {
    return "riga " + std::to_string(n) + ": " + messaggio;
}

} // namespace

// The header counts as a climate CSV when any cell is exactly "tbs" or "mese" (case-sensitive).
bool sembraCsvClima(std::string_view intestazione) {
    std::vector<std::string_view> c;
    dividiCelle(intestazione, separatoreCsv(intestazione), c);
    for (const std::string_view n : c)
        if (n == "tbs" || n == "mese")
            return true;
    return false;
}

std::string leggiCsvClima(RigheTesto& righe, std::string_view intestazione,
                          const PressioneSito& pressione, AnnoClimatico& anno) {
    anno.formato = AnnoClimatico::Formato::Csv;
    anno.sito.latitudine = anno.sito.longitudine = anno.sito.fusoOrario = anno.sito.quota = Nan;
    // A non-empty message from the pressure setup ends reading before any data line.
    if (std::string m = fissaPressioneSito(pressione, Nan, anno); !m.empty())
        return m;
    const char sep = separatoreCsv(intestazione);
    std::vector<std::string_view> c;
    dividiCelle(intestazione, sep, c);
    const std::size_t colonne = c.size();
    // dove[k] holds the header position of column k. Unknown headers are ignored and a repeated
    // name is refused. Example: "mese;giorno;ora;tbs;UR" gives positions 0..4 for those five,
    // leaving the others empty.
    std::array<std::optional<std::size_t>, NumColonne> dove{};
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (std::size_t k = 0; k < NumColonne; ++k) {
            if (c[i] != Nomi[k])
                continue;
            if (dove[k])
                return riga(righe.numero(), std::string("colonna ripetuta ") + Nomi[k]);
            dove[k] = i;
        }
    }
    // Only these four are required; anno and patm are optional.
    for (const Colonna k : {Mese, Giorno, Ora, Tbs})
        if (!dove[k])
            return riga(righe.numero(), std::string("manca la colonna ") + Nomi[k]);
    // Exactly one humidity column is accepted: "tbs;UR;tdp" counts 2 and is refused.
    const int umidita = (dove[UR] ? 1 : 0) + (dove[Tdp] ? 1 : 0) + (dove[X] ? 1 : 0);
    if (umidita != 1)
        return riga(righe.numero(), umidita == 0 ? "manca la colonna dell'umidità: UR, tdp o x"
                                                 : "una sola colonna tra UR, tdp e x");
    const Colonna colonnaUmidita = dove[UR] ? UR : dove[Tdp] ? Tdp : X;

    RaccoltaRecord raccolta(anno, 0, 0);
    bool primoRecord = true;
    std::string_view linea;
    while (righe.prossima(linea)) {
        if (cellaPulita(linea).empty())
            continue;
        dividiCelle(linea, sep, c);
        // More cells than the header tell of a value split in two (a decimal
        // comma in a file separated by commas) that moves every cell after
        // it: refused like a line with fewer.
        if (c.size() != colonne)
            return riga(righe.numero(),
                        "attese " + std::to_string(colonne) + " colonne, trovate " +
                            std::to_string(c.size()) +
                            (c.size() > colonne && sep == ','
                                 ? " (una virgola decimale in un file separato da virgole? "
                                   "usare il punto decimale, o il ; come separatore)"
                                 : ""));
        DataRecord d;
        // Pointers to members let one loop parse mese, giorno and ora into d.
        for (const auto& [k, campo] :
             {std::pair{Mese, &DataRecord::mese}, std::pair{Giorno, &DataRecord::giorno},
              std::pair{Ora, &DataRecord::ora}}) {
            if (!interoCampo(c[*dove[k]], sep, d.*campo))
                return riga(righe.numero(), std::string("il valore di ") + Nomi[k] +
                                                " non è un numero intero: \"" +
                                                std::string(c[*dove[k]]) + "\"");
        }
        // The first record's year fixes the days of the week.
        if (dove[Anno] && primoRecord) {
            // Only the first data line's year is read; later years are not parsed or checked.
            primoRecord = false;
            int a = 0;
            if (!interoCampo(c[*dove[Anno]], sep, a) || a < 1 || a > 9999)
                return riga(righe.numero(), "il valore di anno non è un anno da 1 a 9999: \"" +
                                                std::string(c[*dove[Anno]]) + "\"");
            // With an out-of-range first date the week is left unset here, and the date goes on to
            // raccolta.
            if (d.mese >= 1 && d.mese <= 12 && d.giorno >= 1 && d.giorno <= 31) {
                anno.settimana = {SettimanaClima::Origine::Anno,
                                  giornoSettimanaData(a, d.mese, d.giorno), d.mese, d.giorno,
                                  annoBisestile(a)};
            }
        }
        // An empty cell is a missing value.
        std::array<double, NumColonne> v;
        // Unread columns stay NaN, so only the chosen humidity reaches MisuraClima. x is divided
        // by 1000 (8.5 becomes 0.0085), while NaN stays NaN.
        v.fill(Nan);
        for (const Colonna k : {Tbs, colonnaUmidita, Patm}) {
            if (!dove[k] || c[*dove[k]].empty())
                continue;
            const std::optional<double> n = numeroCella(c[*dove[k]], sep);
            if (!n)
                return riga(righe.numero(), std::string("il valore di ") + Nomi[k] +
                                                " non è un numero: \"" + std::string(c[*dove[k]]) +
                                                "\"");
            v[k] = *n;
        }
        const MisuraClima m{v[Tbs], v[Tdp], v[UR], v[X] / 1000.0, v[Patm]};
        if (std::string e = raccolta.aggiungi(righe.numero(), d, m); !e.empty())
            return riga(righe.numero(), e);
    }
    // When no year fixed the week, any 29 February among the records marks the year as a leap
    // year.
    if (anno.settimana.origine == SettimanaClima::Origine::Convenzione)
        for (const RecordClima& r : anno.record)
            if (r.mese == 2 && r.giorno == 29)
                anno.settimana.bisestile = true;
    // The typical records per hour and spacing are taken only after every record is in.
    anno.recordPerOra = raccolta.perOraTipico();
    anno.oreTraRecord = raccolta.oreTraRecordTipiche();
    return {};
}

} // namespace tarvelo
