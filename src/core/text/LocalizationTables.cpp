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
             // GitHub and Vercel connection flows.
             {"%lld open pull requests readable", "%lld pull requests abiertas legibles"},
             {"%lld recent workflow runs readable", "%lld ejecuciones recientes de flujos legibles"},
             {"Add a Vercel access token to read deployments.",
              "A\u00f1ade un token de acceso de Vercel para leer los despliegues."},
             {"Deployments of each project", "Despliegues de cada proyecto"},
             {"Enter the repository as owner/repository, for example torvalds/linux.",
              "Escribe el repositorio como propietario/repositorio, por ejemplo torvalds/linux."},
             {"GitHub denied access. Check the token\u2019s repository permissions and organization policy.",
              "GitHub deneg\u00f3 el acceso. Revisa los permisos del token sobre el repositorio y la "
              "pol\u00edtica "
              "de la organizaci\u00f3n."},
             {"GitHub rejected the token. Check it or disconnect and use a public repository.",
              "GitHub rechaz\u00f3 el token. Rev\u00edsalo o descon\u00e9ctalo y usa un repositorio "
              "p\u00fablico."},
             {"GitHub returned an unexpected response.", "GitHub devolvi\u00f3 una respuesta inesperada."},
             {"GitHub\u2019s rate limit was reached. Wait before refreshing again.",
              "Se alcanz\u00f3 el l\u00edmite de peticiones de GitHub. Espera antes de volver a actualizar."},
             {"Nothing to store for a public repository",
              "Nada que guardar para un repositorio p\u00fablico"},
             {"Private repositories need a fine-grained token with read access.",
              "Los repositorios privados necesitan un token de grano fino con acceso de lectura."},
             {"Projects and token format", "Formato de los proyectos y del token"},
             {"Pull requests still work; CI status stays hidden.",
              "Las pull requests siguen funcionando; el estado de la CI queda oculto."},
             {"Repository access", "Acceso al repositorio"},
             {"Repository and token format", "Formato del repositorio y del token"},
             {"Repository not found or not accessible with this token.",
              "Repositorio no encontrado o no accesible con este token."},
             {"Save to the system keyring", "Guardar en el llavero del sistema"},
             {"Select between 1 and 10 projects.", "Selecciona entre 1 y 10 proyectos."},
             {"Team projects also need the team ID.",
              "Los proyectos de equipo tambi\u00e9n necesitan el ID del equipo."},
             {"The token cannot contain spaces or line breaks.",
              "El token no puede contener espacios ni saltos de l\u00ednea."},
             {"The token cannot read this Vercel project or team. Check its scope.",
              "El token no puede leer este proyecto o equipo de Vercel. Revisa su alcance."},
             {"The workspace could not be saved. Quit and restore your backup before continuing.",
              "No se pudo guardar el espacio de trabajo. Sal y restaura tu copia de seguridad antes de "
              "continuar."},
             {"This token cannot create repositories. Fine-grained tokens need the account permission "
              "Administration: Read and write.",
              "Este token no puede crear repositorios. Los tokens de grano fino necesitan el permiso de "
              "cuenta "
              "Administration: Read and write."},
             {"This token cannot read any repository. Fine-grained tokens list only the repositories you "
              "selected for them.",
              "Este token no puede leer ning\u00fan repositorio. Los tokens de grano fino solo listan los "
              "repositorios que seleccionaste para ellos."},
             {"This token cannot see any project. Check the scope it was created with.",
              "Este token no ve ning\u00fan proyecto. Revisa el alcance con el que se cre\u00f3."},
             {"Token stored for this project only", "Token guardado solo para este proyecto"},
             {"Use up to 100 letters, numbers, hyphens, underscores or dots for the repository name.",
              "Usa hasta 100 letras, n\u00fameros, guiones, guiones bajos o puntos para el nombre del "
              "repositorio."},
             {"Vercel project not found. Check the project and team IDs.",
              "Proyecto de Vercel no encontrado. Revisa los ID del proyecto y del equipo."},
             {"Vercel rejected the token. Disconnect and reconnect with a valid token.",
              "Vercel rechaz\u00f3 el token. Descon\u00e9ctalo y vuelve a conectarlo con un token "
              "v\u00e1lido."},
             {"Vercel returned an unexpected response.", "Vercel devolvi\u00f3 una respuesta inesperada."},
             {"Vercel\u2019s rate limit was reached. Wait before refreshing again.",
              "Se alcanz\u00f3 el l\u00edmite de peticiones de Vercel. Espera antes de volver a actualizar."},
             {"You already have a repository with this name, or GitHub rejected the name.",
              "Ya tienes un repositorio con este nombre, o GitHub rechaz\u00f3 el nombre."},
             {"no token, public access", "sin token, acceso p\u00fablico"},
             {"private", "privado"},
             {"public", "p\u00fablico"},
             {"token provided", "token proporcionado"},
             // Notifications and their permission.
             {"Take a breath. Your next step can wait a moment.",
              "Respira. Tu siguiente paso puede esperar un momento."},
             {"Open Quillbrook to inspect the latest result.",
              "Abre Quillbrook para revisar el \u00faltimo resultado."},
             {"%lld recent failures. Open Quillbrook to inspect them.",
              "%lld fallos recientes. Abre Quillbrook para revisarlos."},
             {"Permission has not been requested", "Todav\u00eda no se ha pedido permiso"},
             {"Allowed by the desktop", "Permitidas por el escritorio"},
             {"No notification service is running on this desktop. Notifications appear once one is running.",
              "No hay ning\u00fan servicio de notificaciones activo en este escritorio. Las notificaciones "
              "aparecer\u00e1n cuando haya uno."},
             {"The desktop's notification service did not answer. Try again in a moment.",
              "El servicio de notificaciones del escritorio no respondi\u00f3. Vuelve a intentarlo en un "
              "momento."},
             {"The desktop's notification service did not accept a notification.",
              "El servicio de notificaciones del escritorio no acept\u00f3 una notificaci\u00f3n."},
         }},
    });
    return tables;
}

} // namespace quillbrook
