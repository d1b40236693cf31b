#include "core/text/LocalizationTables.h"

namespace quillbrook {

// Keep each table sorted by key. Texts mentioning the platform say "the computer" and "the system
// keyring" ("el ordenador", "el llavero del sistema"); shortcuts say Ctrl.
std::shared_ptr<const LocalizationTables> bundledLocalizationTables() {
    static const std::shared_ptr<const LocalizationTables> tables =
        std::make_shared<const LocalizationTables>(LocalizationTables{
            {"es",
             {
                 {"Focus session complete", "Sesión de enfoque completada"},
                 {"Open", "Abrir"},
             }},
        });
    return tables;
}

} // namespace quillbrook
