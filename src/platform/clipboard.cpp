#include "platform/clipboard.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

// Only the types and declarations are taken from the headers; every function is looked up in
// the library when it is loaded.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long one answer of another program (the owner of the clipboard, or the X server) may take.
constexpr int kAnswerMilliseconds = 2000;
// A program that takes a large text in parts and stops asking for the next one is given up.
constexpr auto kStalledTransfer = std::chrono::seconds(10);
constexpr int kForever = -1;
// The largest text sent in one piece; larger ones go in parts of this size.
constexpr size_t kLargestPiece = 256 * 1024;

using IOErrorExitHandler = void (*)(Display*, void*);

struct X11Library {
    decltype(&::XOpenDisplay) openDisplay;
    decltype(&::XCloseDisplay) closeDisplay;
    decltype(&::XInternAtom) internAtom;
    decltype(&::XDefaultRootWindow) defaultRootWindow;
    decltype(&::XCreateSimpleWindow) createSimpleWindow;
    decltype(&::XSelectInput) selectInput;
    decltype(&::XSetSelectionOwner) setSelectionOwner;
    decltype(&::XGetSelectionOwner) getSelectionOwner;
    decltype(&::XConvertSelection) convertSelection;
    decltype(&::XPending) pending;
    decltype(&::XNextEvent) nextEvent;
    decltype(&::XSendEvent) sendEvent;
    decltype(&::XChangeProperty) changeProperty;
    decltype(&::XGetWindowProperty) getWindowProperty;
    decltype(&::XFree) free;
    decltype(&::XFlush) flush;
    decltype(&::XConnectionNumber) connectionNumber;
    decltype(&::XMaxRequestSize) maxRequestSize;
    decltype(&::XSetErrorHandler) setErrorHandler;
    decltype(&::XSetIOErrorHandler) setIOErrorHandler;
    // Newer libraries only: lets a program live on when its connection breaks.
    void (*setIOErrorExitHandler)(Display*, IOErrorExitHandler, void*) = nullptr;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& slot) {
    void* symbol = ::dlsym(library, name);
    slot = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

// A request the server refused (a window that went away meanwhile) is no reason to end.
int IgnoreProtocolError(Display*, XErrorEvent*) {
    return 0;
}
int QuietIOError(Display*) {
    return 0;
}
void LiveOnAfterIOError(Display*, void*) {}

const X11Library* X11() {
    static const X11Library* loaded = [] () -> const X11Library* {
        void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static X11Library x;
        bool ok = Bind(library, "XOpenDisplay", x.openDisplay) &&
                  Bind(library, "XCloseDisplay", x.closeDisplay) &&
                  Bind(library, "XInternAtom", x.internAtom) &&
                  Bind(library, "XDefaultRootWindow", x.defaultRootWindow) &&
                  Bind(library, "XCreateSimpleWindow", x.createSimpleWindow) &&
                  Bind(library, "XSelectInput", x.selectInput) &&
                  Bind(library, "XSetSelectionOwner", x.setSelectionOwner) &&
                  Bind(library, "XGetSelectionOwner", x.getSelectionOwner) &&
                  Bind(library, "XConvertSelection", x.convertSelection) &&
                  Bind(library, "XPending", x.pending) && Bind(library, "XNextEvent", x.nextEvent) &&
                  Bind(library, "XSendEvent", x.sendEvent) &&
                  Bind(library, "XChangeProperty", x.changeProperty) &&
                  Bind(library, "XGetWindowProperty", x.getWindowProperty) &&
                  Bind(library, "XFree", x.free) && Bind(library, "XFlush", x.flush) &&
                  Bind(library, "XConnectionNumber", x.connectionNumber) &&
                  Bind(library, "XMaxRequestSize", x.maxRequestSize) &&
                  Bind(library, "XSetErrorHandler", x.setErrorHandler) &&
                  Bind(library, "XSetIOErrorHandler", x.setIOErrorHandler);
        if (!ok) {
            ::dlclose(library);
            return nullptr;
        }
        Bind(library, "XSetIOErrorExitHandler", x.setIOErrorExitHandler);
        // The library's own handlers print and end the process.
        x.setErrorHandler(&IgnoreProtocolError);
        x.setIOErrorHandler(&QuietIOError);
        return &x;
    }();
    return loaded;
}

bool DisplayNamed() {
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && *name != '\0';
}

// One connection to the display, closed when the object goes.
class Connection {
  public:
    explicit Connection(const X11Library& x) : x_(x), display_(x.openDisplay(nullptr)) {
        if (display_ != nullptr && x.setIOErrorExitHandler != nullptr)
            x.setIOErrorExitHandler(display_, &LiveOnAfterIOError, nullptr);
    }
    ~Connection() {
        if (display_ != nullptr) x_.closeDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* display() const { return display_; }

  private:
    const X11Library& x_;
    Display* display_;
};

struct Atoms {
    Atoms(const X11Library& x, Display* display) {
        auto intern = [&](const char* name) { return x.internAtom(display, name, False); };
        clipboard = intern("CLIPBOARD");
        targets = intern("TARGETS");
        timestamp = intern("TIMESTAMP");
        utf8 = intern("UTF8_STRING");
        text = intern("TEXT");
        plainUtf8 = intern("text/plain;charset=utf-8");
        incremental = intern("INCR");
        transfer = intern("ZAV_SELECTION");
    }
    bool IsText(Atom target) const {
        return target == utf8 || target == XA_STRING || target == text || target == plainUtf8;
    }

    Atom clipboard, targets, timestamp, utf8, text, plainUtf8, incremental, transfer;
};

Window NewWindow(const X11Library& x, Display* display) {
    Window window = x.createSimpleWindow(display, x.defaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    x.selectInput(display, window, PropertyChangeMask);
    return window;
}

// Takes events until one matches, for at most `milliseconds` (kForever: no limit). False when the
// time ran out or the connection broke.
template <typename Match>
bool WaitForEvent(const X11Library& x, Display* display, XEvent& event, Match match, int milliseconds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        while (x.pending(display) > 0) {
            x.nextEvent(display, &event);
            if (match(event)) return true;
        }
        int slice = -1;
        if (milliseconds != kForever) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            slice = static_cast<int>(left.count());
        }
        pollfd watch = {x.connectionNumber(display), POLLIN, 0};
        int ready = ::poll(&watch, 1, slice);
        if (ready < 0 && errno != EINTR) return false;
        // A broken connection stays readable with nothing to read: XPending reports it once.
        if (ready > 0 && (watch.revents & (POLLHUP | POLLERR)) && x.pending(display) == 0) return false;
    }
}

// Reads and deletes a property of our window; `bytes` gets its 8-bit data.
bool TakeProperty(const X11Library& x, Display* display, Window window, Atom property, Atom& type,
                  std::string& bytes) {
    unsigned char* data = nullptr;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    if (x.getWindowProperty(display, window, property, 0, 0x1fffffff, True, AnyPropertyType, &type,
                            &format, &count, &after, &data) != Success)
        return false;
    if (format == 8 && data != nullptr) bytes.append(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) x.free(data);
    return true;
}

// A text that comes in parts: each part is a new value of the property, the empty one is the last.
bool TakeInParts(const X11Library& x, Display* display, Window window, const Atoms& atoms,
                 std::string& bytes) {
    bytes.clear();
    for (;;) {
        XEvent event;
        auto newPart = [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == window &&
                   e.xproperty.atom == atoms.transfer && e.xproperty.state == PropertyNewValue;
        };
        if (!WaitForEvent(x, display, event, newPart, kAnswerMilliseconds)) return false;
        std::string part;
        Atom type = None;
        if (!TakeProperty(x, display, window, atoms.transfer, type, part)) return false;
        if (part.empty()) return true;
        bytes += part;
    }
}

std::string UpToNul(std::string text) {
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

// The owner's side: one program asking for the text in parts.
struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    size_t offset;
    Clock::time_point lastStep;
};

class SelectionOwner {
  public:
    SelectionOwner(const X11Library& x, Display* display, std::string text)
        : x_(x), display_(display), atoms_(x, display), text_(UpToNul(std::move(text))) {
        long largest = x.maxRequestSize(display) * 4 - 100;
        piece_ = largest > 0 && static_cast<size_t>(largest) < kLargestPiece ? static_cast<size_t>(largest)
                                                                              : kLargestPiece;
    }

    // Takes the clipboard with a server time stamp (so that late requests can be told apart).
    bool Take() {
        window_ = NewWindow(x_, display_);
        x_.changeProperty(display_, window_, atoms_.transfer, atoms_.utf8, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        auto stamp = [&](const XEvent& e) { return e.type == PropertyNotify && e.xproperty.window == window_; };
        if (WaitForEvent(x_, display_, event, stamp, kAnswerMilliseconds)) time_ = event.xproperty.time;
        x_.setSelectionOwner(display_, atoms_.clipboard, window_, time_);
        return x_.getSelectionOwner(display_, atoms_.clipboard) == window_;
    }

    // Answers requests until another program takes the clipboard and every transfer in parts has
    // ended; a broken connection ends the process through the library's error handler.
    void Serve() {
        bool owner = true;
        while (owner || !transfers_.empty()) {
            XEvent event;
            auto any = [](const XEvent&) { return true; };
            int wait = transfers_.empty() ? kForever : 1000;
            if (!WaitForEvent(x_, display_, event, any, wait)) {
                DropStalled();
                continue;
            }
            if (event.type == SelectionRequest) {
                Answer(event.xselectionrequest, owner);
            } else if (event.type == SelectionClear && event.xselectionclear.selection == atoms_.clipboard) {
                owner = false;
            } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
                NextPart(event.xproperty.window, event.xproperty.atom);
            }
        }
    }

  private:
    void Answer(const XSelectionRequestEvent& request, bool owner) {
        // A requestor of the old kind names no property: the target is its name.
        Atom property = request.property != None ? request.property : request.target;
        bool answered = owner && request.selection == atoms_.clipboard && Provide(request, property);
        XEvent reply = {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display_;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = answered ? property : None;
        reply.xselection.time = request.time;
        x_.sendEvent(display_, request.requestor, False, NoEventMask, &reply);
        x_.flush(display_);
    }

    // Stores what the target asks for in the requestor's property; false for a target not offered.
    bool Provide(const XSelectionRequestEvent& request, Atom property) {
        if (request.target == atoms_.targets) {
            Atom offered[] = {atoms_.targets, atoms_.timestamp, atoms_.utf8, XA_STRING, atoms_.text,
                              atoms_.plainUtf8};
            x_.changeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(offered), sizeof offered / sizeof offered[0]);
            return true;
        }
        if (request.target == atoms_.timestamp) {
            long stamp = static_cast<long>(time_);
            x_.changeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(&stamp), 1);
            return true;
        }
        if (!atoms_.IsText(request.target)) return false;
        Atom type = request.target == atoms_.text ? XA_STRING : request.target;
        if (text_.size() <= piece_) {
            x_.changeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                              reinterpret_cast<const unsigned char*>(text_.data()),
                              static_cast<int>(text_.size()));
            return true;
        }
        x_.selectInput(display_, request.requestor, PropertyChangeMask);
        long size = static_cast<long>(text_.size());
        x_.changeProperty(display_, request.requestor, property, atoms_.incremental, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(&size), 1);
        transfers_.push_back({request.requestor, property, type, 0, Clock::now()});
        return true;
    }

    // The requestor took the last part (deleted the property): the next one, the empty part last.
    void NextPart(Window window, Atom property) {
        for (size_t i = 0; i < transfers_.size(); ++i) {
            Transfer& transfer = transfers_[i];
            if (transfer.requestor != window || transfer.property != property) continue;
            size_t size = std::min(piece_, text_.size() - transfer.offset);
            x_.changeProperty(display_, window, property, transfer.type, 8, PropModeReplace,
                              reinterpret_cast<const unsigned char*>(text_.data() + transfer.offset),
                              static_cast<int>(size));
            x_.flush(display_);
            transfer.offset += size;
            transfer.lastStep = Clock::now();
            if (size == 0) transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void DropStalled() {
        Clock::time_point now = Clock::now();
        std::erase_if(transfers_, [&](const Transfer& t) { return now - t.lastStep > kStalledTransfer; });
    }

    const X11Library& x_;
    Display* display_;
    Atoms atoms_;
    std::string text_;
    size_t piece_ = kLargestPiece;
    Window window_ = None;
    Time time_ = CurrentTime;
    std::vector<Transfer> transfers_;
};

[[noreturn]] int EndOwnerOnIOError(Display*) {
    ::_exit(0);
}

// The process that keeps the clipboard: detached from zav's session, its files and its standard
// streams (a pipeline waiting for zav's output must not wait for it), and ended by _exit only,
// so that nothing of zav's (buffered output, exit handlers) runs twice.
[[noreturn]] void KeepClipboard(const X11Library& x, std::string text, int report) {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signalNumber, SIG_DFL);
    constexpr int kReport = 3;
    if (report != kReport) {
        ::dup2(report, kReport);
        ::close(report);
    }
    ::close_range(kReport + 1, ~0U, 0);
    int nothing = ::open("/dev/null", O_RDWR);
    for (int standard = 0; standard <= 2; ++standard)
        if (nothing >= 0 && nothing != standard) ::dup2(nothing, standard);
    if (nothing > 2) ::close(nothing);

    x.setIOErrorHandler(&EndOwnerOnIOError);
    Display* display = x.openDisplay(nullptr);
    bool taken = false;
    if (display != nullptr) {
        SelectionOwner owner(x, display, std::move(text));
        taken = owner.Take();
        char answer = taken ? '1' : '0';
        ssize_t written = ::write(kReport, &answer, 1);
        ::close(kReport);
        if (taken && written == 1) owner.Serve();
    } else {
        ssize_t written = ::write(kReport, "0", 1);
        (void)written;
    }
    ::_exit(0);
}

}  // namespace

bool SetClipboardText(std::string_view text) {
    const X11Library* x = X11();
    if (x == nullptr || !DisplayNamed()) return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    std::string copy(text);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // Twice, so that the keeper is nobody's child in zav and leaves no process behind.
        if (::fork() == 0) KeepClipboard(*x, std::move(copy), report[1]);
        ::_exit(0);
    }
    ::close(report[1]);
    bool taken = false;
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        pollfd watch = {report[0], POLLIN, 0};
        char answer = '0';
        int ready;
        do {
            ready = ::poll(&watch, 1, 2 * kAnswerMilliseconds);
        } while (ready < 0 && errno == EINTR);
        taken = ready > 0 && ::read(report[0], &answer, 1) == 1 && answer == '1';
    }
    // Closed before the answer came: a keeper that answers late ends on the broken pipe.
    ::close(report[0]);
    return taken;
}

std::string ClipboardText() {
    const X11Library* x = X11();
    if (x == nullptr || !DisplayNamed()) return std::string();
    Connection connection(*x);
    Display* display = connection.display();
    if (display == nullptr) return std::string();
    Atoms atoms(*x, display);
    if (x->getSelectionOwner(display, atoms.clipboard) == None) return std::string();
    Window window = NewWindow(*x, display);
    for (Atom target : {atoms.utf8, static_cast<Atom>(XA_STRING)}) {
        x->convertSelection(display, atoms.clipboard, target, atoms.transfer, window, CurrentTime);
        XEvent event;
        auto notified = [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == window;
        };
        if (!WaitForEvent(*x, display, event, notified, kAnswerMilliseconds)) return std::string();
        if (event.xselection.property == None) continue;
        std::string bytes;
        Atom type = None;
        if (!TakeProperty(*x, display, window, atoms.transfer, type, bytes)) return std::string();
        if (type == atoms.incremental && !TakeInParts(*x, display, window, atoms, bytes)) return std::string();
        return UpToNul(std::move(bytes));
    }
    return std::string();
}

}  // namespace platform
