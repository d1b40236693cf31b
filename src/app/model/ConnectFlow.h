#pragma once

#include "core/base/Cancellation.h"
#include "core/state/ConnectionCheck.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quillbrook {

// What GitHub's and Vercel's connection flows of the selected project share: the verification
// checklist, the list the pasted token can read (loading, error, the request in flight), what the
// project's folder names for the provider and the masked key stored. The model writes it; every
// setter emits `changed` with its part on every assignment, also when nothing changed, so
// listeners recompute once per burst. A project switch empties it.
class ConnectFlow : public QObject {
    Q_OBJECT

public:
    // `list` is GitHub's repositories or Vercel's projects; `creating` and `created` are GitHub's.
    enum class Part { checks, verifying, list, listLoading, listError, creating, created, detected, mask };
    Q_ENUM(Part)

    // The masked key: not read yet, being read, or known (a text, or none for a missing or
    // unreadable key).
    struct Mask {
        enum class State { unknown, reading, known } state = State::unknown;
        std::optional<std::string> text;
    };

    const ConnectionChecks& checks() const { return m_checks; }
    void setChecks(ConnectionChecks value) { assign(m_checks, std::move(value), Part::checks); }
    bool verifying() const { return m_verifying; }
    void setVerifying(bool value) { assign(m_verifying, value, Part::verifying); }
    bool listLoading() const { return m_listLoading; }
    void setListLoading(bool value) { assign(m_listLoading, value, Part::listLoading); }
    const std::optional<std::string>& listError() const { return m_listError; }
    void setListError(std::optional<std::string> value) {
        assign(m_listError, std::move(value), Part::listError);
    }

    // Starts a list request: cancels the one in flight and returns the new one's token.
    CancellationToken beginList() {
        cancelList();
        m_listTask = CancellationToken();
        return *m_listTask;
    }
    // Cancels the list request in flight, if any; whatever it delivers later is dropped.
    void cancelList() {
        if (m_listTask)
            m_listTask->cancel();
        m_listTask.reset();
    }

    const Mask& mask() const { return m_mask; }
    // Moves on with every forgetting, so a read that answers after it changes nothing.
    std::uint64_t maskGeneration() const { return m_maskGeneration; }
    // A read of the key has started; nothing is announced until it answers.
    void markMaskReading() { m_mask.state = Mask::State::reading; }
    // The read answered.
    void setMask(std::optional<std::string> text) {
        assign(m_mask, Mask{Mask::State::known, std::move(text)}, Part::mask);
    }
    // The next read of the mask goes to the keyring again; a read in flight is dropped.
    void forgetMask() {
        ++m_maskGeneration;
        assign(m_mask, Mask{}, Part::mask);
    }

Q_SIGNALS:
    void changed(quillbrook::ConnectFlow::Part part);

protected:
    template <typename T, typename V> void assign(T& member, V&& value, Part part) {
        member = std::forward<V>(value);
        Q_EMIT changed(part);
    }

private:
    ConnectionChecks m_checks;
    bool m_verifying = false;
    bool m_listLoading = false;
    std::optional<std::string> m_listError;
    std::optional<CancellationToken> m_listTask;
    Mask m_mask;
    std::uint64_t m_maskGeneration = 0;
};

} // namespace quillbrook
