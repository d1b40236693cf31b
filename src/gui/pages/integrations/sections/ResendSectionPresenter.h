#pragma once

#include "core/integrations/ResendSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The Resend section: five deliverability tiles, the sending domains as pills, the failed sends
// of the sample as rows (or a line saying there are none) and the footnote.
class ResendSectionPresenter {
public:
    struct DomainPill {
        std::string id;
        SectionPill pill;

        bool operator==(const DomainPill&) const = default;
    };

    struct View {
        std::vector<TileContent> tiles;
        std::vector<DomainPill> domains;
        std::optional<TextKey> emptyLine;
        std::vector<SectionRow> rows;
        TextKey footnote;

        bool operator==(const View&) const = default;
    };

    static View build(const ResendSnapshot& snapshot, const SectionContext& context);
    // "name · verified" in the success tone for a verified domain; otherwise the status word as
    // received ("pending" when there is none) in the warning tone.
    static SectionPill domainPill(const ResendDomain& domain);
    static SectionRow row(const ResendEmail& email);
};

} // namespace quillbrook
