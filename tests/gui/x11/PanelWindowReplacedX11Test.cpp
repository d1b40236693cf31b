// The open panel when Qt replaces its native window: the web view draws through OpenGL, and the
// first one to enter a shown panel makes Qt destroy the panel's X window and make another. Its
// ctest entry runs with Qt's GL integration (Xvfb's software GLX), which the other window tests
// leave out; the web engine composes its pages in software there, as it does on a desktop
// without GPU acceleration.
#include "app/platform/X11Desktop.h"
#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/platform/DialogOwner.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/LoopbackServer.h"
#include "support/ModelHarness.h"
#include "support/ProjectPageFixtures.h"
#include "x11/OpenedPanel.h"
#include "x11/X11Session.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace quillbrook {
namespace panel_window_replaced_x11_test {

using test::X11Session;

// Whether this process draws through Qt's GL integration, which its ctest entry gives it.
bool withGLIntegration() {
    const char* integration = std::getenv("QT_XCB_GL_INTEGRATION");
    return integration == nullptr || std::strcmp(integration, "none") != 0;
}

TEST(PanelWindowReplacedX11Test, TheOpenPanelKeepsTheKeyboardAndItsClicksWhenTheWebViewReplacesItsWindow) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server";
    if (!withGLIntegration())
        GTEST_SKIP() << "needs Qt's GL integration (its ctest entry sets it)";
    std::atomic<int> served{0}; // outlives the server's threads
    test::LoopbackServer server;
    server.server().Get("/", [&served](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content("<html><body>live</body></html>", "text/html");
    });
    server.start();

    NotchPanel panel(true);
    int replaced = 0;
    int presses = 0;
    panel.onWindowReplaced = [&replaced] { ++replaced; };
    panel.onPress = [&] {
        ++presses;
        if (!panel.hasKeyboard())
            panel.makeKey();
    };
    auto* content = new QWidget;
    panel.setContent(content);
    panel.setGeometry(560, 0, 800, 560);
    panel.orderFront();
    ASSERT_TRUE(X11Session::waitUntil([&] { return panel.windowHandle()->isExposed(); }));
    panel.makeKey();
    ASSERT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));
    const WId first = panel.winId();

    auto* live = new DeploymentLiveView({}, {}, content);
    live->setGeometry(0, 0, 800, 560);
    live->show();
    DeploymentLivePresenter::View view;
    view.kind = DeploymentLivePresenter::Kind::site;
    view.entries = {{"dpl_1", "Production · main · 14 Dec 2026, 12:00"}};
    view.chosen = "dpl_1";
    view.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    view.host = "127.0.0.1";
    live->render(view);
    ASSERT_TRUE(X11Session::waitUntil([&] { return served > 0; }, 20000)) << "the site was not loaded";
    X11Session::settle(500);
    // Without OpenGL on this display the web view draws without it, and Qt keeps the window.
    if (panel.winId() == first)
        GTEST_SKIP() << "Qt kept the panel's window: no OpenGL on this display";
    EXPECT_EQ(replaced, 1);

    // The new window has the keyboard the old one had.
    EXPECT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));

    // Another window takes the keyboard; a click into the panel's new window takes it back.
    QWidget other;
    other.setGeometry(200, 700, 300, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == other.winId(); }));
    X11Session::click(live->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(X11Session::waitUntil([&] { return presses > 0; })) << "the click was not seen";
    EXPECT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));
}

// The colour of the page served in place of a deployment's site: it fills the whole page.
constexpr QRgb kSiteColour = 0x2e8b57;

// The panel opened on the deployments page as the application opens it, over a model with a
// Vercel project linked and its key stored and nothing fetched yet; the deployment's site is a
// page of one colour on loopback (the test's web engine resolves no Vercel host).
class LivePanel {
public:
    LivePanel() {
        m_server.server().Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.set_content("<html><body style='margin:0;background:#2e8b57;height:1600px'>"
                                 "<input id='field' style='margin-top:900px'></body></html>",
                                 "text/html");
        });
        m_server.start();
        harness.defaults->setString("language", "en");
        ModelCore& model = harness.build();
        model.setShowOnboarding(false);
        model.settings().setAutomaticRefresh(false);
        test::linkVercel(model, {"prj_docs"});
        test::storeKey(harness, KeychainStore::Provider::vercel, "vcp_token123");
        model.navigate(Section::deployments);
        X11Session::movePointer({100, 900});
        controller = test::openedPanel(harness);
        X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }

    NotchPanel& panel() const { return controller->panel(); }
    DeploymentsView* page() const { return test::visibleChild<DeploymentsView>(controller->rootView()); }
    QScrollArea* frame() const {
        for (QWidget* above = page(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above))
                return area;
        return nullptr;
    }
    QPushButton* button(const QString& text) const {
        if (page() != nullptr)
            for (QPushButton* candidate : page()->findChildren<QPushButton*>())
                if (candidate->text() == text)
                    return candidate;
        return nullptr;
    }
    // The web view's widget once the live view made it.
    QWidget* site() const {
        DeploymentsView* view = page();
        if (view == nullptr || view->liveView() == nullptr || view->liveView()->site() == nullptr)
            return nullptr;
        return view->liveView()->site()->widget();
    }

    void settle(int milliseconds = 150) {
        X11Session::settle(milliseconds);
        test::ModelHarness::deliver();
        X11Session::settle(30);
    }
    void click(const QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        X11Session::click(widget->mapToGlobal(widget->rect().center()));
        settle();
    }

    // Refresh on the list: Vercel answers with three deployments, the newest on production.
    void refreshTheList() {
        const double now = unixSeconds(harness.scheduler.now());
        harness.vercelSession->enqueueFor(test::vercelDeploymentsUrl("prj_docs"),
                                          HttpResponse{200,
                                                       {},
                                                       test::vercelDeploymentsBody({
                                                           {"a", "READY", "production", "main", now - 60},
                                                           {"b", "READY", "preview", "fix/tax", now - 120},
                                                           {"c", "ERROR", "preview", "try", now - 180},
                                                       })});
        click(button(QStringLiteral("Refresh")));
        X11Session::waitUntil([&] { return page() != nullptr && page()->rowCount() == 3; });
    }

    // Once the live view made its web view, the deployment's site is the loopback page.
    bool showTheLoopbackSite(int servedBefore = 0) {
        if (!X11Session::waitUntil([&] { return site() != nullptr; }))
            return false;
        // The web view is reached by its meta-object: this executable does not link the engine.
        for (QWidget* child : site()->findChildren<QWidget*>())
            if (child->inherits("QWebEngineView"))
                child->setProperty("url", QUrl(QString::fromStdString(m_server.url("/"))));
        return X11Session::waitUntil([&] { return served > servedBefore; }, 20000);
    }

    // The part of the web view the page frame shows, in screen coordinates.
    QRect siteOnScreen() const {
        QWidget* view = site();
        QScrollArea* area = frame();
        if (view == nullptr || area == nullptr)
            return {};
        const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        // Inside the rounded corners and the outline.
        return QRect(view->mapToGlobal(QPoint(0, 0)), view->size())
            .adjusted(12, 12, -12, -12)
            .intersected(shown);
    }

    // The share of the shown web view whose pixels on the screen are the page's colour.
    double siteColourShown() const {
        const QRect area = siteOnScreen();
        if (area.isEmpty())
            return 0;
        const QImage pixels = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                  .toImage();
        const QColor page(kSiteColour);
        int matching = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QColor seen = pixels.pixelColor(x, y);
                matching += std::abs(seen.red() - page.red()) + std::abs(seen.green() - page.green()) +
                                        std::abs(seen.blue() - page.blue()) <
                                    24
                                ? 1
                                : 0;
            }
        return static_cast<double>(matching) / (pixels.width() * pixels.height());
    }

    test::ModelHarness harness;
    std::unique_ptr<NotchController> controller;
    std::atomic<int> served{0}; // outlives the server's threads

private:
    test::LoopbackServer m_server;
};

// Deployments, Refresh on the list, then Live: the site is painted without the user touching the
// panel, once the web view replaced the panel's window. Inside the site, Esc closes the panel, and
// it opens again where the page stood, its controls in view.
TEST(PanelWindowReplacedX11Test, TheLiveViewIsPaintedWhenShownAndReopensWhereItStood) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server";
    if (!withGLIntegration())
        GTEST_SKIP() << "needs Qt's GL integration (its ctest entry sets it)";
    LivePanel live;
    ASSERT_NE(live.page(), nullptr);
    const WId first = live.panel().winId();
    live.refreshTheList();
    ASSERT_EQ(live.page()->rowCount(), 3u);
    live.click(live.button(QStringLiteral("Live")));
    ASSERT_TRUE(live.showTheLoopbackSite()) << "the site was not loaded";
    live.settle(500);
    if (live.panel().winId() == first)
        GTEST_SKIP() << "Qt kept the panel's window: no OpenGL on this display";

    EXPECT_TRUE(X11Session::waitUntil([&] { return live.siteColourShown() > 0.9; }, 8000))
        << "the site is not painted: " << live.siteColourShown() << " of it shows the page";
    QDir().mkpath(QStringLiteral(QB_SCREENSHOTS_DIR));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, live.panel().x(), live.panel().y(), live.panel().width(), live.panel().height())
        .save(QStringLiteral(QB_SCREENSHOTS_DIR "/panel-live-view.png"));

    // A click inside the site gives it the keyboard; Esc there closes the panel.
    QScrollBar* bar = live.frame()->verticalScrollBar();
    const int standing = bar->value();
    QComboBox* picker = live.page()->liveView()->picker();
    const auto pickerShown = [&] {
        QScrollArea* area = live.frame();
        const QRect viewport(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        return viewport.contains(QRect(picker->mapToGlobal(QPoint(0, 0)), picker->size()));
    };
    ASSERT_TRUE(pickerShown());
    X11Session::click(live.siteOnScreen().center());
    live.settle(300);
    X11Session::pressKey(test::keysym::kEscape);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !live.harness.model->core().isExpanded(); }))
        << "Esc inside the site did not close the panel";
    live.harness.scheduler.advance(1);
    live.controller->finishAnimations();
    live.settle(300);

    live.controller->setExpanded(true, false);
    live.harness.scheduler.advance(0.2);
    live.controller->finishAnimations();
    live.settle(800);
    EXPECT_EQ(bar->value(), standing) << "the page moved on reopening";
    EXPECT_TRUE(pickerShown()) << "the live view's controls are out of sight";
    EXPECT_TRUE(X11Session::waitUntil([&] { return live.siteColourShown() > 0.9; }, 4000))
        << "the site is not painted again: " << live.siteColourShown() << " of it shows the page";

    // Back to the list and Live again: a new web view in the window the first one brought.
    live.click(live.button(QStringLiteral("List")));
    ASSERT_TRUE(X11Session::waitUntil([&] { return live.site() == nullptr; }));
    const int servedBefore = live.served;
    live.click(live.button(QStringLiteral("Live")));
    ASSERT_TRUE(live.showTheLoopbackSite(servedBefore)) << "the site was not loaded again";
    EXPECT_TRUE(X11Session::waitUntil([&] { return live.siteColourShown() > 0.9; }, 8000))
        << "the second site is not painted: " << live.siteColourShown() << " of it shows the page";
}

// A dialog of ours is open when the web view first enters the panel: the panel's new window takes
// the dialog's transient link and stays below it.
TEST(PanelWindowReplacedX11Test, ADialogOpenWhenTheWebViewEntersStaysAboveThePanel) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server";
    if (!withGLIntegration())
        GTEST_SKIP() << "needs Qt's GL integration (its ctest entry sets it)";
    LivePanel live;
    ASSERT_NE(live.page(), nullptr);
    const WId first = live.panel().winId();
    live.refreshTheList();

    QPointer<QDialog> dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(360, 220);
    DialogOwner::show(dialog);
    ASSERT_TRUE(X11Session::waitUntil([&] { return dialog->windowHandle()->isExposed(); }));
    live.settle(300);
    ASSERT_TRUE(X11Session::stacksAbove(dialog->windowHandle(), live.panel().windowHandle()));

    // The live mode, chosen while the dialog stands (its button may lie under the dialog).
    live.button(QStringLiteral("Live"))->click();
    ASSERT_TRUE(X11Session::waitUntil([&] { return live.panel().winId() != first; }, 10000) ||
                live.site() != nullptr);
    live.settle(800);
    if (live.panel().winId() == first)
        GTEST_SKIP() << "Qt kept the panel's window: no OpenGL on this display";
    ASSERT_TRUE(X11Session::waitUntil([&] { return live.panel().windowHandle()->isExposed(); }));
    live.settle(300);
    const auto panelWindow = static_cast<xcb_window_t>(live.panel().winId());
    const auto dialogWindow = static_cast<xcb_window_t>(dialog->winId());
    EXPECT_EQ(X11Session::transientFor(dialogWindow), panelWindow);
    EXPECT_TRUE(X11Session::stacksAbove(dialogWindow, panelWindow))
        << "the panel's new window covers the dialog";

    // Closing the dialog brings the panel back on top with the keyboard.
    dialog->close();
    EXPECT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == live.panel().winId(); }))
        << "the keyboard is on window " << X11Desktop::focusedWindow();
}

} // namespace panel_window_replaced_x11_test
} // namespace quillbrook
