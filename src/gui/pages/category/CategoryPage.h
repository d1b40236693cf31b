#pragma once

#include "gui/pages/PageSources.h"
#include "gui/pages/category/CategoryPresenter.h"

#include <QWidget>

#include <optional>

namespace quillbrook {

class ChangeBurst;
class CategoryView;

// The page of a category section (GitHub, Deploys, Monitoring, Infrastructure, Payments, Issues,
// AI agents): builds the presenter's state from the navigation and projects facets, renders it
// once per burst of changes, builds the page of the provider in view when it changes, and turns a
// press of a provider tab into the pick it stands for. One page serves every category section;
// the pick is forgotten when the selected project changes, and the model drops the request.
class CategoryPage : public QWidget {
    Q_OBJECT

public:
    CategoryPage(PageSources& sources, QWidget* parent = nullptr);

    CategoryView* view() const { return m_view; }
    const CategoryPresenter::View& shown() const { return m_shown; }
    // Recomputes now (tests; the page otherwise waits for the end of the burst).
    void flush();

private:
    CategoryPresenter::State state() const;
    void recompute();
    void pick(const ConnectedProvider& provider);
    QWidget* buildContent(const CategoryPresenter::Content& content);

    PageSources& m_sources;
    CategoryView* m_view;
    ChangeBurst* m_burst;
    std::optional<ConnectedProvider> m_selected;
    Uuid m_project;
    CategoryPresenter::View m_shown;
    bool m_hasContent = false;
};

QWidget* createCategoryPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
