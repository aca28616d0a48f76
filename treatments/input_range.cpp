/*
 * Builds the Italian refusal messages for out-of-range inputs. testoValore formats a number in the
 * classic locale, then swaps each point for a comma. The two checks return an empty string for an
 * accepted value, or a message naming the field, its value and the range.
 */
#include "treatments/input_range.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace tarvelo {

std::string testoValore(double v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    // Whole values below 1e15 print without decimals, so 1000000000 stays whole instead of the
    // default six-digit 1e+09; all other values keep the stream's default format.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        s << std::fixed << std::setprecision(0);
    s << v;
    std::string t = s.str();
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

std::string fuoriCampoSeNon(const std::string& nome, double v, double min, double max,
                            const std::string& unita) {
    if (v >= min && v <= max)
        return {};
    const std::string u = unita.empty() ? "" : " " + unita;
    return nome + " = " + testoValore(v) + u + " fuori campo (" + testoValore(min) + "–" +
           testoValore(max) + u + ")";
}

std::string fuoriCampoSeNonPositivo(const std::string& nome, double v, double max,
                                    const std::string& unita) {
    if (v > 0.0 && v <= max)
        return {};
    const std::string u = unita.empty() ? "" : " " + unita;
    return nome + " = " + testoValore(v) + u + " fuori campo (maggiore di 0, al massimo " +
           testoValore(max) + u + ")";
}

} // namespace tarvelo
