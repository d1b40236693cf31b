#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

// The files under `folder` (relative to the sources; empty for all of them) that include `header`, apart from
// those under the `allowed` folders.
std::vector<std::string> includersOf(const QString& header, const QString& folder,
                                     const QStringList& allowed) {
    const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*"%1")").arg(QRegularExpression::escape(header)),
        QRegularExpression::MultilineOption);
    const QString root = QStringLiteral(QB_SOURCE_DIR);
    std::vector<std::string> found;
    QDirIterator files(folder.isEmpty() ? root : root + QLatin1Char('/') + folder,
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size() + 1);
        bool exempt = false;
        for (const QString& folderAllowed : allowed)
            exempt = exempt || relative.startsWith(folderAllowed + QLatin1Char('/'));
        if (exempt)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found.push_back("unreadable: " + relative.toStdString());
            continue;
        }
        if (include.match(QString::fromUtf8(file.readAll())).hasMatch())
            found.push_back(relative.toStdString());
    }
    return found;
}

// The model's state is read only by the model itself (and the integrations it drives): the shell,
// the services and the pages go through the facets, so what they may touch stays narrow.
TEST(ModelBoundaryTest, OnlyTheModelReadsItsState) {
    EXPECT_EQ(includersOf(QStringLiteral("app/model/ModelCore.h"), QString(),
                          {QStringLiteral("app/model"), QStringLiteral("app/integrations")}),
              std::vector<std::string>{});
}

TEST(ModelBoundaryTest, PagesReadFacetsNotTheModel) {
    for (const char* header : {"app/model/AppModel.h", "app/model/ModelCore.h"})
        EXPECT_EQ(includersOf(QString::fromLatin1(header), QStringLiteral("gui/pages"), {}),
                  std::vector<std::string>{})
            << header;
}

} // namespace
} // namespace quillbrook
