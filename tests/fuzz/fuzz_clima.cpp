// A climate file, EPW or CSV, read as `tarvelo clima` reads it, then every
// figure the program draws from a year: the design values and conditions,
// the months, the histogram of the chart, the dry bulbs' classes, a zone's
// share, the text and JSON of the command, and the year without its
// suspicious records. A first line "#patm P" or "#quota M" gives the site's
// pressure as the options do.
#include "app/cli/clima_report.h"
#include "climate/climate_histogram.h"
#include "climate/climate_reader.h"
#include "climate/suspect_records.h"
#include "engine/altitude.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

using namespace tarvelo;

namespace {

// Wraps std::isfinite so the checks below read as one long conjunction; it is false for NaN and
// for both infinities.
bool finito(double v) {
    return std::isfinite(v);
}

// Checks the promises a read year keeps. It runs twice, once with the suspicious records still in
// the year and once after escludiSospetti, so each check must hold in both states.
void verificaAnno(const AnnoClimatico& a) {
    for (const RecordClima& r : a.record) {
        fuzz::verifica(finito(r.tbs) && finito(r.UR) && finito(r.x) && finito(r.h) &&
                           finito(r.tbu) && finito(r.tdp) && finito(r.patm),
                       "un record con un valore non finito");
        // The 1e-6 margin lets a saturated record round a hair past 100 % or its dew point a hair
        // past its dry bulb.
        fuzz::verifica(r.UR <= 100 + 1e-6 && r.tdp <= r.tbs + 1e-6, "un record soprassaturo");
        fuzz::verifica(r.patm >= PatmMinima && r.patm <= PatmMassima,
                       "un record fuori dal campo di pressione");
    }
    // Suspicious records must come in non-decreasing row order; two on the same row pass, because
    // the test is >=.
    long long riga = 0;
    for (const RecordSospetto& s : a.sospetti) {
        fuzz::verifica(s.riga >= riga, "i record sospetti fuori ordine");
        // Once the suspects are excluded their indices may point past the shortened record list,
        // so the index is checked only while sospettiEsclusi is false.
        fuzz::verifica(a.sospettiEsclusi || s.indice < a.record.size(),
                       "un record sospetto che non c'è");
        riga = s.riga;
    }

    // Each record must fall in exactly one month, so the monthly counts add up to the year's size.
    // Averages are compared to the extremes only for months that hold records.
    const std::array<Mese, 12> mesi = tabellaMensile(a);
    long long nei = 0;
    for (const Mese& m : mesi) {
        nei += m.record;
        if (m.record > 0)
            fuzz::verifica(m.tbsMin <= m.tbsMedia + 1e-9 && m.tbsMedia <= m.tbsMax + 1e-9 &&
                               finito(m.xMedia) && finito(m.hMedia),
                           "un mese con medie fuori dagli estremi");
    }
    fuzz::verifica(nei == static_cast<long long>(a.record.size()), "i mesi non fanno l'anno");

    const ValoriProgetto p = valoriProgetto(a);
    // An empty year has no design values to check, so these checks are skipped for it.
    if (!a.record.empty()) {
        fuzz::verifica(finito(p.riscaldamento99_6) && finito(p.raffreddamento[0].tbs) &&
                           finito(p.raffreddamento[0].tbu) && finito(p.deumidificazioneTdp) &&
                           finito(p.deumidificazioneTbs) && finito(p.entalpiaH) &&
                           finito(p.entalpiaTbs),
                       "un valore di progetto non finito");
        // Heating 99.6 ≤ heating 99 ≤ cooling [2] ≤ [1] ≤ [0]: the values must stay in this order
        // along the dry-bulb scale.
        fuzz::verifica(p.riscaldamento99_6 <= p.riscaldamento99 &&
                           p.riscaldamento99 <= p.raffreddamento[2].tbs &&
                           p.raffreddamento[2].tbs <= p.raffreddamento[1].tbs &&
                           p.raffreddamento[1].tbs <= p.raffreddamento[0].tbs,
                       "valori di progetto fuori ordine");
    }
    for (const CondizioneProgetto& c : condizioniProgetto(a, p))
        fuzz::verifica(a.record.empty() || finito(c.tbs), "una condizione di progetto senza tbs");

    const IstogrammaClima h = istogramma(a, {-20, 50, 70, 0, 0.03, 30});
    // The cells plus the count of records outside the grid must give every record exactly once,
    // and massimo must be the largest cell.
    long long celle = h.fuori, massimo = 0;
    for (const long long n : h.conteggi) {
        celle += n;
        massimo = std::max(massimo, n);
    }
    fuzz::verifica(celle == static_cast<long long>(a.record.size()) && massimo == h.massimo,
                   "l'istogramma non conta ogni record una volta");
    long long classi = 0;
    for (const long long n : frequenzeTbs(a).conteggi)
        classi += n;
    fuzz::verifica(classi == static_cast<long long>(a.record.size()),
                   "le classi di tbs non contano ogni record");

    // A zone on the comfort of summer, and one through the first records.
    std::vector<ZonaClima> zone = {{{20, 0.004}, {26, 0.004}, {26, 0.012}, {20, 0.012}}};
    // The second zone is built from the first three records and may be a degenerate triangle, for
    // example when the records coincide. It needs at least three records.
    if (a.record.size() >= 3)
        zone.push_back({{a.record[0].tbs, a.record[0].x},
                        {a.record[1].tbs, a.record[1].x},
                        {a.record[2].tbs, a.record[2].x}});
    for (const ZonaClima& z : zone) {
        const ConteggioZona c = contaNellaZona(a, z);
        fuzz::verifica(c.record >= 0 && c.record <= static_cast<long long>(a.record.size()),
                       "una zona con più record dell'anno");
    }

    // The command's summary uses the fixed comfort zone. parse(..., nullptr, false) returns a
    // discarded value instead of throwing when the JSON is malformed.
    const cli::RiepilogoClima r = cli::riepilogoClima(a, "anno.epw", zone[0]);
    fuzz::verifica(!cli::climaTesto(r).empty(), "un testo vuoto");
    const nlohmann::json j = nlohmann::json::parse(cli::climaJson(r), nullptr, false);
    fuzz::verifica(!j.is_discarded(), "un JSON che non si legge");
    fuzz::verifica(j["Record"] == a.record.size() && j["RecordScartati"] == a.scartati(),
                   "il JSON non conta i record dell'anno");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string testo(reinterpret_cast<const char*>(data), size);
    PressioneSito pressione;
    // rfind("#", 0) == 0 tests only whether the text begins with '#'.
    if (testo.rfind("#", 0) == 0) {
        const auto fine = testo.find('\n');
        // With a newline at position 6, substr(1, 5) takes the five characters between '#' and the
        // newline. Without a newline it takes the rest of the text.
        std::istringstream opzioni(
            testo.substr(1, fine == std::string::npos ? testo.npos : fine - 1));
        std::string nome;
        double valore = 0;
        // An option is taken only if both a name and a finite number are read and the matching
        // check returns no error. Otherwise the pressure stays at its default, yet the line is
        // still dropped.
        if (opzioni >> nome >> valore && std::isfinite(valore)) {
            if (nome == "patm" && verificaPressione(valore).empty())
                pressione.patm = valore;
            if (nome == "quota" && verificaQuota(valore).empty())
                pressione.quota = valore;
        }
        testo = fine == std::string::npos ? std::string() : testo.substr(fine + 1);
    }
    EsitoClima e = leggiClima(testo, pressione);
    if (!e.ok) {
        // A rejected file must give a reason and leave the year without records.
        fuzz::verifica(!e.errore.empty() && e.anno.record.empty(), "un rifiuto senza motivo");
        return 0;
    }
    // The counts are taken before exclusion, so the check below can compare them with the counts
    // after it.
    const std::size_t tutti = e.anno.record.size();
    const long long scartati = e.anno.scartati();
    verificaAnno(e.anno);
    escludiSospetti(e.anno);
    // Every record removed must be counted in sospettiScartati, and the discarded total must grow
    // by the same number.
    fuzz::verifica(e.anno.record.size() + static_cast<std::size_t>(e.anno.sospettiScartati) ==
                           tutti &&
                       e.anno.scartati() == scartati + e.anno.sospettiScartati,
                   "i record sospetti esclusi non tornano");
    verificaAnno(e.anno);
    return 0;
}
