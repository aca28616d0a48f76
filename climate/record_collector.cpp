/*
 * Collects records into an AnnoClimatico as a reader passes them in one by one, in file order.
 * aggiungi checks each date and its order, and tallies how many records each hour holds and how
 * many hours lie between hours. It then turns the measure into an air state and either stores it,
 * counts it as missing, or lists it as out of range. A computed record goes through segnalaSalto
 * before it is stored, so a jump is judged against the previous stored record. perOraTipico and
 * oreTraRecordTipiche read those tallies.
 */
#include "climate/record_collector.h"

#include "document/csv_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tarvelo {

namespace {

// February with its 29th: a leap year's file is read like any other.
constexpr std::array<int, 12> GiorniMese = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days before each month, February with its 29th.
constexpr std::array<int, 12> GiornoDellAnno = {0,   31,  60,  91,  121, 152,
                                                182, 213, 244, 274, 305, 335};

// The most frequent key of a count, the larger of two as frequent; `vuoto`
// for none.
int piuFrequente(const std::map<int, long long>& conteggi, int vuoto) {
    // Map keys ascend and ties win through >=, so the larger of two equally frequent keys is kept.
    int chiave = vuoto;
    long long volte = 0;
    for (const auto& [k, n] : conteggi)
        if (n >= volte) {
            chiave = k;
            volte = n;
        }
    return chiave;
}

std::string testoData(const DataRecord& d) {
    // A minute below 10 gets a leading zero, as in "5/3 ore 14:05".
    return std::to_string(d.giorno) + "/" + std::to_string(d.mese) + " ore " +
           std::to_string(d.ora) + ":" + (d.minuto < 10 ? "0" : "") + std::to_string(d.minuto);
}

} // namespace

// Accepts only whole numbers no larger than 1e9 in size, so the cast to int cannot overflow.
bool interoCampo(std::string_view cella, char separatore, int& valore) {
    const std::optional<double> v = numeroCella(cella, separatore);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9)
        return false;
    valore = static_cast<int>(*v);
    return true;
}

std::string RaccoltaRecord::aggiungi(long long riga, const DataRecord& d, const MisuraClima& m) {
    // letti_ counts every record passed in, including missing and out-of-range ones.
    if (++letti_ > MaxRecordClima)
        return "il file ha più di 600 000 record";
    // February always allows a 29th.
    if (d.mese < 1 || d.mese > 12 || d.giorno < 1 ||
        d.giorno > GiorniMese[static_cast<std::size_t>(d.mese - 1)] || d.ora < oraMinima_ ||
        d.ora > 24 || d.minuto < 0 || d.minuto > 60)
        return "data non valida: " + testoData(d);
    // Years are not compared: a typical year joins months of different
    // years.
    const int ora = (d.mese * 32 + d.giorno) * 25 + d.ora;
    // Days below 32 and hours below 25 make the packed hour rise with the date, and 61 slots hold
    // minutes 0..60. For example, 1/1 hour 1 packs to (32+1)·25+1 = 826. Equal keys pass, so a
    // repeated time is not taken as out of order.
    const long long chiave = static_cast<long long>(ora) * 61 + d.minuto;
    if (chiave < chiavePrecedente_)
        return "record fuori ordine: " + testoData(d) + " viene dopo un record successivo";
    chiavePrecedente_ = chiave;
    // A new hour closes the previous one. Its record count goes to oreConRecord_, and the gap in
    // hours of the year since that hour goes to passiOre_ (3 in a three-hourly file).
    if (ora == oraPrecedente_) {
        ++nellOra_;
    } else {
        if (nellOra_ > 0)
            ++oreConRecord_[nellOra_];
        const int oraDellAnno =
            (GiornoDellAnno[static_cast<std::size_t>(d.mese - 1)] + d.giorno) * 24 + d.ora;
        if (oraDellAnnoPrecedente_ >= 0)
            ++passiOre_[oraDellAnno - oraDellAnnoPrecedente_];
        oraDellAnnoPrecedente_ = oraDellAnno;
        nellOra_ = 1;
    }
    oraPrecedente_ = ora;
    // The check comes after this record is counted, so the refused record is the first one past
    // perOra_.
    if (perOra_ > 0 && nellOra_ > perOra_)
        return "più record nell'ora " + testoData(d) + " di quanti l'intestazione ne dichiari (" +
               std::to_string(perOra_) + " per ora)";

    // The timing above is tallied for every record, including those now counted as missing or out
    // of range.
    const StatoMisura s = statoDelRecord(m, anno_.patmSito);
    switch (s.esito) {
    case StatoMisura::Esito::Mancante:
        ++anno_.mancanti;
        break;
    case StatoMisura::Esito::FuoriCampo:
        anno_.fuoriCampo.push_back({riga, s.motivo});
        break;
    case StatoMisura::Esito::Calcolato: {
        const StatoAria& a = s.stato;
        // Called before push_back: record.back() is still the previous stored record, and
        // record.size() is the index this record is about to get, which both suspect entries use.
        segnalaSalto(riga, d, a.tbs);
        if (!std::isnan(s.rugiadaSopra))
            anno_.sospetti.push_back({RecordSospetto::Tipo::Rugiada, riga, anno_.record.size(),
                                      d.mese, d.giorno, d.ora, d.minuto, s.rugiadaSopra, a.tbs});
        anno_.record.push_back(
            {d.mese, d.giorno, d.ora, d.minuto, riga, a.tbs, a.UR, a.x, a.h, a.tbu, a.tdp, a.Patm});
        break;
    }
    }
    return {};
}

void RaccoltaRecord::segnalaSalto(long long riga, const DataRecord& d, double tbs) {
    // Uses minutes of the year, so the one-hour window spans midnight and month ends.
    const long long minuto =
        ((GiornoDellAnno[static_cast<std::size_t>(d.mese - 1)] + d.giorno) * 24LL + d.ora) * 60 +
        d.minuto;
    // The open flag lasts for one record only: it is read here and cleared before any return.
    const bool ritornoAperto = saltoAperto_;
    saltoAperto_ = false;
    // There is no comparison for the first stored record or after a gap of more than an hour, but
    // the time is still kept for the next record.
    if (anno_.record.empty() || minuto - minutoPrecedente_ > 60) {
        minutoPrecedente_ = minuto;
        return;
    }
    minutoPrecedente_ = minuto;
    const double prima = anno_.record.back().tbs;
    // Written as !(… > …) so that a NaN difference is not flagged.
    if (!(std::fabs(tbs - prima) > SaltoSospettoK))
        return;
    // Back to where the air was before a flagged record: the spike was that
    // record alone.
    if (ritornoAperto && std::fabs(tbs - tbsPrimaDelSalto_) <= SaltoSospettoK)
        return;
    anno_.sospetti.push_back({RecordSospetto::Tipo::Salto, riga, anno_.record.size(), d.mese,
                              d.giorno, d.ora, d.minuto, prima, tbs});
    saltoAperto_ = true;
    tbsPrimaDelSalto_ = prima;
}

int RaccoltaRecord::perOraTipico() const {
    // Works on a copy, so the hour still open at the last record can be counted without changing
    // the stored tallies.
    std::map<int, long long> ore = oreConRecord_;
    if (nellOra_ > 0)
        ++ore[nellOra_];
    return std::max(1, piuFrequente(ore, 1));
}

int RaccoltaRecord::oreTraRecordTipiche() const {
    // With several records per hour the gaps between hours are not consulted, and the result is 1.
    if (perOraTipico() != 1)
        return 1;
    return std::max(1, piuFrequente(passiOre_, 1));
}

} // namespace tarvelo
