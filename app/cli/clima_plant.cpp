/*
 * Turns a BilancioAnnuale, the year run through a plant scheme, into the plain-text section of the
 * clima report and into the "Impianto" member of its JSON. Both renderers walk the data in the
 * same order: record counts, modes, errors, energy per treatment, heat recovery and fans, the
 * comparison without recovery, peaks and the months. Treatments are addressed by index, so
 * b.energia, b.picchi and each month's energia are read in step with b.trattamenti. Each treatment
 * is named by its column, T1, T2 and so on.
 */
#include "app/cli/clima_plant.h"

#include "climate/operating_hours.h"
#include "engine/decimal_text.h"
#include "plants/regolazione.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace tarvelo::cli {

namespace {

// Non-finite values, such as a NaN for a quantity never computed, print as "-"; finite ones get
// the fixed number of decimals.
std::string num(double v, int decimali) {
    return std::isfinite(v) ? FloatToStrFixed(v, 15, decimali) : "-";
}

// " il 5/7 ore 15", or nothing for a peak of 0.
std::string quando(const PiccoPotenza& p) {
    if (!p.datato())
        return {};
    // Minutes are added only when off the hour: giorno 5, mese 7, ora 15, minuto 30 gives " il 5/7
    // ore 15:30", while minuto 0 drops the suffix.
    return " il " + std::to_string(p.giorno) + "/" + std::to_string(p.mese) + " ore " +
           std::to_string(p.ora) + (p.minuto % 60 != 0 ? ":" + std::to_string(p.minuto) : "");
}

// A peak of 0 has no date: null.
void piccoJson(JsonWriter& j, const char* chiave, const PiccoPotenza& p) {
    // The power goes in kW (W / 1000). Each of the four date fields becomes a NaN number instead
    // of an integer when the peak is undated, so the object always has the same five keys.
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

// Writes into whatever object the caller has open, so it serves the year, the comparison without
// recovery and each month alike. A treatment without water reports 0 kg whatever acquaKg holds.
void energiaJson(JsonWriter& j, const EnergiaTrattamento& e, const TrattamentoSchema& t) {
    j.number("Qs_kWh", e.QsKWh);
    j.number("Qt_kWh", e.QtKWh);
    j.number("Acqua_kg", t.acqua() ? e.acquaKg : 0.0);
}

// Column names are one-based for the reader: index 0 is "T1", index 2 is "T3".
std::string colonna(std::size_t k) {
    return "T" + std::to_string(k + 1);
}

} // namespace

std::string impiantoTesto(const BilancioAnnuale& b) {
    std::string t = std::string("\nSchema d'impianto ") + b.schema + " nell'anno\n";
    t += "Funzionamento: " + testoGiorni(b.orario) + ", " + testoOre(b.orario) + "; UA " +
         num(b.UAkWK, 3) + " kW/K; regolazione ai carichi parziali " +
         (b.regolazione ? "sì" : "no") + "\n";
    // The week's note is printed only when the schedule leaves out some days.
    if (!b.notaSettimana.empty() && !b.orario.ogniGiorno())
        t += "  (" + b.notaSettimana + ")\n";
    // The total from record() is shown as the sum of the four ways a record can end: outside the
    // schedule, needing no treatment, computed, or not served.
    t += "Record: " + std::to_string(b.record()) + " = " + std::to_string(b.fuoriOrario) +
         " fuori orario + " + std::to_string(b.senzaTrattamento) + " senza trattamento + " +
         std::to_string(b.calcolati) + " calcolati + " + std::to_string(b.falliti) +
         " non serviti\n";
    // The modes, out-of-design and comfort counts describe computed records, so with none computed
    // the whole block is left out.
    if (b.calcolati > 0) {
        std::string modi;
        // Counts are indexed by the numeric value of ModoRegolazione, so the array order must
        // follow the enum. Modes that never occurred are omitted here, while the JSON lists them
        // all.
        for (std::size_t m = 0; m < b.modi.size(); ++m)
            if (b.modi[m] > 0)
                modi += (modi.empty() ? "" : ", ") +
                        std::string(nomeModo(static_cast<ModoRegolazione>(m))) + " " +
                        std::to_string(b.modi[m]);
        t += "  Calcolati per modo: " + modi + "\n";
        t += "  Ambiente fuori dallo stato di progetto (oltre " + num(TolleranzaProgettoK, 1) +
             " K o " + num(TolleranzaProgettoUR, 0) + " % UR): " + std::to_string(b.fuoriProgetto) +
             " record\n";
        if (b.comfortGiudicato)
            t += "  Ambiente fuori dalla categoria di comfort: " + std::to_string(b.fuoriComfort) +
                 " record\n";
    }
    // Each error groups the records that failed with one code; its months are joined as "1, 2, 7".
    for (const ErroreAnnuale& e : b.errori) {
        std::string mesi;
        for (const int m : e.mesi) {
            if (!mesi.empty())
                mesi += ", ";
            mesi += std::to_string(m);
        }
        t += "  Non serviti, errore " + std::to_string(e.codice) + " in " +
             std::to_string(e.record) + " record (mesi " + mesi + "): " + e.messaggio + "\n";
    }
    // The energy covers only computed records. When energiaIncompleta() holds, the line states how
    // many non-served records are missing from it.
    t += "Energia su " + num(b.oreCalcolate(), 0) + " ore calcolate (" +
         std::to_string(b.calcolati) + " record)" +
         (b.energiaIncompleta()
              ? ": INCOMPLETA, mancano " + std::to_string(b.falliti) + " record non serviti\n"
              : ", completa\n");
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
        const TrattamentoSchema& tr = b.trattamenti[k];
        const EnergiaTrattamento& e = b.energia[k];
        t += colonna(k) + " " + tr.etichetta + ": Qs " + num(e.QsKWh, 1) + " kWh, Qt " +
             num(e.QtKWh, 1) + " kWh";
        // Only treatments that move water get a mass; type 2 labels it as condensate, any other
        // type as water.
        if (tr.acqua())
            t += std::string(tr.tipo == 2 ? ", condensa " : ", acqua ") + num(e.acquaKg, 1) + " kg";
        t += "\n";
        const PicchiTrattamento& p = b.picchi[k];
        // A peak month of 0 means no record was computed for this treatment, so no peak is shown.
        if (p.Qtot.mese != 0)
            t += "    picco Qs " + num(p.Qsen.W / 1000, 3) + " kW" + quando(p.Qsen) + ", Qt " +
                 num(p.Qtot.W / 1000, 3) + " kW" + quando(p.Qtot) + "\n";
    }
    const SezioniAnnuali& z = b.sezioni;
    if (z.recupero)
        t += "Recupero di calore: recuperati " + num(z.recuperatoKWh, 1) +
             " kWh (lato aria esterna); bypass totale " + num(z.oreBypassTotale, 0) +
             " h, parziale " + num(z.oreBypassParziale, 0) + " h; antigelo " +
             num(z.oreAntigelo, 0) + " h, preriscaldamento " + num(z.preriscaldamentoKWh, 1) +
             " kWh\n";
    if (z.ventilatori)
        t += "Ventilatori: " + num(z.ventilatoriKWh, 1) + " kWh elettrici\n";
    if (b.senzaRecupero) {
        t += "Senza recupero (" + std::to_string(b.senzaRecupero->calcolati) +
             " record calcolati, " + std::to_string(b.senzaRecupero->falliti) + " non serviti):\n";
        for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
            // senzaRecuperoDi may give null for a treatment, and that treatment is then skipped.
            const EnergiaTrattamento* senza = b.senzaRecuperoDi(b.trattamenti[k]);
            if (!senza)
                continue;
            const EnergiaTrattamento& con = b.energia[k];
            // The saving compares magnitudes, so it reads the same whatever sign Qt carries: -1200
            // kWh without recovery and -900 kWh with it give 300 kWh saved. Water is a plain
            // difference.
            t += "  " + colonna(k) + " " + b.trattamenti[k].etichetta + ": Qt senza recupero " +
                 num(senza->QtKWh, 1) + " kWh, con " + num(con.QtKWh, 1) + " kWh, risparmio " +
                 num(std::fabs(senza->QtKWh) - std::fabs(con.QtKWh), 1) + " kWh";
            if (b.trattamenti[k].acqua())
                t += "; acqua senza " + num(senza->acquaKg, 1) + " kg, risparmio " +
                     num(senza->acquaKg - con.acquaKg, 1) + " kg";
            t += "\n";
        }
    }
    // With no treatments the monthly table would have no columns, so the text ends here.
    if (b.trattamenti.empty())
        return t;
    t += "Mesi    calcolati  Qt [kWh] per trattamento\n";
    static constexpr const char* nomi[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                           "lug", "ago", "set", "ott", "nov", "dic"};
    for (const MeseImpianto& m : b.mesi) {
        // Indexed by mese - 1, so each month's number must run from 1 to 12.
        std::string riga = std::string("  ") + nomi[m.mese - 1];
        const std::string n = std::to_string(m.calcolati);
        riga += std::string(n.size() < 11 ? 11 - n.size() : 0, ' ') + n;
        for (const EnergiaTrattamento& e : m.energia) {
            const std::string v = num(e.QtKWh, 1);
            // Each Qt is right-aligned in 12 columns. A value of 12 or more characters still gets
            // one space, so the columns stay apart, while a 6-character value gets 6 spaces.
            riga += std::string(v.size() < 12 ? 12 - v.size() : 1, ' ') + v;
        }
        t += riga + "\n";
    }
    return t;
}

// Writes every field, zeros included, so consumers see a fixed set of keys. Recupero,
// Ventilatori_kWh, SenzaRecupero and NotaSettimana appear only when the balance has them.
void impiantoJson(JsonWriter& j, const BilancioAnnuale& b) {
    j.beginObject("Impianto");
    j.string("Schema", std::string(1, b.schema));
    j.integer("RecordCalcolati", b.calcolati);
    j.integer("RecordSenzaTrattamento", b.senzaTrattamento);
    // Of the records: one of the four below; RecordFalliti the old name of
    // RecordNonServiti.
    j.integer("RecordFalliti", b.falliti);
    j.integer("RecordFuoriOrario", b.fuoriOrario);
    j.integer("RecordNonServiti", b.falliti);
    j.beginObject("Modi");
    // Unlike the text, every mode is written, keyed by its name, even with a count of 0.
    for (std::size_t m = 0; m < b.modi.size(); ++m)
        j.integer(std::string(nomeModo(static_cast<ModoRegolazione>(m))), b.modi[m]);
    j.endObject();
    j.integer("OreFuoriProgetto", b.fuoriProgetto);
    // When comfort was not judged the key stays, holding a NaN, so the member always has it.
    if (b.comfortGiudicato)
        j.integer("OreFuoriComfort", b.fuoriComfort);
    else
        j.number("OreFuoriComfort", std::numeric_limits<double>::quiet_NaN());
    j.number("OreEnergia", b.oreCalcolate());
    // The energy's hours, and the non-served records it leaves out (0:
    // complete).
    j.integer("RecordEnergia", b.calcolati);
    j.integer("EnergiaIncompleta", b.falliti);
    j.number("UA", b.UAkWK);
    // A schedule running every hour is written as "0-24" and one running every day as "1-7".
    // Otherwise the stored start and end are written, such as 8-18 or 1-5.
    j.string("Orario", b.orario.ogniOra() ? "0-24"
                                          : std::to_string(b.orario.oraInizio) + "-" +
                                                std::to_string(b.orario.oraFine));
    j.string("Giorni", b.orario.ogniGiorno() ? "1-7"
                                             : std::to_string(b.orario.giornoInizio) + "-" +
                                                   std::to_string(b.orario.giornoFine));
    j.integer("Regolazione", b.regolazione ? 1 : 0);
    if (!b.notaSettimana.empty())
        j.string("NotaSettimana", b.notaSettimana);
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
    // Index k pairs treatment k with b.energia[k]; the column name lets the peak and monthly
    // arrays refer back to it.
    for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
        j.beginObject();
        j.string("Colonna", colonna(k));
        j.string("Trattamento", b.trattamenti[k].etichetta);
        energiaJson(j, b.energia[k], b.trattamenti[k]);
        j.endObject();
    }
    j.endArray();
    if (b.sezioni.recupero) {
        const SezioniAnnuali& z = b.sezioni;
        j.beginObject("Recupero");
        j.number("Recuperato_kWh", z.recuperatoKWh);
        j.number("OreBypassTotale", z.oreBypassTotale);
        j.number("OreBypassParziale", z.oreBypassParziale);
        j.number("OreAntigelo", z.oreAntigelo);
        j.number("Preriscaldamento_kWh", z.preriscaldamentoKWh);
        j.endObject();
    }
    if (b.sezioni.ventilatori)
        j.number("Ventilatori_kWh", b.sezioni.ventilatoriKWh);
    if (b.senzaRecupero) {
        j.beginObject("SenzaRecupero");
        j.integer("RecordCalcolati", b.senzaRecupero->calcolati);
        j.integer("RecordNonServiti", b.senzaRecupero->falliti);
        j.beginArray("Energia");
        for (std::size_t k = 0; k < b.trattamenti.size(); ++k) {
            const EnergiaTrattamento* senza = b.senzaRecuperoDi(b.trattamenti[k]);
            if (!senza)
                continue;
            j.beginObject();
            j.string("Colonna", colonna(k));
            j.string("Trattamento", b.trattamenti[k].etichetta);
            energiaJson(j, *senza, b.trattamenti[k]);
            j.number("Risparmio_Qt_kWh", std::fabs(senza->QtKWh) - std::fabs(b.energia[k].QtKWh));
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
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
        j.integer("RecordFuoriOrario", m.fuoriOrario);
        j.beginArray("Energia");
        // Monthly entries carry only the column. b.trattamenti[k] is read for the water rule, so a
        // month's energia must not be longer than the treatment list.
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
