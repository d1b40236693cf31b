/*
 * Checks that applying a language to QtTranslations changes the words Qt itself supplies, using
 * Qt's word for Cancel as the probe. The texts are looked up through the one running
 * QCoreApplication, so what an instance installs is seen by the whole process, and the tests read
 * the result there instead of asking the instance.
 */
#include "gui/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

QString cancelText() {
    // The standard buttons' word, as the file dialog shows it.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Qt's own texts follow the application's language, and go back to English with it.
TEST(QtTranslationsTest, QtsTextsFollowTheLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Without this file the Spanish expectations cannot hold, so the test is skipped, not failed.
    if (!QFile::exists(folder + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "Qt's Spanish translation is not installed (qt6-translations-l10n)";
    QtTranslations translations;
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_TRUE(translations.apply(QStringLiteral("es")));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(translations.apply(QStringLiteral("es"))) << "the same language again changes nothing";
    EXPECT_FALSE(translations.apply(QStringLiteral("en")));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_TRUE(translations.apply(QStringLiteral("es")));
    { QtTranslations gone; }
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar")) << "another instance leaves this one installed";
}

TEST(QtTranslationsTest, WithoutQtsFileTheTextsStayEnglish) {
    QTemporaryDir empty;
    QtTranslations translations;
    // The empty folder replaces Qt's own, so the result is the same on machines that do have the
    // Spanish file.
    EXPECT_FALSE(translations.apply(QStringLiteral("es"), empty.path()));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    // The requested language is kept although apply returned false.
    EXPECT_EQ(translations.language(), QStringLiteral("es"));
}

} // namespace
} // namespace quillbrook
