#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The settings screen and its panes, the file and folder panels, and the workspace's sentences the
// Projects pane shows.
std::span<const TextPair> spanishSettingsTexts() {
    static const TextPair texts[] = {
        // The frame: panes, the Integrations header and the confirmations.
        {"Projects", "Proyectos"},
        {"Appearance", "Apariencia"},
        {"Layout", "Disposición"},
        {"Behavior", "Comportamiento"},
        {"Notifications", "Notificaciones"},
        {"Data", "Datos"},
        {"Sections", "Secciones"},
        {"Connections of %@: pick a tool, paste its key, verify. Connected tools get their own tab.",
         "Conexiones de %@: elige una herramienta, pega su clave y verifícala. Las herramientas conectadas "
         "tienen su propia pestaña."},
        {"Remove %@?", "¿Eliminar %@?"},
        {"This removes its saved notes and credentials from this computer. Nothing is deleted on GitHub or "
         "Vercel. This cannot be undone.",
         "Esto elimina sus notas y credenciales guardadas en este ordenador. No se borra nada en GitHub ni "
         "en "
         "Vercel. No se puede deshacer."},
        {"Remove project and local notes", "Eliminar el proyecto y sus notas locales"},
        {"Removing\u2026", "Eliminando\u2026"},
        {"Erase all Quillbrook data on this computer?",
         "¿Borrar todos los datos de Quillbrook en este ordenador?"},
        {"Deletes local projects, notes, snippets, saved tokens and backups. Export first if you want to "
         "keep "
         "them. External services are not changed. This cannot be undone.",
         "Borra los proyectos, notas, fragmentos, tokens guardados y copias de seguridad locales. Exporta "
         "antes si quieres conservarlos. Los servicios externos no cambian. No se puede deshacer."},
        {"Erase local data", "Borrar los datos locales"},
        {"Erasing\u2026", "Borrando\u2026"},

        // Projects pane.
        {"Name", "Nombre"},
        {"Rename", "Renombrar"},
        {"Renamed to %@", "Renombrado como %@"},
        {"Read only. Detects the GitHub remote and the Vercel link.",
         "Solo lectura. Detecta el remoto de GitHub y el enlace de Vercel."},
        {"Choose…", "Elegir…"},
        {"Change…", "Cambiar…"},
        {"Connections", "Conexiones"},
        {"Manage…", "Gestionar…"},
        {"Connections: %@", "Conexiones: %@"},
        {"Project folder: %@", "Carpeta del proyecto: %@"},
        {"Other tools", "Otras herramientas"},
        {"Manage", "Gestionar"},
        {"Guided setup", "Configuración guiada"},
        {"Walks through this project's folder, connections and preferences again.",
         "Recorre de nuevo la carpeta, las conexiones y las preferencias de este proyecto."},
        {"Run again", "Volver a empezar"},
        {"Remove project", "Eliminar el proyecto"},
        {"Deletes its notes and credentials from this computer. Nothing changes on GitHub, Vercel or other "
         "tools.",
         "Borra sus notas y credenciales de este ordenador. Nada cambia en GitHub, Vercel ni otras "
         "herramientas."},
        {"The only project cannot be removed.", "El único proyecto no se puede eliminar."},
        {"Remove…", "Eliminar…"},
        {"Use a project name between 1 and 40 characters on one line.",
         "Usa un nombre de proyecto de 1 a 40 caracteres en una sola línea."},
        {"A project already uses this name.", "Ya hay un proyecto con este nombre."},
        {"Keep at least one project in your workspace.",
         "Conserva al menos un proyecto en tu espacio de trabajo."},
        {"A workspace can contain up to 100 projects.",
         "Un espacio de trabajo puede contener hasta 100 proyectos."},

        // Appearance pane.
        {"Theme", "Tema"},
        {"System follows your desktop.", "Sistema sigue a tu escritorio."},
        {"System", "Sistema"},
        {"Light", "Claro"},
        {"Dark", "Oscuro"},
        {"Accent", "Acento"},
        {"Used for the current tab, actions and live indicators.",
         "Se usa en la pestaña actual, las acciones y los indicadores en vivo."},
        {"Applies to the whole panel and the tray menu.",
         "Se aplica a todo el panel y al menú de la bandeja."},
        {"Tab names", "Nombres de pestañas"},
        {"Off shows only the icon of each tab. Names stay in the tooltip.",
         "Desactivado muestra solo el icono de cada pestaña. Los nombres siguen en la descripción "
         "emergente."},
        {"Mint", "Menta"},
        {"Violet", "Violeta"},
        {"Graphite", "Grafito"},

        // Layout pane.
        {"Panel", "Panel"},
        {"Navigation", "Navegación"},
        {"Tabs below", "Pestañas abajo"},
        {"Sidebar", "Barra lateral"},
        {"Panel size", "Tamaño del panel"},
        {"Compact", "Compacto"},
        {"Regular", "Normal"},
        {"Large", "Grande"},
        {"Collapsed bar shows", "La barra plegada muestra"},
        {"A running focus timer always takes over. The dot stays red for failures and amber for warnings.",
         "Un temporizador de concentración en marcha siempre tiene prioridad. El punto sigue rojo ante "
         "fallos "
         "y ámbar ante avisos."},
        {"Project name", "Nombre del proyecto"},
        {"Dot only", "Solo el punto"},
        {"Mascot on the bar", "Mascota en la barra"},
        {"Floats on the bar, follows the pointer and waves when a deployment or CI run changes.",
         "Flota en la barra, sigue al puntero y saluda cuando cambia un despliegue o una ejecución de CI."},
        {"Overview cards", "Tarjetas del resumen"},
        {"Production deploy row", "Fila del despliegue de producción"},
        {"Focus card", "Tarjeta de concentración"},
        {"Scratchpad card", "Tarjeta del borrador"},

        // Sections pane.
        {"Reset order", "Restablecer el orden"},
        {"Put the tabs back in their original order", "Devuelve las pestañas a su orden original"},
        {"Always on", "Siempre visible"},
        {"Status, what needs attention, focus and scratchpad at a glance",
         "Estado, lo que requiere atención, concentración y borrador de un vistazo"},
        {"Traffic, errors and email deliverability", "Tráfico, errores y entregabilidad del correo"},
        {"Backend project status and service health", "Estado del proyecto de backend y salud del servicio"},
        {"Payments, MRR, customers and daily charts", "Pagos, MRR, clientes y gráficos diarios"},
        {"Usage and cost of your coding agents", "Uso y coste de tus agentes de programación"},
        {"A timer with an intention, and today's tally",
         "Un temporizador con una intención y el recuento de hoy"},
        {"Scratchpad and saved notes with formatting", "Borrador y notas guardadas con formato"},
        {"Twelve local developer utilities", "Doce utilidades locales para desarrolladores"},
        {"Everything you can configure", "Todo lo que puedes configurar"},
        {"Drag a tab in the panel to reorder it, or move the tab the keyboard is on with Ctrl and an arrow "
         "key. Hidden sections keep their data and connections. Ctrl+1–9 follows the visible order. "
         "Category tabs appear when a tool in that category is connected.",
         "Arrastra una pestaña en el panel para reordenarla, o mueve la pestaña en la que está el teclado "
         "con Ctrl y una flecha. Las secciones ocultas conservan sus datos y "
         "conexiones. Ctrl+1–9 sigue el orden visible. Las pestañas de categoría aparecen cuando se conecta "
         "una herramienta de esa categoría."},
        {"Tool tabs", "Pestañas de herramientas"},
        {"No tools connected", "No hay herramientas conectadas"},
        {"Connect a tool in Settings → Integrations and it will appear here.",
         "Conecta una herramienta en Ajustes → Integraciones y aparecerá aquí."},
        {"Alone in %@, so that tab is already its own", "Sola en %@, así que esa pestaña ya es la suya"},
        {"Now inside the %@ tab", "Ahora dentro de la pestaña %@"},
        {"Own tab next to %@", "Pestaña propia junto a %@"},
        {"Own tab for %@", "Pestaña propia para %@"},
        {"Tools of the same category share a tab with a switcher on top. Turn one on here and it gets a tab "
         "of its own, next to the category it came from; it can be hidden and reordered like any other.",
         "Las herramientas de una misma categoría comparten pestaña con un selector arriba. Activa una aquí "
         "y "
         "tendrá su propia pestaña, junto a la categoría de la que viene; se puede ocultar y reordenar como "
         "cualquier otra."},

        // Behavior pane.
        {"Bar", "Barra"},
        {"Show the compact bar", "Mostrar la barra compacta"},
        {"The tray icon always opens Quillbrook.", "El icono de la bandeja siempre abre Quillbrook."},
        {"This desktop has no tray for Quillbrook's icon, so the compact bar stays: it is the way back into "
         "Quillbrook.",
         "Este escritorio no tiene bandeja para el icono de Quillbrook, as\u00ed que la barra compacta se "
         "queda: es el camino de vuelta a Quillbrook."},
        {"Open when hovering over the bar", "Abrir al pasar el puntero por la barra"},
        {"Hover delay", "Retardo al pasar el puntero"},
        {"Instant", "Inmediato"},
        {"Short", "Corto"},
        {"Long", "Largo"},
        {"Display", "Pantalla"},
        {"Display for the bar", "Pantalla de la barra"},
        {"Primary display", "Pantalla principal"},
        {"Saved display disconnected — using primary", "Pantalla guardada desconectada: se usa la principal"},
        {"Pin the panel to keep it open. Esc collapses; Ctrl+1–9 switches sections.",
         "Fija el panel para mantenerlo abierto. Esc lo pliega; Ctrl+1–9 cambia de sección."},
        {"Updates", "Actualizaciones"},
        {"Refresh the selected project automatically", "Actualizar automáticamente el proyecto seleccionado"},
        {"About every minute while open, every five minutes while closed. Public GitHub without a token "
         "checks every three minutes while open. Pauses during sleep; provider limits and errors may delay "
         "checks.",
         "Más o menos cada minuto con el panel abierto y cada cinco minutos con el panel cerrado. GitHub "
         "público sin token comprueba cada tres minutos con el panel abierto. Se detiene durante la "
         "suspensión; los límites y errores de los proveedores pueden retrasar las comprobaciones."},
        {"Media", "Multimedia"},
        {"Show what is playing and control it", "Mostrar lo que suena y controlarlo"},
        {"Spotify and other media players of the desktop. A card in the Overview with the cover, progress, "
         "play, pause, skip and volume. A closed player is never launched.",
         "Spotify y otros reproductores del escritorio. Una tarjeta en el Resumen con la portada, el "
         "progreso, reproducir, pausar, saltar y el volumen. Nunca se abre un reproductor cerrado."},

        // Notifications pane.
        {"Enable notifications", "Activar las notificaciones"},
        {"Open Notification settings…", "Abrir los ajustes de notificaciones…"},
        {"Enable…", "Activar…"},
        {"Focus session completed", "Sesión de concentración completada"},
        {"New CI and production deployment failures", "Nuevos fallos de CI y de despliegues de producción"},
        {"Only new failures after the first check.", "Solo los fallos nuevos tras la primera comprobación."},
        {"Quiet hours", "Horas de silencio"},
        {"Local time. Focus alerts can still appear after quitting; pausing or resetting cancels them.",
         "Hora local. Los avisos de concentración pueden aparecer aunque cierres la aplicación; pausar o "
         "reiniciar los cancela."},
        {"From", "Desde"},
        {"to", "a"},
        {"Until", "Hasta"},
        {"Sound", "Sonido"},
        {"Play a short cue", "Reproducir un aviso breve"},
        {"A soft tone when a run passes or breaks, when something new arrives, and when a focus session "
         "ends. "
         "Silent during quiet hours.",
         "Un tono suave cuando una ejecución pasa o falla, cuando llega algo nuevo y cuando termina una "
         "sesión "
         "de concentración. En silencio durante las horas de silencio."},
        {"Volume", "Volumen"},
        {"Cue volume", "Volumen de los avisos"},
        {"Listen", "Escuchar"},
        {"Each cue, as you would hear it.", "Cada aviso, tal como lo oirías."},
        {"Broken", "Roto"},
        {"Play the cue: %@", "Reproducir el aviso: %@"},
        {"New", "Nuevo"},

        // Data pane.
        {"Your data", "Tus datos"},
        {"Workspace file", "Archivo del espacio de trabajo"},
        {"Projects, notes and snippets. Export never includes tokens; import adds projects without replacing "
         "your work, and private providers need reconnecting.",
         "Proyectos, notas y fragmentos. La exportación nunca incluye tokens; la importación añade proyectos "
         "sin sustituir tu trabajo, y los proveedores privados deben volver a conectarse."},
        {"Export…", "Exportar…"},
        {"Import…", "Importar…"},
        {"Removes every project, note and credential from this computer.",
         "Elimina todos los proyectos, notas y credenciales de este ordenador."},
        {"Erase…", "Borrar…"},
        {"Workspace data stays on this computer. Requests go directly to each provider you connect. No "
         "tracking.",
         "Los datos del espacio de trabajo se quedan en este ordenador. Las solicitudes van directamente a "
         "cada proveedor que conectes. Sin seguimiento."},
        {"A project is still being removed. Try again in a moment.",
         "Todavía se está eliminando un proyecto. Vuelve a intentarlo en un momento."},
        {"The settings could not be saved. Your changes apply until Quillbrook quits.",
         "No se pudieron guardar los ajustes. Tus cambios se aplican hasta que cierres Quillbrook."},

        // The file and folder panels.
        {"JSON files", "Archivos JSON"},
        {"Choose the project folder", "Elige la carpeta del proyecto"},
        {"Use this folder", "Usar esta carpeta"},
        {"Create a project folder", "Crear una carpeta de proyecto"},
        {"Folder name:", "Nombre de la carpeta:"},
        {"Create folder", "Crear carpeta"},
        {"Export the workspace", "Exportar el espacio de trabajo"},
        {"Import a workspace file", "Importar un archivo de espacio de trabajo"},
    };
    return texts;
}

} // namespace quillbrook
