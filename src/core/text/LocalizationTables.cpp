#include "core/text/LocalizationTables.h"

#include "core/text/spanish/SpanishTexts.h"

namespace quillbrook {

// The tables of every language, made once from the area lists (see spanish/SpanishTexts.h).
std::shared_ptr<const LocalizationTables> bundledLocalizationTables() {
    static const std::shared_ptr<const LocalizationTables> tables = [] {
        auto made = std::make_shared<LocalizationTables>();
        StringTable& spanish = (*made)["es"];
        for (const auto area : kSpanishTextAreas)
            for (const TextPair& pair : area())
                spanish.emplace(pair.english, pair.spanish);
        return std::shared_ptr<const LocalizationTables>(std::move(made));
    }();
    return tables;
}

} // namespace quillbrook
