#include "gui/design/keyboard/KeyRepeat.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

// Notes each press it receives and whether it came marked as a held key's repeat.
class PressLog : public QWidget {
public:
    std::vector<bool> repeats;

protected:
    void keyPressEvent(QKeyEvent* event) override { repeats.push_back(event->isAutoRepeat()); }
};

struct Stroke {
    QEvent::Type type;
    quint64 time;
};

// A press at the very time of the same key's release is the window system's repeat of a held key;
// a press with no time at all is a copy sent on again (as the accessibility bridge sends every key
// while a screen reader listens), which says nothing of a held key, so each of those presses acts.
TEST(KeyRepeatTest, APressIsARepeatOnlyAtTheTimeOfItsKeysRelease) {
    struct Case {
        std::string name;
        std::vector<Stroke> strokes;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"held: release and press at one time",
         {{QEvent::KeyPress, 100}, {QEvent::KeyRelease, 760}, {QEvent::KeyPress, 760}},
         {false, true}},
        {"pressed twice",
         {{QEvent::KeyPress, 100}, {QEvent::KeyRelease, 160}, {QEvent::KeyPress, 400}},
         {false, false}},
        {"copies with no time, pressed three times",
         {{QEvent::KeyPress, 0},
          {QEvent::KeyRelease, 0},
          {QEvent::KeyPress, 0},
          {QEvent::KeyRelease, 0},
          {QEvent::KeyPress, 0}},
         {false, false, false}},
    };
    KeyRepeat::install();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PressLog log;
        log.setFocusPolicy(Qt::StrongFocus);
        log.show();
        log.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&log));
        log.setFocus();
        QWindow* window = log.windowHandle();
        for (const Stroke& stroke : test.strokes) {
            QKeyEvent key(stroke.type, Qt::Key_Space, Qt::NoModifier, 65, 32, 0, QStringLiteral(" "));
            key.setTimestamp(stroke.time);
            QCoreApplication::sendEvent(window, &key);
        }
        EXPECT_EQ(log.repeats, test.expected);
    }
}

} // namespace
} // namespace quillbrook
