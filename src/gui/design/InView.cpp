#include "gui/design/InView.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <vector>

namespace quillbrook {
namespace in_view_detail {

// How long a revealed widget is kept in view while what an action changed settles (a notice
// placed above it, rows made again): after that the scroll position is the user's alone.
constexpr int kSettlingMs = 1000;

// Keeps one widget in view: scrolls to it once the layouts of this turn have settled, and again
// whenever the content of a scroll area above it changes size within the settling time. The
// control that holds the keyboard is kept in view before it.
class Keeper : public QObject {
public:
    static constexpr const char* kName = "quillbrook-in-view";

    explicit Keeper(QWidget* widget) : QObject(widget), m_widget(widget) {
        setObjectName(QString::fromLatin1(kName));
        for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr) {
                m_contents.emplace_back(area->widget());
                area->widget()->installEventFilter(this);
            }
        widget->installEventFilter(this);
        schedule();
        QTimer::singleShot(kSettlingMs, this, [this] { deleteLater(); });
    }
    ~Keeper() override {
        for (const QPointer<QWidget>& content : m_contents)
            if (content)
                content->removeEventFilter(this);
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            schedule();
        return false;
    }

private:
    void schedule() {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            reveal();
        });
    }
    void reveal() {
        if (!m_widget || m_widget->isHidden())
            return;
        // The control that holds the keyboard stays in view with it (a field whose typing raised a
        // warning below it): both show when they fit together, and the control when they do not.
        QWidget* focused = m_widget->window()->focusWidget();
        if (focused == m_widget.data() || (focused != nullptr && !focused->isVisible()))
            focused = nullptr;
        // The innermost area first, so each outer one scrolls to where the inner one now stands.
        for (QWidget* above = m_widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(above);
            if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(m_widget))
                continue;
            area->ensureWidgetVisible(m_widget, 0, 0);
            if (focused != nullptr && area->widget()->isAncestorOf(focused))
                area->ensureWidgetVisible(focused, 0, 0);
        }
    }

    QPointer<QWidget> m_widget;
    std::vector<QPointer<QWidget>> m_contents;
    bool m_scheduled = false;
};

} // namespace in_view_detail

void InView::reveal(QWidget* widget) {
    if (widget == nullptr)
        return;
    // One keeper a widget: a later reveal starts the settling time again.
    if (QObject* earlier = widget->findChild<QObject*>(QString::fromLatin1(in_view_detail::Keeper::kName),
                                                       Qt::FindDirectChildrenOnly))
        delete earlier;
    new in_view_detail::Keeper(widget);
}

} // namespace quillbrook
