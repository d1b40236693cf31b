#pragma once

#include <QWidget>

class QLineEdit;

namespace quillbrook {

class FormattingBar;
class IconButton;
class RichTextEditor;
struct RichTextHost;
class ThemedLabel;

// The frame of a note's editor: the formatting bar over the rich-text editor, on the field
// colour with a rounded outline, and the find row Ctrl+F opens under the bar. The frame makes
// its editor the host's, so the bar acts on it. Escape in the find row closes the row, not the
// panel.
class NoteEditorFrame : public QWidget {
    Q_OBJECT
public:
    // `label` is the accessible name, a text key.
    NoteEditorFrame(RichTextHost& host, const QString& label, QWidget* parent = nullptr);

    RichTextEditor& editor() const { return *m_editor; }
    FormattingBar& bar() const { return *m_bar; }
    bool isFindOpen() const;
    void openFind();
    void closeFind();
    QLineEdit& findField() const { return *m_findField; }
    // Selects the next (or previous) match of the find text, wrapping around; false when none,
    // and the row then says so (to a screen reader too where `told`: a key or button asked).
    bool findNext(bool backward = false, bool told = false);
    // The row's "No matches", shown while the find text has none.
    QWidget& findOutcome() const;
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_label;
    RichTextHost& m_host;
    FormattingBar* m_bar = nullptr;
    RichTextEditor* m_editor = nullptr;
    QWidget* m_findRow = nullptr;
    QLineEdit* m_findField = nullptr;
    ThemedLabel* m_findOutcome = nullptr;
    IconButton* m_previous = nullptr;
    IconButton* m_next = nullptr;
    IconButton* m_close = nullptr;
};

} // namespace quillbrook
