/*
 * Collects what the clima command shows of a climate year into a RiepilogoClima, then renders it
 * as aligned text or as JSON. riepilogoClima fills the site name, design values and monthly table,
 * plus the zone count when a zone is given. It keeps only a pointer to the year, so the year must
 * outlive the summary. It leaves impianto empty for the caller to set; both renderers append the
 * plant section only when it is present.
 */
#include "app/cli/clima_report.h"

#include "app/cli/clima_plant.h"
#include "app/cli/json_writer.h"
#include "climate/suspect_records.h"
#include "engine/decimal_text.h"

#include <cmath>
#include <filesystem>

namespace tarvelo::cli {

namespace {

// The suspicious records the text names one by one; the JSON lists all.
constexpr std::size_t SospettiNominati = 20;

// Indexed by the month's number minus one.
constexpr std::array<const char*, 12> NomiMesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                  "lug", "ago", "set", "ott", "nov", "dic"};

// Fixed decimals, right-aligned in `larghezza`; a value that is not there
// shows as "-".
std::string num(double v, int decimali, std::size_t larghezza = 0) {
    // A 4-character value in width 6 gets two leading spaces. With the default width 0 nothing is
    // added, and a value wider than the width is never cut.
    std::string s = std::isfinite(v) ? FloatToStrFixed(v, 15, decimali) : "-";
    return s.size() >= larghezza ? s : std::string(larghezza - s.size(), ' ') + s;
}

std::string aSinistra(const std::string& s, std::size_t larghezza) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "°C", three bytes,
    // counts as two and accented labels pad to the same visible width as plain ones.
    std::size_t n = 0; // characters, not bytes
    for (const unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n >= larghezza ? s : s + std::string(larghezza - n, ' ');
}

std::string localita(const SitoClima& s, const std::string& nomeFile) {
    std::string t;
    // Joins city, region and country with ", ", skipping empty parts and those written as "-".
    // With none left it falls back to the file name without folder or extension, so
    // "dati/sito.epw" gives "sito".
    for (const std::string* parte : {&s.citta, &s.regione, &s.paese})
        if (!parte->empty() && *parte != "-")
            t += (t.empty() ? "" : ", ") + *parte;
    return t.empty() ? std::filesystem::path(nomeFile).stem().string() : t;
}

} // namespace

RiepilogoClima riepilogoClima(const AnnoClimatico& anno, const std::string& nomeFile,
                              const std::optional<ZonaClima>& zona) {
    RiepilogoClima r;
    r.localita = localita(anno.sito, nomeFile);
    r.anno = &anno;
    r.progetto = valoriProgetto(anno);
    r.mesi = tabellaMensile(anno);
    // The zone is counted only when one was asked for; otherwise zona stays empty and neither
    // output mentions it.
    if (zona)
        r.zona = contaNellaZona(anno, *zona);
    return r;
}

std::string climaTesto(const RiepilogoClima& r) {
    const AnnoClimatico& a = *r.anno;
    const ValoriProgetto& p = r.progetto;
    std::string t = "Dati climatici: " + r.localita + "\n";
    // Only EPW files carry latitude, longitude, time zone, source and station, so this line is
    // skipped for any other format.
    if (a.formato == AnnoClimatico::Formato::Epw)
        t += "Latitudine " + num(a.sito.latitudine, 2) + "°, longitudine " +
             num(a.sito.longitudine, 2) + "°, fuso orario " + num(a.sito.fusoOrario, 1) +
             " h, fonte " + a.sito.fonte + ", stazione " + a.sito.stazione + "\n";
    t += "Quota " + num(a.quotaSito, 0) + " m, pressione " + num(a.patmSito, 0) + " Pa\n";
    // Excluded suspects are mentioned only when there are some. Records spaced more than an hour
    // apart are described by the interval, such as every 3 hours; otherwise by how many fall in
    // each hour.
    t += "Record: " + std::to_string(a.record.size()) + " calcolati, " +
         std::to_string(a.scartati()) + " scartati (" + std::to_string(a.mancanti) +
         " con valori mancanti, " + std::to_string(a.fuoriCampo.size()) +
         " fuori dal campo di calcolo" +
         (a.sospettiScartati > 0 ? ", " + std::to_string(a.sospettiScartati) + " sospetti esclusi"
                                 : std::string()) +
         "); " +
         (a.oreTraRecord > 1 ? "un record ogni " + std::to_string(a.oreTraRecord) + " ore"
                             : std::to_string(a.recordPerOra) + " per ora") +
         "\n";
    if (!a.sospetti.empty()) {
        t += "Record sospetti: " + std::to_string(a.sospetti.size()) +
             (a.sospettiEsclusi ? ", esclusi dal calcolo\n"
                                : ", usati nel calcolo (--escludi-sospetti per lasciarli fuori)\n");
        // With 25 suspects, the first 20 are listed, followed by "e altri 5".
        for (std::size_t i = 0; i < a.sospetti.size() && i < SospettiNominati; ++i)
            t += "  " + testoSospetto(a.sospetti[i]) + "\n";
        if (a.sospetti.size() > SospettiNominati)
            t += "  e altri " + std::to_string(a.sospetti.size() - SospettiNominati) + "\n";
    }
    t += "\n";

    t += "Condizioni di progetto\n";
    t += "  Riscaldamento 99,6 %     tbs " + num(p.riscaldamento99_6, 1, 6) + " °C\n";
    t += "  Riscaldamento 99 %       tbs " + num(p.riscaldamento99, 1, 6) + " °C\n";
    for (const ValoriProgetto::Raffreddamento& c : p.raffreddamento) {
        // The cooling levels are told apart by their exact fraction: 0.004 prints as 0,4, 0.01 as
        // 1, and any other value as 2.
        const std::string quota = c.quota == 0.004 ? "0,4" : c.quota == 0.01 ? "1" : "2";
        t += aSinistra("  Raffreddamento " + quota + " %", 27) + "tbs " + num(c.tbs, 1, 6) +
             " °C   tbu coincidente " + num(c.tbu, 1, 5) + " °C\n";
    }
    // Humidity is shown in g/kg and enthalpy in kJ/kg, from the kg/kg and J/kg they are stored in.
    t += "  Deumidificazione 0,4 %   tdp " + num(p.deumidificazioneTdp, 1, 6) + " °C   x " +
         num(p.deumidificazioneX * 1000, 1, 5) + " g/kg   tbs coincidente " +
         num(p.deumidificazioneTbs, 1, 5) + " °C\n";
    t += "  Entalpia 0,4 %           h   " + num(p.entalpiaH / 1000, 1, 6) +
         " kJ/kg   tbs coincidente " + num(p.entalpiaTbs, 1, 5) + " °C\n\n";

    t += "Mesi    record  tbs media  tbs min  tbs max  x media  h media\n";
    t += "                     [°C]     [°C]     [°C]   [g/kg]  [kJ/kg]\n";
    // The widths 10, 11 and four times 9 line each value up under the two header lines.
    for (const Mese& m : r.mesi)
        t += std::string("  ") + NomiMesi[static_cast<std::size_t>(m.mese - 1)] +
             num(static_cast<double>(m.record), 0, 10) + num(m.tbsMedia, 1, 11) +
             num(m.tbsMin, 1, 9) + num(m.tbsMax, 1, 9) + num(m.xMedia * 1000, 1, 9) +
             num(m.hMedia / 1000, 1, 9) + "\n";
    if (r.zona)
        t += "\nZona: " + std::to_string(r.zona->record) + " record su " +
             std::to_string(a.record.size()) + " (" + num(r.zona->percentuale, 1) + " %)\n";
    if (r.impianto)
        t += impiantoTesto(*r.impianto);
    return t;
}

// Keeps the stored units, x in kg/kg and h in J/kg, instead of the text's converted ones, and
// lists every suspect, not just the first SospettiNominati.
std::string climaJson(const RiepilogoClima& r) {
    const AnnoClimatico& a = *r.anno;
    const ValoriProgetto& p = r.progetto;
    JsonWriter j;
    j.beginObject();
    j.string("Localita", r.localita);
    j.number("Quota", a.quotaSito);
    j.integer("Record", static_cast<long long>(a.record.size()));
    j.integer("RecordScartati", a.scartati());
    j.beginArray("RecordSospetti");
    for (const RecordSospetto& s : a.sospetti) {
        j.beginObject();
        j.integer("Riga", s.riga);
        j.integer("Mese", s.mese);
        j.integer("Giorno", s.giorno);
        j.integer("Ora", s.ora);
        j.integer("Minuto", s.minuto);
        // A suspect of type Salto is written as "salto", every other type as "rugiada".
        j.string("Tipo", s.tipo == RecordSospetto::Tipo::Salto ? "salto" : "rugiada");
        j.number("Da", s.da);
        j.number("A", s.a);
        j.endObject();
    }
    j.endArray();
    // Of RecordScartati: 0 while the suspicious records are used.
    j.integer("RecordSospettiEsclusi", a.sospettiScartati);
    j.beginObject("Progetto");
    j.number("Riscaldamento_99_6_tbs", p.riscaldamento99_6);
    j.number("Riscaldamento_99_tbs", p.riscaldamento99);
    const char* nomi[] = {"0_4", "1", "2"};
    // Reads raffreddamento[0] to [2] as the 0.4 %, 1 % and 2 % levels, matching the names in nomi.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::string("Raffreddamento_") + nomi[i];
        j.number(n + "_tbs", p.raffreddamento[i].tbs);
        j.number(n + "_tbu", p.raffreddamento[i].tbu);
    }
    j.number("Deumidificazione_0_4_tdp", p.deumidificazioneTdp);
    j.number("Deumidificazione_0_4_x", p.deumidificazioneX);
    j.number("Deumidificazione_0_4_tbs", p.deumidificazioneTbs);
    j.number("Entalpia_0_4_h", p.entalpiaH);
    j.number("Entalpia_0_4_tbs", p.entalpiaTbs);
    j.endObject();
    j.beginArray("Mesi");
    for (const Mese& m : r.mesi) {
        j.beginObject();
        j.integer("Mese", m.mese);
        j.integer("Record", m.record);
        j.number("tbsMedia", m.tbsMedia);
        j.number("tbsMin", m.tbsMin);
        j.number("tbsMax", m.tbsMax);
        j.number("xMedia", m.xMedia);
        j.number("hMedia", m.hMedia);
        j.endObject();
    }
    j.endArray();
    if (r.zona) {
        j.beginObject("Zona");
        j.integer("Record", r.zona->record);
        j.number("Percentuale", r.zona->percentuale);
        j.endObject();
    }
    if (r.impianto)
        impiantoJson(j, *r.impianto);
    j.endObject();
    return j.str();
}

} // namespace tarvelo::cli
