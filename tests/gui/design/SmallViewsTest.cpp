/*
 * Checks the small views of the kit: cards, text fields with validation, notices, pills, empty
 * states, checklists and the keyboard ring. Simple views are built and read back, while the field,
 * the ring and the checklist are driven through key, pointer and focus events, since what they
 * show depends on what happened before. Those tests rely on order: a press comes before the focus
 * it explains, and an outcome is awaited before the checks that bring it. Work the views put off
 * is run through the event loop before it is checked. The ring and checklist tests also need an
 * active window, because focus depends on it.
 */
#include "gui/design/Announcer.h"
#include "gui/design/Card.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Notice.h"
#include "gui/design/StatusPill.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include "app/design/Palette.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <utility>

namespace quillbrook {
namespace {

using test::ScopedPanelSize;

// The padding asked for shifts by one with the panel size, so 12 becomes 11 on compact and 13 on
// large, and a padding of 0 still gives 1.
TEST(CardTest, PaddingFollowsTheLengthRule) {
    EXPECT_EQ(Card(0).padding(), 1);
    EXPECT_EQ(Card(12).padding(), 12);
    {
        // The inner block ends the compact size before the large one is set below, so the two
        // never overlap.
        ScopedPanelSize compact(PanelSize::compact);
        Card card(12);
        EXPECT_EQ(card.padding(), 11);
        // The padding has to reach the layout as well; the getter alone would not move the
        // content.
        EXPECT_EQ(card.contentLayout()->contentsMargins().left(), 11);
    }
    ScopedPanelSize large(PanelSize::large);
    EXPECT_EQ(Card(12).padding(), 13);
    EXPECT_EQ(Card::kCornerRadius, 12);
}

// A mark appears once there is text, and a problem turns it into a warning. With empty text no
// mark or problem is shown, not even for a required field that nobody has touched.
TEST(ValidatedFieldTest, MarksFollowTheTextAndTheProblem) {
    struct Case {
        const char* text;
        std::optional<QString> problem;
        bool mark;
        bool warning;
        bool problemShown;
        // Defaults to false, so the rows for optional fields leave it out.
        bool whileEmpty = false;
    };
    const Case cases[] = {
        {"", QStringLiteral("Tokens start with ghp_"), false, false, false},
        {"", std::nullopt, false, false, false},
        {"abc", std::nullopt, true, false, false},
        {"abc", QStringLiteral("Tokens start with ghp_"), true, true, true},
        // A required field names no problem before it is edited or left (below).
        {"", QStringLiteral("Enter the project"), false, false, false, true},
        {"", std::nullopt, false, false, false, true},
        {"abc", std::nullopt, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.problem ? " with problem" : "") +
                     (c.whileEmpty ? " while empty" : ""));
        ValidatedField field(QStringLiteral("Token"), QStringLiteral("ghp_…"), false);
        field.setProblemWhileEmpty(c.whileEmpty);
        field.setText(QString::fromUtf8(c.text));
        field.setProblem(c.problem);
        EXPECT_EQ(field.markShown(), c.mark);
        // The kind of mark is compared only where a mark is shown.
        if (c.mark) {
            EXPECT_EQ(field.markIsWarning(), c.warning);
        }
        EXPECT_EQ(field.problemShown(), c.problemShown);
        // The border follows the warning and not the stored problem: an empty field that has a
        // problem keeps the plain stroke colour.
        const QColor expected =
            c.warning ? ViewColors::withOpacity(Palette::warning().light, 0.6) : Palette::stroke().light;
        EXPECT_EQ(field.borderColor(), expected);
    }
}

// The problem is set once, while the field is empty, and never changes. Whether it is shown
// follows the text: shown after "x", hidden again after clearing.
TEST(ValidatedFieldTest, MarksFollowTyping) {
    ValidatedField field(QStringLiteral("Token"), QString(), false);
    field.setProblem(QStringLiteral("Too short"));
    QString seen;
    QObject::connect(&field, &ValidatedField::textChanged, [&seen](const QString& text) { seen = text; });
    // This changes the editor itself and not the field, so the field has to learn of the new text
    // from its editor and pass it on through its own signal.
    field.editor()->insert(QStringLiteral("x"));
    EXPECT_EQ(seen, QStringLiteral("x"));
    EXPECT_TRUE(field.problemShown());
    // The field was not told to warn while empty, so clearing the text hides the problem although
    // it is still set.
    field.editor()->clear();
    EXPECT_FALSE(field.problemShown());
    EXPECT_FALSE(field.markShown());
}

// A required field warns of its empty text once the user has edited it or left it, never
// before; the warning's room is there from the start, so nothing below it moves when the warning
// comes or goes.
TEST(ValidatedFieldTest, ARequiredFieldWarnsOnceEditedOrLeftWithoutMovingWhatFollows) {
    const QString problem = QStringLiteral("Enter the GitLab project as group/project or its numeric ID.");
    enum class Touch { edit, leave };
    // Editing and leaving are tried on separate fields, so each is shown to be enough by itself.
    for (const Touch touch : {Touch::edit, Touch::leave}) {
        SCOPED_TRACE(touch == Touch::edit ? "edited" : "left");
        QWidget host;
        // The host is laid out as a shown window would be, without appearing on the screen.
        host.setAttribute(Qt::WA_DontShowOnScreen);
        auto* column = new QVBoxLayout(&host);
        auto* field = new ValidatedField(QStringLiteral("Project"), QStringLiteral("group/project"), false);
        // The second field is there to be watched: if the warning took new room, this field would
        // move down.
        auto* next = new ValidatedField(QStringLiteral("Personal access token"), QString(), true);
        column->addWidget(field);
        column->addWidget(next);
        // The stretch takes the spare height, so the two fields keep their own heights and a
        // change in the first would show as a shift of the second.
        column->addStretch(1);
        field->setProblemWhileEmpty(true);
        field->setProblem(problem);
        host.resize(360, 300);
        host.show();
        QCoreApplication::processEvents();
        // Read after the events have run, so this is the position from the finished layout.
        const int nextTop = next->y();
        EXPECT_FALSE(field->problemShown()) << "nothing typed yet";
        EXPECT_FALSE(field->markShown());

        // Typing a letter and erasing it leaves the text as empty as before, so what brings the
        // warning is the edit and not the content.
        if (touch == Touch::edit) {
            QTest::keyClicks(field->editor(), QStringLiteral("a"));
            QTest::keyClick(field->editor(), Qt::Key_Backspace);
        } else {
            // The editor is sent the event directly, so the field counts as left without ever
            // having had the real focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(field->editor(), &out);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(field->isTouched());
        EXPECT_TRUE(field->problemShown());
        EXPECT_EQ(next->y(), nextTop) << "the warning came";

        // With valid text and no problem the warning goes, but its room stays, so the field below
        // must still be at the same height.
        field->setText(QStringLiteral("acme/web"));
        field->setProblem(std::nullopt);
        QCoreApplication::processEvents();
        EXPECT_FALSE(field->problemShown());
        EXPECT_EQ(next->y(), nextTop) << "the warning went";
    }
}

// A long value left with the caret inside it shows its start once the keyboard goes to another
// control; a menu or another window taken for a moment keeps the caret where it was.
TEST(ValidatedFieldTest, ALongValueLeftForAnotherControlShowsItsStart) {
    // Far longer than a host 160 wide can show, so the editor has to scroll and the caret decides
    // which part is visible.
    const QString value = QStringLiteral("a-rather-long-group/with-a-subgroup/and-a-project-named-at-length");
    // The first four reasons take the keyboard to another control. The last two, a menu and
    // another window, borrow it for a moment, after which the user goes on where they were.
    for (const Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason, Qt::OtherFocusReason,
          Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(static_cast<int>(reason));
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        auto* column = new QVBoxLayout(&host);
        auto* field = new ValidatedField(QStringLiteral("Project"), QString(), false);
        column->addWidget(field);
        host.resize(160, 120);
        host.show();
        field->setText(value);
        // The value has 65 characters, so the caret goes to position 32, far enough in for the
        // start to be scrolled out of sight.
        field->editor()->setCursorPosition(static_cast<int>(value.size()) / 2);
        QCoreApplication::processEvents();
        // A picture taken before the focus leaves, to compare with one taken after: the caret
        // position alone would not prove that the visible part moved.
        const QImage middle = field->editor()->grab().toImage();
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(field->editor(), &out);
        QCoreApplication::processEvents();
        // True for the reasons that should send the caret to 0; for the other two both the caret
        // and the picture must stay as they were.
        const bool away = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        EXPECT_EQ(field->editor()->cursorPosition(), away ? 0 : value.size() / 2);
        EXPECT_EQ(field->text(), value);
        // What shows moved with the caret: the start, not the middle slice.
        EXPECT_EQ(field->editor()->grab().toImage() != middle, away);
    }
}

// A secure field masks its text and uses a proportional font; a plain one shows the text with
// letters of equal width, which suits names and identifiers.
TEST(ValidatedFieldTest, SecureFieldHidesTheKeyAndPlainFieldTypesMonospaced) {
    ValidatedField secure(QStringLiteral("API key"), QString(), true);
    ValidatedField plain(QStringLiteral("Repository"), QString(), false);
    EXPECT_EQ(secure.editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(plain.editor()->echoMode(), QLineEdit::Normal);
    // What the user sees, whatever fonts the machine has: in the plain field narrow and wide
    // letters take the same room; in the secure field they do not. (A font's fixed-pitch flag is
    // no guide: some monospaced fonts do not set it.)
    const auto advances = [](const ValidatedField& field) {
        const QFontMetricsF metrics(field.editor()->font());
        return std::pair(metrics.horizontalAdvance(QStringLiteral("iiii")),
                         metrics.horizontalAdvance(QStringLiteral("MMMM")));
    };
    const auto [plainNarrow, plainWide] = advances(plain);
    // Without this check, a font that measured nothing would pass the comparison below with 0
    // equal to 0.
    EXPECT_GT(plainNarrow, 0);
    EXPECT_DOUBLE_EQ(plainNarrow, plainWide);
    const auto [secureNarrow, secureWide] = advances(secure);
    EXPECT_LT(secureNarrow, secureWide);
    // This hint asks input methods not to keep what is typed, for example in a dictionary of
    // suggestions.
    EXPECT_TRUE(secure.editor()->inputMethodHints().testFlag(Qt::ImhSensitiveData));
    EXPECT_EQ(secure.editor()->accessibleName(), QStringLiteral("API key"));
}

// The ring needs two things at once: its target has the focus, and the last press was a key. The
// steps below change one and then the other.
TEST(KeyboardRingTest, ShowsOverItsTargetOnlyWhileTheKeyboardHasBroughtTheFocus) {
    QWidget card;
    card.setFocusPolicy(Qt::StrongFocus);
    card.resize(120, 40);
    KeyboardRing::add(&card, 8);
    card.show();
    card.activateWindow();
    // A widget receives the focus for real only in an active window, so the rest of the test would
    // mean nothing if this failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // The window's activation focused the card; the test brings the focus itself.
    card.clearFocus();
    auto* ring = card.findChild<KeyboardRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isHidden());
    // The ring lies over the whole card, so it has to let the pointer through or it would take the
    // card's clicks.
    EXPECT_TRUE(ring->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A key was pressed last, as when Tab brings the focus: the ring lies over the card and draws.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The key is sent before the focus is set, because the ring judges the arrival of the focus by
    // the press that came before it.
    QCoreApplication::sendEvent(&card, &key);
    card.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(KeyboardFocus::shows(&card));
    EXPECT_EQ(ring->geometry(), card.rect());
    // The ring has no layout to size it, so it has to follow its target when that is resized while
    // the ring is visible.
    card.resize(200, 48);
    EXPECT_EQ(ring->geometry(), card.rect());

    card.clearFocus();
    EXPECT_TRUE(ring->isHidden());
    EXPECT_FALSE(KeyboardFocus::shows(&card));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), card.mapToGlobal(QPointF(4, 4)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // From here on the last press is a pointer press, which counts for each later arrival of the
    // focus until another key is sent.
    QCoreApplication::sendEvent(&card, &press);
    card.setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(KeyboardFocus::shows(&card)) << "a click shows no ring";

    // Qt hands the focus on with the Tab reason when a control clicked with the pointer is then
    // disabled; the ring follows the last press, not the reason alone.
    card.clearFocus();
    card.setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(KeyboardFocus::shows(&card)) << "the focus handed on after a click shows no ring";
    // Here the key comes while the card already has the focus; clearing and setting it again gives
    // the ring a new arrival to judge.
    QCoreApplication::sendEvent(&card, &key);
    card.clearFocus();
    card.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(KeyboardFocus::shows(&card)) << "after a key, Tab's arrival shows the ring again";
}

// Success, neutral and accent share the information symbol, while warning and failure share the
// triangle. The text may come from a provider, so its tags are shown as typed, no link opens, and
// it can still be selected for copying.
TEST(NoticeTest, SymbolByToneAndTextIsPlain) {
    EXPECT_STREQ(Notice::symbolFor(Tone::success), "info.circle");
    EXPECT_STREQ(Notice::symbolFor(Tone::neutral), "info.circle");
    EXPECT_STREQ(Notice::symbolFor(Tone::accent), "info.circle");
    EXPECT_STREQ(Notice::symbolFor(Tone::warning), "exclamationmark.triangle");
    EXPECT_STREQ(Notice::symbolFor(Tone::failure), "exclamationmark.triangle");
    Notice notice(QStringLiteral("<b>502</b> from <a href='x'>provider</a>"), Tone::failure);
    EXPECT_EQ(notice.label()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(notice.label()->wordWrap());
    EXPECT_TRUE(notice.label()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_FALSE(notice.label()->openExternalLinks());
}

// The tags are part of the text and count towards its width; a pill that read them as markup would
// measure just the word between them.
TEST(StatusPillTest, SizeIsTheTextPlusItsPadding) {
    StatusPill pill(QStringLiteral("<i>Ready</i>"), Tone::success);
    const QFontMetricsF metrics(pill.font());
    EXPECT_EQ(pill.text(), QStringLiteral("<i>Ready</i>"));
    // The padding adds 12 to the width and 6 to the height. Font measures can be fractions and are
    // rounded up, so a text 40.3 wide gives 53 and loses no part of its last letter.
    EXPECT_EQ(pill.sizeHint().width(),
              static_cast<int>(std::ceil(metrics.horizontalAdvance(pill.text()) + 12)));
    EXPECT_EQ(pill.sizeHint().height(), static_cast<int>(std::ceil(metrics.height() + 6)));
}

// A detail longer than the view wraps, and its lines are centred like the rest of the view.
TEST(EmptyStateTest, LongDetailWrapsCentred) {
    EmptyState empty("tray", QStringLiteral("No deployments"),
                     QStringLiteral("Deployments show up here after the first push to a connected project."));
    EXPECT_TRUE(empty.detail()->wordWrap());
    EXPECT_TRUE(empty.detail()->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(empty.layout()->contentsMargins().top(), 14);
    EXPECT_EQ(empty.layout()->spacing(), 6);
}

// Each state has its own symbol except running, which has none. The colours are compared as whole
// palette entries here, not just their light variants.
TEST(ChecklistViewTest, MarksAndColoursByState) {
    using State = ConnectionCheck::State;
    EXPECT_STREQ(ChecklistView::markFor(State::pending).symbol, "circle");
    EXPECT_DOUBLE_EQ(ChecklistView::markFor(State::pending).opacity, 0.5);
    // Running returns a null symbol, so a caller has to test for it before using the symbol as a
    // string.
    EXPECT_EQ(ChecklistView::markFor(State::running).symbol, nullptr);
    EXPECT_STREQ(ChecklistView::markFor(State::passed).symbol, "checkmark.circle.fill");
    EXPECT_STREQ(ChecklistView::markFor(State::warning).symbol, "exclamationmark.circle.fill");
    EXPECT_STREQ(ChecklistView::markFor(State::failed).symbol, "xmark.circle.fill");
    EXPECT_EQ(ChecklistView::titleColor(State::pending), Palette::secondary());
    EXPECT_EQ(ChecklistView::titleColor(State::running), Palette::primary());
    EXPECT_EQ(ChecklistView::detailColor(State::failed), Palette::failure());
    // A warning keeps the quiet colour of an ordinary detail; its symbol is what sets it apart,
    // while a failure colours the detail too.
    EXPECT_EQ(ChecklistView::detailColor(State::warning), Palette::secondary());
}

TEST(ChecklistViewTest, OneRowPerCheckAndNoneForAnEmptyList) {
    ChecklistView view;
    // One check has a detail and the other has none, so the two rows hold three labels: two titles
    // and one detail.
    view.setChecks({{"format", "Check the token's form", std::nullopt, ConnectionCheck::State::passed},
                    {"read", "Read the repository", std::string("<b>404</b> Not Found"),
                     ConnectionCheck::State::failed}});
    EXPECT_EQ(view.layout()->count(), 2);
    const auto labels = view.findChildren<ThemedLabel*>();
    ASSERT_EQ(labels.size(), 3);
    for (const ThemedLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Each row carries the identifier of its check as its object name, which is how it is found
    // here. Its accessible name joins title, state and detail, with the tags kept as text.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("read"))->accessibleName(),
              QStringLiteral("Read the repository: failed \u2014 <b>404</b> Not Found"));
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("format"))->accessibleName(),
              QStringLiteral("Check the token's form: passed"));
    // Reached with Tab, the list itself tells every row.
    EXPECT_EQ(
        view.accessibleDescription(),
        QStringLiteral("Check the token's form: passed. Read the repository: failed — <b>404</b> Not Found"));
    // A row ending in a full stop is not given a second one.
    view.setChecks(
        {{"read", "Read the repository", std::string("Not found."), ConnectionCheck::State::failed},
         {"save", "Save", std::nullopt, ConnectionCheck::State::pending}});
    // "Not found." already ends in a full stop, so a space alone joins it to the next row. The
    // last row gets no full stop, and a pending check is read as "not checked yet".
    EXPECT_EQ(view.accessibleDescription(),
              QStringLiteral("Read the repository: failed \u2014 Not found. Save: not checked yet"));
    // An empty list has to clear the rows and the description of the previous one and take no
    // height at all.
    view.setChecks({});
    EXPECT_EQ(view.layout()->count(), 0);
    EXPECT_EQ(view.accessibleDescription(), QString());
    EXPECT_EQ(view.sizeHint().height(), 0);
}

// A verification's outcome is heard once: told to the screen reader, unless the list's own
// description says it as the keyboard comes to the list once it shows the outcome. On the list
// while it ran, the outcome is told and the description waits until the keyboard leaves (not every
// screen reader reads a description changed under the keyboard). The keyboard following an
// outcome already told hears the list's name alone, and its rows again once it leaves and comes
// back.
TEST(ChecklistViewTest, AnOutcomeIsHeardOnce) {
    using State = ConnectionCheck::State;
    // Where the keyboard is while the checks run and where it goes afterwards; this decides
    // whether the outcome is announced or left to the description.
    enum class Keyboard {
        elsewhere,
        onTheListBefore,
        onTheListSameOutcome,
        handedToTheListAfter,
        followsLater
    };
    struct Case {
        const char* name;
        Keyboard keyboard;
        bool told;
    };
    const Case cases[] = {
        {"the keyboard stays on the button", Keyboard::elsewhere, true},
        {"the keyboard on the list while it ran: told, its description unchanged", Keyboard::onTheListBefore,
         true},
        {"the keyboard on the list, the same outcome again: nothing changes", Keyboard::onTheListSameOutcome,
         true},
        {"the keyboard handed to the list once it shows the outcome", Keyboard::handedToTheListAfter, false},
        {"the keyboard following the outcome on a later pass", Keyboard::followsLater, true},
    };
    // The same check before and after it finishes, so the rows differ in nothing but the state and
    // the detail.
    const ConnectionChecks running{{"read", "Read the repository", std::nullopt, State::running}};
    const ConnectionChecks failed{{"read", "Read the repository", std::string("Not found."), State::failed}};
    const QString outcome = QStringLiteral("Read the repository: failed \u2014 Not found.");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // A line edit plays the other control here, since it only has to take the keyboard.
        auto* button = new QLineEdit;
        auto* checklist = new ChecklistView;
        column->addWidget(button);
        column->addWidget(checklist);
        window.show();
        // The list finds out whether it has the keyboard through the focus, which needs an active
        // window.
        QApplication::setActiveWindow(&window);
        checklist->setFocusPolicy(Qt::TabFocus);
        // In the same-outcome case the list shows the failure from the start, so setting it again
        // below changes no row and the outcome must still be announced.
        checklist->setChecks(row.keyboard == Keyboard::onTheListSameOutcome ? failed : running);
        const bool onTheList =
            row.keyboard == Keyboard::onTheListBefore || row.keyboard == Keyboard::onTheListSameOutcome;
        (onTheList ? static_cast<QWidget*>(checklist) : button)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Leaves a known message behind, so a case that should announce nothing can be recognised
        // by finding it still in place.
        Announcer::announce(&window, QStringLiteral("before"));

        // Has to come before the new checks: it tells the list that the next outcome is one to
        // announce.
        checklist->awaitOutcome();
        checklist->setChecks(failed);
        // The keyboard moves in the same turn that brought the outcome, before the event loop
        // runs. The list then finds itself focused and leaves the telling to its description.
        if (row.keyboard == Keyboard::handedToTheListAfter)
            checklist->setFocus(Qt::OtherFocusReason);
        // The announcement is put off to the event loop, and work done there may post more work,
        // so several passes are run before the result is read.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        EXPECT_EQ(Announcer::lastMessage(&window), row.told ? outcome : QStringLiteral("before"));
        if (row.keyboard == Keyboard::onTheListBefore) {
            // The outcome has just been announced while the keyboard was on the list, so the
            // description must not hold it yet; it is filled in after the keyboard moves to the
            // other control.
            EXPECT_FALSE(checklist->accessibleDescription().contains(QStringLiteral("Not found.")))
                << "the outcome said twice";
            button->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        if (row.keyboard == Keyboard::followsLater) {
            // The outcome was announced while the keyboard was elsewhere, so on arrival the list
            // empties its description and the rows are not read a second time.
            checklist->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(checklist->accessibleDescription(), QString()) << "the rows said twice";
            // Given back once the keyboard has landed elsewhere, never while a screen reader is
            // still on the list.
            button->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(checklist->accessibleDescription(), QString())
                << "the rows read out as the keyboard leaves";
            // The description comes back in this pass and not at the moment the focus moves, which
            // is why it was still empty just above.
            QCoreApplication::processEvents();
        }
        // Whichever way the outcome was told, the description ends up holding it, so a later visit
        // to the list can read the rows.
        EXPECT_TRUE(checklist->accessibleDescription().contains(QStringLiteral("Not found.")));
    }
}

} // namespace
} // namespace quillbrook
