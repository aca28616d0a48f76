#include "plants/dati_usati.h"

namespace tarvelo {

namespace {

using enum UsoDato;

// The fifth row of A (and of D and E) is the supply temperature or the
// supply flow, by the work's toggle.
UsoDato quintaRiga(const TLavoro& l, std::string_view nome, bool portataCalcolata) {
    const bool portata = l.flgQimm == 1;
    if (nome == "Qimm")
        return portata ? Dato : (portataCalcolata ? Calcolato : NonUsato);
    return portata ? NonUsato : Dato; // tbsImm
}

} // namespace

const std::vector<std::string_view>& nomiDatiZona() {
    static const std::vector<std::string_view> nomi = {
        "tbsInt", "URInt", "tbsEst", "UREst",  "Volume", "Csens", "Clat",
        "Cx",     "Qrinn", "Qimm",   "tbsImm", "tSup",   "URD",   "tH2O"};
    return nomi;
}

UsoDato usoDato(const TLavoro& l, std::string_view nome) {
    const int tipo = l.TipoImpianto;
    if (tipo > 5)
        return Dato;
    if (nome == "tbsInt" || nome == "URInt" || nome == "tbsEst" || nome == "UREst" ||
        nome == "Volume" || nome == "Csens")
        return Dato;
    // Every scheme turns a humidity load into its latent load; B, D, E and F
    // also turn a latent load into the humidity load they work with.
    if (nome == "Clat")
        return l.flgCx == 1 ? Calcolato : Dato;
    if (nome == "Cx") {
        if (l.flgCx == 1)
            return Dato;
        return tipo == 0 || tipo == 2 ? NonUsato : Calcolato;
    }
    switch (tipo) {
    case 0: // A
        if (nome == "Qrinn")
            return Dato;
        if (nome == "Qimm" || nome == "tbsImm")
            return quintaRiga(l, nome, true);
        return NonUsato;
    case 1: // B: all outdoor air, supplied at the temperature typed
        if (nome == "Qrinn" || nome == "tbsImm")
            return Dato;
        return nome == "Qimm" ? Calcolato : NonUsato;
    case 2: // C: the coil's surface temperature in the fresh-air row
        if (nome == "tSup")
            return Dato;
        if (nome == "tbsImm")
            return l.Csens == 0 ? Calcolato : Dato; // without a load, the room's
        return nome == "Qimm" ? Calcolato : NonUsato;
    case 3: // D
    case 4: // E
        if (nome == "Qrinn" || nome == "tH2O")
            return Dato;
        if (nome == "Qimm")
            return Dato;
        if (nome == "tbsImm")
            return quintaRiga(l, nome, false);
        return NonUsato;
    default: // F: all outdoor air, D's humidity in the fifth row
        if (nome == "Qrinn" || nome == "URD" || nome == "tH2O")
            return Dato;
        return nome == "Qimm" ? Calcolato : NonUsato;
    }
}

std::vector<std::string_view> datiPerUso(const TLavoro& l, UsoDato uso) {
    std::vector<std::string_view> r;
    for (std::string_view n : nomiDatiZona())
        if (usoDato(l, n) == uso)
            r.push_back(n);
    return r;
}

} // namespace tarvelo
