/*
 * Sets the process-wide action for SIGXFSZ to ignore, which programs started through exec inherit.
 */
#include "app/platform/FileSizeLimit.h"

#include <csignal>

namespace quillbrook {

void ignoreFileSizeLimitSignal() {
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace quillbrook
