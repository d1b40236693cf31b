#pragma once

#include "core/state/ConnectionCheck.h"

#include <stdexcept>
#include <string>

namespace quillbrook::test {

// The step of a checklist with this id; a missing step fails the test that asked for it.
inline const ConnectionCheck& step(const ConnectionChecks& checks, const std::string& id) {
    for (const ConnectionCheck& check : checks)
        if (check.id == id)
            return check;
    throw std::logic_error("no step " + id);
}

} // namespace quillbrook::test
