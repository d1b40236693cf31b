#pragma once

#include <QValidator>

#include <cstddef>

class QLineEdit;

namespace quillbrook {

// What a line field holds keeps every character within the marks limit (`MarkLimit`): a paste of
// one letter carrying thousands of combining marks is cut as it goes in, with the marks of the
// character it joins counted, rather than costing the field seconds at every layout. Everything
// else is acceptable as typed, unless the field holds at most so many characters: then an edit that
// would take it past them (counted as people see them, after the cut) is Invalid, so the field takes
// the edit back itself, keeps its undo history and says so by `QLineEdit::inputRejected`. The style
// gives it to every line field of the panel (`PanelStyle::polish`).
class MarkLimitValidator : public QValidator {
    Q_OBJECT

public:
    explicit MarkLimitValidator(QObject* parent = nullptr);

    // Gives `field` the rule, unless it has a validator of its own.
    static void keep(QLineEdit& field);

    // The most characters the field holds; 0 for no limit.
    void setMostCharacters(std::size_t characters) { m_mostCharacters = characters; }
    // Whether `text` holds more characters than the field does, once cut to the marks limit.
    bool exceeds(const QString& text) const;

    State validate(QString& input, int& position) const override;

private:
    std::size_t m_mostCharacters = 0;
};

} // namespace quillbrook
