#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace quillbrook::test {

// An in-process HTTP server on 127.0.0.1 with a free port, for tests of the real session.
// Register handlers on server() (include <httplib.h>), then start(). The destructor releases
// every handler waiting in holdUntilReleased(), stops the server and joins its thread.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *m_server; }
    void start();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;

    // For handlers that must stall: waits until release() (or the destructor), at most `limit`.
    void holdUntilReleased(std::chrono::milliseconds limit = std::chrono::seconds(30));
    void release();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
};

} // namespace quillbrook::test
