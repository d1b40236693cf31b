// Esc in an open connection form closes the form, wherever the form is open: on a page whose
// "Connection…" opened it (GitHub, Deploys, an integration's tab) as in the settings' catalogue
// whose "Change connection…" or "Replace key…" opened it. The panel around it stays open.
#include "app/model/KeychainStore.h"
#include "app/model/ModelFacets.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/SettingsPane.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/NotchRootView.h"
#include "support/Gallery.h"
#include "support/ModelHarness.h"
#include "support/ProjectPageFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quillbrook {
namespace connection_form_escape_test {

using test::Gallery;

// The shown widget of type `T` in `root` that `accept` takes.
template <typename T> T* shown(QWidget& root, const std::function<bool(T&)>& accept = {}) {
    // The search covers descendants at any depth but not `root` itself. Visibility is asked
    // relative to `root`, so a widget on a hidden page or in a closed form is passed over even
    // while the object still exists. The first match wins, and a null result is how the tests
    // recognise a closed form.
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* widget = dynamic_cast<T*>(child);
            widget != nullptr && widget->isVisibleTo(&root) && (!accept || accept(*widget)))
            return widget;
    return nullptr;
}

// The key is localized before the comparison, so it must be the exact source title, ellipsis
// included. Gives null when no shown button carries that title.
QAbstractButton* buttonTitled(QWidget& root, const char* key) {
    const QString title = ViewText::localized(QString::fromUtf8(key));
    return shown<QAbstractButton>(root, [&](QAbstractButton& button) { return button.text() == title; });
}

// A connection form and where it opens.
struct Place {
    const char* where;
    // Brings the page or pane holding the form's opener to the screen.
    std::function<void(ModelFacets&, QWidget&)> reach;
    // The button that opens the form there, and the one that closes it.
    const char* opener;
    // In the table below the pages close their form with "Done" and the catalogue with "Cancel".
    const char* closer;
    // The shown form, or null.
    std::function<QWidget*(QWidget&)> form;
    // The field typed into, inside the form, and the draft it writes.
    std::function<QLineEdit*(QWidget&)> field;
    // The part before the dot is also the prefix handed to clearDrafts() after each run, so a key
    // has to keep the provider.field shape.
    const char* draft;
};

// The three finders return a plain QWidget so that one Place can hold any kind of form; the field
// getters below cast it back.
QWidget* githubForm(QWidget& root) {
    return shown<GitHubConnectFormView>(root);
}
QWidget* vercelForm(QWidget& root) {
    return shown<VercelConnectFormView>(root);
}
QWidget* integrationForm(QWidget& root) {
    return shown<IntegrationConnectFormView>(root);
}
// The cast is to a reference, so a table row that pairs this getter with another kind of form
// throws std::bad_cast instead of going on with a null pointer.
QLineEdit* githubToken(QWidget& form) {
    return dynamic_cast<GitHubConnectFormView&>(form).tokenField()->editor();
}
QLineEdit* vercelToken(QWidget& form) {
    return dynamic_cast<VercelConnectFormView&>(form).tokenField()->editor();
}
QLineEdit* integrationKey(QWidget& form) {
    return dynamic_cast<IntegrationConnectFormView&>(form).keyField()->editor();
}

// Only selects the tab. The caller has to settle the interface before it looks for widgets on the
// page.
void openSection(ModelFacets& facets, Section section) {
    facets.navigation.select(Tab::of(section));
}

// Puts the pane request in place before selecting the settings tab, then settles so that the
// catalogue's rows can be found. The assertion leaves only this helper, not the test, so callers
// notice a missing row when the next widget they look for is null.
void pickInCatalogue(ModelFacets& facets, QWidget& root, const SettingsConnection& source) {
    facets.navigation.setSettingsPaneRequest(SettingsPane::integrations);
    facets.navigation.select(Tab::of(Section::settings));
    Gallery::settle();
    auto* row = shown<CatalogRow>(root, [&](CatalogRow& entry) { return entry.row().source == source; });
    ASSERT_NE(row, nullptr);
    row->click();
}

// Where the keyboard is, as a screen reader names it.
std::string landing() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        return "nowhere";
    // A button is named by its text, any other widget by its accessible name. A focused "Done"
    // push button reads as QPushButton "Done", and a widget that keeps the focus while not visible
    // gets " (hidden)" appended, so it never compares equal to a visible one.
    const auto* button = qobject_cast<QAbstractButton*>(focused);
    return std::string(focused->metaObject()->className()) + " \"" +
           (button != nullptr ? button->text() : focused->accessibleName()).toStdString() + "\"" +
           (focused->isVisible() ? "" : " (hidden)");
}

// Esc in an open connection form does what the form's closing button does when pressed from the
// keyboard: the form closes, the draft stays or goes as that button leaves it, the keyboard lands
// where that press leaves it, and the panel's own Esc does not act.
TEST(ConnectionFormEscapeTest, EscapeInAnOpenConnectionFormClosesItAsItsClosingButtonDoes) {
    // Declared before the view, which is built on harness.root(), so the view is destroyed first.
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    Gallery::prepareOpenPanel(model, PanelSize::regular, NavigationStyle::tabs);
    // Each provider is both set up in the project and given a stored key, the state in which the
    // places below are expected to offer "Connection…", "Change connection…" or "Replace key…".
    model.updateProject(false, [](WorkspaceProject& project) {
        project.githubRepository = "acme/storefront";
        setConnected(project, IntegrationKind::stripe, true, "");
    });
    test::linkVercel(model, {"prj_storefront"});
    test::storeKey(harness, KeychainStore::Provider::github, "github_pat_11ABCDEFG0123456789_abcdef");
    test::storeKey(harness, KeychainStore::Provider::vercel, "vcp_token0123456789");
    test::storeKey(harness, KeychainStore::Provider::stripe, "rk_live_0123456789abcdefghij");
    NotchRootView view(harness.root());
    Gallery::openPanel(view, model, PanelSize::regular, Appearance::Light);
    int panelEscapes = 0;
    // Stands in for the panel's own Esc at window level. It counts an Esc that the form lets
    // through, so the count has to stay at zero while the form handles the key.
    PanelShortcut::add(QKeySequence(Qt::Key_Escape), &view, Qt::WindowShortcut, [&] { ++panelEscapes; });
    // A window-level shortcut and QApplication::focusWidget() both depend on an active window.
    // Without this line landing() could answer "nowhere" for every place.
    QApplication::setActiveWindow(&view);
    ModelFacets& facets = harness.root().facets();

    const std::vector<Place> places{
        {"the GitHub page", [](ModelFacets& f, QWidget&) { openSection(f, Section::github); }, "Connection…",
         "Done", githubForm, githubToken, "github.token"},
        {"the Deploys page", [](ModelFacets& f, QWidget&) { openSection(f, Section::deployments); },
         "Connection…", "Done", vercelForm, vercelToken, "vercel.token"},
        {"Stripe's tab", [](ModelFacets& f, QWidget&) { openSection(f, Section::payments); }, "Connection…",
         "Done", integrationForm, integrationKey, "stripe.key"},
        {"GitHub in the catalogue",
         [](ModelFacets& f, QWidget& root) { pickInCatalogue(f, root, SettingsConnection::github()); },
         "Change connection…", "Cancel", githubForm, githubToken, "github.token"},
        {"Stripe in the catalogue",
         [](ModelFacets& f, QWidget& root) {
             pickInCatalogue(f, root, SettingsConnection::of(IntegrationKind::stripe));
         },
         "Replace key…", "Cancel", integrationForm, integrationKey, "stripe.key"},
    };
    // Each place is played twice from the start, once closed by its button and once by Esc. The
    // first run is the reference for the second, so no landing widget or draft rule is written
    // down here.
    for (const Place& place : places) {
        SCOPED_TRACE(place.where);
        // The form opened from the keyboard, a key typed into it; then `close` closes it.
        struct Closed {
            std::string landing;
            bool draftKept = false;
            int panelEscapes = 0;
        };
        // Returns a value, so it cannot use ASSERT macros, which need a void function. It reports
        // with EXPECT and hands back an empty Closed when the opener or the form is missing.
        const auto openTypeAndClose = [&](const std::function<void(QLineEdit&)>& close) -> Closed {
            place.reach(facets, view);
            Gallery::settle();
            QAbstractButton* opener = buttonTitled(view, place.opener);
            EXPECT_NE(opener, nullptr) << place.opener << " is not shown";
            if (opener == nullptr)
                return {};
            // Focus by Tab and a press by Space imitate a keyboard user. The comparison is about
            // where the keyboard lands, so a mouse click would not be the same case.
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Space);
            Gallery::settle();
            QWidget* form = place.form(view);
            EXPECT_NE(form, nullptr) << "the form did not open";
            if (form == nullptr)
                return {};
            QLineEdit* field = place.field(*form);
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, QStringLiteral("typed0123456789"));
            Gallery::settle();
            // Proves that typing reached the draft. Otherwise draftKept would be false in both
            // runs and their agreement would say nothing.
            EXPECT_FALSE(facets.projects.draft(place.draft).empty());
            // Reset after the typing, so only the closing step can add to the count.
            panelEscapes = 0;
            close(*field);
            Gallery::settle();
            EXPECT_EQ(place.form(view), nullptr) << "the form stays open";
            // The outcome is taken after the interface settles but before the drafts are cleared,
            // since clearing first would make draftKept false whatever the form did.
            Closed closed{landing(), !facets.projects.draft(place.draft).empty(), panelEscapes};
            // Cuts the key at its dot: in "github.token" the dot is at index 6, which leaves
            // "github". Clearing here keeps the text of one run from leaking into the next.
            facets.projects.clearDrafts(
                std::string(place.draft).substr(0, std::string(place.draft).find('.')));
            Gallery::settle();
            return closed;
        };
        const Closed pressed = openTypeAndClose([&](QLineEdit&) {
            // The closer is looked up only now, with the form open, and in the whole view. If it
            // is missing, the assertion leaves this lambda alone and the run goes on to report
            // that the form stays open.
            QAbstractButton* closer = buttonTitled(view, place.closer);
            ASSERT_NE(closer, nullptr) << place.closer << " is not shown";
            closer->setFocus(Qt::TabFocusReason);
            QTest::keyClick(closer, Qt::Key_Space);
        });
        // Esc goes to the field that was just typed into, where a user's keyboard would be.
        const Closed escaped =
            openTypeAndClose([](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Escape); });
        EXPECT_EQ(escaped.panelEscapes, 0) << "Esc closed the panel";
        EXPECT_EQ(escaped.draftKept, pressed.draftKept);
        EXPECT_EQ(escaped.landing, pressed.landing);
        // Two runs that both lose the focus would agree with each other, so agreement alone is not
        // enough.
        EXPECT_NE(escaped.landing, "nowhere");
    }
}

// Esc after a failed verification on the GitHub and Vercel cards of the catalogue: the keyboard,
// waiting on the checklist that told the failure, goes back to "Change connection…" with the
// stored connection shown again, not down the window to the tab strip.
TEST(ConnectionFormEscapeTest, EscapeAfterAFailedVerificationGoesBackToChangeConnection) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    Gallery::prepareOpenPanel(model, PanelSize::regular, NavigationStyle::tabs);
    model.updateProject(false,
                        [](WorkspaceProject& project) { project.githubRepository = "acme/storefront"; });
    test::linkVercel(model, {"prj_storefront"});
    test::storeKey(harness, KeychainStore::Provider::github, "github_pat_11ABCDEFG0123456789_abcdef");
    test::storeKey(harness, KeychainStore::Provider::vercel, "vcp_token0123456789");
    NotchRootView view(harness.root());
    Gallery::openPanel(view, model, PanelSize::regular, Appearance::Light);
    int panelEscapes = 0;
    PanelShortcut::add(QKeySequence(Qt::Key_Escape), &view, Qt::WindowShortcut, [&] { ++panelEscapes; });
    QApplication::setActiveWindow(&view);
    ModelFacets& facets = harness.root().facets();
    // Selects the whole content before typing, so a field that already holds a value ends up with
    // exactly `text` and not with both joined.
    const auto type = [](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        Gallery::settle();
    };
    // Requires an enabled button, because a disabled one would ignore the key and the test would
    // go on as if it had been pressed. The cards read the check results straight after the last
    // press, so the verification has to be finished by the time this returns.
    const auto press = [](QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        test::ModelHarness::deliver();
        Gallery::settle();
    };
    struct Card {
        const char* which;
        SettingsConnection source;
        // Fills the form and sends it.
        std::function<void(QWidget& form)> verify;
        // Reads the checks from the model and not from the widgets, so it does not depend on how
        // the checklist is drawn.
        std::function<bool()> failed;
    };
    const std::vector<Card> cards{
        {"GitHub", SettingsConnection::github(),
         [&](QWidget& form) {
             auto& github = dynamic_cast<GitHubConnectFormView&>(form);
             // Differs from the stored token, so the form is sent with a replacement and not with
             // the key it already had.
             type(github.tokenField()->editor(), QStringLiteral("github_pat_22ABCDEFG0123456789_k3Zq"));
             type(github.repositoryField()->editor(), QStringLiteral("acme/storefront"));
             press(github.connectButton());
         },
         [&] {
             const ConnectionChecks& checks = facets.github.checks();
             // One failed check is enough. An empty list gives false, so a verification that never
             // ran does not pass for a failed one.
             return std::any_of(checks.begin(), checks.end(), [](const ConnectionCheck& check) {
                 return check.state == ConnectionCheck::State::failed;
             });
         }},
        {"Vercel", SettingsConnection::vercel(),
         [&](QWidget& form) {
             auto& vercel = dynamic_cast<VercelConnectFormView&>(form);
             // The project is entered with its own button before the token is typed and the form
             // is sent.
             type(vercel.projectField()->editor(), QStringLiteral("prj_docs"));
             press(vercel.addButton());
             type(vercel.tokenField()->editor(), QStringLiteral("vercel_token_0123456789abcdef"));
             press(vercel.connectButton());
         },
         [&] {
             const ConnectionChecks& checks = facets.vercel.checks();
             return std::any_of(checks.begin(), checks.end(), [](const ConnectionCheck& check) {
                 return check.state == ConnectionCheck::State::failed;
             });
         }},
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(card.which);
        pickInCatalogue(facets, view, card.source);
        Gallery::settle();
        // A missing button only ends `press`. The form then stays null and the assertion below
        // stops the test.
        press(buttonTitled(view, "Change connection…"));
        QWidget* form = card.source == SettingsConnection::github() ? githubForm(view) : vercelForm(view);
        ASSERT_NE(form, nullptr);
        card.verify(*form);
        // Guards the premise: without a failed check, Esc would be tried on a form in some other
        // state and the result would not answer this test's question.
        ASSERT_TRUE(card.failed()) << "the verification did not fail";
        // Kept from before the Esc only to explain a failure, as it tells which widget had the
        // keyboard.
        const std::string waiting = landing();
        panelEscapes = 0;
        // Sent to whatever holds the focus, not to a chosen field, because after the failure the
        // keyboard is no longer where the typing left it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Gallery::settle();
        EXPECT_EQ(panelEscapes, 0) << "Esc closed the panel";
        EXPECT_EQ(githubForm(view), nullptr);
        EXPECT_EQ(vercelForm(view), nullptr);
        // Compares the full landing text, so the class, the title and visibility all have to
        // match: a hidden button would end in " (hidden)". The title is not localized here, unlike
        // in buttonTitled(), so the interface has to be in English.
        EXPECT_EQ(landing(), "QPushButton \"Change connection…\"") << "waiting on " << waiting;
    }
}

} // namespace connection_form_escape_test
} // namespace quillbrook
