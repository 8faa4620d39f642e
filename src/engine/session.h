// The interpreter-wide state that is not per activation: the ADDRESS environment pair, the
// external data queue, the registry of loaded sources and the condition being handled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "values/value.h"

class SourceFile;

// Reads one line of the default input stream into `line` (the empty text at end of input).
using DefaultInputLineReader = void (*)(Value& line);

class InterpreterSession {
  public:
    InterpreterSession();
    virtual ~InterpreterSession();
    InterpreterSession(const InterpreterSession&) = delete;
    InterpreterSession& operator=(const InterpreterSession&) = delete;

    // --- External data queue ----------------------------------------------------------------
    // The top entry, removed; a line of the default input when the queue is empty, or when
    // checkMarkers is set and the top is a buffer or stack marker (which then stays).
    Value& PullLine(Value& result, bool checkMarkers);
    // The lines above the topmost marker (every entry while no buffer was ever made).
    int QueuedLineCount();
    // QUEUE: the oldest line of the current buffer (directly above the topmost marker), or the
    // very bottom when there is no marker.
    void QueueLine(const Value& line);
    // PUSH: on top, whatever the buffers.
    void PushLine(const Value& line);
    // MAKEBUF: a buffer marker on top; answers the new number of entries, markers included.
    int MakeBuffer();
    // DROPBUF: n <= 0 removes the bottom-most buffer marker; n > 0 the entry at position n from
    // the bottom (1-based) when it is a buffer marker. Lines always stay.
    void DropBuffer(int n);
    // NEWSTACK and DELSTACK: DELSTACK removes the topmost stack marker and everything above it.
    void NewStack();
    void DeleteStack();
    // Discards every entry (the end of a run).
    void ClearQueue();
    size_t QueueSize() const { return dataQueue.size(); }
    // The seam to the default input stream; null restores the built-in reader.
    void SetDefaultInputReader(DefaultInputLineReader reader);

    // --- Loaded sources ---------------------------------------------------------------------
    // The registered source of that path, else a new one loaded now (its load error passes out
    // and nothing is registered). Each file is loaded once per run.
    SourceFile* GetSourceFile(const Value& path);
    // The source of the innermost activation that has one, else the most recently registered.
    SourceFile* CurrentSourceFile() const;
    // Called by a file-backed source's destructor; the registry keeps its own list.
    void ForgetSource(const Value& sourceName);
    // Releases every registered source and the queue; the destructor does it too.
    void ReleaseAll();

    // --- Current condition ------------------------------------------------------------------
    void SetCurrentCondition(int number, const Value& errorText, const Value& extraText,
                             const Value& instruction, const Value& description);
    // Condition 999 and empty texts.
    void ClearCurrentCondition();

    Value addressEnvironment;
    Value previousAddressEnvironment;
    // Bottom (oldest) first, top last. An entry is a marker when its text equals QueueMarker's
    // or StackMarker's exactly. Writes that bypass the operations above must only append on top.
    std::deque<Value> dataQueue;
    std::vector<SourceFile*> sources;  // owned, in load order
    int currentConditionNumber = 999;
    Value currentConditionErrorText;
    Value currentConditionExtraText;
    Value currentConditionInstruction;
    Value currentConditionDescription;
    uint8_t buffersInUse = 0;

  private:
    static constexpr size_t kNoMarker = static_cast<size_t>(-1);
    // The topmost marker is kept for the entries below scanned_; entries appended on top since
    // are looked at on the next queue operation, so QUEUE into a large buffer stays linear.
    void RefreshMarkerIndex();
    void RescanMarkers();
    void ReadDefaultInput(Value& line);

    size_t topMarker_ = kNoMarker;
    size_t scanned_ = 0;
    DefaultInputLineReader inputReader_ = nullptr;
};

bool IsQueueMarkerEntry(const Value& entry);
bool IsStackMarkerEntry(const Value& entry);

// The one session; it exists from static initialisation until the process ends.
extern InterpreterSession* Session;
