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
             // Status menu, quit question and software updates.
             {"Open Quillbrook", "Abrir Quillbrook"},
             {"Settings\u2026", "Ajustes\u2026"},
             {"Guided setup\u2026", "Configuraci\u00f3n guiada\u2026"},
             {"Check for Updates\u2026", "Buscar actualizaciones\u2026"},
             {"Quit Quillbrook", "Salir de Quillbrook"},
             {"Some changes could not be saved", "Algunos cambios no se pudieron guardar"},
             {"Quit anyway may lose unsaved changes. Your existing saved files are preserved.",
              "Si sales de todos modos puedes perder cambios sin guardar. Tus archivos guardados se "
              "conservan."},
             {"Keep open", "Mantener abierto"},
             {"Quit anyway", "Salir de todos modos"},
             {"Quillbrook %@ is available.", "Quillbrook %@ est\u00e1 disponible."},
             {"The release page says how to install it. Nothing is downloaded by Quillbrook.",
              "La p\u00e1gina de la versi\u00f3n explica c\u00f3mo instalarla. Quillbrook no descarga nada."},
             {"Open release page", "Abrir la p\u00e1gina de la versi\u00f3n"},
             {"Later", "M\u00e1s tarde"},
             {"The update check failed.", "No se pudo comprobar si hay actualizaciones."},
             {"Quillbrook is up to date.", "Quillbrook est\u00e1 al d\u00eda."},
             {"Software update", "Actualizaci\u00f3n de software"},
             {"Version", "Versi\u00f3n"},
             {"Check for updates automatically", "Buscar actualizaciones autom\u00e1ticamente"},
             {"Checks once a day. Updates are signed and keep your projects and settings.",
              "Comprueba una vez al d\u00eda. Las actualizaciones est\u00e1n firmadas y conservan tus "
              "proyectos y ajustes."},
             {"Check now", "Comprobar ahora"},
             {"Last checked %@", "\u00daltima comprobaci\u00f3n: %@"},
             {"Updates are off in this build",
              "Las actualizaciones est\u00e1n desactivadas en esta versi\u00f3n"},
             {"Development builds have no update feed. Downloaded copies update from the website.",
              "Las versiones de desarrollo no tienen fuente de actualizaciones. Las copias descargadas se "
              "actualizan desde el sitio web."},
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
