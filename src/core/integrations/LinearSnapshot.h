#pragma once

#include "core/base/Date.h"
#include "core/integrations/LinearIssue.h"

#include <vector>

namespace quillbrook {

// The open Linear issues assigned to the key's owner, in the order the pages gave them.
struct LinearSnapshot {
    std::vector<LinearIssue> issues;
    Date fetchedAt; // when the last page had been read

    friend bool operator==(const LinearSnapshot&, const LinearSnapshot&) = default;
};

} // namespace quillbrook
