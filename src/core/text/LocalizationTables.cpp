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
             // The further integrations: kinds, categories, form rules and checklists.
             {"Open issues assigned to you", "Issues abiertas asignadas a ti"},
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
              "D\u00e9jalo vac\u00edo para todas las issues asignadas"},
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
             {"Issues", "Issues"},
             {"AI agents", "Agentes de IA"},
             {"Use a Linear project UUID, or leave it empty for all your assigned issues.",
              "Usa el UUID de un proyecto de Linear, o d\u00e9jalo vac\u00edo para todas tus issues "
              "asignadas."},
             {"Enter the website ID without spaces.", "Escribe el ID del sitio web sin espacios."},
             {"Enter the Sentry project as organization/project.",
              "Escribe el proyecto de Sentry como organizaci\u00f3n/proyecto."},
             {"Enter the project ref (letters and digits) or leave it empty.",
              "Escribe la ref. del proyecto (letras y d\u00edgitos) o d\u00e9jala vac\u00eda."},
             {"Key format", "Formato de la clave"},
             {"Read access", "Acceso de lectura"},
             {"Key stored for this project only", "Clave guardada solo para este proyecto"},
             {"Reconnect this provider. No key is stored for this project.",
              "Vuelve a conectar este proveedor. No hay ninguna clave guardada para este proyecto."},
             {"%lld open issues readable", "%lld issues abiertas legibles"},
             {"Test mode \u00b7 %lld currencies with activity",
              "Modo de prueba \u00b7 %lld monedas con actividad"},
             {"Live mode \u00b7 %lld currencies with activity",
              "Modo real \u00b7 %lld monedas con actividad"},
             {"%lld merge requests \u00b7 %lld pipelines", "%lld merge requests \u00b7 %lld pipelines"},
             {"%lld visitors in the last 30 days", "%lld visitantes en los \u00faltimos 30 d\u00edas"},
             {"%lld sessions in the last 7 days", "%lld sesiones en los \u00faltimos 7 d\u00edas"},
             {"%lld unresolved issues", "%lld issues sin resolver"},
             {"%lld emails sampled \u00b7 %lld bounced", "%lld correos analizados \u00b7 %lld rebotados"},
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
