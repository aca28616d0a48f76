#include "plants/regolazione.h"

namespace tarvelo {

std::string_view nomeModo(ModoRegolazione m) {
    switch (m) {
    case ModoRegolazione::Progetto:
        return "progetto";
    case ModoRegolazione::BatteriaSecco:
        return "batteria a secco";
    case ModoRegolazione::UmidificatoreSpento:
        return "umidificatore spento";
    case ModoRegolazione::PreriscaldamentoSpento:
        return "preriscaldamento spento";
    case ModoRegolazione::RiscaldamentoSpento:
        return "riscaldamento spento";
    case ModoRegolazione::FreeCooling:
        return "free cooling";
    case ModoRegolazione::AmbienteFuoriProgetto:
        return "ambiente fuori progetto";
    }
    return "progetto";
}

// First step: the design calculation only; the modes come with their
// models.
EsitoRegolazione CalcolaImpiantoRegolato(TLavoro& l, TracciaDettagli& traccia) {
    EsitoRegolazione r;
    r.esito = CalcolaImpianto(l, traccia);
    r.tbsAmb = l.tbsInt;
    r.URAmb = l.URInt;
    return r;
}

double caricoSensibile(const TLavoro& progetto, double tbs) {
    const bool estivo = progetto.TipoImpianto <= 2;
    const double dt = estivo ? tbs - progetto.tbsEst : progetto.tbsEst - tbs;
    return progetto.Csens + progetto.UA * dt;
}

} // namespace tarvelo
