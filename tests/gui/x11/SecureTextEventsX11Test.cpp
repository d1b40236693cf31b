// Secure fields and the accessibility bus: what a typed, pasted or rendered key sends in the
// accessibility events and what the field's accessible text gives, with the application's update
// handler in place. Qt sends those events only while its accessibility bridge is on, which needs
// the xcb platform and the desktop's accessibility bus: the suite starts the bus's launcher on the
// session bus of scripts/headless and lets Qt's bridge take it up.
#include "gui/design/SecureTextEvents.h"

#include "gui/design/ValidatedField.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"

#include "x11/ScreenReaderBus.h"
#include "x11/X11Session.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace secure_text_events_x11_test {

using test::X11Session;

using test::ScreenReaderBus;

// One text event as it left the application: whose it was and every text it carried.
struct Sent {
    QObject* object;
    QAccessible::Event type;
    QStringList texts;
};

std::vector<Sent>& sent() {
    static std::vector<Sent> events;
    return events;
}

void record(QAccessibleEvent* event) {
    QStringList texts;
    switch (event->type()) {
    case QAccessible::TextInserted:
        texts << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        texts << static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        texts << static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved()
              << static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        break;
    case QAccessible::ValueChanged:
        texts << static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        break;
    default:
        return;
    }
    sent().push_back({event->object(), event->type(), texts});
}

// The recorder stands where the platform's bridge would, behind the application's handler.
class SecureTextEventsX11Test : public ::testing::Test {
protected:
    // Qt's bridge turns on once the accessibility bus is there (whatever the desktop's own
    // setting, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON, which Qt reads when the bus appears), and
    // stays on for the rest of the process, talking to nobody once the bus has gone.
    static void SetUpTestSuite() {
        if (!X11Session::available() || !ScreenReaderBus::installed() || QAccessible::isActive())
            return;
        s_bus = new ScreenReaderBus;
        ScreenReaderBus::active(10000);
    }
    static void TearDownTestSuite() {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        if (!ScreenReaderBus::installed())
            GTEST_SKIP() << "needs the accessibility bus launcher (at-spi2-core)";
        ASSERT_TRUE(QAccessible::isActive()) << "Qt's accessibility bridge did not turn on";
        sent().clear();
        m_before = QAccessible::installUpdateHandler(&record);
        SecureTextEvents::install();
    }
    void TearDown() override {
        SecureTextEvents::uninstall();
        QAccessible::installUpdateHandler(m_before);
        sent().clear();
    }

    // Every event of `object`, and a failure for each one that carries a piece of `secret`.
    static int eventsOf(const QObject* object, const QString& secret) {
        int count = 0;
        for (const Sent& event : sent()) {
            if (event.object != object)
                continue;
            ++count;
            for (const QString& text : event.texts)
                for (const QChar character : text)
                    EXPECT_FALSE(secret.contains(character))
                        << "event " << event.type << " carries " << text.toStdString();
        }
        return count;
    }

private:
    static inline ScreenReaderBus* s_bus = nullptr;
    QAccessible::UpdateHandler m_before = nullptr;
};

const QString kOldToken = QStringLiteral("github_pat_11ABCDEFG0123456789");
const QString kNewToken = QStringLiteral("github_pat_22ZYXWVUT9876543210");

TEST_F(SecureTextEventsX11Test, TypingAndPastingAKeySendMasksOnly) {
    ValidatedField field("Token", "github_pat_\u2026", true);
    field.show();
    QLineEdit* editor = field.editor();
    editor->setFocus();

    QTest::keyClicks(editor, kOldToken);
    ASSERT_EQ(field.text(), kOldToken);
    // A screen reader still hears each character arrive, as the field's mask.
    EXPECT_GE(eventsOf(editor, kOldToken), kOldToken.size());

    sent().clear();
    QApplication::clipboard()->setText(kNewToken);
    editor->selectAll();
    editor->paste();
    ASSERT_EQ(field.text(), kNewToken);
    EXPECT_GE(eventsOf(editor, kOldToken + kNewToken), 1);
    QApplication::clipboard()->clear();

    // Reading the field's text gives the mask or nothing.
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(object, nullptr);
    // Any run of three characters of the key.
    const auto leaks = [&](const QString& text) {
        for (qsizetype from = 0; from + 3 <= kNewToken.size(); ++from)
            if (text.contains(kNewToken.mid(from, 3)))
                return true;
        return false;
    };
    EXPECT_FALSE(leaks(object->text(QAccessible::Value)));
    EXPECT_FALSE(leaks(object->text(QAccessible::Name)));
    QAccessibleTextInterface* text = object->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(leaks(text->text(0, text->characterCount())));
    int start = 0;
    int end = 0;
    EXPECT_FALSE(leaks(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end)));
}

TEST_F(SecureTextEventsX11Test, AnEditThatEchoesNothingSendsNoText) {
    QLineEdit editor;
    editor.setEchoMode(QLineEdit::NoEcho);
    editor.show();
    QTest::keyClicks(&editor, kOldToken);
    editor.setText(kNewToken);
    for (const Sent& event : sent())
        EXPECT_NE(event.object, &editor) << "event " << event.type;
}

TEST_F(SecureTextEventsX11Test, PlainFieldsAreHeardAsTyped) {
    ValidatedField field("Repository", "owner/repository", false);
    field.show();
    QTest::keyClicks(field.editor(), "acme/site");
    QString joined;
    for (const Sent& event : sent())
        if (event.object == field.editor() && event.type == QAccessible::TextInserted)
            joined += event.texts.join(QString());
    EXPECT_EQ(joined, "acme/site");
}

// A connect form built again with the user's draft key (the setup step shown again, a tab or
// a settings pane opened) sets the key into its field without a keystroke.
TEST_F(SecureTextEventsX11Test, AFormRenderedWithADraftKeySendsMasksOnly) {
    struct Form {
        const char* name;
        std::function<std::pair<std::unique_ptr<QWidget>, QLineEdit*>()> render;
    };
    const std::string draft = kOldToken.toStdString();
    const std::vector<Form> forms = {
        {"GitHub",
         [&] {
             auto view = std::make_unique<GitHubConnectFormView>(GitHubConnectFormView::Intents{});
             GitHubConnectFormPresenter::State state;
             state.token = draft;
             GitHubConnectFormView::Fields fields;
             fields.token = draft;
             view->render(GitHubConnectFormPresenter::present(state), fields);
             QLineEdit* editor = view->tokenField()->editor();
             return std::pair<std::unique_ptr<QWidget>, QLineEdit*>(std::move(view), editor);
         }},
        {"Vercel",
         [&] {
             auto view = std::make_unique<VercelConnectFormView>(VercelConnectFormView::Intents{});
             VercelConnectFormPresenter::State state;
             state.token = draft;
             VercelConnectFormView::Fields fields;
             fields.token = draft;
             view->render(VercelConnectFormPresenter::present(state), fields);
             QLineEdit* editor = view->tokenField()->editor();
             return std::pair<std::unique_ptr<QWidget>, QLineEdit*>(std::move(view), editor);
         }},
        {"integration",
         [&] {
             auto view = std::make_unique<IntegrationConnectFormView>(IntegrationKind::linear, false,
                                                                      IntegrationConnectFormView::Intents{});
             IntegrationConnectFormPresenter::State state;
             state.key = draft;
             view->render(IntegrationConnectFormPresenter::present(state));
             view->setTyped(draft, "");
             QLineEdit* editor = view->keyField()->editor();
             return std::pair<std::unique_ptr<QWidget>, QLineEdit*>(std::move(view), editor);
         }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        sent().clear();
        const auto [view, editor] = form.render();
        ASSERT_EQ(editor->text(), kOldToken);
        EXPECT_GE(eventsOf(editor, kOldToken), 1);
    }
}

// As in the application, with no handler before it: every event goes on to Qt's bridge, the
// handler stays installed after each one, and a list's model changes reach the bridge without
// moving the list's cached rows twice (its rows still read as their items).
TEST_F(SecureTextEventsX11Test, AloneItPassesEventsToTheBridge) {
    SecureTextEvents::uninstall();
    QAccessible::installUpdateHandler(nullptr);
    SecureTextEvents::install();

    QStringListModel model({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
    QWidget window;
    auto* key = new ValidatedField("Token", "github_pat_\u2026", true);
    auto* plain = new ValidatedField("Repository", "owner/repository", false);
    auto* list = new QListView;
    list->setModel(&model);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(key);
    column->addWidget(plain);
    column->addWidget(list);
    window.show();
    QTest::keyClicks(key->editor(), kOldToken);
    QTest::keyClicks(plain->editor(), "acme/site");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const auto rowText = [&](int row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
        return cell != nullptr ? cell->text(QAccessible::Name) : QString();
    };
    // The cells are cached once read; rows put before and taken out move them.
    for (int row = 0; row < 3; ++row)
        static_cast<void>(rowText(row));
    model.insertRows(0, 2);
    EXPECT_EQ(rowText(2), "alpha");
    EXPECT_EQ(rowText(3), "beta");
    EXPECT_EQ(rowText(4), "gamma");
    model.setData(model.index(0), QStringLiteral("new one"));
    model.setData(model.index(1), QStringLiteral("new two"));
    model.removeRows(3, 1);
    const QStringList expected = {"new one", "new two", "alpha", "gamma"};
    ASSERT_EQ(model.stringList(), expected);
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(rowText(row), expected[row]) << "row " << row;

    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    EXPECT_NE(current, nullptr);
    QAccessible::installUpdateHandler(current);
    EXPECT_TRUE(SecureTextEvents::installed());
    SecureTextEvents::uninstall();
}

} // namespace secure_text_events_x11_test
} // namespace quillbrook
