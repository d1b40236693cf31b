#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The project pages: overview, GitHub, deployments and the live site, the category page and the
// GitHub and Vercel connection forms.
std::span<const TextPair> spanishProjectPagesTexts() {
    static const TextPair texts[] = {
        // The GitHub and Vercel connect forms, the GitHub page, the commit map and the connection
        // cards.
        {"Commits \u00b7 last 30 days", "Commits \u00b7 \u00faltimos 30 d\u00edas"},
        {"%lld commits", "%lld commits"},
        {"Less", "Menos"},
        {"More", "M\u00e1s"},
        {"Commit history was not available for this repository.",
         "El historial de commits no estaba disponible para este repositorio."},
        {"Fine-grained token \u00b7 optional for public repositories",
         "Token de acceso detallado \u00b7 opcional para repositorios p\u00fablicos"},
        {"Loading\u2026", "Cargando\u2026"},
        {"Load repositories", "Cargar repositorios"},
        {"%lld repositories this token can read", "%lld repositorios que este token puede leer"},
        {"Filter", "Filtrar"},
        {"Filter repositories", "Filtrar repositorios"},
        {"Folder", "Carpeta"},
        {"Selected repository", "Repositorio seleccionado"},
        {"Repository", "Repositorio"},
        {"owner/repository", "propietario/repositorio"},
        {"Detected from the project folder", "Detectado en la carpeta del proyecto"},
        {"Verifying\u2026", "Verificando\u2026"},
        {"Verify and connect", "Verificar y conectar"},
        {"New repository\u2026", "Nuevo repositorio\u2026"},
        {"Cancel new repository", "Cancelar el nuevo repositorio"},
        {"New repository name", "Nombre del nuevo repositorio"},
        {"my-saas", "mi-saas"},
        {"Visibility", "Visibilidad"},
        {"Private", "Privado"},
        {"Public", "P\u00fablico"},
        {"Creating\u2026", "Creando\u2026"},
        {"Create repository", "Crear repositorio"},
        {"Paste a token first. Creating needs the account permission Administration: Read and write.",
         "Pega primero un token. Para crear hace falta el permiso de cuenta Administration: Read and write."},
        {"Creates an empty repository in your account on GitHub. This is the only change Quillbrook ever "
         "makes on a provider.",
         "Crea un repositorio vac\u00edo en tu cuenta de GitHub. Es el \u00fanico cambio que Quillbrook hace "
         "nunca en un proveedor."},
        {"Created %@ on GitHub. Verify and connect to start watching it.",
         "%@ se cre\u00f3 en GitHub. Verifica y conecta para empezar a seguirlo."},
        {"Verification", "Verificaci\u00f3n"},
        {"Private repositories need read-only access to Metadata, Pull requests and Actions. Nothing is "
         "saved until GitHub confirms the repository is readable.",
         "Los repositorios privados necesitan acceso de solo lectura a Metadata, Pull requests y Actions. No "
         "se guarda nada hasta que GitHub confirma que el repositorio se puede leer."},
        {"The panel stays open while you copy the next value. Esc closes it.",
         "El panel sigue abierto mientras copias el siguiente valor. Esc lo cierra."},
        {"Access token", "Token de acceso"},
        {"Vercel token", "Token de Vercel"},
        {"Load projects", "Cargar proyectos"},
        {"%lld projects this token can read \u00b7 tick every one to watch",
         "%lld proyectos que este token puede leer \u00b7 marca todos los que quieras seguir"},
        {"Add by ID or name", "A\u00f1adir por ID o nombre"},
        {"prj_\u2026 or my-app", "prj_\u2026 o mi-app"},
        {"Team ID \u00b7 team projects only", "ID de equipo \u00b7 solo proyectos de equipo"},
        {"team_\u2026", "team_\u2026"},
        {"Add", "A\u00f1adir"},
        {"Remove", "Quitar"},
        {"Verify and connect %lld project(s)", "Verificar y conectar %lld proyecto(s)"},
        {"Quillbrook only reads deployments, but Vercel tokens are not read-only: scope the token to the "
         "account or team that owns these projects. Nothing is saved until every selected project is "
         "readable.",
         "Quillbrook solo lee despliegues, pero los tokens de Vercel no son de solo lectura: limita el token "
         "a la cuenta o al equipo due\u00f1o de estos proyectos. No se guarda nada hasta que se puedan leer "
         "todos los proyectos seleccionados."},
        {"Enter a Vercel project ID or slug, and optionally a team ID (letters, numbers, - and _).",
         "Escribe el ID o el slug de un proyecto de Vercel y, si hace falta, un ID de equipo (letras, "
         "n\u00fameros, - y _)."},
        {"Connect a repository", "Conectar un repositorio"},
        {"Update connection", "Actualizar la conexi\u00f3n"},
        {"Token", "Token"},
        {"Connection\u2026", "Conexi\u00f3n\u2026"},
        {"Disconnect", "Desconectar"},
        {"Showing previously fetched data.", "Se muestran los datos obtenidos antes."},
        {"No data loaded yet", "A\u00fan no hay datos"},
        {"Waiting for the next scheduled check. You can also press Refresh.",
         "Esperando la pr\u00f3xima comprobaci\u00f3n programada. Tambi\u00e9n puedes pulsar Actualizar."},
        {"Press Refresh, or enable automatic updates in Settings.",
         "Pulsa Actualizar o activa las actualizaciones autom\u00e1ticas en Ajustes."},
        {"Open pull requests", "Pull requests abiertas"},
        {"Recently merged or closed", "Fusionadas o cerradas hace poco"},
        {"Recent CI runs", "Ejecuciones de CI recientes"},
        {"No open pull requests.", "No hay pull requests abiertas."},
        {"New pull requests appear after the next refresh.",
         "Las nuevas pull requests aparecen tras la pr\u00f3xima actualizaci\u00f3n."},
        {"Nothing merged or closed recently.", "Nada fusionado ni cerrado hace poco."},
        {"No workflow runs yet.", "A\u00fan no hay ejecuciones de workflows."},
        {"Runs appear once GitHub Actions has executed a workflow.",
         "Las ejecuciones aparecen cuando GitHub Actions ha ejecutado un workflow."},
        {"Draft", "Borrador"},
        {"Merged", "Fusionada"},
        {"Closed", "Cerrada"},
        {"Workflow", "Workflow"},
        {"Up to 20 open PRs, 10 recent runs and 30 days of commits \u00b7 checked %@",
         "Hasta 20 PR abiertas, 10 ejecuciones recientes y 30 d\u00edas de commits \u00b7 comprobado a las "
         "%@"},
        {"Open pull requests and the latest CI runs",
         "Pull requests abiertas y las \u00faltimas ejecuciones de CI"},
        {"Recent deployments and the site as deployed",
         "Despliegues recientes y el sitio tal como est\u00e1 desplegado"},
        {"Connected", "Conectado"},
        {"Cancel", "Cancelar"},
        {"Connection", "Conexi\u00f3n"},
        {"Fine-grained token", "Token de acceso detallado"},
        {"Stored in the system keyring for this project only",
         "Guardado en el llavero del sistema solo para este proyecto"},
        {"None \u00b7 public repository", "Ninguno \u00b7 repositorio p\u00fablico"},
        {"Personal account", "Cuenta personal"},
        {"Team %@", "Equipo %@"},
        {"Status", "Estado"},
        {"Verified", "Verificado"},
        {"Needs attention", "Requiere atenci\u00f3n"},
        {"Change connection\u2026", "Cambiar la conexi\u00f3n\u2026"},
        {"Open the %@ tab", "Abrir la pesta\u00f1a %@"},
    };
    return texts;
}

} // namespace quillbrook
