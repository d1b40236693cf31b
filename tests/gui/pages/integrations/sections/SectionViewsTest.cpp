/*
 * Feeds fixture snapshots to the real section widgets and checks what they show, what clicks and
 * keys trigger, and which rows survive a refresh. A typical test creates a view, sets
 * SectionActions where it needs callbacks, then passes an IntegrationData and a SectionContext to
 * `showData` and reads the resulting TileRow widgets. Callbacks write to local variables declared
 * before the view, so these outlive it. Row pointers saved before a refresh serve for identity
 * comparison afterwards, not for access, since a render may replace a row.
 */
#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/StatusPill.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/integrations/IntegrationSections.h"
#include "gui/pages/integrations/sections/AgentsSectionView.h"
#include "gui/pages/integrations/sections/DataFastSectionView.h"
#include "gui/pages/integrations/sections/GitLabSectionView.h"
#include "gui/pages/integrations/sections/LinearSectionView.h"
#include "gui/pages/integrations/sections/ResendSectionView.h"
#include "gui/pages/integrations/sections/SectionFixtures.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SentrySectionView.h"
#include "gui/pages/integrations/sections/SupabaseSectionView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

using namespace section_fixtures;

// Must stay identical to the tagged text in the Linear, Resend and GitLab fixtures, or the lookups
// by title find nothing.
const QString kMarkup = QStringLiteral("<b>x</b><img src=x>");

// Compares the whole title and returns the first match, or null when there is none, so check the
// result before using it. The list keeps ownership of the row.
TileRow* rowTitled(SectionRowList* list, const QString& title) {
    for (TileRow* row : list->rows())
        if (row->titleText() == title)
            return row;
    return nullptr;
}

TEST(SectionViewsTest, TheTableGivesEveryKindItsOwnSection) {
    struct Case {
        IntegrationKind kind;
        const char* className;
    };
    for (const Case& c : {Case{IntegrationKind::linear, "quillbrook::LinearSectionView"},
                          Case{IntegrationKind::gitlab, "quillbrook::GitLabSectionView"},
                          Case{IntegrationKind::datafast, "quillbrook::DataFastSectionView"},
                          Case{IntegrationKind::sentry, "quillbrook::SentrySectionView"},
                          Case{IntegrationKind::supabase, "quillbrook::SupabaseSectionView"},
                          Case{IntegrationKind::resend, "quillbrook::ResendSectionView"},
                          Case{IntegrationKind::agents, "quillbrook::AgentsSectionView"}}) {
        SCOPED_TRACE(c.className);
        // The section is created without a parent, so the unique_ptr has to delete it.
        std::unique_ptr<IntegrationSectionView> view(createIntegrationSection(c.kind));
        // The name comes from Qt's meta-object, so it includes the namespace. A section class
        // without its own Q_OBJECT macro would report its base class here.
        EXPECT_STREQ(view->metaObject()->className(), c.className);
    }
}

TEST(SectionViewsTest, ProviderMarkupShowsAsTypedInRowsAndTooltips) {
    LinearSectionView linear;
    // The qualifier is needed because the local variable `linear` hides the fixture function of
    // the same name; the resend and gitlab calls below need it for the same reason.
    linear.showData(IntegrationData(section_fixtures::linear()), context("en"));
    TileRow* row = rowTitled(linear.findChild<SectionRowList*>(), kMarkup);
    ASSERT_NE(row, nullptr);
    // QLabel's default format guesses whether a text is rich text and would render these tags;
    // plain text format turns that off.
    for (ElidedLabel* label : row->findChildren<ElidedLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // A narrow section cuts the title short; its tooltip shows the whole title escaped.
    linear.setAttribute(Qt::WA_DontShowOnScreen);
    // Whether a label is cut depends on its laid-out width, so the view is narrowed, shown and
    // given its pending events before `isElided` is asked. The attribute set above keeps the
    // window off the screen meanwhile.
    linear.resize(110, 400);
    linear.show();
    QCoreApplication::processEvents();
    // Counted because the checks inside the loop would pass unnoticed if no label matched.
    int elided = 0;
    for (ElidedLabel* label : row->findChildren<ElidedLabel*>()) {
        if (label->text() == kMarkup && label->isElided()) {
            ++elided;
            // Qt tooltips also detect rich text, so here the tags have to be escaped, unlike in
            // the label itself.
            EXPECT_EQ(label->hoverText(), ViewText::plainToolTip(kMarkup));
            EXPECT_TRUE(label->hoverText().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
        }
    }
    EXPECT_EQ(elided, 1);

    ResendSectionView resend;
    resend.showData(IntegrationData(section_fixtures::resend()), context("en"));
    EXPECT_NE(rowTitled(resend.rows(), kMarkup), nullptr);
    EXPECT_NE(rowTitled(resend.rows(), QStringLiteral("(no subject)")), nullptr);

    GitLabSectionView gitlab;
    gitlab.showData(IntegrationData(section_fixtures::gitlab()), context("en"));
    EXPECT_NE(rowTitled(gitlab.mergeRequests(), kMarkup), nullptr);
}

// A provider's text beyond its own limits shows its first line, cut to what a row can hold;
// fixed texts stay whole.
TEST(SectionViewsTest, RowsShowABoundedFirstLineOfProviderText) {
    const std::string huge(1'000'000, 'x');
    // The limit is 200 characters with no ellipsis added; title, trailing text and pill are all
    // held to it below.
    const QString shown(200, QLatin1Char('x'));
    SectionRowList list({});
    // Row "a" mixes line endings. Its meta stops at the first newline and leaves "first". Its
    // detail begins with an empty line, which is skipped, and the next line loses its surrounding
    // spaces and carriage return, leaving "error: refused".
    list.render({
        SectionRow{.id = "a",
                   .title = ShownText::plain(huge),
                   .meta = "first\nsecond",
                   .detail = ShownText::plain("\r\n  error: refused  \r\nat line 2"),
                   .trailingText = huge,
                   .pill = SectionPill{ShownText::plain(huge), Tone::neutral}},
        SectionRow{.id = "b",
                   .title = ShownText::key("Healthy"),
                   .detail = ShownText::plain("one line"),
                   .pill = SectionPill{ShownText::key("Healthy"), Tone::success}},
    });
    const std::vector<TileRow*> rows = list.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->titleText(), shown);
    ASSERT_NE(rows[0]->metaLabel(), nullptr);
    EXPECT_EQ(rows[0]->metaLabel()->text(), "first");
    ASSERT_NE(rows[0]->detailLabel(), nullptr);
    EXPECT_EQ(rows[0]->detailLabel()->text(), "error: refused");
    // Found by object name, so renaming that object in the row breaks this lookup.
    const auto* trailing = rows[0]->findChild<QLabel*>(QStringLiteral("trailingText"));
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->text(), shown);
    EXPECT_EQ(rows[1]->titleText(), "Healthy");
    EXPECT_EQ(rows[1]->detailLabel()->text(), "one line");
    // A state's name (Linear's, GitLab's, Supabase's) in a pill is bounded like the row's texts.
    const auto* pill = rows[0]->findChild<StatusPill*>();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->text(), shown);
    ASSERT_NE(rows[1]->findChild<StatusPill*>(), nullptr);
    EXPECT_EQ(rows[1]->findChild<StatusPill*>()->text(), "Healthy");
}

// Tab goes down the rows as drawn after every render, also one that makes rows anew (a changed
// row, a new one) and moves kept ones, and leaves the list for what follows it.
TEST(SectionViewsTest, TabFollowsTheRowsAfterEachRender) {
    // Each row gets an https link, so it has something to open.
    const auto row = [](const char* id, const char* title) {
        return SectionRow{
            .id = id, .title = ShownText::plain(title), .link = "https://example.com/" + std::string(id)};
    };
    // The window lives on the stack and its layout makes the added widgets its children, so it
    // deletes them at the end of the test.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"));
    column->addWidget(before);
    auto* list = new SectionRowList({});
    column->addWidget(list);
    auto* after = new QPushButton(QStringLiteral("after"));
    column->addWidget(after);
    // Kept in reading order as the content area keeps every page.
    ReadingOrder::keep(&window);
    // The second render adds "c" in front, keeps "a" and changes "b". The third drops "c", moves
    // "b" to the front and inserts "d" before "a". New, changed, moved and removed rows are thus
    // all covered.
    const std::vector<std::vector<std::pair<const char*, const char*>>> renders = {
        {{"a", "A"}, {"b", "B"}},
        {{"c", "C"}, {"a", "A"}, {"b", "B changed"}},
        {{"b", "B changed"}, {"d", "D"}, {"a", "A"}},
    };
    for (const auto& shown : renders) {
        std::vector<SectionRow> rows;
        std::vector<QString> expected{QStringLiteral("before")};
        for (const auto& [id, title] : shown) {
            rows.push_back(row(id, title));
            expected.push_back(QString::fromUtf8(title));
        }
        expected.push_back(QStringLiteral("after"));
        list->render(rows);
        std::vector<QString> stops;
        // The focus chain is a ring, so the walk stops by count: two rows give four stops with the
        // buttons. If a row were missing from the chain, the walk would come round to "before"
        // again and the comparison would fail.
        for (QWidget* at = before; stops.size() < expected.size(); at = at->nextInFocusChain()) {
            // The chain also holds widgets that Tab passes over, such as the window itself; only
            // those whose policy includes Tab focus count as stops.
            if ((at->focusPolicy() & Qt::TabFocus) == 0)
                continue;
            if (auto* tile = qobject_cast<TileRow*>(at))
                stops.push_back(tile->titleText());
            else if (auto* button = qobject_cast<QPushButton*>(at))
                stops.push_back(button->text());
        }
        EXPECT_EQ(stops, expected);
    }
}

TEST(SectionViewsTest, RowsOpenOnlyTheirSafeLinksThroughThePage) {
    std::vector<std::string> opened;
    GitLabSectionView gitlab;
    // The first action opens a link and the second takes a website choice, which is left empty
    // because this section offers none.
    gitlab.setActions(SectionActions{[&opened](const std::string& url) { opened.push_back(url); }, {}});
    gitlab.showData(IntegrationData(section_fixtures::gitlab()), context("en"));
    const std::vector<TileRow*> pipelines = gitlab.pipelines()->rows();
    ASSERT_EQ(pipelines.size(), 3u);
    EXPECT_TRUE(pipelines[0]->hasAction());
    // The last pipeline's link is plain http: no action.
    EXPECT_FALSE(pipelines[2]->hasAction());
    QTest::mouseClick(pipelines[0], Qt::LeftButton);
    QTest::mouseClick(pipelines[2], Qt::LeftButton);
    // Both rows were clicked, yet one url arrived, so the click on the http row did nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"https://gitlab.com/acme/site/-/pipelines/71"});

    // Resend rows never open anything.
    ResendSectionView resend;
    resend.showData(IntegrationData(section_fixtures::resend()), context("en"));
    for (TileRow* row : resend.rows()->rows())
        EXPECT_FALSE(row->hasAction());
}

TEST(SectionViewsTest, ARefreshKeepsUnchangedRowsAndTheirDividers) {
    SentrySectionView view;
    SentrySnapshot first = section_fixtures::sentry();
    view.showData(IntegrationData(first), context("en"));
    // Kept to compare with the rows after the refresh and so see which widgets were reused.
    const std::vector<TileRow*> before = view.rows()->rows();
    ASSERT_EQ(before.size(), 4u);
    // Dividers stand between rows, so four rows have three.
    EXPECT_EQ(view.rows()->dividerCount(), 3u);

    SentrySnapshot second = first;
    second.issues[1].count = "234"; // changed
    // The former fourth issue moves up to index 2, which is why `after[2]` is compared with
    // `before[3]` below.
    second.issues.erase(second.issues.begin() + 2);
    view.showData(IntegrationData(second), context("en"));
    const std::vector<TileRow*> after = view.rows()->rows();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    // Only the pointers are compared, since the old widget may no longer exist. A changed count is
    // enough to get the row built anew.
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[3]);
    EXPECT_EQ(view.rows()->dividerCount(), 2u);

    // With no rows the divider count must be 0, not one less than the rows, and the empty state
    // takes their place.
    view.showData(IntegrationData(SentrySnapshot{}), context("en"));
    EXPECT_TRUE(view.rows()->rows().empty());
    EXPECT_EQ(view.rows()->dividerCount(), 0u);
    ASSERT_NE(view.emptyState(), nullptr);
    // `isHidden` tells whether the widget itself was hidden. `isVisible` would be false in any
    // case, because the view is never shown in this test.
    EXPECT_FALSE(view.emptyState()->isHidden());
}

TEST(SectionViewsTest, DataFastPickerShowsTheSavedWebsiteAndForwardsAChoice) {
    std::vector<std::string> chosen;
    DataFastSectionView view;
    bool taken = true;
    // `taken` is captured by reference so the test can switch to refusing choices later. The
    // returned value tells the view whether the model accepted the id.
    view.setActions(SectionActions{{}, [&chosen, &taken](const std::string& id) {
                                       chosen.push_back(id);
                                       return taken;
                                   }});
    SectionContext saved = context("en");
    view.showData(IntegrationData(section_fixtures::datafast()), saved);
    ASSERT_FALSE(view.picker()->isHidden());
    ASSERT_EQ(view.picker()->count(), 2);
    EXPECT_EQ(view.picker()->currentIndex(), 0);
    EXPECT_EQ(view.picker()->itemText(1), QStringLiteral("docs.acme.dev"));
    EXPECT_EQ(view.title()->text(), QStringLiteral("Acme"));
    // A QComboBox also signals index changes made by code, so filling the box and selecting the
    // saved website must not reach the callback.
    EXPECT_TRUE(chosen.empty()) << "showing the saved website is no choice";

    // Chosen from the keyboard: the choice goes to the model; one the model does not take leaves
    // the box on the saved website.
    QTest::keyClick(view.picker(), Qt::Key_Down);
    EXPECT_EQ(chosen, std::vector<std::string>{"6650f1c9"});
    EXPECT_EQ(view.picker()->currentIndex(), 1);
    // Showing the saved context again puts the box back on index 0, so the next key press makes
    // the same move from 0 to 1, this time refused.
    view.showData(IntegrationData(section_fixtures::datafast()), saved);
    taken = false;
    QTest::keyClick(view.picker(), Qt::Key_Down);
    // The callback ran both times with the same id; the refusal is what returns the box to index
    // 0.
    EXPECT_EQ(chosen, (std::vector<std::string>{"6650f1c9", "6650f1c9"}));
    EXPECT_EQ(view.picker()->currentIndex(), 0);

    SectionContext unknown = saved;
    unknown.datafastWebsiteID = "gone";
    DataFastSnapshot readForUnknown = section_fixtures::datafast();
    // The snapshot is changed along with the context so that both still name the same website. An
    // id missing from the list selects nothing, and the id itself is shown as the subtitle.
    readForUnknown.websiteID = "gone";
    view.showData(IntegrationData(readForUnknown), unknown);
    EXPECT_EQ(view.picker()->currentIndex(), -1);
    EXPECT_EQ(view.subtitle()->text(), QStringLiteral("gone"));

    SectionContext websiteKey = saved;
    // With neither a list nor a saved id there is nothing to pick, so the box is hidden and a
    // fixed title stands in for the name.
    websiteKey.datafastSites.clear();
    websiteKey.datafastWebsiteID.clear();
    DataFastSnapshot ownWebsite = section_fixtures::datafast();
    ownWebsite.websiteID.clear();
    view.showData(IntegrationData(ownWebsite), websiteKey);
    EXPECT_TRUE(view.picker()->isHidden());
    EXPECT_EQ(view.title()->text(), QStringLiteral("This key's website"));
}

TEST(SectionViewsTest, SupabasePillFollowsTheStatus) {
    SupabaseSectionView view;
    SupabaseSnapshot snapshot = section_fixtures::supabase();
    view.showData(IntegrationData(snapshot), context("en"));
    ASSERT_NE(view.statusPill(), nullptr);
    // The raw status "ACTIVE_HEALTHY" is shown with a space for the underscore and each word
    // capitalized.
    EXPECT_EQ(view.statusPill()->text(), QStringLiteral("Active Healthy"));
    EXPECT_EQ(view.statusPill()->tone(), Tone::success);
    EXPECT_TRUE(view.note()->isHidden());

    // The same view is used again, so the pill's text and tone, the note and the rows must all be
    // updated rather than left from the first snapshot.
    snapshot.project.status = "INACTIVE";
    snapshot.services.clear();
    view.showData(IntegrationData(snapshot), context("en"));
    EXPECT_EQ(view.statusPill()->text(), QStringLiteral("Inactive"));
    EXPECT_EQ(view.statusPill()->tone(), Tone::neutral);
    EXPECT_FALSE(view.note()->isHidden());
    EXPECT_TRUE(view.rows()->rows().empty());
}

} // namespace
} // namespace quillbrook
