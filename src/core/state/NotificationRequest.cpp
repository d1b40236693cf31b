/*
 * Builds the texts and click targets of notifications, looking the wording up by its English key
 * in the requested language. The two factories fill the fields in declaration order, and
 * announcementLine flattens a finished request into one line.
 */
#include "core/state/NotificationRequest.h"

#include "core/state/Section.h"
#include "core/text/AppStrings.h"

namespace quillbrook {

NotificationRequest NotificationRequest::focusCompletion(std::string_view language) {
    return {kFocusIdentifier, AppStrings::text("Focus session complete", language),
            AppStrings::text("Take a breath. Your next step can wait a moment.", language),
            std::string(rawValue(Section::focus)), std::nullopt};
}

NotificationRequest NotificationRequest::failureSummary(const std::vector<AttentionEvent>& fresh,
                                                        const std::string& scope, const std::string& project,
                                                        std::string_view language) {
    // Reading the front of an empty list is undefined, and NotificationLedger::newEvents often
    // returns one, so callers test for that first.
    const AttentionEvent& first = fresh.front();
    const std::string body =
        fresh.size() == 1 ? AppStrings::text("Open Quillbrook to inspect the latest result.", language)
                          : AppStrings::format("%lld recent failures. Open Quillbrook to inspect them.",
                                               {FormatArgument(fresh.size())}, language);
    // The event title serves as a lookup key here, while its section passes through unchanged.
    return {scope + ":" + first.id, AppStrings::text(first.title, language), body, first.section, project};
}

std::string NotificationRequest::announcementLine() const {
    // With both parts empty this returns the empty body, so the result is an empty string without
    // a separator.
    if (title.empty())
        return body;
    if (body.empty())
        return title;
    return title + " \u00b7 " + body;
}

} // namespace quillbrook
