#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillbrook {

class Notice;

// What the open panel shows instead of the workspace when the workspace file cannot be read: the
// storage error, a button that restores the local backup (disabled without one) and a caption
// saying the original file is kept.
class RecoveryNotice : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPadding = 20;
    static constexpr int kSpacing = 12;

    explicit RecoveryNotice(QWidget* parent = nullptr);

    void render(const QString& message, bool canRestore);

    Notice* notice() const { return m_notice; }
    QPushButton* restore() const { return m_restore; }

    std::function<void()> onRestore;

private:
    Notice* m_notice = nullptr;
    QPushButton* m_restore;
    QString m_message;
};

} // namespace quillbrook
