#pragma once

#include <QWidget>

#include <initializer_list>
#include <optional>

class QLineEdit;

namespace quillbrook {

class FieldWell;
class SymbolView;
class ThemedLabel;

// A labelled text field that shows, once something is typed, whether its text has a problem: a
// mark beside the label, a warning outline and the problem under the field. A field whose empty
// text is itself the problem (a required project) shows it also while empty, once the user has
// edited the field or left it. A secure field hides what is typed (keys) and never lets it be
// copied out. A prompt too long for the field's width shows whole, wrapped under the empty field,
// rather than cut with an ellipsis inside it; a long label wraps.
class ValidatedField : public QWidget {
    Q_OBJECT

public:
    // `label` and `prompt` are text keys.
    ValidatedField(const QString& label, const QString& prompt, bool secure, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The form rule's verdict on the current text, or nothing when it is fine.
    void setProblem(std::optional<QString> problem);
    const std::optional<QString>& problem() const { return m_problem; }
    // Shows the problem also while nothing is typed, once the user has edited the field or left
    // it (off by default). The problem's room under the field is then kept from the start, so
    // the fields below never move under the pointer when it comes or goes.
    void setProblemWhileEmpty(bool shown);
    // Whether the user has edited the field or left it.
    bool isTouched() const { return m_touched; }
    // A form refusing what was submitted (Return, or its button): tells a screen reader the first
    // problem shown among `fields` (see `ActionOutcome::tell`), and returns whether one was shown.
    // Told on the submission only: the problem under the field is read as it changes with typing.
    static bool tellRefusal(std::initializer_list<ValidatedField*> fields);

    QLineEdit* editor() const { return m_editor; }
    bool isSecure() const { return m_secure; }
    // What the field shows now.
    bool markShown() const;
    bool markIsWarning() const;
    bool problemShown() const;
    // Whether the prompt shows under the field (too long for it) rather than inside it.
    bool promptBelow() const;
    QColor borderColor() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // The user edited the field or left it.
    void touch();
    void applyEditorColors();
    // Puts the prompt inside the field where it fits, else under it.
    void placePrompt();

    bool m_secure;
    bool m_problemWhileEmpty = false;
    bool m_touched = false;
    std::optional<QString> m_problem;
    QString m_prompt;
    bool m_promptBelow = false;
    ThemedLabel* m_label;
    SymbolView* m_mark;
    QLineEdit* m_editor;
    FieldWell* m_well;
    ThemedLabel* m_promptNote;
    ThemedLabel* m_problemLabel;
};

} // namespace quillbrook
