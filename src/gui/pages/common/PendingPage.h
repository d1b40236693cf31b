#pragma once

#include "core/text/TextKey.h"

class QWidget;

namespace quillbrook {

// What a page shows where the part it embeds is not built: the part's name, centred and muted.
QWidget* createPendingPage(const ShownText& title, QWidget* parent = nullptr);

} // namespace quillbrook
