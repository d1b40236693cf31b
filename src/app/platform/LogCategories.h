#pragma once

#include <QLoggingCategory>

// The application's logging categories, one per area, all declared here. Enable one with
// QT_LOGGING_RULES="quillbrook.keyring.debug=true". Never log a key, token, draft, note or an
// Authorization header: log what failed and the error's own description.
Q_DECLARE_LOGGING_CATEGORY(logKeyring)  // quillbrook.keyring
Q_DECLARE_LOGGING_CATEGORY(logStorage)  // quillbrook.storage
Q_DECLARE_LOGGING_CATEGORY(logModel)    // quillbrook.model
Q_DECLARE_LOGGING_CATEGORY(logPlatform) // quillbrook.platform
Q_DECLARE_LOGGING_CATEGORY(logShell)    // quillbrook.shell
