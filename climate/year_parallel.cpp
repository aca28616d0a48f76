/*
 * Runs the year on several threads in blocks of records. lavoraInOrdine takes three functions: one
 * cuts the next block, one computes the block and writes its CSV text into it, and one folds
 * finished blocks into a single AccumuloAnnuale and the stream. The folding sees blocks in record
 * order, so the totals and the CSV do not depend on the thread count. corsaSenzaRecupero reuses
 * this run with the recovery turned off.
 */
#include "climate/year_parallel.h"

#include "engine/ordered_batch.h"
#include "plants/impianto_row.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace tarvelo {

namespace {

constexpr std::size_t RecordPerBlocco = 64;

// A block owns its outcomes and its CSV text, so workers share only the read-only scheme, year and
// comfort judgement.
struct Blocco {
    std::size_t inizio = 0, fine = 0; // records [inizio, fine)
    std::vector<EsitoRecordImpianto> esiti;
    std::string righe;
};

const char* nomeStato(StatoRecord s) {
    switch (s) {
    case StatoRecord::Calcolato:
        return "calcolato";
    case StatoRecord::SenzaTrattamento:
        return "senza trattamento";
    case StatoRecord::Errore:
        return "errore";
    case StatoRecord::FuoriOrario:
        return "fuori orario";
    }
    return "";
}

} // namespace

BilancioAnnuale corsaAnnualeInParallelo(const SchemaAnnuale& s, const AnnoClimatico& anno,
                                        int thread, std::ostream* csv,
                                        const LimitiVerifiche& limiti,
                                        const ComfortSettings* comfort) {
    ColonneRisultato col = colonneRisultato(s.lavoro);
    col.comfort = comfort;
    if (csv)
        *csv << "Mese,Giorno,Ora,Minuto,Stato,Modo,tbsAmb,URAmb,tbsEst,UREst,"
             << intestazioneRisultato(col) << "\n";
    AccumuloAnnuale somma(s, anno.durataOre());
    somma.giudicaComfort(comfort != nullptr);
    somma.notaSettimana(notaSettimana(anno.settimana));
    std::optional<GiudizioComfort> giudizio;
    if (comfort)
        giudizio.emplace(s, *comfort);
    std::size_t prossimo = 0;
    lavoraInOrdine<Blocco>(
        thread,
        [&](Blocco& b) {
            // Cuts [prossimo, prossimo+64), clamped to the year's size: with 150 records the
            // blocks are 0–64, 64–128 and 128–150. The return value says whether records remain
            // after this block.
            b.inizio = prossimo;
            b.fine = prossimo = std::min(anno.record.size(), prossimo + RecordPerBlocco);
            return prossimo < anno.record.size();
        },
        [&](Blocco& b) {
            // Each block has its own work buffer, which also carries the record just computed into
            // the result columns.
            TLavoro lavoro;
            b.esiti.reserve(b.fine - b.inizio);
            for (std::size_t i = b.inizio; i < b.fine; ++i) {
                const RecordClima& r = anno.record[i];
                EsitoRecordImpianto& e = b.esiti.emplace_back(
                    calcolaRecord(s, r, lavoro, giornoSettimana(anno.settimana, r)));
                const bool calcolato = e.stato == StatoRecord::Calcolato;
                if (giudizio && calcolato)
                    e.fuoriComfort = giudizio->fuori(e.tbsAmb, e.URAmb);
                if (!csv)
                    continue;
                std::string& o = b.righe;
                for (const int v : {r.mese, r.giorno, r.ora, r.minuto})
                    o += std::to_string(v) + ',';
                o += nomeStato(e.stato);
                o += ',';
                if (calcolato) {
                    o += nomeModo(e.modo);
                    o += ',';
                    numeroCsv(o, e.tbsAmb);
                    o += ',';
                    numeroCsv(o, e.URAmb);
                    o += ',';
                } else {
                    // Three empty fields, for Modo, tbsAmb and URAmb.
                    o += ",,,";
                }
                numeroCsv(o, r.tbs);
                o += ',';
                numeroCsv(o, r.UR);
                o += ',';
                // Reads lavoro as calcolaRecord just left it for this record, so this must run
                // before the next record overwrites it.
                if (e.stato == StatoRecord::Calcolato)
                    risultatoCalcolato(o, lavoro, col, limiti);
                else if (e.stato == StatoRecord::Errore)
                    risultatoFallito(o, e.codice, e.messaggio, col);
                else
                    risultatoVuoto(o, col);
                o += '\n';
            }
        },
        [&](Blocco& b) {
            // Outcomes are indexed from the block's start.
            for (std::size_t i = b.inizio; i < b.fine; ++i)
                somma.aggiungi(anno.record[i], b.esiti[i - b.inizio]);
            if (csv)
                csv->write(b.righe.data(), static_cast<std::streamsize>(b.righe.size()));
        });
    return somma.bilancio();
}

ConfrontoSenzaRecupero corsaSenzaRecupero(const SchemaAnnuale& s, const AnnoClimatico& anno,
                                          int thread) {
    // With RecTipo 0, preparaSchemaAnnuale finds no recovery. The hours and the part-load control
    // are copied over because they may have been changed on s after it was prepared.
    TLavoro l = s.lavoro;
    l.RecTipo = 0;
    SchemaAnnuale senza = preparaSchemaAnnuale(l);
    senza.orario = s.orario;
    senza.regolazione = s.regolazione;
    const BilancioAnnuale b =
        corsaAnnualeInParallelo(senza, anno, thread, nullptr, LimitiVerifiche{}, nullptr);
    return {b.trattamenti, b.energia, b.calcolati, b.falliti};
}

} // namespace tarvelo
