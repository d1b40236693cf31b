#pragma once

#include "gui/pages/PageSources.h"
#include "gui/pages/overview/OverviewVerdictPresenter.h"

namespace quillbrook {

// The overview verdict's state, read from the page sources: GitHub's and Vercel's snapshots and
// errors, the connected integrations' data and errors, staleness, the refresh setting, the
// language's locale and the user's time zone.
OverviewVerdictPresenter::State overviewVerdictState(PageSources& sources);

} // namespace quillbrook
