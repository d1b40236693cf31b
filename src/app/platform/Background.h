#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <exception>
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

// Runs blocking `work` on the shared thread pool and hands its outcome to `done` on the GUI
// thread. `done` is skipped when `context` was destroyed in the meantime; staleness beyond that
// (a newer request, a project switch) is for `done` to recognise by request identifier.
// `work` must not touch GUI-thread objects.
template <typename Work, typename Done> void runInBackground(QObject* context, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start(
        [guard = std::move(guard), work = std::move(work), done = std::move(done)]() mutable {
            Outcome<Value> outcome;
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    outcome.value = std::monostate{};
                } else {
                    outcome.value = work();
                }
            } catch (...) {
                outcome.error = std::current_exception();
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard = std::move(guard), done = std::move(done), outcome = std::move(outcome)]() mutable {
                    if (guard)
                        done(std::move(outcome));
                },
                Qt::QueuedConnection);
        });
}

} // namespace quillbrook
