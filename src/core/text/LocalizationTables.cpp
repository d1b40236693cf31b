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
             // The panel's tabs and navigation.
             {"AI agents", "Agentes de IA"},
             {"Collapse panel \u00b7 Esc", "Recoger el panel \u00b7 Esc"},
             {"Deployment", "Despliegue"},
             {"Deploys", "Despliegues"},
             {"Focus", "Enfoque"},
             {"Infrastructure", "Infraestructura"},
             {"Issues", "Incidencias"},
             {"Keep panel open", "Mantener el panel abierto"},
             {"Monitoring", "Monitorizaci\u00f3n"},
             {"Notes", "Notas"},
             {"Overview", "Resumen"},
             {"Payments", "Pagos"},
             {"Settings", "Ajustes"},
             {"Tools", "Herramientas"},
             {"Unpin panel", "Soltar el panel"},
         }},
    });
    return tables;
}

} // namespace quillbrook
