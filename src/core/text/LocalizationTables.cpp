#include "core/text/LocalizationTables.h"

namespace quillbrook {

// Keep each table sorted by key. Texts mentioning the platform say "the computer" and "the system
// keyring" ("el ordenador", "el llavero del sistema"); shortcuts say Ctrl.
std::shared_ptr<const LocalizationTables> bundledLocalizationTables() {
    static const std::shared_ptr<const LocalizationTables> tables =
        std::make_shared<const LocalizationTables>(LocalizationTables{
            {"es",
             {
                 {"%@ refused to be controlled by Quillbrook. Check the media permissions of the player or of "
                  "its sandbox (Flatpak or Snap).",
                  "%@ no permitió que Quillbrook lo controlara. Revisa los permisos multimedia del reproductor o "
                  "de su entorno aislado (Flatpak o Snap)."},
                 {"Focus session complete", "Sesión de enfoque completada"},
                 {"Next track", "Pista siguiente"},
                 {"Now playing", "Reproduciendo"},
                 {"Open", "Abrir"},
                 {"Pause", "Pausar"},
                 {"Play", "Reproducir"},
                 {"Previous track", "Pista anterior"},
             }},
        });
    return tables;
}

} // namespace quillbrook
