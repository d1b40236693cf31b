#pragma once

#include <QString>
#include <QTranslator>

namespace quillbrook {

// Qt's own texts (the file dialog's buttons and columns, the standard context menus) in the
// application's language: Qt's translation of its base module ("qtbase_es.qm" from Qt's
// translations folder) installed while the language is not English, and swapped when it changes.
// Where the desktop has no such file, Qt's texts stay English.
class QtTranslations {
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // `languageCode` is the application's ("en", "es"). Loads from `folder`, Qt's translations
    // folder when empty. Whether Qt's texts are now translated.
    bool apply(const QString& languageCode, const QString& folder = QString());
    const QString& language() const { return m_language; }

private:
    QTranslator m_translator;
    bool m_installed = false;
    QString m_language;
};

} // namespace quillbrook
