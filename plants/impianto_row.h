// The result columns of a plant calculation in a CSV row, shared by
// `impianto --csv` and the climate year (`clima --impianto --csv`): the
// outcome, the work's figures, each point and each listed treatment.
#pragma once

#include "comfort/comfort_settings.h"
#include "document/check_limits.h"
#include "document/work_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The shortest text that reads back as the same double.
void numeroCsv(std::string& out, double v);
// A text cell, quoted when it holds the separator or a quote.
void testoCsv(std::string& out, std::string_view t);

struct ColonneRisultato {
    int punti = 0;
    std::vector<int> trattamenti; // the listed ones (Reale), 0-based
    bool suggerimento = false;
    // With comfort settings, the room judged after the checks (514).
    const ComfortSettings* comfort = nullptr;
};

// The points and listed treatments of `base` as its design lays them out
// (computed at its chart pressure, the thread's Patm given back).
ColonneRisultato colonneRisultato(const TLavoro& base);

// "CodiceErrore,Messaggio,...,Verifiche[,Suggerimento]", no newline.
std::string intestazioneRisultato(const ColonneRisultato& c);

// The cells of a calculated work, no newline.
void risultatoCalcolato(std::string& out, const TLavoro& l, const ColonneRisultato& c,
                        const LimitiVerifiche& limiti);

// The cells of a failed row: the code (none for 0), the message, the rest
// empty but the suggestion. No newline.
void risultatoFallito(std::string& out, int codice, std::string_view messaggio,
                      const ColonneRisultato& c, std::string_view suggerimento = {});

// The cells of a row with no calculation: all empty. No newline.
void risultatoVuoto(std::string& out, const ColonneRisultato& c);

} // namespace tarvelo
