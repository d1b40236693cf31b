// The panel's accessible tree walked as a screen reader walks it while the panel opens and
// changes: the desktop's bridge answers each question of a client on its own, finding the object
// again by its id, so between a client's count of an object's children and its question for the
// child at an index the event loop runs: a layout pass hides or shows scroll bars, the window
// shows or hides, the page is replaced. Every object of every page, settings pane, catalogue entry
// and setup step is read that way, its children asked for at every index counted and at those
// around both ends; no question may read past what the object holds (the process would crash, or
// the sanitizer report it), and an index outside the children of the moment answers nothing.
#include "app/model/KeychainStore.h"
#include "app/model/ModelFacets.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/IntegrationKind.h"
#include "core/state/SettingsPane.h"
#include "gui/navigation/TabStrip.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupPage.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/RootViewLinks.h"
#include "support/Gallery.h"
#include "support/ModelHarness.h"
#include "support/RoutedSession.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace accessible_walk_test {

using test::Gallery;

// Changes the panel between a client's questions, a different way each time: every scroll bar
// hidden, then as its area wants it; the window hidden, then shown again; the layouts posted run;
// and, where the walk asks for it, the page replaced.
class Changes {
public:
    Changes(QWidget& window, std::function<void()> replacePage)
        : m_window(window), m_replacePage(std::move(replacePage)) {}
    ~Changes() { restore(); }

    // Before a scroll area's children are counted: its bars shown in the shown window (two times
    // of three), as a layout pass shows them for content that overflows, else as the area wants
    // them.
    void barsBeforeCount(bool shown) {
        if (!shown) {
            restoreBars();
            return;
        }
        forceBars(Qt::ScrollBarAlwaysOn);
        if (m_window.isHidden())
            m_window.show();
    }

    void next() {
        const int kinds = m_replacePage ? 6 : 5;
        switch (m_turn++ % kinds) {
        case 0:
            forceBars(Qt::ScrollBarAlwaysOff);
            break;
        case 1:
            restoreBars();
            break;
        case 2:
            m_window.hide();
            break;
        case 3:
            m_window.show();
            break;
        case 4:
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            break;
        default:
            m_replacePage();
            QApplication::processEvents();
            break;
        }
    }

    // Puts the bars and the window back as they were.
    void restore() {
        restoreBars();
        if (m_window.isHidden())
            m_window.show();
    }

private:
    struct Policies {
        QPointer<QAbstractScrollArea> area;
        Qt::ScrollBarPolicy horizontal;
        Qt::ScrollBarPolicy vertical;
    };

    // Every scroll area's bars shown or hidden whatever its content needs, its own policies kept.
    void forceBars(Qt::ScrollBarPolicy policy) {
        for (QAbstractScrollArea* area : m_window.findChildren<QAbstractScrollArea*>()) {
            // (An area made where a deleted one stood is another area.)
            if (!m_held.contains(area) || m_held.value(area).area == nullptr)
                m_held.insert(area,
                              {area, area->horizontalScrollBarPolicy(), area->verticalScrollBarPolicy()});
            area->setHorizontalScrollBarPolicy(policy);
            area->setVerticalScrollBarPolicy(policy);
        }
    }

    void restoreBars() {
        for (const Policies& held : m_held)
            if (held.area) {
                held.area->setHorizontalScrollBarPolicy(held.horizontal);
                held.area->setVerticalScrollBarPolicy(held.vertical);
            }
        m_held.clear();
    }

    QWidget& m_window;
    std::function<void()> m_replacePage;
    QHash<const QAbstractScrollArea*, Policies> m_held;
    int m_turn = 0;
};

// A client of the bridge: each object found by its id at each question, its children counted,
// the panel changed, then each child asked for.
class BridgeClient {
public:
    explicit BridgeClient(Changes& changes) : m_changes(changes) {}

    // Walks the tree under `root`, changing the panel between the count and the questions of every
    // scroll area and of every eighth other object.
    void walk(QWidget& root, const std::string& where) {
        m_where = where;
        m_seen.clear();
        if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&root))
            read(QAccessible::uniqueId(object), 0);
    }

    const std::vector<std::string>& faults() const { return m_faults; }
    int objectsRead() const { return m_read; }
    // Scroll areas whose children were fewer when asked for than when counted: the moment the
    // fault lived in was reached.
    int areasThatShrank() const { return m_shrank; }

private:
    static constexpr int kDeepest = 64;

    void read(QAccessible::Id id, int depth) {
        if (depth > kDeepest || !m_seen.insert(id).second)
            return;
        QAccessibleInterface* object = QAccessible::accessibleInterface(id);
        if (object == nullptr)
            return;
        ++m_read;
        describe(*object);
        const bool area = qobject_cast<QAbstractScrollArea*>(object->object()) != nullptr;
        if (area)
            m_changes.barsBeforeCount(m_areas++ % 3 != 2);
        const int counted = object->childCount();
        if (area || m_read % 8 == 0)
            m_changes.next();
        object = QAccessible::accessibleInterface(id);
        if (object == nullptr)
            return;
        const int now = object->childCount();
        if (area && now < counted)
            ++m_shrank;
        std::vector<QAccessible::Id> children;
        for (const int index : {counted - 1, counted, counted + 1, now, -1, INT_MAX, INT_MIN}) {
            if (index >= 0 && index < now)
                continue;
            if (object->child(index) != nullptr)
                m_faults.push_back(m_where + ": " + roleName(*object) + " answered index " +
                                   std::to_string(index) + " of " + std::to_string(now));
        }
        for (int index = 0; index < now; ++index)
            if (QAccessibleInterface* child = object->child(index)) {
                describe(*child);
                children.push_back(QAccessible::uniqueId(child));
            }
        for (const QAccessible::Id child : children)
            read(child, depth + 1);
    }

    // What a client reads of an object it meets.
    static void describe(QAccessibleInterface& object) {
        static_cast<void>(object.isValid());
        static_cast<void>(object.role());
        static_cast<void>(object.state());
        static_cast<void>(object.text(QAccessible::Name));
        static_cast<void>(object.text(QAccessible::Description));
        static_cast<void>(object.text(QAccessible::Value));
        const QRect rect = object.rect();
        if (QAccessibleInterface* parent = object.parent())
            static_cast<void>(parent->indexOfChild(&object));
        static_cast<void>(object.childAt(rect.center().x(), rect.center().y()));
        static_cast<void>(object.focusChild());
        if (QAccessibleActionInterface* actions = object.actionInterface())
            static_cast<void>(actions->actionNames());
    }

    static std::string roleName(QAccessibleInterface& object) {
        const QObject* backing = object.object();
        return backing != nullptr ? backing->metaObject()->className() : "a painted item";
    }

    Changes& m_changes;
    std::string m_where;
    std::set<QAccessible::Id> m_seen;
    std::vector<std::string> m_faults;
    int m_read = 0;
    int m_areas = 0;
    int m_shrank = 0;
};

std::string report(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& line : faults)
        text += line + "\n";
    return text;
}

// The panel of a user with two projects, GitHub, Vercel and every integration connected (their
// services out of reach, so each page shows what it shows for a failure), opened over the root
// view as the application builds it.
class Panel {
public:
    explicit Panel(bool onboarding, PanelSize size = PanelSize::regular,
                   NavigationStyle navigation = NavigationStyle::tabs) {
        m_offline->offline("");
        m_harness.githubTransport = m_offline;
        m_harness.vercelTransport = m_offline;
        m_harness.integrationSession = m_offline;
        ModelCore& model = m_harness.build();
        Gallery::prepareOpenPanel(model, size, navigation);
        model.setShowOnboarding(onboarding);
        model.renameProject("Acme Storefront");
        model.updateProject(false, [](WorkspaceProject& project) {
            project.githubRepository = "acme/storefront";
            project.setVercelProjects(
                {VercelConfiguration("prj_storefront", "team_acme", std::string("web"))});
            for (const IntegrationKind kind : kAllIntegrationKinds)
                setConnected(project, kind, true, kind == IntegrationKind::sentry ? "acme/storefront" : "");
        });
        const std::string account = model.workspace().selected().credentialAccount();
        for (const KeychainStore::Provider provider : KeychainStore::allCases())
            m_harness.keychain->save("key_for_" + KeychainStore::rawValue(provider) + "_0123456789abcdef",
                                     provider, account);
        EXPECT_TRUE(model.addProject("Side Project"));
        model.selectProject(model.workspace().projects().front().id());
        m_view = std::make_unique<NotchRootView>(m_harness.root());
        linkRootView(*m_view, m_harness.root().facets());
        m_view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view->resize(static_cast<int>(quillbrook::width(size)) + 80,
                       static_cast<int>(32 + quillbrook::contentHeight(size)) + 40);
    }

    NotchRootView& view() { return *m_view; }
    ModelCore& model() { return m_harness.root().core(); }
    ModelFacets& facets() { return m_harness.root().facets(); }

    // The collapsed bar shown, then the panel opening frame by frame as its controller opens it
    // (the shape grows, then the content is made and fades in), `between` called at each frame.
    void open(const std::function<void(const std::string&)>& atFrame) {
        model().setIsExpanded(false);
        model().setContentReady(false);
        m_view->setExpansion(0);
        m_view->setContentOpacity(0);
        m_view->show();
        QApplication::processEvents();
        atFrame("collapsed");
        model().setIsExpanded(true);
        for (const double progress : {0.2, 0.6, 1.0}) {
            m_view->setExpansion(progress);
            QApplication::processEvents();
            atFrame("opening at " + std::to_string(progress));
        }
        model().setContentReady(true);
        atFrame("content ready");
        for (const double opacity : {0.5, 1.0}) {
            m_view->setContentOpacity(opacity);
            QApplication::processEvents();
            atFrame("content at " + std::to_string(opacity));
        }
        settle();
    }

    void settle() {
        test::ModelHarness::deliver();
        Gallery::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Gallery::settle();
    }

    template <typename T> T* find(const std::function<bool(T&)>& accept) {
        for (QWidget* child : m_view->findChildren<QWidget*>())
            if (auto* widget = dynamic_cast<T*>(child);
                widget != nullptr && widget->isVisibleTo(m_view.get()) && accept(*widget))
                return widget;
        return nullptr;
    }

    void openSettings(SettingsPane pane) {
        facets().navigation.select(Tab::of(Section::settings));
        settle();
        auto* entry =
            find<SettingsSidebarItem>([pane](SettingsSidebarItem& item) { return item.pane() == pane; });
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        settle();
    }

    void pick(const SettingsConnection& source) {
        openSettings(SettingsPane::integrations);
        auto* row = find<CatalogRow>([&](CatalogRow& shown) { return shown.row().source == source; });
        ASSERT_NE(row, nullptr);
        row->click();
        settle();
    }

private:
    test::ModelHarness m_harness;
    std::shared_ptr<test::RoutedSession> m_offline = std::make_shared<test::RoutedSession>();
    std::unique_ptr<NotchRootView> m_view;
};

const std::vector<std::pair<SettingsPane, const char*>>& panes() {
    static const std::vector<std::pair<SettingsPane, const char*>> all{
        {SettingsPane::projects, "projects"},
        {SettingsPane::integrations, "integrations"},
        {SettingsPane::appearance, "appearance"},
        {SettingsPane::layout, "layout"},
        {SettingsPane::behavior, "behavior"},
        {SettingsPane::notifications, "notifications"},
        {SettingsPane::data, "data"},
        {SettingsPane::sections, "sections"},
    };
    return all;
}

std::vector<SettingsConnection> catalogue() {
    std::vector<SettingsConnection> sources{SettingsConnection::github(), SettingsConnection::vercel()};
    for (const IntegrationKind kind : kAllIntegrationKinds)
        sources.push_back(SettingsConnection::of(kind));
    return sources;
}

// The panel's first opening, then every tab's page, every settings pane and every entry of the
// integrations catalogue, each walked while its scroll bars and the window hide and show.
TEST(AccessibleWalkTest, EveryPageAndPaneWhileThePanelOpensAndLaysOut) {
    Panel panel(false);
    Changes changes(panel.view(), {});
    BridgeClient client(changes);
    const auto walk = [&](const std::string& where) {
        client.walk(panel.view(), where);
        changes.restore();
        panel.settle();
    };
    panel.open([&](const std::string& frame) {
        client.walk(panel.view(), frame);
        changes.restore();
    });
    for (const Tab& tab : panel.model().visibleTabs()) {
        panel.facets().navigation.select(tab);
        panel.settle();
        walk("tab " + tab.id());
    }
    for (const auto& [pane, name] : panes()) {
        panel.openSettings(pane);
        walk(std::string("settings pane ") + name);
    }
    for (const SettingsConnection& source : catalogue()) {
        panel.pick(source);
        walk("catalogue entry " + std::string(providerID(source)));
    }
    EXPECT_EQ(report(client.faults()), "");
    EXPECT_GT(client.objectsRead(), 1000);
    EXPECT_GT(client.areasThatShrank(), 0) << "no scroll area lost a bar between a count and a question";
}

// The pages replaced under the walk: at the compact size beside the sidebar, the page shown
// changes to the next tab's between questions, so objects go while a client holds their ids.
TEST(AccessibleWalkTest, EveryPageWhileThePagesChangeUnderTheWalk) {
    Panel panel(false, PanelSize::compact, NavigationStyle::sidebar);
    std::size_t next = 0;
    const std::vector<Tab> tabs = panel.model().visibleTabs();
    Changes changes(panel.view(), [&] {
        panel.facets().navigation.select(tabs[next++ % tabs.size()]);
        test::ModelHarness::deliver();
    });
    BridgeClient client(changes);
    panel.open([&](const std::string& frame) {
        client.walk(panel.view(), frame);
        changes.restore();
    });
    for (std::size_t round = 0; round < tabs.size(); ++round) {
        client.walk(panel.view(), "round " + std::to_string(round));
        changes.restore();
        panel.settle();
    }
    EXPECT_EQ(report(client.faults()), "");
    EXPECT_GT(client.areasThatShrank(), 0) << "no scroll area lost a bar between a count and a question";
}

// The guided setup's steps, opened for a new user, each walked as it changes.
TEST(AccessibleWalkTest, EverySetupStepWhileItLaysOut) {
    Panel panel(true, PanelSize::compact);
    Changes changes(panel.view(), {});
    BridgeClient client(changes);
    panel.open([&](const std::string& frame) {
        client.walk(panel.view(), frame);
        changes.restore();
    });
    auto* page = dynamic_cast<SetupPage*>(panel.view().setupPage());
    ASSERT_NE(page, nullptr);
    const std::size_t steps = page->view().railEntries().size();
    ASSERT_EQ(steps, 9U);
    for (std::size_t step = 0; step < steps; ++step) {
        page->view().railEntries()[step]->click();
        panel.settle();
        page->flush();
        client.walk(panel.view(), "setup step " + std::to_string(step + 1));
        changes.restore();
        panel.settle();
    }
    EXPECT_EQ(report(client.faults()), "");
    EXPECT_GT(client.areasThatShrank(), 0) << "no scroll area lost a bar between a count and a question";
}

} // namespace accessible_walk_test
} // namespace quillbrook
