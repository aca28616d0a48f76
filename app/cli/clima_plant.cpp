#include "app/cli/clima_plant.h"

#include "engine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace tarvelo::cli {

namespace {

std::string num(double v, int decimali) {
    return std::isfinite(v) ? FloatToStrFixed(v, 15, decimali) : "-";
}

// " il 5/7 ore 15", or nothing for a peak of 0.
std::string quando(const PiccoPotenza& p) {
    if (!p.datato())
        return {};
    return " il " + std::to_string(p.giorno) + "/" + std::to_string(p.mese) + " ore " +
           std::to_string(p.ora) + (p.minuto % 60 != 0 ? ":" + std::to_string(p.minuto) : "");
}

// A peak of 0 has no date: null.
void piccoJson(JsonWriter& j, const char* chiave, const PiccoPotenza& p) {
    j.beginObject(chiave);
    j.number("kW", p.W / 1000.0);
    for (const auto& [nome, v] : {std::pair{"Mese", p.mese}, std::pair{"Giorno", p.giorno},
                                  std::pair{"Ora", p.ora}, std::pair{"Minuto", p.minuto}}) {
        if (p.datato())
            j.integer(nome, v);
        else
            j.number(nome, std::numeric_limits<double>::quiet_NaN());
    }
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
            t += "    picco Qs " + num(p.Qsen.W / 1000, 3) + " kW" + quando(p.Qsen) + ", Qt " +
                 num(p.Qtot.W / 1000, 3) + " kW" + quando(p.Qtot) + "\n";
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
