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
             {"%@ refused to be controlled by Quillbrook. Check the media permissions of the player or of "
              "its sandbox (Flatpak or Snap).",
              "%@ no permitió que Quillbrook lo controlara. Revisa los permisos multimedia del reproductor o "
              "de su entorno aislado (Flatpak o Snap)."},
             {"Balance transactions for payments and refunds only. Excludes payouts, transfers and "
              "adjustments. This is not MRR or your account balance. Currencies are never combined.",
              "Solo incluye pagos y devoluciones. Excluye transferencias y ajustes. No es MRR ni el saldo de "
              "tu cuenta. Las monedas nunca se mezclan."},
             // The collapsed bar's status words and the attention line.
             {"%lld CI runs need attention", "%lld ejecuciones de CI necesitan atenci\u00f3n"},
             {"A CI run needs attention", "Una ejecuci\u00f3n de CI necesita atenci\u00f3n"},
             {"CI status unavailable", "Estado de CI no disponible"},
             {"Check", "Revisar"},
             {"Connect a project to see its status", "Conecta un proyecto para ver su estado"},
             {"Data is over 10 minutes old", "Los datos tienen m\u00e1s de 10 minutos"},
             {"Done", "Hecho"},
             {"Idle", "Inactivo"},
             {"Latest production deploy needs attention",
              "El \u00faltimo despliegue de producci\u00f3n necesita atenci\u00f3n"},
             {"No failures in the latest fetched results",
              "Sin fallos en los \u00faltimos resultados obtenidos"},
             {"Ready", "Listo"},
             {"Stale", "Antiguo"},
             {"Update failed · check connection", "Error al actualizar · revisa la conexi\u00f3n"},
             {"Focus session complete", "Sesión de enfoque completada"},
             {"Integrations", "Integraciones"},
             {"Next track", "Pista siguiente"},
             {"Now playing", "Reproduciendo"},
             {"Open", "Abrir"},
             {"Pause", "Pausar"},
             {"Play", "Reproducir"},
             {"Previous track", "Pista anterior"},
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
