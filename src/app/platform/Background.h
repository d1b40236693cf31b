#pragma once

#include "app/platform/BackgroundExecutor.h"

#include <QCoreApplication>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace quillbrook {

// What a background job produced: its value, or the exception it threw.
template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

    bool succeeded() const { return !error; }
    // The value, or the job's exception rethrown.
    T& get() {
        if (error)
            std::rethrow_exception(error);
        return *value;
    }
};

// Runs blocking `work` on `executor` and hands its outcome to `done` on the GUI thread, always
// through the event loop (also when the executor runs the work in place). `done` is skipped when
// `context` was destroyed in the meantime; staleness beyond that (a newer request, a project
// switch) is for `done` to recognise by request identifier. `work` must not touch GUI-thread
// objects.
template <typename Work, typename Done>
void runInBackground(QObject* context, BackgroundExecutor& executor, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
    // std::function needs copyable callables; the job is moved through a shared holder.
    struct Job {
        QPointer<QObject> guard;
        Work work;
        Done done;
    };
    auto job = std::make_shared<Job>(Job{QPointer<QObject>(context), std::move(work), std::move(done)});
    executor.post([job] {
        auto outcome = std::make_shared<Outcome<Value>>();
        try {
            if constexpr (std::is_void_v<Result>) {
                job->work();
                outcome->value = std::monostate{};
            } else {
                outcome->value = job->work();
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [job, outcome] {
                if (job->guard)
                    job->done(std::move(*outcome));
            },
            Qt::QueuedConnection);
    });
}

} // namespace quillbrook
