// SOCKET: TCP and UDP over IPv4 for programs. A client connection to a host and port, datagrams
// to and from any address, host look-ups and the byte order of 2- and 4-byte values. Every call
// blocks as a program expects, and a halt request (Ctrl-C) cuts a wait short.
//
// Network failures are answered as result texts or through GETERRORCODE, which tells the
// system's errno value of the last socket creation, receive or send (0 after a success).
// Argument errors, an inactive socket, a failed bind and a conversion of the wrong size raise
// error 40: OBJECTION when the current activation traps it, else SYNTAX; where a CALL ON trap
// takes the condition in place, the method goes on.
//
// The class's methods are rows of one table, as the dispatcher finds them by upper-cased name;
// the instance type keeps a SocketClassBody and hands it to the row's body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classes/instance.h"
#include "platform/sockets.h"
#include "values/arguments.h"
#include "values/value.h"

class SocketClassBody;

struct SocketMethod {
    const char* name;         // upper case, as the dispatcher's map holds it
    const char* checkerName;  // what argument errors name; null: the arguments are not examined
    const ArgumentSpec* specs;
    int specCount;
    // BIND answers the instance itself, which only the instance type can name: its body leaves
    // the result alone and the dispatcher answers the instance.
    bool answersInstance;
    void (SocketClassBody::*body)(Value& result, const ValueList& args, const ArgumentChecker& checker);
};

// The twelve rows, in the order the class lists its method names.
const SocketMethod* SocketMethodTable(size_t& count);
// The row of an upper-cased name, or null (the dispatcher then goes on along the lineage).
const SocketMethod* FindSocketMethod(std::string_view upperName);
// The argument check under the row's checker name, then its body.
void InvokeSocketMethod(const SocketMethod& method, SocketClassBody& socket, Value& result, const ValueList& args);

// The value of a whole number that the argument check accepted, read as the number it is in
// whatever form it passed ("80", " +80 ", "80.00", "8E1" alike), never by its leading digits.
// Saturates at UINT64_MAX.
uint64_t CheckedWholeNumberValue(const Value& argument);

class SocketClassBody {
  public:
    void Initialize(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void Bind(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void Close(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void Convert(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void GetErrorCode(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void GetHostIp(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void GetHostName(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void HostInformation(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void Receive(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void ReceiveFrom(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void Send(Value& result, const ValueList& args, const ArgumentChecker& checker);
    void SendTo(Value& result, const ValueList& args, const ArgumentChecker& checker);

    // The descriptor, for tests; platform::kNoSocket before INITIALIZE and after CLOSE.
    int descriptor() const { return socket_.descriptor(); }

  private:
    // The peer that HOSTINFORMATION describes. Its name is looked up only when HOSTINFORMATION
    // asks for it (a reverse look-up may wait long for the network), and then kept.
    struct Peer {
        platform::Ipv4Address address;
        uint16_t port = 0;
        const char* kind = "";          // "TCP" or "UDP"
        std::optional<std::string> name;  // nothing: not looked up yet
    };

    // "Socket is inactive" (error 40) when there is no socket.
    void RequireActive();
    void ForgetPeer();
    // GETHOSTNAME and GETHOSTIP without an argument: the local host's name.
    std::string LocalHostName();
    std::string HostIpText(const std::string& host);

    platform::Socket socket_;
    uint16_t port_ = 0;
    int lastError_ = 0;
    std::optional<Peer> peer_;
};

// The instance type of SOCKET (and of a user class built on it). Its dispatcher knows only the
// twelve names; any other name that reaches it goes on along the lineage.
class SocketClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    SocketClassBody body;
};
