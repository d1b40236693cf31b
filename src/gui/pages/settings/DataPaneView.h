#pragma once

// moc cannot read the C++20 of the text headers these bring in; it needs none of them.
#ifndef Q_MOC_RUN
#include "gui/pages/settings/DataPanePresenter.h"
#endif

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class Footnote;
class ThemedLabel;

// The Data pane: export and import of the workspace file, the erase (confirmed by the screen),
// the outcome of the last of them, the privacy footnote and the version line.
class DataPaneView : public QWidget {
    Q_OBJECT

public:
    // `updates` is the software-update block shown under the group; it may be null.
    explicit DataPaneView(QWidget* updates = nullptr, QWidget* parent = nullptr);
    void render(const DataPanePresenter::View& view);

    std::function<void()> onExport;
    std::function<void()> onImport;
    std::function<void()> onErase;
    // Each time the pane is shown (the panel opened again over it).
    std::function<void()> onShown;

    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* eraseButton() const { return m_erase; }
    Footnote* outcome() const { return m_outcome; }
    ThemedLabel* versionLine() const { return m_version; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_export;
    QPushButton* m_import;
    QPushButton* m_erase;
    Footnote* m_outcome;
    Footnote* m_privacy;
    ThemedLabel* m_version;
};

} // namespace quillbrook
