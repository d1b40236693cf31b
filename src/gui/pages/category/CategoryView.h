#pragma once

#include "gui/pages/category/CategoryPresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace quillbrook {

class ChoiceSet;

class ProviderTab;

// The category page's view: the row of provider tabs and, below it, the page of the provider in
// view, which the page hands in (`setContent`). It renders what it is given and forwards a press
// of a tab; tabs are kept by provider, so a redraw updates them in place.
class CategoryView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kSpacing = 10;
    static constexpr double kTabSpacing = 6;

    explicit CategoryView(QWidget* parent = nullptr);

    void render(const CategoryPresenter::View& view);
    // The page of the provider in view; the view takes ownership and deletes the one before.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The tab of a provider, or null.
    ProviderTab* tab(const ConnectedProvider& provider) const;
    int tabCount() const { return static_cast<int>(m_tabs.size()); }

    std::function<void(const ConnectedProvider&)> onPick;

private:
    QVBoxLayout* m_layout;
    QWidget* m_tabRow;
    QHBoxLayout* m_tabLayout;
    std::map<std::string, ProviderTab*> m_tabs;
    // The providers of the tabs, as drawn.
    std::vector<ConnectedProvider> m_drawn;
    // The tabs are one Tab stop, the arrows, Home and End choosing.
    ChoiceSet* m_choices;
    QWidget* m_content = nullptr;
};

} // namespace quillbrook
