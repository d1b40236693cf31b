#pragma once

#include "app/design/ColorPair.h"
#include "app/media/NowPlayingPresenter.h"
#include "core/media/MediaCommand.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace quillbrook {

class ClockFacet;
class MediaButton;
class MediaController;
class SettingsFacet;

// The overview's now-playing card: cover, title and artist, previous / play-pause / next, a thin
// progress bar and the controller's permission message. It renders what the presenter decides
// and forwards clicks to the controller; it keeps no clock, timer or request of its own (the
// progress moves with the model's clock). Empty (and taking no space) when there is nothing to show.
class NowPlayingStrip : public QWidget {
    Q_OBJECT

public:
    explicit NowPlayingStrip(QWidget* parent = nullptr);

    // Follows the controller, the model's clock and the settings that change its text (language,
    // panel size).
    void bind(MediaController& media, ClockFacet& clock, SettingsFacet& settings);

    // What is shown, for views driven by hand (previews, tests).
    void setContent(const NowPlayingStripContent& content, const QImage& artwork = QImage());
    const NowPlayingStripContent& content() const { return m_content; }
    // The appearance it draws in: the window's, read again whenever the palette changes, unless
    // set here.
    void setAppearance(Appearance appearance);
    Appearance appearance() const { return m_appearance; }
    // Where a click on the buttons goes; bind() sets it to the controller.
    void setCommandHandler(std::function<void(const MediaCommand&)> handler) {
        m_onCommand = std::move(handler);
    }

    // The three buttons' squares, left to right (previous, play-pause, next), in widget coordinates.
    QRectF buttonRect(int index) const;
    // The label of a button (its tooltip and accessible name), already localised.
    QString buttonLabel(int index) const;
    // The buttons themselves (previous, play-pause, next): focusable, named for screen readers.
    MediaButton* button(int index) const { return m_buttons[index]; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    void updateButtons();
    void command(int index);
    double padding() const;
    QFont fontOf(double nominal, QFont::Weight weight = QFont::Normal) const;
    // The message's lines at the content width: at most two, the second elided.
    QStringList messageLines(double width) const;

    QPointer<MediaController> m_media;
    QPointer<ClockFacet> m_clock;
    NowPlayingStripContent m_content;
    QImage m_artwork;
    Appearance m_appearance = Appearance::Light;
    bool m_appearanceSet = false;
    MediaButton* m_buttons[3] = {};
    std::function<void(const MediaCommand&)> m_onCommand;
};

} // namespace quillbrook
