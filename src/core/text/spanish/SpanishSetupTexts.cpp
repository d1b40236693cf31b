#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The guided setup.
std::span<const TextPair> spanishSetupTexts() {
    static const TextPair texts[] = {
        // The frame: rail, headings and footer.
        {"SETUP", "CONFIGURACIÓN"},
        {"Setup steps", "Pasos de la configuración"},
        {"Services", "Servicios"},
        {"Welcome", "Bienvenida"},
        {"Current step", "Paso actual"},
        {"Skip setup", "Omitir configuración"},
        {"You can run the guided setup again from Settings → Projects",
         "Puedes repetir la configuración guiada desde Ajustes → Proyectos"},
        {"Back", "Atrás"},
        {"Continue", "Continuar"},
        {"Get started", "Empezar"},
        {"Skip for now", "Omitir por ahora"},
        {"Open overview", "Abrir el resumen"},
        {"What needs your attention, without leaving your editor.",
         "Lo que necesita tu atención, sin salir de tu editor."},
        {"This setup covers every connection and every option. Skip any step; everything can be changed "
         "later in "
         "Settings.",
         "Esta configuración recorre cada conexión y cada opción. Omite el paso que quieras; todo se puede "
         "cambiar "
         "después en Ajustes."},
        {"Where does this project live?", "¿Dónde vive este proyecto?"},
        {"Create a folder or pick an existing one. If it already has a Git remote or a Vercel link, the next "
         "steps "
         "fill themselves in.",
         "Crea una carpeta o elige una existente. Si ya tiene un remoto de Git o un enlace de Vercel, los "
         "siguientes "
         "pasos se rellenan solos."},
        {"Connect a GitHub repository", "Conecta un repositorio de GitHub"},
        {"GitHub is connected", "GitHub está conectado"},
        {"Paste a token and pick the repository from the list, or type a public one. Pull requests and CI "
         "runs.",
         "Pega un token y elige el repositorio de la lista, o escribe uno público. Pull requests y "
         "ejecuciones de CI."},
        {"Connect a Vercel project", "Conecta un proyecto de Vercel"},
        {"Vercel is connected", "Vercel está conectado"},
        {"Paste a token and tick every project you want to watch.",
         "Pega un token y marca cada proyecto que quieras vigilar."},
        {"Connect your other tools", "Conecta tus otras herramientas"},
        {"All optional and read only. Connect any number now, or later from Settings → Integrations.",
         "Todo opcional y de solo lectura. Conecta las que quieras ahora, o más tarde desde Ajustes → "
         "Integraciones."},
        {"Make it yours", "Hazlo tuyo"},
        {"Changes apply immediately, so this panel is your preview.",
         "Los cambios se aplican al momento, así que este panel es tu vista previa."},
        {"Arrange the panel", "Organiza el panel"},
        {"Where the navigation lives, which sections you see and what the closed bar shows.",
         "Dónde va la navegación, qué secciones ves y qué muestra la barra cerrada."},
        {"How should Quillbrook behave?", "¿Cómo debe comportarse Quillbrook?"},
        {"Everything that talks to a provider or to the computer is off until you turn it on.",
         "Todo lo que habla con un proveedor o con el ordenador está apagado hasta que lo actives."},
        {"You're set up", "Todo listo"},
        {"A summary of what is configured. Click any row to change it.",
         "Un resumen de lo configurado. Pulsa cualquier fila para cambiarla."},

        // Welcome.
        {"Pull requests, CI and deployments per project", "Pull requests, CI y despliegues por proyecto"},
        {"Failures turn the bar's dot red. One click opens the original page.",
         "Los fallos ponen en rojo el punto de la barra. Un clic abre la página original."},
        {"Your tokens never leave the system keyring", "Tus tokens nunca salen del llavero del sistema"},
        {"Requests go straight from this computer to each provider. There is no Quillbrook server and no "
         "tracking.",
         "Las peticiones van directamente de este ordenador a cada proveedor. No hay servidor de Quillbrook "
         "ni "
         "rastreo."},
        {"Every connection is verified before it is saved", "Cada conexión se verifica antes de guardarla"},
        {"You see each check as it runs, and what to fix when one fails.",
         "Ves cada comprobación mientras se ejecuta, y qué arreglar cuando una falla."},
        {"Read only, and quiet by default", "Solo lectura, y en silencio por defecto"},
        {"Quillbrook only reads from your providers; the one exception is creating a GitHub repository when "
         "you "
         "press Create. Automatic refresh and notifications stay off until you turn them on.",
         "Quillbrook solo lee de tus proveedores; la única excepción es crear un repositorio de GitHub "
         "cuando pulsas "
         "Crear. La actualización automática y las notificaciones siguen apagadas hasta que las actives."},

        // Project.
        {"Project folder", "Carpeta del proyecto"},
        {"Create a new folder", "Crear una carpeta nueva"},
        {"Pick where it goes and its name.", "Elige dónde va y su nombre."},
        {"Use an existing folder", "Usar una carpeta existente"},
        {"Its Git remote and Vercel link prefill the next steps.",
         "Su remoto de Git y su enlace de Vercel rellenan los siguientes pasos."},
        {"Optional. Quillbrook only reads .git/config and .vercel/project.json from this folder, and never "
         "writes "
         "to it.",
         "Opcional. Quillbrook solo lee .git/config y .vercel/project.json de esta carpeta, y nunca escribe "
         "en ella."},
        {"· will prefill the next step", "· rellenará el siguiente paso"},
        {"No GitHub remote found in .git/config", "No hay remoto de GitHub en .git/config"},
        {"Not linked with vercel link", "Sin enlazar con vercel link"},
        {"For example: my-saas", "Por ejemplo: mi-saas"},

        // Layout and behaviour.
        {"Visible sections", "Secciones visibles"},
        {"Selected", "Seleccionado"},
        {"Hidden sections keep their data and connections. Ctrl+1–9 follows the visible order.",
         "Las secciones ocultas conservan sus datos y conexiones. Ctrl+1–9 sigue el orden visible."},
        {"Refresh automatically", "Actualizar automáticamente"},
        {"About every minute while open, every five while closed. Only the selected project.",
         "Cada minuto más o menos con el panel abierto, cada cinco cerrado. Solo el proyecto seleccionado."},
        {"Failure notifications", "Notificaciones de fallos"},
        {"Spotify and other music players of the desktop. Nothing is watched until you turn this on.",
         "Spotify y otros reproductores del escritorio. No se vigila nada hasta que lo actives."},
        {"Open on hover", "Abrir al pasar el puntero"},
        {"Move the pointer to the bar to expand the panel.",
         "Lleva el puntero a la barra para desplegar el panel."},

        // Ready.
        {"Preferences", "Preferencias"},
        {"Automatic refresh", "Actualización automática"},
        {"On", "Activado"},
        {"Off", "Desactivado"},
        {"Off · refresh manually", "Desactivado · actualizar a mano"},
        {"Change this step", "Cambiar este paso"},
    };
    return texts;
}

} // namespace quillbrook
