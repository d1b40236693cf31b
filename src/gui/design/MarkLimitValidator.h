#pragma once

#include <QValidator>

class QLineEdit;

namespace quillbrook {

// What a line field holds keeps every character within the marks limit (`MarkLimit`): a paste of
// one letter carrying thousands of combining marks is cut as it goes in, with the marks of the
// character it joins counted, rather than costing the field seconds at every layout. Everything
// else is acceptable as typed. The style gives it to every line field of the panel
// (`PanelStyle::polish`).
class MarkLimitValidator : public QValidator {
    Q_OBJECT

public:
    explicit MarkLimitValidator(QObject* parent = nullptr);

    // Gives `field` the rule, unless it has a validator of its own.
    static void keep(QLineEdit& field);

    State validate(QString& input, int& position) const override;
};

} // namespace quillbrook
