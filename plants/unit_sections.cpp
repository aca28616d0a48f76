#include "plants/unit_sections.h"

#include "engine/moist_air.h"
#include "treatments/point_fill.h"
#include "treatments/recovery_fan_record.h"
#include "treatments/treatment_calc.h"
#include "treatments/treatment_defaults.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tarvelo {

namespace {

constexpr int MaxCorse = 12;
constexpr double Tolleranza = 1e-12;

bool estivo(const TLavoro& l) {
    return l.TipoImpianto <= 2;
}

// The fresh-air flow of a run: all of the supply in B, C and F.
double portataEsterna(const TLavoro& l) {
    return l.TipoImpianto == 0 || l.TipoImpianto == 3 || l.TipoImpianto == 4 ? l.Qrinn : l.Qimm;
}

EsitoVentilatore ventilatore(double dp, double eta, bool motore, const TPunto& ingresso,
                             double qm) {
    DatiVentilatore d;
    d.dp = dp;
    d.eta = eta;
    d.motoreNelFlusso = motore;
    d.t = ingresso.tbs;
    d.x = ingresso.x;
    d.qm = qm;
    return calcolaVentilatore(d);
}

// The recovery's kind in the work (1..4) as the exchanger's.
TipoScambiatore scambiatore(std::uint8_t recTipo) {
    return static_cast<TipoScambiatore>(std::clamp<int>(recTipo - 1, 0, NumTipiScambiatore - 1));
}

// The recovery fully bypassed: the fresh air leaves as it came.
EsitoRecupero bypassato(const DatiRecupero& d) {
    EsitoRecupero e;
    e.ok = true;
    e.mandata = d.esterna;
    e.preriscaldata = d.esterna;
    e.espulsione = d.ripresa;
    e.bypass = 1;
    return e;
}

// A winter scheme's need after the recovery: the temperature the fresh air
// may reach before the air it becomes is warmer than the first heater
// leaves it (D, E: the mixture at the heater's outlet; F: the preheater's
// outlet), found by running the scheme without the recovery. None when
// that run does not compute.
std::optional<double> fabbisognoInvernale(const TLavoro& l, const TPunto& ripresa,
                                          const CorsaSchema& corsa) {
    TLavoro w = l;
    w.RecTipo = 0;
    w.VentImmDp = 0;
    w.VentRipDp = 0;
    TracciaDettagli t;
    if (corsa(w, t, nullptr).fermato)
        return std::nullopt;
    const TPunto& c = w.Punti[2];
    const TPunto& d = w.Punti[3];
    if (w.TipoImpianto == 5)
        return c.tbs;
    // The mixture's temperature is the shares' average of A's and the
    // return's.
    const double ra = w.Qimm > 0 ? w.Qrinn / w.Qimm : 0;
    if (!(ra > 0))
        return std::nullopt;
    return (d.tbs - (1 - ra) * ripresa.tbs) / ra;
}

void preparaRecupero(SezioniUnita& s, const CorsaSchema& corsa, bool modula) {
    const TLavoro& l = s.dati;
    DatiRecupero& d = s.datiRecupero;
    d.tipo = scambiatore(l.RecTipo);
    d.etaT = l.RecEtaT;
    d.etaX = d.tipo == TipoScambiatore::RuotaEntalpica ? l.RecEtaX : 0;
    d.qmEsterna = d.qmRipresa = 1; // balanced: the ratios hold at any flow
    d.esterna = {s.esterna.tbs, s.esterna.x};
    d.ripresa = {s.ripresa.tbs, s.ripresa.x};
    d.gelo = static_cast<ProtezioneGelo>(l.RecAntigelo);
    if (l.flgRecBypass == 1)
        d.setpointBypass = l.RecBypassT;
    if (estivo(l)) {
        // In summer the recovery works only when it lowers the coil's load:
        // fresh air warmer (enthalpy wheel: of higher enthalpy) than the
        // extract.
        s.recuperoAttivo = d.tipo == TipoScambiatore::RuotaEntalpica
                               ? s.esterna.h > s.ripresa.h
                               : s.esterna.tbs > s.ripresa.tbs;
    } else {
        // In winter it heats, modulated by its bypass (`modula`) so that
        // the fresh air never gets warmer than the scheme needs.
        s.recuperoAttivo = s.esterna.tbs < s.ripresa.tbs;
        if (s.recuperoAttivo && modula)
            if (const std::optional<double> t = fabbisognoInvernale(l, s.ripresa, corsa))
                d.setpointBypass = d.setpointBypass ? std::min(*d.setpointBypass, *t) : *t;
    }
    s.rec = s.recuperoAttivo ? calcolaRecupero(d) : bypassato(d);
}

// The inputs a run takes: the outdoor air after the recovery, and the
// supply fan's heat as a sensible load at a supply colder by its rise (the
// room, fed at the typed supply, sees the same loads).
TLavoro preparati(const SezioniUnita& s, double qm) {
    TLavoro w = s.dati;
    if (s.recupero && s.recuperoAttivo) {
        TPunto a;
        puntoDaTbsX(a, s.rec.mandata.t, s.rec.mandata.x);
        w.tbsEst = a.tbs;
        w.UREst = a.UR;
    }
    if (s.ventImm) {
        const double q = s.dhImm * qm / 1000.0; // kW
        w.Csens = estivo(w) ? w.Csens + q : w.Csens - q;
        w.tbsImm = TbsdaXH(s.xImm, HdaTbsX(w.tbsImm, s.xImm) - s.dhImm);
    }
    return w;
}

// The inputs the run was given in place of the typed ones (outdoor air,
// sensible load, supply temperature) back as typed in `dati`, with the
// loads' figures that follow from them.
void comeDigitati(TLavoro& l, const TLavoro& dati) {
    l.tbsEst = dati.tbsEst;
    l.UREst = dati.UREst;
    l.tbsImm = dati.tbsImm;
    l.Csens = dati.Csens;
    l.Ctot = l.Csens + l.Clat;
    l.CsenCtot = l.Ctot != 0 ? l.Csens / l.Ctot : 0;
}

void riga(TracciaDettagli& t, const char* etichetta, double v, int decimali = 2) {
    t.riga(etichetta, v, decimali);
}

void tracciaSezioni(TracciaDettagli& t, const SezioniUnita& s) {
    t.testo("Sezioni dell'unita'");
    if (s.ventRip) {
        riga(t, "Ventilatore di ripresa dt= ", s.ripresa.tbs - s.ambiente.tbs, 3);
        riga(t, "tbs ripresa= ", s.ripresa.tbs, 3);
    }
    if (s.recupero) {
        riga(t, "Recupero bypass= ", s.rec.bypass, 4);
        riga(t, "Recupero tbs uscita= ", s.rec.mandata.t, 3);
        riga(t, "Recupero x uscita= ", s.rec.mandata.x * 1000.0, 3);
        riga(t, "Recupero tbs espulsione= ", s.rec.espulsione.t, 3);
    }
    if (s.ventImm)
        riga(t, "Ventilatore di mandata dh= ", s.dhImm, 3);
}

} // namespace

bool haSezioni(const TLavoro& l) {
    return l.TipoImpianto <= 5 && (l.RecTipo > 0 || l.VentImmDp > 0 || l.VentRipDp > 0);
}

int puntoImmissione(int tipoImpianto) {
    switch (tipoImpianto) {
    case 0:
    case 2:
        return 4;
    case 1:
        return 3;
    default:
        return 5;
    }
}

EsitoImpianto conSezioni(TLavoro& l, TracciaDettagli& traccia, const CorsaSchema& corsa) {
    if (!haSezioni(l))
        return corsa(l, traccia, nullptr);
    SezioniUnita s;
    s.dati = l;
    puntoDaTbsUR(s.esterna, l.tbsEst, l.UREst / 100.0);
    puntoDaTbsUR(s.ambiente, l.tbsInt, l.URInt / 100.0);
    s.recupero = l.RecTipo > 0;
    s.ventImm = l.VentImmDp > 0;
    s.ventRip = l.VentRipDp > 0;
    s.ripresa = s.ambiente;
    // A fan that cannot be computed stops the run before any of it.
    const auto fermaVentilatore = [&](int codice, const std::string& errore) {
        l.CodiceErrore = static_cast<std::uint16_t>(codice);
        traccia.svuota();
        traccia.testo(("Ventilatore: " + errore).c_str());
        traccia.errore(codice);
        return EsitoImpianto{codice, true, {}};
    };
    if (s.ventImm) {
        const EsitoVentilatore v =
            ventilatore(l.VentImmDp, l.VentImmEta, l.VentImmMotore == 1, s.ambiente, 1.0);
        if (!v.ok)
            return fermaVentilatore(CodiceVentilatoreMandata, v.errore);
    }
    if (s.ventRip) {
        // Its rise does not depend on the flow: per kg/s of dry air.
        const EsitoVentilatore v =
            ventilatore(l.VentRipDp, l.VentRipEta, l.VentRipMotore == 1, s.ambiente, 1.0);
        if (!v.ok)
            return fermaVentilatore(CodiceVentilatoreRipresa, v.errore);
        s.dhRip = v.caloreAria;
        puntoDaTbsX(s.ripresa, TbsdaXH(s.ambiente.x, s.ambiente.h + s.dhRip), s.ambiente.x);
    }
    const auto rifiutato = [&] {
        l.CodiceErrore = CodiceRecupero;
        traccia.svuota();
        traccia.testo(("Recupero di calore: " + s.rec.errore).c_str());
        traccia.errore(CodiceRecupero);
        return EsitoImpianto{CodiceRecupero, true, {}};
    };
    if (s.recupero) {
        preparaRecupero(s, corsa, false);
        if (!s.rec.ok)
            return rifiutato();
    }
    // The supply fan's heat per kg/s of dry air at its inlet.
    const auto caloreImm = [&](const TPunto& p) {
        return s.ventImm
                   ? ventilatore(l.VentImmDp, l.VentImmEta, l.VentImmMotore == 1, p, 1.0).caloreAria
                   : 0.0;
    };
    EsitoImpianto e;
    TLavoro w;
    TracciaDettagli t;
    // The supply fan changes what the coils do, not the supply: its state
    // and flow are those of the run without the fan. So one run without it
    // gives the fan's inlet (the supply less the fan's rise, the rise taken
    // at that inlet) and the flow, and one run with the fan's heat in the
    // load at the colder supply gives the coils.
    const auto esegui = [&] {
        SezioniUnita senza = s;
        senza.ventImm = false;
        // Only its supply and flow are wanted when the fan follows.
        senza.completa = !s.ventImm;
        w = preparati(senza, 0);
        t = TracciaDettagli{};
        e = corsa(w, t, s.ventImm ? &senza : &s);
        if (!s.ventImm || e.fermato || !(w.Qimm > 0) || !std::isfinite(w.Qimm))
            return;
        const TPunto sup = w.Punti[static_cast<std::size_t>(puntoImmissione(w.TipoImpianto) - 1)];
        TPunto fan = sup;
        double dh = caloreImm(fan);
        for (int i = 0; i < MaxCorse; ++i) {
            puntoDaTbsX(fan, TbsdaXH(sup.x, sup.h - dh), sup.x);
            const double prossimo = caloreImm(fan);
            const bool fermo = std::fabs(prossimo - dh) <= Tolleranza * std::max(1.0, dh);
            dh = prossimo;
            if (fermo)
                break;
        }
        s.dhImm = dh;
        s.xImm = sup.x;
        s.portata = w.Qimm;
        w = preparati(s, s.portata);
        t = TracciaDettagli{};
        e = corsa(w, t, &s);
    };
    esegui();
    // A winter recovery that gave the fresh air more than the scheme needs
    // (F's preheater would cool: 411; a heater with a negative power) is
    // modulated by its bypass and the scheme run again.
    if (s.recupero && s.recuperoAttivo && !estivo(l)) {
        bool troppo = e.fermato && e.codice == 411;
        for (int k = 1; k <= w.NumTrattamenti && !e.fermato; ++k) {
            const TTrattamento& tr = w.Trattamenti[static_cast<std::size_t>(k - 1)];
            troppo = troppo || (tr.Tipo == TipoRiscaldamento && tr.Reale == 1 && tr.Qtot < 0);
        }
        if (troppo) {
            preparaRecupero(s, corsa, true);
            if (!s.rec.ok)
                return rifiutato();
            esegui();
        }
    }
    // A run that stopped keeps the inputs as typed too.
    comeDigitati(w, l);
    l = w;
    traccia.svuota();
    tracciaSezioni(traccia, s);
    traccia.aggiungi(t);
    return e;
}

void completaSezioni(ContestoImpianto& c, const SezioniUnita& s) {
    if (!s.completa)
        return;
    TLavoro& l = c.l;
    const TLavoro& d = s.dati;
    const double qm = l.Qimm;
    const double qEst = portataEsterna(l);
    const int nScheme = l.NumPunti;
    const int nTratti = l.NumTrattamenti;
    const int sImm = puntoImmissione(l.TipoImpianto);

    // The next letters after the scheme's.
    char lettera = 'A';
    for (int i = 1; i <= nScheme; ++i) {
        const TPunto& p = c.punto(i);
        if (p.Nome.size() == 1 && p.Nome.testo()[0] >= lettera)
            lettera = static_cast<char>(p.Nome.testo()[0] + 1);
    }
    // A label above (the scheme's default), or below for a point that
    // sits beside the one it comes from (a fan's rise is a kelvin or two).
    const auto nuovoPunto = [&](const TPunto& stato, double portata, bool sotto = false) {
        const int i = ++l.NumPunti;
        TPunto& p = c.punto(i);
        p = TPunto{};
        puntoDaTbsX(p, stato.tbs, stato.x);
        const char nome[2] = {lettera++, '\0'};
        impostaPunto(p, nome, sotto ? 60 : -25, sotto ? 8 : -25, 0);
        p.qm = portata;
        c.mostra(p);
        return i;
    };
    const auto ritarga = [&](int da, int a, auto&& quale) {
        for (int k = 1; k <= nTratti; ++k) {
            TTrattamento& t = c.tratto(k);
            if (!quale(t))
                continue;
            if (t.Punto1 == da)
                t.Punto1 = a;
            if (t.Punto2 == da)
                t.Punto2 = a;
        }
    };

    // The supply fan: the scheme's supply slot takes the air after the fan,
    // the coil (or heater, or humidifier) before it ends at its inlet.
    int nImm = 0;
    EsitoVentilatore imm;
    if (s.ventImm) {
        const TPunto coil = c.punto(sImm);
        imm = ventilatore(d.VentImmDp, d.VentImmEta, d.VentImmMotore == 1, coil, qm);
        nImm = nuovoPunto(coil, qm, true);
        TPunto& sup = c.punto(sImm);
        const auto nome = sup.Nome;
        const auto maniglia = sup.Maniglia;
        puntoDaTbsX(sup, imm.tUscita, imm.xUscita);
        sup.Nome = nome;
        sup.Maniglia = maniglia;
        sup.qm = qm;
        c.mostra(sup);
        ritarga(sImm, nImm, [](const TTrattamento& t) {
            const bool estensione = t.Tipo == TipoUnione && t.Colore == 0x0000FF;
            return t.Tipo == TipoBatteriaFredda || t.Tipo == TipoRiscaldamento ||
                   t.Tipo == TipoUmidificazione || t.Tipo == TipoUmidificazioneVapore || estensione;
        });
    }

    // The return fan's outlet: the air the mixing took.
    int nRip = 0;
    EsitoVentilatore rip;
    if (s.ventRip) {
        // The room the run reached (the design's, or where a part-load
        // mode let it float) after the fan.
        const TPunto b = c.punto(2);
        rip = ventilatore(d.VentRipDp, d.VentRipEta, d.VentRipMotore == 1, b, qm);
        TPunto uscita;
        puntoDaTbsX(uscita, TbsdaXH(b.x, b.h + s.dhRip), b.x);
        nRip = nuovoPunto(uscita, qm, true);
        ritarga(2, nRip, [](const TTrattamento& t) { return t.Tipo == TipoMiscela; });
    }

    // The recovery: A back to the outdoor air, its outlet a point of its own.
    int nRec = 0, nEsp = 0;
    EsitoRecupero rec;
    if (s.recupero) {
        // At balanced flows the states do not depend on the flow: the
        // powers and the condensate found per kg/s scale with it.
        rec = s.rec;
        rec.potenzaSensibile *= qEst;
        rec.potenzaTotale *= qEst;
        rec.condensa *= qEst;
        rec.condensaEsterna *= qEst;
        rec.condensaEspulsione *= qEst;
        rec.potenzaPreriscaldamento *= qEst;
        TPunto& a = c.punto(1);
        const TPunto uscita = a;
        nRec = nuovoPunto(uscita, qEst);
        c.punto(nRec).Quota = uscita.Quota;
        TPunto stato;
        puntoDaTbsX(stato, rec.espulsione.t, rec.espulsione.x);
        nEsp = nuovoPunto(stato, qEst);
        // Slot 1 is the outdoor air again, with its flow, share and label.
        const auto nome = a.Nome;
        const auto stampa = a.EtichDyStampa, video = a.EtichDyVideo, dx = a.EtichDx;
        const auto maniglia = a.Maniglia;
        puntoDaTbsX(a, s.esterna.tbs, s.esterna.x);
        a.Nome = nome;
        a.EtichDyStampa = stampa;
        a.EtichDyVideo = video;
        a.EtichDx = dx;
        a.Maniglia = maniglia;
        a.qm = uscita.qm;
        a.Quota = uscita.Quota;
        c.mostra(a);
        ritarga(1, nRec, [](const TTrattamento& t) { return t.Tipo != TipoUnione; });
    }

    const auto nuovoTratto = [&](int p1, int p2, const char* etichetta, std::uint8_t tipo) {
        const int k = ++l.NumTrattamenti;
        TTrattamento& t = c.tratto(k);
        t = TTrattamento{};
        impostaTratto(t, p1, p2, LineaTratto::Piena, etichetta, tipo, 1);
        c.linea(c.punto(p1), c.punto(p2));
        return k;
    };
    const auto ingresso = [](TDatiTrattamento& dt, const TPunto& p) {
        dt.tbs1 = p.tbs;
        dt.UR1 = p.UR;
    };
    if (s.recupero) {
        const int k = nuovoTratto(1, nRec, "Recupero di calore", TipoRecupero);
        TTrattamento& t = c.tratto(k);
        t.Punto3 = nRip ? nRip : 2;
        t.Punto4 = nEsp;
        TDatiTrattamento& dt = t.Dati;
        ingresso(dt, c.punto(1));
        const TPunto& r = c.punto(t.Punto3);
        dt.tbs2 = r.tbs;
        dt.UR2 = r.UR;
        dt.portata = qEst;
        dt.qimm = qEst;
        dt.S = d.RecEtaT;
        dt.T = s.datiRecupero.etaX;
        dt.bypassAttivo = d.flgRecBypass;
        dt.ts = d.RecBypassT;
        dt.tipoScambiatore = static_cast<std::uint8_t>(s.datiRecupero.tipo);
        dt.protezioneGelo = d.RecAntigelo;
        dt.Nome4.assegna(c.punto(nEsp).Nome.testo());
        scriviRisultati(t, rec);
    }
    const auto tratVentilatore = [&](int p1, int p2, const char* etichetta, double dp, double eta,
                                     std::uint8_t motore, const EsitoVentilatore& v) {
        const int k = nuovoTratto(p1, p2, etichetta, TipoVentilatore);
        TTrattamento& t = c.tratto(k);
        TDatiTrattamento& dt = t.Dati;
        ingresso(dt, c.punto(p1));
        dt.portata = qm;
        dt.S = dp;
        dt.T = eta;
        dt.motoreFuoriFlusso = motore == 1 ? 0 : 1;
        dt.fsDato = 0.9;
        scriviRisultati(t, v);
    };
    if (s.ventRip)
        tratVentilatore(2, nRip, "Ventilatore di ripresa", d.VentRipDp, d.VentRipEta,
                        d.VentRipMotore, rip);
    if (s.ventImm)
        tratVentilatore(nImm, sImm, "Ventilatore di mandata", d.VentImmDp, d.VentImmEta,
                        d.VentImmMotore, imm);

    comeDigitati(l, d);
    riassumiTrattamenti(l);
}

} // namespace tarvelo
