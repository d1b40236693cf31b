/*
 * Turns a Supabase snapshot into the texts, pills and rows of the section, without touching a
 * widget. The project gives the heading and its pill, an empty service list gives the note, and
 * each service becomes one row in snapshot order. The decisions compare the raw status words; the
 * readable wording is made only for display.
 */
#include "gui/pages/integrations/sections/SupabaseSectionPresenter.h"

#include "core/text/WordCase.h"
#include "gui/pages/common/ProviderStatusWord.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace quillbrook {

namespace supabase_section_presenter_detail {

// Underscores read as spaces, then every word capitalised: "ACTIVE_HEALTHY" is "Active Healthy".
std::string statusWords(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return capitalizedWords(text);
}

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    // Changes A to Z only, whatever the locale, and leaves other bytes alone, so UTF-8 text stays
    // intact. The unsigned char parameter keeps bytes above 127 from turning negative.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

} // namespace supabase_section_presenter_detail

SupabaseSectionPresenter::View SupabaseSectionPresenter::build(const SupabaseSnapshot& snapshot,
                                                               const SectionContext&) {
    View view;
    const SupabaseProject& project = snapshot.project;
    view.name = sectionText(project.name);
    view.subtitle = project.region ? sectionText(project.id) + " · " + sectionText(*project.region)
                                   : sectionText(project.id);
    view.status = statusPill(project.status);
    if (snapshot.services.empty()) {
        // Only the exact word tells a paused project from a health answer that gave nothing.
        view.note =
            project.status == "INACTIVE"
                ? TextKey{"The project is paused, so its services are not running."}
                : TextKey{"Service health was not available. The token may lack access to this project."};
    }
    // Services carry no identifier of their own: the name, numbered when it repeats.
    std::map<std::string, int> seen;
    view.rows.reserve(snapshot.services.size());
    for (const SupabaseService& service : snapshot.services) {
        // The count starts at 0 and is read before it is raised: two services named "db" get the
        // ids "db" and "db#1". The ids therefore depend on the order of the services in the
        // snapshot.
        const int occurrence = seen[service.name]++;
        SectionRow row{
            .id = occurrence == 0 ? service.name : service.name + "#" + std::to_string(occurrence),
            .icon = service.healthy ? "checkmark" : "xmark",
            .tint = service.healthy ? SectionTint::none : SectionTint::failure,
            .title = ShownText::plain(serviceName(service.name)),
        };
        // The error text is shown whatever the health flag says, so a healthy row can carry one
        // too.
        if (service.error)
            row.detail = ShownText::plain(*service.error);
        // The health flag wins over the status word: a healthy service reads "Healthy" whatever
        // its status says. The status is worded only for an unhealthy one, with "Unhealthy" when
        // there is none.
        if (service.healthy)
            row.pill = SectionPill{ShownText::key("Healthy"), Tone::success};
        else if (service.status)
            row.pill = SectionPill{
                providerStatusWord(supabase_section_presenter_detail::statusWords(*service.status)),
                Tone::failure};
        else
            row.pill = SectionPill{ShownText::key("Unhealthy"), Tone::failure};
        view.rows.push_back(std::move(row));
    }
    view.footnote =
        TextKey{"Status from the Supabase Management API. Database, auth, storage, realtime and REST "
                "are checked on every refresh."};
    return view;
}

SectionPill SupabaseSectionPresenter::statusPill(const std::optional<std::string>& status) {
    if (!status)
        return SectionPill{ShownText::key("Unknown"), Tone::warning};
    // The match is exact and on the raw word, so "active_healthy" in small letters gets the
    // warning tone, as does any status not named here. A paused project is neutral, not a failure.
    const Tone tone = *status == "ACTIVE_HEALTHY" ? Tone::success
                      : *status == "INACTIVE"     ? Tone::neutral
                                                  : Tone::warning;
    return SectionPill{
        providerStatusWord(supabase_section_presenter_detail::statusWords(sectionText(*status))), tone};
}

std::string SupabaseSectionPresenter::serviceName(std::string_view identifier) {
    static const std::array<std::pair<std::string_view, std::string_view>, 6> kNames = {{
        {"db", "Database"},
        {"rest", "REST"},
        {"auth", "Auth"},
        {"realtime", "Realtime"},
        {"storage", "Storage"},
        {"pooler", "Pooler"},
    }};
    // Lowering the identifier first lets "DB" match "db" and give "Database". An unknown one is
    // capitalised from its original spelling, not from the lowered copy.
    const std::string lower = supabase_section_presenter_detail::asciiLower(identifier);
    for (const auto& [known, name] : kNames) {
        if (lower == known)
            return std::string(name);
    }
    return capitalizedWords(identifier);
}

} // namespace quillbrook
