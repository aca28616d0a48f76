/*
 * Holds the schedule rules and the calendar arithmetic behind them: validating and parsing "H1-H2"
 * and "D1-D2" ranges, their display texts, and the weekday of each record. The weekday comes
 * either from a full date (giornoSettimanaData) or by counting days from a known weekday through
 * the year (giornoSettimana). inFunzione tests a record against the schedule given that weekday.
 * Day-of-year indices here are 0-based and move by one from March on in a leap year.
 */
#include "climate/operating_hours.h"

#include "engine/number_parse.h"

#include <array>
#include <cctype>
#include <cmath>

namespace tarvelo {

namespace {

constexpr std::array<const char*, 7> NomiInglesi = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                    "FRIDAY", "SATURDAY", "SUNDAY"};
constexpr std::array<const char*, 7> Abbreviati = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};

int giornoDellAnno(int mese, int giorno, bool bisestile) {
    static constexpr std::array<int, 12> prima = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
    if (mese < 1 || mese > 12)
        return 0;
    return prima[static_cast<std::size_t>(mese - 1)] + (bisestile && mese > 2 ? 1 : 0) + giorno - 1;
}

// Writes the pair as "a-b", the form the display texts and the error messages show.
std::string coppia(int a, int b) {
    return std::to_string(a) + "-" + std::to_string(b);
}

} // namespace

// With days set and a known weekday, a day outside D1..D2 stops the record. Otherwise the hours
// decide: 8-18 keeps the records whose hour ending is 9 to 18.
bool OrarioImpianto::inFunzione(const RecordClima& r, int giornoSettimana) const {
    if (!ogniGiorno() && giornoSettimana != 0 &&
        (giornoSettimana < giornoInizio || giornoSettimana > giornoFine))
        return false;
    return ogniOra() || (r.ora > oraInizio && r.ora <= oraFine);
}

// 0-0 passes as every hour. 0-24 also passes, and under the hour-ending rule it covers the same
// records 1..24.
std::string verificaOre(int inizio, int fine, std::string_view nome) {
    if ((inizio == 0 && fine == 0) || (inizio >= 0 && inizio < fine && fine <= 24))
        return {};
    return std::string(nome) + " " + coppia(inizio, fine) +
           " non valido: le ore H1-H2 vanno da 0 a 24 con H1 minore di H2 (0-0 tutte le ore)";
}

// D1 equal to D2 is allowed: 3-3 runs on Wednesday only.
std::string verificaGiorni(int inizio, int fine, std::string_view nome) {
    if ((inizio == 0 && fine == 0) || (inizio >= 1 && inizio <= fine && fine <= 7))
        return {};
    return std::string(nome) + " " + coppia(inizio, fine) +
           " non valido: i giorni D1-D2 vanno da 1 (lunedì) a 7 (domenica) con D1 non oltre D2 "
           "(0-0 tutti i giorni)";
}

// A leading '-' puts the dash at position 0 and is refused, so the first number cannot be
// negative. Each side must be a whole number no larger than 1000, which keeps the int cast in
// range.
std::optional<std::pair<int, int>> leggiIntervallo(std::string_view testo) {
    const std::size_t trattino = testo.find('-');
    if (trattino == std::string_view::npos || trattino == 0)
        return std::nullopt;
    const std::optional<double> a = parseNumber(std::string(testo.substr(0, trattino)));
    const std::optional<double> b = parseNumber(std::string(testo.substr(trattino + 1)));
    if (!a || !b || *a != std::floor(*a) || *b != std::floor(*b) || std::abs(*a) > 1000 ||
        std::abs(*b) > 1000)
        return std::nullopt;
    return std::pair{static_cast<int>(*a), static_cast<int>(*b)};
}

// 0-0 prints as every hour; any other pair prints as given.
std::string testoOre(const OrarioImpianto& o) {
    return o.ogniOra() ? "tutte le ore" : "ore " + coppia(o.oraInizio, o.oraFine);
}

// Indexes the abbreviations with D1−1 and D2−1, so any days other than 0-0 must lie in 1..7, as
// verificaGiorni requires.
std::string testoGiorni(const OrarioImpianto& o) {
    if (o.ogniGiorno())
        return "tutti i giorni";
    return "giorni " + coppia(o.giornoInizio, o.giornoFine) + " (" +
           Abbreviati[static_cast<std::size_t>(o.giornoInizio - 1)] + "-" +
           Abbreviati[static_cast<std::size_t>(o.giornoFine - 1)] + ")";
}

// Blanks are trimmed first. A name of a different length is skipped before any letters are
// compared upper-cased, so "monday " gives 1 and "Mon" gives 0.
int giornoDaNome(std::string_view nome) {
    while (!nome.empty() && std::isspace(static_cast<unsigned char>(nome.front())))
        nome.remove_prefix(1);
    while (!nome.empty() && std::isspace(static_cast<unsigned char>(nome.back())))
        nome.remove_suffix(1);
    for (std::size_t g = 0; g < NomiInglesi.size(); ++g) {
        const std::string_view n = NomiInglesi[g];
        if (n.size() != nome.size())
            continue;
        bool uguale = true;
        for (std::size_t i = 0; i < n.size() && uguale; ++i)
            uguale = std::toupper(static_cast<unsigned char>(nome[i])) == n[i];
        if (uguale)
            return static_cast<int>(g) + 1;
    }
    return 0;
}

bool annoBisestile(int anno) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
}

int giornoSettimanaData(int anno, int mese, int giorno) {
    // Days since 1970-01-01 (a Thursday), H. Hinnant's days_from_civil.
    const int y = anno - (mese <= 2 ? 1 : 0);
    // era rounds toward minus infinity for a negative y, so yoe stays in 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counting months from March puts February last, so its 28 or 29 days never move doy: March
    // gives 0, January 306.
    const int doy = (153 * (mese + (mese > 2 ? -3 : 9)) + 2) / 5 + giorno - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long giorni = static_cast<long long>(era) * 146097 + doe - 719468;
    // Day 0 is a Thursday, index 3 counting from Monday as 0, hence the +3. The extra +7 keeps
    // days before day 0 non-negative.
    const long long g = ((giorni + 3) % 7 + 7) % 7; // 0 Monday
    return static_cast<int>(g) + 1;
}

int giornoSettimana(const SettimanaClima& s, const RecordClima& r) {
    const int giorniAnno = s.bisestile ? 366 : 365;
    // A record before the known date wraps into the next year. With the known date on day 59 and
    // the record on day 0, passati is 306; with s.giorno 1 (Monday) that gives (0+306)%7+1 = 6,
    // Saturday.
    int passati = giornoDellAnno(r.mese, r.giorno, s.bisestile) -
                  giornoDellAnno(s.mese, s.giornoMese, s.bisestile);
    if (passati < 0)
        passati += giorniAnno;
    return (s.giorno - 1 + passati) % 7 + 1;
}

std::string notaSettimana(const SettimanaClima& s) {
    // The return after the switch covers an Origine value outside the three cases.
    switch (s.origine) {
    case SettimanaClima::Origine::Epw:
        return {};
    case SettimanaClima::Origine::Anno:
        return "giorni della settimana dalla colonna anno";
    case SettimanaClima::Origine::Convenzione:
        return "il file non dice i giorni della settimana: contati da lunedì 1 gennaio";
    }
    return {};
}

} // namespace tarvelo
