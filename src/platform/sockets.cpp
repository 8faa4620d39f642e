/*
 * Wraps IPv4 address conversion, host look-up and one owned socket descriptor over the system's
 * socket calls. A socket is opened first, then connected or bound, then used to send and receive.
 * Calls without a limit or halt flag block in the system; the others wait in WaitFor, which polls
 * in slices, and then make a call that does not block. Results pass through Succeeded or Failed,
 * which keep the errno value that LastError reports.
 */
#include "platform/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The poll cannot see the halt flag, so a wait that has one wakes at least this often to look at
// it.
constexpr int kHaltSliceMilliseconds = 100;

// The port comes in the machine's order and is converted here; the address is in network order
// already and is copied as it is.
sockaddr_in SocketAddress(Ipv4Address address, uint16_t port) {
    sockaddr_in socketAddress = {};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    socketAddress.sin_addr.s_addr = address.networkOrder;
    return socketAddress;
}

// Picks between the two ways of waiting: true lets the system call itself block, false means
// WaitFor first and MSG_DONTWAIT after.
bool Unlimited(const SocketWait& wait) {
    return wait.halt == nullptr && wait.milliseconds < 0;
}

}  // namespace

bool ParseIpv4Address(std::string_view text, Ipv4Address& address) {
    std::string copy(text);  // inet_pton wants a terminated text, and stops at an embedded NUL
    if (copy.size() != std::strlen(copy.c_str())) return false;
    in_addr parsed;
    if (::inet_pton(AF_INET, copy.c_str(), &parsed) != 1) return false;
    address.networkOrder = parsed.s_addr;
    return true;
}

std::string FormatIpv4Address(Ipv4Address address) {
    in_addr raw;
    raw.s_addr = address.networkOrder;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}

bool LookUpHostAddress(const std::string& host, Ipv4Address& address) {
    if (ParseIpv4Address(host, address)) return true;
    if (host.empty() || host.size() != std::strlen(host.c_str())) return false;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
    bool ok = false;
    for (addrinfo* entry = found; entry != nullptr && !ok; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
        sockaddr_in socketAddress;
        // Copied out rather than read through a cast pointer, which avoids any question of
        // alignment and aliasing. The loop ends at the first entry that fits.
        std::memcpy(&socketAddress, entry->ai_addr, sizeof socketAddress);
        address.networkOrder = socketAddress.sin_addr.s_addr;
        ok = true;
    }
    ::freeaddrinfo(found);
    return ok;
}

bool LookUpHostName(Ipv4Address address, std::string& name) {
    sockaddr_in socketAddress = SocketAddress(address, 0);
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes an address without a name an error; without it the call would succeed with
    // the dotted digits as the name.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host,
                      sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return false;
    name = host;
    return true;
}

namespace {

// The bytes read as a number in the machine's order, converted, and written back the same way.
template <typename Number, typename Convert>
void ConvertNumber(std::string_view value, Convert convert, std::string& converted) {
    Number number;
    // The view may start at any address, so the number is copied instead of being read in place.
    // The caller has checked that the size matches.
    std::memcpy(&number, value.data(), sizeof number);
    number = convert(number);
    converted.assign(reinterpret_cast<const char*>(&number), sizeof number);
}

}  // namespace

bool ConvertByteOrder(std::string_view value, bool toNetwork, std::string& converted) {
    converted.clear();
    if (value.size() == 2) {
        // On a little-endian machine the bytes 34 12 are read as 0x1234, htons makes that 0x3412,
        // and it is written back as 12 34. On a big-endian machine the value stays unchanged.
        ConvertNumber<uint16_t>(value, [=](uint16_t n) { return toNetwork ? htons(n) : ntohs(n); }, converted);
    } else if (value.size() == 4) {
        ConvertNumber<uint32_t>(value, [=](uint32_t n) { return toNetwork ? htonl(n) : ntohl(n); }, converted);
    } else {
        return false;
    }
    return true;
}

Socket::~Socket() {
    Close();
}

// The source is left with kNoSocket, so its destructor does not close the descriptor that now
// belongs here.
Socket::Socket(Socket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, kNoSocket)), lastError_(other.lastError_) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this test a move onto itself would close the very descriptor it is meant to keep.
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, kNoSocket);
        lastError_ = other.lastError_;
    }
    return *this;
}

bool Socket::Succeeded() {
    lastError_ = 0;
    return true;
}

// Takes the error as an argument so that errno is read right after the failing call, before
// another one can change it. The false it returns lets callers fail in one statement.
bool Socket::Failed(int error) {
    lastError_ = error;
    return false;
}

bool Socket::Open(SocketKind kind) {
    // The old descriptor goes first, so a failed Open leaves the object with no socket. Close does
    // not touch lastError_.
    Close();
    int type = kind == SocketKind::Tcp ? SOCK_STREAM : SOCK_DGRAM;
    descriptor_ = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    return descriptor_ != kNoSocket ? Succeeded() : Failed(errno);
}

void Socket::Close() {
    if (descriptor_ == kNoSocket) return;
    // The descriptor is gone whatever close answers; retrying could close another file's.
    ::close(descriptor_);
    descriptor_ = kNoSocket;
}

// Waits until poll reports the descriptor ready, the time runs out or the halt flag is set. On
// false the reason is already in lastError_; on true lastError_ is unchanged, and the caller still
// has to make its call and record the outcome.
bool Socket::WaitFor(short events, const SocketWait& wait) {
    using Clock = std::chrono::steady_clock;
    // Fixed once, so that slices and interrupted polls do not extend the wait. With a negative
    // limit it is computed but not used.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait.milliseconds);
    for (;;) {
        if (wait.halt != nullptr && *wait.halt) return Failed(EINTR);
        int slice = -1;
        if (wait.milliseconds >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The conversion cuts toward zero, so the count turns negative a full millisecond past
            // the deadline, and a limit of 0 still normally gets one poll.
            if (left.count() < 0) return Failed(ETIMEDOUT);
            slice = static_cast<int>(left.count());
        }
        // With a halt flag and 250 ms left the polls last about 100, 100 and 50 ms; with no time
        // limit every slice is 100 ms.
        if (wait.halt != nullptr && (slice < 0 || slice > kHaltSliceMilliseconds))
            slice = kHaltSliceMilliseconds;
        pollfd watch = {descriptor_, events, 0};
        int ready = ::poll(&watch, 1, slice);
        // A signal falls through to the next round, which looks at the halt flag and the remaining
        // time again.
        if (ready < 0 && errno != EINTR) return Failed(errno);
        // An error or a hang-up is ready too: the call that follows reports it.
        if (ready > 0) return true;
    }
}

bool Socket::Connect(Ipv4Address address, uint16_t port, const SocketWait& wait) {
    if (!IsOpen()) return Failed(EBADF);
    sockaddr_in target = SocketAddress(address, port);
    // Kept to restore the socket's own blocking mode at the end, which the unlimited sends and
    // receives rely on.
    int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0) return Failed(errno);
    // Connected without blocking, then waited for: a signal cannot leave the connection half
    // made, and a wait can be bounded.
    ::fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK);
    int outcome = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    // The error is kept in a local because the fcntl that restores the flags may change errno
    // before the result is recorded.
    int error = outcome == 0 ? 0 : errno;
    if (error == EINPROGRESS || error == EINTR) {
        if (!WaitFor(POLLOUT, wait)) {
            error = lastError_;
        } else {
            // A failed connection makes the socket writable too, so POLLOUT alone proves nothing.
            // SO_ERROR gives the real outcome: 0 when connected, else the errno value such as
            // ECONNREFUSED.
            socklen_t size = sizeof error;
            if (::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        }
    }
    ::fcntl(descriptor_, F_SETFL, flags);
    return error == 0 ? Succeeded() : Failed(error);
}

bool Socket::Bind(uint16_t port) {
    if (!IsOpen()) return Failed(EBADF);
    Ipv4Address any;
    any.networkOrder = htonl(INADDR_ANY);
    sockaddr_in local = SocketAddress(any, port);
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return Failed(errno);
    return Succeeded();
}

// Answers 0 for a closed socket or a failed query and, being const, leaves lastError_ as it was.
uint16_t Socket::LocalPort() const {
    sockaddr_in local = {};
    socklen_t size = sizeof local;
    if (!IsOpen() || ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return 0;
    return ntohs(local.sin_port);
}

int64_t Socket::Send(std::string_view data, const SocketWait& wait) {
    if (!IsOpen()) {
        Failed(EBADF);
        return -1;
    }
    const bool unlimited = Unlimited(wait);
    // MSG_DONTWAIT matters even after a successful poll: a blocking send of more bytes than the
    // buffer has room for would wait past the limit and the halt flag.
    const int flags = MSG_NOSIGNAL | (unlimited ? 0 : MSG_DONTWAIT);
    size_t sent = 0;
    bool failed = false;
    do {
        if (!unlimited && !WaitFor(POLLOUT, wait)) {
            failed = true;
            break;
        }
        // Continues behind what was taken: of 10 bytes with 4 accepted first, the next round
        // offers the remaining 6.
        ssize_t count = ::send(descriptor_, data.data() + sent, data.size() - sent, flags);
        if (count < 0 && (errno == EINTR || (!unlimited && errno == EAGAIN))) continue;
        if (count < 0) {
            Failed(errno);
            failed = true;
            break;
        }
        sent += static_cast<size_t>(count);
    } while (sent < data.size());
    // If 1000 of 4000 bytes went out before a timeout, the answer is 1000 while LastError says
    // ETIMEDOUT, so a short count has to be checked together with LastError.
    if (!failed) Succeeded();
    // What went before a failure was sent all the same, and is counted.
    if (failed && sent == 0) return -1;
    return static_cast<int64_t>(sent);
}

int64_t Socket::SendTo(Ipv4Address address, uint16_t port, std::string_view data) {
    if (!IsOpen()) {
        Failed(EBADF);
        return -1;
    }
    sockaddr_in target = SocketAddress(address, port);
    for (;;) {
        ssize_t count = ::sendto(descriptor_, data.data(), data.size(), MSG_NOSIGNAL,
                                 reinterpret_cast<const sockaddr*>(&target), sizeof target);
        // Interrupted before anything was sent, so the whole datagram is offered again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Failed(errno);
            return -1;
        }
        Succeeded();
        return count;
    }
}

// Shared start of both receives. It empties data first, so a refusal leaves no old bytes behind,
// and it leaves lastError_ alone on success because the receive that follows sets it.
bool Socket::CheckLength(size_t length, std::string& data) {
    data.clear();
    if (!IsOpen()) return Failed(EBADF);
    if (length > kLargestReceiveLength) return Failed(EMSGSIZE);
    return true;
}

bool Socket::Receive(size_t length, std::string& data, const SocketWait& wait) {
    if (!CheckLength(length, data)) return false;
    const bool unlimited = Unlimited(wait);
    // The system writes straight into the string, so it gets its full length first and is cut to
    // the real count afterwards: asking for 4096 and getting 10 leaves 10 bytes.
    data.resize(length);
    for (;;) {
        if (!unlimited && !WaitFor(POLLIN, wait)) break;
        ssize_t count = ::recv(descriptor_, data.data(), length, unlimited ? 0 : MSG_DONTWAIT);
        // Data that poll announced can be gone by the time of the call, which then answers EAGAIN;
        // that means waiting again, not failing.
        if (count < 0 && (errno == EINTR || (!unlimited && errno == EAGAIN))) continue;
        if (count < 0) {
            Failed(errno);
            break;
        }
        data.resize(static_cast<size_t>(count));
        return Succeeded();
    }
    data.clear();
    return false;
}

bool Socket::ReceiveFrom(size_t length, std::string& data, Ipv4Address& sender, uint16_t& senderPort,
                         const SocketWait& wait) {
    if (!CheckLength(length, data)) return false;
    const bool unlimited = Unlimited(wait);
    data.resize(length);
    for (;;) {
        if (!unlimited && !WaitFor(POLLIN, wait)) break;
        sockaddr_in from = {};
        // The call overwrites this with the length of the address it stored, so it is set anew for
        // every attempt.
        socklen_t size = sizeof from;
        ssize_t count = ::recvfrom(descriptor_, data.data(), length, unlimited ? 0 : MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &size);
        if (count < 0 && (errno == EINTR || (!unlimited && errno == EAGAIN))) continue;
        if (count < 0) {
            Failed(errno);
            break;
        }
        data.resize(static_cast<size_t>(count));
        // The sender and its port are written on success alone; after a failure the caller's
        // variables keep their former values.
        sender.networkOrder = from.sin_addr.s_addr;
        senderPort = ntohs(from.sin_port);
        return Succeeded();
    }
    data.clear();
    return false;
}

}  // namespace platform
