#include "support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace quillbrook::test {

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>()) {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("LoopbackServer: could not bind 127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
    release();
    // The listening socket is closed only by stopping a running server.
    if (!m_thread.joinable())
        start();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LoopbackServer::start() {
    // The socket already listens, so requests made before the thread runs simply wait.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackServer::holdUntilReleased(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    m_released.wait_for(lock, limit, [this] { return m_isReleased; });
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(m_mutex);
        m_isReleased = true;
    }
    m_released.notify_all();
}

} // namespace quillbrook::test
