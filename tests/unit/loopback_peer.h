// A TCP peer on 127.0.0.1 for socket tests: it listens on a free port, accepts one connection on a
// thread of its own, sends what it was given, reads what arrives until the other side closes (or
// its time runs out), and closes. Every wait is bounded, so a faulty socket cannot hang a test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>

class LoopbackPeer {
  public:
    struct Script {
        std::string send;              // sent as soon as the connection is accepted
        bool closeAtOnce = false;      // close after sending, without reading
        int limitMilliseconds = 5000;  // for the accept and for each read
    };

    explicit LoopbackPeer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackPeer() { Finish(); }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t port() const { return port_; }
    // Waits for the peer to end and answers all it received.
    const std::string& Finish() {
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
        return received_;
    }

  private:
    bool Readable(int descriptor) {
        pollfd watch = {descriptor, POLLIN, 0};
        return ::poll(&watch, 1, script_.limitMilliseconds) > 0;
    }

    void Serve() {
        if (!Readable(listener_)) return;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        for (size_t sent = 0; sent < script_.send.size();) {
            ssize_t count = ::send(connection, script_.send.data() + sent, script_.send.size() - sent,
                                   MSG_NOSIGNAL);
            if (count <= 0) break;
            sent += static_cast<size_t>(count);
        }
        char buffer[65536];
        while (!script_.closeAtOnce && Readable(connection)) {
            ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) break;
            received_.append(buffer, static_cast<size_t>(count));
        }
        ::close(connection);
    }

    Script script_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::string received_;
    std::thread thread_;
};
