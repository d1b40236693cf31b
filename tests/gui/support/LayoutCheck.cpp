#include "support/LayoutCheck.h"

#include "gui/design/ElidedLabel.h"
#include "gui/design/PanelStyle.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

namespace quillbrook::test {
namespace layout_check_detail {

// A pixel either way is rounding, not a fault.
constexpr int kSlack = 1;

QString nameOf(const QWidget& widget) {
    QString name = QString::fromLatin1(widget.metaObject()->className());
    name.remove(QStringLiteral("quillbrook::"));
    if (!widget.objectName().isEmpty())
        name += QLatin1Char('#') + widget.objectName();
    return name;
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

bool excepted(const QWidget& widget, const QString& picture) {
    QString className = QString::fromLatin1(widget.metaObject()->className());
    className.remove(QStringLiteral("quillbrook::"));
    for (const LayoutCheck::Exception& exception : LayoutCheck::exceptions()) {
        if (exception.picture != nullptr && !picture.startsWith(QString::fromUtf8(exception.picture)))
            continue;
        const QString name = QString::fromUtf8(exception.name);
        if (name == className || (!widget.objectName().isEmpty() && name == widget.objectName()))
            return true;
    }
    return false;
}

// The smallest size a layout would give the widget, as Qt's layouts work it out: the minimum
// size hint (the size hint where the policy does not let the widget shrink), an explicit minimum
// size in its place where one is set, nothing in a direction whose policy is Ignored.
QSize smallestSize(const QWidget& widget) {
    const QSizePolicy policy = widget.sizePolicy();
    const QSize hint = widget.sizeHint();
    const QSize minimumHint = widget.minimumSizeHint();
    QSize smallest(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        smallest.setWidth((policy.horizontalPolicy() & QSizePolicy::ShrinkFlag)
                              ? minimumHint.width()
                              : std::max(hint.width(), minimumHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        smallest.setHeight((policy.verticalPolicy() & QSizePolicy::ShrinkFlag)
                               ? minimumHint.height()
                               : std::max(hint.height(), minimumHint.height()));
    smallest = smallest.boundedTo(widget.maximumSize());
    if (widget.minimumWidth() > 0)
        smallest.setWidth(widget.minimumWidth());
    if (widget.minimumHeight() > 0)
        smallest.setHeight(widget.minimumHeight());
    return smallest.expandedTo(QSize(0, 0));
}

void checkLabel(const QLabel& label, const QString& path, std::vector<LayoutCheck::Problem>& out) {
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText)
        return;
    const QFontMetrics metrics(label.font());
    const QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height() + kSlack)
            out.push_back({path, QStringLiteral("shorter than its text needs (%1 of %2 px): \"%3\"")
                                     .arg(label.height())
                                     .arg(needed)
                                     .arg(label.text())});
        return;
    }
    if (qobject_cast<const ElidedLabel*>(&label) != nullptr)
        return; // draws its own ellipsis
    const QRect text =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label.text());
    if (label.text().endsWith(QChar(0x2026)) && !label.text().contains(QLatin1Char('\n')))
        return; // already cut with an ellipsis
    if (text.width() > room.width() + kSlack)
        out.push_back({path, QStringLiteral("text cut without an ellipsis (%1 of %2 px): \"%3\"")
                                 .arg(room.width())
                                 .arg(text.width())
                                 .arg(label.text())});
    else if (text.height() > room.height() + kSlack)
        out.push_back({path, QStringLiteral("text cut at the bottom (%1 of %2 px): \"%3\"")
                                 .arg(room.height())
                                 .arg(text.height())
                                 .arg(label.text())});
}

// A framed button's title (and icon), centred, needs room to its frame on either side, or it
// touches it. A flat button draws no frame.
void checkButton(const QPushButton& button, const QString& path, std::vector<LayoutCheck::Problem>& out) {
    if (button.isFlat() || button.text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    int content = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull())
        content += button.iconSize().width() + 4;
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int room = (button.width() - content) / 2 - frame;
    if (room + kSlack < PanelStyle::kButtonTitleRoom)
        out.push_back({path, QStringLiteral("title %1 px from its frame, needs %2: \"%3\"")
                                 .arg(room)
                                 .arg(PanelStyle::kButtonTitleRoom)
                                 .arg(button.text())});
}

// An empty field shows its placeholder, which Qt shortens with an ellipsis where the field is
// too narrow: a prompt cut so says less than it should.
void checkPlaceholder(const QLineEdit& edit, const QString& path, std::vector<LayoutCheck::Problem>& out) {
    if (!edit.text().isEmpty() || edit.placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    // The line Qt draws the text in: the style's contents rectangle, the text margins and its own
    // 2 px on either side.
    const int room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() -
                     margins.left() - margins.right() - 4;
    const int needed = QFontMetrics(edit.font()).horizontalAdvance(edit.placeholderText());
    if (needed > room + kSlack)
        out.push_back({path, QStringLiteral("placeholder cut (%1 of %2 px): \"%3\"")
                                 .arg(room)
                                 .arg(needed)
                                 .arg(edit.placeholderText())});
}

// The innermost widgets under `widget` that cannot be narrower than `width`: what makes it wide.
void widest(const QWidget& widget, int width, const QString& path, QStringList& out) {
    bool inner = false;
    for (QObject* object : widget.children()) {
        if (!object->isWidgetType())
            continue;
        const auto& child = *static_cast<const QWidget*>(object);
        if (child.isHidden() || child.isWindow())
            continue;
        if (smallestSize(child).width() > width) {
            inner = true;
            widest(child, width, path + QLatin1Char('/') + nameOf(child), out);
        }
    }
    if (!inner)
        out << QStringLiteral("%1 (at least %2 px)").arg(path).arg(smallestSize(widget).width());
}

void checkPlace(const QWidget& child, const QWidget& parent, const QString& path,
                std::vector<LayoutCheck::Problem>& out) {
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent.parentWidget());
    if (scroll != nullptr && scroll->viewport() == &parent) {
        // Content of a scroll area may run past its viewport downwards, never sideways: no area
        // here scrolls sideways.
        if (child.width() > parent.width() + kSlack) {
            QStringList causes;
            widest(child, parent.width(), path, causes);
            out.push_back({path, QStringLiteral("wider than its scroll area, which does not scroll sideways "
                                                "(%1 in %2 px), held wide by %3")
                                     .arg(child.width())
                                     .arg(parent.width())
                                     .arg(causes.join(QStringLiteral(", ")))});
        }
        // Taller is fine: the wheel scrolls it even where its bar is hidden.
        return;
    }
    const QRect visible = parent.rect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    if (!visible.contains(child.geometry()))
        out.push_back({path, QStringLiteral("outside its parent: at %1,%2 size %3 in %4")
                                 .arg(child.x())
                                 .arg(child.y())
                                 .arg(sizeText(child.size()), sizeText(parent.size()))});
}

void walk(const QWidget& parent, const QString& parentPath, const QString& picture,
          std::vector<LayoutCheck::Problem>& out) {
    for (QObject* object : parent.children()) {
        if (!object->isWidgetType())
            continue;
        const auto& child = *static_cast<const QWidget*>(object);
        if (child.isWindow() || child.isHidden() || qobject_cast<const QScrollBar*>(&child) != nullptr)
            continue;
        const QString path = parentPath + QLatin1Char('/') + nameOf(child);
        if (excepted(child, picture))
            continue;
        checkPlace(child, parent, path, out);
        const QSize smallest = smallestSize(child);
        const bool scrolls = qobject_cast<const QAbstractScrollArea*>(&child) != nullptr;
        // A scroll area's content scrolls; a label with wrapped text is judged by its height for
        // its width below.
        const bool wraps = child.hasHeightForWidth();
        if (!scrolls && (child.width() + kSlack < smallest.width() ||
                         (!wraps && child.height() + kSlack < smallest.height())))
            out.push_back({path, QStringLiteral("squeezed to %1, below its minimum %2")
                                     .arg(sizeText(child.size()), sizeText(smallest))});
        if (const auto* label = qobject_cast<const QLabel*>(&child))
            checkLabel(*label, path, out);
        if (const auto* button = qobject_cast<const QPushButton*>(&child))
            checkButton(*button, path, out);
        if (const auto* edit = qobject_cast<const QLineEdit*>(&child))
            checkPlaceholder(*edit, path, out);
        walk(child, path, picture, out);
    }
}

} // namespace layout_check_detail

const std::vector<LayoutCheck::Exception>& LayoutCheck::exceptions() {
    static const std::vector<Exception> list = {
        // Scroll bars come and go with the content; their own parts are Qt's.
        {"QScrollBar", "drawn by the style over the content it scrolls"},
        {"ConnectionValueLabel", "paints its text shortened in the middle, whole in its tooltip"},
        {"qt_spinbox_lineedit", "the spin box's own field, placed by the style inside the box's frame"},
        // The sidebar's project switcher shortens the project's name with an ellipsis in the
        // sidebar's width, below the width its whole name asks for.
        {"ProjectSwitcher", "shortens the project's name with an ellipsis where the sidebar is narrow",
         "walk/"},
    };
    return list;
}

std::vector<LayoutCheck::Problem> LayoutCheck::problems(const QWidget& root, const QString& picture) {
    std::vector<Problem> out;
    layout_check_detail::walk(root, layout_check_detail::nameOf(root), picture, out);
    return out;
}

std::string LayoutCheck::describe(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems)
        text += "  " + problem.path.toStdString() + ": " + problem.what.toStdString() + "\n";
    return text;
}

} // namespace quillbrook::test
