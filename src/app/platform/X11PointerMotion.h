#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>
#include <map>
#include <memory>

namespace quillbrook {

// Tells when the pointer moves anywhere on the screen, from the raw motion events of the X Input
// extension selected on the root window: the server reports each movement as it happens, no
// timer runs, and nothing arrives while the pointer rests. One selection serves every listener;
// it is made for the first and removed with the last.
class X11PointerMotion : public QAbstractNativeEventFilter {
public:
    using Listener = std::function<void()>;

    // A subscription: the listener is called for every movement until it is destroyed.
    class Subscription {
    public:
        Subscription(std::shared_ptr<X11PointerMotion> source, int id);
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        std::shared_ptr<X11PointerMotion> m_source;
        int m_id;
    };

    // Nothing when the application is not on X11, the server lacks the extension or refuses the
    // selection; the caller then has to poll.
    static std::unique_ptr<Subscription> subscribe(Listener listener);

    ~X11PointerMotion() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11PointerMotion(std::uint8_t opcode, std::uint32_t root);
    static bool select(std::uint32_t root, bool on);

    std::uint8_t m_opcode;
    std::uint32_t m_root;
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
};

} // namespace quillbrook
