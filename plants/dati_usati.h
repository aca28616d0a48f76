// Which of a work's zone data its plant scheme reads. A scheme reads some
// inputs, computes others over what was typed (the supply flow of B, the
// humidity load from the latent load), and leaves the rest as they were:
// outputs must not show those as if they were current.
#pragma once

#include "document/work_records.h"

#include <string_view>
#include <vector>

namespace tarvelo {

enum class UsoDato {
    Dato,      // typed and read by the scheme
    Calcolato, // written by the scheme's run
    NonUsato,  // neither: kept in the work, not current
};

// The zone data by the names `impianto --set` gives them: tbsInt, URInt,
// tbsEst, UREst, Volume, Csens, Clat, Cx, Qrinn, Qimm, tbsImm, tSup, URD,
// tH2O. Manual works and unknown configurations read them all as typed.
UsoDato usoDato(const TLavoro& l, std::string_view nome);

// The names of the zone data, in the order above.
const std::vector<std::string_view>& nomiDatiZona();

// The names whose use is `uso`, in the order above.
std::vector<std::string_view> datiPerUso(const TLavoro& l, UsoDato uso);

} // namespace tarvelo
