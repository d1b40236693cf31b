/*
 * Draws the tab row and hosts the content widget below it. render reconciles the kept tabs with
 * the new list in three steps: create or update, delete what is gone, then rebuild the choice
 * list. Clicks and keyboard choices both end in onPick, and nothing is marked as chosen here until
 * the next render says so.
 */
#include "gui/pages/category/CategoryView.h"

#include "app/design/Metrics.h"
#include "gui/design/ChoiceSet.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/category/ProviderTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <set>
#include <vector>

namespace quillbrook {

CategoryView::CategoryView(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_tabRow(new QWidget),
      m_tabLayout(new QHBoxLayout(m_tabRow)),
      m_choices(new ChoiceSet(m_tabRow, QStringLiteral("Services"), [this](std::size_t index) {
          // The index counts tabs in drawn order, which m_drawn mirrors, so it is checked against
          // that list before use.
          if (index < m_drawn.size() && onPick)
              onPick(m_drawn[index]);
      })) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(std::lround(Metrics::scaled(kSpacing))));
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(static_cast<int>(std::lround(Metrics::scaled(kTabSpacing))));
    m_tabLayout->addStretch(1);
    m_layout->addWidget(m_tabRow);
    m_tabRow->hide();
}

ProviderTab* CategoryView::tab(const ConnectedProvider& provider) const {
    const auto it = m_tabs.find(std::string(providerID(provider)));
    return it == m_tabs.end() ? nullptr : it->second;
}

void CategoryView::render(const CategoryPresenter::View& view) {
    std::set<std::string> shown;
    int index = 0;
    for (const CategoryPresenter::TabView& entry : view.tabs) {
        const std::string id(providerID(entry.provider));
        shown.insert(id);
        // A reference into the map, so assigning the new tab below also stores it. The brand is
        // fixed at creation, while title and selection are refreshed on each render.
        ProviderTab*& tab = m_tabs[id];
        if (!tab) {
            tab = new ProviderTab(entry.brand, ViewText::of(entry.title), m_tabRow);
            // Copied for the click handler, which outlives the view passed to this call.
            const ConnectedProvider provider = entry.provider;
            connect(tab, &QAbstractButton::clicked, this, [this, provider] {
                if (onPick)
                    onPick(provider);
            });
        }
        tab->setTitle(ViewText::of(entry.title));
        tab->setCurrent(entry.selected);
        // Keep the presenter's order; the stretch stays last.
        if (m_tabLayout->indexOf(tab) != index) {
            // For a new tab indexOf gives -1, so it is inserted too. Going from A, B, C to C, A
            // moves C to 0, which leaves A at 1 already; B is deleted below.
            m_tabLayout->removeWidget(tab);
            m_tabLayout->insertWidget(index, tab);
        }
        ++index;
    }
    for (auto it = m_tabs.begin(); it != m_tabs.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        // Deleting the widget also takes it out of the layout, so only the map entry is left to
        // erase.
        delete it->second;
        it = m_tabs.erase(it);
    }
    m_tabRow->setVisible(!view.tabs.empty());
    std::vector<QWidget*> drawn;
    // Rebuilt in the same order as drawn, since the callback of m_choices looks providers up by
    // position.
    m_drawn.clear();
    QWidget* chosen = nullptr;
    for (const CategoryPresenter::TabView& entry : view.tabs) {
        ProviderTab* made = tab(entry.provider);
        drawn.push_back(made);
        m_drawn.push_back(entry.provider);
        if (entry.selected)
            chosen = made;
    }
    m_choices->setChoices(drawn);
    m_choices->setChosen(chosen);
    ReadingOrder::settle(this);
}

void CategoryView::setContent(QWidget* content) {
    // Handing in the current widget again must not reach the delete below, which would destroy the
    // very page being set.
    if (m_content == content)
        return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        delete m_content;
    }
    m_content = content;
    if (m_content) {
        // The stretch of 1 gives the content the height the tab row leaves over.
        m_layout->addWidget(m_content, 1);
        ReadingOrder::settle(this);
    }
}

} // namespace quillbrook
