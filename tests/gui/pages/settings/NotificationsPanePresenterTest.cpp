/*
 * Checks how the notifications pane decides what to show, with no widget, model or desktop behind
 * it. Two tests fill a State by hand, pass it to present() and compare the View that comes back;
 * the volume and hour helpers are called directly with single values. Nothing is kept between
 * calls, so the cases do not depend on their order.
 */
#include "gui/pages/settings/NotificationsPanePresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillbrook {
namespace {

using Notifications = NotificationsPanePresenter;
using Control = Notifications::PermissionControl;

TEST(NotificationsPanePresenterTest, PermissionRowControl) {
    // The six rows fix an order of precedence. Being enabled wins even while blocked, so the
    // switch stays; blocked comes next, but only if there is a settings program to open; what is
    // left falls back to the enable button. That button is available just where canRequest is
    // true, as "no notification service" shows.
    const struct {
        const char* name;
        bool enabled, blocked, canRequest, canOpenSettings;
        Control control;
        bool enableAvailable;
    } cases[] = {
        {"never asked", false, false, true, true, Control::enable, true},
        {"no notification service", false, false, false, true, Control::enable, false},
        {"on", true, false, true, true, Control::toggle, true},
        {"on while blocked keeps the switch", true, true, true, true, Control::toggle, true},
        {"blocked with a settings program", false, true, true, true, Control::openSettings, true},
        {"blocked without one asks again", false, true, true, false, Control::enable, true},
    };
    for (const auto& c : cases) {
        Notifications::State state;
        state.enabled = c.enabled;
        state.blocked = c.blocked;
        state.canRequest = c.canRequest;
        state.canOpenSettings = c.canOpenSettings;
        state.permissionText = "Allowed by the desktop";
        const Notifications::View view = Notifications::present(state);
        EXPECT_EQ(view.control, c.control) << c.name;
        EXPECT_EQ(view.enableAvailable, c.enableAvailable) << c.name;
        EXPECT_EQ(view.detailRowsEnabled, c.enabled) << c.name;
        EXPECT_EQ(view.permissionDetail, ShownText(TextKey("Allowed by the desktop"))) << c.name;
    }
}

// The text is cut down to a whole percentage while the slider position is rounded: 0.999 reads
// "99%" at 999, and 0.0049 reads "0%" at position 5. Plain truncation would not do, because 0.29 *
// 100 is slightly below 29 in a double and would read "28%"; 0.57 has the same trouble. Finite
// values are clamped to 0 and 1, but NaN and both infinities count as silence, so a broken stored
// value never plays at full volume.
TEST(NotificationsPanePresenterTest, VolumeShowsItsWholePercentage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double volume;
        const char* text;
        int position;
    } cases[] = {
        {0, "0%", 0},         {0.29, "29%", 290}, {0.5, "50%", 500},   {0.999, "99%", 999},
        {1, "100%", 1000},    {0.57, "57%", 570}, {nan, "0%", 0},      {infinity, "0%", 0},
        {-infinity, "0%", 0}, {-0.2, "0%", 0},    {1.7, "100%", 1000}, {0.0049, "0%", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Notifications::volumeText(c.volume), c.text) << c.volume;
        EXPECT_EQ(Notifications::sliderPosition(c.volume), c.position) << c.volume;
    }
    EXPECT_EQ(Notifications::volumeAt(290), 0.29);
    EXPECT_EQ(Notifications::volumeAt(-5), 0);
    EXPECT_EQ(Notifications::volumeAt(5000), 1);
    // Walks the whole slider there and back: step 290 becomes 0.29 and must read "29%", step 999
    // must read "99%". The integer division gives the expected percentage without floating point.
    for (int step = 0; step <= Notifications::kSliderSteps; ++step)
        ASSERT_EQ(Notifications::volumeText(Notifications::volumeAt(step)), std::to_string(step / 10) + "%")
            << step;
}

TEST(NotificationsPanePresenterTest, QuietHours) {
    const auto hours = Notifications::hours(22);
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours.front().label, ShownText::plain("00:00"));
    EXPECT_EQ(hours.back().label, ShownText::plain("23:00"));
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(hours[static_cast<std::size_t>(hour)].selected, hour == 22) << hour;
    for (const auto& option : Notifications::hours(24))
        EXPECT_FALSE(option.selected) << "an hour out of range selects none";

    Notifications::State state;
    // A default State already has quiet hours on, from 22 to 8, which is why the last two
    // expectations find those options selected although the test sets no hours.
    EXPECT_TRUE(Notifications::present(state).showsQuietHourPickers);
    state.quietHours = false;
    const Notifications::View off = Notifications::present(state);
    EXPECT_FALSE(off.showsQuietHourPickers);
    EXPECT_TRUE(off.quietStart[22].selected) << "the stored hours stay for when it is turned on again";
    EXPECT_TRUE(off.quietEnd[8].selected);
}

} // namespace
} // namespace quillbrook
