#include "gui/design/MarkLimitValidator.h"

#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace quillbrook {

MarkLimitValidator::MarkLimitValidator(QObject* parent) : QValidator(parent) {}

void MarkLimitValidator::keep(QLineEdit& field) {
    if (field.validator() == nullptr)
        field.setValidator(new MarkLimitValidator(&field));
}

bool MarkLimitValidator::exceeds(const QString& text) const {
    // No text holds more characters than UTF-16 units.
    if (m_mostCharacters == 0 || text.size() <= static_cast<qsizetype>(m_mostCharacters))
        return false;
    return graphemeCount(MarkLimit::cut(text.toStdString())) > m_mostCharacters;
}

QValidator::State MarkLimitValidator::validate(QString& input, int& position) const {
    if (exceeds(input))
        return Invalid;
    // A text this short cannot hold a character past the limit.
    if (input.size() <= static_cast<qsizetype>(MarkLimit::marksPerCharacter + 1))
        return Acceptable;
    const std::string text = input.toStdString();
    if (!MarkLimit::exceeded(text))
        return Acceptable;
    // The cursor stays after what was in front of it, less what was cut there.
    const std::string before = MarkLimit::cut(input.left(position).toStdString());
    input = QString::fromStdString(MarkLimit::cut(text));
    position = static_cast<int>(std::min(QString::fromStdString(before).size(), input.size()));
    return Acceptable;
}

} // namespace quillbrook
