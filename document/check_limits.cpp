/*
 * Reads the limits of the engineering checks from the [VERIFICHE] section, starting from
 * LimitiVerifiche's defaults. Each entry of tabellaLimiti pairs a key with a pointer to the field
 * it sets and the range that key may hold. leggiLimitiVerifiche walks that table, then checks the
 * min/max pairs, and writes a message to avvisi for every value it refuses.
 */
#include "document/check_limits.h"

#include "document/ini_file.h"
#include "engine/number_parse.h"

#include <sstream>

namespace tarvelo {

const std::vector<VoceLimite>& tabellaLimiti() {
    using L = LimitiVerifiche;
    // A function-local static, built on the first call and shared by every later call.
    static const std::vector<VoceLimite> tabella = {
        {"tsBrina", &L::tsBrina, -30, 10},
        {"tsCautela", &L::tsCautela, -30, 15},
        {"URImmissione", &L::URImmissione, 50, 100},
        {"dtRaffreddamento", &L::dtRaffreddamento, 1, 40},
        {"dtRiscaldamento", &L::dtRiscaldamento, 1, 60},
        {"efficienzaSaturazione", &L::efficienzaSaturazione, 50, 100},
        {"URUscitaUmidificatore", &L::URUscitaUmidificatore, 50, 100},
        {"tGelo", &L::tGelo, -30, 10},
        {"fattoreContattoMin", &L::fattoreContattoMin, 0, 1},
        {"fattoreContattoMax", &L::fattoreContattoMax, 0, 1},
        {"ricambiMin", &L::ricambiMin, 0, 1000},
        {"ricambiMax", &L::ricambiMax, 0, 1000},
        {"fattoreSuperficie", &L::fattoreSuperficie, 0.3, 0.99},
        {"URSuperficie", &L::URSuperficie, 50, 100},
        {"recuperoMinimo", &L::recuperoMinimo, 0, 100},
        {"recuperoMinimoBatterie", &L::recuperoMinimoBatterie, 0, 100},
        {"categoriaSFPMassima", &L::categoriaSFPMassima, 0, 7},
    };
    return tabella;
}

LimitiVerifiche leggiLimitiVerifiche(const IniFile& ini, std::vector<std::string>& avvisi) {
    LimitiVerifiche l;
    for (const VoceLimite& v : tabellaLimiti()) {
        const std::string testo = ini.leggiStringa("VERIFICHE", v.chiave, "");
        // An absent or empty key keeps its default and adds no warning.
        if (testo.empty())
            continue;
        const auto numero = parseNumber(testo);
        // The negated range test also rejects NaN, which fails both comparisons. The warning
        // quotes the text as typed and the value that stays.
        if (!numero || !(*numero >= v.minimo && *numero <= v.massimo)) {
            std::ostringstream m;
            m << "[VERIFICHE] " << v.chiave << "=" << testo << ": non è un numero tra " << v.minimo
              << " e " << v.massimo << ", resta " << l.*v.campo;
            avvisi.push_back(m.str());
            continue;
        }
        l.*v.campo = *numero;
    }
    // A lower limit at or above its upper one leaves no value inside:
    // "fuori dal campo 1,00–0,00".
    const LimitiVerifiche predefiniti;
    const struct {
        const char *basso, *alto;
        double LimitiVerifiche::*min;
        double LimitiVerifiche::*max;
    } coppie[] = {
        {"fattoreContattoMin", "fattoreContattoMax", &LimitiVerifiche::fattoreContattoMin,
         &LimitiVerifiche::fattoreContattoMax},
        {"ricambiMin", "ricambiMax", &LimitiVerifiche::ricambiMin, &LimitiVerifiche::ricambiMax},
    };
    // Runs after every key has been read, so each pair is judged on its final values. Equal values
    // fail too. For example, fattoreContattoMin=0.9 with fattoreContattoMax=0.8 resets both to 0.6
    // and 0.98.
    for (const auto& c : coppie) {
        const double a = l.*c.min, b = l.*c.max;
        if (a < b)
            continue;
        std::ostringstream m;
        m << "[VERIFICHE] " << c.basso << "=" << a << " non è inferiore a " << c.alto << "=" << b
          << ": restano i valori predefiniti " << c.basso << "=" << predefiniti.*c.min << " e "
          << c.alto << "=" << predefiniti.*c.max;
        avvisi.push_back(m.str());
        l.*c.min = predefiniti.*c.min;
        l.*c.max = predefiniti.*c.max;
    }
    return l;
}

} // namespace tarvelo
