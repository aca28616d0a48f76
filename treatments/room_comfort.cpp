/*
 * Judges the comfort of a work's room point and turns it into checks. comfortAmbiente computes PMV
 * and PPD at the point and applies the settings' humidity limits. verificaComfort then gives a
 * warning when the room is outside the category, and informazioneComfort gives information when it
 * is inside. Both decide through dentro, so for one work at most one of them returns a value.
 * verificheConComfort appends the warning after the work's other checks.
 */
#include "treatments/room_comfort.h"

#include "comfort/comfort_category.h"
#include "comfort/work_comfort.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"

#include <cmath>

namespace tarvelo {

std::optional<ComfortAmbiente> comfortAmbiente(const TLavoro& l, const ComfortSettings& s) {
    // For plant types up to 5 any error code means no result. Type 6 goes on, and relies on the
    // room point's own state check below.
    if (l.TipoImpianto <= 5 && l.CodiceErrore != 0)
        return std::nullopt;
    const int n = puntoAmbiente(l);
    // puntoAmbiente's number must fall within the point array; 0 or a number past MaxPunti gives
    // nothing.
    if (n < 1 || n > static_cast<int>(TLavoro::MaxPunti))
        return std::nullopt;
    const TPunto& p = l.Punti[static_cast<std::size_t>(n - 1)];
    if (!p.InUso || statoNonCalcolato(l, p))
        return std::nullopt;
    ComfortAmbiente a{n, pointComfort(p, workPressure(l), workConditions(s, l)), {}};
    // A comfort calculation that fails gives nothing rather than a partial result.
    if (!a.risultato.ok)
        return std::nullopt;
    a.umiditaFuori = humidityOutside(p.x, p.UR, s.humidity);
    a.risultato.category = categoryWithin(a.risultato, p.x, p.UR, s.humidity);
    return a;
}

std::string testoComfort(const ComfortResult& r) {
    const std::string categoria = r.category == ComfortCategory::None
                                      ? categoryName(r.category)
                                      : "categoria " + categoryName(r.category);
    return "PMV " + numero(r.pmv, 2) + ", PPD " + numero(r.ppd, 1) + " %, " + categoria;
}

namespace {

bool dentro(const ComfortAmbiente& a, const ComfortSettings& s) {
    // Inside means |PMV| within the category's limit and no humidity complaint. If pmvLimit gave
    // 0,5, a PMV of -0,35 with humidity in the zones would be inside.
    return std::abs(a.risultato.pmv) <= pmvLimit(s.category) && a.umiditaFuori.empty();
}

std::string nomeAmbiente(const TLavoro& l, const ComfortAmbiente& a) {
    const TPunto& p = l.Punti[static_cast<std::size_t>(a.punto - 1)];
    // A point with an empty name is shown by its 1-based number.
    return p.Nome.testo().empty() ? std::to_string(a.punto) : p.Nome.testo();
}

} // namespace

std::optional<Verifica> verificaComfort(const TLavoro& l, const ComfortSettings& s) {
    const std::optional<ComfortAmbiente> a = comfortAmbiente(l, s);
    if (!a || dentro(*a, s))
        return std::nullopt;
    // PMV and humidity are judged apart, so the remedy can address both; the PMV's sign picks the
    // warm or the cool advice.
    const bool pmvFuori = std::abs(a->risultato.pmv) > pmvLimit(s.category);
    const bool caldo = a->risultato.pmv > 0;
    const ComfortConditions c = workConditions(s, l);
    std::string rimedio;
    if (pmvFuori)
        rimedio = caldo ? "Abbassare la temperatura ambiente o l'umidità, o aumentare la "
                          "velocità dell'aria."
                        : "Alzare la temperatura ambiente o ridurre la velocità dell'aria.";
    if (!a->umiditaFuori.empty()) {
        // The humidity advice depends on whether humidityOutside's text contains "sopra"; any
        // other wording gets the humidify advice.
        const bool umido = a->umiditaFuori.find("sopra") != std::string::npos;
        rimedio += std::string(rimedio.empty() ? "" : " ") +
                   (umido ? "Deumidificare di più: UR ambiente più bassa."
                          : "Umidificare: UR ambiente più alta.");
    }
    const std::string umidita =
        a->umiditaFuori.empty() ? "" : a->umiditaFuori + " delle zone di comfort ([COMFORT]); ";
    // The warning carries the room point's number.
    return Verifica{VerComfort, LivelloVerifica::Avviso,
                    "Ambiente (punto " + nomeAmbiente(l, *a) + ") fuori dalla categoria " +
                        categoryName(s.category) + " di comfort (ISO 7730): " + umidita +
                        testoComfort(a->risultato) + ", con " + numero(c.met, 1) + " met e " +
                        numero(c.clo, 1) + " clo. " + rimedio,
                    a->punto, 0};
}

std::optional<Verifica> informazioneComfort(const TLavoro& l, const ComfortSettings& s) {
    const std::optional<ComfortAmbiente> a = comfortAmbiente(l, s);
    if (!a || !dentro(*a, s))
        return std::nullopt;
    const ComfortConditions c = workConditions(s, l);
    return Verifica{VerComfort, LivelloVerifica::Informazione,
                    "Comfort (ISO 7730) in " + nomeAmbiente(l, *a) + ": " +
                        testoComfort(a->risultato) + ", con " + numero(c.met, 1) + " met e " +
                        numero(c.clo, 1) + " clo.",
                    a->punto, 0};
}

std::vector<Verifica> verificheConComfort(const TLavoro& l, const LimitiVerifiche& limiti,
                                          const ComfortSettings* comfort) {
    std::vector<Verifica> v = verifiche(l, limiti);
    // Without comfort settings the list is just the plain checks.
    if (comfort)
        if (std::optional<Verifica> c = verificaComfort(l, *comfort))
            v.push_back(std::move(*c));
    return v;
}

} // namespace tarvelo
