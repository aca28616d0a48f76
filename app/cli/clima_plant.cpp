#include "app/cli/clima_plant.h"

#include "app/cli/impianto_row.h"
#include "app/cli/ordered_batch.h"
#include "engine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tarvelo::cli {

namespace {

constexpr std::size_t RecordPerBlocco = 64;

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
    }
    return "";
}

std::string num(double v, int decimali) {
    return std::isfinite(v) ? FloatToStrFixed(v, 15, decimali) : "-";
}

std::string quando(const PiccoPotenza& p) {
    return std::to_string(p.giorno) + "/" + std::to_string(p.mese) + " ore " +
           std::to_string(p.ora) + (p.minuto % 60 != 0 ? ":" + std::to_string(p.minuto) : "");
}

void piccoJson(JsonWriter& j, const char* chiave, const PiccoPotenza& p) {
    j.beginObject(chiave);
    j.number("kW", p.W / 1000.0);
    j.integer("Mese", p.mese);
    j.integer("Giorno", p.giorno);
    j.integer("Ora", p.ora);
    j.integer("Minuto", p.minuto);
    j.endObject();
}

void energiaJson(JsonWriter& j, const EnergiaTrattamento& e, const TrattamentoSchema& t) {
    j.number("Qs_kWh", e.QsKWh);
    j.number("Qt_kWh", e.QtKWh);
    j.number("Acqua_kg", t.acqua() ? e.acquaKg : 0.0);
}

std::string colonna(std::size_t k) {
    return "T" + std::to_string(k + 1);
}

} // namespace

BilancioAnnuale corsaAnnualeInParallelo(const SchemaAnnuale& s, const AnnoClimatico& anno,
                                        int thread, std::ostream* csv,
                                        const LimitiVerifiche& limiti) {
    const ColonneRisultato col = colonneRisultato(s.lavoro);
    if (csv)
        *csv << "Mese,Giorno,Ora,Minuto,Stato,tbsEst,UREst," << intestazioneRisultato(col) << "\n";
    AccumuloAnnuale somma(s, anno.durataOre());
    std::size_t prossimo = 0;
    lavoraInOrdine<Blocco>(
        thread,
        [&](Blocco& b) {
            b.inizio = prossimo;
            b.fine = prossimo = std::min(anno.record.size(), prossimo + RecordPerBlocco);
            return prossimo < anno.record.size();
        },
        [&](Blocco& b) {
            TLavoro lavoro;
            b.esiti.reserve(b.fine - b.inizio);
            for (std::size_t i = b.inizio; i < b.fine; ++i) {
                const RecordClima& r = anno.record[i];
                const EsitoRecordImpianto& e = b.esiti.emplace_back(calcolaRecord(s, r, lavoro));
                if (!csv)
                    continue;
                std::string& o = b.righe;
                for (const int v : {r.mese, r.giorno, r.ora, r.minuto})
                    o += std::to_string(v) + ',';
                o += nomeStato(e.stato);
                o += ',';
                numeroCsv(o, r.tbs);
                o += ',';
                numeroCsv(o, r.UR);
                o += ',';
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
            for (std::size_t i = b.inizio; i < b.fine; ++i)
                somma.aggiungi(anno.record[i], b.esiti[i - b.inizio]);
            if (csv)
                csv->write(b.righe.data(), static_cast<std::streamsize>(b.righe.size()));
        });
    return somma.bilancio();
}

std::string impiantoTesto(const BilancioAnnuale& b) {
    std::string t = std::string("\nSchema d'impianto ") + b.schema + " nell'anno\n";
    t += "Record: " + std::to_string(b.calcolati) + " calcolati, " +
         std::to_string(b.senzaTrattamento) + " senza trattamento, " + std::to_string(b.falliti) +
         " con un errore\n";
    for (const ErroreAnnuale& e : b.errori) {
        std::string mesi;
        for (const int m : e.mesi) {
            if (!mesi.empty())
                mesi += ", ";
            mesi += std::to_string(m);
        }
        t += "  Errore " + std::to_string(e.codice) + " in " + std::to_string(e.record) +
             " record (mesi " + mesi + "): " + e.messaggio + "\n";
    }
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
        const TrattamentoSchema& tr = b.trattamenti[k];
        const EnergiaTrattamento& e = b.energia[k];
        t += colonna(k) + " " + tr.etichetta + ": Qs " + num(e.QsKWh, 1) + " kWh, Qt " +
             num(e.QtKWh, 1) + " kWh";
        if (tr.acqua())
            t += std::string(tr.tipo == 2 ? ", condensa " : ", acqua ") + num(e.acquaKg, 1) + " kg";
        t += "\n";
        const PicchiTrattamento& p = b.picchi[k];
        if (p.Qtot.mese != 0)
            t += "    picco Qs " + num(p.Qsen.W / 1000, 3) + " kW il " + quando(p.Qsen) + ", Qt " +
                 num(p.Qtot.W / 1000, 3) + " kW il " + quando(p.Qtot) + "\n";
    }
    if (b.trattamenti.empty())
        return t;
    t += "Mesi    calcolati  Qt [kWh] per trattamento\n";
    static constexpr const char* nomi[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                           "lug", "ago", "set", "ott", "nov", "dic"};
    for (const MeseImpianto& m : b.mesi) {
        std::string riga = std::string("  ") + nomi[m.mese - 1];
        const std::string n = std::to_string(m.calcolati);
        riga += std::string(n.size() < 11 ? 11 - n.size() : 0, ' ') + n;
        for (const EnergiaTrattamento& e : m.energia) {
            const std::string v = num(e.QtKWh, 1);
            riga += std::string(v.size() < 12 ? 12 - v.size() : 1, ' ') + v;
        }
        t += riga + "\n";
    }
    return t;
}

void impiantoJson(JsonWriter& j, const BilancioAnnuale& b) {
    j.beginObject("Impianto");
    j.string("Schema", std::string(1, b.schema));
    j.integer("RecordCalcolati", b.calcolati);
    j.integer("RecordSenzaTrattamento", b.senzaTrattamento);
    j.integer("RecordFalliti", b.falliti);
    j.beginArray("Errori");
    for (const ErroreAnnuale& e : b.errori) {
        j.beginObject();
        j.integer("Codice", e.codice);
        j.string("Messaggio", e.messaggio);
        j.integer("Record", e.record);
        j.beginArray("Mesi");
        for (const int m : e.mesi)
            j.integer("", m);
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.beginArray("Energia");
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
        j.beginObject();
        j.string("Colonna", colonna(k));
        j.string("Trattamento", b.trattamenti[k].etichetta);
        energiaJson(j, b.energia[k], b.trattamenti[k]);
        j.endObject();
    }
    j.endArray();
    j.beginArray("Picchi");
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
        // No record computed: no peak to date.
        if (b.picchi[k].Qtot.mese == 0)
            continue;
        j.beginObject();
        j.string("Colonna", colonna(k));
        j.string("Trattamento", b.trattamenti[k].etichetta);
        piccoJson(j, "Qs", b.picchi[k].Qsen);
        piccoJson(j, "Qt", b.picchi[k].Qtot);
        j.endObject();
    }
    j.endArray();
    j.beginArray("Mesi");
    for (const MeseImpianto& m : b.mesi) {
        j.beginObject();
        j.integer("Mese", m.mese);
        j.integer("RecordCalcolati", m.calcolati);
        j.integer("RecordSenzaTrattamento", m.senzaTrattamento);
        j.integer("RecordFalliti", m.falliti);
        j.beginArray("Energia");
        for (std::size_t k = 0; k < m.energia.size(); ++k) {
            j.beginObject();
            j.string("Colonna", colonna(k));
            energiaJson(j, m.energia[k], b.trattamenti[k]);
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

} // namespace tarvelo::cli
