#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Notice.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/integrations/blocks/ChartCard.h"
#include "gui/pages/integrations/blocks/MetricTile.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/blocks/UnavailableTile.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"
#include "support/ScopedPanelSize.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillbrook {
namespace integration_views_test {

const Date kNow = dateFromUnixSeconds(1'717'200'000.0);

StripeSnapshot stripeSnapshot(std::vector<std::string> currencies, bool recurring) {
    StripeSnapshot snapshot;
    snapshot.start = kNow - Seconds(30 * 86400.0);
    snapshot.end = kNow;
    for (const std::string& currency : currencies) {
        snapshot.totals.push_back({currency, 10'000, -500, 300, 9'200, 4});
        snapshot.daily.push_back({snapshot.start, currency, 9'200});
    }
    if (recurring)
        snapshot.recurring = std::vector<RecurringRevenue>{};
    return snapshot;
}

TEST(IntegrationViewsTest, StripeBlocksAreKeptByCurrencyAcrossRefreshes) {
    StripeSectionView view;
    const SectionContext context{"en", "en", kNow, {}, {}};
    view.showData(IntegrationData(stripeSnapshot({"EUR", "USD"}, true)), context);
    ASSERT_EQ(view.blocks().size(), 2U);
    StripeCurrencyBlock* usd = view.blocks()[1];
    EXPECT_NE(usd->mrrChart(), nullptr);
    EXPECT_EQ(usd->netChart()->chart()->points().size(), 1U);
    EXPECT_TRUE(view.emptyState()->isHidden());

    // EUR leaves, GBP arrives before USD; the USD block is the same widget, now without MRR.
    view.showData(IntegrationData(stripeSnapshot({"GBP", "USD"}, false)), context);
    ASSERT_EQ(view.blocks().size(), 2U);
    EXPECT_EQ(view.blocks()[1], usd);
    EXPECT_EQ(usd->mrrChart(), nullptr);
    EXPECT_EQ(view.blocks()[0]->header()->text().left(3), QStringLiteral("GBP"));
    EXPECT_NE(qobject_cast<UnavailableTile*>(usd->recurring()->tiles().at(0)), nullptr);

    view.showData(IntegrationData(stripeSnapshot({}, false)), context);
    EXPECT_TRUE(view.blocks().empty());
    EXPECT_FALSE(view.emptyState()->isHidden());
}

// Shrunk to its floor and still too wide, a value never loses its end (an amount's currency): it
// breaks before its last word onto a second line, or gives way in the middle.
TEST(IntegrationViewsTest, AMetricValueShrinksToSeventyPercentThenKeepsItsUnit) {
    for (const PanelSize size : kAllPanelSizes) {
        test::ScopedPanelSize panel(size);
        MetricTile tile;
        tile.setAttribute(Qt::WA_DontShowOnScreen);
        tile.show();
        tile.render({TextKey("Net payments"), "$1,164.00", true, std::nullopt});
        tile.resize(400, 100);
        EXPECT_DOUBLE_EQ(tile.valuePixelSize(), MetricTile::kEmphasizedValueSize)
            << "fixed at every panel size";

        tile.render({TextKey("Net payments"), "$123,456,789,012,345.00", true, std::nullopt});
        tile.resize(120, 100);
        EXPECT_GE(tile.valuePixelSize(),
                  MetricTile::kEmphasizedValueSize * MetricTile::kSmallestValueScale - 1e-9);
        EXPECT_TRUE(tile.valueLabel()->text().contains(QChar(0x2026)))
            << tile.valueLabel()->text().toStdString();
        EXPECT_TRUE(tile.valueLabel()->text().endsWith(QStringLiteral("5.00")))
            << tile.valueLabel()->text().toStdString();
        EXPECT_FALSE(tile.valueLabel()->toolTip().isEmpty());

        tile.render({TextKey("Net payments"), "37.375,20\u00a0US$", true, std::nullopt});
        tile.resize(130, 100);
        EXPECT_EQ(tile.valueLabel()->text(), QStringLiteral("37.375,20\nUS$"));
        EXPECT_GE(tile.valueLabel()->minimumHeight(), 2 * tile.valueLabel()->fontMetrics().height() - 1);

        // A value that fits once shrunk is shown whole, whatever its width measures at the exact
        // fitting size.
        for (const char* value :
             {"-580,00\u00a0US$", "39.120,00\u00a0US$", "1164,80\u00a0US$", "$3,737.52"}) {
            for (const int width : {110, 125, 135, 150}) {
                tile.render({TextKey("Refunds"), value, false, std::nullopt});
                tile.resize(width, 100);
                if (tile.valuePixelSize() > MetricTile::kValueSize * MetricTile::kSmallestValueScale + 1e-9) {
                    EXPECT_EQ(tile.valueLabel()->text(), QString::fromUtf8(value)) << width;
                }
            }
        }
    }
}

TEST(IntegrationViewsTest, ProviderTextStaysPlainInNoticeAndConfiguration) {
    const std::string markup = "<b>x</b><img src=x>";
    IntegrationDetailView view(IntegrationKind::sentry, nullptr, {});
    IntegrationDetailPresenter::State state;
    state.kind = IntegrationKind::sentry;
    state.connected = true;
    state.configurationOnly = true;
    state.error = markup;
    state.savedScope = markup;
    state.now = kNow;
    view.render(IntegrationDetailPresenter::present(state));
    ASSERT_NE(view.notice(), nullptr);
    EXPECT_EQ(view.notice()->label()->text().toStdString(), markup);
    EXPECT_EQ(view.notice()->label()->textFormat(), Qt::PlainText);
    bool scopeShown = false;
    for (auto* label : view.configuration()->findChildren<QLabel*>()) {
        if (label->text().toStdString() != markup)
            continue;
        scopeShown = true;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(Qt::mightBeRichText(label->toolTip()) &&
                     label->toolTip().contains(QStringLiteral("<img")));
    }
    EXPECT_TRUE(scopeShown);
}

// A saved scope longer than the pane is wide gives way in the middle, whole in its tooltip; the
// key, the status and Disconnect stay inside the pane.
TEST(IntegrationViewsTest, ALongSavedScopeIsShortenedInTheMiddle) {
    const std::string scope =
        "acme-platform-group/commerce/storefront/services/checkout-web-application-frontend";
    IntegrationDetailView view(IntegrationKind::gitlab, nullptr, {});
    IntegrationDetailPresenter::State state;
    state.kind = IntegrationKind::gitlab;
    state.connected = true;
    state.configurationOnly = true;
    state.maskedKey = "glpat-\u2022\u2022\u2022\u2022R4tW";
    state.savedScope = scope;
    state.now = kNow;
    view.render(IntegrationDetailPresenter::present(state));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(540, 600);
    view.show();
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
    ElidedLabel* shown = nullptr;
    for (auto* label : view.configuration()->findChildren<ElidedLabel*>())
        if (label->text().toStdString() == scope)
            shown = label;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isElided());
    EXPECT_EQ(shown->hoverText(), ViewText::plainToolTip(QString::fromStdString(scope)));
    EXPECT_LE(view.configuration()->width(), 540);
    auto* disconnect = view.configuration()->findChild<QPushButton*>(QStringLiteral("disconnect"));
    ASSERT_NE(disconnect, nullptr);
    EXPECT_LE(disconnect->mapTo(&view, QPoint(disconnect->width(), 0)).x(), 540);
}

TEST(IntegrationViewsTest, TheHeaderWarnsOfStaleDataAndForwardsItsActions) {
    std::vector<IntegrationDetailPresenter::EditAction> edits;
    int refreshes = 0;
    IntegrationDetailView view(
        IntegrationKind::stripe, nullptr,
        {[&refreshes] { ++refreshes; },
         [&edits](IntegrationDetailPresenter::EditAction action) { edits.push_back(action); },
         {},
         {},
         {}});
    IntegrationDetailPresenter::State state;
    state.kind = IntegrationKind::stripe;
    state.connected = true;
    state.now = kNow;
    state.fetchedAt = kNow - Seconds(601);
    view.render(IntegrationDetailPresenter::present(state));
    EXPECT_EQ(view.updatedLabel()->color(), Palette::warning());
    EXPECT_EQ(view.pill()->text(), QStringLiteral("Connected"));
    QTest::mouseClick(view.refreshButton(), Qt::LeftButton);
    QTest::mouseClick(view.editButton(), Qt::LeftButton);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(edits, std::vector<IntegrationDetailPresenter::EditAction>{
                         IntegrationDetailPresenter::EditAction::connection});

    state.fetchedAt = kNow - Seconds(600);
    state.loading = true;
    view.render(IntegrationDetailPresenter::present(state));
    EXPECT_EQ(view.updatedLabel()->color(), Palette::secondary());
    EXPECT_FALSE(view.refreshButton()->isEnabled());
}

// Refresh pressed from the keyboard is disabled while it reads: the keyboard waits on the line
// that tells when the data was read, not on "Connection…" beside it, and stays there after.
TEST(IntegrationViewsTest, RefreshKeepsTheKeyboardOffTheNextButton) {
    IntegrationDetailView view(IntegrationKind::stripe, nullptr, {[] {}, [](auto) {}, {}, {}, {}});
    IntegrationDetailPresenter::State state;
    state.kind = IntegrationKind::stripe;
    state.connected = true;
    state.now = kNow;
    state.fetchedAt = kNow - Seconds(60);
    view.render(IntegrationDetailPresenter::present(state));
    view.show();
    QApplication::setActiveWindow(&view);
    view.refreshButton()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), view.refreshButton());

    state.loading = true;
    view.render(IntegrationDetailPresenter::present(state));
    ASSERT_FALSE(view.refreshButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), view.updatedLabel());
    state.loading = false;
    state.fetchedAt = kNow;
    view.render(IntegrationDetailPresenter::present(state));
    EXPECT_TRUE(view.refreshButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), view.updatedLabel());
}

TEST(IntegrationViewsTest, TheCatalogueListsItsRowsAndPicksByClick) {
    std::vector<SettingsConnection> picks;
    CatalogView view([&picks](const SettingsConnection& pick) { picks.push_back(pick); });
    CatalogPresenter::State state;
    state.pick = SettingsConnection::of(IntegrationKind::stripe);
    view.render(CatalogPresenter::present(state));
    ASSERT_EQ(view.rows().size(), 10U);
    EXPECT_EQ(view.headers().size(), 7U);
    // Screen readers hear which row is picked: that one alone is checked, and a click moves
    // nothing by itself.
    const auto checkedRows = [&view] {
        int count = 0;
        for (CatalogRow* row : view.rows())
            count += QAccessible::queryAccessibleInterface(row)->state().checked ? 1 : 0;
        return count;
    };
    for (CatalogRow* row : view.rows())
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->state().checked, row->row().selected);
    EXPECT_EQ(checkedRows(), 1);
    for (CatalogRow* row : view.rows()) {
        view.resize(600, 600);
        QTest::mouseClick(row, Qt::LeftButton);
    }
    EXPECT_EQ(picks.size(), 9U) << "the picked row changes nothing";
    EXPECT_EQ(checkedRows(), 1);
    EXPECT_EQ(picks.front(), SettingsConnection::vercel());

    // Re-rendering updates the same rows.
    CatalogRow* first = view.rows().front();
    state.vercel.needsAttention = true;
    view.render(CatalogPresenter::present(state));
    EXPECT_EQ(view.rows().front(), first);
    EXPECT_EQ(first->dotColor(), ViewColors::resolve(first, Palette::warning()));
}

} // namespace integration_views_test
} // namespace quillbrook
