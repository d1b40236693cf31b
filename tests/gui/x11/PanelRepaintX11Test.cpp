#include "gui/shell/NotchController.h"

#include "app/design/Palette.h"

#include "gui/navigation/ContentArea.h"
#include "gui/pages/setup/SetupFlow.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace quillbrook {
namespace {

using test::X11Session;

QString repaintScreenshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(QB_SCREENSHOTS_DIR));
    return QStringLiteral(QB_SCREENSHOTS_DIR "/") + name + QStringLiteral(".png");
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
}

// The pixels of `area` (in screen coordinates) that are not the page background.
int strayPixels(QRect area, QColor background) {
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage();
    int stray = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            stray += near(screen.pixelColor(x, y), background) ? 0 : 1;
    return stray;
}

// The first opening after start, without a compositor (Xvfb shows the window's pixels as they
// are), with the content fading in while the shape still grows: the page's left edge, the
// padding beside the first card, shows the page background, not unpainted black.
TEST(PanelRepaintX11Test, TheOverviewsLeftEdgeIsPaintedOnTheFirstOpening) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    for (const char* appearance : {"light", "dark"}) {
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        model.setShowOnboarding(false);
        model.settings().setAppearance(appearance);
        model.setSection(Section::overview);
        NotchController::Environment environment;
        environment.scheduler = &harness.scheduler;
        NotchController controller(harness.root(), environment);
        X11Session::settle(300);
        // The content's delay passes at once: it fades in during the shape's growth.
        controller.setExpanded(true, true);
        harness.scheduler.advance(0.2);
        QTest::qWait(800);
        X11Session::settle(300);
        const QRect shape = controller.panel().geometry().adjusted(28, 0, -28, -28);
        QWidget* page = controller.rootView().findChild<ContentArea*>();
        ASSERT_NE(page, nullptr);
        const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
        // The page's padding on the left, between the page's edge and the cards.
        const QRect strip(pageRect.left(), pageRect.top() + 4, 12, pageRect.height() - 8);
        const QColor background = Palette::background().resolve(
            std::string(appearance) == "dark" ? Appearance::Dark : Appearance::Light);
        EXPECT_EQ(strayPixels(strip, background), 0) << appearance;
        QGuiApplication::primaryScreen()
            ->grabWindow(0, shape.x(), shape.y(), shape.width(), shape.height())
            .save(
                repaintScreenshotPath(QStringLiteral("panel-first-open-%1").arg(QLatin1String(appearance))));
    }
}

// Without a window manager: the setup left open on the project step, the panel closed, then opened
// again on the settings (as "Settings…" opens it). The step's page is painted to its right edge,
// where nothing shows black.
TEST(PanelRepaintX11Test, TheSetupReopenedFromTheSettingsIsPaintedToItsRightEdge) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.settings().setAppearance("light");
    model.setOnboardingStep(static_cast<int>(SetupStep::project));
    model.setShowOnboarding(true);
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    NotchController controller(harness.root(), environment);
    X11Session::settle(300);
    controller.setExpanded(true, false);
    harness.scheduler.advance(0.2);
    QTest::qWait(800);
    controller.setExpanded(false, false);
    harness.scheduler.advance(1);
    QTest::qWait(800);
    model.setSection(Section::settings);
    controller.setExpanded(true, false);
    harness.scheduler.advance(0.2);
    QTest::qWait(800);
    X11Session::settle(300);
    SetupView* setup = test::visibleChild<SetupView>(controller.rootView());
    ASSERT_NE(setup, nullptr);
    const QRect shape = controller.panel().geometry().adjusted(28, 0, -28, -28);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, shape.x(), shape.y(), shape.width(), shape.height())
        .save(repaintScreenshotPath(QStringLiteral("panel-setup-reopened")));
    // The right 28 pixels of the step, above the footer (the bottom corner is the notch's black).
    const QRect area(setup->mapToGlobal(QPoint(0, 0)), setup->size());
    const QImage band = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.right() - 27, area.top(), 28, area.height() - 40)
                            .toImage();
    int black = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            black += near(band.pixelColor(x, y), Qt::black) ? 1 : 0;
    EXPECT_EQ(black, 0);
}

} // namespace
} // namespace quillbrook
