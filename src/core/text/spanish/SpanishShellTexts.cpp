#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The collapsed bar, the open panel's frame, the tray menu, media, notifications and the texts of
// the model and the design kit.
std::span<const TextPair> spanishShellTexts() {
    static const TextPair texts[] = {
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
        {"No failures in the latest fetched results", "Sin fallos en los \u00faltimos resultados obtenidos"},
        {"Ready", "Listo"},
        {"Stale", "Antiguo"},
        {"Update failed · check connection", "Error al actualizar · revisa la conexi\u00f3n"},
        {"Focus session complete", "Sesión de concentración completada"},
        {"Integrations", "Integraciones"},
        {"Next track", "Pista siguiente"},
        {"Now playing", "Reproduciendo"},
        {"Open", "Abrir"},
        {"Pause", "Pausar"},
        {"Play", "Reproducir"},
        {"Previous track", "Pista anterior"},
        {"Refresh", "Actualizar"},
        {"Refreshed", "Actualizado"},
        {"Updated %@", "Actualizado %@"},
        {"Updates paused while the computer is inactive",
         "Actualizaciones en pausa mientras el ordenador est\u00e1 inactivo"},
        // The further integrations: kinds, categories, form rules and checklists.
        {"Open issues assigned to you", "Incidencias abiertas asignadas a ti"},
        {"Payments, MRR, customers and a daily chart \u00b7 last 30 days",
         "Pagos, MRR, clientes y un gr\u00e1fico diario \u00b7 \u00faltimos 30 d\u00edas"},
        {"Open merge requests and pipelines", "Merge requests abiertas y pipelines"},
        {"Visitors and conversion \u00b7 last 30 days",
         "Visitantes y conversi\u00f3n \u00b7 \u00faltimos 30 d\u00edas"},
        {"Unresolved errors in production \u00b7 last 24 hours",
         "Errores sin resolver en producci\u00f3n \u00b7 \u00faltimas 24 horas"},
        {"Project status and service health", "Estado del proyecto y salud de los servicios"},
        {"Email deliverability \u00b7 last 100 sends",
         "Entregabilidad del correo \u00b7 \u00faltimos 100 env\u00edos"},
        {"Team sessions, lines and estimated cost \u00b7 last 7 days",
         "Sesiones del equipo, l\u00edneas y coste estimado \u00b7 \u00faltimos 7 d\u00edas"},
        {"Project UUID (optional)", "UUID del proyecto (opcional)"},
        {"Leave empty for every assigned issue",
         "D\u00e9jalo vac\u00edo para todas las incidencias asignadas"},
        {"Project", "Proyecto"},
        {"group/project or numeric ID", "grupo/proyecto o ID num\u00e9rico"},
        {"Website \u00b7 account tokens", "Sitio web \u00b7 tokens de cuenta"},
        {"Domain, tracking ID (dfid_\u2026) or website _id \u00b7 empty to detect",
         "Dominio, ID de seguimiento (dfid_\u2026) o _id del sitio \u00b7 vac\u00edo para detectarlo"},
        {"organization/project", "organizaci\u00f3n/proyecto"},
        {"Project ref (optional)", "Ref. del proyecto (opcional)"},
        {"Leave empty to pick from the token's projects",
         "D\u00e9jalo vac\u00edo para elegir entre los proyectos del token"},
        {"Create a key", "Crear una clave"},
        {"Create a token", "Crear un token"},
        {"Deployment", "Despliegue"},
        {"Monitoring", "Monitorizaci\u00f3n"},
        {"Infrastructure", "Infraestructura"},
        {"Payments", "Pagos"},
        {"Issues", "Incidencias"},
        {"AI agents", "Agentes de IA"},
        {"Use a Linear project UUID, or leave it empty for all your assigned issues.",
         "Usa el UUID de un proyecto de Linear, o d\u00e9jalo vac\u00edo para todas tus incidencias "
         "asignadas."},
        {"Enter the website ID without spaces.", "Escribe el ID del sitio web sin espacios."},
        {"Enter the Sentry project as organization/project.",
         "Escribe el proyecto de Sentry como organizaci\u00f3n/proyecto."},
        {"Enter the project ref (letters and digits) or leave it empty.",
         "Escribe la ref. del proyecto (letras y d\u00edgitos) o d\u00e9jala vac\u00eda."},
        {"Key format", "Formato de la clave"},
        {"Read access", "Acceso de lectura"},
        // A checklist step's state, as a screen reader hears it after the step's title.
        {"not checked yet", "sin comprobar todav\u00eda"},
        {"checking", "comprobando"},
        {"passed", "correcto"},
        {"passed with a warning", "correcto con un aviso"},
        {"failed", "fallido"},
        {"Key stored for this project only", "Clave guardada solo para este proyecto"},
        {"Reconnect this provider. No key is stored for this project.",
         "Vuelve a conectar este proveedor. No hay ninguna clave guardada para este proyecto."},
        {"%lld open issues readable", "%lld incidencias abiertas legibles"},
        {"Test mode \u00b7 %lld currencies with activity",
         "Modo de prueba \u00b7 %lld monedas con actividad"},
        {"Live mode \u00b7 %lld currencies with activity", "Modo real \u00b7 %lld monedas con actividad"},
        {"%lld merge requests \u00b7 %lld pipelines", "%lld merge requests \u00b7 %lld pipelines"},
        {"%lld visitors in the last 30 days", "%lld visitantes en los \u00faltimos 30 d\u00edas"},
        {"%lld sessions in the last 7 days", "%lld sesiones en los \u00faltimos 7 d\u00edas"},
        {"%lld unresolved issues", "%lld incidencias sin resolver"},
        {"%lld emails sampled \u00b7 %lld bounced", "%lld correos analizados \u00b7 %lld rebotados"},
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
        {"Updates are off in this build", "Las actualizaciones est\u00e1n desactivadas en esta versi\u00f3n"},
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
        {"Nothing to store for a public repository", "Nada que guardar para un repositorio p\u00fablico"},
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
        // The panel's bar, header, project menu, recovery notice and application menu.
        {"%lld connected · read only", "%lld conectadas · solo lectura"},
        {"%lld projects in this workspace", "%lld proyectos en este espacio de trabajo"},
        {"Active project", "Proyecto activo"},
        {"Active project: %@", "Proyecto activo: %@"},
        {"Collapse Quillbrook", "Contraer Quillbrook"},
        {"New project", "Nuevo proyecto"},
        {"No intention set", "Sin intención definida"},
        {"Not connected", "Sin conectar"},
        {"Nothing connected yet", "Aún no hay nada conectado"},
        {"One project in this workspace", "Un proyecto en este espacio de trabajo"},
        {"Open the section that needs attention", "Abrir la sección que requiere atención"},
        {"Optional · read only", "Opcional · solo lectura"},
        {"Project settings…", "Ajustes del proyecto…"},
        {"Quillbrook, %@, %@", "Quillbrook, %@, %@"},
        {"Quillbrook, %@, focus session %@ left", "Quillbrook, %@, sesión de concentración, quedan %@"},
        {"Quillbrook, %@, focus session paused at %@",
         "Quillbrook, %@, sesión de concentración en pausa en %@"},
        {"Recovery keeps the original file on this computer.",
         "La recuperación conserva el archivo original en este ordenador."},
        {"Restore local backup", "Restaurar la copia local"},
        {"Runs locally · nothing leaves this computer",
         "Se ejecuta localmente · nada sale de este ordenador"},
        {"Saved on this computer, per project", "Guardado en este ordenador, por proyecto"},
        {"Switch project", "Cambiar de proyecto"},
        // The overview's verdict and freshness line in the panel's header.
        {"All clear", "Todo en orden"},
        {"CI failing (%lld)", "CI fallando (%lld)"},
        {"Production deploy failed", "Falló el despliegue de producción"},
        {"GitLab pipeline failing", "Pipeline de GitLab fallando"},
        {"%lld errors in Sentry", "%lld errores en Sentry"},
        {"GitHub needs attention", "GitHub necesita atención"},
        {"Vercel needs attention", "Vercel necesita atención"},
        {"Check %@", "Revisa %@"},
        {"Data out of date", "Datos desactualizados"},
        {"Not checked yet · press refresh", "Aún sin comprobar · pulsa actualizar"},
        {"Checked %@", "Comprobado %@"},
        {"manual refresh", "actualización manual"},
        // The panel's tabs and navigation.
        {"Collapse panel \u00b7 Esc", "Recoger el panel \u00b7 Esc"},
        {"Kept open: a %@ draft \u00b7 Esc closes", "Sigue abierto: un borrador de %@ \u00b7 Esc lo cierra"},
        {"Deploys", "Despliegues"},
        {"Focus", "Concentraci\u00f3n"},
        {"Keep panel open", "Mantener el panel abierto"},
        {"Notes", "Notas"},
        {"Overview", "Resumen"},
        {"Settings", "Ajustes"},
        {"Tools", "Herramientas"},
        {"Unpin panel", "Soltar el panel"},
        // The collapsed bar's status word for a deploy that needs attention, and the GitHub page's
        // category.
        {"Deploy", "Despliegue"},
        {"CI/CD", "CI/CD"},
        // The refresh line under the header.
        {"Checking for updates\u2026", "Buscando actualizaciones\u2026"},
        {"Provider limit \u00b7 retry after %@",
         "L\u00edmite del proveedor \u00b7 reintento despu\u00e9s de las %@"},
        {"Manual refresh \u00b7 enable automatic updates in Settings",
         "Actualizaci\u00f3n manual \u00b7 activa las actualizaciones autom\u00e1ticas en Ajustes"},
        {"Auto-refresh paused \u00b7 check your connection, then press Refresh",
         "Actualizaci\u00f3n autom\u00e1tica en pausa \u00b7 revisa la conexi\u00f3n y pulsa Actualizar"},
        {"Automatic refresh \u00b7 checking shortly",
         "Actualizaci\u00f3n autom\u00e1tica \u00b7 se comprobar\u00e1 en breve"},
        {"Retry at %@ \u00b7 selected project only",
         "Reintento a las %@ \u00b7 solo el proyecto seleccionado"},
        {"Next check at %@ \u00b7 selected project only",
         "Pr\u00f3xima comprobaci\u00f3n a las %@ \u00b7 solo el proyecto seleccionado"},
        // The model's messages and errors about the workspace, its notes, snippets and folder.
        {"Your saved workspace could not be read. Restore the local backup or quit to recover your data. "
         "The original file has not been overwritten.",
         "No se pudo leer tu espacio de trabajo guardado. Restaura la copia local o sal para recuperar tus "
         "datos. El archivo original no se ha sobrescrito."},
        {"Your saved workspace could not be read. It has not been overwritten. Quit the app and restore your "
         "backup before continuing.",
         "No se pudo leer tu espacio de trabajo guardado. No se ha sobrescrito. Sal de la aplicaci\u00f3n y "
         "restaura tu copia antes de continuar."},
        {"Keep up to 200 snippets per project, each up to 100 KB.",
         "Guarda hasta 200 fragmentos por proyecto, de hasta 100 KB cada uno."},
        {"Snippet titles support 100 characters and content supports 100 KB.",
         "Los t\u00edtulos de los fragmentos admiten 100 caracteres y el contenido, 100 KB."},
        {"A note can contain up to 1 MB of text.", "Una nota puede contener hasta 1 MB de texto."},
        {"The project folder moved or is unavailable. Choose it again.",
         "La carpeta del proyecto se movi\u00f3 o no est\u00e1 disponible. Vuelve a elegirla."},
        {"Use a folder name without slashes or a leading dot.",
         "Usa un nombre de carpeta sin barras ni punto inicial."},
        {"The workspace has reached its 15 MB limit. Remove notes or snippets to make room.",
         "El espacio de trabajo ha alcanzado su l\u00edmite de 15 MB. Elimina notas o fragmentos para hacer "
         "sitio."},
        {"The folder could not be created: %@", "No se pudo crear la carpeta: %@"},
        {"The backup could not be restored. Both files have been preserved.",
         "No se pudo restaurar la copia. Se han conservado ambos archivos."},
        {"My first project", "Mi primer proyecto"},
        {"Workspace exported. Tokens are never included.",
         "Espacio de trabajo exportado. Los tokens nunca se incluyen."},
        {"Projects imported. Reconnect private providers; credentials were not imported.",
         "Proyectos importados. Vuelve a conectar los proveedores privados; las credenciales no se "
         "importaron."},
        {"Nothing was imported: every project in the file is a sample project.",
         "No se importó nada: todos los proyectos del archivo son proyectos de ejemplo."},
        {"Import failed. Existing projects were preserved: this file is not a Quillbrook export.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: este archivo no es una "
         "exportaci\u00f3n de Quillbrook."},
        {"Import failed. Existing projects were preserved: the file is damaged at line %@.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo est\u00e1 "
         "da\u00f1ado en la l\u00ednea %@."},
        {"Import failed. Existing projects were preserved: the file holds projects Quillbrook cannot accept, "
         "such as a name that is too long.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo contiene "
         "proyectos que Quillbrook no puede aceptar, como un nombre demasiado largo."},
        {"Import failed. Existing projects were preserved: the file comes from a newer version of "
         "Quillbrook.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo procede de "
         "una versi\u00f3n m\u00e1s reciente de Quillbrook."},
        {"Import failed. Existing projects were preserved: the file is larger than 15 MB.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo ocupa m\u00e1s "
         "de 15 MB."},
        {"Import failed. Existing projects were preserved: the chosen item is not a file.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: lo elegido no es un "
         "archivo."},
        {"Import failed. Existing projects were preserved: together with the projects already here, the "
         "workspace would pass its 15 MB limit.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: junto con los proyectos "
         "que ya hay, el espacio de trabajo pasar\u00eda de su l\u00edmite de 15 MB."},
        {"Import failed. Existing projects were preserved: a workspace can contain up to 100 projects.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: un espacio de trabajo "
         "puede contener hasta 100 proyectos."},
        {"Import failed. Existing projects were preserved: you are not allowed to read this file.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: no tienes permiso para "
         "leer este archivo."},
        {"Import failed. Existing projects were preserved: the file no longer exists.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo ya no existe."},
        {"Import failed. Existing projects were preserved: the file could not be read.",
         "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: no se pudo leer el "
         "archivo."},
        {"Could not export the workspace: you are not allowed to write in this folder.",
         "No se pudo exportar el espacio de trabajo: no tienes permiso para escribir en esta carpeta."},
        {"Could not export the workspace: the disk is full.",
         "No se pudo exportar el espacio de trabajo: el disco est\u00e1 lleno."},
        {"Could not export the workspace: the disk is read-only.",
         "No se pudo exportar el espacio de trabajo: el disco es de solo lectura."},
        {"Could not export the workspace: the folder no longer exists.",
         "No se pudo exportar el espacio de trabajo: la carpeta ya no existe."},
        {"Could not export the workspace: the file could not be written.",
         "No se pudo exportar el espacio de trabajo: no se pudo escribir el archivo."},
        {"Some local data could not be deleted: the keyring is locked. Unlock it and try again.",
         "No se pudieron eliminar algunos datos locales: el llavero est\u00e1 bloqueado. Desbloqu\u00e9alo y "
         "vuelve a intentarlo."},
        {"Some local data could not be deleted: the keyring did not delete a saved key.",
         "No se pudieron eliminar algunos datos locales: el llavero no elimin\u00f3 una clave guardada."},
        {"Local data was not erased: the system keyring did not answer. Quillbrook checks again once it "
         "does.",
         "Los datos locales no se borraron: el llavero del sistema no respondi\u00f3. Quillbrook "
         "volver\u00e1 "
         "a comprobarlo cuando responda."},
        {"Local data was not erased, but the system keyring deleted some saved keys when it answered late. "
         "Check your connections, or erase again.",
         "Los datos locales no se borraron, pero el llavero del sistema elimin\u00f3 algunas claves "
         "guardadas "
         "al responder tarde. Revisa tus conexiones o vuelve a borrar."},
        {"The system keyring did not answer. Quillbrook checks again once it does.",
         "El llavero del sistema no respondi\u00f3. Quillbrook volver\u00e1 a comprobarlo cuando responda."},
        {"The system keyring is locked. Unlock it and try again.",
         "El llavero del sistema est\u00e1 bloqueado. Desbloqu\u00e9alo y vuelve a intentarlo."},
        {"The system keyring refused the change. Try again.",
         "El llavero del sistema rechaz\u00f3 el cambio. Vuelve a intentarlo."},
        {"Not disconnected: the system keyring did not answer. Quillbrook checks again once it does.",
         "No se desconect\u00f3: el llavero del sistema no respondi\u00f3. Quillbrook volver\u00e1 a "
         "comprobarlo cuando responda."},
        {"Not disconnected: the system keyring is locked. Unlock it and try again.",
         "No se desconect\u00f3: el llavero del sistema est\u00e1 bloqueado. Desbloqu\u00e9alo y vuelve a "
         "intentarlo."},
        {"Not disconnected: the system keyring refused to delete the key. Try again.",
         "No se desconect\u00f3: el llavero del sistema se neg\u00f3 a eliminar la clave. Vuelve a "
         "intentarlo."},
        {"The project was not removed: the system keyring did not answer. Quillbrook checks again once it "
         "does.",
         "El proyecto no se elimin\u00f3: el llavero del sistema no respondi\u00f3. Quillbrook volver\u00e1 "
         "a "
         "comprobarlo cuando responda."},
        {"The project was not removed: the system keyring is locked. Unlock it and try again.",
         "El proyecto no se elimin\u00f3: el llavero del sistema est\u00e1 bloqueado. Desbloqu\u00e9alo y "
         "vuelve a intentarlo."},
        {"The project was not removed: the system keyring refused to delete its keys. Try again.",
         "El proyecto no se elimin\u00f3: el llavero del sistema se neg\u00f3 a eliminar sus claves. Vuelve "
         "a "
         "intentarlo."},
        {"The key was not saved: the system keyring did not answer.",
         "La clave no se guard\u00f3: el llavero del sistema no respondi\u00f3."},
        {"The key was not saved: the system keyring is locked. Unlock it and try again.",
         "La clave no se guard\u00f3: el llavero del sistema est\u00e1 bloqueado. Desbloqu\u00e9alo y vuelve "
         "a intentarlo."},
        {"The key was not saved: the system keyring refused it. Try again.",
         "La clave no se guard\u00f3: el llavero del sistema la rechaz\u00f3. Vuelve a intentarlo."},
        {"Some local data could not be deleted: you are not allowed to delete the workspace files.",
         "No se pudieron eliminar algunos datos locales: no tienes permiso para eliminar los archivos del "
         "espacio de trabajo."},
        {"Some local data could not be deleted: the workspace files could not be deleted.",
         "No se pudieron eliminar algunos datos locales: no se pudieron eliminar los archivos del espacio de "
         "trabajo."},
        {"Local projects, notes, snippets, tokens and backups were deleted. External services were not "
         "changed.",
         "Se eliminaron los proyectos, notas, fragmentos, tokens y copias locales. Los servicios externos no "
         "cambiaron."},
        // The further integrations' error sentences.
        {"Enter a valid API key without spaces or line breaks.",
         "Introduce una clave de API v\u00e1lida sin espacios ni saltos de l\u00ednea."},
        {"Enter the GitLab project as group/project or its numeric ID.",
         "Introduce el proyecto de GitLab como grupo/proyecto o su ID num\u00e9rico."},
        {"This token cannot see a Supabase project with that ref. Check the ref, or leave it empty to pick "
         "the project from the token's list.",
         "Este token no ve ning\u00fan proyecto de Supabase con esa ref. Revisa la ref. o d\u00e9jala "
         "vac\u00eda para elegir el proyecto de la lista del token."},
        {"This token cannot see any Supabase project. Use a token of the account that owns the project.",
         "Este token no ve ning\u00fan proyecto de Supabase. Usa un token de la cuenta propietaria del "
         "proyecto."},
        {"Enter a Stripe restricted key that begins with rk_test_ or rk_live_. Full secret keys are not "
         "accepted.",
         "Introduce una clave restringida de Stripe que empiece por rk_test_ o rk_live_. No se aceptan las "
         "claves secretas completas."},
        {"Claude Code analytics need an organization Admin API key that begins with sk-ant-admin.",
         "Las anal\u00edticas de Claude Code necesitan una clave de API de administrador de la "
         "organizaci\u00f3n "
         "que empiece por sk-ant-admin."},
        {"GitHub is unavailable (HTTP %@). Try again later.",
         "GitHub no est\u00e1 disponible (HTTP %@). Vuelve a intentarlo m\u00e1s tarde."},
        {"Vercel is unavailable (HTTP %@). Try again later.",
         "Vercel no est\u00e1 disponible (HTTP %@). Vuelve a intentarlo m\u00e1s tarde."},
        // A request that got no usable answer (the network, the server, the address), wherever a
        // provider's error is shown
        {"The request could not be sent: its address is not valid.",
         "No se pudo enviar la solicitud: su direcci\u00f3n no es v\u00e1lida."},
        {"The request was refused: only secure (https) addresses are allowed.",
         "Se rechaz\u00f3 la solicitud: solo se permiten direcciones seguras (https)."},
        {"The request was refused: a header contains a line break or control character.",
         "Se rechaz\u00f3 la solicitud: una cabecera contiene un salto de l\u00ednea o un car\u00e1cter "
         "de control."},
        {"The server returned an answer that could not be used.",
         "El servidor devolvi\u00f3 una respuesta que no se pudo usar."},
        {"The server's answer was too large to read.",
         "La respuesta del servidor era demasiado grande para leerla."},
        {"The last check failed.", "La \u00faltima comprobaci\u00f3n fall\u00f3."},
        {"The request timed out.", "Se agot\u00f3 el tiempo de espera de la solicitud."},
        {"A server with the specified hostname could not be found.",
         "No se encontr\u00f3 ning\u00fan servidor con ese nombre de host."},
        {"Could not connect to the server.", "No se pudo conectar con el servidor."},
        {"The network connection was lost.", "Se perdi\u00f3 la conexi\u00f3n de red."},
        {"A secure connection to the server could not be made.",
         "No se pudo establecer una conexi\u00f3n segura con el servidor."},
        {"The request could not be completed.", "No se pudo completar la solicitud."},
        {"The provider is unavailable (HTTP %@). Try again later.",
         "El proveedor no est\u00e1 disponible (HTTP %@). Vuelve a intentarlo m\u00e1s tarde."},
        {"The provider requested a pause until %@. Previously fetched data is unchanged.",
         "El proveedor pidi\u00f3 una pausa hasta las %@. Los datos ya le\u00eddos no cambian."},
        {"%@ returned an answer that could not be read. Previously fetched data is unchanged.",
         "%@ devolvi\u00f3 una respuesta que no se pudo leer. Los datos ya le\u00eddos no cambian."},
        {"This token can see several websites. Enter the ID of the one to watch: %@.",
         "Este token puede ver varios sitios web. Escribe el ID del que quieres seguir: %@."},
        {"Access was denied. Check the key and its read permissions, then reconnect.",
         "Se deneg\u00f3 el acceso. Revisa la clave y sus permisos de lectura y vuelve a conectar."},
        {"The provider has limited requests. Wait before trying again.",
         "El proveedor ha limitado las solicitudes. Espera antes de volver a intentarlo."},
        {"The provider returned an incomplete or unexpected response. Previous data was kept.",
         "El proveedor devolvi\u00f3 una respuesta incompleta o inesperada. Se conservaron los datos "
         "anteriores."},
        {"The result is too large or pagination did not complete. No partial totals are shown.",
         "El resultado es demasiado grande o la paginaci\u00f3n no termin\u00f3. No se muestran totales "
         "parciales."},
        {"The amounts exceeded the supported range. No totals are shown.",
         "Los importes superaron el rango admitido. No se muestran totales."},
        {"A DataFast account token (dft_) needs the website ID. Add websites:read to the token so it can be "
         "found "
         "automatically, or paste the ID from the website's settings in DataFast.",
         "Un token de cuenta de DataFast (dft_) necesita el ID del sitio web. A\u00f1ade websites:read al "
         "token "
         "para encontrarlo autom\u00e1ticamente, o pega el ID desde los ajustes del sitio en DataFast."},
        {"DataFast did not accept that website for this token. Enter the site's domain or its DataFast "
         "tracking "
         "ID (it begins with dfid_), or leave the field empty so the token's websites are listed (needs "
         "websites:read).",
         "DataFast no acept\u00f3 ese sitio web para este token. Introduce el dominio del sitio o su ID de "
         "seguimiento de DataFast (empieza por dfid_), o deja el campo vac\u00edo para ver los sitios del "
         "token (necesita websites:read)."},
    };
    return texts;
}

} // namespace quillbrook
