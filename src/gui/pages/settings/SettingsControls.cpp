#include "gui/pages/settings/SettingsControls.h"

#include "gui/design/AccessibleControl.h"
#include "gui/design/Switch.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>

namespace quillbrook {

QString kitText(const TextKey& text) {
    if (text.arguments.empty())
        return QString::fromStdString(text.key);
    return ViewText::of(text);
}

QString kitText(const ShownText& text) {
    if (const TextKey* key = text.textKey())
        return kitText(*key);
    return QString::fromStdString(*text.plainText());
}

Switch* settingsSwitch(const QString& label, std::function<void(bool)>* intent) {
    auto* toggle = new Switch(label);
    // Every change the user makes, a click, a key or a screen reader's toggle action (which emits no
    // click); `showSwitch` sets it quietly.
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, [intent](bool on) {
        if (*intent)
            (*intent)(on);
    });
    return toggle;
}

void showSwitch(Switch* toggle, bool on) {
    const QSignalBlocker quiet(toggle);
    toggle->setOn(on);
}

QPushButton* smallButton(const QString& key) {
    auto* button = new QPushButton(ViewText::localized(key));
    button->setFont(ViewFonts::system(11));
    return button;
}

void setRowsActive(QWidget* rows, bool active) {
    // Disabled labels, tiles and switches draw themselves dimmed; no graphics effect, which would
    // misplace the rows inside the panel's own fade and in rendered pictures.
    rows->setEnabled(active);
}

SettingsRow::Tile tile(std::string icon, float red, float green, float blue) {
    return SettingsRow::Tile{std::move(icon), QColor::fromRgbF(red, green, blue)};
}

SegmentedPicker::SegmentedPicker(const QString& title, QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_group(new QButtonGroup(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_group->setExclusive(false);
    // A group named by what it sets, so each option is heard with it ("Theme", "System").
    AccessibleControl::markPart(this, QAccessible::Grouping);
    setAccessibleName(ViewText::localized(title));
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id < 0 || static_cast<std::size_t>(id) >= m_values.size())
            return;
        // A click takes the keyboard to the segment clicked, as it does in a `ChoiceSet`: the
        // arrows go on from the choice made, not from the one the keyboard was on before. Heard
        // once, where it lands: a choice that builds the page again for a new look moves it on.
        auto hold = std::make_shared<FocusEventHold>();
        QAbstractButton* clicked = m_group->button(id);
        clicked->setFocusPolicy(Qt::StrongFocus);
        for (QAbstractButton* segment : segments())
            if (segment != clicked)
                segment->setFocusPolicy(Qt::NoFocus);
        clicked->setFocus(Qt::MouseFocusReason);
        if (onChoose)
            onChoose(m_values[static_cast<std::size_t>(id)]);
        FocusEventHold::endAfterQueued(std::move(hold));
    });
}

void SegmentedPicker::render(const std::vector<SettingsChoice>& options) {
    std::vector<std::string> values;
    for (const SettingsChoice& option : options)
        values.push_back(option.value);
    if (values != m_values) {
        for (QAbstractButton* button : m_group->buttons()) {
            m_group->removeButton(button);
            delete button;
        }
        m_values = values;
        for (std::size_t i = 0; i < options.size(); ++i) {
            auto* button = new QPushButton(this);
            button->setCheckable(true);
            AccessibleControl::mark(button, QAccessible::RadioButton, {});
            button->installEventFilter(this);
            button->setFont(ViewFonts::system(11));
            m_group->addButton(button, static_cast<int>(i));
            m_layout->addWidget(button);
        }
        const std::vector<QAbstractButton*> made = segments();
        m_stop.setMembers(std::vector<QWidget*>(made.begin(), made.end()));
        // Made after the widgets that follow the picker, the segments still come right after it.
        ReadingOrder::apply(this);
    }
    // One Tab stop: the chosen segment (the first while none is), reached by Tab; the arrows move
    // the choice along.
    std::size_t stop = 0;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].selected)
            stop = i;
    for (std::size_t i = 0; i < options.size(); ++i) {
        QAbstractButton* button = m_group->button(static_cast<int>(i));
        const QSignalBlocker quiet(button);
        button->setText(ViewText::of(options[i].label));
        // What the model holds is the only truth: a click shows as checked once the model says so.
        button->setChecked(options[i].selected);
    }
    if (!options.empty())
        m_stop.moveTo(m_group->button(static_cast<int>(stop)));
}

bool SegmentedPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    const int to = m_group->id(qobject_cast<QAbstractButton*>(
        m_stop.target(qobject_cast<const QWidget*>(watched), key->key(), true)));
    if (to < 0)
        return QWidget::eventFilter(watched, event);
    // Chosen before the keyboard moves there: the segment is heard as chosen, and a choice that
    // builds the page again for a new look holds the focus events from this move on, so the
    // segment going is not heard before the one in its place.
    const QPointer<SegmentedPicker> self(this);
    if (onChoose)
        onChoose(std::string(m_values[static_cast<std::size_t>(to)]));
    if (self.isNull())
        return true;
    if (QAbstractButton* next = m_group->button(to))
        next->setFocus(Qt::TabFocusReason);
    return true;
}

std::vector<QAbstractButton*> SegmentedPicker::segments() const {
    std::vector<QAbstractButton*> result;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        result.push_back(m_group->button(static_cast<int>(i)));
    return result;
}

MenuPicker::MenuPicker(const QString& accessibleName, QWidget* parent) : QComboBox(parent) {
    setAccessibleName(ViewText::localized(accessibleName));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setFont(ViewFonts::system(11));
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_rendering || index < 0 || !onChoose)
            return;
        onChoose(itemData(index).toString().toStdString());
    });
}

void MenuPicker::render(const std::vector<SettingsChoice>& options) {
    m_rendering = true;
    const QSignalBlocker quiet(this);
    while (count() > static_cast<int>(options.size()))
        removeItem(count() - 1);
    int current = -1;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        const QString text = ViewText::of(options[i].label);
        const QString value = QString::fromStdString(options[i].value);
        if (index < count()) {
            setItemText(index, text);
            setItemData(index, value);
        } else {
            addItem(text, value);
        }
        if (options[i].selected)
            current = index;
    }
    setCurrentIndex(current);
    m_rendering = false;
}

} // namespace quillbrook
