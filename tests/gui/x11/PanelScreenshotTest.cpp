#include "gui/shell/NotchController.h"

#include "app/design/Palette.h"

#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "support/SnapshotFixtures.h"
#include "x11/X11Session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quillbrook {
namespace {

using test::X11Session;

// Draws the panel's window over a plain desktop, as a compositor would show it.
QImage onDesktop(QWidget& panel) {
    // Widgets added to a shown layout show on the next turn of the event loop.
    QCoreApplication::processEvents();
    const QPixmap window = panel.grab();
    QImage image(window.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient desktop(0, 0, 0, image.height());
    desktop.setColorAt(0, QColor(96, 112, 140));
    desktop.setColorAt(1, QColor(160, 170, 190));
    painter.fillRect(image.rect(), desktop);
    painter.drawPixmap(0, 0, window);
    return image;
}

QString screenshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(QB_SCREENSHOTS_DIR));
    return QStringLiteral(QB_SCREENSHOTS_DIR "/") + name + QStringLiteral(".png");
}

// The collapsed bar in each style and the open panel at every size, in both appearances and both
// languages, as a compositor shows them (with the shadow), and once as Xvfb shows them without
// one (clipped to the shape).
TEST(PanelScreenshotTest, CollapsedBarAndOpenPanel) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.setShowOnboarding(false);
    ASSERT_TRUE(model.renameProject("Lighthouse & Co analytics"));
    ASSERT_TRUE(model.addProject("Side project"));
    model.selectProject(model.workspace().projects().front().id());
    model.setFocusIntent("Ship the pricing page");
    // A linked repository whose last CI run failed.
    model.updateProject(false,
                        [](WorkspaceProject& project) { project.githubRepository = "lighthouse/web"; });
    test::channelOf<GitHubSnapshot>(model).setSnapshot(
        test::fixtureGitHub({test::fixtureRun(1, "failure")}, harness.scheduler.now()));
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    environment.translucent = true;
    NotchController controller(harness.root(), environment);

    for (const char* language : {"en", "es"}) {
        model.settings().setLanguage(language);
        for (const char* appearance : {"light", "dark"}) {
            model.settings().setAppearance(appearance);
            for (const CompactStyle style :
                 {CompactStyle::status, CompactStyle::project, CompactStyle::minimal}) {
                model.settings().setCompactStyle(style);
                controller.setExpanded(false, false);
                harness.scheduler.advance(1);
                controller.finishAnimations();
                controller.rootView().refreshNow();
                const QImage bar = onDesktop(controller.panel());
                EXPECT_EQ(bar.size(), QSize(330, 58));
                EXPECT_TRUE(
                    bar.save(screenshotPath(QStringLiteral("panel-collapsed-%1-%2-%3")
                                                .arg(QLatin1String(rawValue(style).data()),
                                                     QLatin1String(appearance), QLatin1String(language)))));
                // The bar is black where the shape is, the desktop shows in the margins.
                EXPECT_EQ(bar.pixelColor(100, 4), QColor(Qt::black));
                EXPECT_NE(bar.pixelColor(5, 15), QColor(Qt::black));
            }
            model.settings().setCompactStyle(CompactStyle::status);

            for (PanelSize size : kAllPanelSizes) {
                model.settings().setPanelSize(size);
                model.setSection(Section::focus);
                controller.setExpanded(true, true);
                harness.scheduler.advance(0.2);
                controller.finishAnimations();
                controller.rootView().refreshNow();
                const QImage open = onDesktop(controller.panel());
                EXPECT_EQ(open.width(), static_cast<int>(model.panelWidth()) + 56);
                EXPECT_TRUE(
                    open.save(screenshotPath(QStringLiteral("panel-open-%1-%2-%3")
                                                 .arg(QLatin1String(rawValue(size).data()),
                                                      QLatin1String(appearance), QLatin1String(language)))));
                controller.setExpanded(false, false);
                harness.scheduler.advance(1);
            }
            // The sidebar layout: wide from 720 points, the switcher's monogram alone below.
            model.settings().setNavigationStyle(NavigationStyle::sidebar);
            for (PanelSize size : {PanelSize::compact, PanelSize::regular}) {
                model.settings().setPanelSize(size);
                controller.setExpanded(true, true);
                harness.scheduler.advance(0.2);
                controller.finishAnimations();
                controller.rootView().refreshNow();
                EXPECT_TRUE(
                    onDesktop(controller.panel())
                        .save(screenshotPath(QStringLiteral("panel-sidebar-%1-%2-%3")
                                                 .arg(QLatin1String(rawValue(size).data()),
                                                      QLatin1String(appearance), QLatin1String(language)))));
                controller.setExpanded(false, false);
                harness.scheduler.advance(1);
            }
            model.settings().setNavigationStyle(NavigationStyle::tabs);
            model.settings().setPanelSize(PanelSize::regular);
        }
    }
}

// The bar with an alert in place of its status, and the recovery notice of an unreadable
// workspace file.
TEST(PanelScreenshotTest, AlertAndRecoveryNotice) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    test::ModelHarness harness;
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->file(), std::ios::binary) << "{\"version\": 1, \"projects\": [trunc";
    ModelCore& model = harness.build();
    ASSERT_TRUE(model.storageError().has_value());
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    environment.translucent = true;
    NotchController controller(harness.root(), environment);
    for (const char* appearance : {"light", "dark"}) {
        model.settings().setAppearance(appearance);
        controller.setExpanded(true, true);
        harness.scheduler.advance(0.2);
        controller.finishAnimations();
        controller.rootView().refreshNow();
        EXPECT_TRUE(
            onDesktop(controller.panel())
                .save(screenshotPath(QStringLiteral("panel-recovery-%1").arg(QLatin1String(appearance)))));
        controller.setExpanded(false, false);
        harness.scheduler.advance(1);
        controller.finishAnimations();
        model.setAlert(NotchAlert{"Deploy failed", Tone::failure, currentDate()});
        controller.rootView().refreshNow();
        QTest::qWait(400); // the alert's text slides in
        EXPECT_TRUE(onDesktop(controller.panel())
                        .save(screenshotPath(
                            QStringLiteral("panel-collapsed-alert-%1").arg(QLatin1String(appearance)))));
        model.setAlert(std::nullopt);
    }
}

TEST(PanelScreenshotTest, WithoutACompositorTheScreenShowsOnlyTheShape) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // A grey window stands for the desktop below the panel.
    QWidget desktop;
    const QColor grey(128, 140, 160);
    QPalette palette = desktop.palette();
    palette.setColor(QPalette::Window, grey);
    desktop.setPalette(palette);
    desktop.setAutoFillBackground(true);
    desktop.setGeometry(440, 0, 1040, 460);
    desktop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));

    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.settings().setAppearance("dark");
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    NotchController controller(harness.root(), environment);
    controller.setExpanded(true, true);
    harness.scheduler.advance(0.2);
    controller.finishAnimations();
    X11Session::settle(300);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 440, 0, 1040, 460).toImage();
    EXPECT_TRUE(screen.save(screenshotPath(QStringLiteral("panel-open-xvfb-no-compositor"))));
    // The desktop shows in the margins and below the rounded corners, never the window's background.
    EXPECT_EQ(screen.pixelColor(520, 10), QColor(Qt::black));
    EXPECT_EQ(screen.pixelColor(40, 10), grey);   // left margin
    EXPECT_EQ(screen.pixelColor(520, 420), grey); // bottom margin
    EXPECT_EQ(screen.pixelColor(61, 398), grey);  // outside the bottom-left corner's curve
}

// The open panel on the screen, in the dark and the light appearance, each time it has opened:
// the strip along the content's bottom edge shows only the page background, and nothing of the
// content shows outside the rounded bottom corners (Xvfb shows the window's pixels as they are).
TEST(PanelScreenshotTest, TheContentsBottomEdgeAndCornersStayClean) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // A grey window stands for the desktop below the panel.
    QWidget desktop;
    const QColor grey(128, 140, 160);
    QPalette palette = desktop.palette();
    palette.setColor(QPalette::Window, grey);
    desktop.setPalette(palette);
    desktop.setAutoFillBackground(true);
    desktop.setGeometry(440, 0, 1040, 460);
    desktop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.setShowOnboarding(false);
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    NotchController controller(harness.root(), environment);
    for (const char* appearance : {"dark", "light"}) {
        model.settings().setAppearance(appearance);
        const QColor background = Palette::background().resolve(
            std::string(appearance) == "dark" ? Appearance::Dark : Appearance::Light);
        for (const Section section : {Section::focus, Section::settings}) {
            model.setSection(section);
            {
                // Opened as the pointer opens it: the shape grows, then the content fades in.
                controller.setExpanded(true, true);
                QTest::qWait(100);
                harness.scheduler.advance(0.2);
                QTest::qWait(600);
                X11Session::settle(200);
                const QRect shape = controller.panel().geometry().adjusted(28, 0, -28, -28);
                const QImage screen = QGuiApplication::primaryScreen()
                                          ->grabWindow(0, shape.x(), shape.y(), shape.width(), shape.height())
                                          .toImage();
                const auto near = [](QColor a, QColor b) {
                    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                               std::abs(a.blue() - b.blue()) <
                           24;
                };
                int stray = 0;
                // The bottom strip between the corners, below the tab bar.
                for (int y = screen.height() - 6; y < screen.height() - 1; ++y)
                    for (int x = 24; x < screen.width() - 24; ++x)
                        stray += near(screen.pixelColor(x, y), background) ? 0 : 1;
                EXPECT_EQ(stray, 0) << appearance << " " << static_cast<int>(section);
                // The edge itself, the last row and the rounded corners, blends the page into the
                // black notch or the desktop: never lighter than both, as the window's own light
                // background showing through the edge's half-covered pixels would be.
                int light = 0;
                const int limit = std::max(background.lightness(), grey.lightness()) + 8;
                for (int y = screen.height() - 22; y < screen.height(); ++y)
                    for (int x = 0; x < screen.width(); ++x)
                        light += screen.pixelColor(x, y).lightness() > limit ? 1 : 0;
                EXPECT_EQ(light, 0) << appearance << " " << static_cast<int>(section);
                // Outside the curves the desktop shows, never the content.
                for (const QPoint corner :
                     {QPoint(1, screen.height() - 2), QPoint(screen.width() - 2, screen.height() - 2),
                      QPoint(2, screen.height() - 1), QPoint(screen.width() - 3, screen.height() - 1)})
                    EXPECT_EQ(screen.pixelColor(corner), grey)
                        << appearance << " " << static_cast<int>(section) << " " << corner.x();
                controller.setExpanded(false, false);
                harness.scheduler.advance(1);
                controller.finishAnimations();
            }
        }
    }
}

} // namespace
} // namespace quillbrook
