#pragma once

#include "gui/pages/github/GitHubPagePresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QVBoxLayout;

namespace quillbrook {

// The rows of one list of provider items, kept by the record's identity: a refresh replaces only
// the rows whose content changed and moves the others, so hover and scroll stay. Every row but the
// first has a divider above it. Rows open their link through `open`.
class ProviderRowList : public QWidget {
    Q_OBJECT

public:
    explicit ProviderRowList(QWidget* parent = nullptr);

    void render(const std::vector<GitHubPagePresenter::Row>& rows);
    std::function<void(const std::string& link)> open;

    // The row widget of a record, or null.
    QWidget* row(std::int64_t id) const;
    std::size_t count() const { return m_slots.size(); }

private:
    struct Slot {
        QWidget* container;
        QWidget* divider;
        QWidget* row;
        GitHubPagePresenter::Row content;
    };
    QWidget* makeRow(const GitHubPagePresenter::Row& row);

    QVBoxLayout* m_layout;
    std::map<std::int64_t, Slot> m_slots;
};

} // namespace quillbrook
