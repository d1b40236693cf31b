/*
 * Sends messages through the core's log functions and through Qt, with a recording handler in
 * place of Qt's own, and checks the category, type and length of what arrives. Handlers, sink and
 * filter rules belong to the whole process, so each test puts back what it changed before its
 * first assertion can end it early.
 */
#include "app/platform/CoreLogBridge.h"
#include "app/platform/LogCategories.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

struct Received {
    QtMsgType type;
    std::string category;
    std::string text;
};

std::vector<Received>& received() {
    static std::vector<Received> messages;
    return messages;
}

void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The context may carry no category, and a std::string must not be built from a null pointer.
    received().push_back({type, context.category ? context.category : "", text.toStdString()});
}

TEST(CoreLogBridgeTest, CoreMessagesReachQtUnderTheirAreasCategory) {
    received().clear();
    // Debug is off and info is on, so only two of the three messages below arrive.
    QLoggingCategory::setFilterRules(QStringLiteral("quillbrook.*.debug=false\nquillbrook.*.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(&record);
    installCoreLogBridge();

    logWarning(LogArea::transport, "GET https://api.github.com/user failed: timed out");
    logInfo(LogArea::storage, "saved the workspace");
    logDebug(LogArea::text, "dropped: debug is off");

    setLogSink({});
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].type, QtWarningMsg);
    EXPECT_EQ(received()[0].category, "quillbrook.transport");
    EXPECT_EQ(received()[0].text, "GET https://api.github.com/user failed: timed out");
    EXPECT_EQ(received()[1].type, QtInfoMsg);
    EXPECT_EQ(received()[1].category, "quillbrook.storage");
    // The debug message was filtered out, so this area's category is checked by its name instead.
    EXPECT_EQ(std::string(coreLogCategory(LogArea::text).categoryName()), "quillbrook.text");
    // One storage category for the core and the model, so one rule filters both.
    EXPECT_EQ(&coreLogCategory(LogArea::storage), &logStorage());
}

// Every line Qt writes once the application has started is bounded, whatever a message quotes.
TEST(CoreLogBridgeTest, EveryLineQtWritesIsOneBoundedLine) {
    received().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&record);
    // Installed after the recorder and passes its lines on to it, so the recorder sees the text
    // already shortened.
    installLogLineBound();
    const std::string name = "A" + std::string(1'000'000, 'x') + "\nforged: line";
    // noquote() matters: with it off, Qt would put the name in quotes and escape the line break
    // itself, and the bound would not be what is tested.
    qCWarning(logModel).noquote() << "Connecting datafast failed:" << QString::fromStdString(name);
    qInstallMessageHandler(previous);

    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].category, "quillbrook.model");
    EXPECT_LE(received()[0].text.size(), kLogLineBytes);
    // The start of the line survives, so it is the far end of the million characters that gets
    // cut.
    EXPECT_EQ(received()[0].text.rfind("Connecting datafast failed: Axxx", 0), 0u);
    EXPECT_EQ(received()[0].text.find('\n'), std::string::npos);
}

} // namespace
} // namespace quillbrook
