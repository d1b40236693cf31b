#pragma once

#include "app/platform/BackgroundExecutor.h"

#include <utility>

namespace quillbrook::test {

// Runs each job at once on the caller's thread, so a model test decides when results arrive by
// processing events, with no thread timing involved.
class InlineExecutor : public BackgroundExecutor {
public:
    void post(std::function<void()> job) override {
        ++posted;
        job();
    }
    int posted = 0;
};

} // namespace quillbrook::test
