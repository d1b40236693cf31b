#include "core/text/LocalizationTables.h"

namespace quillbrook {

// The one table of each language; every Spanish text lives here. Texts mentioning the platform
// say "the computer" and "the system keyring" ("el ordenador", "el llavero del sistema");
// shortcuts say Ctrl. Texts are UTF-8.
std::shared_ptr<const LocalizationTables> bundledLocalizationTables() {
    static const std::shared_ptr<const LocalizationTables> tables = std::make_shared<
        const LocalizationTables>(LocalizationTables{
        {"es",
         {
             {"Balance transactions for payments and refunds only. Excludes payouts, transfers and "
              "adjustments. This is not MRR or your account balance. Currencies are never combined.",
              "Solo incluye pagos y devoluciones. Excluye transferencias y ajustes. No es MRR ni el saldo de "
              "tu cuenta. Las monedas nunca se mezclan."},
             {"Focus session complete", "Sesi\u00f3n de enfoque completada"},
             {"Integrations", "Integraciones"},
             {"Refresh", "Actualizar"},
             {"Updated %@", "Actualizado %@"},
             {"Updates paused while the computer is inactive",
              "Actualizaciones en pausa mientras el ordenador est\u00e1 inactivo"},
             {"deployed to production", "desplegado en producci\u00f3n"},
             {"deployment failed", "despliegue fallido"},
             {"deployment in progress", "despliegue en curso"},
             {"preview deployed", "preview desplegada"},
             {"run failed", "ejecuci\u00f3n fallida"},
             {"run in progress", "ejecuci\u00f3n en curso"},
             {"run passed", "ejecuci\u00f3n correcta"},
         }},
    });
    return tables;
}

} // namespace quillbrook
