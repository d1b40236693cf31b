// The data sections of DataFast, Linear, Supabase, Sentry, Resend, Claude Code usage and GitLab,
// each with realistic data (and one record of markup, which must show as typed).

#include "gui/pages/integrations/sections/AgentsSectionView.h"
#include "gui/pages/integrations/sections/DataFastSectionView.h"
#include "gui/pages/integrations/sections/GitLabSectionView.h"
#include "gui/pages/integrations/sections/LinearSectionView.h"
#include "gui/pages/integrations/sections/ResendSectionView.h"
#include "gui/pages/integrations/sections/SectionFixtures.h"
#include "gui/pages/integrations/sections/SentrySectionView.h"
#include "gui/pages/integrations/sections/SupabaseSectionView.h"

#include "support/Gallery.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillbrook {
namespace integration_sections_gallery_test {

using test::Gallery;

const QString kArea = QStringLiteral("integrations");

template <typename View>
void renderSection(const char* name, const IntegrationData& data,
                   const std::function<void(SectionContext&)>& adjust = {}) {
    Gallery::render(kArea, QString::fromUtf8(name), [&data, &adjust](QWidget& sheet) {
        auto* section = new View;
        SectionContext context = section_fixtures::context(AppStrings::languageCode());
        if (adjust)
            adjust(context);
        section->showData(data, context);
        Gallery::columnOf(sheet)->addWidget(section);
    });
}

TEST(IntegrationSectionsGalleryTest, DataFast) {
    renderSection<DataFastSectionView>("datafast", IntegrationData(section_fixtures::datafast()));
    // A token that sees several websites, the one read named and hosted at the lengths real
    // accounts carry, over a window whose dates take two digits: the heading stays inside the
    // panel at every size.
    DataFastSnapshot autumn = section_fixtures::datafast();
    autumn.websiteID = "6650f1d4";
    autumn.start = dateFromUnixSeconds(1'697'328'000.0); // 2023-10-15
    autumn.end = dateFromUnixSeconds(1'699'920'000.0);   // 2023-11-14
    renderSection<DataFastSectionView>(
        "datafast-several-websites", IntegrationData(autumn), [](SectionContext& context) {
            context.datafastSites = {
                DataFastWebsite{.id = "6650f1c2",
                                .name = "Acme Storefront",
                                .domain = "shop.acmestorefront.com",
                                .trackingId = std::nullopt},
                DataFastWebsite{.id = "6650f1d4",
                                .name = "Acme Developer Documentation and Integration Guides for Teams",
                                .domain = "developer-documentation.integration-guides.acme-examples.com",
                                .trackingId = std::nullopt},
                DataFastWebsite{.id = "6650f1c9",
                                .name = std::nullopt,
                                .domain = "docs.acme.dev",
                                .trackingId = std::nullopt},
            };
            context.datafastWebsiteID = "6650f1d4";
        });
}

TEST(IntegrationSectionsGalleryTest, Linear) {
    renderSection<LinearSectionView>("linear", IntegrationData(section_fixtures::linear()));
    renderSection<LinearSectionView>("linear-empty", IntegrationData(LinearSnapshot{}));
}

TEST(IntegrationSectionsGalleryTest, Supabase) {
    renderSection<SupabaseSectionView>("supabase", IntegrationData(section_fixtures::supabase()));
    SupabaseSnapshot paused = section_fixtures::supabase();
    paused.project.status = "INACTIVE";
    paused.services.clear();
    renderSection<SupabaseSectionView>("supabase-paused", IntegrationData(paused));
}

TEST(IntegrationSectionsGalleryTest, Sentry) {
    renderSection<SentrySectionView>("sentry", IntegrationData(section_fixtures::sentry()));
    renderSection<SentrySectionView>("sentry-empty", IntegrationData(SentrySnapshot{}));
}

TEST(IntegrationSectionsGalleryTest, Resend) {
    renderSection<ResendSectionView>("resend", IntegrationData(section_fixtures::resend()));
}

TEST(IntegrationSectionsGalleryTest, ClaudeCodeUsage) {
    renderSection<AgentsSectionView>("agents", IntegrationData(section_fixtures::agents()));
    renderSection<AgentsSectionView>("agents-empty", IntegrationData(AgentMetricsSnapshot{}));
}

TEST(IntegrationSectionsGalleryTest, GitLab) {
    renderSection<GitLabSectionView>("gitlab", IntegrationData(section_fixtures::gitlab()));
    renderSection<GitLabSectionView>("gitlab-empty", IntegrationData(GitLabSnapshot{}));
}

} // namespace integration_sections_gallery_test
} // namespace quillbrook
