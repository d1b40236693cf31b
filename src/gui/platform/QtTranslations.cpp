/*
 * Keeps at most one Qt base translation installed, swapping it when the language changes and
 * removing it on destruction.
 */
#include "gui/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quillbrook {

QtTranslations::~QtTranslations() {
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

bool QtTranslations::apply(const QString& languageCode, const QString& folder) {
    // Only an installed translation is reused; after a failed load the same code is tried again.
    if (m_installed && languageCode == m_language)
        return true;
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    m_language = languageCode;
    // English is Qt's own language: nothing to load.
    if (languageCode.isEmpty() || languageCode == QLatin1String("en"))
        return false;
    const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // For "de" this looks for qtbase_de in the chosen path.
    if (!m_translator.load(QStringLiteral("qtbase_") + languageCode, path))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

} // namespace quillbrook
