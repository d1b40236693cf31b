#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/SectionParts.h"
#endif

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QVBoxLayout;

namespace quillbrook {

class RowDivider;
class TileRow;

// A list of provider rows with a divider before every row but the first. Rows are kept by
// their identity: a refresh that leaves a row unchanged keeps its widget (and its hover), and
// only rows that changed or are new are built again. A row with a link opens it through
// `open`, read when the row is clicked.
class SectionRowList : public QWidget {
    Q_OBJECT

public:
    using Open = std::function<void(const std::string& url)>;

    explicit SectionRowList(Open open, QWidget* parent = nullptr);

    void render(const std::vector<SectionRow>& rows);

    // The row widgets in the order shown.
    std::vector<TileRow*> rows() const;
    std::size_t dividerCount() const;

private:
    struct Shown {
        SectionRow row;
        TileRow* widget = nullptr;
    };

    TileRow* build(const SectionRow& row);

    Open m_open;
    QVBoxLayout* m_layout;
    std::vector<std::string> m_order;
    std::map<std::string, Shown> m_rows;
    std::vector<RowDivider*> m_dividers;
};

} // namespace quillbrook
