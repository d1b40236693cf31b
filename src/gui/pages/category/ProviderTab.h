#pragma once

#include "gui/design/Brand.h"

#include <QAbstractButton>

namespace quillbrook {

class BrandIcon;

// One provider tab of a category page: the provider's mark and name in a capsule, tinted with the
// accent while it is the provider in view. Its name is the provider's own, drawn as plain text.
class ProviderTab : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double kHeight = 26;
    static constexpr double kHorizontalInset = 10;
    static constexpr double kSpacing = 6;
    static constexpr double kMarkSize = 16;
    static constexpr double kFontSize = 11;

    ProviderTab(Brand brand, const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFont();

    BrandIcon* m_mark;
    QString m_title;
    bool m_current = false;
};

} // namespace quillbrook
