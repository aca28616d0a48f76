/*
 * Sums a scheme's climate year record by record. AccumuloAnnuale starts a BilancioAnnuale sized to
 * the scheme's listed treatments, aggiungi files each record's outcome into counters, energies,
 * peaks and the month table, and bilancio returns a copy with the failure groups appended.
 * corsaAnnuale drives it on one thread, in file order. BilancioAnnuale::senzaRecuperoDi looks a
 * treatment up in the comparison run that the caller attaches.
 */
#include "climate/year_balance.h"

#include "treatments/treatment_defaults.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvelo {

namespace {

// Power is signed, so the peak is the largest signed value: a coil at -500 W and then -200 W peaks
// at -200 W. The first record is always taken, because mese is still 0 until then.
void picco(PiccoPotenza& p, double W, const RecordClima& r) {
    // Strictly larger: ties keep the first record.
    if (p.mese != 0 && W <= p.W)
        return;
    p = {W, r.mese, r.giorno, r.ora, r.minuto};
}

} // namespace

// The energy and peak vectors get one slot per listed treatment, in the order of s.trattamenti,
// and the months are numbered 1..12 here.
AccumuloAnnuale::AccumuloAnnuale(const SchemaAnnuale& s, double durataOre) : durataOre_(durataOre) {
    b_.schema = s.lettera();
    b_.durataOre = durataOre;
    b_.orario = s.orario;
    b_.regolazione = s.regolazione;
    b_.UAkWK = s.UAkWK();
    b_.trattamenti = s.trattamenti;
    b_.sezioni.recupero = s.recupero;
    b_.sezioni.ventilatori = s.ventilatori;
    b_.energia.resize(s.trattamenti.size());
    b_.picchi.resize(s.trattamenti.size());
    for (std::size_t m = 0; m < b_.mesi.size(); ++m) {
        b_.mesi[m].mese = static_cast<int>(m) + 1;
        b_.mesi[m].energia.resize(s.trattamenti.size());
    }
}

void AccumuloAnnuale::energia(EnergiaTrattamento& en, const TrattamentoSchema& t,
                              const PotenzeTrattamento& p) {
    // W times hours over 1000 gives kWh, so 2000 W over a 0.5 h record adds 1 kWh. qx in kg/s
    // times 3600 times hours gives kg, so 0.001 kg/s over 1 h adds 3.6 kg.
    en.QsKWh += p.Qsen * durataOre_ / 1000.0;
    en.QtKWh += p.Qtot * durataOre_ / 1000.0;
    if (t.acqua())
        en.acquaKg += p.qx * 3600.0 * durataOre_;
}

void AccumuloAnnuale::aggiungi(const RecordClima& r, const EsitoRecordImpianto& e) {
    // The readers give months 1..12; anything else is kept out of the table.
    MeseImpianto* mese =
        r.mese >= 1 && r.mese <= 12 ? &b_.mesi[static_cast<std::size_t>(r.mese - 1)] : nullptr;
    switch (e.stato) {
    case StatoRecord::FuoriOrario:
        ++b_.fuoriOrario;
        if (mese)
            ++mese->fuoriOrario;
        return;
    case StatoRecord::SenzaTrattamento:
        ++b_.senzaTrattamento;
        if (mese)
            ++mese->senzaTrattamento;
        return;
    case StatoRecord::Errore: {
        ++b_.falliti;
        if (mese)
            ++mese->falliti;
        // Failures are grouped by code. The first failure of a code keeps its message; later ones
        // only count and add their month, which is inserted at upper_bound so the list stays
        // sorted and free of duplicates.
        ErroreAnnuale& g = errori_[e.codice];
        if (g.record++ == 0) {
            g.codice = e.codice;
            g.messaggio = e.messaggio;
        }
        if (mese && !std::binary_search(g.mesi.begin(), g.mesi.end(), r.mese))
            g.mesi.insert(std::upper_bound(g.mesi.begin(), g.mesi.end(), r.mese), r.mese);
        return;
    }
    case StatoRecord::Calcolato:
        break;
    }
    ++b_.calcolati;
    if (mese)
        ++mese->calcolati;
    const auto modo = static_cast<std::size_t>(e.modo);
    // A mode beyond the array is still counted as computed, but in no mode.
    if (modo < b_.modi.size())
        ++b_.modi[modo];
    b_.fuoriProgetto += e.fuoriProgetto ? 1 : 0;
    b_.fuoriComfort += e.fuoriComfort ? 1 : 0;
    SezioniAnnuali& z = b_.sezioni;
    if (z.recupero) {
        // Heat in winter, cooling in summer: what it spares the coils.
        z.recuperatoKWh += std::fabs(e.recuperoW) * durataOre_ / 1000.0;
        z.preriscaldamentoKWh += e.preriscaldamentoW * durataOre_ / 1000.0;
        // A bypass share of 1 or more counts as total bypass, and any share above 0 counts as
        // partial.
        if (e.bypass >= 1)
            z.oreBypassTotale += durataOre_;
        else if (e.bypass > 0)
            z.oreBypassParziale += durataOre_;
        if (e.preriscaldamentoW > 0)
            z.oreAntigelo += durataOre_;
    }
    z.ventilatoriKWh += e.ventilatoriW * durataOre_ / 1000.0;
    // The shorter size bounds the loop, so an outcome with a different count of powers leaves the
    // extra slots untouched.
    const std::size_t n = std::min(e.potenze.size(), b_.trattamenti.size());
    for (std::size_t k = 0; k < n; ++k) {
        const PotenzeTrattamento& p = e.potenze[k];
        energia(b_.energia[k], b_.trattamenti[k], p);
        if (mese)
            energia(mese->energia[k], b_.trattamenti[k], p);
        picco(b_.picchi[k].Qsen, p.Qsen, r);
        picco(b_.picchi[k].Qtot, p.Qtot, r);
    }
}

BilancioAnnuale AccumuloAnnuale::bilancio() const {
    // Copies the running state, so it may be called more than once; the map yields the groups in
    // ascending code order.
    BilancioAnnuale b = b_;
    for (const auto& [codice, g] : errori_)
        b.errori.push_back(g);
    return b;
}

const EnergiaTrattamento* BilancioAnnuale::senzaRecuperoDi(const TrattamentoSchema& t) const {
    if (!senzaRecupero)
        return nullptr;
    // The scheme's coils, heaters and humidifiers only: the sections' own
    // treatments shift slots when the recovery is left out.
    if (t.tipo == TipoRecupero || t.tipo == TipoVentilatore)
        return nullptr;
    // Matched by index and type rather than by position.
    for (std::size_t k = 0; k < senzaRecupero->trattamenti.size(); ++k)
        if (senzaRecupero->trattamenti[k].indice == t.indice &&
            senzaRecupero->trattamenti[k].tipo == t.tipo && k < senzaRecupero->energia.size())
            return &senzaRecupero->energia[k];
    return nullptr;
}

BilancioAnnuale corsaAnnuale(const SchemaAnnuale& s, const AnnoClimatico& anno,
                             const ComfortSettings* comfort) {
    AccumuloAnnuale a(s, anno.durataOre());
    a.giudicaComfort(comfort != nullptr);
    a.notaSettimana(notaSettimana(anno.settimana));
    std::optional<GiudizioComfort> giudizio;
    if (comfort)
        giudizio.emplace(s, *comfort);
    // One buffer serves every record, because calcolaRecord rewrites it from the scheme on each
    // call.
    TLavoro lavoro;
    for (const RecordClima& r : anno.record) {
        EsitoRecordImpianto e = calcolaRecord(s, r, lavoro, giornoSettimana(anno.settimana, r));
        if (giudizio && e.stato == StatoRecord::Calcolato)
            e.fuoriComfort = giudizio->fuori(e.tbsAmb, e.URAmb);
        a.aggiungi(r, e);
    }
    return a.bilancio();
}

} // namespace tarvelo
