#pragma once

#include <QAbstractButton>

#include <string>

namespace quillbrook {

// A symbol button of the sidebar's footer: the symbol in a 26 × 24 frame, the accent colour while
// active, the secondary colour otherwise. Its label is its tooltip and accessible name.
class SidebarButton : public QAbstractButton {
    Q_OBJECT

public:
    SidebarButton(std::string symbol, const QString& label, QWidget* parent = nullptr);

    static constexpr int kWidth = 26;
    static constexpr int kHeight = 24;

    const std::string& symbol() const { return m_symbol; }
    QString label() const { return m_label; }
    bool isActive() const { return m_active; }
    // The symbol, label (an English key, looked up when shown) and active state.
    void setState(std::string symbol, const QString& label, bool active);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyLabel();

    std::string m_symbol;
    QString m_label;
    bool m_active = false;
};

} // namespace quillbrook
