#pragma once

class QKeyEvent;

namespace quillbrook {

// Return and the keypad's Enter are one key: wherever a control, a field or a view answers Return,
// it answers Enter the same way, asking here rather than naming the keys itself. A view that
// answered Return alone left Enter to what holds it, which moved a step on where Return opened
// the control the keyboard was on.
class ReturnKey {
public:
    static bool is(int key);
    static bool is(const QKeyEvent& event);
};

} // namespace quillbrook
