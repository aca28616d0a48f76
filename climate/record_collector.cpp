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

std::string testoData(const DataRecord& d) {
    return std::to_string(d.giorno) + "/" + std::to_string(d.mese) + " ore " +
           std::to_string(d.ora) + ":" + (d.minuto < 10 ? "0" : "") + std::to_string(d.minuto);
}

} // namespace

bool interoCampo(std::string_view cella, char separatore, int& valore) {
    const std::optional<double> v = numeroCella(cella, separatore);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9)
        return false;
    valore = static_cast<int>(*v);
    return true;
}

std::string RaccoltaRecord::aggiungi(long long riga, const DataRecord& d, const MisuraClima& m) {
    if (++letti_ > MaxRecordClima)
        return "il file ha più di 600 000 record";
    if (d.mese < 1 || d.mese > 12 || d.giorno < 1 ||
        d.giorno > GiorniMese[static_cast<std::size_t>(d.mese - 1)] || d.ora < oraMinima_ ||
        d.ora > 24 || d.minuto < 0 || d.minuto > 60)
        return "data non valida: " + testoData(d);
    // Years are not compared: a typical year joins months of different
    // years.
    const int ora = (d.mese * 32 + d.giorno) * 25 + d.ora;
    const long long chiave = static_cast<long long>(ora) * 61 + d.minuto;
    if (chiave < chiavePrecedente_)
        return "record fuori ordine: " + testoData(d) + " viene dopo un record successivo";
    chiavePrecedente_ = chiave;
    nellOra_ = ora == oraPrecedente_ ? nellOra_ + 1 : 1;
    oraPrecedente_ = ora;
    if (perOra_ > 0 && nellOra_ > perOra_)
        return "più record nell'ora " + testoData(d) + " di quanti l'intestazione ne dichiari (" +
               std::to_string(perOra_) + " per ora)";
    massimoPerOra_ = std::max(massimoPerOra_, nellOra_);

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
        anno_.record.push_back(
            {d.mese, d.giorno, d.ora, d.minuto, riga, a.tbs, a.UR, a.x, a.h, a.tbu, a.tdp, a.Patm});
        break;
    }
    }
    return {};
}

} // namespace tarvelo
