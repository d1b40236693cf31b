#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The project pages: overview, GitHub, deployments and the live site, the category page and the GitHub and
// Vercel connection forms.
std::span<const TextPair> spanishProjectPagesTexts() {
    static const TextPair texts[] = {
        // The provider pages' shared frame: the connect card and the toolbar (GitHub and deployments).
        {"Update connection", "Actualizar conexión"},
        {"Connection…", "Conexión…"},
        {"Disconnect", "Desconectar"},
        {"Showing previously fetched data.", "Mostrando datos obtenidos antes."},
        {"No data loaded yet", "Aún no hay datos"},
        {"Press Refresh, or enable automatic updates in Settings.",
         "Pulsa Actualizar o activa las actualizaciones automáticas en Ajustes."},

        // Overview: the status card.
        {"Status", "Estado"},
        {"Refresh every connection of this project", "Actualizar todas las conexiones de este proyecto"},
        {"Loading", "Cargando"},
        {"Not loaded", "Sin cargar"},
        {"Error", "Error"},
        {"Pull requests", "Pull requests"},
        {"CI", "CI"},
        {"GitHub", "GitHub"},
        {"Vercel", "Vercel"},
        {"Production", "Producción"},
        {"Connect", "Conectar"},
        {"%lld failing", "%lld fallando"},
        {"Unavailable", "No disponible"},
        {"No runs", "Sin ejecuciones"},
        {"Running", "En curso"},
        {"Passing", "Correcto"},
        {"Live", "En vivo"},
        {"Failed", "Falló"},
        {"Building", "Compilando"},
        {"Queued", "En cola"},
        {"Canceled", "Cancelado"},
        {"None yet", "Ninguno aún"},
        {"Failing", "Fallando"},
        {"Clean", "Limpio"},
        {"Unhealthy", "Con problemas"},
        {"Healthy", "Saludable"},
        {"OK", "OK"},

        // Overview: the set-up card.
        {"Set up this project", "Configura este proyecto"},
        {"Connect at least one source so this project has something to watch.",
         "Conecta al menos una fuente para que este proyecto tenga algo que vigilar."},
        {"GitHub repository", "Repositorio de GitHub"},
        {"Pull requests and CI runs.", "Pull requests y ejecuciones de CI."},
        {"Vercel project", "Proyecto de Vercel"},
        {"Deployments and production.", "Despliegues y producción."},
        {"More integrations", "Más integraciones"},
        {"Stripe, Sentry, Linear and more.", "Stripe, Sentry, Linear y más."},
        {"Run the guided setup", "Iniciar la configuración guiada"},

        // Overview: today's pulse.
        {"Today", "Hoy"},
        {"Nothing yet today", "Nada todavía hoy"},
        {"Revenue", "Ingresos"},
        {"UTC · +%lld currencies", "UTC · +%lld monedas"},
        {"Visitors", "Visitantes"},
        {"Last 30 days", "Últimos 30 días"},
        {"Errors", "Errores"},
        {"Unresolved · 24 h", "Sin resolver · 24 h"},
        {"Commits", "Commits"},
        {"Agent sessions", "Sesiones de agentes"},
        {"Assigned to you", "Asignadas a ti"},

        // Overview: the focus and scratchpad cards.
        {"Start", "Empezar"},
        {"Resume", "Reanudar"},
        {"Reset", "Reiniciar"},
        {"Today · %lld min · %lld sessions", "Hoy · %lld min · %lld sesiones"},
        {"Scratchpad", "Borrador"},
        {"Empty · click to write", "Vacío · haz clic para escribir"},

        // Deployments.
        {"Connect Vercel", "Conectar Vercel"},
        {"View", "Vista"},
        {"Deployments view", "Vista de despliegues"},
        {"List", "Lista"},
        {"Environment", "Entorno"},
        {"Deployment environment", "Entorno de despliegue"},
        {"All", "Todos"},
        {"Preview", "Vista previa"},
        {"Deployments", "Despliegues"},
        {"No deployments in this view", "No hay despliegues en esta vista"},
        {"This filter covers the 40 most recent deployments. Check Vercel for older builds.",
         "Este filtro abarca los 40 despliegues más recientes. Consulta Vercel para compilaciones "
         "anteriores."},
        {"Up to 40 recent deployments per project · %lld production · %lld preview · checked %@",
         "Hasta 40 despliegues recientes por proyecto · %lld de producción · %lld de vista previa · revisado "
         "%@"},

        // Deployments: the live site.
        {"Live preview unavailable in demo", "Vista en vivo no disponible en la demo"},
        {"Connect a real Vercel project to view its deployed site.",
         "Conecta un proyecto real de Vercel para ver su sitio desplegado."},
        {"No successful deployment to show", "No hay ningún despliegue correcto que mostrar"},
        {"The live view embeds the newest deployment whose status is READY.",
         "La vista en vivo muestra el despliegue más reciente con estado READY."},
        {"Deployment to show", "Despliegue que mostrar"},
        {"Reload", "Recargar"},
        {"Open in browser", "Abrir en el navegador"},
        {"Preview deployments protected by Vercel Authentication show its sign-in page here; production is "
         "public.",
         "Los despliegues de vista previa protegidos por Vercel Authentication muestran aquí su página de "
         "acceso; "
         "producción es pública."},
        {"The web view is not installed", "La vista web no está instalada"},
        {"Open the site in your browser instead.", "Abre el sitio en tu navegador."},
    };
    return texts;
}

} // namespace quillbrook
