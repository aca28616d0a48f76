/*
 * Writes the inputs a new treatment starts from, chosen by its kind. A kind above TipoMassimo
 * leaves `d` untouched. Every other kind gets the same reserved fields, names A and B, label
 * positions, links and flow unit. The switch adds the fields of that kind, and the fields it does
 * not name keep their values. Kinds that share a case share their numbers, except where the kind
 * is tested inside the case.
 */
#include "treatments/treatment_defaults.h"

namespace tarvelo {

void impostaDatiDefault(std::uint8_t tipo, TDatiTrattamento& d, std::uint8_t umPortataDef) {
    // `tipo` is unsigned, so this single test rejects every value outside the known kinds before
    // anything is written.
    if (tipo > TipoMassimo)
        return;
    d.riservato16[0] = 0;
    d.riservato40 = 0;
    d.Nome1.assegna("A");
    d.Nome2.assegna("B");
    switch (tipo) {
    case TipoMiscela:
        d.tbs1 = 32;
        d.UR1 = 44;
        d.tbs2 = 25;
        d.UR2 = 50;
        d.Nome3.assegna("C");
        d.modoMiscela = 2;
        d.perc1 = 70;
        d.perc2 = 30;
        d.port1 = 1.2;
        d.port2 = 1.57777;
        d.port3 = 2.77777;
        break;
    case TipoRaffreddamento:
    case TipoRiscaldamento:
        // One case serves both kinds by swapping the ends: cooling goes from 33 °C to 14 °C and
        // heating from 14 °C to 33 °C. Only the inlet has a humidity, because the outlet follows
        // from it.
        d.tbs1 = tipo == TipoRaffreddamento ? 33 : 14;
        d.UR1 = tipo == TipoRaffreddamento ? 19 : 60;
        d.tbs2 = tipo == TipoRaffreddamento ? 14 : 33;
        d.modoPotenza = 0;
        d.portata = 2.7777;
        d.potenza = 10;
        break;
    case TipoUmidificazione:
    case TipoUmidificazioneVapore:
        d.tbs1 = 34.72;
        d.UR1 = 4.67;  // x1, g/kg
        d.tbs2 = 6.78; // x2, g/kg
        d.portata = 2.7777;
        d.vapore = 0;
        d.modoUmidificazione = 0; // the outlet's x as typed
        d.tMezzo = 15;
        break;
    case TipoBatteriaFredda:
    case TipoUnione:
        d.tbs1 = 26.75;
        d.UR1 = 50.76;
        d.tbs2 = 15.5;
        d.UR2 = 8.73; // x2, g/kg
        d.modoBatteria = 0;
        d.posLista = 0;
        d.S = 32;
        d.T = 44;
        d.L = 3.4;
        d.qimm = 2.7777;
        d.ts = 12;
        d.fsDato = 0.85;
        break;
    case TipoRecupero: // winter: outdoor air, room extract, plate at 75 %
        d.tbs1 = -5;
        d.UR1 = 80;
        d.tbs2 = 20;
        d.UR2 = 50;
        d.Nome3.assegna("C");
        d.Nome4.assegna("D");
        d.portata = 1;
        d.qimm = 1;
        d.S = 0.75;
        d.T = 0.65;
        d.ts = 18;
        d.tipoScambiatore = 0;
        d.protezioneGelo = 0;
        d.bypassAttivo = 0;
        break;
    case TipoVentilatore:
        d.tbs1 = 20;
        d.UR1 = 50;
        d.tbs2 = 20;
        d.portata = 1;
        d.S = 600;      // Pa
        d.T = 0.6;      // fan × drive × motor
        d.fsDato = 0.9; // motor
        d.motoreFuoriFlusso = 0;
        break;
    }
    // These are set after the switch, so every kind in range gets -1 in all three slots, whatever
    // the case wrote before.
    d.PosEtich = {-1, -1, -1};
    d.Collega = {-1, -1, -1};
    d.umPortata = umPortataDef;
}

} // namespace tarvelo
