#pragma once

#include "gui/pages/setup/SetupView.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class SettingToggle;

// A rounded surface of the setup: the card colour with a stroke, or the accent's tint while
// selected; its content sits inside the padding.
class SetupSurface : public QWidget {
public:
    SetupSurface(double radius, double padding, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    double m_radius;
    bool m_selected = false;
};

// The card of a made connection: the service's mark, its title, "Connected", "Disconnect" and,
// when there is one, the checklist of the verification.
class SetupSummaryCard : public SetupSurface {
public:
    SetupSummaryCard(const SetupFlow::Summary& summary, std::function<void()> disconnect,
                     QWidget* parent = nullptr);

    const SetupFlow::Summary& summary() const { return m_summary; }
    QPushButton* disconnectButton() const { return m_disconnect; }
    // Shows `summary`, which differs from the one shown at most in whether it is disconnecting:
    // the card stays, and the keyboard on its "Disconnect" with it.
    void showDisconnecting(const SetupFlow::Summary& summary);
    // The card shows `summary` once only its disconnecting differs.
    static bool sameBut(const SetupFlow::Summary& shown, const SetupFlow::Summary& summary);

private:
    SetupFlow::Summary m_summary;
    QPushButton* m_disconnect;
};

// The visible-section switches of the layout step; rows are kept while the sections stay.
class SetupSectionToggles : public QWidget {
public:
    explicit SetupSectionToggles(std::function<void(Section, bool)> changed, QWidget* parent = nullptr);

    void render(const std::vector<SetupFlow::SectionRow>& rows);
    const std::vector<SettingToggle*>& toggles() const { return m_toggles; }

private:
    std::function<void(Section, bool)> m_changed;
    std::vector<SetupFlow::SectionRow> m_rows;
    std::vector<SettingToggle*> m_toggles;
};

// The drawn sketch of a navigation style: tabs along the bottom, or a sidebar.
class NavigationSketch : public QWidget {
public:
    explicit NavigationSketch(NavigationStyle style, QWidget* parent = nullptr);

    static void paintSketch(QPainter& painter, const QRectF& frame, NavigationStyle style,
                            const QWidget* context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NavigationStyle m_style;
};

// One line of the ready step: done or not, its title and value; a click goes back to its step.
class SetupSummaryLine : public QWidget {
public:
    SetupSummaryLine(const SetupFlow::ReadyLine& line, std::function<void(SetupStep)> select,
                     QWidget* parent = nullptr);

    SetupStep step() const { return m_step; }
    const QString& valueText() const { return m_value; }
    QLabel* titleLabel() const { return m_title; }
    void click();

private:
    SetupStep m_step;
    QLabel* m_title = nullptr;
    std::function<void(SetupStep)> m_select;
    QString m_value;
};

} // namespace quillbrook
