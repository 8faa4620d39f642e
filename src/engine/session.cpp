/*
 * Keeps the interpreter's shared state: the line queue, the loaded sources and the current
 * condition. The back of the queue is its top, where lines are pushed and pulled. Buffers and
 * stacks are not separate containers but marker entries among the lines, recognised by their text
 * alone. An index of the topmost marker is cached and brought up to date lazily, so code that
 * depends on it refreshes it first.
 */
#include "engine/session.h"

#include <string>

#include "engine/activation.h"
#include "platform/input_line.h"
#include "source/source_file.h"

namespace {

InterpreterSession theSession;

bool IsMarkerEntry(const Value& entry) {
    return IsQueueMarkerEntry(entry) || IsStackMarkerEntry(entry);
}

void ReadStandardInputLine(Value& line) {
    std::string text;
    if (!platform::ReadStandardInputLine(text)) {
        // End of input gives the same value as an empty line, so callers cannot tell the two
        // apart.
        line = EmptyValue;
        return;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = std::string_view(text);
}

}  // namespace

// The address of a static object is a constant, so this pointer is set before any constructor
// runs; the session behind it is usable only once this file's own initialization has run.
InterpreterSession* Session = &theSession;

bool IsQueueMarkerEntry(const Value& entry) {
    return entry.view() == QueueMarker.view();
}
bool IsStackMarkerEntry(const Value& entry) {
    return entry.view() == StackMarker.view();
}

InterpreterSession::InterpreterSession()
    : addressEnvironment("system"), previousAddressEnvironment("system") {
    sources.reserve(10);
}

InterpreterSession::~InterpreterSession() {
    ReleaseAll();
}

void InterpreterSession::ReleaseAll() {
    ClearQueue();
    // Detach first: a source's destructor reports to the session.
    std::vector<SourceFile*> owned;
    owned.swap(sources);
    // Pointers handed out by GetSourceFile are dead after this.
    for (SourceFile* source : owned) delete source;
}

// --- Queue ---------------------------------------------------------------------------------

void InterpreterSession::RescanMarkers() {
    topMarker_ = kNoMarker;
    scanned_ = 0;
    RefreshMarkerIndex();
}

// Looks only at entries added on top since the last call. Removals and inserts lower down must
// therefore adjust scanned_ themselves or call RescanMarkers.
void InterpreterSession::RefreshMarkerIndex() {
    if (scanned_ > dataQueue.size()) {
        // Entries were removed behind our back: nothing below can be trusted.
        topMarker_ = kNoMarker;
        scanned_ = 0;
    }
    // Until buffers are in use, a line that reads like a marker is plain text. It is still counted
    // as scanned, which is why switching buffers on needs a full rescan.
    if (!buffersInUse) {
        scanned_ = dataQueue.size();
        return;
    }
    for (size_t i = scanned_; i < dataQueue.size(); ++i) {
        if (IsMarkerEntry(dataQueue[i])) topMarker_ = i;
    }
    scanned_ = dataQueue.size();
}

void InterpreterSession::SetDefaultInputReader(DefaultInputLineReader reader) {
    inputReader_ = reader;
}

void InterpreterSession::ReadDefaultInput(Value& line) {
    if (inputReader_) {
        inputReader_(line);
    } else {
        ReadStandardInputLine(line);
    }
}

Value& InterpreterSession::PullLine(Value& result, bool checkMarkers) {
    if (dataQueue.empty()) {
        ReadDefaultInput(result);
        return result;
    }
    RefreshMarkerIndex();
    const size_t top = dataQueue.size() - 1;
    // A marker on top means the current buffer is empty: the line comes from the default input and
    // the marker stays.
    if (checkMarkers && buffersInUse && topMarker_ == top) {
        ReadDefaultInput(result);
        return result;
    }
    result = std::move(dataQueue.back());
    dataQueue.pop_back();
    // Without this, a pull followed by a push would bring the size back to the scanned count, and
    // a marker pushed then would be missed.
    scanned_ = dataQueue.size();
    if (topMarker_ == top) {
        // The marker went: the one below it, if any, is the topmost now.
        topMarker_ = kNoMarker;
        for (size_t i = top; i-- > 0;) {
            if (IsMarkerEntry(dataQueue[i])) {
                topMarker_ = i;
                break;
            }
        }
    }
    return result;
}

int InterpreterSession::QueuedLineCount() {
    if (!buffersInUse) return static_cast<int>(dataQueue.size());
    RefreshMarkerIndex();
    if (topMarker_ == kNoMarker) return static_cast<int>(dataQueue.size());
    // With five entries and the topmost marker at index 2, the answer is 5 - 2 - 1 = 2.
    return static_cast<int>(dataQueue.size() - topMarker_ - 1);
}

void InterpreterSession::QueueLine(const Value& line) {
    RefreshMarkerIndex();
    if (buffersInUse && topMarker_ != kNoMarker) {
        // The line goes directly above the topmost marker, so it is pulled after the lines already
        // in that buffer: [a, marker, b] becomes [a, marker, line, b].
        dataQueue.insert(dataQueue.begin() + static_cast<std::ptrdiff_t>(topMarker_ + 1), line);
    } else {
        dataQueue.push_front(line);
    }
    // Every entry at or below the topmost marker kept its position.
    scanned_ = dataQueue.size();
    // A line that reads like a marker is one, and may now be the topmost.
    if (buffersInUse && IsMarkerEntry(line)) RescanMarkers();
}

void InterpreterSession::PushLine(const Value& line) {
    // The marker index is left behind here; the next refresh picks the entry up.
    dataQueue.push_back(line);
}

int InterpreterSession::MakeBuffer() {
    if (!buffersInUse) {
        buffersInUse = 1;
        RescanMarkers();
    }
    dataQueue.push_back(QueueMarker);
    RefreshMarkerIndex();
    // The size is also the new marker's position counted from 1, the form DropBuffer takes: after
    // two lines the marker is entry 3.
    return static_cast<int>(dataQueue.size());
}

void InterpreterSession::DropBuffer(int n) {
    // Only the marker is removed; its lines stay and join the buffer below. Zero or less takes the
    // queue marker nearest the bottom.
    if (n <= 0) {
        for (auto it = dataQueue.begin(); it != dataQueue.end(); ++it) {
            if (IsQueueMarkerEntry(*it)) {
                dataQueue.erase(it);
                RescanMarkers();
                return;
            }
        }
        return;
    }
    const size_t position = static_cast<size_t>(n);
    // A number that is out of range or does not meet a queue marker changes nothing. Dropping a
    // lower marker shifts the positions above it.
    if (position <= dataQueue.size() && IsQueueMarkerEntry(dataQueue[position - 1])) {
        dataQueue.erase(dataQueue.begin() + static_cast<std::ptrdiff_t>(position - 1));
        RescanMarkers();
    }
}

void InterpreterSession::NewStack() {
    if (!buffersInUse) {
        buffersInUse = 1;
        RescanMarkers();
    }
    dataQueue.push_back(StackMarker);
    RefreshMarkerIndex();
}

void InterpreterSession::DeleteStack() {
    bool present = false;
    for (const Value& entry : dataQueue) {
        if (IsStackMarkerEntry(entry)) {
            present = true;
            break;
        }
    }
    // Without a stack marker the loop below would empty the whole queue.
    if (!present) return;
    Value pulled;
    while (!dataQueue.empty()) {
        // Marker checking is off so that buffer markers are pulled like lines instead of causing a
        // read from the default input.
        PullLine(pulled, false);
        if (IsStackMarkerEntry(pulled)) break;
    }
}

void InterpreterSession::ClearQueue() {
    // Moved out first, so that a value released here that ends an instance finds a queue in a
    // sound state.
    std::deque<Value> discarded;
    discarded.swap(dataQueue);
    topMarker_ = kNoMarker;
    scanned_ = 0;
}

// --- Sources -------------------------------------------------------------------------------

SourceFile* InterpreterSession::GetSourceFile(const Value& path) {
    static const Value kNoName("(none)");
    for (SourceFile* source : sources) {
        // A source without a name is found under "(none)".
        const Value& registered = source->name.empty() ? kNoName : source->name;
        // Paths compare exactly: on this platform another case names another file.
        if (registered.view() == path.view()) return source;
    }
    auto* source = new SourceFile(path.c_str());
    try {
        sources.push_back(source);
    } catch (...) {
        // The list did not take the pointer, so it is still owned here.
        delete source;
        throw;
    }
    return source;
}

// Searches from the innermost activation outwards, then falls back to the source registered last;
// null when there is none.
SourceFile* InterpreterSession::CurrentSourceFile() const {
    for (ActivationContext* a = CurrentActivation; a; a = a->caller) {
        // A method activation's source is its class's source.
        if (auto* procedure = AsProcedure(a); procedure && procedure->source) {
            return procedure->source;
        }
    }
    return sources.empty() ? nullptr : sources.back();
}

void InterpreterSession::ForgetSource(const Value&) {}

// --- Current condition ---------------------------------------------------------------------

void InterpreterSession::SetCurrentCondition(int number, const Value& errorText, const Value& extraText,
                                             const Value& instruction, const Value& description) {
    currentConditionNumber = number;
    currentConditionErrorText = errorText;
    currentConditionExtraText = extraText;
    currentConditionInstruction = instruction;
    currentConditionDescription = description;
}

void InterpreterSession::ClearCurrentCondition() {
    // The cleared state carries 999, not 0, as its number.
    currentConditionNumber = 999;
    currentConditionErrorText.Clear();
    currentConditionExtraText.Clear();
    currentConditionInstruction.Clear();
    currentConditionDescription.Clear();
}
