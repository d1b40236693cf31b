/*
 * Builds one settings line from child widgets and relays the switch's signal as its own; the
 * on/off state is not kept here, so callers read it from the switch.
 */
#include "gui/design/SettingToggle.h"

#include "app/design/Palette.h"
#include "gui/design/Switch.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

SettingToggle::SettingToggle(const QString& title, std::optional<QString> detail,
                             std::optional<std::string> icon, bool isOn, QWidget* parent)
    : QWidget(parent),
      m_title(new ThemedLabel(ViewText::localized(title), ViewFonts::system(12), Palette::primary())),
      m_switch(new Switch(title, isOn)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (icon)
        row->addWidget(new SymbolView(*icon, 11, Palette::secondary(), 1.0, 16), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    // Without a detail `m_detail` stays null, so callers of `detail()` must check it.
    if (detail) {
        m_detail = new ThemedLabel(ViewText::localized(*detail), ViewFonts::system(10), Palette::secondary());
        m_detail->setWordWrap(true);
        texts->addWidget(m_detail);
    }
    // Only the texts stretch, which holds the switch at the trailing end; adding them here also
    // gives the labels, created without a parent, this widget as owner.
    row->addLayout(texts, 1);
    // Adds to the row's own spacing: 8 + 8 = 16 between texts and switch.
    row->addSpacing(8);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &Switch::toggled, this, &SettingToggle::toggled);
}

} // namespace quillbrook
