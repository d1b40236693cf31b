/*
 * Serves scripted bytes over a plain socket from one background thread. The constructor binds,
 * listens and starts serve(), which takes connections one after another, reads a request, records
 * it and sends the next queued answer. The test's thread and the serving thread share the queue
 * and the record under m_mutex, while an atomic flag ends the loop.
 */
#include "support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace quillbrook::test {
namespace raw_http_server_detail {

// Reads one request: the head up to the empty line, then Content-Length bytes of body.
std::string readRequest(int connection) {
    std::string data;
    char buffer[4096];
    // npos means the head is not complete yet; later it is the request's total size in bytes.
    std::size_t needed = std::string::npos;
    while (needed == std::string::npos || data.size() < needed) {
        pollfd ready{connection, POLLIN, 0};
        // A client silent for five seconds ends the read, and whatever arrived is returned.
        if (::poll(&ready, 1, 5000) <= 0)
            break;
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        data.append(buffer, static_cast<std::size_t>(count));
        const std::size_t headEnd = data.find("\r\n\r\n");
        if (needed == std::string::npos && headEnd != std::string::npos) {
            std::size_t length = 0;
            // The match is case-sensitive and must start inside the head, so body text cannot pose
            // as the field. The searched text is 17 characters long. With the head ending at
            // offset 100 and a length of 5, needed is 100 + 4 + 5 = 109.
            const std::size_t field = data.find("\r\nContent-Length:");
            if (field != std::string::npos && field < headEnd)
                length = std::strtoul(data.c_str() + field + 17, nullptr, 10);
            needed = headEnd + 4 + length;
        }
    }
    return data;
}

} // namespace raw_http_server_detail

RawHttpServer::RawHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at 0, so the system picks a free one and getsockname reads it back.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("RawHttpServer: could not listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

RawHttpServer::~RawHttpServer() {
    // The order matters: the thread polls m_listener until it sees the flag, so the socket is
    // closed only after the join.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

void RawHttpServer::enqueue(std::string rawAnswer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::move(rawAnswer));
}

std::string RawHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> RawHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawHttpServer::serve() {
    while (!m_stopping) {
        pollfd ready{m_listener, POLLIN, 0};
        // The short timeout lets the loop notice m_stopping within about 20 ms when no client
        // connects.
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        const std::string request = raw_http_server_detail::readRequest(connection);
        std::string answer =
            "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the answer goes out, so a client that has its answer finds its
            // request in requests().
            m_requests.push_back(request);
            if (!m_answers.empty()) {
                answer = std::move(m_answers.front());
                m_answers.pop_front();
            }
        }
        std::size_t sent = 0;
        // send may take only part of the bytes, so the loop continues from what was sent.
        // MSG_NOSIGNAL turns a client's early hang-up into an error return instead of a SIGPIPE
        // that would end the process.
        while (sent < answer.size()) {
            const ssize_t count =
                ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += static_cast<std::size_t>(count);
        }
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }
}

} // namespace quillbrook::test
