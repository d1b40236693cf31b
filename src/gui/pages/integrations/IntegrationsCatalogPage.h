#pragma once

#include "core/state/ConnectedProvider.h"
#include "gui/pages/PageSources.h"

#include <QWidget>

namespace quillbrook {

class CatalogView;
class ChangeBurst;

// The integrations catalogue over the model: the rows' dots from each source's connection and
// error, the pick restored from and remembered in the navigation's last integration (shared by
// both hosts), and the pane of the pick: GitHub's and Vercel's connection cards, or the
// integration's detail page in its configuration mode.
class IntegrationsCatalogPage : public QWidget {
    Q_OBJECT

public:
    explicit IntegrationsCatalogPage(PageSources& sources, QWidget* parent = nullptr);

    CatalogView* view() const { return m_view; }
    const SettingsConnection& pick() const { return m_pick; }
    void choose(const SettingsConnection& pick);
    void recompute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPane();

    PageSources& m_sources;
    SettingsConnection m_pick = SettingsConnection::github();
    CatalogView* m_view;
    ChangeBurst* m_burst;
    bool m_restored = false;
};

} // namespace quillbrook
