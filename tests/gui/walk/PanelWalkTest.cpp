// The walk over the real panel: the root view over a real model, fake provider sessions answering
// or failing, every state a user reaches through the tabs, the settings screen, the integrations
// catalogue, the connect forms, the notes and the tools, at every panel size, in the tab and the
// sidebar layout and in English and Spanish. At each state the whole window is checked (nothing
// cut off, the panel's own words whole, the last action's feedback in sight, no English text in the Spanish
// panel, no status that contradicts the errors the model holds) and drawn into the gallery in both
// appearances. A state also says what it claims to hold (a failure held, a card in the form it names, an
// action taken): that premise is checked first, so no rule passes for want of its subject. Forms are sent
// every way a user sends them (a click, Space on the button, Return in each field), states with
// provider names are reached again with the names at the lengths real accounts carry, and where
// every provider answers with its longest texts no text the panel holds is longer than a bounded
// excerpt. Every fault is one line: `<state> [<size>/<layout>/<language>]: <what>`.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/IntegrationConnections.h"
#include "app/model/ModelFacets.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/ProviderFacts.h"
#include "core/state/SectionFacts.h"
#include "core/text/AppStrings.h"
#include "core/text/LocalizationTables.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/MarkTile.h"
#include "gui/design/Notice.h"
#include "gui/design/PaintedItems.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/StatusPill.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ValueWheel.h"
#include "gui/navigation/TabStrip.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/integrations/sections/DataFastSectionView.h"
#include "gui/pages/integrations/sections/SectionParts.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupSteps.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/RootViewLinks.h"
#include "support/EventWait.h"
#include "support/Gallery.h"
#include "support/LayoutCheck.h"
#include "support/ModelHarness.h"
#include "support/PointerEvents.h"
#include "support/RoutedSession.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using test::Gallery;
using K = IntegrationKind;

// ---- the panel a state is reached in ----

struct Variant {
    PanelSize size;
    NavigationStyle navigation;
    const char* language;

    std::string name() const {
        return std::string(rawValue(size)) + "/" + std::string(rawValue(navigation)) + "/" + language;
    }
};

constexpr const char* kLinearPage =
    R"({"data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":false,"endCursor":null}}}}})";
constexpr const char* kStripePage = R"({"object":"list","data":[],"has_more":false,"url":"/v1/x"})";
constexpr const char* kSupabaseRef = "lkjhgfdsapoiuytrewqa";

// Where each integration's requests go, to take it off line.
struct KindAnswers {
    K kind;
    const char* host;
    const char* key;
    const char* scope;
};
constexpr KindAnswers kKinds[] = {
    {K::linear, "api.linear.app", "lin_api_abcdefghijklmnopqrstuvwxyz", ""},
    {K::stripe, "api.stripe.com", "rk_test_abcdefghijklmnopqrstuvwxyz", ""},
    {K::gitlab, "gitlab.com", "glpat-abcdefghijklmnopqrst", "group/app"},
    {K::datafast, "datafa.st", "dft_abcdefghijklmnopqrst", "acme.dev"},
    {K::sentry, "sentry.io", "sntrys_abcdefghijklmnopqrstuv", "acme/checkout"},
    {K::supabase, "api.supabase.com", "sbp_abcdefghijklmnopqrstuvwxyz", kSupabaseRef},
    {K::resend, "api.resend.com", "re_abcdefghijklmnopqrstuvwxyz", ""},
    {K::agents, "api.anthropic.com", "sk-ant-admin01-abcdefghijklmnopqrstuvwxyz", ""},
};

const KindAnswers& answersOf(K kind) {
    for (const KindAnswers& answers : kKinds)
        if (answers.kind == kind)
            return answers;
    throw std::logic_error("no answers for the kind");
}

std::string fixture(const std::string& name) {
    return test::readFile(test::projectFixture(name));
}

// The open panel over a model of its own, as the application builds it: the root view with the
// links the application gives it. The integrations answer; GitHub and Vercel cannot be reached.
class Panel {
public:
    explicit Panel(const Variant& variant) : m_variant(variant) {
        m_integrations->route("api.linear.app/graphql", 200, kLinearPage);
        m_integrations->route("/v1/balance_transactions", 200, kStripePage);
        m_integrations->route("/v1/subscriptions", 200, kStripePage);
        m_integrations->route("/v1/customers", 200, kStripePage);
        m_integrations->route("gitlab.com/api/v4/projects/", 200, "[]");
        m_integrations->route("/analytics/overview", 200, fixture("datafast/overview-object.json"));
        m_integrations->route("/admin/websites", 200, fixture("datafast/websites.json"));
        m_integrations->route("sentry.io/api/0/projects/", 200, "[]");
        m_integrations->route("api.supabase.com/v1/projects", 200, fixture("supabase/projects.json"));
        m_integrations->route("/health", 200, fixture("supabase/health.json"));
        m_integrations->route("api.resend.com/emails", 200, R"({"data":[]})");
        m_integrations->route("api.resend.com/domains", 200, R"({"data":[]})");
        m_integrations->route("usage_report/claude_code", 200,
                              R"({"data":[],"has_more":false,"next_page":null})");
        m_harness.integrationSession = m_integrations;
        m_harness.githubTransport = m_offline;
        m_offline->offline("");
        for (int answer = 0; answer < 64; ++answer)
            m_harness.vercelSession->enqueueError(TransportError::Kind::cannotFindHost);
        ModelCore& model = m_harness.build();
        Gallery::prepareOpenPanel(model, variant.size, variant.navigation);
        model.settings().setLanguage(variant.language);
        model.renameProject("Acme Storefront");
        m_view = std::make_unique<NotchRootView>(m_harness.root());
        // The links the application gives the view, from the function the application calls.
        linkRootView(*m_view, m_harness.root().facets());
        Gallery::openPanel(*m_view, model, variant.size, Appearance::Light);
        settle();
    }
    ~Panel() {
        m_view.reset();
        AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    }

    NotchRootView& view() { return *m_view; }
    ModelCore& model() { return m_harness.root().core(); }
    ModelFacets& facets() { return m_harness.root().facets(); }
    test::ModelHarness& harness() { return m_harness; }
    test::RoutedSession& integrations() { return *m_integrations; }
    // GitHub's answers (off line unless a route answers).
    test::RoutedSession& githubRoutes() { return *m_offline; }
    const Variant& variant() const { return m_variant; }

    // Lets results arrive and the window settle, and deletes what was let go of, as the event
    // loop does between two of the user's actions.
    void settle() {
        test::ModelHarness::deliver();
        Gallery::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Gallery::settle();
    }

    // The shown widget of type `T` under the window that `accept` takes, or null.
    // (By its C++ type: not every view declares its own meta-object.)
    template <typename T> T* find(const std::function<bool(T&)>& accept = {}) {
        for (QWidget* child : m_view->findChildren<QWidget*>()) {
            auto* widget = dynamic_cast<T*>(child);
            if (widget != nullptr && widget->isVisibleTo(m_view.get()) && (!accept || accept(*widget)))
                return widget;
        }
        return nullptr;
    }
    // The shown button titled `key` in the panel's language.
    QAbstractButton* button(const char* key) {
        const QString title = QString::fromStdString(AppStrings::text(key));
        return find<QAbstractButton>([&](QAbstractButton& button) { return button.text() == title; });
    }

    void click(QAbstractButton* button, const std::string& what) {
        if (button == nullptr || !button->isEnabled()) {
            unreached.push_back(what + (button == nullptr ? " is not shown" : " is disabled"));
            return;
        }
        // A user scrolls to what they click first.
        for (QWidget* above = button->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(button))
                area->ensureWidgetVisible(button, 0, 0);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }
    // Space on the button, with the keyboard on it, as after Tab.
    void space(QAbstractButton* button, const std::string& what) {
        if (button == nullptr || !button->isEnabled()) {
            unreached.push_back(what + (button == nullptr ? " is not shown" : " is disabled"));
            return;
        }
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        settle();
    }
    // Return in the field, with the keyboard in it (where the user has just typed).
    void pressReturn(QWidget* field, const std::string& what) {
        if (field == nullptr) {
            unreached.push_back(what + " is not shown");
            return;
        }
        if (!field->hasFocus())
            field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    // Sends a form the way `way` names: "click" or "space" on its button, or "return-in-<field>"
    // in that one of `fields`.
    void send(const std::string& way, QAbstractButton* button,
              const std::vector<std::pair<std::string, QWidget*>>& fields, const std::string& what) {
        if (way == "click")
            return click(button, what);
        if (way == "space")
            return space(button, what);
        for (const auto& [name, field] : fields)
            if (way == "return-in-" + name)
                return pressReturn(field, "the " + name + " field");
        throw std::logic_error("no such way of sending a form: " + way);
    }
    void type(QWidget* field, const QString& text, const std::string& what) {
        if (field == nullptr) {
            unreached.push_back(what + " is not shown");
            return;
        }
        // What the field holds is selected first, so the typing replaces it.
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        settle();
    }

    // The tab of `tab`, clicked in the tab bar or the sidebar; a tab the strip does not show is
    // reached as the overview's rows reach it.
    void selectTab(const Tab& tab) {
        TabStrip* strip = find<TabStrip>();
        if (strip != nullptr)
            for (std::size_t index = 0; index < strip->entries().size(); ++index)
                if (strip->entries()[index].tab == tab) {
                    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->entryRect(index).center().toPoint());
                    settle();
                    return;
                }
        facets().navigation.select(tab);
        settle();
    }
    void openSettings(SettingsPane pane) {
        selectTab(Tab::of(Section::settings));
        click(find<SettingsSidebarItem>([pane](SettingsSidebarItem& item) { return item.pane() == pane; }),
              "the settings pane's entry");
    }
    void pick(const SettingsConnection& source) {
        openSettings(SettingsPane::integrations);
        click(find<CatalogRow>([&](CatalogRow& row) { return row.row().source == source; }),
              "the catalogue's row");
    }

    // What the last action raised and where it shows; null when it raised nothing to look for.
    std::function<QWidget*(Panel&)> feedback;
    // Steps that found nothing to act on: the state was not reached.
    std::vector<std::string> unreached;
    // What the state claims to hold (a failure held, a card in the form it names, an action that
    // took effect): each is checked before the rules, which would pass vacuously without it.
    struct Premise {
        std::string what;
        std::function<bool(Panel&)> holds;
    };
    std::vector<Premise> premises;
    void expect(std::string what, std::function<bool(Panel&)> holds) {
        premises.push_back({std::move(what), std::move(holds)});
    }
    // The provider data at the lengths real accounts carry (team projects, long repository and
    // group paths, several websites), instead of the short names.
    bool longNames = false;
    // Every provider answers with its longest texts: the bound of shown texts is checked.
    bool longestTexts = false;
    // Faults found on the way, on pages the state passed through.
    std::vector<std::string> along;
    // The integration whose connection the state attempted: its failure shows beside the attempt
    // even while the project does not use it yet.
    std::optional<K> attempted;

private:
    Variant m_variant;
    test::ModelHarness m_harness;
    std::shared_ptr<test::RoutedSession> m_integrations = std::make_shared<test::RoutedSession>();
    std::shared_ptr<test::RoutedSession> m_offline = std::make_shared<test::RoutedSession>();
    std::unique_ptr<NotchRootView> m_view;
};

// ---- the states ----

struct State {
    std::string path;
    std::function<void(Panel&)> reach;
    // The panels the state is reached in; all when empty.
    std::function<bool(const Variant&)> only = {};
};

// The ways a form is sent besides the click, and the data at real lengths, are checked in the
// English panel: the Spanish texts change no key's handling, and the short data's states check
// them in Spanish. Return in a field is checked at every size and layout; Space and the long names
// in fewer panels (below).
bool inEnglish(const Variant& variant) {
    return std::string(variant.language) == "en";
}
// The compact panel is the narrowest and the shortest for the size of its texts (its width and
// height shrink more than its type does), so a text that does not fit shows there first.
bool inEnglishCompact(const Variant& variant) {
    return inEnglish(variant) && variant.size == PanelSize::compact;
}
// Space on a button acts as its click: the key reaches the same button at every size and in
// either layout, and what the click shows is checked at each of them. One panel is enough.
bool inEnglishCompactTabs(const Variant& variant) {
    return inEnglishCompact(variant) && variant.navigation == NavigationStyle::tabs;
}
// The panels a form sent `way` is checked in.
std::function<bool(const Variant&)> panelsFor(const std::string& way) {
    if (way == "space")
        return inEnglishCompactTabs;
    return inEnglish;
}

// Names at the lengths real accounts carry: GitHub's longest owner (39) and a 60-character
// repository name, a GitLab group path of 60 characters, Vercel projects of a team.
constexpr const char* kLongRepository =
    "acme-platform-engineering-global-studio/customer-facing-storefront-web-application-and-checkout-flow";
constexpr const char* kLongGitLabProject =
    "acme-platform-engineering/internal-developer-tools/web-stack/storefront";
constexpr const char* kTeam = "team_Zq9LmN0pQ";
const char* const kLongVercelProjects[] = {"my-saas-marketing-site", "my-saas-customer-dashboard",
                                           "my-saas-public-api-gateway", "my-saas-documentation-portal",
                                           "my-saas-status-page"};

// A DataFast token that sees several websites, one on a 60-character domain and one with a
// 61-character name.
std::string severalWebsites() {
    return R"({"status":"success","data":[)"
           R"({"_id":"66f1c2a9b3e4d5f6a7b8c9d0","name":"Acme Storefront","domain":"shop.acmestorefront.com",)"
           R"("trackingId":"dfid_8KpQ2mX7vLr4","timezone":"UTC","currency":"USD"},)"
           R"({"_id":"670a1b2c3d4e5f6a7b8c9d0e","name":"Acme Storefront Documentation",)"
           R"("domain":"documentation-and-developer-guides.acme-storefront-global.com","timezone":"UTC"},)"
           R"({"_id":"670a1b2c3d4e5f6a7b8c9d1f","name":"Acme Storefront Customer Support Knowledge Base and Help Centre",)"
           R"("domain":"help.acme.dev","timezone":"UTC"}]})";
}

// The panel answers with the long names from here on.
void useLongNames(Panel& panel) {
    panel.longNames = true;
    panel.integrations().route("/admin/websites", 200, severalWebsites());
}

std::string scopeOf(const Panel& panel, K kind) {
    if (panel.longNames && kind == K::gitlab)
        return kLongGitLabProject;
    if (panel.longNames && kind == K::datafast)
        return "shop.acmestorefront.com";
    return answersOf(kind).scope;
}

// The kind's connect form in the pane, filled and sent `way`: the button clicked ("click"),
// Space on it ("space"), or Return in the field just typed in ("return-in-key",
// "return-in-scope"; the other field is filled first).
void verify(Panel& panel, K kind, const std::string& way = "click") {
    const KindAnswers& answers = answersOf(kind);
    auto* form = panel.find<IntegrationConnectFormView>();
    if (form == nullptr) {
        panel.unreached.push_back("the connect form is not shown");
        return;
    }
    QWidget* key = form->keyField()->editor();
    QWidget* scope = form->scopeField() != nullptr && form->scopeField()->isVisibleTo(&panel.view())
                         ? form->scopeField()->editor()
                         : nullptr;
    const std::string scopeText = scopeOf(panel, kind);
    const auto typeKey = [&] { panel.type(key, QString::fromUtf8(answers.key), "the key field"); };
    const auto typeScope = [&] {
        if (scope != nullptr && !scopeText.empty())
            panel.type(scope, QString::fromStdString(scopeText), "the scope field");
    };
    if (way == "return-in-key") {
        typeScope();
        typeKey();
    } else {
        typeKey();
        typeScope();
    }
    panel.attempted = kind;
    panel.send(way, form->verifyButton(), {{"key", key}, {"scope", scope}}, "\"Verify and connect\"");
}

QWidget* shownChecklist(Panel& panel) {
    return panel.find<ChecklistView>([](ChecklistView& list) { return !list.checks().empty(); });
}

bool failedChecks(const std::optional<ConnectionChecks>& checks);

void connectKind(Panel& panel, K kind, const std::string& way = "click") {
    panel.pick(SettingsConnection::of(kind));
    verify(panel, kind, way);
}

// The kind's verification was sent and failed (its checklist holds the failed step).
void expectFailedVerification(Panel& panel, K kind) {
    panel.expect("the verification of " + std::string(rawValue(kind)) + " ran and failed",
                 [kind](Panel& shown) { return failedChecks(shown.facets().integrations.checks(kind)); });
}

// The provider's failure is held by the model.
void expectHeldFailure(Panel& panel, const ConnectedProvider& provider, const std::string& name) {
    panel.expect("the failure of " + name + " is held",
                 [provider](Panel& shown) { return shown.facets().provider(provider).error().has_value(); });
}

// The kind's own refresh, on its page, with its provider off line: its failure is held, and the
// pane in Settings shows the connection (not the form) with it.
void failRefresh(Panel& panel, K kind) {
    panel.integrations().offline(answersOf(kind).host);
    panel.selectTab(Tab::tool(kind));
    auto* detail = panel.find<IntegrationDetailView>();
    panel.click(detail == nullptr ? nullptr : detail->refreshButton(), "the integration's refresh");
    panel.pick(SettingsConnection::of(kind));
    expectHeldFailure(panel, ConnectedProvider::of(kind), std::string(rawValue(kind)));
    panel.expect("the pane shows the stored connection, not the form",
                 [](Panel& shown) { return shown.button("Replace key…") != nullptr; });
}

void refreshOverview(Panel& panel) {
    panel.selectTab(Tab::of(Section::overview));
    panel.click(panel.find<QAbstractButton>([](QAbstractButton& button) {
        return button.accessibleName() == QString::fromStdString(AppStrings::text("Refresh"));
    }),
                "the overview's refresh");
}

// A project whose GitHub repository and Vercel project are stored with their tokens: the cards
// show the connections. With long names: the longest repository and five projects of a team.
void connectGitHubAndVercel(Panel& panel) {
    ModelCore& model = panel.model();
    const bool longNames = panel.longNames;
    model.updateProject(false, [longNames](WorkspaceProject& project) {
        if (!longNames) {
            project.githubRepository = "acme-platform/storefront-web-application";
            project.setVercelProjects(
                {VercelConfiguration("prj_storefront", "acme", std::string("storefront"))});
            return;
        }
        project.githubRepository = kLongRepository;
        std::vector<VercelConfiguration> watched;
        int index = 0;
        for (const char* name : kLongVercelProjects)
            watched.emplace_back("prj_9fKq2LmN0pQrStUvWxYz0" + std::to_string(index++), kTeam,
                                 std::string(name));
        project.setVercelProjects(watched);
    });
    const std::string account = model.workspace().selected().credentialAccount();
    panel.harness().keychain->save("github_pat_11ABCDEFG0123456789_k3Zq", KeychainStore::Provider::github,
                                   account);
    panel.harness().keychain->save("vercel_token_0123456789abcdef", KeychainStore::Provider::vercel, account);
    model.loadCredentialStatus();
    panel.settle();
}

// GitHub and Vercel connected, and the overview's refresh failed to reach them: both failures
// are held.
void failGitHubAndVercel(Panel& panel) {
    connectGitHubAndVercel(panel);
    refreshOverview(panel);
    expectHeldFailure(panel, ConnectedProvider::github(), "GitHub");
    expectHeldFailure(panel, ConnectedProvider::vercel(), "Vercel");
}

// The guided setup run again from Settings → Projects, at `step`.
void runSetupAt(Panel& panel, SetupStep step) {
    panel.openSettings(SettingsPane::projects);
    panel.click(panel.button("Run again"), "\"Run again\"");
    panel.click(panel.find<SetupRailEntry>([step](SetupRailEntry& entry) { return entry.step() == step; }),
                "the setup's rail entry");
}

template <typename Form> void loadFails(Panel& panel, const char* token) {
    auto* form = panel.find<Form>();
    if (form == nullptr) {
        panel.unreached.push_back("the connect form is not shown");
        return;
    }
    panel.type(form->tokenField()->editor(), QString::fromUtf8(token), "the token field");
    panel.click(form->loadButton(), "the load button");
    panel.feedback = [](Panel& shown) -> QWidget* {
        auto* shownForm = shown.find<Form>();
        return shownForm == nullptr ? nullptr : shown.find<Notice>([shownForm](Notice& notice) {
            return shownForm->isAncestorOf(&notice);
        });
    };
}

// The card of GitHub or Vercel shows the stored connection, not its form.
void expectCardShowsConnection(Panel& panel) {
    panel.expect("the card shows the stored connection, not the form", [](Panel& shown) {
        return shown.find<ConnectionCardView>() != nullptr &&
               shown.find<GitHubConnectFormView>() == nullptr &&
               shown.find<VercelConnectFormView>() == nullptr;
    });
}

// The setup's step shows the summary card of the stored connection.
void expectSetupSummary(Panel& panel, Brand brand) {
    panel.expect("the setup shows the connection's summary card", [brand](Panel& shown) {
        return shown.find<SetupSummaryCard>(
                   [brand](SetupSummaryCard& card) { return card.summary().brand == brand; }) != nullptr;
    });
}

void changeConnection(Panel& panel, const SettingsConnection& source) {
    connectGitHubAndVercel(panel);
    panel.pick(source);
    auto* card = panel.find<ConnectionCardView>();
    panel.click(card == nullptr ? nullptr : card->changeButton(), "\"Change connection…\"");
    panel.expect("the card shows its form", [](Panel& shown) {
        return shown.find<GitHubConnectFormView>() != nullptr ||
               shown.find<VercelConnectFormView>() != nullptr;
    });
    // The form opens with its token field in sight.
    panel.feedback = [](Panel& shown) -> QWidget* {
        auto* github = shown.find<GitHubConnectFormView>();
        if (github != nullptr)
            return github->tokenField();
        auto* vercel = shown.find<VercelConnectFormView>();
        return vercel == nullptr ? nullptr : vercel->tokenField();
    };
}

QWidget* toolsNotice(Panel& panel) {
    auto* tools = panel.find<ToolsView>();
    return tools == nullptr ? nullptr : tools->notice();
}

QWidget* notesWarning(Panel& panel) {
    auto* notes = panel.find<NotesView>();
    return notes == nullptr ? nullptr : notes->warning();
}

void toolRuns(Panel& panel, const QString& input) {
    panel.selectTab(Tab::of(Section::tools));
    auto* tools = panel.find<ToolsView>();
    panel.type(tools == nullptr ? nullptr : tools->input(), input, "the tool's input");
    panel.feedback = toolsNotice;
}

// The GitHub form filled and sent `way`; the repository cannot be reached, so the checklist
// shows the failed step.
void sendGitHubForm(Panel& panel, const std::string& way) {
    auto* form = panel.find<GitHubConnectFormView>();
    if (form == nullptr) {
        panel.unreached.push_back("the GitHub form is not shown");
        return;
    }
    QWidget* token = form->tokenField()->editor();
    QWidget* repository = form->repositoryField()->editor();
    const QString repositoryText =
        panel.longNames ? QString::fromUtf8(kLongRepository) : QStringLiteral("acme/storefront");
    const QString tokenText = QStringLiteral("github_pat_11ABCDEFG0123456789_k3Zq");
    if (way == "return-in-token") {
        panel.type(repository, repositoryText, "the repository field");
        panel.type(token, tokenText, "the token field");
    } else {
        panel.type(token, tokenText, "the token field");
        panel.type(repository, repositoryText, "the repository field");
    }
    panel.send(way, form->connectButton(), {{"token", token}, {"repository", repository}},
               "\"Verify and connect\"");
    panel.expect("the GitHub verification ran and failed",
                 [](Panel& shown) { return failedChecks(shown.facets().github.checks()); });
    panel.feedback = shownChecklist;
}

// "Add by ID or name" (with a team when `team` is not empty) sent `way`: the project joins the
// manual rows.
void addVercelProject(Panel& panel, const std::string& way, const std::string& id, const std::string& team) {
    auto* form = panel.find<VercelConnectFormView>();
    if (form == nullptr) {
        panel.unreached.push_back("the Vercel form is not shown");
        return;
    }
    QWidget* project = form->projectField()->editor();
    QWidget* teamField = form->teamField()->editor();
    const auto typeTeam = [&] {
        if (!team.empty())
            panel.type(teamField, QString::fromStdString(team), "the team field");
    };
    if (way == "return-in-id") {
        typeTeam();
        panel.type(project, QString::fromStdString(id), "the ID field");
    } else {
        panel.type(project, QString::fromStdString(id), "the ID field");
        typeTeam();
    }
    panel.send(way, form->addButton(), {{"id", project}, {"team", teamField}}, "\"Add\"");
    panel.expect("the project added by ID is a manual row", [id](Panel& shown) {
        auto* shownForm = shown.find<VercelConnectFormView>();
        return shownForm != nullptr && shownForm->manualRow(id) != nullptr;
    });
    panel.feedback = [id](Panel& shown) -> QWidget* {
        auto* shownForm = shown.find<VercelConnectFormView>();
        return shownForm == nullptr ? nullptr : shownForm->manualRow(id);
    };
}

// The Vercel form with one project added, its token typed and sent `way`; Vercel cannot be
// reached, so the checklist shows the failed step.
void sendVercelForm(Panel& panel, const std::string& way) {
    addVercelProject(panel, "click", "prj_storefront", "");
    auto* form = panel.find<VercelConnectFormView>();
    if (form == nullptr)
        return;
    QWidget* token = form->tokenField()->editor();
    panel.type(token, QStringLiteral("vercel_token_0123456789abcdef"), "the token field");
    panel.send(way, form->connectButton(), {{"token", token}}, "\"Verify and connect\"");
    panel.premises.clear();
    panel.expect("the Vercel verification ran and failed",
                 [](Panel& shown) { return failedChecks(shown.facets().vercel.checks()); });
    panel.feedback = shownChecklist;
}

// What a value control shows, as text.
QString valueOf(QWidget* control) {
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return QString::number(slider->value());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    return {};
}

// How far each scroll area above `widget` is scrolled, innermost first.
std::vector<int> scrolledAbove(QWidget* widget) {
    std::vector<int> scrolled;
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(above))
            scrolled.push_back(area->verticalScrollBar()->value());
    return scrolled;
}

// Whether any scroll area above `widget` can scroll the way a notch of the wheel goes.
bool scrollsAbove(QWidget* widget, int notches) {
    for (QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(above)) {
            const QScrollBar* bar = area->verticalScrollBar();
            if (notches > 0 ? bar->value() < bar->maximum() : bar->value() > bar->minimum())
                return true;
        }
    return false;
}

// The wheel over every value control the page shows (combo boxes, sliders, spin boxes): with the
// keyboard elsewhere it scrolls the pane and neither the value nor anything stored changes; over
// the first one holding the keyboard, it changes the value.
void wheelOverValueControls(Panel& panel) {
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* widget : panel.view().findChildren<QWidget*>())
        if (ValueWheel::isValueControl(widget) && widget->isEnabled() && widget->isVisibleTo(&panel.view()))
            controls.emplace_back(widget);
    if (controls.empty()) {
        panel.unreached.push_back("no value control is shown");
        return;
    }
    // The panel has the keyboard, as when the user uses it.
    QApplication::setActiveWindow(panel.view().window());
    std::vector<std::string> faults;
    for (const QPointer<QWidget>& control : controls) {
        if (control == nullptr)
            continue;
        const std::string name = control->accessibleName().isEmpty()
                                     ? control->metaObject()->className()
                                     : control->accessibleName().toStdString();
        // The pointer rests on the control, shown in the middle of its pane; the keyboard is elsewhere.
        for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(control))
                area->ensureWidgetVisible(control, 0, 40);
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        panel.settle();
        const int notches = scrollsAbove(control, 1) ? 1 : -1;
        const bool scrolls = scrollsAbove(control, notches);
        const QString value = valueOf(control);
        const std::vector<int> scrolled = scrolledAbove(control);
        QSignalSpy settings(&panel.facets().settings, &SettingsFacet::changed);
        QSignalSpy published(&panel.model(), &ModelCore::published);
        test::wheelOver(control, control->rect().center(), notches);
        // The volume is stored once the slider rests.
        test::processEventsFor(200);
        panel.settle();
        if (control == nullptr) {
            faults.push_back(name + " went under the wheel");
            continue;
        }
        if (valueOf(control) != value)
            faults.push_back(name + " changed from " + value.toStdString() + " to " +
                             valueOf(control).toStdString() + " under the wheel");
        if (!settings.isEmpty() || !published.isEmpty())
            faults.push_back("the wheel over " + name + " changed what is stored");
        if (control->hasFocus())
            faults.push_back(name + " took the keyboard from the wheel");
        if (scrolls && scrolledAbove(control) == scrolled)
            faults.push_back("the pane did not scroll under the wheel over " + name);
    }
    // Holding the keyboard, the first control with a value to move to takes the wheel (a display
    // picker on one screen offers one choice).
    QPointer<QWidget> first;
    for (const QPointer<QWidget>& control : controls)
        if (first == nullptr && control != nullptr &&
            (qobject_cast<QComboBox*>(control) == nullptr || qobject_cast<QComboBox*>(control)->count() > 1))
            first = control;
    if (first != nullptr) {
        for (QWidget* above = first->parentWidget(); above != nullptr; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(first))
                area->ensureWidgetVisible(first, 0, 40);
        QApplication::setActiveWindow(first->window());
        first->setFocus(Qt::TabFocusReason);
        panel.settle();
        const QString value = valueOf(first);
        test::wheelOver(first, first->rect().center(), 1);
        if (first != nullptr && valueOf(first) == value)
            test::wheelOver(first, first->rect().center(), -1);
        panel.settle();
        if (first != nullptr && valueOf(first) == value)
            faults.push_back("the wheel over " + first->accessibleName().toStdString() +
                             " holding the keyboard changed nothing");
    }
    panel.expect("the wheel over each value control", [faults](Panel&) {
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        return faults.empty();
    });
}

// The GitHub, Vercel and focus forms sent every way a user sends them.
void addFormWays(std::vector<State>& out) {
    const auto path = [](const std::string& base, const std::string& way) {
        return way == "click" ? base : base + "/" + way;
    };
    for (const std::string way : {"click", "space", "return-in-token", "return-in-repository"})
        out.push_back({path("settings/integrations/github/failed-verification", way),
                       [way](Panel& panel) {
                           panel.pick(SettingsConnection::github());
                           sendGitHubForm(panel, way);
                       },
                       panelsFor(way)});
    for (const std::string way : {"click", "space", "return-in-token"})
        out.push_back({path("settings/integrations/vercel/failed-verification", way),
                       [way](Panel& panel) {
                           panel.pick(SettingsConnection::vercel());
                           sendVercelForm(panel, way);
                       },
                       panelsFor(way)});
    for (const std::string way : {"click", "space", "return-in-id", "return-in-team"})
        out.push_back({path("settings/integrations/vercel/add-by-id", way),
                       [way](Panel& panel) {
                           panel.pick(SettingsConnection::vercel());
                           addVercelProject(panel, way, "my-saas-marketing-site", kTeam);
                       },
                       panelsFor(way)});
    // The pages' own forms.
    out.push_back({"section/github/failed-verification/return-in-repository",
                   [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::github));
                       sendGitHubForm(panel, "return-in-repository");
                   },
                   inEnglish});
    out.push_back({"section/deploys/failed-verification/return-in-token",
                   [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::deployments));
                       sendVercelForm(panel, "return-in-token");
                   },
                   inEnglish});
    // The focus timer's custom length, applied by its button and by Return in its field.
    for (const std::string way : {"click", "return-in-length"})
        out.push_back({"section/focus/custom-length/" + way,
                       [way](Panel& panel) {
                           panel.selectTab(Tab::of(Section::focus));
                           auto* focus = panel.find<FocusView>();
                           if (focus == nullptr) {
                               panel.unreached.push_back("the focus page is not shown");
                               return;
                           }
                           QWidget* length = focus->stepper();
                           panel.type(length, QStringLiteral("45"), "the custom length");
                           panel.send(way, focus->useButton(), {{"length", length}}, "\"Use\"");
                           panel.expect("the session is 45 minutes long", [](Panel& shown) {
                               return shown.facets().focus.focus().duration() == 45 * 60;
                           });
                       },
                       inEnglish});
}

// The states whose rows and cards hold provider names, reached again with the names at real
// lengths; and the pages that show them.
void addLongNameStates(std::vector<State>& out) {
    // The DataFast page over a token that sees several websites.
    out.push_back({"section/insights/datafast", [](Panel& panel) {
                       connectKind(panel, K::datafast);
                       panel.selectTab(Tab::tool(K::datafast));
                       panel.expect("the token sees several websites", [](Panel& shown) {
                           return shown.facets().integrations.isConnected(K::datafast) &&
                                  shown.facets().integrations.datafastSites().size() > 1;
                       });
                   }});
    // The overview and the pages of GitHub and Vercel with their failures held.
    const std::pair<Section, const char*> pages[] = {
        {Section::overview, "overview"}, {Section::github, "github"}, {Section::deployments, "deploys"}};
    for (const auto& [section, name] : pages)
        out.push_back({"section/" + std::string(name) + "/held-failure", [section = section](Panel& panel) {
                           failGitHubAndVercel(panel);
                           panel.selectTab(Tab::of(section));
                       }});
    // The website list opened from the keyboard and left with Esc (nothing chosen) or with Return
    // (the entry the arrow reached chosen); the panel stays open and the keyboard on the list's box.
    for (const std::string way : {"escape", "return"})
        out.push_back({"section/insights/datafast/website-list/" + way,
                       [way](Panel& panel) {
                           connectKind(panel, K::datafast);
                           panel.selectTab(Tab::tool(K::datafast));
                           auto* section = panel.find<DataFastSectionView>();
                           QComboBox* list = section == nullptr ? nullptr : section->picker();
                           if (list == nullptr || !list->isVisibleTo(&panel.view())) {
                               panel.unreached.push_back("the website list is not shown");
                               return;
                           }
                           const bool expanded = panel.facets().panel.isExpanded();
                           const std::optional<std::string> before =
                               panel.model().workspace().selected().datafastWebsiteID;
                           list->setFocus(Qt::TabFocusReason);
                           QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
                           panel.settle();
                           if (!list->view()->isVisible()) {
                               panel.unreached.push_back("the website list does not open from the keyboard");
                               return;
                           }
                           if (way == "return")
                               QTest::keyClick(list->view(), Qt::Key_Down);
                           QTest::keyClick(list->view(), way == "return" ? Qt::Key_Return : Qt::Key_Escape);
                           panel.settle();
                           panel.expect("the list is closed and the panel stays as it was",
                                        [shownList = QPointer<QComboBox>(list), expanded](Panel& shown) {
                                            return shownList != nullptr && !shownList->view()->isVisible() &&
                                                   shown.facets().panel.isExpanded() == expanded;
                                        });
                           panel.expect(way == "return" ? "the entry reached is chosen" : "nothing is chosen",
                                        [before, chosen = way == "return"](Panel& shown) {
                                            const bool changed =
                                                shown.model().workspace().selected().datafastWebsiteID !=
                                                before;
                                            return changed == chosen;
                                        });
                           panel.feedback = [](Panel& shown) -> QWidget* {
                               auto* shownSection = shown.find<DataFastSectionView>();
                               return shownSection == nullptr ? nullptr : shownSection->picker();
                           };
                       },
                       inEnglish});
    // The twins are reached in the compact panel, in both layouts: a name far longer than any
    // panel's width is shortened or wrapped by the control showing it at every size or overflows
    // at every size, and the compact panel is the one where the rest of the row leaves it least
    // room; the layouts differ in the width the pages get beside the navigation.
    const std::set<std::string> twinned = {
        "settings/integrations/github/connected/held-failure",
        "settings/integrations/vercel/connected/held-failure",
        "settings/integrations/github/change-connection",
        "settings/integrations/vercel/change-connection",
        "settings/integrations/github/failed-verification/return-in-repository",
        "setup/github/held-failure",
        "setup/vercel/held-failure",
        "setup/ready/held-failure",
        "settings/integrations/gitlab/connected",
        "settings/integrations/gitlab/connected/held-failure",
        "settings/integrations/datafast/connected",
        "settings/integrations/datafast/connected/held-failure",
        "section/insights/datafast",
        "section/overview/held-failure",
        "section/github/held-failure",
        "section/deploys/held-failure",
    };
    std::vector<State> twins;
    for (const State& state : out)
        if (twinned.count(state.path) > 0)
            twins.push_back({state.path + "/long-names",
                             [reach = state.reach](Panel& panel) {
                                 useLongNames(panel);
                                 reach(panel);
                             },
                             inEnglishCompact});
    if (twins.size() != twinned.size())
        throw std::logic_error("a state to reach with long names is missing");
    out.insert(out.end(), twins.begin(), twins.end());
}

// ---- the longest texts ----

std::vector<std::string> oversizedTexts(const QWidget& window);

// A megabyte of one unbroken name, and one letter carrying a megabyte of combining marks.
const std::string& megabyteName() {
    static const std::string text(1024 * 1024, 'x');
    return text;
}
const std::string& megabyteOfMarks() {
    static const std::string text = [] {
        std::string marks = "a";
        while (marks.size() < 1024 * 1024)
            marks += "\xcc\x81"; // U+0301
        return marks;
    }();
    return text;
}

// The provider's answer with every text a person reads (names, titles, labels, domains, states,
// the currency) at a megabyte, alternating the two shapes; identifiers, dates and addresses keep
// their form so the answer is still read.
std::string longestTexts(nlohmann::json answer) {
    static const std::set<std::string> texts = {
        "name",     "title",     "domain", "region",        "currency", "culprit",     "priorityLabel",
        "username", "full_name", "label",  "source_branch", "subject",  "status_label"};
    bool marks = true;
    std::function<void(nlohmann::json&)> lengthen = [&](nlohmann::json& value) {
        if (value.is_array())
            for (nlohmann::json& item : value)
                lengthen(item);
        if (!value.is_object())
            return;
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item.value().is_string() && texts.count(item.key()) > 0) {
                item.value() = marks ? megabyteOfMarks() : megabyteName();
                marks = !marks;
            } else {
                lengthen(item.value());
            }
        }
    };
    lengthen(answer);
    return answer.dump();
}

std::string longestFixture(const std::string& name) {
    return longestTexts(nlohmann::json::parse(fixture(name)));
}

// Every integration answers with its longest texts, and every kind is connected.
void connectEveryKindWithLongestTexts(Panel& panel) {
    test::RoutedSession& routes = panel.integrations();
    nlohmann::json linear = nlohmann::json::parse(fixture("linear/assigned_issues_page1.json"));
    linear["data"]["viewer"]["assignedIssues"]["pageInfo"]["hasNextPage"] = false;
    routes.route("api.linear.app/graphql", 200, longestTexts(linear));
    routes.route("/merge_requests", 200, longestFixture("gitlab/merge-requests.json"));
    routes.route("/pipelines", 200, longestFixture("gitlab/pipelines.json"));
    routes.route("/admin/websites", 200, longestFixture("datafast/websites.json"));
    routes.route("/analytics/overview", 200, longestFixture("datafast/overview-object.json"));
    routes.route("sentry.io/api/0/projects/", 200, longestFixture("sentry/issues.json"));
    routes.route("api.supabase.com/v1/projects", 200, longestFixture("supabase/projects.json"));
    routes.route("/health", 200, longestFixture("supabase/health.json"));
    routes.route("api.resend.com/emails", 200, longestFixture("resend/emails.json"));
    routes.route("api.resend.com/domains", 200, longestFixture("resend/domains.json"));
    // DataFast's website by its identifier: its domain is one of the long texts.
    for (const KindAnswers& answers : kKinds)
        panel.facets().integrations.connect(answers.kind, answers.key,
                                            answers.kind == K::datafast ? "66f1c2a9b3e4d5f6a7b8c9d0"
                                                                        : answers.scope);
    panel.settle();
    panel.expect("every integration is connected", [](Panel& shown) {
        return shown.facets().integrations.connectedKinds().size() == std::size(kKinds);
    });
}

// The states where every provider answers with its longest texts. What they check is the length
// of each text the panel holds, which no size, layout or language changes: one panel is enough.
void addLongestTextStates(std::vector<State>& out) {
    const auto once = [](const Variant& variant) {
        return variant.size == PanelSize::compact && variant.navigation == NavigationStyle::tabs &&
               inEnglish(variant);
    };
    // One panel over every integration's longest answers, its pages visited in turn: each is
    // checked as it shows (the answers are read once; each page lays them out).
    out.push_back({"longest-texts/pages",
                   [](Panel& panel) {
                       connectEveryKindWithLongestTexts(panel);
                       std::vector<Tab> pages = {Tab::of(Section::overview)};
                       for (const KindAnswers& answers : kKinds)
                           pages.push_back(Tab::tool(answers.kind));
                       for (const Tab& page : pages) {
                           panel.selectTab(page);
                           for (const std::string& line : oversizedTexts(panel.view()))
                               panel.along.push_back(page.id() + ": " + line);
                       }
                   },
                   once});
    // GitHub's list of repositories, with a megabyte name.
    out.push_back({"longest-texts/settings/integrations/github/repositories",
                   [](Panel& panel) {
                       panel.longestTexts = true;
                       const std::string repositories =
                           nlohmann::json::array({{{"full_name", "acme/" + megabyteName()},
                                                   {"private", false},
                                                   {"default_branch", "main"}},
                                                  {{"full_name", "acme/" + megabyteOfMarks()},
                                                   {"private", true},
                                                   {"default_branch", "main"}}})
                               .dump();
                       panel.githubRoutes().route("user/repos", 200, repositories);
                       panel.pick(SettingsConnection::github());
                       auto* form = panel.find<GitHubConnectFormView>();
                       if (form == nullptr) {
                           panel.unreached.push_back("the GitHub form is not shown");
                           return;
                       }
                       panel.type(form->tokenField()->editor(),
                                  QStringLiteral("github_pat_11ABCDEFG0123456789_k3Zq"), "the token field");
                       panel.click(form->loadButton(), "the load button");
                       panel.expect("the repositories are listed", [](Panel& shown) {
                           return !shown.facets().github.repositories().empty();
                       });
                   },
                   once});
}

std::vector<State> states() {
    std::vector<State> out;
    for (const Section section : kAllSections)
        out.push_back({"section/" + QString::fromUtf8(rawValue(section).data(),
                                                      static_cast<int>(rawValue(section).size()))
                                        .toLower()
                                        .replace(QLatin1Char(' '), QLatin1Char('-'))
                                        .toStdString(),
                       [section](Panel& panel) { panel.selectTab(Tab::of(section)); }});
    const std::pair<SettingsPane, const char*> panes[] = {
        {SettingsPane::projects, "projects"},
        {SettingsPane::integrations, "integrations"},
        {SettingsPane::appearance, "appearance"},
        {SettingsPane::layout, "layout"},
        {SettingsPane::behavior, "behavior"},
        {SettingsPane::notifications, "notifications"},
        {SettingsPane::data, "data"},
        {SettingsPane::sections, "sections"},
    };
    for (const auto& [pane, name] : panes)
        out.push_back(
            {"settings/" + std::string(name), [pane = pane](Panel& panel) { panel.openSettings(pane); }});

    // GitHub and Vercel in the catalogue: the form, a failed load, the change of a connection.
    out.push_back({"settings/integrations/github/not-connected",
                   [](Panel& panel) { panel.pick(SettingsConnection::github()); }});
    out.push_back({"settings/integrations/github/load-repositories-failed", [](Panel& panel) {
                       panel.pick(SettingsConnection::github());
                       loadFails<GitHubConnectFormView>(panel, "github_pat_11ABCDEFG0123456789_k3Zq");
                   }});
    out.push_back({"settings/integrations/github/change-connection",
                   [](Panel& panel) { changeConnection(panel, SettingsConnection::github()); }});
    out.push_back(
        {"settings/integrations/github/change-connection/load-repositories-failed", [](Panel& panel) {
             changeConnection(panel, SettingsConnection::github());
             loadFails<GitHubConnectFormView>(panel, "github_pat_22ABCDEFG0123456789_k3Zq");
         }});
    out.push_back({"settings/integrations/vercel/not-connected",
                   [](Panel& panel) { panel.pick(SettingsConnection::vercel()); }});
    out.push_back({"settings/integrations/vercel/load-projects-failed", [](Panel& panel) {
                       panel.pick(SettingsConnection::vercel());
                       loadFails<VercelConnectFormView>(panel, "vercel_token_0123456789abcdef");
                   }});
    out.push_back({"settings/integrations/vercel/change-connection",
                   [](Panel& panel) { changeConnection(panel, SettingsConnection::vercel()); }});
    out.push_back({"settings/integrations/vercel/change-connection/load-projects-failed", [](Panel& panel) {
                       changeConnection(panel, SettingsConnection::vercel());
                       loadFails<VercelConnectFormView>(panel, "vercel_token_fedcba9876543210");
                   }});

    // Each further integration in each state it has.
    for (const KindAnswers& answers : kKinds) {
        const K kind = answers.kind;
        const std::string base = "settings/integrations/" + std::string(rawValue(kind));
        out.push_back(
            {base + "/not-connected", [kind](Panel& panel) { panel.pick(SettingsConnection::of(kind)); }});
        // The form sent every way a user sends it: the click, Space on the button, Return in
        // each field.
        std::vector<std::string> ways = {"click", "space", "return-in-key"};
        if (kind == K::linear || kind == K::gitlab || kind == K::datafast || kind == K::sentry ||
            kind == K::supabase)
            ways.push_back("return-in-scope");
        for (const std::string& way : ways)
            out.push_back({base + "/failed-verification" + (way == "click" ? std::string() : "/" + way),
                           [kind, way](Panel& panel) {
                               panel.integrations().offline(answersOf(kind).host);
                               connectKind(panel, kind, way);
                               expectFailedVerification(panel, kind);
                               panel.feedback = shownChecklist;
                           },
                           way == "click" ? std::function<bool(const Variant&)>() : panelsFor(way)});
        out.push_back({base + "/connected", [kind](Panel& panel) {
                           connectKind(panel, kind);
                           panel.expect("the integration is connected", [kind](Panel& shown) {
                               return shown.facets().integrations.isConnected(kind);
                           });
                       }});
        out.push_back({base + "/connected/held-failure", [kind](Panel& panel) {
                           connectKind(panel, kind);
                           failRefresh(panel, kind);
                       }});
        out.push_back({base + "/connected/failed-verification", [kind](Panel& panel) {
                           connectKind(panel, kind);
                           panel.integrations().offline(answersOf(kind).host);
                           panel.click(panel.button("Replace key…"), "\"Replace key…\"");
                           verify(panel, kind);
                           panel.feedback = shownChecklist;
                       }});
    }

    // The notes and the tools after what they refuse.
    out.push_back({"notes/scratchpad/paste-over-the-limit", [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::notes));
                       auto* notes = panel.find<NotesView>();
                       auto* editor =
                           notes == nullptr ? nullptr : panel.find<QTextEdit>([notes](QTextEdit& edit) {
                               return notes->isAncestorOf(&edit) && !edit.isReadOnly();
                           });
                       if (editor == nullptr) {
                           panel.unreached.push_back("the scratchpad's editor is not shown");
                           return;
                       }
                       QApplication::clipboard()->setText(QString(1024 * 1024 + 1, QLatin1Char('x')));
                       editor->setFocus(Qt::OtherFocusReason);
                       QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
                       panel.settle();
                       panel.feedback = notesWarning;
                   }});
    out.push_back({"notes/note/title-over-the-limit", [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::notes));
                       auto* notes = panel.find<NotesView>();
                       panel.click(notes == nullptr ? nullptr : notes->newNoteButton(),
                                   "the new note button");
                       notes = panel.find<NotesView>();
                       panel.type(notes == nullptr ? nullptr : notes->titleField(),
                                  QString(101, QLatin1Char('t')), "the note's title");
                       panel.feedback = notesWarning;
                   }});
    out.push_back(
        {"tools/json/invalid", [](Panel& panel) { toolRuns(panel, QStringLiteral("{\"name\": ")); }});
    out.push_back(
        {"tools/json/number-out-of-range", [](Panel& panel) { toolRuns(panel, QStringLiteral("1e400")); }});

    // GitHub and Vercel connected with their failures held: the card and the setup run again.
    for (const SettingsConnection& source : {SettingsConnection::github(), SettingsConnection::vercel()}) {
        const bool github = source == SettingsConnection::github();
        const std::string name = github ? "github" : "vercel";
        out.push_back({"settings/integrations/" + name + "/connected/held-failure", [source](Panel& panel) {
                           failGitHubAndVercel(panel);
                           panel.pick(source);
                           expectCardShowsConnection(panel);
                       }});
        out.push_back({"setup/" + name + "/held-failure", [github](Panel& panel) {
                           failGitHubAndVercel(panel);
                           runSetupAt(panel, github ? SetupStep::github : SetupStep::vercel);
                           expectSetupSummary(panel, github ? Brand::github : Brand::vercel);
                       }});
    }
    out.push_back({"setup/ready/held-failure", [](Panel& panel) {
                       failGitHubAndVercel(panel);
                       runSetupAt(panel, SetupStep::ready);
                   }});

    // The overview's refresh of a project whose one source is an integration: nothing fails.
    out.push_back({"overview/refresh-without-github", [](Panel& panel) {
                       connectKind(panel, K::stripe);
                       panel.selectTab(Tab::of(Section::overview));
                       panel.click(panel.find<QAbstractButton>([](QAbstractButton& button) {
                           return button.accessibleName() ==
                                  QString::fromStdString(AppStrings::text("Refresh"));
                       }),
                                   "the overview's refresh");
                   }});
    // The header with a held draft beside a verdict of two parts: GitHub and Vercel both failed.
    out.push_back({"overview/held-draft-two-part-verdict", [](Panel& panel) {
                       connectGitHubAndVercel(panel);
                       panel.pick(SettingsConnection::of(K::stripe));
                       auto* form = panel.find<IntegrationConnectFormView>();
                       panel.type(form == nullptr ? nullptr : form->keyField()->editor(),
                                  QStringLiteral("rk_live_51Hx"), "the key field");
                       refreshOverview(panel);
                       expectHeldFailure(panel, ConnectedProvider::github(), "GitHub");
                       expectHeldFailure(panel, ConnectedProvider::vercel(), "Vercel");
                   }});

    // The wheel over the value controls of the panes and pages that have them.
    for (const SettingsPane pane : {SettingsPane::notifications, SettingsPane::behavior})
        out.push_back(
            {pane == SettingsPane::notifications ? "settings/notifications/wheel" : "settings/behavior/wheel",
             [pane](Panel& panel) {
                 if (pane == SettingsPane::notifications) {
                     NotificationPreferences preferences = panel.facets().settings.notificationPreferences();
                     preferences.quietHours = true;
                     panel.facets().settings.setNotificationPreferences(preferences);
                 }
                 panel.openSettings(pane);
                 wheelOverValueControls(panel);
             },
             inEnglishCompactTabs});
    out.push_back({"notes/note/wheel",
                   [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::notes));
                       auto* notes = panel.find<NotesView>();
                       panel.click(notes == nullptr ? nullptr : notes->newNoteButton(),
                                   "the new note button");
                       wheelOverValueControls(panel);
                   },
                   inEnglishCompactTabs});
    out.push_back({"section/focus/wheel",
                   [](Panel& panel) {
                       panel.selectTab(Tab::of(Section::focus));
                       wheelOverValueControls(panel);
                   },
                   inEnglishCompactTabs});

    addFormWays(out);
    addLongNameStates(out);
    addLongestTextStates(out);
    return out;
}

// ---- the checks ----

// The part of `widget` the window shows: its rectangle cut by every parent's, in the window's
// coordinates.
QRect visiblePart(const QWidget& widget, const QWidget& window, QRect* whole) {
    QRect rect = widget.rect();
    QPoint offset(0, 0);
    const QWidget* current = &widget;
    QRect shown = rect;
    while (current != &window && current->parentWidget() != nullptr) {
        offset += current->pos();
        shown.translate(current->pos());
        current = current->parentWidget();
        shown &= current->rect();
    }
    *whole = rect.translated(offset);
    return shown;
}

// The scroll area's viewport height nearest above `widget`, or the window's height.
int viewportHeight(const QWidget& widget, const QWidget& window) {
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window;
         parent = parent->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr)
            return parent->height();
    return window.height();
}

// Texts of the string tables in one language: whole texts, and the fixed parts of the texts with
// arguments. `englishOnly`: the English texts that have a Spanish one of other words (those a
// Spanish panel must not show).
class TableTexts {
public:
    enum class Side { englishOnly, english, spanish };

    explicit TableTexts(Side side) {
        const auto tables = bundledLocalizationTables();
        const auto spanish = tables->find("es");
        if (spanish == tables->end())
            return;
        const std::regex placeholder(R"(%(\d+\$)?(@|lld|ld|d|s|f|\.\d+f))");
        const std::regex closingPlaceholder(R"(%(\d+\$)?(@|lld|ld|d|s|f|\.\d+f)$)");
        for (const auto& [english, translation] : spanish->second) {
            if (side == Side::englishOnly && english == translation)
                continue;
            const std::string& text = side == Side::spanish ? translation : english;
            if (!std::regex_search(text, placeholder)) {
                m_whole.insert(text);
                continue;
            }
            std::vector<std::string> parts;
            std::sregex_token_iterator part(text.begin(), text.end(), placeholder, -1);
            for (; part != std::sregex_token_iterator(); ++part)
                parts.push_back(*part);
            // Only sentences: fixed words enough to tell one language from the other.
            std::string fixed;
            for (const std::string& piece : parts)
                fixed += piece;
            if (fixed.find(' ') == std::string::npos || fixed.size() < 8)
                continue;
            m_patterns.push_back({english, parts, std::regex_search(text, closingPlaceholder)});
        }
    }

    // Whether `text` is a whole text of the tables, or one of their sentences with its arguments
    // (`closed`: one whose last words are the table's, not an argument).
    bool holds(const std::string& text, bool closed = false) const {
        return m_whole.count(text) > 0 || !keyOf(text, closed).empty();
    }

    // The English key of the sentence `text` shows, or empty.
    std::string keyOf(const std::string& text, bool closed = false) const {
        if (m_whole.count(text) > 0)
            return text;
        for (const Pattern& pattern : m_patterns)
            if ((!closed || !pattern.endsOpen) && matches(pattern, text))
                return pattern.key;
        return {};
    }

private:
    struct Pattern {
        std::string key;
        std::vector<std::string> parts;
        bool endsOpen;
    };
    static bool matches(const Pattern& pattern, const std::string& text) {
        std::size_t at = 0;
        for (std::size_t index = 0; index < pattern.parts.size(); ++index) {
            const std::string& piece = pattern.parts[index];
            if (piece.empty())
                continue;
            if (index == 0) {
                if (text.rfind(piece, 0) != 0)
                    return false;
                at = piece.size();
                continue;
            }
            const std::size_t found = text.find(piece, at);
            if (found == std::string::npos)
                return false;
            at = found + piece.size();
        }
        return pattern.endsOpen || at == text.size();
    }
    std::set<std::string, std::less<>> m_whole;
    std::vector<Pattern> m_patterns;
};

// Every text the window shows: labels, buttons, placeholders, pills, the painted entries.
std::vector<QString> shownTexts(const QWidget& window) {
    std::vector<QString> out;
    for (const QWidget* widget : window.findChildren<const QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            out.push_back(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            out.push_back(button->text());
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            out.push_back(field->placeholderText());
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            out.push_back(plain->placeholderText());
        else if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
            out.push_back(rich->placeholderText());
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            out.push_back(combo->currentText());
        else if (const auto* pill = dynamic_cast<const StatusPill*>(widget))
            out.push_back(pill->text());
        if (const auto* painted = dynamic_cast<const PaintedItems*>(widget))
            for (int index = 0; index < painted->paintedItemCount(); ++index)
                out.push_back(painted->paintedItem(index).name);
    }
    return out;
}

bool failedChecks(const std::optional<ConnectionChecks>& checks) {
    if (!checks)
        return false;
    for (const ConnectionCheck& check : *checks)
        if (check.state == ConnectionCheck::State::failed)
            return true;
    return false;
}

std::string providerName(const ConnectedProvider& provider) {
    return std::string(providerTitle(provider));
}

class Faults {
public:
    Faults(std::string path, const Variant& variant) : m_prefix(path + " [" + variant.name() + "]: ") {}
    void add(const std::string& what) { m_lines.push_back(m_prefix + what); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::string m_prefix;
    std::vector<std::string> m_lines;
};

// 1. Nothing a user must reach is cut off: the layout check over the whole open panel, and the
// header's title (or verdict) never shortened, neither for its detail nor for the note that a
// draft holds the panel open.
void checkCutOff(Panel& panel, const QString& picture, Faults& faults) {
    for (const test::LayoutCheck::Problem& problem :
         test::LayoutCheck::problems(*panel.view().panelContent(), picture))
        faults.add((problem.path + QStringLiteral(": ") + problem.what).toStdString());
    PanelHeader* header = panel.view().header();
    if (header != nullptr && header->isVisibleTo(&panel.view()) && header->title()->isElided())
        faults.add("the header's title \"" + header->title()->text().toStdString() + "\" is cut beside \"" +
                   header->detail()->text().toStdString() + "\"");
    // An integration's name and its status pill: the pill goes under the name rather than either
    // being shortened.
    for (const IntegrationDetailView* detail : panel.view().findChildren<IntegrationDetailView*>()) {
        if (!detail->isVisibleTo(&panel.view()))
            continue;
        if (detail->title()->isElided())
            faults.add("the integration's name \"" + detail->title()->text().toStdString() + "\" is cut");
        if (detail->pill() != nullptr && detail->pill()->isVisibleTo(&panel.view()) &&
            detail->pill()->isElided())
            faults.add("the integration's status \"" + detail->pill()->text().toStdString() + "\" is cut");
    }
}

// 2. What the last action raised lies inside the visible area.
void checkFeedback(Panel& panel, Faults& faults) {
    if (!panel.feedback)
        return;
    QWidget* shown = panel.feedback(panel);
    if (shown == nullptr || !shown->isVisibleTo(&panel.view())) {
        faults.add("the action's feedback is not shown");
        return;
    }
    QRect whole;
    const QRect visible = visiblePart(*shown, panel.view(), &whole);
    const int needed = std::min(whole.height(), viewportHeight(*shown, panel.view()));
    if (visible.height() + 1 < needed || visible.width() + 1 < std::min(whole.width(), 40))
        faults.add("the action's feedback (" + std::string(shown->metaObject()->className()) +
                   ") is out of sight: " + std::to_string(visible.height()) + " of " +
                   std::to_string(whole.height()) + " px shown, at y " + std::to_string(whole.y()) +
                   " in a window " + std::to_string(panel.view().height()) + " px high");
}

// 2b. The control that holds the keyboard lies inside every clipping parent: no action scrolls it
// out of sight (a tall one shows at least a viewport's height of itself).
void checkKeyboardInView(Panel& panel, Faults& faults) {
    QWidget* focused = panel.view().window()->focusWidget();
    if (focused == nullptr || !panel.view().isAncestorOf(focused) || !focused->isVisibleTo(&panel.view()))
        return;
    QRect whole;
    const QRect visible = visiblePart(*focused, panel.view(), &whole);
    // Where the last action's feedback and the control cannot both show, the feedback does (rule
    // 2); the control may then lie partly outside.
    if (QWidget* shown = panel.feedback ? panel.feedback(panel) : nullptr;
        shown != nullptr && shown != focused && shown->isVisibleTo(&panel.view())) {
        QRect feedback;
        visiblePart(*shown, panel.view(), &feedback);
        if ((feedback | whole).height() > viewportHeight(*focused, panel.view()))
            return;
    }
    // A text editor that scrolls its own text needs its caret in view, not all of itself.
    if (qobject_cast<QAbstractScrollArea*>(focused) != nullptr) {
        const QRect caret =
            focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(whole.topLeft());
        if (!caret.isEmpty() && visible.contains(caret))
            return;
    }
    const int needed = std::min(whole.height(), viewportHeight(*focused, panel.view()));
    if (visible.height() + 1 < needed || visible.width() + 1 < std::min(whole.width(), 40))
        faults.add("the control with the keyboard (" + std::string(focused->metaObject()->className()) +
                   " \"" + focused->accessibleName().toStdString() +
                   "\") is out of sight: " + std::to_string(std::max(visible.height(), 0)) + " of " +
                   std::to_string(whole.height()) + " px shown, at y " + std::to_string(whole.y()));
}

// 2c. Every shown combo box says what it chooses to screen readers: the desktop's bridge names a
// combo box by the entry it shows, so what it chooses comes from a label that names it as its
// buddy, never from the entry again.
void checkPickersLabelled(Panel& panel, Faults& faults) {
    for (QComboBox* picker : panel.view().findChildren<QComboBox*>()) {
        if (!picker->isVisibleTo(&panel.view()))
            continue;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(picker);
        QString label;
        if (shown != nullptr)
            for (const auto& [other, relation] : shown->relations(QAccessible::Label))
                if (other != nullptr && label.isEmpty())
                    label = other->text(QAccessible::Name);
        if (label.isEmpty() || label == picker->currentText())
            faults.add("the combo box showing \"" + picker->currentText().toStdString() +
                       "\" is not labelled by what it chooses" +
                       (label.isEmpty() ? std::string() : " (its label is its entry)"));
    }
}

// 3. No English text of the tables in the Spanish panel.
void checkSpanish(Panel& panel, Faults& faults) {
    if (std::string(panel.variant().language) != "es")
        return;
    static const TableTexts english(TableTexts::Side::englishOnly);
    std::set<std::string> reported;
    for (const QString& text : shownTexts(panel.view())) {
        const std::string shown = text.trimmed().toStdString();
        if (shown.empty())
            continue;
        const std::string key = english.keyOf(shown);
        if (!key.empty() && reported.insert(shown).second)
            faults.add("English text in the Spanish panel: \"" + shown + "\"");
    }
}

// 4. The verdict, dots and "Verified" agree with the errors the model holds.
void checkStatuses(Panel& panel, Faults& faults) {
    ModelFacets& facets = panel.facets();
    const WorkspaceProject& project = panel.model().workspace().selected();
    std::vector<ConnectedProvider> failing;
    const auto consider = [&](const ConnectedProvider& provider, bool used) {
        if (!facets.provider(provider).error())
            return;
        if (!used)
            faults.add("holds a failure for " + providerName(provider) + ", which the project does not use");
        else
            failing.push_back(provider);
    };
    consider(ConnectedProvider::github(), !project.githubRepository.empty());
    consider(ConnectedProvider::vercel(), !project.vercelProjects().empty());
    for (const K kind : kAllIntegrationKinds)
        consider(ConnectedProvider::of(kind),
                 facets.integrations.isConnected(kind) || panel.attempted == kind);

    const QWidget& window = panel.view();
    PanelHeader* header = panel.view().header();
    const QString allClear = QString::fromStdString(AppStrings::text("All clear"));
    if (!failing.empty() && header != nullptr && header->isVisibleTo(&window) &&
        header->title()->text() == allClear)
        faults.add("\"All clear\" over the held failure of " + providerName(failing.front()));

    const auto failed = [&](const SettingsConnection& source) {
        if (facets.provider(source).error())
            return true;
        return source.kind == ConnectedProvider::Kind::integration &&
               failedChecks(facets.integrations.checks(*source.integration));
    };
    for (CatalogRow* row : panel.view().findChildren<CatalogRow*>()) // a row declares its meta-object
        if (row->isVisibleTo(&window) && row->row().dot == CatalogPresenter::Dot::connected &&
            failed(row->row().source))
            faults.add("a green dot beside " + row->row().title + " over its failure");
    // The picked connection's pane: no green pill ("Verified", "Connected") and no green seal
    // beside its status over its failure.
    CatalogRow* picked = panel.find<CatalogRow>([](CatalogRow& row) { return row.row().selected; });
    if (picked != nullptr && failed(picked->row().source)) {
        for (QWidget* widget : panel.view().findChildren<QWidget*>()) {
            auto* pill = dynamic_cast<StatusPill*>(widget);
            if (pill != nullptr && pill->isVisibleTo(&window) && pill->tone() == Tone::success)
                faults.add("a green \"" + pill->text().toStdString() + "\" over the failure of " +
                           picked->row().title);
            auto* row = dynamic_cast<SettingsRow*>(widget);
            if (row != nullptr && row->isVisibleTo(&window) && row->tile() != nullptr &&
                row->tile()->symbol() == "checkmark.seal.fill" &&
                !row->findChildren<StatusPill*>().isEmpty() &&
                row->findChildren<StatusPill*>().front()->tone() != Tone::success)
                faults.add("a green seal beside the status of " + picked->row().title + " over its failure");
        }
    }

    // The guided setup: no step, summary or ready line of a failing connection shown done.
    const auto stepFails = [&](SetupStep step) {
        switch (step) {
        case SetupStep::github:
            return facets.provider(ConnectedProvider::github()).error().has_value();
        case SetupStep::vercel:
            return facets.provider(ConnectedProvider::vercel()).error().has_value();
        case SetupStep::integrations:
            for (const K kind : facets.integrations.connectedKinds())
                if (facets.provider(ConnectedProvider::of(kind)).error())
                    return true;
            return false;
        default:
            return false;
        }
    };
    const auto stepName = [](SetupStep step) { return std::string(title(step)); };
    for (QWidget* widget : panel.view().findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* entry = dynamic_cast<SetupRailEntry*>(widget);
            entry != nullptr && entry->mark() == SetupFlow::Mark::done && stepFails(entry->step()))
            faults.add("the setup's rail marks " + stepName(entry->step()) + " done over its failure");
        if (auto* line = dynamic_cast<SetupSummaryLine*>(widget); line != nullptr && stepFails(line->step()))
            for (SymbolView* symbol : line->findChildren<SymbolView*>())
                if (symbol->name() == "checkmark.circle.fill")
                    faults.add("the setup's ready line of " + stepName(line->step()) +
                               " shows a check over its failure");
        if (auto* card = dynamic_cast<SetupSummaryCard*>(widget); card != nullptr) {
            const Brand brand = card->summary().brand;
            const bool cardFails = (brand == Brand::github && stepFails(SetupStep::github)) ||
                                   (brand == Brand::vercel && stepFails(SetupStep::vercel));
            for (StatusPill* pill : card->findChildren<StatusPill*>())
                if (cardFails && pill->tone() == Tone::success)
                    faults.add("the setup's summary of " + card->summary().title + " shows a green \"" +
                               pill->text().toStdString() + "\" over its failure");
        }
    }
}

// 5. With the longest texts the providers send, no label, button, field, pill, painted entry,
// list or combo entry, tooltip or accessible name holds more than a bounded excerpt of them, nor
// a character past the marks limit (a letter of a megabyte of marks is sent too).
std::vector<std::string> oversizedTexts(const QWidget& window) {
    // A shown provider text is at most this many bytes (a section text or a row's excerpt, cut
    // in characters and in bytes); a label may join two of them with a few fixed words.
    constexpr std::size_t kBound = 2 * kSectionTextCharacters * kExcerptBytesPerCharacter + 256;
    std::vector<std::string> out;
    std::set<std::string> reported;
    const auto consider = [&](const QWidget& widget, const char* what, const QString& text) {
        const std::string utf8 = text.toStdString();
        std::string line = std::string(widget.metaObject()->className()) + " " + what + " holds ";
        if (utf8.size() > kBound)
            line += std::to_string(utf8.size()) + " bytes (bound " + std::to_string(kBound) + ")";
        else if (MarkLimit::exceeded(utf8))
            line += "a character past the marks limit";
        else
            return;
        if (reported.insert(line).second)
            out.push_back(std::move(line));
    };
    for (const QWidget* widget : window.findChildren<const QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            consider(*widget, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            consider(*widget, "text", button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            consider(*widget, "text", field->text());
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int index = 0; index < combo->count(); ++index)
                consider(*widget, "entry", combo->itemText(index));
        if (const auto* list = qobject_cast<const QAbstractItemView*>(widget);
            list != nullptr && list->model())
            for (int row = 0; row < list->model()->rowCount(); ++row)
                consider(*widget, "entry", list->model()->index(row, 0).data().toString());
        if (const auto* pill = dynamic_cast<const StatusPill*>(widget))
            consider(*widget, "text", pill->text());
        if (const auto* painted = dynamic_cast<const PaintedItems*>(widget))
            for (int index = 0; index < painted->paintedItemCount(); ++index)
                consider(*widget, "painted entry", painted->paintedItem(index).name);
        consider(*widget, "tooltip", widget->toolTip());
        consider(*widget, "accessible name", widget->accessibleName());
    }
    return out;
}

void checkTextBounds(Panel& panel, Faults& faults) {
    for (const std::string& line : panel.along)
        faults.add(line);
    if (panel.longestTexts)
        for (const std::string& line : oversizedTexts(panel.view()))
            faults.add(line);
}

// 8. The panel's own words show whole: a label holding a text of the tables in the panel's
// language (a sentence with its arguments too, unless it ends in one), and each step of the
// setup's rail. A provider's text may give way; a text fitted at one size or in one language must
// hold at every other.
void checkOwnTextsWhole(Panel& panel, Faults& faults) {
    if (panel.longNames || panel.longestTexts)
        return;
    static const TableTexts english(TableTexts::Side::english);
    static const TableTexts spanish(TableTexts::Side::spanish);
    const TableTexts& table = std::string(panel.variant().language) == "es" ? spanish : english;
    for (const QWidget* widget : panel.view().findChildren<const QWidget*>()) {
        if (!widget->isVisibleTo(&panel.view()))
            continue;
        // (A label given no width at all is left out, its text carried elsewhere: the header's.)
        if (const auto* label = dynamic_cast<const ElidedLabel*>(widget);
            label != nullptr && label->width() > 0 && label->isElided() &&
            table.holds(label->text().toStdString(), true))
            faults.add("the text \"" + label->text().toStdString() + "\" is cut");
        if (const auto* step = dynamic_cast<const SetupRailEntry*>(widget);
            step != nullptr && step->isElided())
            faults.add("the setup's step \"" + step->accessibleName().toStdString() + "\" is cut");
    }
}

const Variant kVariants[] = {
    {PanelSize::compact, NavigationStyle::tabs, "en"},
    {PanelSize::compact, NavigationStyle::tabs, "es"},
    {PanelSize::compact, NavigationStyle::sidebar, "en"},
    {PanelSize::compact, NavigationStyle::sidebar, "es"},
    {PanelSize::regular, NavigationStyle::tabs, "en"},
    {PanelSize::regular, NavigationStyle::tabs, "es"},
    {PanelSize::regular, NavigationStyle::sidebar, "en"},
    {PanelSize::regular, NavigationStyle::sidebar, "es"},
    {PanelSize::large, NavigationStyle::tabs, "en"},
    {PanelSize::large, NavigationStyle::tabs, "es"},
    {PanelSize::large, NavigationStyle::sidebar, "en"},
    {PanelSize::large, NavigationStyle::sidebar, "es"},
};

class PanelWalkTest : public ::testing::TestWithParam<Variant> {};

TEST_P(PanelWalkTest, EveryStateShowsWhatItMust) {
    const Variant variant = GetParam();
    const QString suffix =
        QStringLiteral("-%1-%2-%3")
            .arg(QString::fromUtf8(rawValue(variant.size).data()),
                 QString::fromUtf8(rawValue(variant.navigation).data()), QString::fromUtf8(variant.language));
    for (const State& state : states()) {
        if (state.only && !state.only(variant))
            continue;
        // QB_WALK_STATES=<regular expression> walks only the states whose path it finds.
        static const std::optional<std::regex> chosen = []() -> std::optional<std::regex> {
            const QByteArray pattern = qgetenv("QB_WALK_STATES");
            return pattern.isEmpty() ? std::nullopt : std::optional<std::regex>(pattern.toStdString());
        }();
        if (chosen && !std::regex_search(state.path, *chosen))
            continue;
        Faults found(state.path, variant);
        Panel panel(variant);
        state.reach(panel);
        panel.settle();
        for (const std::string& step : panel.unreached)
            found.add("not reached: " + step);
        for (const Panel::Premise& premise : panel.premises)
            if (!premise.holds(panel))
                found.add("premise: " + premise.what + " does not hold");
        const QString picture = QStringLiteral("walk/") + QString::fromStdString(state.path);
        checkCutOff(panel, picture, found);
        checkFeedback(panel, found);
        checkKeyboardInView(panel, found);
        checkPickersLabelled(panel, found);
        checkSpanish(panel, found);
        checkStatuses(panel, found);
        checkTextBounds(panel, found);
        checkOwnTextsWhole(panel, found);
        // Each state's faults as soon as it is checked, one line each.
        if (!found.lines().empty()) {
            std::string report;
            for (const std::string& line : found.lines())
                report += line + "\n";
            ADD_FAILURE() << report;
        }
        const QString name = QString::fromStdString(state.path).replace(QLatin1Char('/'), QLatin1Char('.'));
        Gallery::savePicture(panel.view(), QStringLiteral("walk"), name + QStringLiteral("-light") + suffix);
        // The layout is the same in both appearances, so the dark one is only drawn, and (as the
        // gallery's pages beside the sidebar) in the tab layout alone; it checks nothing the light
        // one does not, and the gallery draws every page dark, so it is drawn only when asked
        // (QB_WALK_DARK=1), not on every test run.
        static const bool drawDark = qEnvironmentVariableIntValue("QB_WALK_DARK") != 0;
        if (drawDark && variant.navigation == NavigationStyle::tabs) {
            panel.view().setAppearance(Appearance::Dark);
            panel.settle();
            Gallery::savePicture(panel.view(), QStringLiteral("walk"),
                                 name + QStringLiteral("-dark") + suffix);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachPanel, PanelWalkTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& param) {
                             return std::string(rawValue(param.param.size)) + "_" +
                                    std::string(rawValue(param.param.navigation)) + "_" +
                                    param.param.language;
                         });

} // namespace
} // namespace quillbrook
