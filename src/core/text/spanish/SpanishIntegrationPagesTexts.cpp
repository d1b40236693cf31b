#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The integration pages: the catalogue, the detail frame, the connect form and each integration's section.
std::span<const TextPair> spanishIntegrationPagesTexts() {
    static const TextPair texts[] = {
        // Detail frame (the GitHub and Vercel connection pages may bring some of these words too;
        // each key is kept in one table only)
        {"Automatic", "Automático"},
        {"—", "—"},
        {"Replace key…", "Reemplazar clave…"},
        {"Integrations refresh on demand. Press Refresh to read the latest data.",
         "Las integraciones se actualizan a petición. Pulsa Actualizar para leer los datos más recientes."},
        {"Personal API key", "Clave de API personal"},
        {"Restricted key", "Clave restringida"},
        {"Personal access token", "Token de acceso personal"},
        {"API key", "Clave de API"},
        {"%1$@ for %2$@", "%1$@ de %2$@"},
        {"Auth token", "Token de autenticación"},
        {"Admin API key", "Clave de API de administrador"},

        // Connect form
        {"The key is tried with one read request. It is stored in the system keyring, for this project only, "
         "if that request succeeds.",
         "La clave se prueba con una solicitud de lectura. Si la solicitud funciona, se guarda en el llavero "
         "del "
         "sistema, solo para este proyecto."},
        {"Create a personal API key in Linear → Settings → Security & access. Only open issues assigned to "
         "you are "
         "requested.",
         "Crea una clave de API personal en Linear → Settings → Security & access. Solo se piden las "
         "incidencias "
         "abiertas asignadas a ti."},
        {"Create a restricted key with Balance transactions: Read. Add Subscriptions: Read for MRR and "
         "Customers: "
         "Read for new customers; without them those tiles show a dash. Full secret keys are rejected.",
         "Crea una clave restringida con Balance transactions: Read. Añade Subscriptions: Read para el MRR y "
         "Customers: Read para los clientes nuevos; sin ellos esas tarjetas muestran un guion. Las claves "
         "secretas "
         "completas se rechazan."},
        {"Create a personal access token with the read_api scope on gitlab.com, and enter the project as "
         "group/project or its numeric ID.",
         "Crea un token de acceso personal con el permiso read_api en gitlab.com e indica el proyecto como "
         "grupo/proyecto o con su ID numérico."},
        {"Use a website key (df_…) or an account token (dft_…) with analytics:read. With an account token, "
         "add "
         "websites:read and the website is found automatically, or paste its ID.",
         "Usa una clave de sitio web (df_…) o un token de cuenta (dft_…) con analytics:read. Con un token de "
         "cuenta, añade websites:read y el sitio se encuentra solo, o pega su ID."},
        {"Create an auth token with the event:read scope in Sentry → Settings → Auth Tokens, and enter the "
         "project "
         "as organization/project (the slugs from the Sentry URL).",
         "Crea un token de autenticación con el permiso event:read en Sentry → Settings → Auth Tokens e "
         "indica el "
         "proyecto como organización/proyecto (los identificadores de la URL de Sentry)."},
        {"Create a personal access token in Supabase → Account → Access Tokens. Leave the project empty to "
         "pick it "
         "from the token's list, or paste the project ref.",
         "Crea un token de acceso personal en Supabase → Account → Access Tokens. Deja el proyecto vacío "
         "para "
         "elegirlo de la lista del token, o pega la referencia del proyecto."},
        {"Create an API key with read access in Resend → API Keys. Only outcomes are counted; addresses and "
         "contents are never stored.",
         "Crea una clave de API con acceso de lectura en Resend → API Keys. Solo se cuentan los resultados; "
         "nunca "
         "se guardan direcciones ni contenidos."},
        {"Needs an organization Admin API key. Individual accounts have no analytics API.",
         "Necesita una clave de API de administrador de la organización. Las cuentas individuales no tienen "
         "API "
         "de analítica."},
        {"lin_api_…", "lin_api_…"},
        {"rk_live_… or rk_test_…", "rk_live_… o rk_test_…"},
        {"glpat-…", "glpat-…"},
        {"df_… or dft_…", "df_… o dft_…"},
        {"sntryu_…", "sntryu_…"},
        {"sbp_…", "sbp_…"},
        {"re_…", "re_…"},
        {"sk-ant-admin01-…", "sk-ant-admin01-…"},

        // Stripe
        {"Test mode", "Modo de prueba"},
        {"No payment or refund transactions in this period.", "No hay pagos ni reembolsos en este periodo."},
        {"Payouts, transfers and adjustments are excluded.",
         "Se excluyen liquidaciones, transferencias y ajustes."},
        {"Net payments", "Pagos netos"},
        {"Refunds", "Reembolsos"},
        {"Fees", "Comisiones"},
        {"%lld transactions", "%lld movimientos"},
        {"MRR", "MRR"},
        {"Subscriptions", "Suscripciones"},
        {"New customers", "Clientes nuevos"},
        {"Active subscriptions, normalised to a month", "Suscripciones activas, llevadas a un mes"},
        {"Active or trialing", "Activas o en prueba"},
        {"No active subscriptions", "Sin suscripciones activas"},
        {"Created in the last 30 days", "Creados en los últimos 30 días"},
        {"Add Subscriptions: Read to the key", "Añade Subscriptions: Read a la clave"},
        {"Add Customers: Read to the key", "Añade Customers: Read a la clave"},
        {"Net payments per day", "Pagos netos por día"},
        {"MRR per day", "MRR por día"},
        {"Net payments per day in %@", "Pagos netos por día en %@"},
        {"MRR per day in %@", "MRR por día en %@"},
        {"Net %@", "Neto %@"},
        {"MRR %@", "MRR %@"},
        {"%lld subscriptions", "%lld suscripciones"},
        // The sections of DataFast, Linear, Supabase, Sentry, Resend, Claude Code and GitLab.
        {"%@ \u00b7 verified", "%@ \u00b7 verificado"},
        {"%lld sessions", "%lld sesiones"},
        {"%lld users", "%lld usuarios"},
        {"(no subject)", "(sin asunto)"},
        {"A df_ key reads the one website it was made for.",
         "Una clave df_ lee el \u00fanico sitio web para el que se cre\u00f3."},
        {"Bounced", "Rebotados"},
        {"Completed and cancelled issues are never requested.",
         "Las incidencias completadas y canceladas nunca se piden."},
        {"Complaints", "Quejas"},
        {"Conversion", "Conversi\u00f3n"},
        {"Costs are the provider's estimate, not an invoice.",
         "Los costes son una estimaci\u00f3n del proveedor, no una factura."},
        {"Counts over the last 100 emails sent. Only subjects and outcomes are read; recipients and "
         "contents never leave Resend.",
         "Recuentos de los \u00faltimos 100 correos enviados. Solo se leen asuntos y resultados; "
         "destinatarios y contenidos nunca salen de Resend."},
        {"Delivered", "Entregados"},
        {"Estimated cost", "Coste estimado"},
        {"Events \u00b7 24h", "Eventos \u00b7 24 h"},
        {"Failure rate", "Tasa de fallos"},
        {"New errors appear here after the next refresh.",
         "Los errores nuevos aparecen aqu\u00ed tras la pr\u00f3xima recarga."},
        {"No bounces or complaints in the last 100 emails.",
         "Ni rebotes ni quejas en los \u00faltimos 100 correos."},
        {"No Claude Code activity in the last 7 days.",
         "Sin actividad de Claude Code en los \u00faltimos 7 d\u00edas."},
        {"No open assigned issues in this scope.",
         "No hay incidencias abiertas asignadas en este \u00e1mbito."},
        {"No open merge requests.", "No hay merge requests abiertas."},
        {"No pipelines yet.", "A\u00fan no hay pipelines."},
        {"No unresolved issues.", "No hay incidencias sin resolver."},
        {"Open merge requests", "Merge requests abiertas"},
        {"Pageviews", "P\u00e1ginas vistas"},
        {"Pending", "Pendientes"},
        {"Recent pipelines", "Pipelines recientes"},
        {"Reports cover complete UTC days and end yesterday.",
         "Los informes cubren d\u00edas UTC completos y terminan ayer."},
        {"Revenue is shown exactly as DataFast reports it, in the site's own currency.",
         "Los ingresos se muestran tal como los da DataFast, en la moneda del propio sitio."},
        {"Revenue \u00b7 as reported", "Ingresos \u00b7 seg\u00fan DataFast"},
        {"Service health was not available. The token may lack access to this project.",
         "El estado de los servicios no estaba disponible. Puede que el token no tenga acceso a este "
         "proyecto."},
        {"Sessions", "Sesiones"},
        {"Status from the Supabase Management API. Database, auth, storage, realtime and REST are "
         "checked on every refresh.",
         "Estado seg\u00fan la Supabase Management API. Base de datos, auth, almacenamiento, realtime y "
         "REST se comprueban en cada recarga."},
        {"The project is paused, so its services are not running.",
         "El proyecto est\u00e1 en pausa, as\u00ed que sus servicios no est\u00e1n en marcha."},
        {"This key's website", "El sitio web de esta clave"},
        {"%@ could not be read. Choose another website, or press Refresh to try it again.",
         "No se pudo leer %@. Elige otro sitio web o pulsa Actualizar para volver a intentarlo."},
        {"This website could not be read. Choose another website, or press Refresh to try it again.",
         "No se pudo leer este sitio web. Elige otro sitio web o pulsa Actualizar para volver a "
         "intentarlo."},
        {"Tokens", "Tokens"},
        {"Unknown", "Desconocido"},
        {"Unresolved", "Sin resolver"},
        {"Unresolved issues sorted by last event, up to 20. Event payloads and user data are never "
         "requested.",
         "Incidencias sin resolver ordenadas por su \u00faltimo evento, hasta 20. Nunca se piden los datos "
         "de "
         "los eventos ni de los usuarios."},
        {"Website", "Sitio web"},
        {"Website to show", "Sitio web que mostrar"},
        {"of %lld sampled", "de %lld analizados"},
    };
    return texts;
}

} // namespace quillbrook
