// The connect forms' views: fields forward only the user's own edits, Return presses the
// connect button only while it is enabled, and picker rows are kept by identity.
#include "app/design/Palette.h"
#include "gui/design/Announcer.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "support/KeyboardMark.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace connect_form_views_test {

TEST(ConnectFormViewsTest, GitHubFormForwardsUserEditsAndReturnOnlyWhenEnabled) {
    std::vector<std::string> edits;
    int connects = 0;
    GitHubConnectFormView::Intents intents;
    intents.repositoryEdited = [&](const std::string& text) { edits.push_back(text); };
    intents.connect = [&] { ++connects; };
    GitHubConnectFormView view(intents);

    GitHubConnectFormPresenter::State state;
    state.repository = "acme/site";
    GitHubConnectFormView::Fields fields;
    fields.repository = "acme/site";
    view.render(GitHubConnectFormPresenter::present(state), fields);
    // Text set by a render is no edit.
    EXPECT_TRUE(edits.empty());
    EXPECT_EQ(view.repositoryField()->text(), "acme/site");

    QLineEdit* editor = view.repositoryField()->editor();
    editor->setFocus();
    editor->end(false);
    QTest::keyClicks(editor, "x");
    ASSERT_EQ(edits, std::vector<std::string>{"acme/sitex"});
    // The model's answer renders the same text: the caret stays where the user typed.
    const int caret = editor->cursorPosition();
    fields.repository = "acme/sitex";
    state.repository = "acme/sitex";
    view.render(GitHubConnectFormPresenter::present(state), fields);
    EXPECT_EQ(editor->cursorPosition(), caret);
    EXPECT_EQ(edits.size(), 1u);

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(connects, 1);
    // While verifying, Return does nothing.
    state.verifying = true;
    view.render(GitHubConnectFormPresenter::present(state), fields);
    EXPECT_FALSE(view.connectButton()->isEnabled());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(connects, 1);
}

// Return in a token field: the form's verification where it can start, else the list's load
// where a token is typed to load it, in both forms with a list to pick from.
TEST(ConnectFormViewsTest, ReturnInATokenFieldLoadsTheListUntilSomethingCanBeVerified) {
    struct Case {
        const char* name;
        std::string token;
        // The repository, or the project ticked.
        std::string chosen;
        int loads;
        int connects;
    };
    const Case cases[] = {
        {"nothing typed", "", "", 0, 0},
        {"a token, nothing chosen", "tok_0123456789", "", 1, 0},
        {"a token and a choice", "tok_0123456789", "acme/site", 0, 1},
        {"a choice and no token", "", "acme/site", 0, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        int loads = 0;
        int connects = 0;
        {
            SCOPED_TRACE("GitHub");
            GitHubConnectFormView::Intents intents;
            intents.loadRepositories = [&] { ++loads; };
            intents.connect = [&] { ++connects; };
            GitHubConnectFormView view(intents);
            GitHubConnectFormPresenter::State state;
            state.token = row.token;
            state.repository = row.chosen;
            GitHubConnectFormView::Fields fields;
            fields.token = row.token;
            fields.repository = row.chosen;
            view.render(GitHubConnectFormPresenter::present(state), fields);
            QTest::keyClick(view.tokenField()->editor(), Qt::Key_Return);
            EXPECT_EQ(loads, row.loads);
            EXPECT_EQ(connects, row.connects);
        }
        loads = 0;
        connects = 0;
        {
            SCOPED_TRACE("Vercel");
            VercelConnectFormView::Intents intents;
            intents.loadProjects = [&] { ++loads; };
            intents.connect = [&] { ++connects; };
            VercelConnectFormView view(intents);
            VercelConnectFormPresenter::State state;
            state.token = row.token;
            if (!row.chosen.empty())
                state.selected = {VercelConfiguration("prj_site", "")};
            view.render(VercelConnectFormPresenter::present(state), {row.token, "", "", false});
            QTest::keyClick(view.tokenField()->editor(), Qt::Key_Return);
            // Vercel verifies nothing without a token.
            EXPECT_EQ(loads, row.loads);
            EXPECT_EQ(connects, row.token.empty() ? 0 : row.connects);
        }
    }
}

TEST(ConnectFormViewsTest, GitHubPickerKeepsRowsByName) {
    GitHubConnectFormView view({});
    GitHubConnectFormPresenter::State state;
    state.token = "github_pat_1";
    state.repositories = {{"acme/site", false, "main"}, {"acme/api", true, "main"}};
    view.render(GitHubConnectFormPresenter::present(state), {});
    ASSERT_NE(view.pickerRow("acme/site"), nullptr);
    QWidget* site = view.pickerRow("acme/site");

    // A new list: the kept row is the same widget, now second; the gone one is removed.
    state.repositories = {{"me/new", true, "main"}, {"acme/site", false, "main"}};
    state.repository = "acme/site";
    view.render(GitHubConnectFormPresenter::present(state), {"", "acme/site", "", "", true, false});
    EXPECT_EQ(view.pickerRow("acme/site"), site);
    EXPECT_EQ(view.pickerRow("acme/api"), nullptr);
    const std::vector<QWidget*> rows = view.pickerRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], site);
}

TEST(ConnectFormViewsTest, VercelFormTicksThroughRowsAndKeepsThem) {
    std::vector<std::string> toggled;
    int connects = 0;
    VercelConnectFormView::Intents intents;
    intents.toggled = [&](const std::string& id) { toggled.push_back(id); };
    intents.connect = [&] { ++connects; };
    VercelConnectFormView view(intents);
    VercelConnectFormPresenter::State state;
    state.choices = {{VercelProjectInfo{"prj_web", "<b>web</b>", {}}, std::nullopt}};
    state.selected = {VercelConfiguration("prj_hand", "")};
    view.render(VercelConnectFormPresenter::present(state), {});
    QWidget* row = view.pickerRow("prj_web");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(view.manualRow("prj_hand"), nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(toggled, std::vector<std::string>{"prj_web"});
    state.selected.push_back(VercelConfiguration("prj_web", ""));
    view.render(VercelConnectFormPresenter::present(state), {});
    EXPECT_EQ(view.pickerRow("prj_web"), row);

    // No key: Return in the token field connects nothing.
    QTest::keyClick(view.tokenField()->editor(), Qt::Key_Return);
    EXPECT_EQ(connects, 0);
    state.token = "vcp_1";
    view.render(VercelConnectFormPresenter::present(state), {"vcp_1", "", "", false});
    QTest::keyClick(view.tokenField()->editor(), Qt::Key_Return);
    EXPECT_EQ(connects, 1);
}

// Return in the manual entry's fields adds the project typed there (never a verification that
// leaves it out); with nothing typed it is the form's Return; an entry with a problem does neither.
// Return pressed twice in quick succession adds, and the second press does not verify.
TEST(ConnectFormViewsTest, ReturnInTheVercelEntryAddsTheTypedProject) {
    struct Case {
        const char* name;
        const char* project;
        const char* team;
        bool inTeamField;
        int adds;
        int connects;
        bool twice = false;
    };
    const Case cases[] = {
        {"typed project", "prj_new", "", false, 1, 0},
        {"typed project, Return in the team field", "prj_new", "team_Zq9LmN0pQ", true, 1, 0},
        {"nothing typed", "", "", false, 0, 1},
        {"a team alone", "", "team_Zq9LmN0pQ", true, 0, 1},
        {"invalid project", "bad id", "", false, 0, 0},
        {"typed project, Return twice", "prj_new", "", false, 1, 0, true},
        {"typed project, Return twice in the team field", "prj_new", "team_Zq9LmN0pQ", true, 1, 0, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        int adds = 0;
        int connects = 0;
        VercelConnectFormView::Intents intents;
        intents.add = [&] { ++adds; };
        intents.connect = [&] { ++connects; };
        VercelConnectFormView view(intents);
        VercelConnectFormPresenter::State state;
        state.token = "vcp_1";
        state.selected = {VercelConfiguration("prj_web", "")};
        state.manualProject = row.project;
        state.manualTeam = row.team;
        view.render(VercelConnectFormPresenter::present(state), {"vcp_1", row.project, row.team, false});
        QTest::keyClick((row.inTeamField ? view.teamField() : view.projectField())->editor(), Qt::Key_Return);
        if (row.twice) {
            // The entry added, its fields emptied; the second press follows at once.
            state.manualProject.clear();
            state.manualTeam.clear();
            view.render(VercelConnectFormPresenter::present(state), {"vcp_1", "", "", false});
            QTest::keyClick((row.inTeamField ? view.teamField() : view.projectField())->editor(),
                            Qt::Key_Return);
        }
        EXPECT_EQ(adds, row.adds);
        EXPECT_EQ(connects, row.connects);
    }
}

// A watched project's remove button shows the keyboard's ring, and removing it from the keyboard
// hands the keyboard to the next project's remove button, then, with none left, to the entry
// field, never to no control.
TEST(ConnectFormViewsTest, VercelRemoveButtonsShowTheKeyboardAndHandItOn) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        VercelConnectFormPresenter::State state;
        state.token = "vcp_1";
        state.selected = {
            VercelConfiguration("prj_a", "team_Zq9LmN0pQ", std::string("my-saas-marketing-site")),
            VercelConfiguration("prj_b", "")};
        VercelConnectFormView::Intents intents;
        VercelConnectFormView* shown = nullptr;
        intents.toggled = [&](const std::string& id) {
            std::erase_if(state.selected,
                          [&](const VercelConfiguration& entry) { return entry.projectID == id; });
            // The adapter renders on the next turn, once the click is over.
            QMetaObject::invokeMethod(
                shown,
                [&] {
                    shown->render(VercelConnectFormPresenter::present(state), {"vcp_1", "", "", false});
                },
                Qt::QueuedConnection);
        };
        VercelConnectFormView view(intents);
        shown = &view;
        view.render(VercelConnectFormPresenter::present(state), {"vcp_1", "", "", false});
        view.resize(520, 600);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::setActiveWindow(&view);
        const auto removeOf = [&](const char* id) {
            QWidget* row = view.manualRow(id);
            return row != nullptr ? row->findChild<QPushButton*>() : nullptr;
        };
        QPushButton* first = removeOf("prj_a");
        ASSERT_NE(first, nullptr);

        // The same button drawn without and with the keyboard's focus.
        const QImage plain = view.manualRow("prj_a")->grab().toImage();
        test::focusAsByTab(*first);
        EXPECT_NE(view.manualRow("prj_a")->grab().toImage(), plain) << "no ring on the focused remove button";

        // Each removal is heard by the project's name, as an entry added is.
        const auto heard = [&view](const QString& expected) {
            return QTest::qWaitFor([&] { return Announcer::lastMessage(&view) == expected; }, 1000);
        };
        QTest::keyClick(first, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.manualRow("prj_a") == nullptr; }));
        EXPECT_TRUE(heard(QStringLiteral("Removed my-saas-marketing-site \u00B7 team_Zq9LmN0pQ")))
            << Announcer::lastMessage(&view).toStdString();
        QPushButton* second = removeOf("prj_b");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), second);
        QTest::keyClick(second, key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.manualRow("prj_b") == nullptr; }));
        EXPECT_EQ(QApplication::focusWidget(), view.projectField()->editor());
        EXPECT_TRUE(heard(QStringLiteral("Removed prj_b"))) << Announcer::lastMessage(&view).toStdString();
    }
}

// A connection card opens its form and its configuration each at their top, whatever the other
// was scrolled to; its tab button points on with an arrow, "Disconnect" is in the failure colour,
// and the stored identifiers (not the masked token) can be selected.
TEST(ConnectFormViewsTest, AConnectionCardOpensEachBodyAtItsTopAndMarksItsActions) {
    const auto tall = [](QWidget* parent) {
        auto* form = new QWidget(parent);
        form->setMinimumHeight(900);
        return form;
    };
    ConnectionCardView card(Brand::vercel, QStringLiteral("Vercel"),
                            "Recent deployments and the site as deployed", tall, {});
    const ConnectionCardsPresenter::VercelState connected{
        {VercelConfiguration("prj_storefront", "team_acme", std::string("storefront")),
         VercelConfiguration("prj_docs", ""), VercelConfiguration("prj_blog", ""),
         VercelConfiguration("prj_shop", "")},
        "vcp\u2022\u2022\u2022\u2022AbCd",
        std::nullopt,
        false};
    ConnectionCardsPresenter::VercelState editing = connected;
    editing.editing = true;
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.resize(460, 220);
    card.show();
    QScrollBar* scroll = card.body()->verticalScrollBar();
    const auto show = [&](const ConnectionCardsPresenter::VercelState& state) {
        card.render(ConnectionCardsPresenter::vercel(state, "Deploys"));
        for (int round = 0; round < 8; ++round)
            QCoreApplication::processEvents();
    };
    for (const bool formFirst : {false, true}) {
        SCOPED_TRACE(formFirst ? "form, then configuration" : "configuration, then form");
        show(formFirst ? editing : connected);
        ASSERT_GT(scroll->maximum(), 0) << "the body scrolls";
        scroll->setValue(scroll->maximum());
        show(formFirst ? connected : editing);
        EXPECT_EQ(scroll->value(), 0);
    }

    show(connected);
    EXPECT_TRUE(card.openTabButton()->text().endsWith(QStringLiteral(" \u2192")))
        << card.openTabButton()->text().toStdString();
    EXPECT_EQ(card.disconnectButton()->palette().color(QPalette::ButtonText),
              ViewColors::resolve(&card, Palette::failure()));
    const std::pair<const char*, bool> values[] = {{"prj_storefront", true},
                                                   {"prj_docs", true},
                                                   {"prj_blog", true},
                                                   {"prj_shop", true},
                                                   {"vcp\u2022\u2022\u2022\u2022AbCd", false}};
    const QString monospaced = ViewFonts::monospaced(11).family();
    for (const auto& [text, selectable] : values) {
        SCOPED_TRACE(text);
        const ElidedLabel* shown = nullptr;
        for (const ElidedLabel* value : card.configuration()->findChildren<ElidedLabel*>())
            if (value->text() == QString::fromUtf8(text) && value->font().family() == monospaced)
                shown = value;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->textInteractionFlags().testFlag(Qt::TextSelectableByMouse), selectable);
    }
}

// The picker rows from the keyboard and for screen readers: each a Tab stop named by its
// repository or project, checked while chosen; Space and Return pick (or tick) it, the arrows step
// to the row below or above and stop at the list's ends, Home and End reach them.
TEST(ConnectFormViewsTest, PickerRowsAreKeyboardRowsWithACheckedState) {
    std::vector<std::string> picked;
    GitHubConnectFormView::Intents github;
    github.repositoryPicked = [&](const std::string& name) { picked.push_back(name); };
    GitHubConnectFormView githubView(github);
    GitHubConnectFormPresenter::State githubState;
    githubState.token = "github_pat_1";
    githubState.repositories = {{"acme/site", false, "main"}, {"acme/api", true, "main"}};
    githubState.repository = "acme/api";
    githubView.render(GitHubConnectFormPresenter::present(githubState),
                      {"", "acme/api", "", "", true, false});

    VercelConnectFormView::Intents vercel;
    vercel.toggled = [&](const std::string& id) { picked.push_back(id); };
    VercelConnectFormView vercelView(vercel);
    VercelConnectFormPresenter::State vercelState;
    vercelState.choices = {{VercelProjectInfo{"prj_web", "web", {}}, std::nullopt},
                           {VercelProjectInfo{"prj_api", "api", {}}, std::nullopt}};
    vercelState.selected = {VercelConfiguration("prj_web", "")};
    vercelView.render(VercelConnectFormPresenter::present(vercelState), {});

    struct Case {
        QWidget* view;
        QWidget* first;
        QWidget* second;
        QAccessible::Role role;
        QString firstName;
        bool firstChecked;
        std::string firstPick;
    };
    const std::vector<Case> cases{
        {&githubView, githubView.pickerRow("acme/site"), githubView.pickerRow("acme/api"),
         QAccessible::RadioButton, QStringLiteral("acme/site"), false, "acme/site"},
        {&vercelView, vercelView.pickerRow("prj_web"), vercelView.pickerRow("prj_api"), QAccessible::CheckBox,
         QStringLiteral("web"), true, "prj_web"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.firstName.toStdString());
        ASSERT_NE(row.first, nullptr);
        ASSERT_NE(row.second, nullptr);
        row.view->resize(520, 600);
        row.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(row.view));
        EXPECT_NE(row.first->focusPolicy() & Qt::TabFocus, 0);
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(row.first);
        EXPECT_EQ(first->role(), row.role);
        EXPECT_EQ(first->text(QAccessible::Name), row.firstName);
        EXPECT_TRUE(first->state().checkable);
        EXPECT_EQ(first->state().checked, row.firstChecked);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row.second)->state().checked, !row.firstChecked);

        picked.clear();
        row.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row.first, Qt::Key_Space);
        QTest::keyClick(row.first, Qt::Key_Return);
        EXPECT_EQ(picked, (std::vector<std::string>{row.firstPick, row.firstPick}));
        QTest::keyClick(row.first, Qt::Key_Down);
        EXPECT_EQ(row.view->focusWidget(), row.second);
        QTest::keyClick(row.second, Qt::Key_Up);
        EXPECT_EQ(row.view->focusWidget(), row.first);
        const struct {
            Qt::Key key;
            QWidget* reached;
        } presses[] = {{Qt::Key_Up, row.first},
                       {Qt::Key_End, row.second},
                       {Qt::Key_Down, row.second},
                       {Qt::Key_End, row.second},
                       {Qt::Key_Home, row.first}};
        for (const auto& press : presses) {
            QTest::keyClick(row.view->focusWidget(), press.key);
            EXPECT_EQ(row.view->focusWidget(), press.reached) << press.key;
        }
        row.view->hide();
    }
}

// "Verify and connect" pressed from the keyboard is disabled while it verifies: the keyboard goes
// to the checklist, where the outcome shows, rather than to the next button ("Create a token"),
// and stays there when the verification failed and the button is enabled again; the failure is
// announced, and so is the same failure after the next press.
TEST(ConnectFormViewsTest, VerifyingKeepsTheKeyboardWithTheVerification) {
    using State = ConnectionCheck::State;
    struct Form {
        std::unique_ptr<QWidget> view;
        QPushButton* button;
        QWidget* checklist;
        // Renders the form idle (a failed checklist after a first run) or verifying.
        std::function<void(bool verifying, const ConnectionChecks& checks)> render;
    };
    struct Case {
        const char* name;
        std::function<Form()> make;
        ConnectionChecks checks;
    };
    const std::vector<Case> cases = {
        {"GitHub",
         [] {
             GitHubConnectFormView::Intents intents;
             intents.connect = [] {};
             auto* view = new GitHubConnectFormView(intents);
             return Form{std::unique_ptr<QWidget>(view), view->connectButton(), view->checklist(),
                         [view](bool verifying, const ConnectionChecks& checks) {
                             GitHubConnectFormPresenter::State state;
                             state.repository = "acme/site";
                             state.verifying = verifying;
                             state.checks = checks;
                             GitHubConnectFormView::Fields fields;
                             fields.repository = "acme/site";
                             view->render(GitHubConnectFormPresenter::present(state), fields);
                         }};
         },
         githubConnectionChecks()},
        {"Vercel",
         [] {
             VercelConnectFormView::Intents intents;
             intents.connect = [] {};
             auto* view = new VercelConnectFormView(intents);
             return Form{
                 std::unique_ptr<QWidget>(view), view->connectButton(), view->checklist(),
                 [view](bool verifying, const ConnectionChecks& checks) {
                     VercelConnectFormPresenter::State state;
                     state.token = "vcp_1";
                     state.selected = {VercelConfiguration("prj_web", "")};
                     state.verifying = verifying;
                     state.checks = checks;
                     view->render(VercelConnectFormPresenter::present(state), {"vcp_1", "", "", false});
                 }};
         },
         vercelConnectionChecks()},
        {"integration",
         [] {
             IntegrationConnectFormView::Intents intents;
             intents.verify = [] {};
             auto* view = new IntegrationConnectFormView(IntegrationKind::linear, false, intents);
             return Form{std::unique_ptr<QWidget>(view), view->verifyButton(), view->checklist(),
                         [view](bool verifying, const ConnectionChecks& checks) {
                             IntegrationConnectFormPresenter::State state;
                             state.key = "lin_api_0123456789abcdefghijklmnopqrstuvwxyz0123";
                             state.loading = verifying;
                             state.checks = checks;
                             view->render(IntegrationConnectFormPresenter::present(state));
                         }};
         },
         integrationConnectionChecks()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form = c.make();
        form.render(false, {});
        form.view->show();
        QApplication::setActiveWindow(form.view.get());
        ASSERT_TRUE(form.button->isEnabled());
        form.button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), form.button);

        QTest::keyClick(form.button, Qt::Key_Space);
        ConnectionChecks checks = c.checks;
        set(checks, "format", State::running);
        form.render(true, checks);
        EXPECT_FALSE(form.button->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), form.checklist);
        EXPECT_EQ(Announcer::lastMessage(form.checklist), "");

        set(checks, "format", State::failed, "Enter a key.");
        form.render(false, checks);
        EXPECT_TRUE(form.button->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), form.checklist);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form.checklist)->text(QAccessible::Name),
                  QStringLiteral("Verification"));
        const QString failure = ViewText::localized(QString::fromStdString(c.checks.front().title)) +
                                QStringLiteral(": failed \u2014 Enter a key.");
        // The list holding the keyboard: the outcome is told (not every screen reader reads a
        // description changed under the keyboard), and the description, which would say it a
        // second time, waits until the keyboard leaves.
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.checklist->accessibleDescription().contains(failure));
        EXPECT_EQ(Announcer::lastMessage(form.checklist), failure);

        // Pressed again, the same failure arrives within one burst: it is heard again.
        Announcer::announce(form.checklist, QStringLiteral("-"));
        form.button->click();
        form.render(false, checks);
        QCoreApplication::processEvents();
        EXPECT_EQ(Announcer::lastMessage(form.checklist), failure);
        // A later render of the same list announces nothing more.
        Announcer::announce(form.checklist, QStringLiteral("-"));
        form.render(false, checks);
        QCoreApplication::processEvents();
        EXPECT_EQ(Announcer::lastMessage(form.checklist), QStringLiteral("-"));
    }
}

// Return in a form's field acts as its button does, or says why it cannot: "New repository name"
// creates the repository the name is valid for, or tells its problem; a field a form requires,
// left empty and never left, tells its problem rather than nothing.
TEST(ConnectFormViewsTest, ReturnInAFieldActsOrSaysWhyNot) {
    {
        SCOPED_TRACE("New repository name");
        int creates = 0;
        GitHubConnectFormView::Intents intents;
        intents.createRepository = [&] { ++creates; };
        GitHubConnectFormView view(intents);
        view.show();
        QApplication::setActiveWindow(&view);
        GitHubConnectFormPresenter::State state;
        state.token = "ghp_0123456789abcdefghijklmnopqrstuvwxyz";
        state.creatorOpen = true;
        GitHubConnectFormView::Fields fields;
        fields.token = state.token;
        for (const auto& [name, problem] : std::vector<std::pair<std::string, const char*>>{
                 {"bad name!", "Use letters, digits, hyphens, underscores and dots."},
                 {"my-saas", nullptr}}) {
            SCOPED_TRACE(name);
            state.newName = fields.newName = name;
            state.newNameProblem = problem != nullptr ? std::optional<std::string>(problem) : std::nullopt;
            view.render(GitHubConnectFormPresenter::present(state), fields);
            ASSERT_EQ(view.createButton()->isEnabled(), problem == nullptr);
            QLineEdit* editor = view.newNameField()->editor();
            editor->setFocus(Qt::TabFocusReason);
            Announcer::announce(&view, QStringLiteral("-"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            if (problem != nullptr) {
                EXPECT_EQ(creates, 0);
                EXPECT_EQ(Announcer::lastMessage(&view), QString::fromUtf8(problem));
            } else {
                EXPECT_EQ(creates, 1);
            }
        }
    }
    {
        SCOPED_TRACE("a required project left empty");
        int verifies = 0;
        IntegrationConnectFormView::Intents intents;
        intents.verify = [&] { ++verifies; };
        IntegrationConnectFormView view(IntegrationKind::gitlab, false, intents);
        view.show();
        QApplication::setActiveWindow(&view);
        IntegrationConnectFormPresenter::State state;
        state.kind = IntegrationKind::gitlab;
        view.render(IntegrationConnectFormPresenter::present(state));
        ASSERT_NE(view.scopeField(), nullptr);
        ASSERT_FALSE(view.verifyButton()->isEnabled());
        QLineEdit* editor = view.scopeField()->editor();
        editor->setFocus(Qt::TabFocusReason);
        Announcer::announce(&view, QStringLiteral("-"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(verifies, 0);
        EXPECT_TRUE(view.scopeField()->problemShown()) << "the problem shows under the field";
        const QString heard = Announcer::lastMessage(&view);
        EXPECT_NE(heard, QStringLiteral("-"));
        EXPECT_FALSE(heard.isEmpty());
    }
}

// Esc in a connection being changed closes what is open there, as its "Cancel" does, and the
// panel stays; a first connection's form has nothing of its own to close, and Esc is the panel's.
TEST(ConnectFormViewsTest, EscapeInAChangedConnectionCancelsTheChange) {
    const ConnectionCardsPresenter::VercelState connected{
        {VercelConfiguration("prj_storefront", "")}, "vcp\u2022\u2022\u2022\u2022AbCd", std::nullopt, false};
    ConnectionCardsPresenter::VercelState editing = connected;
    editing.editing = true;
    const struct {
        const char* what;
        ConnectionCardsPresenter::VercelState state;
        int cancels;
        int panelEscapes;
    } rows[] = {
        {"a connection being changed", editing, 1, 0},
        {"a first connection", ConnectionCardsPresenter::VercelState{}, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget panel;
        auto* column = new QVBoxLayout(&panel);
        int cancels = 0;
        int panelEscapes = 0;
        ConnectionCardView::Intents intents;
        intents.cancel = [&] { ++cancels; };
        QLineEdit* field = nullptr;
        auto* card = new ConnectionCardView(
            Brand::vercel, QStringLiteral("Vercel"), "Recent deployments and the site as deployed",
            [&field](QWidget* parent) {
                auto* form = new QWidget(parent);
                auto* fields = new QVBoxLayout(form);
                field = new QLineEdit;
                fields->addWidget(field);
                return form;
            },
            intents);
        column->addWidget(card);
        PanelShortcut::add(QKeySequence(Qt::Key_Escape), &panel, Qt::WindowShortcut, [&] { ++panelEscapes; });
        card->render(ConnectionCardsPresenter::vercel(row.state, "Deploys"));
        panel.show();
        QApplication::setActiveWindow(&panel);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(cancels, row.cancels);
        EXPECT_EQ(panelEscapes, row.panelEscapes);
    }
}

} // namespace connect_form_views_test
} // namespace quillbrook
