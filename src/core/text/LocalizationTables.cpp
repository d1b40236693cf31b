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
             // The panel's bar, header, project menu, recovery notice and application menu.
             {"%lld connected · read only", "%lld conectadas · solo lectura"},
             {"%lld projects in this workspace", "%lld proyectos en este espacio de trabajo"},
             {"Active project", "Proyecto activo"},
             {"Check for Updates…", "Buscar actualizaciones…"},
             {"Collapse Quillbrook", "Contraer Quillbrook"},
             {"Email deliverability · last 100 sends", "Entregabilidad del correo · últimos 100 envíos"},
             {"Guided setup…", "Configuración guiada…"},
             {"New project", "Nuevo proyecto"},
             {"No intention set", "Sin intención definida"},
             {"Not connected", "Sin conectar"},
             {"Nothing connected yet", "Aún no hay nada conectado"},
             {"One project in this workspace", "Un proyecto en este espacio de trabajo"},
             {"Open Quillbrook", "Abrir Quillbrook"},
             {"Open issues assigned to you", "Incidencias abiertas asignadas a ti"},
             {"Open merge requests and pipelines", "Merge requests abiertas y pipelines"},
             {"Open the section that needs attention", "Abrir la sección que requiere atención"},
             {"Optional · read only", "Opcional · solo lectura"},
             {"Payments, MRR, customers and a daily chart · last 30 days",
              "Pagos, MRR, clientes y un gráfico diario · últimos 30 días"},
             {"Project settings…", "Ajustes del proyecto…"},
             {"Project status and service health", "Estado del proyecto y salud de los servicios"},
             {"Quillbrook, %@, %@", "Quillbrook, %@, %@"},
             {"Quit Quillbrook", "Salir de Quillbrook"},
             {"Recovery keeps the original file on this computer.",
              "La recuperación conserva el archivo original en este ordenador."},
             {"Restore local backup", "Restaurar la copia local"},
             {"Runs locally · nothing leaves this computer",
              "Se ejecuta localmente · nada sale de este ordenador"},
             {"Saved on this computer, per project", "Guardado en este ordenador, por proyecto"},
             {"Settings…", "Ajustes…"},
             {"Switch project", "Cambiar de proyecto"},
             {"Team sessions, lines and estimated cost · last 7 days",
              "Sesiones del equipo, líneas y coste estimado · últimos 7 días"},
             {"Unresolved errors in production · last 24 hours",
              "Errores sin resolver en producción · últimas 24 horas"},
             {"Visitors and conversion · last 30 days", "Visitantes y conversión · últimos 30 días"},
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
