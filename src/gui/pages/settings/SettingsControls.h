#pragma once

#include "gui/design/SettingsRow.h"
#include "gui/pages/settings/SettingsChoice.h"

#include <QComboBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QHBoxLayout;

namespace quillbrook {

// Text for a kit view that looks its text up itself: an argument-free key is handed over as the
// key; anything else is resolved here first (a kit lookup of the result finds nothing and leaves it).
QString kitText(const ShownText& text);
QString kitText(const TextKey& text);

// A tile of a settings row from an sRGB tint.
SettingsRow::Tile tile(std::string icon, float red, float green, float blue);

// A segmented picker: one checkable button per option, at most one checked. Choosing a segment
// calls `onChoose` with its value; `render` never calls it.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    // `title` is the picker's accessible name (a text key).
    explicit SegmentedPicker(const QString& title, QWidget* parent = nullptr);

    void render(const std::vector<SettingsChoice>& options);
    std::function<void(const std::string&)> onChoose;

    // The segments in order (tests, the gallery).
    std::vector<QAbstractButton*> segments() const;

private:
    QHBoxLayout* m_layout;
    QButtonGroup* m_group;
    std::vector<std::string> m_values;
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
