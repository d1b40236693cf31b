// The integrations catalogue, the detail frame in its three bodies, the connect form and the
// Stripe section, with realistic data.

#include "core/integrations/DataFastWebsite.h"
#include "core/integrations/IntegrationError.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"

#include "support/Gallery.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace quillbrook {
namespace integrations_gallery_test {

using test::Gallery;

const QString kArea = QStringLiteral("integrations");
const Date kNow = dateFromUnixSeconds(1'772'409'600.0);

StripeSnapshot storefrontStripe() {
    StripeSnapshot snapshot;
    snapshot.end = kNow;
    snapshot.start = kNow - Seconds(30 * 86400.0);
    snapshot.totals = {{"EUR", 1'284'500, -24'900, 41'230, 1'218'370, 212},
                       {"USD", 3'912'000, -58'000, 116'480, 3'737'520, 431}};
    snapshot.recurring = std::vector<RecurringRevenue>{{"EUR", 289'000, 58}, {"USD", 1'045'500, 163}};
    snapshot.newCustomers = 74;
    for (const char* currency : {"EUR", "USD"}) {
        const bool usd = std::string(currency) == "USD";
        for (int day = 0; day < 30; ++day) {
            const Date date = snapshot.start + Seconds(day * 86400.0);
            const std::int64_t net =
                (usd ? 120'000 : 40'000) + ((day * 7919) % 9 - 3) * (usd ? 14'000 : 5'000);
            snapshot.daily.push_back({date, currency, day == 11 ? -(usd ? 21'000 : 8'500) : net});
            snapshot.recurringHistory.push_back({date, currency,
                                                 (usd ? 980'000 : 262'000) + day * (usd ? 2'200 : 900),
                                                 (usd ? 150 : 52) + day / 5});
        }
    }
    snapshot.testMode = false;
    snapshot.fetchedAt = kNow - Seconds(240);
    return snapshot;
}

SectionContext contextFor(const std::string& language) {
    return SectionContext{language, language, kNow, {}, {}};
}

std::string galleryLanguage() {
    return AppStrings::languageCode();
}

TEST(IntegrationsGalleryTest, StripeSection) {
    Gallery::render(kArea, QStringLiteral("stripe"), [](QWidget& sheet) {
        auto* section = new StripeSectionView;
        section->showData(IntegrationData(storefrontStripe()), contextFor(galleryLanguage()));
        Gallery::columnOf(sheet)->addWidget(section);
    });
}

TEST(IntegrationsGalleryTest, StripeWithoutPermissionsInTestMode) {
    Gallery::render(kArea, QStringLiteral("stripe-restricted"), [](QWidget& sheet) {
        StripeSnapshot snapshot = storefrontStripe();
        snapshot.totals.erase(snapshot.totals.begin());
        snapshot.recurring.reset();
        snapshot.newCustomers.reset();
        snapshot.testMode = true;
        auto* section = new StripeSectionView;
        section->showData(IntegrationData(snapshot), contextFor(galleryLanguage()));
        Gallery::columnOf(sheet)->addWidget(section);
        auto* empty = new StripeSectionView;
        snapshot.totals.clear();
        empty->showData(IntegrationData(snapshot), contextFor(galleryLanguage()));
        Gallery::columnOf(sheet)->addWidget(empty);
    });
}

IntegrationDetailPresenter::State detailState(IntegrationKind kind) {
    IntegrationDetailPresenter::State state;
    state.kind = kind;
    state.connected = true;
    state.now = kNow;
    state.fetchedAt = kNow - Seconds(240);
    state.categorySectionTitle = "Payments";
    state.language = galleryLanguage();
    state.locale = state.language;
    return state;
}

TEST(IntegrationsGalleryTest, DetailPageWithData) {
    Gallery::render(kArea, QStringLiteral("detail-stripe"), [](QWidget& sheet) {
        auto* view = new IntegrationDetailView(IntegrationKind::stripe, nullptr, {});
        IntegrationDetailPresenter::State state = detailState(IntegrationKind::stripe);
        state.fetchedAt = kNow - Seconds(900);
        state.loading = true;
        view->render(IntegrationDetailPresenter::present(state));
        view->showData(IntegrationData(storefrontStripe()), contextFor(state.language));
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

TEST(IntegrationsGalleryTest, DetailPageConfiguration) {
    for (const bool failing : {false, true}) {
        Gallery::render(
            kArea,
            failing ? QStringLiteral("detail-configuration-error") : QStringLiteral("detail-configuration"),
            [failing](QWidget& sheet) {
                auto* view = new IntegrationDetailView(IntegrationKind::sentry, nullptr, {});
                IntegrationDetailPresenter::State state = detailState(IntegrationKind::sentry);
                state.configurationOnly = true;
                state.categorySectionTitle = "Monitoring";
                state.maskedKey = "sntryu_••••7f3a";
                state.savedScope = failing ? "" : "acme/storefront-web";
                if (failing) {
                    // Another key was tried and refused: the stored connection stays, and is not
                    // verified.
                    state.error =
                        "Access was denied. Check the key and its read permissions, then reconnect.";
                    ConnectionChecks checks = integrationConnectionChecks();
                    checks[0].state = ConnectionCheck::State::passed;
                    checks[1].state = ConnectionCheck::State::failed;
                    checks[1].detail = state.error;
                    state.checks = checks;
                }
                view->render(IntegrationDetailPresenter::present(state));
                Gallery::columnOf(sheet)->addWidget(view);
            });
    }
}

// A saved scope longer than any pane is wide gives way in the middle; the key, the status and
// the actions stay in reach.
TEST(IntegrationsGalleryTest, DetailPageConfigurationWithALongScope) {
    Gallery::render(kArea, QStringLiteral("detail-configuration-long-scope"), [](QWidget& sheet) {
        auto* view = new IntegrationDetailView(IntegrationKind::gitlab, nullptr, {});
        IntegrationDetailPresenter::State state = detailState(IntegrationKind::gitlab);
        state.configurationOnly = true;
        state.categorySectionTitle = "GitHub";
        state.maskedKey = "glpat-••••R4tW";
        state.savedScope =
            "acme-platform-group/commerce/storefront/services/checkout-web-application-frontend";
        view->render(IntegrationDetailPresenter::present(state));
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

TEST(IntegrationsGalleryTest, DetailPageWithTheConnectForm) {
    Gallery::render(kArea, QStringLiteral("detail-form"), [](QWidget& sheet) {
        const std::string key = "glpat-Xk29vQ7mLpR4tWz8aB1c";
        const std::string scope = "acme-platform/storefront-web-application";
        auto* form = new IntegrationConnectFormView(IntegrationKind::gitlab, false, {});
        form->setTyped(key, scope);
        form->setFootnote(ConnectFormControls::draftHoldNote());
        ConnectionChecks checks = integrationConnectionChecks();
        checks[0].state = ConnectionCheck::State::passed;
        checks[1].state = ConnectionCheck::State::failed;
        checks[1].detail = "Access was denied. Check the key and its read permissions, then reconnect.";
        form->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::gitlab, key, scope, false, false, checks}));
        auto* view = new IntegrationDetailView(IntegrationKind::gitlab, form, {});
        IntegrationDetailPresenter::State state = detailState(IntegrationKind::gitlab);
        state.connected = false;
        state.fetchedAt.reset();
        state.error = "Access was denied. Check the key and its read permissions, then reconnect.";
        view->render(IntegrationDetailPresenter::present(state));
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

// A DataFast account token that sees several websites, the website left empty: the checklist and
// the page's notice list them in one sentence, a long name cut, a Hebrew name in its own
// direction and a name that opens a right-to-left override kept from turning the sentence around.
TEST(IntegrationsGalleryTest, DetailPageWithAWebsiteChoice) {
    Gallery::render(kArea, QStringLiteral("detail-form-website-choice"), [](QWidget& sheet) {
        const std::string key = "dft_8KpQ2mX7vLr4Zq9LmN0p";
        const std::vector<DataFastWebsite> sites = {
            {"66f1c2a9b3e4d5f6a7b8c9d0", std::string("Acme Storefront"), std::string("shop.acme.dev"),
             std::nullopt},
            {"670a1b2c3d4e5f6a7b8c9d1f",
             std::string("Acme Storefront Customer Support Knowledge Base and Help Centre"), std::nullopt,
             std::nullopt},
            {"670a1b2c3d4e5f6a7b8c9d2a",
             std::string("\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd"), std::nullopt,
             std::nullopt},
            {"670a1b2c3d4e5f6a7b8c9d3b", std::nullopt, std::string("\u202Egnp.exe.acme.dev"), std::nullopt},
        };
        std::vector<std::string> labels;
        for (const DataFastWebsite& site : sites)
            labels.push_back(site.label());
        const std::string choice = IntegrationError::websiteChoice(labels).errorDescription();
        auto* form = new IntegrationConnectFormView(IntegrationKind::datafast, false, {});
        form->setTyped(key, "");
        form->setFootnote(ConnectFormControls::draftHoldNote());
        ConnectionChecks checks = integrationConnectionChecks();
        checks[0].state = ConnectionCheck::State::passed;
        checks[1].state = ConnectionCheck::State::failed;
        checks[1].detail = AppStrings::text(choice, galleryLanguage());
        form->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::datafast, key, "", false, false, checks}));
        auto* view = new IntegrationDetailView(IntegrationKind::datafast, form, {});
        IntegrationDetailPresenter::State state = detailState(IntegrationKind::datafast);
        state.connected = false;
        state.fetchedAt.reset();
        state.error = choice;
        view->render(IntegrationDetailPresenter::present(state));
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

// A DataFast website the token lists but may not read: the failure, the website it was for and
// the token's other websites to choose from.
TEST(IntegrationsGalleryTest, DetailPageWithAWebsiteThatCannotBeRead) {
    Gallery::render(kArea, QStringLiteral("detail-datafast-website-failed"), [](QWidget& sheet) {
        auto* view = new IntegrationDetailView(IntegrationKind::datafast, nullptr, {});
        IntegrationDetailPresenter::State state = detailState(IntegrationKind::datafast);
        state.fetchedAt.reset();
        state.websiteChoices = 3;
        state.error = "Access was denied. Check the key and its read permissions, then reconnect.";
        view->render(IntegrationDetailPresenter::present(state));
        SectionContext context = contextFor(galleryLanguage());
        context.datafastSites = {
            {"66f1c2a9b3e4d5f6a7b8c9d0", std::string("Acme Storefront"), std::string("shop.acme.dev"),
             std::nullopt},
            {"670a1b2c3d4e5f6a7b8c9d1f", std::string("Acme Help Centre"), std::string("help.acme.dev"),
             std::nullopt},
            {"670a1b2c3d4e5f6a7b8c9d2a", std::nullopt, std::string("docs.acme.dev"), std::nullopt},
        };
        context.datafastWebsiteID = "670a1b2c3d4e5f6a7b8c9d1f";
        view->showChoice(context, true);
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

TEST(IntegrationsGalleryTest, ConnectForm) {
    Gallery::render(kArea, QStringLiteral("connect-form"), [](QWidget& sheet) {
        auto* gitlab = new IntegrationConnectFormView(IntegrationKind::gitlab, false, {});
        gitlab->setTyped("glpat-", "");
        gitlab->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::gitlab, "glpat-", "", false, false, {}}));
        Gallery::columnOf(sheet)->addWidget(gitlab);

        ConnectionChecks checks = integrationConnectionChecks();
        checks[0].state = ConnectionCheck::State::passed;
        checks[1].state = ConnectionCheck::State::failed;
        checks[1].detail = "Access was denied. Check the key and its read permissions, then reconnect.";
        const std::string key = "rk_live_51Hx0000000000000000000000";
        auto* stripe = new IntegrationConnectFormView(IntegrationKind::stripe, false, {});
        stripe->setTyped(key, "");
        stripe->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::stripe, key, "", false, true, checks}));
        Gallery::columnOf(sheet)->addWidget(stripe);

        // A connection whose key the keyring is still removing.
        auto* resend = new IntegrationConnectFormView(IntegrationKind::resend, false, {});
        resend->render(IntegrationConnectFormPresenter::present(
            {IntegrationKind::resend, "", "", false, true, std::nullopt, true}));
        Gallery::columnOf(sheet)->addWidget(resend);
    });
}

TEST(IntegrationsGalleryTest, Catalogue) {
    Gallery::render(kArea, QStringLiteral("catalogue"), [](QWidget& sheet) {
        CatalogPresenter::State state;
        state.github = {true, false};
        state.vercel = {true, true};
        state.kinds[static_cast<std::size_t>(IntegrationKind::stripe)] = {true, false};
        state.kinds[static_cast<std::size_t>(IntegrationKind::sentry)] = {true, true};
        state.kinds[static_cast<std::size_t>(IntegrationKind::linear)] = {false, true};
        state.pick = SettingsConnection::of(IntegrationKind::stripe);
        auto* view = new CatalogView({});
        view->render(CatalogPresenter::present(state));
        auto* pane = new IntegrationDetailView(IntegrationKind::stripe, nullptr, {});
        IntegrationDetailPresenter::State detail = detailState(IntegrationKind::stripe);
        detail.configurationOnly = true;
        detail.maskedKey = "rk_live_••••9c21";
        pane->render(IntegrationDetailPresenter::present(detail));
        view->setPane(pane);
        Gallery::columnOf(sheet)->addWidget(view);
    });
}

} // namespace integrations_gallery_test
} // namespace quillbrook
