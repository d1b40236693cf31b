/*
 * Builds the settings widgets directly, gives them a size, shows them where layout matters, and
 * compares their geometry, colours, texts and signals with expected values. Tests with several
 * inputs walk a local table of cases, mostly naming the case in the failure trace. Two pieces of
 * state outlive a widget and are replaced around its construction: the panel size through a scoped
 * object, and the string environment, which is put back by hand. Colours are compared with the
 * light variants of the palette. Where a height depends on the width, it is asked for before the
 * resize, and posted layout work is run before positions are read.
 */
#include "gui/design/AdaptiveColumns.h"
#include "gui/design/AdaptiveStack.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Footnote.h"
#include "gui/design/IconTile.h"
#include "gui/design/MarkTile.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/SettingToggle.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/StatusPill.h"
#include "gui/design/Switch.h"
#include "gui/design/SymbolView.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WidthShare.h"

#include "app/design/Palette.h"
#include "core/text/AppStrings.h"
#include "support/ScopedPanelSize.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quillbrook {
namespace {

using test::ScopedPanelSize;

// The compact panel stacks its children and the other two put them side by side. The spacing of
// the columns changes with the panel size (11, 12, 13), while the stack keeps the 10 it was built
// with.
TEST(AdaptiveStackTest, DirectionAndSpacingFollowThePanelSize) {
    struct Case {
        PanelSize size;
        bool vertical;
        int columnSpacing;
    };
    const Case cases[] = {
        {PanelSize::compact, true, 11}, {PanelSize::regular, false, 12}, {PanelSize::large, false, 13}};
    for (const Case& c : cases) {
        // Declared before the widgets, so they are built under this panel size and are destroyed
        // before it ends.
        ScopedPanelSize panel(c.size);
        AdaptiveColumns columns;
        EXPECT_EQ(columns.isVertical(), c.vertical);
        EXPECT_EQ(columns.boxLayout()->spacing(), c.columnSpacing);
        AdaptiveStack stack(10);
        EXPECT_EQ(stack.isVertical(), c.vertical);
        EXPECT_EQ(stack.boxLayout()->spacing(), 10);
        auto* child = new QWidget;
        // The two heights differ on purpose: with equal ones, top alignment would pass the
        // centring check too.
        child->setFixedSize(40, 10);
        auto* tall = new QWidget;
        tall->setFixedSize(40, 30);
        stack.addWidget(child);
        stack.addWidget(tall);
        // Stacked, the children need 10 + 10 + 30 = 50 of the 60 in height; side by side they need
        // 40 + 10 + 40 = 90 of the 300 in width. Nothing is squeezed, so the second child is
        // expected at y 20 or at x 50.
        stack.resize(300, 60);
        stack.show();
        EXPECT_EQ(child->x(), 0);
        if (c.vertical) {
            EXPECT_EQ(tall->y(), child->height() + 10);
        } else {
            EXPECT_EQ(tall->x(), child->width() + 10);
            EXPECT_EQ(child->y() + child->height() / 2, tall->y() + tall->height() / 2); // centred
        }
        auto* column = new QWidget;
        columns.addColumn(column);
        // Side by side, a short column starts level with a tall one instead of being centred
        // beside it. The alignment is kept by the layout item, so it can be read without showing
        // the columns.
        if (!c.vertical) {
            EXPECT_EQ(columns.boxLayout()->itemAt(0)->alignment(), Qt::AlignTop);
        }
    }
}

// At 40 by 400 the stack is far taller than it is wide and still runs horizontally, because no
// compact panel size is set. A stack that switched on its own width would fail here.
TEST(AdaptiveStackTest, WidthDoesNotDecide) {
    AdaptiveStack stack(10);
    stack.resize(40, 400);
    EXPECT_FALSE(stack.isVertical());
}

// Either text alone is enough for a second line; the dot separates the two, so it needs both of
// them.
TEST(TileRowTest, SecondLineAndDot) {
    struct Case {
        std::optional<QString> meta;
        std::optional<QString> detail;
        bool second;
        bool dot;
    };
    const Case cases[] = {{QStringLiteral("#42"), std::nullopt, true, false},
                          {QStringLiteral("#42"), QStringLiteral("main"), true, true},
                          {std::nullopt, QStringLiteral("main"), true, false},
                          {std::nullopt, std::nullopt, false, false}};
    for (const Case& c : cases) {
        TileRow row({.icon = "arrow.triangle.pull",
                     .title = QStringLiteral("Fix login"),
                     .meta = c.meta,
                     .detail = c.detail});
        EXPECT_EQ(row.hasSecondLine(), c.second);
        EXPECT_EQ(row.showsDot(), c.dot);
    }
}

// Without a tint the tile takes the neutral field fill and a secondary mark. A tint becomes the
// fill and turns the mark white, and the brand is kept in both cases.
TEST(TileRowTest, TileColoursWithAndWithoutTint) {
    TileRow neutral({.brand = Brand::github, .title = QStringLiteral("octo/repo")});
    EXPECT_EQ(neutral.tile()->fillColor(), Palette::field().light);
    EXPECT_EQ(neutral.tile()->markColor(), Palette::secondary().light);
    EXPECT_EQ(neutral.tile()->brand(), Brand::github);
    TileRow tinted({.icon = "xmark.octagon.fill",
                    .brand = Brand::vercel,
                    .tint = RowTint::failure(),
                    .title = QStringLiteral("Failed")});
    EXPECT_EQ(tinted.tile()->fillColor(), RowTint::failure());
    EXPECT_EQ(tinted.tile()->markColor(), QColor(Qt::white));
    EXPECT_EQ(tinted.tile()->brand(), Brand::vercel); // the brand wins over the icon
}

// The action decides whether a row is interactive. Without one, even an enter event leaves the
// hover state off and the highlight transparent, so the row does not look as if it could be
// clicked.
TEST(TileRowTest, WithoutActionNoArrowTooltipOrHighlight) {
    TileRow row({.icon = "circle", .title = QStringLiteral("Inert")});
    EXPECT_FALSE(row.hasAction());
    EXPECT_EQ(row.arrow(), nullptr);
    EXPECT_TRUE(row.toolTip().isEmpty());
    // The event is sent straight to the row, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_FALSE(row.isHovering());
    EXPECT_EQ(row.highlightColor(), QColor(Qt::transparent));
}

// Giving the row a callback brings the arrow, the tooltip, the highlight and the keyboard action;
// the counter records how often the callback ran.
TEST(TileRowTest, ActionRowHoversOpensAndSaysOpen) {
    int opened = 0;
    TileRow row({.icon = "circle", .title = QStringLiteral("Fix login")}, [&opened] { ++opened; });
    row.resize(300, 44);
    ASSERT_NE(row.arrow(), nullptr);
    // The arrow is faint at rest and becomes fully opaque under the pointer.
    EXPECT_DOUBLE_EQ(row.arrow()->opacity(), 0.45);
    EXPECT_TRUE(row.toolTip().contains(QStringLiteral("Open")));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.isHovering());
    EXPECT_DOUBLE_EQ(row.arrow()->opacity(), 1.0);
    EXPECT_EQ(row.highlightColor(), ViewColors::withOpacity(Palette::field().light, 0.5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.isHovering());
    // The whole row is the hit area: its far corners open it; a release outside does not.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(1, 1));
    // In a row of 300 by 44 the last pixel is (299, 43), so this click lands one pixel inside the
    // corner opposite the first click.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(298, 42));
    EXPECT_EQ(opened, 2);
    // Return runs the same callback as a click, which takes the count from 2 to 3.
    QTest::keyClick(&row, Qt::Key_Return);
    EXPECT_EQ(opened, 3);
}

// Titles are looked up as keys unless the row says otherwise. A branch called "main" must keep its
// name even where a translation table has an entry for that word.
TEST(TileRowTest, VerbatimTitleIsNotLookedUp) {
    // Starts from a copy of the default environment, so the tables and the language are the parts
    // that change.
    AppStrings::Environment environment = AppStrings::defaultEnvironment();
    auto tables = std::make_shared<LocalizationTables>();
    (*tables)["es"]["main"] = "principal";
    environment.tables = tables;
    // Makes Spanish the stored language for this test, so the lookup of "main" finds "principal"
    // in the table above.
    environment.storedLanguage = [] { return std::optional<std::string>("es"); };
    AppStrings::setEnvironment(environment);
    TileRow branch({.icon = "arrow.triangle.branch", .title = QStringLiteral("main"), .localized = false});
    TileRow key({.icon = "arrow.triangle.branch", .title = QStringLiteral("main")});
    // The environment is shared by later tests, so it goes back to the default before the checks.
    // The second row is still expected to say "principal", which means the title is resolved when
    // the row is built and not when it is read.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    EXPECT_EQ(branch.titleText(), QStringLiteral("main"));
    EXPECT_EQ(key.titleText(), QStringLiteral("principal"));
}

TEST(TileRowTest, TitleIsOneLinePlainTextShortenedWithTheFullTextAsTooltip) {
    TileRow row({.icon = "circle",
                 .title = QStringLiteral("<b>A very long pull request title that cannot fit the row</b>"),
                 .localized = false});
    // At 160 the title cannot fit. The row is shown so that the label gets its real width before
    // it is asked whether it is shortened.
    row.resize(160, 44);
    row.show();
    const auto* title = row.findChild<ElidedLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_TRUE(title->isElided());
    // Qt renders a tooltip that looks like markup as rich text, so the title has to be escaped
    // there for its tags to appear as typed.
    EXPECT_TRUE(title->hoverText().contains(QStringLiteral("&lt;b&gt;")));
}

// The longer side shrinks first, down to the length of the shorter one; after that both get half
// of the room. With room 60 and lengths 90 and 40, shrinking the title to 40 still needs 80, so
// each side gets 30.
TEST(WidthShareTest, TheLongerGivesWayFirstThenBothAlike) {
    using Claim = WidthShare::Claim;
    struct Case {
        const char* name;
        int room;
        // A claim holds the whole length first and then the least length the side may be cut to.
        Claim texts;
        Claim trailing;
        WidthShare::Shares shares;
    };
    // The least length wins over the even split. With room 60 and a value fixed at 40, half would
    // be 30, so the value keeps 40 and the title gets the other 20. With room 30 and least lengths
    // of 25 and 10, both stay at their least and the sum of 35 exceeds the room. A negative room
    // gives the least lengths as well.
    const Case cases[] = {
        {"both fit whole", 100, {40, 10}, {30, 10}, {40, 30}},
        {"the longer title gives way", 100, {90, 10}, {30, 10}, {70, 30}},
        {"the longer value gives way", 100, {30, 10}, {90, 10}, {30, 70}},
        {"past the shorter's length both give way alike", 60, {90, 10}, {40, 10}, {30, 30}},
        {"an odd pixel goes to the longer", 61, {40, 10}, {90, 10}, {30, 31}},
        {"a value that cannot shrink keeps its length", 60, {90, 10}, {40, 40}, {20, 40}},
        {"neither goes below its least", 30, {90, 25}, {90, 10}, {25, 10}},
        {"no room", -4, {20, 5}, {20, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidthShare::share(c.room, c.texts, c.trailing), c.shares);
    }
}

// A row's title and its value in words (a label or a provider's status in a pill) share its
// width: a short title beside a long value shows whole while the value is shortened, and the other
// way round; a value never widens the row.
TEST(TileRowTest, TitleAndValueShowWholeWhereTheyFitAndTheLongerIsShortened) {
    struct Case {
        const char* title;
        const char* value;
        bool titleWhole;
        bool valueWhole;
        bool pill = false;
    };
    const Case cases[] = {
        {"Stripe", "$12,849.00", true, true},
        {"Stripe", "$1,284,900,000.00 net this month", true, false},
        {"A long pull request title that goes on", "4", false, true},
        {"A long pull request title that goes on", "$1,284,900,000.00 net this month", false, false},
        {"main", "Waiting_for_resource_and_more", true, false, true},
        {"main", "Failed", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.value);
        QWidget* value = nullptr;
        // The pill and the label share no type here that can tell whether they are shortened, so
        // each branch stores its own question and the checks below serve both.
        std::function<bool()> valueElided;
        if (c.pill) {
            auto* pill = new StatusPill(QString::fromUtf8(c.value), Tone::warning);
            value = pill;
            valueElided = [pill] { return pill->isElided(); };
        } else {
            auto* label = new ElidedLabel(QString::fromUtf8(c.value), ViewFonts::system(12, QFont::DemiBold),
                                          Palette::primary());
            value = label;
            valueElided = [label] { return label->isElided(); };
        }
        // The callback does nothing; it is passed so that the row has an arrow, which marks where
        // the value must end.
        TileRow row(
            {.icon = "circle", .title = QString::fromUtf8(c.title), .localized = false}, [] {}, value);
        // The width of 240 is what makes the texts compete: the short pairs fit in it and the long
        // ones do not.
        row.resize(240, row.sizeHint().height());
        row.show();
        // Lets posted layout requests run, so the labels have their final widths when they are
        // asked whether they are shortened.
        QCoreApplication::processEvents();
        EXPECT_EQ(!row.titleLabel()->isElided(), c.titleWhole);
        EXPECT_EQ(!valueElided(), c.valueWhole);
        // A minimum width above 240 would let a long value push the row, and the page around it,
        // wider.
        EXPECT_LE(row.minimumSizeHint().width(), row.width());
        EXPECT_LE(value->geometry().right(), row.arrow()->geometry().left());
    }
}

// A title from a provider may hold any line break; its row keeps the height of one line.
TEST(TileRowTest, LineBreaksInATitleShowAsSpacesAndTheRowKeepsItsHeight) {
    // The same words with plain spaces give the height that the rows with line breaks must match.
    TileRow plain({.icon = "circle", .title = QStringLiteral("Fix the build now"), .localized = false});
    const int oneLine = plain.sizeHint().height();
    // Covers the line and paragraph separators, the line feed, the carriage return alone and
    // before a line feed, and the next-line control. Each string has the same words as the
    // reference.
    for (const char16_t* title :
         {u"Fix\u2028the build\u2029now", u"Fix\nthe build\r\nnow", u"Fix\u0085the\rbuild now"}) {
        const QString text = QString::fromUtf16(title);
        SCOPED_TRACE(text.toStdString());
        TileRow row({.icon = "circle", .title = text, .localized = false});
        EXPECT_EQ(row.sizeHint().height(), oneLine);
        // A carriage return followed by a line feed counts as one break: "build\r\nnow" becomes
        // "build now" with a single space.
        EXPECT_EQ(ViewText::oneLine(text), QStringLiteral("Fix the build now"));
        const auto* label = row.findChild<ElidedLabel*>();
        ASSERT_NE(label, nullptr);
        // The label is compared too, since a row's height may come from its tile and hide a label
        // that has grown.
        EXPECT_EQ(label->sizeHint().height(), plain.findChild<ElidedLabel*>()->sizeHint().height());
    }
}

// The order is tile, then brand, then icon, then nothing. Each row is given the mark it should
// show together with one it should pass over, except the last two.
TEST(SettingsRowTest, LeadingMarkByPrecedence) {
    const SettingsRow::Tile tile{"bell.fill", RowTint::warning()};
    SettingsRow tileAndIcon(QStringLiteral("Alerts"), {.icon = "gearshape", .tile = tile}, nullptr);
    EXPECT_EQ(tileAndIcon.leading(), SettingsRow::Leading::tile);
    EXPECT_EQ(tileAndIcon.tile()->symbol(), "bell.fill");
    // With both a tile and a brand, the tile stays as the background and carries the brand's mark
    // in white in place of its own symbol.
    SettingsRow tileAndBrand(QStringLiteral("GitHub"), {.brand = Brand::github, .tile = tile}, nullptr);
    EXPECT_EQ(tileAndBrand.tile()->brand(), Brand::github);
    EXPECT_EQ(tileAndBrand.tile()->markColor(), QColor(Qt::white));
    SettingsRow brand(QStringLiteral("GitHub"), {.icon = "gearshape", .brand = Brand::github}, nullptr);
    EXPECT_EQ(brand.leading(), SettingsRow::Leading::brand);
    SettingsRow icon(QStringLiteral("Sounds"), {.icon = "speaker.wave.2"}, nullptr);
    EXPECT_EQ(icon.leading(), SettingsRow::Leading::icon);
    SettingsRow none(QStringLiteral("Sounds"), {}, nullptr);
    EXPECT_EQ(none.leading(), SettingsRow::Leading::none);
}

// A long detail has to wrap and make the row taller rather than take width from the control beside
// it.
TEST(SettingsRowTest, ControlIsNeverSqueezedByALongDetail) {
    auto* control = new QPushButton(QStringLiteral("Choose folder"));
    SettingsRow row(
        QStringLiteral("Project folder"),
        {.detail = QStringLiteral("Quillbrook reads the Git remote and the Vercel link of this folder "
                                  "and never writes to it; pick the folder you build the project in.")},
        control);
    // The detail wraps, so the height is asked for this very width; the plain size hint could
    // leave too little room for its lines.
    row.resize(260, row.heightForWidth(260));
    row.show();
    EXPECT_GE(control->width(), control->sizeHint().width());
    EXPECT_TRUE(row.detail()->wordWrap());
    // Being allowed to wrap does not prove that it happened; a height above that of one line does.
    EXPECT_GT(row.detail()->height(), QFontMetrics(row.detail()->font()).height());
}

// Below the label, a control that grows (a field) takes the row's width; a button keeps its own
// width and leads.
TEST(SettingsRowTest, StackedRowPutsTheControlBelow) {
    // The spacing of 7 and the top margin of 8 checked below are those of the compact panel.
    ScopedPanelSize compact(PanelSize::compact);
    for (const bool field : {true, false}) {
        SCOPED_TRACE(field ? "field" : "button");
        // The casts give both branches of the conditional one type; the two widget pointers have
        // no common type of their own that the language would pick.
        QWidget* control = field ? static_cast<QWidget*>(new QLineEdit)
                                 : static_cast<QWidget*>(new QPushButton(QStringLiteral("Save")));
        SettingsRow row(QStringLiteral("Token"), {.stacked = true}, control);
        row.resize(300, row.sizeHint().height());
        row.show();
        EXPECT_TRUE(row.isStacked());
        EXPECT_EQ(control->x(), 0);
        // The field fills the 300 of the row, while the button keeps the width of its hint and,
        // with x at 0, sits at the leading edge.
        EXPECT_EQ(control->width(), field ? 300 : control->sizeHint().width());
        EXPECT_GT(control->y(), row.title()->y());
        EXPECT_EQ(row.layout()->spacing(), 7);
        EXPECT_EQ(row.layout()->contentsMargins().top(), 8);
    }
}

// Beside a control that would wrap its title onto more than two lines, the row puts the control
// under the label, leading, and back beside the title where the row is wide again.
TEST(SettingsRowTest, AControlGoesUnderATitleItWouldCrowd) {
    auto* control = new QPushButton(QStringLiteral("Instant\u00e1neo \u00b7 0,2 s \u00b7 0,5 s \u00b7 1 s"));
    SettingsRow row(QStringLiteral("Retardo al pasar el puntero"), {}, control);
    const int lineSpacing = QFontMetrics(row.title()->font()).lineSpacing();
    // The widths below are built from the control's own hint, so the test holds whatever fonts the
    // machine has.
    const int hint = control->sizeHint().width();
    // Wide enough for both, then too narrow for the title beside the control, then narrower than
    // the control itself, and finally wide again to show that the move under the title is undone.
    for (const int width : {hint + 400, hint + 60, hint - 20, hint + 400}) {
        SCOPED_TRACE(width);
        row.resize(width, row.heightForWidth(width));
        row.show();
        QCoreApplication::processEvents();
        // The 200 merely separates the widths tried here, 400 above the hint from 60 above and 20
        // below it; it is not the point at which the row switches.
        const bool under = width < hint + 200;
        // At most two lines at the width the title really got, with 2 pixels of slack; the next
        // check makes sure those lines are not cut off.
        EXPECT_LE(row.title()->heightForWidth(row.title()->width()), 2 * lineSpacing + 2);
        EXPECT_GE(row.title()->height(), row.title()->heightForWidth(row.title()->width()));
        // At 20 under its hint the control cannot have its full width, so it must then take the
        // whole row.
        EXPECT_GE(control->width(), std::min(hint, width));
        if (under) {
            EXPECT_EQ(control->x(), 0);
            EXPECT_GE(control->y(), row.title()->geometry().bottom());
        } else {
            EXPECT_GT(control->x(), row.title()->geometry().right());
            EXPECT_LT(control->y(), row.title()->geometry().bottom());
        }
        // The row's height came from heightForWidth(), so that answer has to count the control
        // under the title whenever the layout puts it there.
        EXPECT_LE(control->geometry().bottom(), row.height());
    }
}

// The badge exists only when its text is given, and dividers go between rows, not after the last
// one.
TEST(SettingsGroupTest, HeadingWithAndWithoutBadgeAndDividersBetweenRows) {
    SettingsGroup plain(QStringLiteral("Behaviour"), "slider.horizontal.3");
    EXPECT_EQ(plain.badge(), nullptr);
    EXPECT_EQ(plain.trailing(), nullptr);

    SettingsGroup badged(QStringLiteral("Notifications"), "bell.fill", QStringLiteral("Off"));
    ASSERT_NE(badged.badge(), nullptr);
    EXPECT_EQ(badged.badge()->tone(), Tone::warning);
    badged.addRow(new SettingsRow(QStringLiteral("One"), {}, nullptr));
    // The note is added as a plain widget, so it is not counted as a row and brings no divider:
    // three rows give two dividers.
    badged.addWidget(new Footnote(QStringLiteral("A note about one.")));
    badged.addRow(new SettingsRow(QStringLiteral("Two"), {}, nullptr));
    badged.addRow(new TileRow({.icon = "circle", .title = QStringLiteral("Three")}));
    EXPECT_EQ(badged.rowCount(), 3);
    EXPECT_EQ(badged.findChildren<RowDivider*>().size(), 2);

    badged.resize(400, 300);
    badged.show();
    // The badge sits right after the heading text; tile rows reach 6 points beyond the column.
    EXPECT_LT(badged.badge()->x() - (badged.eyebrow()->x() + badged.eyebrow()->width()), 12);
    const auto* tileRow = badged.findChild<TileRow*>();
    const auto* settingsRow = badged.findChild<SettingsRow*>();
    // The tile row sticks out by the same amount on both sides, so its width grows by twice the
    // outset: beside a settings row 300 wide it would be 312.
    EXPECT_EQ(tileRow->x(), settingsRow->x() - TileRow::kHighlightOutset);
    EXPECT_EQ(tileRow->width(), settingsRow->width() + 2 * TileRow::kHighlightOutset);
}

// The label is kept as the accessible name while the button's own text stays empty, so a screen
// reader can name a switch that shows no words.
TEST(SwitchTest, ToggleSignalsAndKeepsItsLabelForAccessibility) {
    Switch toggle(QStringLiteral("Sounds"));
    QSignalSpy spy(&toggle, &Switch::toggled);
    EXPECT_FALSE(toggle.isOn());
    // The click goes to the centre of the widget, so the switch needs its real size first.
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(toggle.accessibleName(), QStringLiteral("Sounds"));
    EXPECT_TRUE(toggle.text().isEmpty());
}

TEST(SettingToggleTest, ForwardsTheSwitch) {
    SettingToggle toggle(QStringLiteral("Sounds"), QStringLiteral("Play a cue when something changes."),
                         std::string("speaker.wave.2"), true);
    QSignalSpy spy(&toggle, &SettingToggle::toggled);
    // The toggle was built switched on, so this is a real change and gives one signal, whose
    // argument is the new state.
    toggle.toggle()->setOn(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    ASSERT_NE(toggle.detail(), nullptr);
    EXPECT_TRUE(toggle.detail()->wordWrap());
}

// These pieces set their own sizes, margins and colours, so they can be read without a layout or a
// window.
TEST(SettingsKitTest, FixedColoursAndSmallPieces) {
    EXPECT_EQ(RowTint::github(), QColor::fromRgbF(0.20f, 0.22f, 0.26f));
    IconTile tile("gearshape", RowTint::github());
    EXPECT_EQ(tile.size(), QSize(20, 20));
    EXPECT_EQ(tile.markColor(), QColor(Qt::white));
    Footnote note(QStringLiteral("Keys stay in the system keyring."));
    EXPECT_EQ(note.contentsMargins().top(), 8);
    EXPECT_EQ(note.contentsMargins().bottom(), 4);
    EXPECT_EQ(note.textFormat(), Qt::PlainText);
    RowDivider divider;
    EXPECT_EQ(divider.height(), 1);
    // The divider is the stroke colour at half opacity, which keeps it lighter than a border.
    EXPECT_EQ(divider.lineColor(), ViewColors::withOpacity(Palette::stroke().light, 0.5));
}

} // namespace
} // namespace quillbrook
