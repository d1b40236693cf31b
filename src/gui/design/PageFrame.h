#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace quillbrook {

// The frame every page sits in: vertical scrolling (never horizontal: content takes the frame's
// width), the page padding, and lengths that follow the panel size (`Metrics`). `applyScale`
// lays the padding out again after the panel size changed.
class PageFrame : public QScrollArea {
    Q_OBJECT

public:
    static constexpr double kPadding = 14;
    static constexpr double kSpacing = 12;

    explicit PageFrame(QWidget* parent = nullptr);

    // The page's content; the frame takes ownership and replaces what it held.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The column the content sits in, for pages that stack their parts here directly.
    QVBoxLayout* column() const { return m_column; }
    void applyScale();

private:
    QWidget* m_body;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
};

} // namespace quillbrook
