#pragma once

#include <QLayout>

#include <vector>

namespace quillbrook {

// Items side by side, leading-aligned and centred on their line (at its top, for an item aligned to
// the top with `setAlignment`), as long as the width holds them;
// an item that does not fit on the line starts the next one. Its least width is that of its widest
// item, so a row of buttons in a narrow host goes one under the other rather than past the edge.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(int spacing, QWidget* parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The least width of `layout` with every wrapping row in it kept on one line: what a host that
    // places columns side by side asks for before it puts them there.
    static int unwrappedWidth(const QLayout& layout);

private:
    // Places the items in `rect` (only measures when `apply` is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    std::vector<QLayoutItem*> m_items;
};

} // namespace quillbrook
