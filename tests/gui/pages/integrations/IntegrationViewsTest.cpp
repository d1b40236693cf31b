#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Notice.h"
#include "gui/design/StatusPill.h"
#include "gui/design/SymbolView.h"
#include "gui/design/Symbols.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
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
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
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
    EXPECT_TRUE(shown->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
        << "a stored scope can be copied";
    EXPECT_LE(view.configuration()->width(), 540);
    auto* disconnect = view.configuration()->findChild<QPushButton*>(QStringLiteral("disconnect"));
    ASSERT_NE(disconnect, nullptr);
    EXPECT_LE(disconnect->mapTo(&view, QPoint(disconnect->width(), 0)).x(), 540);
}

// The detail page's form keeps its verification column beside the fields only where the pane
// has room for both; else the column goes under them, so the checklist and its reasons stay on
// screen. The pane's width decides, whichever way it changes.
TEST(IntegrationViewsTest, TheConnectFormsVerificationColumnStaysInsideItsPane) {
    struct Case {
        PanelSize size;
        std::vector<int> widths;
        std::vector<bool> beside;
    };
    const Case cases[] = {
        {PanelSize::regular, {900, 420, 900}, {true, false, true}},
        {PanelSize::large, {420, 1000}, {false, true}},
        {PanelSize::compact, {900, 420}, {false, false}},
    };
    for (const Case& c : cases) {
        test::ScopedPanelSize panel(c.size);
        auto* form = new IntegrationConnectFormView(IntegrationKind::gitlab, false, {});
        ConnectionChecks checks = integrationConnectionChecks();
        checks[0].state = ConnectionCheck::State::passed;
        checks[1].state = ConnectionCheck::State::failed;
        checks[1].detail = "A server with the specified hostname could not be found.";
        form->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::gitlab, "glpat-Xk29vQ7mLpR4tWz8aB1c", "acme/web", false, false, checks}));
        IntegrationDetailView view(IntegrationKind::gitlab, form, {});
        IntegrationDetailPresenter::State state;
        state.kind = IntegrationKind::gitlab;
        state.now = kNow;
        view.render(IntegrationDetailPresenter::present(state));
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        for (std::size_t step = 0; step < c.widths.size(); ++step) {
            const int width = c.widths[step];
            view.resize(width, 700);
            for (int round = 0; round < 8; ++round)
                QCoreApplication::processEvents();
            SCOPED_TRACE(testing::Message() << rawValue(c.size) << " at " << width);
            EXPECT_EQ(form->isBeside(), c.beside[step]);
            const QWidget* checklist = form->checklist();
            EXPECT_LE(checklist->mapTo(&view, QPoint(checklist->width(), 0)).x(), width);
            EXPECT_LE(form->mapTo(&view, QPoint(form->width(), 0)).x(), width);
        }
    }
}

// Return (or Enter) in the key or the scope field verifies, as the default button drawn as such
// would; nothing while "Verify and connect" is disabled.
TEST(IntegrationViewsTest, ReturnInAFieldVerifiesWhileVerifyingIsEnabled) {
    struct Case {
        const char* name;
        std::string key;
        bool inScope;
        Qt::Key press;
        int verifies;
    };
    const Case cases[] = {
        {"Return in the key", "glpat-Xk29vQ7mLpR4tWz8aB1c", false, Qt::Key_Return, 1},
        {"Return in the scope", "glpat-Xk29vQ7mLpR4tWz8aB1c", true, Qt::Key_Return, 1},
        {"Enter in the key", "glpat-Xk29vQ7mLpR4tWz8aB1c", false, Qt::Key_Enter, 1},
        {"no key", "", true, Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        int verifies = 0;
        IntegrationConnectFormView form(IntegrationKind::gitlab, false,
                                        {{}, {}, [&verifies] { ++verifies; }, {}, {}});
        const IntegrationConnectFormPresenter::View view = IntegrationConnectFormPresenter::present(
            {IntegrationKind::gitlab, c.key, "acme/web", false, false, {}});
        ASSERT_EQ(view.verifyEnabled, c.verifies > 0) << c.name;
        form.render(view);
        form.setTyped(c.key, "acme/web");
        QLineEdit* field = (c.inScope ? form.scopeField() : form.keyField())->editor();
        QTest::keyClick(field, c.press, c.press == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(verifies, c.verifies) << c.name;
    }
}

// Every kind's "Create a key ↗" or "Create a token ↗" is drawn in the accent, as the other
// connect forms' links are.
TEST(IntegrationViewsTest, EveryKindsKeyLinkIsDrawnInTheAccent) {
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        IntegrationConnectFormView form(kind, false, {});
        QPushButton* link = form.keyLink();
        link->resize(link->sizeHint());
        const QImage image = link->grab().toImage();
        const QColor accent = ViewColors::resolve(link, Palette::accent());
        bool inAccent = false;
        for (int y = 0; y < image.height() && !inAccent; ++y) {
            for (int x = 0; x < image.width() && !inAccent; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                inAccent = std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green()) +
                               std::abs(pixel.blue() - accent.blue()) <
                           24;
            }
        }
        EXPECT_TRUE(inAccent) << link->text().toStdString();
        EXPECT_TRUE(link->text().endsWith(QStringLiteral("\u2197")));
    }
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
// that tells when the data was read, not on "Connection…" beside it, and comes back to Refresh,
// its ring shown, once the read ended; moved meanwhile, it stays where the user put it.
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
    KeyboardHandOff::give(view.refreshButton(), KeyboardHandOff::Brought::byKey);
    ASSERT_EQ(QApplication::focusWidget(), view.refreshButton());

    state.loading = true;
    view.render(IntegrationDetailPresenter::present(state));
    ASSERT_FALSE(view.refreshButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), view.updatedLabel());
    state.loading = false;
    state.fetchedAt = kNow;
    view.render(IntegrationDetailPresenter::present(state));
    EXPECT_TRUE(view.refreshButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), view.refreshButton());
    EXPECT_TRUE(KeyboardFocus::shows(view.refreshButton()));

    state.loading = true;
    view.render(IntegrationDetailPresenter::present(state));
    view.editButton()->setFocus(Qt::TabFocusReason);
    state.loading = false;
    view.render(IntegrationDetailPresenter::present(state));
    EXPECT_EQ(QApplication::focusWidget(), view.editButton());
}

TEST(IntegrationViewsTest, TheCatalogueListsItsRowsAndPicksByClick) {
    std::vector<SettingsConnection> picks;
    CatalogView view([&picks](const SettingsConnection& pick) { picks.push_back(pick); });
    CatalogPresenter::State state;
    state.pick = SettingsConnection::of(IntegrationKind::stripe);
    view.render(CatalogPresenter::present(state));
    ASSERT_EQ(view.rows().size(), 10U);
    EXPECT_EQ(view.headers().size(), 7U);
    // Screen readers hear one list whose picked row alone is selected (no check boxes), and a
    // click moves nothing by itself.
    const auto checkedRows = [&view] {
        int count = 0;
        for (CatalogRow* row : view.rows())
            count += QAccessible::queryAccessibleInterface(row)->state().selected ? 1 : 0;
        return count;
    };
    for (CatalogRow* row : view.rows()) {
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(row);
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        EXPECT_EQ(entry->state().selected, row->row().selected);
        EXPECT_FALSE(entry->state().checkable);
        EXPECT_EQ(entry->parent()->role(), QAccessible::List);
    }
    EXPECT_EQ(checkedRows(), 1);
    // Each category's header shows its symbol.
    ASSERT_EQ(view.headerSymbols().size(), view.headers().size());
    for (const SymbolView* symbol : view.headerSymbols())
        EXPECT_TRUE(Symbols::codePoint(symbol->name()).has_value()) << symbol->name();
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

TEST(IntegrationViewsTest, TheCataloguesArrowKeysMoveTheFocusAndScrollToIt) {
    std::vector<SettingsConnection> picks;
    CatalogView view([&picks](const SettingsConnection& pick) { picks.push_back(pick); });
    view.render(CatalogPresenter::present(CatalogPresenter::State{}));
    view.resize(600, 160);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const std::vector<CatalogRow*>& rows = view.rows();
    ASSERT_GE(rows.size(), 3U);
    // One Tab stop: the picked row.
    int stops = 0;
    for (CatalogRow* row : rows)
        stops += row->focusPolicy() != Qt::NoFocus ? 1 : 0;
    EXPECT_EQ(stops, 1);

    rows.front()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows.front(), Qt::Key_End);
    EXPECT_EQ(view.focusWidget(), rows.back());
    EXPECT_TRUE(picks.empty()) << "moving picks nothing";
    const QRect shown = rows.back()->visibleRegion().boundingRect();
    EXPECT_EQ(shown.height(), rows.back()->height()) << "the list scrolled to the last row";
    QTest::keyClick(rows.back(), Qt::Key_Up);
    EXPECT_EQ(view.focusWidget(), rows[rows.size() - 2]);
    QTest::keyClick(rows[rows.size() - 2], Qt::Key_Return);
    EXPECT_EQ(picks, std::vector<SettingsConnection>{rows[rows.size() - 2]->row().source});
}

} // namespace integration_views_test
} // namespace quillbrook
