#include "treatments/room_comfort.h"

#include "comfort/comfort_category.h"
#include "comfort/work_comfort.h"
#include "document/error_messages.h"
#include "document/work_record_ops.h"

#include <cmath>

namespace tarvelo {

std::optional<ComfortAmbiente> comfortAmbiente(const TLavoro& l, const ComfortSettings& s) {
    if (l.TipoImpianto <= 5 && l.CodiceErrore != 0)
        return std::nullopt;
    const int n = puntoAmbiente(l);
    if (n < 1 || n > static_cast<int>(TLavoro::MaxPunti))
        return std::nullopt;
    const TPunto& p = l.Punti[static_cast<std::size_t>(n - 1)];
    if (!p.InUso || statoNonCalcolato(l, p))
        return std::nullopt;
    ComfortAmbiente a{n, pointComfort(p, workPressure(l), workConditions(s, l))};
    if (!a.risultato.ok)
        return std::nullopt;
    return a;
}

std::string testoComfort(const ComfortResult& r) {
    return "PMV " + numero(r.pmv, 2) + ", PPD " + numero(r.ppd, 1) + " %, categoria " +
           categoryName(r.category);
}

std::optional<Verifica> verificaComfort(const TLavoro& l, const ComfortSettings& s) {
    const std::optional<ComfortAmbiente> a = comfortAmbiente(l, s);
    if (!a || std::abs(a->risultato.pmv) <= pmvLimit(s.category))
        return std::nullopt;
    const TPunto& p = l.Punti[static_cast<std::size_t>(a->punto - 1)];
    const std::string nome = p.Nome.testo().empty() ? std::to_string(a->punto) : p.Nome.testo();
    const bool caldo = a->risultato.pmv > 0;
    const ComfortConditions c = workConditions(s, l);
    return Verifica{VerComfort, LivelloVerifica::Avviso,
                    "Ambiente (punto " + nome + ") fuori dalla categoria " +
                        categoryName(s.category) +
                        " di comfort (ISO 7730): " + testoComfort(a->risultato) + ", con " +
                        numero(c.met, 1) + " met e " + numero(c.clo, 1) + " clo. " +
                        (caldo ? "Abbassare la temperatura ambiente o l'umidità, o aumentare "
                                 "la velocità dell'aria."
                               : "Alzare la temperatura ambiente o ridurre la velocità "
                                 "dell'aria."),
                    a->punto, 0};
}

std::optional<Verifica> informazioneComfort(const TLavoro& l, const ComfortSettings& s) {
    const std::optional<ComfortAmbiente> a = comfortAmbiente(l, s);
    if (!a || std::abs(a->risultato.pmv) > pmvLimit(s.category))
        return std::nullopt;
    const TPunto& p = l.Punti[static_cast<std::size_t>(a->punto - 1)];
    const std::string nome = p.Nome.testo().empty() ? std::to_string(a->punto) : p.Nome.testo();
    const ComfortConditions c = workConditions(s, l);
    return Verifica{VerComfort, LivelloVerifica::Informazione,
                    "Comfort (ISO 7730) in " + nome + ": " + testoComfort(a->risultato) + ", con " +
                        numero(c.met, 1) + " met e " + numero(c.clo, 1) + " clo.",
                    a->punto, 0};
}

std::vector<Verifica> verificheConComfort(const TLavoro& l, const LimitiVerifiche& limiti,
                                          const ComfortSettings* comfort) {
    std::vector<Verifica> v = verifiche(l, limiti);
    if (comfort)
        if (std::optional<Verifica> c = verificaComfort(l, *comfort))
            v.push_back(std::move(*c));
    return v;
}

} // namespace tarvelo
