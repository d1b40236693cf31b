#pragma once

#include "gui/design/SettingsRow.h"
#include "gui/design/keyboard/RovingTabStop.h"
// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/SettingsChoice.h"
#endif

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

namespace quillbrook {

class Switch;

// Text for a kit view that looks its text up itself: an argument-free key is handed over as the
// key; anything else is resolved here first (a kit lookup of the result finds nothing and leaves it).
QString kitText(const ShownText& text);
QString kitText(const TextKey& text);

// A switch labelled `label` (a key) whose changes by the user (a click, a key, a screen reader's
// toggle action) go to `*intent`; `showSwitch` sets it without calling it.
Switch* settingsSwitch(const QString& label, std::function<void(bool)>* intent);
void showSwitch(Switch* toggle, bool on);
// A small push button labelled with a key.
QPushButton* smallButton(const QString& key);
// Greys rows to half opacity and makes them inert, or restores them.
void setRowsActive(QWidget* rows, bool active);

// A tile of a settings row from an sRGB tint.
SettingsRow::Tile tile(std::string icon, float red, float green, float blue);

// A segmented picker: one checkable button per option, at most one checked, read by screen readers
// as radio buttons in a group named by what it sets. It is one Tab stop (`RovingTabStop`); the arrow keys
// choose the previous or next option, Home and End the first and the last. Choosing a segment calls
// `onChoose` with its value; `render` never calls it.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    // `title` is the picker's accessible name (a text key).
    explicit SegmentedPicker(const QString& title, QWidget* parent = nullptr);

    void render(const std::vector<SettingsChoice>& options);
    std::function<void(const std::string&)> onChoose;

    // The segments in order (tests, the gallery).
    std::vector<QAbstractButton*> segments() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* m_layout;
    QButtonGroup* m_group;
    std::vector<std::string> m_values;
    RovingTabStop m_stop{this};
};

// A menu picker over a combo box: entries in order, the selected one current. Choosing an entry
// calls `onChoose` with its value; `render` never calls it.
class MenuPicker : public QComboBox {
    Q_OBJECT

public:
    explicit MenuPicker(const QString& accessibleName, QWidget* parent = nullptr);

    void render(const std::vector<SettingsChoice>& options);
    std::function<void(const std::string&)> onChoose;

private:
    bool m_rendering = false;
};

} // namespace quillbrook
