// The refusal of an input of the heat-recovery and fan calculations, in the
// words the windows use: the field, the value as given and the accepted
// range, with the decimal comma.
#pragma once

#include <string>

namespace tarvelo {

// A value as given, up to six significant digits (whole numbers below 1e15
// whole), decimal comma ("1,2", "-0,05", "1000000000", "1,5e+20").
std::string testoValore(double v);

// "<nome> = <valore><unita> fuori campo (<min>–<max><unita>)", or empty when
// min <= v <= max (NaN is out).
std::string fuoriCampoSeNon(const std::string& nome, double v, double min, double max,
                            const std::string& unita = "");

// The same for a quantity that must be above zero: "... fuori campo
// (maggiore di 0, al massimo <max><unita>)".
std::string fuoriCampoSeNonPositivo(const std::string& nome, double v, double max,
                                    const std::string& unita = "");

} // namespace tarvelo
