#pragma once

#include "app/mascot/NotchAlert.h"
#include "core/base/Date.h"
#include "gui/shell/CompactBarPresenter.h"

#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace quillbrook {

class MascotController;
class MascotWing;
class MediaController;
class NotchAlertView;
class NotchGlyph;
class Scheduler;

// The strip across the top of the shape, always present: the mascot (or the now-playing glyph)
// and, while open, the project's name on the left of the camera gap; the status dot with the
// compact text, or the model's timed alert in their place, on the right. A click (or a screen
// reader's press) opens or closes the panel; a right click shows the application menu where no tray shows it.
class CompactBar : public QWidget {
    Q_OBJECT

public:
    struct Sources {
        MascotController* mascot = nullptr;
        Scheduler* scheduler = nullptr;
        MediaController* media = nullptr;
        // The clock of the mascot's and the alert's frames.
        std::function<Date()> clock;
    };

    static constexpr double kLabelFont = 11;
    static constexpr double kNameFont = 10;

    CompactBar(Sources sources, QWidget* parent = nullptr);

    void render(const CompactBarPresenter::State& state, double cameraWidth, bool mascotEnabled,
                const std::optional<NotchAlert>& alert);

    // The dot's colour: the same on the black bar in every appearance.
    static QColor dotColor(CompactBarPresenter::Dot dot);

    CompactBarPresenter::Dot dot() const { return m_dot; }
    QString label() const { return m_label; }
    // The two sides beside the camera gap, each as wide as what it holds needs where the other
    // side leaves the room (`CompactBarPresenter::wings`).
    QRectF leftWing() const;
    QRectF rightWing() const;
    QRectF dotRect() const;
    MascotWing* mascotWing() const { return m_mascot; }
    NotchGlyph* glyph() const { return m_glyph; }
    NotchAlertView* alertView() const { return m_alert; }

    // Called with the opposite of the current state when the bar is clicked.
    std::function<void()> onToggle;
    // The menu a right click shows (not owned); empty or null: no menu.
    std::function<QMenu*()> contextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeChildren();
    CompactBarPresenter::Wings wings() const;
    QFont labelFont() const;
    QFont nameFont() const;
    double padding() const { return CompactBarPresenter::padding(m_expanded); }

    Sources m_sources;
    bool m_expanded = false;
    bool m_showsStatus = true;
    double m_cameraWidth = 0;
    CompactBarPresenter::Dot m_dot = CompactBarPresenter::Dot::idle;
    QString m_label;
    QString m_projectName;
    MascotWing* m_mascot = nullptr;
    NotchGlyph* m_glyph = nullptr;
    NotchAlertView* m_alert = nullptr;
};

} // namespace quillbrook
