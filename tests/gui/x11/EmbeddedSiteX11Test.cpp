#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/pages/deployments/EmbeddedSiteLoader.h"
#include "support/LoopbackServer.h"
#include "x11/X11Session.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The web engine's own library frees some of its objects with a sized delete of another size when
// a page closes; AddressSanitizer, which sees only our side of it, would stop the whole run there.
// Every other check stays on.
// An allocation's stack is kept two frames deep in this executable: the allocator and the function
// that called it. A leak suppression matches any frame of the stack kept, so the suppressions
// below excuse a leak by the library of the function that allocated it, and nothing else: a
// leak of ours made in code the engine calls (a `loadFinished` or `urlChanged` slot, an override
// the engine calls) is reported as any other, while whole stacks would take in the engine's frames
// under ours and excuse it too. To read a whole stack while debugging a report, run with
// ASAN_OPTIONS=malloc_context_size=30 (the leak check then excuses more, never less).
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:malloc_context_size=2";
}

// What the web engine's library allocates and keeps until the process ends is its own, and so is
// what fontconfig and udev (which the engine calls for devices) keep of theirs; nothing of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libudev.so\n";
}

namespace quillbrook {
namespace embedded_site_x11_test {

// An allocation of ours that nothing frees, made in a callback the web engine calls (the page's
// address changed): the engine's frames lie under it.
[[gnu::noinline]] void leakInTheAddressHook() {
    auto* dropped = new std::vector<int>(16, 3);
    asm volatile("" : : "g"(dropped) : "memory"); // kept from being optimised away
}

// The embedded site against a loopback server reached under two host names, 127.0.0.1 and
// localhost: links are clicked inside the real web engine, and what leaves the panel lands in a
// spy instead of the desktop's browser.
class EmbeddedSiteX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::X11Session::available())
            GTEST_SKIP() << "needs an X server";
        auto& server = m_server.server();
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            const std::string port = std::to_string(m_server.port());
            const std::string style =
                "style='position:absolute;left:0;width:300px;height:40px;display:block'";
            response.set_content("<html><body style='margin:0'>"
                                 "<a " +
                                     style + " id='same' href='http://127.0.0.1:" + port +
                                     "/second' "
                                     ">same</a>"
                                     "<a " +
                                     style + " id='other' href='http://localhost:" + port +
                                     "/away'>other</a>"
                                     "<a " +
                                     style +
                                     " id='mail' href='mailto:team@acme.dev'>mail</a>"
                                     "<a " +
                                     style +
                                     " id='hop' href='/hop'>hop</a>"
                                     "<script>document.querySelectorAll('a').forEach((a, i) => a.style.top = "
                                     "(i * 50) + 'px')</script>"
                                     "</body></html>",
                                 "text/html");
        });
        server.Get("/second", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>second</body></html>", "text/html");
        });
        server.Get("/hop", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://localhost:" + std::to_string(m_server.port()) + "/landed");
        });
        server.Get("/landed", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>landed</body></html>", "text/html");
        });
        // A page that asks before it is left, once the user has touched it.
        server.Get("/stay", [this](const httplib::Request&, httplib::Response& response) {
            ++m_stayed;
            response.set_header("Cache-Control", "no-store");
            response.set_content("<html><body style='margin:0;height:100%'>stay<script>"
                                 "addEventListener('beforeunload', e => { e.preventDefault(); "
                                 "e.returnValue = 'unsaved'; return 'unsaved'; });"
                                 "</script></body></html>",
                                 "text/html");
        });
        server.Get("/count", [this](const httplib::Request&, httplib::Response& response) {
            ++m_counted;
            response.set_header("Cache-Control", "no-store");
            response.set_content("<html><body>counted</body></html>", "text/html");
        });
        m_server.start();

        m_window = std::make_unique<QWidget>();
        m_window->resize(640, 480);
        EmbeddedSiteEngine::Hooks hooks;
        hooks.openOutside = [this](const QUrl& url) {
            std::lock_guard lock(m_mutex);
            m_opened.push_back(url);
        };
        hooks.addressChanged = [this](const QUrl& url) {
            m_address = url;
            if (m_leakInTheAddressHook)
                leakInTheAddressHook();
        };
        m_site = EmbeddedSiteLoader::create(m_window.get(), hooks);
        ASSERT_NE(m_site, nullptr) << "the web view module did not open";
        m_site->widget()->resize(640, 480);
        m_window->show();
        test::X11Session::waitUntil([&] { return m_window->isVisible(); });
    }

    void TearDown() override {
        m_window.reset(); // the view and its profile go with their parent
    }

    QUrl at(const char* host, const std::string& path) const {
        return QUrl(QStringLiteral("http://%1:%2%3")
                        .arg(QLatin1String(host))
                        .arg(m_server.port())
                        .arg(QString::fromStdString(path)));
    }

    bool showsPath(const QString& host, const QString& path, int milliseconds = 20000) {
        return test::X11Session::waitUntil(
            [&] {
                const QUrl url = m_site->currentAddress();
                return url.host() == host && url.path() == path;
            },
            milliseconds);
    }

    // A real click on a link of the home page, whose links sit at fixed places.
    void clickLink(int index) {
        const QPoint local(60, 20 + index * 50);
        test::X11Session::click(m_site->widget()->mapToGlobal(local));
    }

    // Clicks a link until `done` holds: a page still painting its links under a busy machine
    // takes no click, and a click that landed is not repeated.
    bool clickLinkUntil(int index, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            clickLink(index);
            if (test::X11Session::waitUntil(done, 5000))
                return true;
        }
        return false;
    }

    std::vector<QUrl> opened() {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

    test::LoopbackServer m_server;
    std::atomic<int> m_counted{0};
    std::atomic<int> m_stayed{0};
    std::unique_ptr<QWidget> m_window;
    EmbeddedSiteEngine* m_site = nullptr;
    std::mutex m_mutex;
    std::vector<QUrl> m_opened;
    QUrl m_address;
    bool m_leakInTheAddressHook = false;
};

constexpr int kSame = 0;
constexpr int kOther = 1;
constexpr int kMail = 2;
constexpr int kHop = 3;

TEST_F(EmbeddedSiteX11Test, LinksStayOnTheSiteOrLeaveForTheBrowser) {
    const QString home = QStringLiteral("127.0.0.1");
    m_site->update(at("127.0.0.1", "/"), 0);
    ASSERT_TRUE(showsPath(home, "/"));
    test::X11Session::settle(500); // the page paints its links

    // Another host: the browser gets it, the view stays.
    ASSERT_TRUE(clickLinkUntil(kOther, [&] { return !opened().empty(); }));
    EXPECT_EQ(opened().front(), at("localhost", "/away"));
    test::X11Session::settle(300);
    EXPECT_EQ(m_site->currentAddress().path(), "/");

    // A mail link does nothing at all.
    clickLink(kMail);
    test::X11Session::settle(800);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(m_site->currentAddress().path(), "/");

    // The same host stays inside.
    ASSERT_TRUE(clickLinkUntil(kSame, [&] { return showsPath(home, "/second", 0); }));
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(m_address, at("127.0.0.1", "/second"));
}

TEST_F(EmbeddedSiteX11Test, ARedirectToAnotherHostIsFollowedInside) {
    m_site->update(at("127.0.0.1", "/"), 0);
    ASSERT_TRUE(showsPath("127.0.0.1", "/"));
    test::X11Session::settle(500);
    ASSERT_TRUE(clickLinkUntil(kHop, [&] { return showsPath("localhost", "/landed", 0); }));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(m_address.host(), "localhost");
}

TEST_F(EmbeddedSiteX11Test, EachRaisedCounterReloadsOnceAndANewAddressMovesTheSite) {
    m_site->update(at("127.0.0.1", "/count"), 5); // a counter already raised asks nothing
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_counted == 1; }, 20000));
    m_site->update(at("127.0.0.1", "/count"), 5);
    m_site->update(at("127.0.0.1", "/count"), 6);
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_counted == 2; }, 10000));
    m_site->update(at("127.0.0.1", "/count"), 7);
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_counted == 3; }, 10000));
    test::X11Session::settle(500);
    EXPECT_EQ(m_counted, 3);

    // A new address: links are now judged against localhost, so the 127.0.0.1 link leaves.
    m_site->update(at("localhost", "/"), 7);
    ASSERT_TRUE(showsPath("localhost", "/"));
    test::X11Session::settle(500);
    ASSERT_TRUE(clickLinkUntil(kSame, [&] { return !opened().empty(); }));
    EXPECT_EQ(opened().front(), at("127.0.0.1", "/second"));
    EXPECT_EQ(m_site->currentAddress().host(), "localhost");
}

// A site that asks "leave this page?" is left all the same: the user asked for a reload or another
// address.
TEST_F(EmbeddedSiteX11Test, APageThatAsksBeforeItIsLeftIsReloadedOrLeftOnRequest) {
    // The engine asks its question only of a page the user has touched.
    const auto touch = [this] {
        test::X11Session::click(m_site->widget()->mapToGlobal(QPoint(200, 200)));
        test::X11Session::settle(300);
    };
    m_site->update(at("127.0.0.1", "/stay"), 0);
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_stayed == 1; }, 20000));
    test::X11Session::settle(500);
    touch();

    m_site->update(at("127.0.0.1", "/stay"), 1);
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_stayed == 2; }, 10000)) << "the reload was held";
    test::X11Session::settle(500);
    touch();

    m_site->update(at("127.0.0.1", "/count"), 1);
    ASSERT_TRUE(test::X11Session::waitUntil([&] { return m_counted == 1; }, 10000)) << "the move was held";
    EXPECT_TRUE(showsPath("127.0.0.1", "/count"));
}

// The context menu runs no loop of its own: the site can go while it is open, and the menu goes
// with it.
TEST_F(EmbeddedSiteX11Test, TheSiteCanGoWhileItsContextMenuIsOpen) {
    m_site->update(at("127.0.0.1", "/second"), 0);
    ASSERT_TRUE(showsPath("127.0.0.1", "/second"));
    test::X11Session::settle(500);

    // Again while the page has not yet taken the click, as `clickLinkUntil` does.
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        test::X11Session::click(m_site->widget()->mapToGlobal(QPoint(100, 100)), 3);
        shown =
            test::X11Session::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    }
    ASSERT_TRUE(shown);
    QPointer<QWidget> menu = QApplication::activePopupWidget();
    EXPECT_FALSE(menu->actions().isEmpty());

    m_window.reset();
    test::X11Session::settle(200);
    EXPECT_TRUE(menu.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The leak check's verdict on this process must not depend on the machine's OpenGL driver (see
// the test main): the web engine shows a page, and no driver was loaded for it.
TEST_F(EmbeddedSiteX11Test, TheSiteIsShownWithoutLoadingAnOpenGLDriver) {
    m_site->update(at("127.0.0.1", "/second"), 0);
    ASSERT_TRUE(showsPath("127.0.0.1", "/second"));
    test::X11Session::settle(300);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("_dri.so")) << "a DRI driver is mapped";
    EXPECT_FALSE(mapped.contains("libGLX_mesa")) << "Mesa's GLX library is mapped";
}

// The live view as the application shows it, its web view made by the module the application
// opens from the folder the build puts it in (where `scripts/run` starts it): the site is shown,
// not "The web view is not installed".
TEST(EmbeddedSiteOfTheApplicationX11Test, TheLiveViewShowsTheSiteWithTheModuleTheApplicationFinds) {
    if (!test::X11Session::available())
        GTEST_SKIP() << "needs an X server";
    std::atomic<int> served{0}; // outlives the server's threads
    test::LoopbackServer server;
    server.server().Get("/", [&served](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content("<html><body>live</body></html>", "text/html");
    });
    server.start();

    const QString application = QFileInfo(QStringLiteral(QB_APPLICATION_EXECUTABLE)).absolutePath();
    const CreateEmbeddedSite create = EmbeddedSiteLoader::open(EmbeddedSiteLoader::candidates(application));
    ASSERT_NE(create, nullptr) << "the application finds no web view module";

    QWidget window;
    window.resize(640, 480);
    auto* live = new DeploymentLiveView(
        {}, [create](QWidget* owner, const EmbeddedSiteEngine::Hooks& hooks) { return create(owner, hooks); },
        &window);
    live->resize(640, 480);
    DeploymentLivePresenter::View view;
    view.kind = DeploymentLivePresenter::Kind::site;
    view.entries = {{"dpl_1", "Production · main · 14 Dec 2026, 12:00"}};
    view.chosen = "dpl_1";
    view.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    view.host = "127.0.0.1";
    live->render(view);
    window.show();

    ASSERT_NE(live->site(), nullptr);
    EXPECT_TRUE(test::X11Session::waitUntil([&] { return live->site()->widget()->isVisible(); }));
    EXPECT_TRUE(test::X11Session::waitUntil([&] { return served > 0; }, 20000)) << "the site was not loaded";
}

// An allocation of ours that nothing frees: the leak check must report it in this process as in
// any other, whatever it excuses of the web engine's libraries.
[[gnu::noinline]] void leaveAnAllocationBehind() {
    auto* dropped = new std::vector<int>(32, 7);
    asm volatile("" : : "g"(dropped) : "memory"); // kept from being optimised away
}

// Not part of the suite: the ctest entries that run these pass only when the leak check reports
// the allocation, made beside the site and in a callback of the engine: excusing the web engine
// hides no leak of the project's own code, wherever it is made.
TEST_F(EmbeddedSiteX11Test, DISABLED_ALeakOfOursBesideTheSiteFailsTheRun) {
    m_site->update(at("127.0.0.1", "/second"), 0);
    ASSERT_TRUE(showsPath("127.0.0.1", "/second"));
    leaveAnAllocationBehind();
}

TEST_F(EmbeddedSiteX11Test, DISABLED_ALeakOfOursInACallbackOfTheEngineFailsTheRun) {
    m_leakInTheAddressHook = true;
    m_site->update(at("127.0.0.1", "/second"), 0);
    ASSERT_TRUE(showsPath("127.0.0.1", "/second"));
}

} // namespace embedded_site_x11_test
} // namespace quillbrook
