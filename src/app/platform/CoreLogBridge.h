#pragma once

#include "core/log/Log.h"

#include <QLoggingCategory>

namespace quillbrook {

// The logging categories of the core's areas: "quillbrook.transport", "quillbrook.storage" and
// "quillbrook.text". Qt's logging rules switch them on and off like any other category.
const QLoggingCategory& coreLogCategory(LogArea area);

// Sends the core's messages into Qt's logging under those categories, at the message's level.
// Installed once by the application at start-up; safe to call again.
void installCoreLogBridge();

// Puts a handler before Qt's message handler (the one installed when it is called) that hands it
// every message of every category as a bounded line (`boundedLogLine`), so no quoted text, however
// long or however many lines, makes a log line of its own. Installed once by the application at
// start-up; safe to call again.
void installLogLineBound();

} // namespace quillbrook
