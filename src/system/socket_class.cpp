/*
 * Gives programs a TCP or UDP socket object. InvokeMethod finds the name in kSocketMethods, and
 * InvokeSocketMethod checks the arguments against the row before the body runs; names not there go
 * to the general dispatcher. INITIALIZE opens the socket and must come before the calls that go
 * through RequireActive. The bodies share the peer, which INITIALIZE and RECEIVEFROM set and
 * HOSTINFORMATION reports, and lastError_, which GETERRORCODE answers. A missing socket or a
 * failed bind is raised as an error, while failed lookups and connections come back as texts.
 */
#include "system/socket_class.h"

#include <cerrno>
#include <cstdint>
#include <limits>

#include "classes/builtin_dispatch.h"
#include "engine/startup.h"
#include "platform/system_info.h"
#include "system/class_errors.h"
#include "values/case_folding.h"
#include "values/decimal_fast.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

using platform::Ipv4Address;

constexpr uint32_t kLargestPort = 65535;

constexpr char kInactiveText[] = "Socket is inactive";
constexpr char kUnknownTypeText[] =
    "Unrecognized socket type argument. The socket type must be either TCP or UDP";
constexpr char kUnknownHostText[] = "Unknown host: ";
constexpr char kNoConnectionText[] = "An internet connection is not active, or could not connect to host: ";

// Every wait of a socket call ends early once a halt is requested, so that Ctrl-C stops a
// program blocked on the network; the run loop then raises HALT.
const platform::SocketWait kHaltableWait = {&HaltRequested, -1};

void RaiseSocketError(const Value& text) { RaiseClassError(kErrorIncorrectCall, text); }

// A checked number as the port or length it stands for, refused with the checker's own text
// above the largest; the check already applied the limit to the form it reads.
uint64_t CheckedCount(const ArgumentChecker& checker, int position, const Value& argument, uint64_t largest) {
    const uint64_t value = CheckedWholeNumberValue(argument);
    // With a port of 70000 the text says that the value exceeds the limit 65535. A number too
    // large for 64 bits arrives here as the largest uint64_t, so it is refused too instead of
    // wrapping to a small one.
    if (value > largest) {
        Value text;
        const Value why = Format("Argument value exceeds limit: %llu", static_cast<unsigned long long>(largest));
        FormatArgumentError(checker.functionName.view(), position, argument.c_str(), why.view(), text);
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
    }
    return value;
}

// The cast loses nothing, since CheckedCount lets no value above 65535 through.
uint16_t PortArgument(const ArgumentChecker& checker, int position, const Value& argument) {
    return static_cast<uint16_t>(CheckedCount(checker, position, argument, kLargestPort));
}

// The position is fixed at 1 because RECEIVE and RECEIVEFROM both take the length as their first
// argument.
size_t LengthArgument(const ArgumentChecker& checker, const Value& argument) {
    return static_cast<size_t>(CheckedCount(checker, 1, argument, platform::kLargestReceiveLength));
}

const ArgumentSpec kPortSpec[] = {{1, kArgPositiveWholeNumber, kRequired, nullptr, kLargestPort}};
const ArgumentSpec kConvertSpecs[] = {{1, kArgNonBlankString, kRequired, nullptr, 0},
                                      {2, kArgNonBlankString, kRequired, "FT", 0}};
const ArgumentSpec kOptionalHostSpec[] = {{1, kArgAny, kOptional, nullptr, 0}};
const ArgumentSpec kInitializeSpecs[] = {{1, kArgNonBlankString, kRequired, nullptr, 0},
                                         {2, kArgNonBlankString, kOptional, nullptr, 0},
                                         {3, kArgPositiveWholeNumber, kOptional, nullptr, kLargestPort}};
const ArgumentSpec kLengthSpec[] = {
    {1, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(platform::kLargestReceiveLength)}};
const ArgumentSpec kDataSpec[] = {{1, kArgNonBlankString, kRequired, nullptr, 0}};
const ArgumentSpec kSendToSpecs[] = {{1, kArgNonBlankString, kRequired, nullptr, 0},
                                     {2, kArgPositiveWholeNumber, kRequired, nullptr, kLargestPort},
                                     {3, kArgNonBlankString, kRequired, nullptr, 0}};

// Fills a row's specs and their count together, so that a spec added to a table is counted without
// touching the row.
#define SOCKET_SPECS(table) table, static_cast<int>(std::size(table))

// A row without a checker name has its arguments left unchecked, and its body ignores them. CLOSE
// has a checker name but no specs, so its arguments are still checked. The flag before the body
// marks a method whose answer is the instance, which is BIND alone.
const SocketMethod kSocketMethods[] = {
    {"BIND", "SocketClassInstance^Bind", SOCKET_SPECS(kPortSpec), true, &SocketClassBody::Bind},
    {"CLOSE", "SocketClassInstance^Close", nullptr, 0, false, &SocketClassBody::Close},
    {"CONVERT", "SocketClassInstance^Convert", SOCKET_SPECS(kConvertSpecs), false, &SocketClassBody::Convert},
    {"GETERRORCODE", nullptr, nullptr, 0, false, &SocketClassBody::GetErrorCode},
    {"GETHOSTIP", "SocketClassInstance^GetHostIP", SOCKET_SPECS(kOptionalHostSpec), false,
     &SocketClassBody::GetHostIp},
    {"GETHOSTNAME", "SocketClassInstance^GetHostName", SOCKET_SPECS(kOptionalHostSpec), false,
     &SocketClassBody::GetHostName},
    {"HOSTINFORMATION", nullptr, nullptr, 0, false, &SocketClassBody::HostInformation},
    {"INITIALIZE", "SocketClassInstance^Initialize", SOCKET_SPECS(kInitializeSpecs), false,
     &SocketClassBody::Initialize},
    {"RECEIVE", "SocketClassInstance^Receive", SOCKET_SPECS(kLengthSpec), false, &SocketClassBody::Receive},
    {"RECEIVEFROM", "SocketClassInstance^ReceiveFrom", SOCKET_SPECS(kLengthSpec), false,
     &SocketClassBody::ReceiveFrom},
    {"SEND", "SocketClassInstance^Send", SOCKET_SPECS(kDataSpec), false, &SocketClassBody::Send},
    {"SENDTO", "SocketClassInstance^SendTo", SOCKET_SPECS(kSendToSpecs), false, &SocketClassBody::SendTo},
};

#undef SOCKET_SPECS

}  // namespace

const SocketMethod* SocketMethodTable(size_t& count) {
    count = std::size(kSocketMethods);
    return kSocketMethods;
}

const SocketMethod* FindSocketMethod(std::string_view upperName) {
    for (const SocketMethod& method : kSocketMethods)
        if (upperName == method.name) return &method;
    return nullptr;
}

void InvokeSocketMethod(const SocketMethod& method, SocketClassBody& socket, Value& result, const ValueList& args) {
    // The checker is built for each method, even when Check is not run, because the bodies share
    // one signature; those that ask it IsPresent or for its function name all have a checker name
    // in their row.
    ArgumentChecker checker(Value(method.checkerName), method.specs, method.specCount);
    if (method.checkerName != nullptr) checker.Check(args);
    (socket.*method.body)(result, args, checker);
}

void SocketClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    const SocketMethod* method = FindSocketMethod(name.view());
    if (method == nullptr) {
        DispatchUnhandledName(*this, result, name, args);
        return;
    }
    InvokeSocketMethod(*method, body, result, args);
    // Set after the body, which for BIND leaves the result alone. A body that throws never gets
    // here.
    if (method->answersInstance) result = Value(*this);
}

// Turns a number's text into an integer by its coefficient and exponent: 12 with exponent 2 gives
// 1200, and 800 with exponent -1 gives 80. A value too large for 64 bits becomes the largest
// uint64_t, so that a caller comparing it with a limit refuses it.
uint64_t CheckedWholeNumberValue(const Value& argument) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    const Value text = NormalizeNumberText(argument.view());
    PlainNumber number;
    // Only a number of more significant digits than the fast reading keeps fails here.
    if (!ReadPlainNumber(text.view(), number)) return kMost;
    // Zero must leave here: the overflow test below never stops a zero, so one with a huge
    // exponent would go round the loop that many times.
    if (number.negative || number.coefficient == 0) return 0;
    uint64_t value = number.coefficient;
    for (int64_t e = number.exponent; e < 0; ++e) value /= 10;
    for (int64_t e = number.exponent; e > 0; --e) {
        // Tested before multiplying, since an unsigned product would wrap unnoticed. The largest
        // value let through, 1844674407370955161, becomes 18446744073709551610, which still fits.
        if (value > kMost / 10) return kMost;
        value *= 10;
    }
    return value;
}

// Called after a body has read its port or length, so a bad number is reported even when there is
// no socket.
void SocketClassBody::RequireActive() {
    if (!socket_.IsOpen()) RaiseSocketError(Value(kInactiveText));
}

void SocketClassBody::ForgetPeer() {
    peer_.reset();
}

// Answers "" or a text that says what went wrong; only a bad argument is raised. With a host, the
// order is open, find the address, connect (TCP only), and then record the peer.
void SocketClassBody::Initialize(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    port_ = checker.IsPresent(3) ? PortArgument(checker, 3, args[2]) : 0;
    const std::string_view type = args[0].view();
    const bool tcp = EqualsIgnoringCase(type, "tcp");
    if (!tcp && !EqualsIgnoringCase(type, "udp")) {
        // Returns before anything is closed, so the socket and peer of an earlier INITIALIZE stay
        // in use.
        result = kUnknownTypeText;
        return;
    }
    // A socket held from an earlier INITIALIZE is closed first, and what described its peer
    // goes with it.
    ForgetPeer();
    socket_.Open(tcp ? platform::SocketKind::Tcp : platform::SocketKind::Udp);
    // Kept now because a failed open gives no text of its own: without a host the answer is "" and
    // the reason is found through GETERRORCODE.
    lastError_ = socket_.LastError();
    result = "";
    if (!checker.IsPresent(2)) return;

    const std::string host = args[1].str();
    // Built apart from peer_ and moved there at the end, so a failed lookup or connection leaves
    // no peer for HOSTINFORMATION to report.
    Peer peer;
    peer.port = port_;
    peer.kind = tcp ? "TCP" : "UDP";
    // A dotted address is taken as it stands; its name is looked up only when HOSTINFORMATION
    // asks for one. Any other text is a name, which is the peer's name as given.
    if (!platform::ParseIpv4Address(host, peer.address)) {
        if (!platform::LookUpHostAddress(host, peer.address)) {
            result = kNoConnectionText + host;
            return;
        }
        peer.name = host;
    }
    // For UDP nothing is connected; the address and port are only recorded as the peer.
    if (tcp && !socket_.Connect(peer.address, port_, kHaltableWait)) {
        // Without a socket the reason is why none could be made.
        const int error = socket_.IsOpen() ? socket_.LastError() : lastError_;
        FormatString(result,
                     "An error occurred establishing a TCP/IP connection to %s. The TCP/IP connection error "
                     "code was: %d",
                     host.c_str(), error);
        return;
    }
    peer_ = std::move(peer);
}

void SocketClassBody::Bind(Value&, const ValueList& args, const ArgumentChecker& checker) {
    port_ = PortArgument(checker, 1, args[0]);
    RequireActive();
    if (!socket_.Bind(port_)) {
        RaiseSocketError(Format("An error occurred during a TCP/IP bind request. The TCP/IP connection error "
                                "code was: %d",
                                socket_.LastError()));
    }
}

// Needs no active socket. lastError_ is left alone, so GETERRORCODE still answers for the last
// transfer after the socket is closed.
void SocketClassBody::Close(Value& result, const ValueList&, const ArgumentChecker&) {
    socket_.Close();
    ForgetPeer();
    result = "";
}

void SocketClassBody::Convert(Value& result, const ValueList& args, const ArgumentChecker&) {
    // Taking the first character relies on the argument check, which requires a second argument
    // that is not blank; an empty one has no front.
    const char direction = args[1].view().front();
    const bool toNetwork = direction == 'T' || direction == 't';
    std::string converted;
    if (!platform::ConvertByteOrder(args[0].view(), toNetwork, converted)) {
        Value text(
            "Incorrect conversion argument size. The size should be 2 or 4. The erroneous value was: ");
        // Shown in hexadecimal because the argument is raw bytes, which may not be printable.
        text.Append(args[0].ToHex().view());
        RaiseSocketError(text);
        result = "";
        return;
    }
    result = converted;
}

void SocketClassBody::GetErrorCode(Value& result, const ValueList&, const ArgumentChecker&) {
    // The code stored by the latest INITIALIZE, RECEIVE, RECEIVEFROM, SEND or SENDTO that got as
    // far as its socket call, or by a SENDTO that refused its address.
    result = IntegerToValue(lastError_);
}

std::string SocketClassBody::LocalHostName() {
    // The name the resolver gives the host's own address, where it has one; else the host name
    // the system is set to.
    const std::string own = platform::ComputerName();
    Ipv4Address address;
    std::string official;
    // Each step needs the one before it, and a failure of either lookup falls back to the system's
    // own name.
    if (!own.empty() && platform::LookUpHostAddress(own, address) && platform::LookUpHostName(address, official))
        return official;
    return own;
}

// A failed lookup is answered as a text in place of the address, not raised, so the program has to
// tell the two apart.
std::string SocketClassBody::HostIpText(const std::string& host) {
    Ipv4Address address;
    if (!platform::LookUpHostAddress(host, address)) return kNoConnectionText + host;
    return platform::FormatIpv4Address(address);
}

void SocketClassBody::GetHostIp(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    RequireActive();
    // A host given as "" means this computer, just as one left out does.
    const bool named = checker.IsPresent(1) && !args[0].empty();
    result = HostIpText(named ? args[0].str() : LocalHostName());
}

void SocketClassBody::GetHostName(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    RequireActive();
    if (!checker.IsPresent(1) || args[0].empty()) {
        result = LocalHostName();
        return;
    }
    Ipv4Address address;
    std::string name;
    // Only a dotted address is looked up. A name such as "localhost" does not parse as one and
    // gets the unknown host text.
    if (platform::ParseIpv4Address(args[0].view(), address) && platform::LookUpHostName(address, name)) {
        result = name;
    } else {
        result = kUnknownHostText + args[0].str();
    }
}

void SocketClassBody::HostInformation(Value& result, const ValueList&, const ArgumentChecker&) {
    if (!peer_) {
        result = "";
        return;
    }
    // Looked up at the first request and then kept with the peer, so later calls do not wait on
    // the resolver again. A failure is kept too, as "?", until another peer takes its place.
    if (!peer_->name) {
        std::string name;
        peer_->name = platform::LookUpHostName(peer_->address, name) ? name : "?";
    }
    FormatString(result, "%s %u %s %s", platform::FormatIpv4Address(peer_->address).c_str(), peer_->port,
                 peer_->kind, peer_->name->c_str());
}

void SocketClassBody::Receive(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    const size_t length = LengthArgument(checker, args[0]);
    RequireActive();
    std::string data;
    // A failed receive is not raised: the answer is whatever data holds, and the reason is left in
    // lastError_.
    socket_.Receive(length, data, kHaltableWait);
    lastError_ = socket_.LastError();
    result = data;
}

void SocketClassBody::ReceiveFrom(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    const size_t length = LengthArgument(checker, args[0]);
    RequireActive();
    std::string data;
    // The sender goes into its own Peer and replaces peer_ only when something was received, so a
    // failed call keeps the earlier peer. Its name stays unset until HOSTINFORMATION asks for it.
    Peer sender;
    sender.kind = "UDP";
    const bool received = socket_.ReceiveFrom(length, data, sender.address, sender.port, kHaltableWait);
    lastError_ = socket_.LastError();
    if (received) peer_ = std::move(sender);
    result = data;
}

void SocketClassBody::Send(Value& result, const ValueList& args, const ArgumentChecker&) {
    RequireActive();
    const int64_t sent = socket_.Send(args[0].view(), kHaltableWait);
    // Read straight after the call, before another socket operation can replace the error.
    lastError_ = socket_.LastError();
    result = Int64ToText(sent);
}

void SocketClassBody::SendTo(Value& result, const ValueList& args, const ArgumentChecker& checker) {
    const uint16_t port = PortArgument(checker, 2, args[1]);
    RequireActive();
    Ipv4Address address;
    // Stands as the answer when the address is not a dotted one and nothing is sent.
    int64_t sent = -1;
    // The address is a dotted one; it is never looked up.
    if (platform::ParseIpv4Address(args[0].view(), address)) {
        sent = socket_.SendTo(address, port, args[2].view());
        lastError_ = socket_.LastError();
    } else {
        // No socket call was made that could give a code, so the system's code for an invalid
        // argument is stored; otherwise GETERRORCODE would answer with that of an earlier call.
        lastError_ = EINVAL;
    }
    result = Int64ToText(sent);
}
