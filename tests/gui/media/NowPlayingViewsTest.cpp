/*
 * Drives the now-playing strip and the notch glyph as real widgets, checking what they report and
 * writing screenshots of their states. Content reaches a strip through setContent, which settles
 * its height, its button labels and its accessible description; clicks and keys come back out as
 * commands through a handler that appends to a vector. Heights are asked for after the content is
 * set, because they depend on it. The screenshot test changes the global metrics for each panel
 * size and puts them back at the end, so the exact pixel checks elsewhere keep their scale.
 */
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/media/MediaController.h"
#include "core/text/AppStrings.h"
#include "gui/media/MediaButton.h"
#include "gui/media/NotchGlyph.h"
#include "gui/media/NowPlayingStrip.h"
#include "support/PointerEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace quillbrook {
namespace {

// The common starting point: each caller gets its own copy and changes only the fields its case is
// about. No message is set, so a test that needs one adds it.
NowPlayingStripContent playingContent() {
    NowPlayingStripContent content;
    content.visible = true;
    content.title = "Midnight City";
    content.artist = "M83";
    content.playing = true;
    content.progress = 0.42;
    return content;
}

// A QImage made from a size starts with undefined pixels, so the gradient fill has to cover the
// full rectangle before the translucent circle is drawn over it.
QImage coverImage() {
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 128, 128);
    gradient.setColorAt(0, QColor(233, 87, 63));
    gradient.setColorAt(1, QColor(59, 46, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(64, 64), 30, 30);
    return image;
}

// Zero height has to hold at an ordinary width such as 320, because a layout asks for the height
// at the width it is about to give.
TEST(NowPlayingStripTest, EmptyContentTakesNoSpace) {
    NowPlayingStrip strip;
    strip.setContent(NowPlayingStripContent{});
    EXPECT_FALSE(strip.isVisibleTo(nullptr));
    EXPECT_EQ(strip.heightForWidth(320), 0);
}

// The texts are drawn: a screen reader has them from the strip's description.
TEST(NowPlayingStripTest, AScreenReaderHasTheRecordItShows) {
    NowPlayingStrip strip;
    strip.setContent(playingContent());
    EXPECT_EQ(strip.accessibleDescription(), QStringLiteral("Midnight City \u2014 M83"));
    NowPlayingStripContent untitled = playingContent();
    // With the artist gone the dash goes too, and the message follows the title as a sentence of
    // its own. The same strip is reused, so the description must be rebuilt on each setContent and
    // keep nothing of "M83".
    untitled.artist.clear();
    untitled.message = "Allow media control in Settings.";
    strip.setContent(untitled);
    EXPECT_EQ(strip.accessibleDescription(),
              QStringLiteral("Midnight City. Allow media control in Settings."));
}

// Shows `strip` with a playing track, 320 wide, its buttons' commands going to `sent`.
void showPlaying(NowPlayingStrip& strip, std::vector<MediaCommand>& sent) {
    // The handler holds a reference to the caller's vector, so the vector must be alive for as
    // long as clicks can reach the strip.
    strip.setCommandHandler([&sent](const MediaCommand& command) { sent.push_back(command); });
    strip.setContent(playingContent());
    // The height is asked for after setContent: a strip with empty content reports 0 and would
    // leave no room for buttons to click.
    strip.resize(320, strip.heightForWidth(320));
    strip.show();
}

TEST(NowPlayingStripTest, ButtonsSendTheirCommandsAndTheMiddleOneFollowsTheState) {
    NowPlayingStrip strip;
    std::vector<MediaCommand> sent;
    showPlaying(strip, sent);
    for (int index = 0; index < 3; ++index)
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.buttonRect(index).center().toPoint());
    // Comparing the whole vector checks order and count together: buttons 0, 1 and 2 send exactly
    // one command each.
    EXPECT_EQ(sent, (std::vector<MediaCommand>{MediaCommand::previous(), MediaCommand::playPause(),
                                               MediaCommand::next()}));
    // The label names what a click will do, not the present state: a playing track offers "Pause",
    // a paused one "Play".
    EXPECT_EQ(strip.buttonLabel(1), QStringLiteral("Pause"));
    auto paused = playingContent();
    paused.playing = false;
    strip.setContent(paused);
    EXPECT_EQ(strip.buttonLabel(1), QStringLiteral("Play"));
    // A click beside the buttons sends nothing.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(30, 20));
    // Still the three commands from the loop, so neither the stray click nor setting the paused
    // content sent one.
    EXPECT_EQ(sent.size(), 3u);
    // The buttons are 24-point squares at the right edge.
    EXPECT_EQ(strip.buttonRect(2).size(), QSizeF(24, 24));
    // QRectF::right() is x plus width, without the one-pixel offset of QRect::right(), so it can
    // be compared directly with the strip's width of 320 less the scaled margin.
    EXPECT_DOUBLE_EQ(strip.buttonRect(2).right(), 320 - Metrics::scaled(10));
}

// Quick clicks, as a user skips a few tracks: each click on previous or next sends its command;
// play-pause, whose click changes what it does, takes a double-click as one click.
TEST(NowPlayingStripTest, EveryQuickClickOnPreviousOrNextSkipsATrack) {
    const struct {
        int button;
        std::vector<MediaCommand> sent;
    } rows[] = {
        {0, {MediaCommand::previous(), MediaCommand::previous(), MediaCommand::previous()}},
        {2, {MediaCommand::next(), MediaCommand::next(), MediaCommand::next()}},
        {1, {MediaCommand::playPause(), MediaCommand::playPause()}},
    };
    // Qt tells a double-click by the time between presses, so the tests supply their own
    // timestamps. The first row clicks at 300000, 300250 and 300500, and the next row starts at
    // 305000, too late to pair with the row before it.
    quint64 time = 300000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        NowPlayingStrip strip;
        std::vector<MediaCommand> sent;
        showPlaying(strip, sent);
        // The clicks go through the native window handle, so the window has to be on screen before
        // they are sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
        const QPoint spot = strip.buttonRect(row.button).center().toPoint();
        // Three clicks 250 ms apart: the second a double-click, the third a press of its own.
        test::clickAt(strip.windowHandle(), spot, time);
        test::secondClickAt(strip.windowHandle(), spot, time + 250);
        test::clickAt(strip.windowHandle(), spot, time + 500);
        // Two clicks apart, as two separate clicks of a user.
        if (row.button == 1) {
            // Button 1 therefore gets four clicks in all and expects two commands. The last click
            // comes 4500 ms after the third, so it cannot count as part of the quick series.
            time += 5000;
            test::clickAt(strip.windowHandle(), spot, time);
        }
        time += 5000;
        // Each row has a fresh strip and vector, so the count belongs to this button alone.
        EXPECT_EQ(sent, row.sent);
    }
}

TEST(NowPlayingStripTest, ButtonsAreNamedFocusableAndWorkFromTheKeyboard) {
    QWidget window;
    // The strip is a child here, not a window of its own, so that focus moves through a parent
    // window as it would in a panel.
    auto* strip = new NowPlayingStrip(&window);
    std::vector<MediaCommand> sent;
    strip->setCommandHandler([&](const MediaCommand& command) { sent.push_back(command); });
    strip->setContent(playingContent());
    strip->resize(320, strip->heightForWidth(320));
    window.show();
    const QString labels[3] = {QStringLiteral("Previous track"), QStringLiteral("Pause"),
                               QStringLiteral("Next track")};
    for (int index = 0; index < 3; ++index) {
        MediaButton* button = strip->button(index);
        EXPECT_EQ(button->accessibleName(), labels[index]);
        // buttonRect is in fractions of a pixel and a widget's geometry is in whole ones;
        // toAlignedRect gives the smallest whole rectangle that contains it.
        EXPECT_EQ(button->geometry(), strip->buttonRect(index).toAlignedRect());
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    }
    // Tab reaches them; Space presses the focused one.
    window.activateWindow();
    // Keyboard focus only takes effect in the active window; without this wait focusWidget() could
    // still be null below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    strip->button(0)->setFocus();
    QTest::keyClick(strip->button(0), Qt::Key_Space);
    QTest::keyClick(strip->button(0), Qt::Key_Tab);
    // keyClick delivers to the widget it is given whether or not that has focus, so only this
    // check shows that Tab moved on. It is an assertion because the next Space is meant for the
    // focused button.
    ASSERT_EQ(QApplication::focusWidget(), strip->button(1));
    QTest::keyClick(strip->button(1), Qt::Key_Space);
    EXPECT_EQ(sent, (std::vector<MediaCommand>{MediaCommand::previous(), MediaCommand::playPause()}));
    // The middle one's name follows the state.
    auto paused = playingContent();
    paused.playing = false;
    strip->setContent(paused);
    EXPECT_EQ(strip->button(1)->accessibleName(), QStringLiteral("Play"));
    EXPECT_EQ(strip->button(1)->symbol(), MediaButton::Symbol::play);
}

TEST(NowPlayingStripTest, FollowsTheWindowsAppearanceByItself) {
    QWidget window;
    // Only the window's palette is changed. The strip is never told the appearance, so it has to
    // work it out from the background it inherits.
    const auto paint = [&](Appearance appearance) {
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, Palette::background().resolve(appearance));
        window.setPalette(colours);
    };
    // Painted before the strip exists, which tests the appearance it picks at construction; the
    // two later calls test that it follows changes both ways.
    paint(Appearance::Light);
    auto* strip = new NowPlayingStrip(&window);
    EXPECT_EQ(strip->appearance(), Appearance::Light);
    paint(Appearance::Dark);
    EXPECT_EQ(strip->appearance(), Appearance::Dark);
    paint(Appearance::Light);
    EXPECT_EQ(strip->appearance(), Appearance::Light);
}

TEST(NowPlayingStripTest, MessageTakesAtMostTwoLinesAndTheBarOnlyItsOwnRow) {
    NowPlayingStrip strip;
    auto content = playingContent();
    content.progress.reset();
    strip.setContent(content);
    const int bare = strip.heightForWidth(300);
    // Zero progress is not the same as none: a track at its very start still has a bar, while a
    // reset value takes the row away.
    content.progress = 0.0;
    strip.setContent(content);
    EXPECT_EQ(strip.heightForWidth(300), bare + 10); // spacing 8 + bar 2
    content.message = "Short message.";
    strip.setContent(content);
    const int oneLine = strip.heightForWidth(300);
    // The replace swaps out all 400 spaces, leaving 20 x, 80 y, one space and 300 z: a word of 100
    // characters, then one of 300. With thirty " word" added the text is far too long for one
    // line.
    content.message = std::string(20, 'x') + std::string(400, ' ').replace(
                                                 0, 400, std::string(80, 'y') + " " + std::string(300, 'z'));
    for (int i = 0; i < 30; ++i)
        content.message->append(" word");
    strip.setContent(content);
    const int twoLines = strip.heightForWidth(300);
    EXPECT_GT(twoLines, oneLine);
    // The 2000 letters join the last "word" without a space, so this also covers a single word
    // wider than the strip. The equal height below shows that the second line is the limit.
    content.message->append(std::string(2000, 'w'));
    strip.setContent(content);
    EXPECT_EQ(strip.heightForWidth(300), twoLines);
}

TEST(NotchGlyphTest, AnimatesOnlyWhileActiveAndVisible) {
    NotchGlyph glyph;
    glyph.setActive(true);
    EXPECT_FALSE(glyph.isAnimating()); // hidden: no timer
    glyph.show();
    EXPECT_TRUE(glyph.isAnimating());
    glyph.setActive(false);
    EXPECT_FALSE(glyph.isAnimating());
    glyph.setActive(true);
    // The glyph is still active when it is hidden, so the timer must stop because of visibility
    // alone.
    glyph.hide();
    EXPECT_FALSE(glyph.isAnimating());
}

// The strip in its states and the notch glyph, light and dark, at the three panel sizes.
TEST(NowPlayingGalleryTest, WritesScreenshots) {
    // Resolved from the test binary's folder, not the working directory, so the pictures land in
    // the same place wherever the tests are started.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../screenshots"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        double scale;
        bool compact;
        int width;
    } sizes[] = {{"compact", 0.92, true, 300}, {"regular", 1.0, false, 360}, {"large", 1.08, false, 420}};
    const QImage cover = coverImage();
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        for (const auto& size : sizes) {
            // The metrics are global and have to be in place before the widgets of this size are
            // built and measured.
            Metrics::set(size.scale, size.compact);
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette colours = page.palette();
            colours.setColor(QPalette::Window, Palette::background().resolve(appearance));
            page.setPalette(colours);
            auto* column = new QVBoxLayout(&page);
            column->setContentsMargins(12, 12, 12, 12);
            column->setSpacing(10);

            // Each strip is a child of the page, which deletes it at the end of the iteration. A
            // call without artwork passes a null image and so shows the strip without a cover.
            const auto add = [&](const NowPlayingStripContent& content, const QImage& artwork = QImage()) {
                auto* strip = new NowPlayingStrip(&page);
                strip->setAppearance(appearance);
                strip->setContent(content, artwork);
                column->addWidget(strip);
            };
            add(playingContent(), cover);
            NowPlayingStripContent paused = playingContent();
            paused.playing = false;
            paused.title = "A very long track title that certainly does not fit on one line of the card";
            paused.artist = "Spotify"; // empty artist shows the player's name
            paused.progress = 0.0;
            add(paused);
            NowPlayingStripContent denied = playingContent();
            // No progress but a message: the state without a bar, which the Spanish variant below
            // copies before changing its own fields.
            denied.progress.reset();
            // The language is passed explicitly, so the pictures hold the same text whatever
            // language the machine uses.
            denied.message = AppStrings::format(MediaController::kPermissionMessage, {"Spotify"}, "en");
            add(denied, cover);
            NowPlayingStripContent spanish = denied;
            spanish.playing = false;
            spanish.message =
                AppStrings::format(MediaController::kPermissionMessage, {"VLC media player"}, "es");
            // The sentence is doubled to make a text long enough to test the message area at each
            // width.
            spanish.message->append(" " + *spanish.message);
            add(spanish);

            // The notch glyph on the black bar: code symbol, then a frame of the waveform.
            auto* notch = new QWidget(&page);
            // A child widget does not paint its palette's window colour unless asked to; without
            // this the bar would show the page's background, not black.
            notch->setAutoFillBackground(true);
            QPalette black = notch->palette();
            black.setColor(QPalette::Window, Qt::black);
            notch->setPalette(black);
            auto* row = new QHBoxLayout(notch);
            row->setContentsMargins(14, 6, 14, 6);
            auto* idle = new NotchGlyph(notch);
            auto* active = new NotchGlyph(notch);
            // A clock fixed at half a second picks one frame of the animation, so repeated runs
            // draw the same waveform.
            active->setClock([] { return dateFromUnixSeconds(0.5); });
            active->setActive(true);
            row->addWidget(idle);
            row->addStretch();
            row->addWidget(active);
            notch->setFixedSize(140, 30);
            column->addWidget(notch, 0, Qt::AlignHCenter);
            column->addStretch();

            page.resize(size.width, page.sizeHint().height());
            page.show();
            // Lets the pending layout and show events run, so the grab sees the widgets at their
            // final places.
            QCoreApplication::processEvents();
            const QString name =
                QStringLiteral("%1/now-playing-%2-%3.png")
                    .arg(folder, appearance == Appearance::Dark ? "dark" : "light", size.name);
            EXPECT_TRUE(page.grab().save(name)) << name.toStdString();
            EXPECT_TRUE(active->isAnimating());
            // Hiding the page hides the glyph with it, so the timer must stop even though the
            // glyph itself was never told to hide.
            page.hide();
            EXPECT_FALSE(active->isAnimating());
        }
    }
    // Back to the ordinary scale, which tests with fixed pixel sizes rely on.
    Metrics::set(1.0, false);
}

} // namespace
} // namespace quillbrook
