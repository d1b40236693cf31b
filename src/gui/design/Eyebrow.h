#pragma once

#include <QWidget>

#include <string>

namespace quillbrook {

class SymbolView;
class ThemedLabel;

// A section label: a small secondary icon, then the title in 12 semibold.
class Eyebrow : public QWidget {
    Q_OBJECT

public:
    // `label` is a text key.
    Eyebrow(const QString& label, std::string icon, QWidget* parent = nullptr);

    ThemedLabel* title() const { return m_title; }
    SymbolView* icon() const { return m_icon; }

private:
    SymbolView* m_icon;
    ThemedLabel* m_title;
};

} // namespace quillbrook
