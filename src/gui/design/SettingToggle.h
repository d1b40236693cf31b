#pragma once

#include <QWidget>

#include <optional>
#include <string>

namespace quillbrook {

class Switch;
class ThemedLabel;

// A setting with a switch: an optional icon, the title with an optional wrapped detail, and the
// switch at the trailing end.
class SettingToggle : public QWidget {
    Q_OBJECT

public:
    // `title` and `detail` are text keys.
    SettingToggle(const QString& title, std::optional<QString> detail, std::optional<std::string> icon,
                  bool isOn, QWidget* parent = nullptr);

    Switch* toggle() const { return m_switch; }
    ThemedLabel* title() const { return m_title; }
    ThemedLabel* detail() const { return m_detail; }

Q_SIGNALS:
    void toggled(bool isOn);

private:
    ThemedLabel* m_title;
    ThemedLabel* m_detail = nullptr;
    Switch* m_switch;
};

} // namespace quillbrook
