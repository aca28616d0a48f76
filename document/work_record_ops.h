// Small operations on the work record that several windows share.
#pragma once

#include "document/work_records.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarvelo {

inline constexpr int EtichSopra = -1; // "etich. sopra"
inline constexpr int EtichSotto = -2; // "etich. sotto"
inline constexpr std::uint8_t NessunaManiglia = 6;

// The drag handle (`Maniglia`) of the first point in use, in index order,
// within 3 pixels of (x, y) on both axes; 6 when none is that close.
std::uint8_t hitTestHandle(const TLavoro& l, int x, int y);

// Places a point's label above (-1) or below (-2); other codes leave the
// offsets as they are.
void setLabelPosition(TPunto& p, int code);

// A new treatment needs up to three more points and two more treatments
// (with its extension line). False: MessaggioTroppiPunti says why.
bool roomForTreatment(const TLavoro& l);

// A renumbering of the points: the new 1-based number of each old one
// (index 1..MaxPunti), 0 for a point dropped. Index 0 is unused.
using MappaPunti = std::array<int, TLavoro::MaxPunti + 1>;

// Only a mixing (kind 0, its mixture), a coil (kind 2, its surface point)
// and a heat recovery (kind 7, its extract inlet) use a third point; the
// other kinds keep a number there that no calculation reads.
bool usaTerzoPunto(const TTrattamento& t);
// Only a heat recovery (kind 7) has a fourth point, its exhaust outlet.
bool usaQuartoPunto(const TTrattamento& t);

// Calls f with each point a treatment takes or gives: its inlet and outlet,
// its third and fourth points where it uses them, and the points linked to
// it (numbers as stored, which may be 0 or out of range).
template <typename F> void perOgniPuntoDi(const TTrattamento& t, F&& f) {
    f(t.Punto1);
    f(t.Punto2);
    if (usaTerzoPunto(t))
        f(t.Punto3);
    if (usaQuartoPunto(t))
        f(t.Punto4);
    for (const std::int32_t c : t.Dati.Collega)
        f(c);
}

// Drops the points of a manual sequence that nothing uses any more: a point
// is used when a treatment computes it or names it (Punto1, Punto2, the
// third point of a mixing or a coil, a link, an imposed flow) or when it is
// among `riservati` (the slots a treatment being entered holds before its
// first computation). The points after move down, every reference follows
// them, and the slots freed at the end are cleared. Returns the mapping
// (identity when nothing was dropped).
MappaPunti compattaPunti(TLavoro& l, std::initializer_list<int> riservati);

// Makes room for a point at slot `posizione` (1-based, at most NumPunti + 1):
// the points from there move up one place, every reference follows them,
// and the slot is left clean and out of use. False, with nothing changed,
// when the work already holds MaxPunti points. `mappa` receives the moves.
bool inserisciPunto(TLavoro& l, int posizione, MappaPunti& mappa);

// The first capital letter A..Z that no point in use bears, leaving out the
// slots in `escludi` (the points being renamed) and counting the names in
// `presi` as borne; empty when every letter is taken.
std::string letteraLibera(const TLavoro& l, std::initializer_list<int> escludi,
                          const std::vector<std::string>& presi);

} // namespace tarvelo

namespace tarvelo {

// True when every input a calculation reads is a finite number: the zone
// data, the input blocks of the treatments and the points in use. A file
// made by hand can hold NaN or infinities, which no check would catch.
bool valoriFiniti(const TLavoro& l);

// The same values, also refused beyond 1e9 in size (no real work holds
// such a number, and drawing it would run off any chart): the first one
// that fails, as "punto 2, tbs = 1e+300", or empty when all are sound.
// Counts, treatment kinds (0..8) and point numbers (0..20, -1 for "none"
// in links and imposed flows) beyond the records are refused the same way
// ("tratto 2, Punto1 = 21"). So are the year's settings out of their
// ranges: UA (W/K) negative, flgRegolazione beyond 1, running hours other
// than 0-0 or 0 <= H1 < H2 <= 24, days other than 0-0 or 1 <= D1 <= D2 <= 7.
std::string valoreNonValido(const TLavoro& l);

// The largest UA a work holds, W/K (the bound of every value above).
inline constexpr double MaxUA = 1e9;

// The same check on one point (named "punto `numero`") or one treatment's
// input block ("tratto `tratto`"), for what a calculation has just written.
std::string valoreNonValido(const TPunto& p, int numero);
std::string valoreNonValido(const TDatiTrattamento& d, int tratto);

// A point a calculation reserved but did not compute: the coil surface
// point placed at the chart's left edge (no name) where the process line
// meets no saturation, or one holding no state of moist air (x below zero,
// no specific volume). Its values are not air states: outputs show none.
bool statoNonCalcolato(const TLavoro& l, const TPunto& p);

// A point a calculation computed whose state lies past the range of the
// moist-air relations (tbs -100 ... 200 °C, x 0 ... 1 kg/kg): loads far too
// large for the flow carry a scheme there with finite numbers.
bool fuoriCampoAriaUmida(const TLavoro& l, const TPunto& p);

} // namespace tarvelo
