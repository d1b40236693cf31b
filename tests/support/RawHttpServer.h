#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillbrook::test {

// A loopback HTTP server that answers with exact bytes and keeps the exact bytes of each
// request, for what a library server would not send (folded header lines, control characters
// in values) and for checking headers as they arrive on the wire. One request per connection:
// each answer is sent as given and the connection closed.
class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // Answers in order; a request with none left gets a 500.
    void enqueue(std::string rawAnswer);
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    // The request head (request line and header lines) and body of each request, in order.
    std::vector<std::string> requests() const;

private:
    void serve();

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::deque<std::string> m_answers;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace quillbrook::test
