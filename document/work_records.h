// The work document's records. Their layouts are the work file's format:
// every field is read and written at its documented offset by the codec
// below, little-endian; reserved areas are kept as bytes so that whatever a
// file holds there is written back unchanged.
#pragma once

#include "document/chart_header.h"
#include "document/le_bytes.h"
#include "document/pascal_string.h"

#include <array>
#include <cstdint>

namespace tarvelo {

// One air state, 128 bytes.
struct TPunto {
    static constexpr std::size_t Size = 128;

    double tbs = 0, UR = 0, tbu = 0, x = 0, h = 0, v = 0, tdp = 0, rhoSecca = 0, rhoUmida = 0;
    double qm = 0;    // dry-air mass flow, kg/s
    double Quota = 0; // share of a mixture flow, 0..1
    std::uint8_t Marcato = 0;
    std::array<std::uint8_t, 3> riservato89{};
    std::int32_t X = 0, Y = 0; // screen position, pixels
    std::int32_t EtichDx = 0, EtichDyStampa = 0, EtichDyVideo = 0;
    StringaPascal<7> Nome;
    std::uint8_t InUso = 0;
    std::uint8_t Maniglia = 0;
    std::array<std::uint8_t, 6> riservato122{};

    bool operator==(const TPunto&) const = default;
};

// The inputs of a treatment as typed, 232 bytes. The fields serve the
// kinds as their names say; the heat recovery (kind 7) and the fan (kind 8)
// read and write these (bytes that were reserved are zero in older files,
// which keeps the older kinds as they were):
//   kind 7: tbs1, UR1 fresh-air inlet (°C, %); tbs2, UR2 extract inlet;
//           portata fresh dry air, qimm extract dry air (kg/s); S ηt and
//           T ηx (0..1, EN 308, balanced flows); ts the bypass set-point
//           (°C, read when bypassAttivo is 1); tipoScambiatore,
//           protezioneGelo; Nome4 the exhaust's name. Results: perc1 the share of fresh air
//           bypassed
//           (%), potenza the preheat (kW).
//   kind 8: tbs1, UR1 inlet; portata dry air (kg/s); S Δp (Pa); T overall
//           efficiency (0..1); fsDato motor efficiency (0..1, read when
//           motoreFuoriFlusso is 1). Results: tbs2 the outlet (°C),
//           potenza the electric power (kW).
//   kind 4: modoUmidificazione 1 sets the outlet by the saturation
//           efficiency fsDato (0..1) in place of x2 (tbs2, g/kg), which
//           then receives the outlet's x.
struct TDatiTrattamento {
    static constexpr std::size_t Size = 232;

    double tbs1 = 0, UR1 = 0;
    std::array<std::uint8_t, 8> riservato16{};
    double tbs2 = 0, UR2 = 0;
    std::uint8_t riservato40 = 0;
    StringaPascal<3> Nome1, Nome2, Nome3;
    std::array<std::uint8_t, 3> riservato53{};
    std::array<std::int32_t, 3> PosEtich{}; // -1 above, -2 below
    std::array<std::int32_t, 3> Collega{};  // point reused, -1 none
    std::uint8_t umPortata = 0;
    std::uint8_t modoMiscela = 0;
    std::array<std::uint8_t, 6> riservato82{};
    double perc1 = 0, perc2 = 0, port1 = 0, port2 = 0, port3 = 0;
    std::uint8_t modoPotenza = 0;
    std::uint8_t tipoScambiatore = 0;   // kind 7: 0 plate, 1 run-around, 2 wheel, 3 enthalpy
    std::uint8_t protezioneGelo = 0;    // kind 7: 0 none, 1 preheat, 2 bypass
    std::uint8_t bypassAttivo = 0;      // kind 7: 1 the bypass holds the outlet at ts
    std::uint8_t motoreFuoriFlusso = 0; // kind 8: 1 the motor's losses do not reach the air
    std::array<std::uint8_t, 3> riservato133{};
    double portata = 0, potenza = 0;
    std::uint8_t vapore = 0;
    std::uint8_t modoUmidificazione = 0; // kind 4: 0 outlet x given, 1 saturation efficiency
    StringaPascal<3> Nome4;              // kind 7: the exhaust outlet's name
    std::array<std::uint8_t, 2> riservato158{};
    double tMezzo = 0;
    std::uint8_t modoBatteria = 0;
    std::array<std::uint8_t, 7> riservato169{};
    double S = 0, T = 0, qimm = 0, ts = 0, fsDato = 0, L = 0;
    std::uint8_t posLista = 0;
    std::array<std::uint8_t, 3> riservato225{};
    std::int32_t PuntoPortata = 0;

    bool operator==(const TDatiTrattamento&) const = default;
};

// One treatment, 728 bytes. The heat recovery (kind 7) keeps its exhaust
// outlet in Punto4 (fresh in Punto1, fresh out Punto2, extract in Punto3),
// the preheated fresh air in PuntoAux1 and its condensate in qx (kg/s).
struct TTrattamento {
    static constexpr std::size_t Size = 728;

    std::int32_t Punto1 = 0, Punto2 = 0, Punto3 = 0;
    std::int32_t Colore = 0; // Windows colour value, red in the low byte
    std::uint8_t Stile0 = 0, Spessore = 0, StilePenna = 0;
    std::int32_t Punto4 = 0;   // kind 7: the exhaust outlet
    std::uint8_t Ghiaccio = 0; // kind 7: 1 the exhaust leaves saturated below 0 °C
    TDatiTrattamento Dati;
    TPunto PuntoAux1, PuntoAux2;
    double Qtot = 0, Qsen = 0; // kind 7 recovered (fresh side), kind 8 heat to the air; W
    double Prestazione = 0;    // kind 7 the ratio ηt reached, kind 8 the SFP (W/(m³/s))
    double ST = 0, dx = 0, qx = 0, dt = 0, dh = 0, dhdx = 0, dhSen = 0, dhTot = 0;
    double QsenFan = 0, QFan = 0;
    std::uint16_t Errore = 0;
    std::uint8_t CategoriaSFP = 0; // kind 8: 0..7 of EN 16798-3
    std::array<std::uint8_t, 5> riservato619{};
    double STcoil = 0, t0 = 0;
    std::uint8_t Reale = 0, Estensione = 0, Visibile = 0;
    StringaPascal<80> Etichetta;
    std::uint8_t Tipo = 0;
    std::array<std::uint8_t, 3> riservato725{};

    bool operator==(const TTrattamento&) const = default;
};

// The work record, 12064 bytes.
struct TLavoro {
    static constexpr std::size_t Size = 12064;
    static constexpr std::size_t MaxPunti = 20;
    static constexpr std::size_t MaxTrattamenti = 11;

    StringaPascal<255> Descrizione;
    double tbsInt = 0, URInt = 0, tbsEst = 0, UREst = 0, tbsImm = 0, tH2O = 0;
    double Csens = 0, Clat = 0, Cx = 0, Ctot = 0, CsenCtot = 0;
    double riservato344 = 0;
    double Volume = 0, Qrinn = 0, Qimm = 0, tSup = 0;
    double riservato384 = 0; // the samples store 0.88
    double URD = 0;
    std::uint8_t flgCx = 0, flgQimm = 0, umQrinn = 0, umQimm = 0;
    std::int16_t riservato404 = 0;
    std::array<std::uint8_t, 2> riservato406{};
    double xPick = 0;
    std::uint8_t flgXPick = 0;
    std::array<std::uint8_t, 7> riservato417{};
    std::uint8_t NumPunti = 0;
    std::array<std::uint8_t, 7> riservato425{};
    std::array<TPunto, MaxPunti> Punti{};
    std::uint8_t NumTrattamenti = 0;
    std::uint8_t TipoImpianto = 0;
    std::array<std::uint8_t, 6> riservato2994{};
    std::array<TTrattamento, MaxTrattamenti> Trattamenti{};
    // The year's settings of a plant work, in what were reserved zeros (an
    // older file reads as: fixed loads, design calculation, every hour).
    double UA = 0;                                 // W/K: the zone's load per kelvin of outdoor air
    std::uint8_t flgRegolazione = 0;               // 1: part-load control where the design fails
    std::uint8_t oraInizio = 0, oraFine = 0;       // running hours H1-H2; 0-0 every hour
    std::uint8_t giornoInizio = 0, giornoFine = 0; // days 1 Mon..7 Sun; 0-0 every day
    // The unit's heat recovery and fans, in what were reserved zeros too
    // (an older file reads as: no recovery, no fans).
    std::uint8_t RecTipo = 0;       // 11021: 0 none, 1 plate, 2 run-around, 3 wheel, 4 enthalpy wheel
    std::uint8_t RecAntigelo = 0;   // 11022: frost protection, 0 none, 1 preheat, 2 bypass
    std::uint8_t flgRecBypass = 0;  // 11023: 1 the bypass holds the fresh air at RecBypassT
    std::uint8_t VentImmMotore = 0; // 11024: 1 the supply fan's motor is in the air stream
    std::uint8_t VentRipMotore = 0; // 11025: the same for the return fan
    double RecEtaT = 0;             // 11026: EN 308 temperature ratio, 0..1
    double RecEtaX = 0;             // 11034: EN 308 humidity ratio (enthalpy wheel), 0..1
    double RecBypassT = 0;          // 11042: bypass set-point, °C
    double VentImmDp = 0;           // 11050: supply fan pressure rise, Pa (0: no fan)
    double VentImmEta = 0;          // 11058: its overall efficiency, 0..1
    double VentRipDp = 0;           // 11066: return fan pressure rise, Pa (0: no fan)
    double VentRipEta = 0;          // 11074: its overall efficiency, 0..1
    std::array<std::uint8_t, 182> riservato11082{};
    StringaPascal<255> TitoloSequenza;
    std::array<std::uint8_t, 8> riservato11520{};
    double Qv = 0, QvVol = 0, fs = 0, Regolabilita = 0, DtRiscaldamento = 0;
    TTestataChart TestataChart;
    std::int16_t CodiceChart = 0;
    std::uint16_t CodiceErrore = 0;
    std::array<std::uint8_t, 4> riservato12060{};

    bool operator==(const TLavoro&) const = default;
};

// The document header, 2098 bytes.
struct TTestataLavoro {
    static constexpr std::size_t Size = 2098;

    StringaPascal<7> Firma; // "TRV~" and three digits of format version
    StringaPascal<255> Progetto;
    StringaPascal<255> PiePagina;
    StringaPascal<3> NumFoglio;
    std::array<StringaPascal<80>, 7> righeRiservate{};
    std::uint8_t riservato1091 = 0;
    std::uint16_t CalcoliValidi = 0;
    std::array<std::uint8_t, 2> riservato1094{};
    std::uint8_t SenzaNome = 0;
    std::uint8_t UmStampa = 0;
    std::array<std::uint8_t, 1000> riservato1098{};

    bool operator==(const TTestataLavoro&) const = default;
};

// Offsets of the repeated parts of the work record.
constexpr std::size_t offsetPunto(std::size_t i) {
    return 432 + TPunto::Size * (i - 1);
}
constexpr std::size_t offsetTrattamento(std::size_t k) {
    return 3000 + TTrattamento::Size * (k - 1);
}

void decode(bytes::ConstImage in, TPunto& p);
void encode(const TPunto& p, bytes::Image out);
void decode(bytes::ConstImage in, TDatiTrattamento& d);
void encode(const TDatiTrattamento& d, bytes::Image out);
void decode(bytes::ConstImage in, TTrattamento& t);
void encode(const TTrattamento& t, bytes::Image out);
void decode(bytes::ConstImage in, TLavoro& l);
void encode(const TLavoro& l, bytes::Image out);
void decode(bytes::ConstImage in, TTestataLavoro& h);
void encode(const TTestataLavoro& h, bytes::Image out);

} // namespace tarvelo
