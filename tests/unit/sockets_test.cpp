// IPv4 sockets on the loop-back address: addresses, byte order, TCP and UDP traffic, and what a
// failed or refused call leaves behind. Every wait is bounded.
#include "platform/sockets.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>

#include "loopback_peer.h"

namespace {

using platform::Ipv4Address;
using platform::Socket;
using platform::SocketKind;
using platform::SocketWait;

// No halt flag, and a time limit long enough for loop-back traffic yet finite, so a missing peer
// fails the test rather than hanging it.
constexpr SocketWait kShortWait = {nullptr, 5000};

// The check is an EXPECT because ASSERT macros return without a value and so do not compile in a
// function that returns one.
Ipv4Address Loopback() {
    Ipv4Address address;
    EXPECT_TRUE(platform::ParseIpv4Address("127.0.0.1", address));
    return address;
}

// A port on which nothing listens: taken from the system, then given back.
uint16_t UnusedPort() {
    // Port 0 asks the system for a free port. The number is read while the probe is still open,
    // since the probe ends with this function.
    Socket probe;
    EXPECT_TRUE(probe.Open(SocketKind::Tcp));
    EXPECT_TRUE(probe.Bind(0));
    return probe.LocalPort();
}

TEST(SocketAddressTest, OnlyTheFourPartDottedFormIsANumericAddress) {
    struct Case {
        std::string text;
        bool parses;
    } cases[] = {
        {"127.0.0.1", true},      {"0.0.0.0", true},        {"255.255.255.255", true},
        {"256.1.1.1", false},     {"127.1", false},         {"0x7f.0.0.1", false},
        {" 1.2.3.4", false},      {"1.2.3.4 ", false},      {"", false},
        {"localhost", false},     {"1.2.3.4.5", false},     {std::string("1.2.3.4\0", 8), false},
    };
    for (const Case& c : cases) {
        Ipv4Address address;
        EXPECT_EQ(platform::ParseIpv4Address(c.text, address), c.parses) << c.text;
        // An accepted text must come back unchanged from the formatter; refused rows have no
        // address to format.
        if (c.parses) {
            EXPECT_EQ(platform::FormatIpv4Address(address), c.text);
        }
    }
}

TEST(SocketAddressTest, NamesAreLookedUpBothWays) {
    Ipv4Address address;
    ASSERT_TRUE(platform::LookUpHostAddress("localhost", address));
    EXPECT_EQ(address, Loopback());
    // The host lookup also takes the dotted form, so callers need not try the numeric parser
    // first.
    ASSERT_TRUE(platform::LookUpHostAddress("127.0.0.1", address));
    EXPECT_EQ(address, Loopback());
    EXPECT_FALSE(platform::LookUpHostAddress("", address));
    // The length 10 keeps the bytes after the NUL. A lookup through a C string would ask for
    // "local" instead of refusing the name.
    EXPECT_FALSE(platform::LookUpHostAddress(std::string("local\0host", 10), address));
    std::string name;
    ASSERT_TRUE(platform::LookUpHostName(Loopback(), name));
    EXPECT_EQ(name, "localhost");
}

TEST(SocketByteOrderTest, TwoAndFourByteValuesSwapInBothDirections) {
    // Network order is big-endian, so a conversion swaps bytes on a little-endian machine and
    // changes nothing on a big-endian one.
    const bool little = std::endian::native == std::endian::little;
    struct Case {
        std::string value;
        bool toNetwork;
        bool converts;
        std::string expected;  // on a little-endian machine
    } cases[] = {
        {"\x12\x34", true, true, "\x34\x12"},
        {"\x12\x34", false, true, "\x34\x12"},
        {"\x01\x02\x03\x04", true, true, "\x04\x03\x02\x01"},
        {"\x01\x02\x03\x04", false, true, "\x04\x03\x02\x01"},
        {"\x01\x02\x03", true, false, ""},
        {"", false, false, ""},
        {"12345678", true, false, ""},
    };
    for (const Case& c : cases) {
        // The old text shows that a refused conversion empties the result: the three-byte row must
        // end with "" and not with "old".
        std::string converted = "old";
        EXPECT_EQ(platform::ConvertByteOrder(c.value, c.toNetwork, converted), c.converts) << c.value;
        // The condition groups as (little || !converts). Refused rows expect "" on every machine;
        // accepted rows expect the swapped bytes on a little-endian machine and the value itself
        // on a big-endian one.
        EXPECT_EQ(converted, little || !c.converts ? c.expected : c.value) << c.value;
    }
}

TEST(SocketTest, AFreshOrClosedSocketRefusesEveryCall) {
    Socket socket;
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.descriptor(), platform::kNoSocket);
    EXPECT_EQ(socket.LastError(), 0);
    EXPECT_EQ(socket.Send("x"), -1);
    EXPECT_EQ(socket.LastError(), EBADF);
    // Old content must not survive a failed receive, or a caller could take it for fresh data.
    std::string data = "stale";
    EXPECT_FALSE(socket.Receive(10, data));
    EXPECT_EQ(data, "");
    EXPECT_FALSE(socket.Bind(0));
    EXPECT_FALSE(socket.Connect(Loopback(), 1));
    ASSERT_TRUE(socket.Open(SocketKind::Udp));
    // A successful Open clears the EBADF left by the calls refused above.
    EXPECT_EQ(socket.LastError(), 0);
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.SendTo(Loopback(), 9, "x"), -1);
    EXPECT_EQ(socket.LastError(), EBADF);
}

TEST(SocketTest, DescriptorZeroIsASocketAndNoneIsInheritedByCommands) {
    // Standard input is saved and closed so that 0 becomes the lowest free descriptor, which the
    // system then hands to the socket. Code that took 0 for "no socket" would fail here.
    int savedInput = ::dup(0);
    // Checked before the close: without a saved copy standard input could not be restored.
    ASSERT_GE(savedInput, 0);
    ::close(0);
    Socket socket;
    // Results are only stored until standard input is back. An ASSERT here could leave the test
    // early, with descriptor 0 missing for the tests that follow.
    bool opened = socket.Open(SocketKind::Udp);
    int descriptor = socket.descriptor();
    bool bound = socket.Bind(0);
    int descriptorFlags = ::fcntl(descriptor, F_GETFD);
    // The socket must let go of descriptor 0 before dup2 reuses the number; closed later, it would
    // take the restored standard input with it.
    socket.Close();
    ::dup2(savedInput, 0);
    ::close(savedInput);
    ASSERT_TRUE(opened);
    EXPECT_EQ(descriptor, 0);
    EXPECT_TRUE(bound);
    EXPECT_TRUE(descriptorFlags & FD_CLOEXEC);
}

TEST(SocketTest, OpeningAgainClosesTheSocketHeld) {
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    int first = socket.descriptor();
    ASSERT_TRUE(socket.Open(SocketKind::Udp));
    // The lowest free descriptor is taken: the old one was given back before the new one was made.
    EXPECT_EQ(socket.descriptor(), first);
}

TEST(SocketTest, TcpReceivesWhatThePeerSentThenNothingOnceItClosed) {
    LoopbackPeer peer({"abcd", true});
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    ASSERT_TRUE(socket.Connect(Loopback(), peer.port(), kShortWait)) << socket.LastError();
    peer.Finish();
    std::string data;
    ASSERT_TRUE(socket.Receive(10, data, kShortWait));
    EXPECT_EQ(data, "abcd");
    // The end of the stream is a success with no data and error 0. That tells it apart from a
    // timeout, which returns false.
    ASSERT_TRUE(socket.Receive(10, data, kShortWait));
    EXPECT_EQ(data, "");
    EXPECT_EQ(socket.LastError(), 0);
}

TEST(SocketTest, TcpSendsEveryByteOfALargeTextWithNulBytes) {
    // 1 << 20 is 1048576 bytes. The system may take only part of so much in one call, so Send has
    // to go on until the whole text is gone.
    std::string text(1 << 20, 'z');
    // A send that measured the text as a C string would stop after 7 bytes.
    text[7] = '\0';
    LoopbackPeer peer({});
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    ASSERT_TRUE(socket.Connect(Loopback(), peer.port()));
    EXPECT_EQ(socket.Send(text), static_cast<int64_t>(text.size()));
    EXPECT_EQ(socket.LastError(), 0);
    // Closing ends the stream, which tells the peer that no more bytes follow.
    socket.Close();
    EXPECT_EQ(peer.Finish(), text);
}

TEST(SocketTest, ARefusedConnectionKeepsItsError) {
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    EXPECT_FALSE(socket.Connect(Loopback(), UnusedPort(), kShortWait));
    EXPECT_EQ(socket.LastError(), ECONNREFUSED);
    // A refused connection does not close the socket; the descriptor stays held until Close, a new
    // Open or the end of the object.
    EXPECT_TRUE(socket.IsOpen());
}

TEST(SocketTest, SendingToAPeerThatHasGoneIsAnErrorNotASignal) {
    LoopbackPeer peer({"", true});
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    ASSERT_TRUE(socket.Connect(Loopback(), peer.port()));
    peer.Finish();
    // The first sends may still be taken by the system; the peer's reset then refuses the rest.
    int64_t sent = 0;
    // At most 50 tries with 10 ms pauses, so about half a second of sleeping before the test gives
    // up. Reaching the checks below also shows that no SIGPIPE ended the process.
    for (int attempt = 0; attempt < 50 && sent >= 0; ++attempt) {
        sent = socket.Send("data", kShortWait);
        if (sent >= 0) ::usleep(10000);
    }
    EXPECT_EQ(sent, -1);
    // Either error is right: which one appears depends on how far the peer's reset has been
    // handled when the send runs.
    EXPECT_TRUE(socket.LastError() == EPIPE || socket.LastError() == ECONNRESET) << socket.LastError();
}

TEST(SocketTest, AFailedReceiveGivesNoDataAndASuccessClearsTheError) {
    LoopbackPeer peer({});
    Socket socket;
    ASSERT_TRUE(socket.Open(SocketKind::Tcp));
    ASSERT_TRUE(socket.Connect(Loopback(), peer.port()));
    std::string data = "stale";
    auto started = std::chrono::steady_clock::now();
    // The peer has sent nothing, so only the time limit can end this call. The three-second bound
    // leaves room for a slow machine.
    EXPECT_FALSE(socket.Receive(10, data, {nullptr, 50}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(data, "");
    EXPECT_EQ(socket.LastError(), ETIMEDOUT);

    // The flag is set before the call, so the receive must end with EINTR. The limit of -1 must
    // not count as time run out, which would give ETIMEDOUT.
    volatile std::sig_atomic_t halt = 1;
    EXPECT_FALSE(socket.Receive(10, data, {&halt, -1}));
    EXPECT_EQ(socket.LastError(), EINTR);

    // One byte over the limit is refused with its own error, and the buffer is still emptied.
    EXPECT_FALSE(socket.Receive(platform::kLargestReceiveLength + 1, data));
    EXPECT_EQ(socket.LastError(), EMSGSIZE);
    EXPECT_EQ(data, "");

    EXPECT_EQ(socket.Send("ok"), 2);
    EXPECT_EQ(socket.LastError(), 0);
    socket.Close();
    EXPECT_EQ(peer.Finish(), "ok");
}

TEST(SocketTest, UdpDatagramsGoBothWaysAndTellTheirSender) {
    Socket receiver;
    Socket sender;
    ASSERT_TRUE(receiver.Open(SocketKind::Udp));
    ASSERT_TRUE(receiver.Bind(0));
    ASSERT_TRUE(sender.Open(SocketKind::Udp));
    // The sender was never bound; the system gives it a port with this first send, and that port
    // is what the receiver must report below.
    EXPECT_EQ(sender.SendTo(Loopback(), receiver.LocalPort(), "ping"), 4);

    std::string data;
    Ipv4Address from;
    uint16_t fromPort = 0;
    ASSERT_TRUE(receiver.ReceiveFrom(100, data, from, fromPort, kShortWait));
    EXPECT_EQ(data, "ping");
    EXPECT_EQ(from, Loopback());
    EXPECT_EQ(fromPort, sender.LocalPort());

    EXPECT_EQ(receiver.SendTo(from, fromPort, "hello"), 5);
    // A datagram longer than asked for loses its rest.
    ASSERT_TRUE(sender.Receive(2, data, kShortWait));
    EXPECT_EQ(data, "he");
    // The "llo" cut from "hello" is discarded and not kept for the next call, so this receive
    // finds nothing and runs out of time.
    EXPECT_FALSE(sender.Receive(10, data, {nullptr, 20}));
    EXPECT_EQ(data, "");
}

}  // namespace
