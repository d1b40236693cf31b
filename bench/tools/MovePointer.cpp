// Moves the X pointer through the XTest extension, as a hand on the mouse would, for the measuring
// scripts (bench/hover):
//   quillbrook_move_pointer X Y
// moves it to (X, Y) on the root window of $DISPLAY's default screen, waits until the server has
// handled the move and prints when the move was sent, in milliseconds since the epoch, the clock
// the application's shell log uses.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool parseCoordinate(const char* text, std::int16_t& value) {
    int parsed = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, parsed);
    if (error != std::errc() || rest != end || parsed < 0 ||
        parsed > std::numeric_limits<std::int16_t>::max())
        return false;
    value = static_cast<std::int16_t>(parsed);
    return true;
}

xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem > 0; ++index, xcb_screen_next(&screens)) {
        if (index == screenNumber)
            return screens.data->root;
    }
    return XCB_NONE;
}

} // namespace

int main(int argc, char** argv) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    if (argc != 3 || !parseCoordinate(argv[1], x) || !parseCoordinate(argv[2], y)) {
        std::fprintf(stderr, "usage: %s X Y (pixels on the root window, from its top left)\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot reach the X server named by DISPLAY\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
    const xcb_window_t root = rootWindow(connection, screenNumber);
    if (xtest == nullptr || xtest->present == 0 || root == XCB_NONE) {
        std::fprintf(stderr, "%s: the X server has no XTest extension or no such screen\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const auto sent = std::chrono::system_clock::now().time_since_epoch();
    // A checked request waits for the server's answer, so the pointer has moved when it returns.
    const xcb_void_cookie_t cookie =
        xcb_test_fake_input_checked(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::fprintf(stderr, "%s: the X server refused the move (error %d)\n", argv[0], error->error_code);
        std::free(error);
        xcb_disconnect(connection);
        return 1;
    }
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(sent).count());
    xcb_disconnect(connection);
    return 0;
}
