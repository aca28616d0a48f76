/*
 * Builds the text of a work's results report and writes it to a file. There is one block for each
 * treatment marked real, with its powers, the flows at its points and its differences. The air
 * changes and any error message follow, with each line ended by CR LF. ScriviRisult writes the
 * text byte for byte.
 */
#include "treatments/risult_log.h"

#include "document/error_messages.h"
#include "engine/decimal_text.h"
#include "engine/text.h"
#include "treatments/treatment_defaults.h"
#include "treatments/verifiche.h"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr const char* FineRiga = "\r\n";
// A coil's powers are positive when they take heat out of the air.
constexpr const char* Sottratto = "calore sottratto all'aria";

// value:d, the narrowest fixed-point text with d decimals.
std::string n(double v, int d) {
    return FloatToStrFixed(v, 18, d);
}

const TPunto* punto(const TLavoro& l, int i) {
    // Point numbers are 1-based; 0 or any number past MaxPunti gives null.
    return i >= 1 && i <= static_cast<int>(TLavoro::MaxPunti)
               ? &l.Punti[static_cast<std::size_t>(i - 1)]
               : nullptr;
}

void riga(std::string& out, const std::string& testo) {
    out += testo;
    out += FineRiga;
}

void blocco(std::string& out, const TLavoro& l, const TTrattamento& t) {
    switch (t.Tipo) {
    case TipoMiscela:
        riga(out, "--MISCELA--");
        break;
    case TipoRaffreddamento:
        riga(out, "--RAFFREDDAMENTO--");
        // Powers are stored in W and shown in kW with three decimals; qx is stored in kg/s and
        // shown in g/s.
        riga(out, "Qs = " + n(t.Qsen / 1000, 3) + " kW ; " + Sottratto);
        break;
    case TipoBatteriaFredda:
        riga(out, "--RAFF. CON DEUMIDIFICAZIONE--");
        riga(out, "Qs = " + n(t.Qsen / 1000, 3) + " kW ; " + Sottratto);
        riga(out, "Qt = " + n(t.Qtot / 1000, 3) + " kW ; " + Sottratto);
        riga(out, "Qs/Qt = " + n(t.ST, 3));
        riga(out, "qx = " + n(t.qx * 1000, 3) + " g/s");
        riga(out, "dh/dx = " + n(t.dhdx, 3));
        // Only plant type 1 adds the fan's lines to the dehumidifying coil.
        if (l.TipoImpianto == 1) {
            riga(out, "Consen= " + n(t.QsenFan / 1000, 3) + " kW");
            riga(out, "QFAN= " + n(t.QFan / 1000, 3) + " kW");
        }
        // For plant type 6 the contact factor comes from the treatment's own fsDato; otherwise it
        // comes from the work's fs.
        riga(out,
             "fs = " + n(l.TipoImpianto == 6 ? t.Dati.fsDato : l.fs, 3) + " ; fattore di contatto");
        break;
    case TipoRiscaldamento:
        riga(out, "--RISCALDAMENTO--");
        riga(out, "Qs = " + n(t.Qsen / 1000, 3) + " kW ; calore fornito all'aria");
        break;
    case TipoUmidificazione:
    case TipoUmidificazioneVapore:
        riga(out, "--UMIDIFICAZIONE--");
        riga(out, "qx = " + n(t.qx * 1000, 3) + " g/s");
        break;
    case TipoUnione:
        riga(out, "--RETTA CARICHI AMBIENTE--");
        break;
    case TipoRecupero:
        riga(out, "--RECUPERO DI CALORE--");
        riga(out, "Qs = " + n(t.Qsen / 1000, 3) + " kW ; calore recuperato (aria esterna)");
        riga(out, "Qt = " + n(t.Qtot / 1000, 3) + " kW ; calore recuperato (aria esterna)");
        riga(out, "eta t = " + n(t.Prestazione, 3) + " ; rapporto di temperatura raggiunto");
        riga(out, "bypass = " + n(t.Dati.perc1, 1) + " % ; aria esterna attorno al recuperatore");
        // The preheat line appears only when scriviRisultati stored a positive preheat power.
        if (t.Dati.potenza > 0)
            riga(out, "Qpre = " + n(t.Dati.potenza, 3) + " kW ; preriscaldamento antigelo");
        riga(out, "qx = " + n(t.qx * 1000, 3) + " g/s ; condensa");
        break;
    case TipoVentilatore:
        riga(out, "--VENTILATORE--");
        riga(out, "P = " + n(t.Dati.potenza, 3) + " kW ; potenza elettrica");
        riga(out, "Qs = " + n(t.Qsen / 1000, 3) + " kW ; calore fornito all'aria");
        // For a fan, Prestazione holds the SFP, printed with no decimals.
        riga(out, "SFP = " + n(t.Prestazione, 0) + " W/(m3/s) ; categoria SFP " +
                      std::to_string(t.CategoriaSFP) + " (EN 16798-3)");
        break;
    default:
        break;
    }
    const bool recupero = t.Tipo == TipoRecupero;
    // Only the recovery lists its third and fourth points. For the other kinds the 0 makes punto
    // return null, so those entries are skipped.
    for (const int i : {t.Punto1, t.Punto2, recupero ? t.Punto3 : 0, recupero ? t.Punto4 : 0}) {
        const TPunto* p = punto(l, i);
        if (!p)
            continue;
        const std::string nome = p->Nome.testo();
        riga(out, "qm" + nome + "  =" + n(p->qm, 4) + " kg/s  ; portata massica");
        // Mass flow times the point's specific volume, times 3600: 0,5 kg/s at 0,85 m3/kg gives
        // 1530 m3/h.
        riga(out, "qv" + nome + "  =" + n(3600 * p->qm * p->v, 0) +
                      " m3/h  ; portata volumica reale (al volume specifico del punto)");
    }
    // A mixing has no single inlet and outlet, so it gets no dt, dx or dh lines.
    if (t.Tipo != TipoMiscela) {
        riga(out, "dt = " + n(t.dt, 2) + " K");
        riga(out, "dx = " + n(t.dx, 2) + " g/kg");
        riga(out, "dh = " + n(t.dh, 3) + " kJ/kg");
    }
    riga(out, "");
}

} // namespace

std::string testoRisult(const TLavoro& l) {
    std::string out;
    // The stored count is capped at the array size, so a larger count cannot index past the array.
    const int nt = std::min<int>(l.NumTrattamenti, TLavoro::MaxTrattamenti);
    if (l.CodiceErrore == 0 && nt != 0) {
        for (int k = 0; k < nt; ++k) {
            const TTrattamento& t = l.Trattamenti[static_cast<std::size_t>(k)];
            if (t.Reale == 1)
                blocco(out, l, t);
        }
    }
    // The air-change lines need treatments, no error code and a plant type other than 6. The
    // real-volume line also needs a positive value from portataReale.
    if (nt != 0 && l.CodiceErrore == 0 && l.TipoImpianto != 6) {
        riga(out, "qv/vol = " + n(l.QvVol, 3) + " ; n\xB0 ricircoli (aria normale, 0.816 m3/kg)");
        if (const PortataReale q = portataReale(l); q.RicambiReali > 0)
            riga(out, "qv/vol reale = " + n(q.RicambiReali, 3) +
                          " ; n\xB0 ricircoli al volume specifico dell'aria immessa");
    }
    // The message is converted from UTF-8 to CP1252 before it joins the report text.
    if (l.CodiceErrore != 0)
        riga(out, utf8ToCp1252(MessaggioErrore(l)));
    return out;
}

Esito ScriviRisult(const TLavoro& l, const std::string& cartella) {
    const std::string testo = testoRisult(l);
    // The report replaces any earlier file named NomeRisult in the folder.
    return replaceFile(cartella + NomeRisult, std::vector<std::uint8_t>(testo.begin(), testo.end()),
                       Scrittura::Rapporto);
}

} // namespace tarvelo
