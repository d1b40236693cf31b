#include "app/platform/LogCategories.h"

// Warnings and above are on by default; debug messages only when a rule turns them on.
Q_LOGGING_CATEGORY(logKeyring, "quillbrook.keyring", QtInfoMsg)
Q_LOGGING_CATEGORY(logStorage, "quillbrook.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(logModel, "quillbrook.model", QtInfoMsg)
Q_LOGGING_CATEGORY(logPlatform, "quillbrook.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(logShell, "quillbrook.shell", QtInfoMsg)
