// A small HTTP server on 127.0.0.1 for download tests: it answers each path from a table
// and records the requests it saw. It serves on its own thread and stops with the object.
// A reply may also make up a large body, or trickle one byte at a time until the client
// hangs up or the server stops.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class local_http_server {
public:
    struct reply {
        int status = 200;
        std::string body;
        std::string location;  // for redirects
        uint64_t made_up_bytes = 0;  // this many bytes after the body
        bool announce_length = true;  // else the end of the connection ends the body
        int trickle_ms = 0;          // one byte every so many milliseconds, without end
    };

    explicit local_http_server(std::map<std::string, reply> replies) : replies_(std::move(replies)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~local_http_server() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    local_http_server(const local_http_server&) = delete;
    local_http_server& operator=(const local_http_server&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            answer(connection);
            close(connection);
        }
    }
    void answer(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 2000) <= 0) return;
            ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        std::size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        auto found = replies_.find(path);
        reply r = found == replies_.end() ? reply{404, "not here", ""} : found->second;
        const uint64_t length = r.trickle_ms ? uint64_t{1} << 30 : r.body.size() + r.made_up_bytes;
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
        if (r.announce_length) head += "Content-Length: " + std::to_string(length) + "\r\n";
        if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
        if (!send_all(connection, head + "\r\n" + r.body)) return;
        const std::string block(65536, 'x');
        for (uint64_t sent = 0; sent < r.made_up_bytes && !stop_;) {
            const std::size_t part = static_cast<std::size_t>(std::min<uint64_t>(block.size(), r.made_up_bytes - sent));
            if (!send_all(connection, block.substr(0, part))) return;
            sent += part;
        }
        while (r.trickle_ms && !stop_ && send_all(connection, "x"))
            std::this_thread::sleep_for(std::chrono::milliseconds(r.trickle_ms));
    }
    // Never SIGPIPE: a client that hung up only ends the reply.
    static bool send_all(int connection, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::map<std::string, reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};
