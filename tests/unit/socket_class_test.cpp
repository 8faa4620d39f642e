// The SOCKET class's methods as its dispatcher runs them: the type and argument checks, the
// inactive socket, byte order, TCP to a peer on 127.0.0.1, UDP both ways, and what failures
// answer. Every peer is on the loop-back address and every wait is bounded.
#include "system/socket_class.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include "activation_test_support.h"
#include "classes/builtin_class.h"
#include "classes/instance_table.h"
#include "engine/startup.h"
#include "loopback_peer.h"
#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

// Keeps what an ExecutorException carried, so that a test can look at it after the catch block has
// ended.
struct Raised {
    int condition;
    int number;
    std::string text;
};

// Runs a method by its table name. The result starts as "(untouched)", which tells a method that
// sets no result from one that answers an empty text. An unknown name fails the test and returns
// that same mark.
Value Call(SocketClassBody& socket, const char* name, const ValueList& args = {}) {
    const SocketMethod* method = FindSocketMethod(name);
    EXPECT_NE(method, nullptr) << name;
    Value result("(untouched)");
    if (method) InvokeSocketMethod(*method, socket, result, args);
    return result;
}

// The error a call raises; nothing when it answers.
std::optional<Raised> RaisedBy(SocketClassBody& socket, const char* name, const ValueList& args = {}) {
    try {
        Call(socket, name, args);
    } catch (const ExecutorException& e) {
        return Raised{e.category, e.errorNumber, e.text.str()};
    }
    return std::nullopt;
}

Value Port(uint16_t port) {
    return Value(std::to_string(port));
}

// A port on which nothing listens: taken from the system, then given back.
uint16_t UnusedPort(platform::SocketKind kind = platform::SocketKind::Tcp) {
    // Binding to port 0 lets the system choose a free port, and the probe gives it up when it goes
    // out of scope. The kind must match the later use, because TCP and UDP ports are counted
    // apart.
    platform::Socket probe;
    EXPECT_TRUE(probe.Open(kind));
    EXPECT_TRUE(probe.Bind(0));
    return probe.LocalPort();
}

// The name HOSTINFORMATION shows for 127.0.0.1: the system's reverse name, else "?".
std::string LoopbackName() {
    // The reverse name depends on the machine's set-up, so the tests work it out with a look-up of
    // their own instead of expecting a fixed text.
    platform::Ipv4Address address;
    std::string name;
    EXPECT_TRUE(platform::ParseIpv4Address("127.0.0.1", address));
    return platform::LookUpHostName(address, name) ? name : "?";
}

TEST(SocketClassTest, TheClassHasTwelveMethodsEachFoundByItsUpperCaseName) {
    size_t count = 0;
    const SocketMethod* rows = SocketMethodTable(count);
    ASSERT_EQ(count, 12u);
    // Comparing addresses shows that the search ends at that very row, so no earlier row can hide
    // it under the same name.
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(FindSocketMethod(rows[i].name), &rows[i]);
    // The search does not change case, so a caller has to pass the name in upper case already.
    EXPECT_EQ(FindSocketMethod("send"), nullptr);
    EXPECT_EQ(FindSocketMethod("LISTEN"), nullptr);
    EXPECT_TRUE(FindSocketMethod("BIND")->answersInstance);
}

TEST(SocketClassTest, AnUnconnectedUdpSocketAnswersNoErrorNoPeerAndSwapsBytes) {
    SocketClassBody socket;
    // The error code can be asked for before INITIALIZE and is then 0.
    EXPECT_EQ(Call(socket, "GETERRORCODE"), "0");
    EXPECT_EQ(Call(socket, "INITIALIZE", {"udp"}), "");
    EXPECT_NE(socket.descriptor(), platform::kNoSocket);
    // A surplus argument is ignored here, while CLOSE raises an error for one.
    EXPECT_EQ(Call(socket, "GETERRORCODE", {"ignored"}), "0");
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "");
    // Both directions reverse the bytes, so 12 34 becomes 34 12 whether the option is "T" or
    // "from".
    EXPECT_EQ(Call(socket, "CONVERT", {"\x12\x34", "T"}), "\x34\x12");
    EXPECT_EQ(Call(socket, "CONVERT", {"\x12\x34", "from"}), "\x34\x12");
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The four bytes 01 00 00 00 come back as 00 00 00 01.
    EXPECT_EQ(Call(socket, "CONVERT", {std::string_view("\x01\x00\x00\x00", 4), "t"}),
              std::string_view("\x00\x00\x00\x01", 4));
}

TEST(SocketClassTest, OnlyTcpAndUdpInAnyCaseMakeASocket) {
    struct Case {
        const char* type;
        bool makes;
    } cases[] = {{"tcp", true}, {"Tcp", true}, {"UDP", true}, {"uDp", true}, {"raw", false}, {"tcpx", false}};
    for (const Case& c : cases) {
        SocketClassBody socket;
        const Value answer = Call(socket, "INITIALIZE", {c.type});
        // An unknown type is answered with a text and raises nothing, so a caller has to compare
        // the answer with the empty text.
        EXPECT_EQ(answer, c.makes ? "" : "Unrecognized socket type argument. The socket type must be either TCP or UDP")
            << c.type;
        EXPECT_EQ(socket.descriptor() != platform::kNoSocket, c.makes) << c.type;
    }
}

TEST(SocketClassTest, ArgumentFaultsAreError40UnderTheMethodsLabel) {
    struct Case {
        const char* method;
        ValueList args;
        const char* text;
    } cases[] = {
        {"INITIALIZE", {}, "Required argument #1 is missing for function SocketClassInstance^Initialize. "},
        {"INITIALIZE", {" "}, "SocketClassInstance^Initialize argument 1 is invalid. Non-empty string argument required."},
        {"INITIALIZE", {"udp", "127.0.0.1", "0"},
         "SocketClassInstance^Initialize argument 3 is invalid. A positive whole number is required.\nArgument value: 0\n"},
        {"INITIALIZE", {"udp", "127.0.0.1", "65536"},
         "SocketClassInstance^Initialize argument 3 is invalid. Argument value exceeds limit: 65535.\nArgument value: 65536\n"},
        {"INITIALIZE", {"udp", "127.0.0.1", "1", "x"},
         "Too many arguments for function SocketClassInstance^Initialize. 3 arguments are expected."},
        {"CLOSE", {"x"}, "Too many arguments for function SocketClassInstance^Close. 0 arguments are expected."},
        {"CONVERT", {"\x12\x34", "x"}, "SocketClassInstance^Convert argument 2 is invalid. Invalid option setting."},
        {"CONVERT", {"\x01\x02\x03", "T"},
         "Incorrect conversion argument size. The size should be 2 or 4. The erroneous value was: 010203"},
        {"BIND", {"8.5"}, "SocketClassInstance^Bind argument 1 is invalid. A positive whole number is required."},
        {"RECEIVE", {"16777217"},
         "SocketClassInstance^Receive argument 1 is invalid. Argument value exceeds limit: 16777216."},
        {"RECEIVEFROM", {"0"}, "SocketClassInstance^ReceiveFrom argument 1 is invalid. A positive whole number"},
        {"SEND", {""}, "SocketClassInstance^Send argument 1 is invalid. Non-empty string argument required."},
        {"SENDTO", {"127.0.0.1", "70000", "x"}, "SocketClassInstance^SendTo argument 2 is invalid. Argument value exceeds"},
        {"GETHOSTIP", {"a", "b"}, "Too many arguments for function SocketClassInstance^GetHostIP. 1 argument is expected."},
    };
    for (const Case& c : cases) {
        // None of these sockets is initialized, yet BIND with "8.5" complains of its argument and
        // not of an inactive socket. The arguments are therefore checked first.
        SocketClassBody socket;
        std::optional<Raised> raised = RaisedBy(socket, c.method, c.args);
        ASSERT_TRUE(raised) << c.method << " " << c.text;
        EXPECT_EQ(raised->condition, kConditionSyntax) << c.text;
        EXPECT_EQ(raised->number, kErrorIncorrectCall) << c.text;
        // Only the beginning is compared, so a case may leave out the end of a long message.
        EXPECT_EQ(raised->text.substr(0, std::string(c.text).size()), c.text);
    }
}

TEST(SocketClassTest, WholeNumbersAreReadAsTheNumberTheCheckAccepted) {
    struct Case {
        const char* text;
        uint64_t value;
    } cases[] = {{"80", 80}, {" +80 ", 80}, {"80.00", 80}, {"0080", 80}, {"8E1", 80}, {"8.0E+1", 80},
                 {"65535", 65535}, {"1E30", UINT64_MAX}};
    // The whole notation counts: "8E1" is 80, not 8. "1E30" does not fit in 64 bits and becomes
    // the largest value, so it cannot wrap round to a small number that looks valid.
    for (const Case& c : cases) EXPECT_EQ(CheckedWholeNumberValue(Value(c.text)), c.value) << c.text;

    // However the check treats a form, a port is the number written, never its leading digits.
    SocketClassBody socket;
    for (const char* port : {"80.0", " 80 ", "8E1"}) {
        // A form that the check refuses is skipped. One that it accepts must give port 80, and
        // since a UDP socket needs no listener, nothing has to run there.
        if (RaisedBy(socket, "INITIALIZE", {"udp", "127.0.0.1", port})) continue;
        // The 17 characters are the address, the port and the type with their blanks, which leaves
        // out the host name that varies by machine.
        EXPECT_EQ(Call(socket, "HOSTINFORMATION").str().substr(0, 17), "127.0.0.1 80 UDP ") << port;
    }
}

TEST(SocketClassTest, EveryNetworkMethodRefusesAnInactiveSocket) {
    // The arguments are all valid, so the refusal can come only from the state of the socket.
    struct Case {
        const char* method;
        ValueList args;
    } cases[] = {
        {"BIND", {"1"}},        {"GETHOSTIP", {}},  {"GETHOSTNAME", {"127.0.0.1"}},
        {"RECEIVE", {"1"}},     {"RECEIVEFROM", {"1"}}, {"SEND", {"x"}},
        {"SENDTO", {"127.0.0.1", "9", "x"}},
    };
    SocketClassBody fresh;
    // A socket that was closed must be refused just like one that was never initialized, so each
    // case runs on both.
    SocketClassBody closed;
    ASSERT_EQ(Call(closed, "INITIALIZE", {"udp"}), "");
    EXPECT_EQ(Call(closed, "CLOSE"), "");
    EXPECT_EQ(closed.descriptor(), platform::kNoSocket);
    for (SocketClassBody* socket : {&fresh, &closed}) {
        for (const Case& c : cases) {
            std::optional<Raised> raised = RaisedBy(*socket, c.method, c.args);
            ASSERT_TRUE(raised) << c.method;
            EXPECT_EQ(raised->condition, kConditionSyntax) << c.method;
            EXPECT_EQ(raised->number, kErrorIncorrectCall) << c.method;
            EXPECT_EQ(raised->text, "Socket is inactive") << c.method;
        }
    }
    // These need no socket.
    EXPECT_EQ(Call(fresh, "CLOSE"), "");
    EXPECT_EQ(Call(fresh, "HOSTINFORMATION"), "");
    EXPECT_EQ(Call(fresh, "GETERRORCODE"), "0");
}

TEST(SocketClassTest, UnderAnObjectionTrapTheErrorsAreObjection) {
    TestActivation program("PROG", true);
    program.SetTrapOn(kConditionObjection, Value("TRAPPED"));
    // Naming the trap and turning it on are separate steps, and both are done before the first
    // call.
    program.SetTrapState(kConditionObjection, kTrapOn);
    SocketClassBody socket;
    std::optional<Raised> raised = RaisedBy(socket, "SEND", {"x"});
    ASSERT_TRUE(raised);
    // Only the condition changes under the trap; the number and the text are those of the syntax
    // error.
    EXPECT_EQ(raised->condition, kConditionObjection);
    EXPECT_EQ(raised->number, kErrorIncorrectCall);
    EXPECT_EQ(raised->text, "Socket is inactive");
    // Three bytes are neither 2 nor 4, so this is an argument fault, and it follows the trap in
    // the same way.
    raised = RaisedBy(socket, "CONVERT", {"abc", "T"});
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->condition, kConditionObjection);
}

TEST(SocketClassTest, TcpReceivesWhatThePeerSentThenNothingOnceItClosed) {
    LoopbackPeer peer({"abcd", true});
    SocketClassBody socket;
    ASSERT_EQ(Call(socket, "INITIALIZE", {"tcp", "127.0.0.1", Port(peer.port())}), "");
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "127.0.0.1 " + std::to_string(peer.port()) + " TCP " + LoopbackName());
    // The peer is finished before the first read, so the text and the end of the stream are both
    // there to be read.
    peer.Finish();
    // Asking for 10 bytes gives the 4 that arrived; the call does not wait for the rest.
    EXPECT_EQ(Call(socket, "RECEIVE", {"10"}), "abcd");
    EXPECT_EQ(Call(socket, "RECEIVE", {"10"}), "");
    // The code 0 tells an orderly end of the stream from a failed receive, since both answer an
    // empty text.
    EXPECT_EQ(Call(socket, "GETERRORCODE"), "0");
    EXPECT_EQ(Call(socket, "CLOSE"), "");
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "");
}

TEST(SocketClassTest, TcpSendsEveryByteAndCountsThem) {
    LoopbackPeer peer({});
    SocketClassBody socket;
    // A host name is the peer's name as given.
    ASSERT_EQ(Call(socket, "INITIALIZE", {"TCP", "localhost", Port(peer.port())}), "");
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "127.0.0.1 " + std::to_string(peer.port()) + " TCP localhost");
    // The explicit length of 7 keeps the zero byte and the "two" after it. Without it the text
    // would end after "one", and the count below would be 3.
    const std::string data("one\0two", 7);
    EXPECT_EQ(Call(socket, "SEND", {data}), "7");
    EXPECT_EQ(Call(socket, "GETERRORCODE"), "0");
    // Closing ends the stream, so the peer can know that it has read everything before Finish
    // hands back its bytes.
    Call(socket, "CLOSE");
    EXPECT_EQ(peer.Finish(), data);
}

TEST(SocketClassTest, FailedConnectionsAndLookUpsAnswerTheirTexts) {
    SocketClassBody socket;
    // Nothing listens on this port, so the loop-back address refuses the connection at once and
    // the test has no time-out to wait for.
    const uint16_t port = UnusedPort();
    EXPECT_EQ(Call(socket, "INITIALIZE", {"tcp", "127.0.0.1", Port(port)}),
              "An error occurred establishing a TCP/IP connection to 127.0.0.1. The TCP/IP connection error code "
              "was: " + std::to_string(ECONNREFUSED));
    // A failed connection leaves no peer behind to be shown.
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "");
    // A name that cannot be one is refused without asking the network.
    const std::string badName("local\0host", 10);
    EXPECT_EQ(Call(socket, "INITIALIZE", {"udp", badName, "9"}),
              "An internet connection is not active, or could not connect to host: " + badName);
    // This answers a text and does not raise "Socket is inactive", so the socket stays active even
    // after the INITIALIZE above could not use its host name.
    EXPECT_EQ(Call(socket, "GETHOSTNAME", {"not.an.address"}), "Unknown host: not.an.address");
    EXPECT_EQ(Call(socket, "GETHOSTIP", {"127.0.0.1"}), "127.0.0.1");
    EXPECT_EQ(Call(socket, "GETHOSTIP", {"localhost"}), "127.0.0.1");
    // SENDTO does not accept a host name here, although GETHOSTIP has just resolved the same one.
    // The failure is answered as -1, and the reason is read through GETERRORCODE.
    EXPECT_EQ(Call(socket, "SENDTO", {"localhost", "9", "x"}), "-1");
    EXPECT_EQ(Call(socket, "GETERRORCODE"), std::to_string(EINVAL));
}

TEST(SocketClassTest, AFailedReceiveAnswersNothingAndTellsWhy) {
    SocketClassBody socket;
    // Without a host the socket is opened but not connected, so the receive below fails with
    // ENOTCONN.
    ASSERT_EQ(Call(socket, "INITIALIZE", {"tcp"}), "");
    EXPECT_EQ(Call(socket, "RECEIVE", {"10"}), "");
    EXPECT_EQ(Call(socket, "GETERRORCODE"), std::to_string(ENOTCONN));

    // A halt request ends the wait for data.
    LoopbackPeer peer({});
    ASSERT_EQ(Call(socket, "INITIALIZE", {"tcp", "127.0.0.1", Port(peer.port())}), "");
    // The flag is set before the call, and the peer sends nothing, so only the halt can end the
    // wait. It is global and is cleared before anything is checked, so that no later wait sees it.
    HaltRequested = 1;
    const Value received = Call(socket, "RECEIVE", {"10"});
    HaltRequested = 0;
    EXPECT_EQ(received, "");
    EXPECT_EQ(Call(socket, "GETERRORCODE"), std::to_string(EINTR));
    // The halted wait leaves the connection usable, and the successful send sets the error code
    // back to 0.
    EXPECT_EQ(Call(socket, "SEND", {"ok"}), "2");
    EXPECT_EQ(Call(socket, "GETERRORCODE"), "0");
    Call(socket, "CLOSE");
    EXPECT_EQ(peer.Finish(), "ok");
}

TEST(SocketClassTest, UdpDatagramsGoBothWaysAndTellTheirSender) {
    SocketClassBody receiver;
    SocketClassBody sender;
    const uint16_t port = UnusedPort(platform::SocketKind::Udp);
    ASSERT_EQ(Call(receiver, "INITIALIZE", {"udp"}), "");
    // BIND leaves the result alone at this level; the instance test at the end shows the instance
    // being answered when the call comes through InvokeMethod.
    EXPECT_EQ(Call(receiver, "BIND", {Port(port)}), "(untouched)");
    ASSERT_EQ(Call(sender, "INITIALIZE", {"udp", "127.0.0.1", Port(port)}), "");
    EXPECT_EQ(Call(sender, "SENDTO", {"127.0.0.1", Port(port), "ping"}), "4");

    // Receiving this way also records who sent the datagram, which HOSTINFORMATION then shows.
    EXPECT_EQ(Call(receiver, "RECEIVEFROM", {"100"}), "ping");
    const std::string from = Call(receiver, "HOSTINFORMATION").str();
    const std::string prefix = "127.0.0.1 ";
    ASSERT_EQ(from.substr(0, prefix.size()), prefix);
    // The prefix is 10 characters long, so the port runs from position 10 up to the next blank.
    // The system chose that port for the sender, so it can only be read from here.
    const std::string senderPort = from.substr(prefix.size(), from.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(from, prefix + senderPort + " UDP " + LoopbackName());

    EXPECT_EQ(Call(receiver, "SENDTO", {"127.0.0.1", senderPort, "hello"}), "5");
    // A datagram longer than asked for loses its rest.
    EXPECT_EQ(Call(sender, "RECEIVE", {"2"}), "he");
    // The three bytes cut from "hello" are not reported as an error.
    EXPECT_EQ(Call(sender, "GETERRORCODE"), "0");
}

TEST(SocketClassTest, AFailedBindIsError40WithTheSystemsCode) {
    SocketClassBody first;
    SocketClassBody second;
    const uint16_t port = UnusedPort(platform::SocketKind::Udp);
    ASSERT_EQ(Call(first, "INITIALIZE", {"udp"}), "");
    // The first socket stays open and keeps the port, which is what makes the second bind fail.
    ASSERT_FALSE(RaisedBy(first, "BIND", {Port(port)}));
    ASSERT_EQ(Call(second, "INITIALIZE", {"udp"}), "");
    std::optional<Raised> raised = RaisedBy(second, "BIND", {Port(port)});
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->number, kErrorIncorrectCall);
    // A failed bind is raised as an error, unlike a failed connection, which INITIALIZE answers as
    // a text. The system's code stands at the end of both.
    EXPECT_EQ(raised->text, "An error occurred during a TCP/IP bind request. The TCP/IP connection error code was: " +
                                std::to_string(EADDRINUSE));
}

TEST(SocketClassTest, ASecondInitializeClosesTheSocketItHeld) {
    LoopbackPeer peer({});
    SocketClassBody socket;
    ASSERT_EQ(Call(socket, "INITIALIZE", {"tcp", "127.0.0.1", Port(peer.port())}), "");
    const int first = socket.descriptor();
    struct stat held = {};
    // The identity of the open socket is noted while it is still held, for the comparison after
    // the second INITIALIZE.
    ASSERT_EQ(::fstat(first, &held), 0);
    ASSERT_EQ(Call(socket, "INITIALIZE", {"udp"}), "");
    const int second = socket.descriptor();
    // The new socket has no peer, so nothing of the earlier connection may still be shown.
    EXPECT_EQ(Call(socket, "HOSTINFORMATION"), "");
    // The old socket is closed: its descriptor is free or names another object now (the peer's
    // own thread takes descriptors meanwhile, so the number alone proves nothing).
    struct stat now = {};
    EXPECT_TRUE(::fstat(first, &now) != 0 || now.st_ino != held.st_ino);
    EXPECT_EQ(peer.Finish(), "");
    // An unknown type changes nothing.
    EXPECT_NE(Call(socket, "INITIALIZE", {"raw"}), "");
    // The type is refused before the held socket is touched, so the same descriptor is still open.
    EXPECT_EQ(socket.descriptor(), second);
}

}  // namespace

namespace {

TEST(SocketClassInstanceTest, BindAnswersTheInstanceAndOtherNamesGoOnAlongTheLineage) {
    // The holder has to outlive every use of the plain pointer below, which does not keep the
    // instance alive itself.
    const Value holder = NewBuiltinInstance("SOCKET");
    auto* socket = dynamic_cast<SocketClassInstance*>(FindInstance(holder.instanceId));
    ASSERT_NE(socket, nullptr);
    ValueList udp = {"udp"};
    Value result("(untouched)");
    socket->InvokeMethod(result, Value("INITIALIZE"), udp);
    EXPECT_EQ(result, "");
    ValueList port = {Port(UnusedPort(platform::SocketKind::Udp))};
    socket->InvokeMethod(result, Value("BIND"), port);
    // The answer is the very instance that was called, recognized by its number, where the direct
    // call to BIND set no result.
    EXPECT_EQ(result.instanceId, socket->number);
    ValueList none;
    try {
        // LISTEN is not among the socket's own methods, so the search goes on along the lineage
        // and ends in the error for an invalid method.
        socket->InvokeMethod(result, Value("LISTEN"), none);
        ADD_FAILURE() << "LISTEN was answered";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, kErrorInvalidMethodInvocation);
    }
}

}  // namespace
