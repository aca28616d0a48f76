/*
 * Reads an EPW file into an AnnoClimatico. The LOCATION line gives the site and its elevation, and
 * fissaPressioneSito then sets the site's pressure before any record is read. Seven header lines
 * must follow in a fixed order; the last, DATA PERIODS, gives the records per hour and the weekday
 * the records start on. Each data line then gives a date and four measured values to
 * RaccoltaRecord, which fills the year. Any malformed line ends the read with a message carrying
 * its line number; an empty return means success.
 */
#include "climate/epw_reader.h"

#include "climate/operating_hours.h"
#include "climate/record_collector.h"
#include "climate/site_pressure.h"
#include "document/csv_fields.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tarvelo {

namespace {

// The value handed on for a blank or missing measurement, and for the fourth slot of each record.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The header lines after LOCATION, in their order.
constexpr std::array<const char*, 7> Intestazioni = {
    "DESIGN CONDITIONS",   "TYPICAL/EXTREME PERIODS",
    "GROUND TEMPERATURES", "HOLIDAYS/DAYLIGHT SAVINGS",
    "COMMENTS 1",          "COMMENTS 2",
    "DATA PERIODS"};

// Fields of a data line up to the station pressure, the last one read.
constexpr std::size_t CampiDati = 10;

// Prefixes a message with the number of the line it concerns.
std::string riga(long long n, const std::string& messaggio) {
    return "riga " + std::to_string(n) + ": " + messaggio;
}

// Only the first argument is upper-cased, so the second must already be upper case, as every entry
// of Intestazioni is. For example, "Data Periods" matches "DATA PERIODS".
bool ugualeMaiuscolo(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

// A measured value: NaN when blank or at or above the file's mark for a
// missing one; nothing when the text is no number.
std::optional<double> misura(std::string_view cella, double mancante) {
    // A blank cell counts as a missing measurement, not as an error.
    if (cella.empty())
        return Nan;
    const std::optional<double> v = numeroCella(cella, ',');
    if (!v)
        return std::nullopt;
    // For example, a dry bulb of 99.9 or above becomes NaN, while 35.0 is kept.
    return *v >= mancante ? Nan : *v;
}

std::string nonNumero(const char* campo, std::string_view cella) {
    return std::string("il campo ") + campo + " non è un numero: \"" + std::string(cella) + "\"";
}

// The period's start day (fifth field) and date ("1/ 1"): the weekday of
// every record counts on from them. A file without them keeps the
// convention of Monday 1 January.
void giornoInizio(const std::vector<std::string_view>& c, SettimanaClima& s) {
    // Needs at least six fields, because the date sits at index 5.
    if (c.size() < 6)
        return;
    // A result of 0 is taken below as a day name that was not recognised.
    const int giorno = giornoDaNome(c[4]);
    const std::string_view data = c[5];
    const std::size_t barra = data.find('/');
    int mese = 0, giornoMese = 0;
    // On any failure s is left as it was, keeping the convention. Month and day are checked only
    // against 1..12 and 1..31, not against the length of the month.
    if (giorno == 0 || barra == std::string_view::npos ||
        !interoCampo(data.substr(0, barra), ',', mese) ||
        !interoCampo(data.substr(barra + 1), ',', giornoMese) || mese < 1 || mese > 12 ||
        giornoMese < 1 || giornoMese > 31)
        return;
    s.origine = SettimanaClima::Origine::Epw;
    s.giorno = giorno;
    s.mese = mese;
    s.giornoMese = giornoMese;
}

} // namespace

std::string leggiEpw(RigheTesto& righe, std::string_view prima, const PressioneSito& pressione,
                     AnnoClimatico& anno) {
    anno.formato = AnnoClimatico::Formato::Epw;
    std::vector<std::string_view> c;
    dividiCelle(prima, ',', c);
    // Needs the keyword at index 0, five texts at 1..5 and four numbers at 6..9.
    if (c.size() < 10)
        return riga(righe.numero(),
                    "la riga LOCATION ha " + std::to_string(c.size()) + " campi, ne servono 10");
    SitoClima& s = anno.sito;
    s.citta = c[1];
    s.regione = c[2];
    s.paese = c[3];
    s.fonte = c[4];
    s.stazione = c[5];
    const std::pair<const char*, double SitoClima::*> numeri[] = {
        {"latitudine", &SitoClima::latitudine},
        {"longitudine", &SitoClima::longitudine},
        {"fuso orario", &SitoClima::fusoOrario},
        {"quota", &SitoClima::quota}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<double> v = numeroCella(c[6 + i], ',');
        // Refuses both text that is not a number and non-finite values, so latitude, longitude,
        // time zone and elevation are always finite afterwards.
        if (!v || !std::isfinite(*v))
            return riga(righe.numero(), nonNumero(numeri[i].first, c[6 + i]));
        s.*numeri[i].second = *v;
    }
    // The pressure is fixed here, before any record, because records that give no pressure use the
    // site's.
    if (std::string m = fissaPressioneSito(pressione, s.quota, anno); !m.empty())
        return riga(righe.numero(), m);

    int perOra = 1;
    for (const char* nome : Intestazioni) {
        std::string_view linea;
        // A file that ends early is reported at the line that would have followed.
        if (!righe.prossima(linea))
            return riga(righe.numero() + 1, std::string("manca l'intestazione ") + nome);
        dividiCelle(linea, ',', c);
        if (!ugualeMaiuscolo(c[0], nome))
            return riga(righe.numero(), std::string("manca l'intestazione ") + nome);
        // For example, a value of 4 means four records per hour, one every 15 minutes. Values
        // outside 1..60 stop the read.
        if (std::string_view(nome) == "DATA PERIODS" &&
            (c.size() < 3 || !interoCampo(c[2], ',', perOra) || perOra < 1 || perOra > 60))
            return riga(righe.numero(), "DATA PERIODS non dice quanti record ci sono in un'ora "
                                        "(un intero da 1 a 60)");
        if (std::string_view(nome) == "DATA PERIODS")
            giornoInizio(c, anno.settimana);
    }
    anno.recordPerOra = perOra;

    RaccoltaRecord raccolta(anno, 1, perOra);
    std::string_view linea;
    while (righe.prossima(linea)) {
        // Blank lines among the records are skipped wherever they appear.
        if (cellaPulita(linea).empty())
            continue;
        dividiCelle(linea, ',', c);
        if (c.size() < CampiDati)
            return riga(righe.numero(), "attesi almeno " + std::to_string(CampiDati) +
                                            " campi, trovati " + std::to_string(c.size()));
        const std::pair<const char*, int DataRecord::*> date[] = {{"mese", &DataRecord::mese},
                                                                  {"giorno", &DataRecord::giorno},
                                                                  {"ora", &DataRecord::ora},
                                                                  {"minuto", &DataRecord::minuto}};
        int anno0 = 0;
        // The year is parsed only to check that it is an integer; it is not stored.
        if (!interoCampo(c[0], ',', anno0))
            return riga(righe.numero(), nonNumero("anno", c[0]));
        DataRecord d;
        for (std::size_t i = 0; i < 4; ++i)
            if (!interoCampo(c[1 + i], ',', d.*date[i].second))
                return riga(righe.numero(), nonNumero(date[i].first, c[1 + i]));
        // The marks of a missing value, from the file format.
        const std::optional<double> tbs = misura(c[6], 99.9), tdp = misura(c[7], 99.9),
                                    ur = misura(c[8], 999), p = misura(c[9], 999999);
        // Text that is no number stops the read, while blank cells and missing marks have already
        // become NaN and reach the collector.
        if (!tbs)
            return riga(righe.numero(), nonNumero("temperatura a bulbo secco", c[6]));
        if (!tdp)
            return riga(righe.numero(), nonNumero("temperatura di rugiada", c[7]));
        if (!ur)
            return riga(righe.numero(), nonNumero("umidità relativa", c[8]));
        if (!p)
            return riga(righe.numero(), nonNumero("pressione", c[9]));
        // The collector decides what becomes of the record, and its message, when not empty, ends
        // the read.
        if (std::string m = raccolta.aggiungi(righe.numero(), d, {*tbs, *tdp, *ur, Nan, *p});
            !m.empty())
            return riga(righe.numero(), m);
    }
    // A single record dated 29 February marks the dates as counting a leap day.
    for (const RecordClima& r : anno.record)
        if (r.mese == 2 && r.giorno == 29)
            anno.settimana.bisestile = true;
    return {};
}

} // namespace tarvelo
