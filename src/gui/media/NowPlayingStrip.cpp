/*
 * Paints the now-playing card by hand and lays three real button widgets over it. Signals from the
 * controller, the clock and the settings meet in refresh(), which gets the content from the
 * presenter and passes it to setContent(); that stores it, updates the accessible texts,
 * visibility and buttons, and repaints. Clicks travel the other way, as commands through
 * m_onCommand. No layout is stored: heightForWidth(), buttonRect() and paintEvent() each work out
 * the same row height from the same fonts and constants, so a change to one must be made in all
 * three.
 */
#include "gui/media/NowPlayingStrip.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/media/MediaController.h"
#include "app/model/ClockFacet.h"
#include "app/model/SettingsFacet.h"
#include "core/text/AppStrings.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/SecondPress.h"
#include "gui/media/MediaButton.h"
#include "gui/media/MediaSymbols.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillbrook {

namespace now_playing_strip_detail {

// Fixed logical pixels, unlike padding() and the fonts, which go through Metrics.
constexpr double kCover = 40;
constexpr double kCoverRadius = 6;
constexpr double kCardRadius = 12;
constexpr double kLineSpacing = 10;
constexpr double kPartSpacing = 8;
constexpr double kButton = 24;
constexpr double kBar = 2;
constexpr double kMinimumSpacer = 4;
constexpr double kSymbolSizes[3] = {11, 14, 11};

QString text(const char* key) {
    return QString::fromStdString(AppStrings::text(key));
}

} // namespace now_playing_strip_detail

NowPlayingStrip::NowPlayingStrip(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Set on every tick of the clock: only a new name is announced.
    AccessibleName::set(this, now_playing_strip_detail::text(now_playing_view::kAccessibleName));
    setMouseTracking(true);
    // A window colour with lightness below 0.5 counts as dark. event() repeats this test on
    // palette changes until setAppearance() has been called.
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    m_appearance = dark ? Appearance::Dark : Appearance::Light;
    for (int index = 0; index < 3; ++index) {
        // The strip is the parent and deletes the buttons, so plain pointers are enough.
        m_buttons[index] = new MediaButton(this);
        connect(m_buttons[index], &QAbstractButton::clicked, this, [this, index] { command(index); });
    }
    // Each click skips one track, however quick the next one comes.
    SecondPress::pressAgain(m_buttons[0]);
    SecondPress::pressAgain(m_buttons[2]);
    updateButtons();
    // Starts hidden; setContent() shows the strip once its content is visible.
    setVisible(false);
}

// Serves the buttons' clicked() signals; index must be 0 to 2. The handler is checked first
// because calling an empty std::function throws.
void NowPlayingStrip::command(int index) {
    if (!m_content.visible || !m_onCommand)
        return;
    const MediaCommand commands[3] = {MediaCommand::previous(), MediaCommand::playPause(),
                                      MediaCommand::next()};
    m_onCommand(commands[index]);
}

// Runs after content changes and after resizes: the middle button's symbol and label depend on the
// playing state, and all three places depend on the strip's width.
void NowPlayingStrip::updateButtons() {
    using namespace now_playing_strip_detail;
    const MediaButton::Symbol symbols[3] = {MediaButton::Symbol::previous,
                                            m_content.playing ? MediaButton::Symbol::pause
                                                              : MediaButton::Symbol::play,
                                            MediaButton::Symbol::next};
    for (int index = 0; index < 3; ++index) {
        m_buttons[index]->set(symbols[index], kSymbolSizes[index], buttonLabel(index));
        // Widgets need whole pixels, so a fractional square grows outwards: one from x 10.5 to
        // 34.5 becomes 10 to 35.
        m_buttons[index]->setGeometry(buttonRect(index).toAlignedRect());
    }
}

void NowPlayingStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateButtons();
}

void NowPlayingStrip::bind(MediaController& media, ClockFacet& clock, SettingsFacet& settings) {
    m_media = &media;
    m_clock = &clock;
    // Replaces a handler set earlier, so a custom one must be set after bind(). The QPointer check
    // drops commands once the controller has been destroyed.
    m_onCommand = [this](const MediaCommand& command) {
        if (m_media)
            m_media->send(command);
    };
    connect(&media, &MediaController::changed, this, &NowPlayingStrip::refresh);
    connect(&clock, &ClockFacet::changed, this, &NowPlayingStrip::refresh);
    connect(&settings, &SettingsFacet::changed, this, &NowPlayingStrip::refresh);
    // Shows the current state at once instead of waiting for the first signal.
    refresh();
}

void NowPlayingStrip::refresh() {
    if (!m_media || !m_clock)
        return;
    setContent(now_playing_view::stripContent(*m_media, m_clock->now()), m_media->artwork());
}

void NowPlayingStrip::setContent(const NowPlayingStripContent& content, const QImage& artwork) {
    // Compared before m_content is overwritten. Of the content, only these parts affect the
    // height: progress moving from 0.2 to 0.3 needs just a repaint, but progress appearing adds 8
    // + 2 pixels and needs a new layout.
    const bool resized = content.message != m_content.message || content.visible != m_content.visible ||
                         content.progress.has_value() != m_content.progress.has_value();
    m_content = content;
    m_artwork = artwork;
    // Set on every tick of the clock: only a new name is announced.
    AccessibleName::set(this, now_playing_strip_detail::text(now_playing_view::kAccessibleName));
    // What is drawn, for a screen reader: the record and the permission message, as plain text.
    QStringList drawn;
    // Empty parts are skipped so that the dash appears only between two real ones.
    for (const std::string* part : {&m_content.title, &m_content.artist})
        if (!part->empty())
            drawn.append(QString::fromStdString(*part));
    QString description = drawn.join(QStringLiteral(" \u2014 "));
    if (m_content.message)
        description += (description.isEmpty() ? QString() : QStringLiteral(". ")) +
                       QString::fromStdString(*m_content.message);
    AccessibleName::setDescription(this, description);
    setVisible(m_content.visible);
    if (resized)
        updateGeometry();
    updateButtons();
    update();
}

void NowPlayingStrip::setAppearance(Appearance appearance) {
    // Nothing clears this flag, so from here on palette changes leave the appearance alone.
    m_appearanceSet = true;
    m_appearance = appearance;
    update();
}

double NowPlayingStrip::padding() const {
    return Metrics::scaled(10);
}

QFont NowPlayingStrip::fontOf(double nominal, QFont::Weight weight) const {
    // Sizes are in logical pixels; Qt's point sizes follow the screen's logical resolution.
    QFont font = this->font();
    // Converts pixels to points: 12 pixels at 96 dpi give 9 points. The lower bound of 1 prevents
    // a division by zero.
    font.setPointSizeF(Metrics::fontSize(nominal) * 72.0 / std::max(1, logicalDpiY()));
    font.setWeight(weight);
    return font;
}

// Used for both measuring and painting, so the height reserved matches the lines drawn when both
// pass the same width. Without a message, or with no room, the list is empty and the message part
// takes no space.
QStringList NowPlayingStrip::messageLines(double width) const {
    if (!m_content.message || width <= 0)
        return {};
    const QString message = QString::fromStdString(*m_content.message);
    const QFont font = fontOf(10);
    QTextLayout layout(message, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        // Becomes invalid when the text is used up, which is how a short message ends with a
        // single line.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The line has no break position until its width is set, so this must come before its
        // length is read.
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The second line holds the rest, cut with an ellipsis when it does not fit.
            lines << QFontMetrics(font).elidedText(message.mid(line.textStart()).simplified(), Qt::ElideRight,
                                                   static_cast<int>(width));
            break;
        }
        // Trimmed because the space at which the line breaks still belongs to it.
        lines << message.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Adds up the parts in the order paintEvent() draws them. With a padding of 10, texts no taller
// than the cover, a progress bar and no message, the result is 40 + 8 + 2 + 20 = 70.
int NowPlayingStrip::heightForWidth(int width) const {
    using namespace now_playing_strip_detail;
    if (!m_content.visible)
        return 0;
    const double inner = width - 2 * padding();
    const QFontMetricsF title(fontOf(12, QFont::DemiBold));
    const QFontMetricsF artist(fontOf(11));
    const double texts = title.height() + 1 + artist.height();
    // The row is as tall as its tallest part; cover, texts and buttons are each centred in it.
    double height = std::max({kCover, texts, kButton});
    if (m_content.progress)
        height += kPartSpacing + kBar;
    const QStringList lines = messageLines(inner);
    if (!lines.isEmpty())
        height += kPartSpacing + lines.size() * QFontMetricsF(fontOf(10)).lineSpacing();
    // Rounded up so that fractional font heights do not cut off the bottom.
    return static_cast<int>(std::ceil(height + 2 * padding()));
}

QSize NowPlayingStrip::sizeHint() const {
    // The height is measured at the width it is returned with, since a narrower strip may wrap the
    // message onto a second line.
    return {320, heightForWidth(320)};
}

QSize NowPlayingStrip::minimumSizeHint() const {
    return {200, heightForWidth(200)};
}

QRectF NowPlayingStrip::buttonRect(int index) const {
    using namespace now_playing_strip_detail;
    const double pad = padding();
    const QFontMetricsF title(fontOf(12, QFont::DemiBold));
    const QFontMetricsF artist(fontOf(11));
    const double lineHeight = std::max({kCover, title.height() + 1 + artist.height(), kButton});
    const double right = width() - pad;
    // Counts back from the right edge, with no gaps between squares. At width 320 and padding 10
    // the squares start at 238, 262 and 286.
    const double x = right - (3 - index) * kButton;
    return {x, pad + (lineHeight - kButton) / 2, kButton, kButton};
}

QString NowPlayingStrip::buttonLabel(int index) const {
    using namespace now_playing_strip_detail;
    switch (index) {
    case 0:
        return text(now_playing_view::kPreviousLabel);
    case 1:
        // Names what a press will do, not the current state, in step with the symbol chosen in
        // updateButtons().
        return text(m_content.playing ? now_playing_view::kPauseLabel : now_playing_view::kPlayLabel);
    default:
        return text(now_playing_view::kNextLabel);
    }
}

void NowPlayingStrip::paintEvent(QPaintEvent*) {
    using namespace now_playing_strip_detail;
    if (!m_content.visible)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Appearance look = m_appearance;

    // Card.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The card is inset by half a pixel so that the one-pixel border, centred on its edge, stays
    // inside the widget.
    painter.setPen(QPen(Palette::stroke().resolve(look), 1));
    painter.setBrush(Palette::card().resolve(look));
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);

    const double pad = padding();
    const double inner = width() - 2 * pad;
    const QFont titleFont = fontOf(12, QFont::DemiBold);
    const QFont artistFont = fontOf(11);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF artistMetrics(artistFont);
    const double textsHeight = titleMetrics.height() + 1 + artistMetrics.height();
    const double lineHeight = std::max({kCover, textsHeight, kButton});
    // The top of the next part; each part below moves it on by the same spacing and height that
    // heightForWidth() counts.
    double y = pad;

    // Cover.
    const QRectF cover(pad, y + (lineHeight - kCover) / 2, kCover, kCover);
    QPainterPath coverShape;
    coverShape.addRoundedRect(cover, kCoverRadius, kCoverRadius);
    painter.setPen(Qt::NoPen);
    // Painted under artwork too, so it shows through transparent areas of an image as well as
    // behind the note.
    painter.setBrush(Palette::field().resolve(look));
    painter.drawPath(coverShape);
    if (!m_artwork.isNull()) {
        painter.save();
        painter.setClipPath(coverShape);
        // Fills the square without distortion and lets the clip cut the excess: a 600 by 300 image
        // becomes 80 by 40 and loses 20 at each side.
        const QSizeF scaled = QSizeF(m_artwork.size()).scaled(cover.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(cover.center().x() - scaled.width() / 2, cover.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, m_artwork);
        painter.restore();
    } else {
        media_symbols::musicNote(painter, cover.center(), Metrics::fontSize(14),
                                 Palette::secondary().resolve(look));
    }

    // Texts, between the cover and the buttons.
    const double textLeft = cover.right() + kLineSpacing;
    const double buttonsLeft = buttonRect(0).left();
    // Clamped because a narrow strip would make it negative. At width 320 and padding 10, the
    // texts run from 60 to 234, so 174 remain.
    const double textWidth = std::max(0.0, buttonsLeft - kMinimumSpacer - textLeft);
    const double textTop = y + (lineHeight - textsHeight) / 2;
    painter.setPen(Palette::primary().resolve(look));
    painter.setFont(titleFont);
    painter.drawText(
        QRectF(textLeft, textTop, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(QString::fromStdString(m_content.title), Qt::ElideRight, textWidth));
    painter.setPen(Palette::secondary().resolve(look));
    painter.setFont(artistFont);
    painter.drawText(
        QRectF(textLeft, textTop + titleMetrics.height() + 1, textWidth, artistMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        artistMetrics.elidedText(QString::fromStdString(m_content.artist), Qt::ElideRight, textWidth));

    // The buttons draw themselves (their symbol sizes are fixed, not scaled with the panel).
    y += lineHeight;

    // Progress.
    if (m_content.progress) {
        y += kPartSpacing;
        const QRectF track(pad, y, inner, kBar);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::stroke().resolve(look));
        painter.drawRoundedRect(track, kBar / 2, kBar / 2);
        // At least as wide as the bar is high, so that progress 0 still shows a dot; the min()
        // below keeps progress above 1 inside the track.
        const double fill = std::max(kBar, *m_content.progress * inner);
        painter.setBrush(Palette::secondary().resolve(look));
        painter.drawRoundedRect(QRectF(pad, y, std::min(fill, inner), kBar), kBar / 2, kBar / 2);
        y += kBar;
    }

    // Message.
    const QStringList lines = messageLines(inner);
    if (!lines.isEmpty()) {
        y += kPartSpacing;
        const QFont messageFont = fontOf(10);
        const QFontMetricsF messageMetrics(messageFont);
        painter.setFont(messageFont);
        painter.setPen(Palette::warning().resolve(look));
        for (const QString& line : lines) {
            painter.drawText(QRectF(pad, y, inner, messageMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            // The same line step that heightForWidth() multiplies by the number of lines.
            y += messageMetrics.lineSpacing();
        }
    }
}

// Handles releases that arrive at the strip itself rather than at a button widget. It tests the
// same squares and sends the same commands as command().
void NowPlayingStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_content.visible || !m_onCommand)
        return QWidget::mouseReleaseEvent(event);
    const MediaCommand commands[3] = {MediaCommand::previous(), MediaCommand::playPause(),
                                      MediaCommand::next()};
    for (int index = 0; index < 3; ++index) {
        // Neighbouring squares share an edge and contains() includes edges, so the lower index
        // wins there.
        if (buttonRect(index).contains(event->position())) {
            m_onCommand(commands[index]);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

bool NowPlayingStrip::event(QEvent* event) {
    // Does not return, so the base class still handles the palette change below.
    if (event->type() == QEvent::PaletteChange && !m_appearanceSet) {
        // The shell changes the window's palette when the appearance changes.
        const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
        m_appearance = dark ? Appearance::Dark : Appearance::Light;
        update();
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int index = 0; index < 3; ++index) {
            if (buttonRect(index).contains(help->pos())) {
                // Escaped so that a character such as < in a label is shown as text, not read as
                // markup.
                QToolTip::showText(help->globalPos(), buttonLabel(index).toHtmlEscaped(), this,
                                   buttonRect(index).toAlignedRect());
                return true;
            }
        }
        QToolTip::hideText();
        // Away from the squares there is no tip to show; ignoring the event leaves it open to the
        // parent widgets.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillbrook
