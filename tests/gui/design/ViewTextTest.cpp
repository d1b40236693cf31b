// Tooltips show outside text as it stands and reach screen readers (as the widget's description)
// as plain text.
#include "gui/design/ViewText.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace quillbrook {
namespace view_text_test {

// The words of `text`, whatever spaces or line breaks lie between them.
QStringList words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("[ \\n]+")), Qt::SkipEmptyParts);
}

TEST(ViewTextTest, TooltipsStayPlainAndLongOnesBreakBetweenWords) {
    const struct {
        const char* text;
    } cases[] = {
        {"Refresh"},
        // Longer than a tooltip's line: the setup's "Skip setup" in Spanish.
        {"Puedes repetir la configuración guiada desde Ajustes → Proyectos"},
        {"Two lines\nkept apart, the second of them long enough to be broken between its words once"},
        {"https://vercel.com/a-team-with-a-long-name/a-project-with-an-even-longer-name/deployments"},
        {"5 < 6 and 7 > 3, which is no markup"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString tip = ViewText::plainToolTip(text);
        EXPECT_FALSE(Qt::mightBeRichText(tip)) << c.text;
        EXPECT_EQ(words(tip), words(text)) << c.text;
        for (const QString& line : tip.split(QLatin1Char('\n')))
            EXPECT_TRUE(line.size() <= 60 || !line.contains(QLatin1Char(' '))) << c.text;
        if (text.size() <= 60) {
            EXPECT_EQ(tip, text);
        }
    }
    // Text Qt would read as markup is shown escaped, as it stands.
    const QString markup = QStringLiteral("<b>fix</b> the build");
    EXPECT_TRUE(ViewText::plainToolTip(markup).contains(QStringLiteral("&lt;b&gt;fix&lt;/b&gt;")));
    EXPECT_EQ(ViewText::plainToolTip(QString()), QString());
}

} // namespace view_text_test
} // namespace quillbrook
