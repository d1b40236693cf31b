/*
 * Reads three global settings into one value; the initialisers must follow ViewLook's field order.
 */
#include "gui/design/ViewLook.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/text/AppStrings.h"

namespace quillbrook {

ViewLook ViewLook::current() {
    return {AppStrings::languageCode(), Metrics::scale(), Palette::accentChoice()};
}

} // namespace quillbrook
