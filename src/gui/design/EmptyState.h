#pragma once

#include <QWidget>

#include <string>

namespace quillbrook {

class SymbolView;
class ThemedLabel;

// A centred placeholder for a list with nothing in it: an icon, a title and a wrapped detail.
class EmptyState : public QWidget {
    Q_OBJECT

public:
    // `title` and `detail` are text keys.
    EmptyState(std::string icon, const QString& title, const QString& detail, QWidget* parent = nullptr);

    ThemedLabel* title() const { return m_title; }
    ThemedLabel* detail() const { return m_detail; }

private:
    ThemedLabel* m_title;
    ThemedLabel* m_detail;
};

} // namespace quillbrook
