#pragma once

#include <QAbstractButton>

#include <string>

namespace quillbrook {

// The header's small icon button: one symbol in a 26 × 24 frame, in the accent colour while
// active and the secondary colour otherwise. Its label is both the accessible name and the
// tooltip.
class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 26;
    static constexpr int kHeight = 24;
    static constexpr double kSymbolSize = 11;

    explicit IconButton(QWidget* parent = nullptr);

    // `label` is a text key, looked up in the current language.
    void set(std::string symbol, const QString& label, bool active);
    const std::string& symbol() const { return m_symbol; }
    bool isActive() const { return m_active; }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_symbol;
    bool m_active = false;
    // The label as last told.
    QString m_label;
};

} // namespace quillbrook
