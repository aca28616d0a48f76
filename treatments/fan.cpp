#include "treatments/fan.h"

#include "engine/moist_air.h"
#include "treatments/input_range.h"

#include <array>
#include <limits>

namespace tarvelo {

namespace {

constexpr std::array<double, 7> LimitiSfp{300, 500, 750, 1250, 2000, 3000, 4500};

std::string verifica(const DatiVentilatore& d) {
    for (const std::string& m : {
             fuoriCampoSeNon("Prevalenza Δp", d.dp, 0.0, 1.0e6, "Pa"),
             fuoriCampoSeNonPositivo("Rendimento complessivo η", d.eta, 1.0),
             d.motoreNelFlusso ? std::string()
                               : fuoriCampoSeNonPositivo("Rendimento del motore", d.etaMotore, 1.0),
             fuoriCampoSeNonPositivo("Portata", d.qm, 1.0e9, "kg/s"),
             fuoriCampoSeNon("Temperatura", d.t, TemperaturaMinima, TemperaturaMassima, "°C"),
             fuoriCampoSeNon("Umidità x", d.x * 1000.0, 0.0, 1000.0, "g/kg"),
         })
        if (!m.empty())
            return m;
    return {};
}

} // namespace

int categoriaSfp(double sfp) {
    int c = 0;
    while (c < static_cast<int>(LimitiSfp.size()) && sfp > LimitiSfp[static_cast<std::size_t>(c)])
        ++c;
    return c;
}

double limiteCategoriaSfp(int categoria) {
    if (categoria < 0)
        return 0.0;
    if (categoria >= static_cast<int>(LimitiSfp.size()))
        return std::numeric_limits<double>::infinity();
    return LimitiSfp[static_cast<std::size_t>(categoria)];
}

EsitoVentilatore calcolaVentilatore(const DatiVentilatore& d) {
    EsitoVentilatore e;
    e.errore = verifica(d);
    if (!e.errore.empty())
        return e;
    e.ok = true;
    // Specific volume of the moist air per kg of dry air.
    e.qv = d.qm / RhoSecca(d.x, d.t);
    e.potenzaElettrica = e.qv * d.dp / d.eta;
    // All the power ends as heat in the air but the motor's losses when the
    // motor stands outside the stream.
    e.caloreAria = d.motoreNelFlusso ? e.potenzaElettrica : e.potenzaElettrica * d.etaMotore;
    // The engine's own specific heat, so that the outlet's enthalpy is the
    // inlet's plus the heat exactly.
    const double h2 = HdaTbsX(d.t, d.x) + e.caloreAria / d.qm;
    e.xUscita = d.x;
    e.tUscita = TbsdaXH(d.x, h2);
    e.aumentoT = e.tUscita - d.t;
    e.sfp = e.potenzaElettrica / e.qv;
    e.categoriaSfp = categoriaSfp(e.sfp);
    return e;
}

} // namespace tarvelo
