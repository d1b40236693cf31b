#include "gui/design/ActionOutcome.h"

#include "gui/design/Announcer.h"
#include "gui/design/keyboard/KeyboardHandOff.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace quillbrook {
namespace action_outcome_detail {

struct Told {
    QPointer<QWidget> page;
    QString message;
    std::function<void()> told;
    std::function<bool()> heardAlready;
};

// What was told in this turn and not said yet, in order, and whether its saying is queued.
struct Waiting {
    std::vector<Told> told;
    bool queued = false;
};

Waiting& waiting() {
    static Waiting instance;
    return instance;
}

// Whether `entry` is said: its page is still there, and shown when the model keeps the outcome
// until it is heard (a later page tells it otherwise).
bool sayable(const Told& entry) {
    return entry.page && (!entry.told || entry.page->isVisible()) &&
           !(entry.heardAlready && entry.heardAlready());
}

// Says what this turn told: per window, the messages that can be said, joined, each left out that
// another of them contains.
void say() {
    std::vector<Told> told = std::move(waiting().told);
    waiting() = Waiting{};
    std::vector<QPointer<QWidget>> windows;
    for (const Told& entry : told)
        if (sayable(entry) &&
            std::find(windows.begin(), windows.end(), entry.page->window()) == windows.end())
            windows.emplace_back(entry.page->window());
    for (const QPointer<QWidget>& window : windows) {
        std::vector<const Told*> said;
        for (const Told& entry : told)
            if (sayable(entry) && entry.page->window() == window)
                said.push_back(&entry);
        QStringList parts;
        QWidget* within = nullptr;
        for (const Told* entry : said) {
            const bool contained = std::any_of(said.begin(), said.end(), [entry](const Told* other) {
                return other != entry && other->message.contains(entry->message) &&
                       (other->message != entry->message || other < entry);
            });
            if (!contained)
                parts << entry->message;
            within = entry->page;
        }
        if (window)
            Announcer::announce(within, parts.join(QLatin1Char(' ')));
        for (const Told* entry : said)
            if (entry->told)
                entry->told();
    }
}

} // namespace action_outcome_detail

ActionOutcome::ActionOutcome(QAbstractButton* button, std::function<void()> start)
    : QObject(button), m_button(button), m_start(std::move(start)) {
    connect(button, &QAbstractButton::clicked, this, [this] {
        // Awaited before the work starts: work that ends before the next render is heard too.
        m_awaiting = true;
        if (m_start)
            m_start();
    });
}

void ActionOutcome::show(bool enabled, QWidget* holder, const Result& result) {
    KeyboardHandOff::setEnabled(m_button, enabled, holder);
    if (!m_awaiting || result.running)
        return;
    m_awaiting = false;
    // Told in the button's window: the render that ends the work may hide the button itself (a
    // creation folds its form away).
    tell(m_button->window(), result.failure.isEmpty() ? result.success : result.failure);
}

void ActionOutcome::tell(QWidget* page, const QString& message, std::function<void()> told,
                         std::function<bool()> heardAlready) {
    using namespace action_outcome_detail;
    if (page == nullptr || message.isEmpty())
        return;
    Waiting& now = waiting();
    now.told.push_back(Told{page, message, std::move(told), std::move(heardAlready)});
    if (std::exchange(now.queued, true))
        return;
    // Queued on the application: a window closed meanwhile takes nothing waiting with it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &say, Qt::QueuedConnection);
}

} // namespace quillbrook
