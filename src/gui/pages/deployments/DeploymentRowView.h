#pragma once

#include "gui/pages/deployments/DeploymentsPresenter.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillbrook {

class RowDivider;
class TileRow;

// One deployment of the list, with the divider above it. It keeps its place in the list while its
// deployment stays; only a row whose text changed is redrawn, so hover survives a refresh.
class DeploymentRowView : public QWidget {
    Q_OBJECT
public:
    DeploymentRowView(std::function<void(const std::string&)> open, QWidget* parent = nullptr);

    // Redraws only when the row differs from the one shown.
    void set(const DeploymentsPresenter::Row& row);
    void setFirst(bool first);

    const DeploymentsPresenter::Row& row() const { return m_row; }
    TileRow* tile() const { return m_tile; }
    // How many times the row was drawn anew (tests of the in-place refresh).
    int builds() const { return m_builds; }

private:
    std::function<void(const std::string&)> m_open;
    DeploymentsPresenter::Row m_row;
    QVBoxLayout* m_layout;
    RowDivider* m_divider;
    TileRow* m_tile = nullptr;
    int m_builds = 0;
};

} // namespace quillbrook
