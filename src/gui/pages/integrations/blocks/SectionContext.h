#pragma once

#include "core/base/Date.h"
#include "core/integrations/DataFastWebsite.h"
#include "core/text/LocaleFormats.h"

#include <string>
#include <vector>

namespace quillbrook {

// What every integration section builder reads besides its snapshot: the model's locale (every
// number, amount and date), its language (texts composed with AppStrings), its clock, and the
// DataFast websites the account lists with the one the project chose. A plain value, copied into
// each build, so builders stay pure functions.
struct SectionContext {
    std::string locale = "en";
    std::string language = "en";
    Date now;
    std::vector<DataFastWebsite> datafastSites;
    std::string datafastWebsiteID;
};

// The three date forms the sections share, in the context's locale.
// A date and time of the UTC clock: "6/3/24, 2:05 PM".
inline std::string utc(Date date, const SectionContext& context) {
    return formatUtcDateTime(date, context.locale);
}
// How long ago, against the model's clock (not the time of drawing): "5 min. ago", "yesterday".
inline std::string relativeDate(Date date, const SectionContext& context) {
    return formatRelativeDateShort(date, context.now, context.locale);
}
// The UTC day as "3 Jun" / "Jun 3", as the locale orders day and month.
inline std::string dayTitle(Date date, const SectionContext& context) {
    return formatUtcDayTitle(date, context.locale);
}

} // namespace quillbrook
