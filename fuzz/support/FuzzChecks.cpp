/*
 * Prints the failed check, with its detail if there is one, to stderr and then aborts the process.
 */
#include "support/FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

namespace quillbrook::fuzz {

void fail(std::string_view what, std::string_view detail) {
    // A string_view need not end in a null byte, so its length goes along as the precision.
    std::fprintf(stderr, "FUZZ CHECK FAILED: %.*s", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, ": %.*s", static_cast<int>(detail.size()), detail.data());
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace quillbrook::fuzz
