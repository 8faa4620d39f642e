// IPv4 sockets for programs that talk TCP or UDP: a stream connection to a host and port, and
// datagrams to and from any address. Every socket blocks in its calls, as a program expects; a
// caller may bound a wait by a time or by the halt flag. Errors are the system's errno values:
// LastError answers the one the most recent call on a socket left, 0 after a success.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Descriptor 0 is a valid socket when standard input was closed: "no socket" is -1.
inline constexpr int kNoSocket = -1;

// The most that one receive may ask for. The buffer is allocated before the call, so a larger
// ask is refused (EMSGSIZE) rather than allocated.
inline constexpr size_t kLargestReceiveLength = 16 * 1024 * 1024;

enum class SocketKind { Tcp, Udp };

// An IPv4 address, its four bytes in network order.
struct Ipv4Address {
    uint32_t networkOrder = 0;
    bool operator==(const Ipv4Address&) const = default;
};

// A dotted-decimal address ("127.0.0.1") exactly as inet_pton reads it: four decimal parts,
// nothing before or after. No look-up is made.
bool ParseIpv4Address(std::string_view text, Ipv4Address& address);
std::string FormatIpv4Address(Ipv4Address address);

// The first IPv4 address of a host. A dotted address is parsed, never looked up; any other text
// is a name that the system's resolver looks up (this may wait for the network). False when the
// name has no IPv4 address.
bool LookUpHostAddress(const std::string& host, Ipv4Address& address);
// The name the resolver gives for an address (a reverse look-up); false when it has none.
bool LookUpHostName(Ipv4Address address, std::string& name);

// Swaps a 2- or 4-byte value between the machine's byte order and network order, as htons and
// htonl (toNetwork) or ntohs and ntohl do; both directions swap the bytes on a little-endian
// machine. False, with `converted` empty, for any other length.
bool ConvertByteOrder(std::string_view value, bool toNetwork, std::string& converted);

// How long a blocking call may wait. The default waits as long as the call takes. A call that
// gives up fails with ETIMEDOUT when the time ran out, EINTR when *halt became non-zero.
struct SocketWait {
    const volatile std::sig_atomic_t* halt = nullptr;
    int milliseconds = -1;  // -1: no limit
};

// One socket, owned: closed when the object goes. Not inherited by host commands.
class Socket {
  public:
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A new socket of the kind, in place of (and after closing) the one held.
    bool Open(SocketKind kind);
    bool IsOpen() const { return descriptor_ != kNoSocket; }
    void Close();
    int descriptor() const { return descriptor_; }
    int LastError() const { return lastError_; }

    bool Connect(Ipv4Address address, uint16_t port, const SocketWait& wait = {});
    // To the port on every local address; port 0 takes a free port, which LocalPort tells.
    bool Bind(uint16_t port);
    uint16_t LocalPort() const;

    // Sends every byte (NUL bytes too), also when the system takes them in parts. The answer is
    // the count sent, -1 when nothing could be sent. A peer that has gone is an error (EPIPE),
    // never a signal that ends the process.
    int64_t Send(std::string_view data, const SocketWait& wait = {});
    // One datagram to the address and port; the count sent, or -1.
    int64_t SendTo(Ipv4Address address, uint16_t port, std::string_view data);

    // Waits for data and takes at most `length` bytes. `data` is empty after a failure, and also
    // when a stream's peer has closed (a success: LastError is 0).
    bool Receive(size_t length, std::string& data, const SocketWait& wait = {});
    // One datagram of at most `length` bytes (the rest of a longer one is lost) and its sender.
    bool ReceiveFrom(size_t length, std::string& data, Ipv4Address& sender, uint16_t& senderPort,
                     const SocketWait& wait = {});

  private:
    bool Succeeded();
    bool Failed(int error);
    bool WaitFor(short events, const SocketWait& wait);
    bool CheckLength(size_t length, std::string& data);

    int descriptor_ = kNoSocket;
    int lastError_ = 0;
};

}  // namespace platform
