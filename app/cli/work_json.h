// A work as the command line's JSON, and a JSON read back into a work.
// Besides the named fields the JSON carries both records' whole images in
// base64 ("_byteTestata", "_byteLavoro"), so that the point and treatment
// slots beyond the counts, the reserved areas and the bytes beyond a text's
// length come back as they were: writing a work and reading it back gives
// the same bytes.
#pragma once

#include "comfort/comfort_settings.h"
#include "document/check_limits.h"
#include "document/work_records.h"
#include "plants/regolazione.h"
#include "plants/suggerimenti.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::cli {

inline constexpr const char* ChiaveByteTestata = "_byteTestata";
inline constexpr const char* ChiaveByteLavoro = "_byteLavoro";
// A work's JSON is some 40 kB; anything beyond this is not one.
inline constexpr std::size_t MaxTestoJson = 4 << 20;

// With `limiti`, the results derived from the work follow its fields:
// "Verifiche" (the engineering checks) and, for a plant, "QvReale" (m³/h)
// and "RicambiReali" (1/h) at the supply's real specific volume, and the
// zone data its scheme does not read ("DatiNonUsati") or computes itself
// ("DatiCalcolati"), by their --set names. With `comfort`, "Comfort":
// {"Punto", "PMV", "PPD", "Categoria"} of the room point, where the work has
// one, and the room's comfort among the checks. With
// `suggerimenti` (a failed plant run), "Suggerimenti": the changes that make
// it compute, each as {"Campo", "Valore", "Messaggio"}, possibly none.
// A plant work with a UA shows it in kW/K ("UA"; the record's image holds
// it); with `regolazione` (a run with part-load control), "Regolazione":
// {"Modo", "tbsAmb", "URAmb"}, the mode and the room reached; a plant work
// with a heat recovery or fans, "Sezioni": their inputs by the names of
// `impianto --set`. Reading a JSON back ignores them.
inline constexpr const char* ChiaviDerivate[] = {
    "Verifiche",     "QvReale", "RicambiReali", "Suggerimenti", "DatiNonUsati",
    "DatiCalcolati", "Comfort", "UA",           "Regolazione",  "Sezioni"};
std::string lavoroJson(const TTestataLavoro& testata, const TLavoro& lavoro,
                       const LimitiVerifiche* limiti = nullptr,
                       const std::vector<Suggerimento>* suggerimenti = nullptr,
                       const ComfortSettings* comfort = nullptr,
                       const EsitoRegolazione* regolazione = nullptr);

// Reads a JSON object over the records given (a new work, usually): first
// the images, when present, then every named field over them. A missing key
// keeps what the records hold; a text equal to the stored one is left as it
// is, with the bytes beyond its length; null for a number keeps the value of
// the image (a number JSON cannot hold) and is refused without one. Returns
// the error, naming the key's path ("Punti[2].tbs: ..."), or an empty string
// when the work was read; on error the records are untouched.
std::string lavoroDaJson(std::string_view testo, TTestataLavoro& testata, TLavoro& lavoro);

} // namespace tarvelo::cli
