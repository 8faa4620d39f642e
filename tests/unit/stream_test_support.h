// Stand-ins for the standard streams and for the activation that takes NOTREADY, so that stream
// tests see exactly what was read, written and raised.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/activation.h"
#include "platform/stdio.h"

class FakeStandardStreams : public platform::StandardStreams {
  public:
    // Terminal input as typed: bytes, and kEnd where the user ends the input (Ctrl-D).
    static constexpr int kEnd = -1;
    void Type(const std::string& bytes) {
        for (unsigned char c : bytes) typed.push_back(c);
    }
    void TypeEnd() { typed.push_back(kEnd); }

    bool InputIsTerminal() override { return inputTerminal; }
    bool OutputIsTerminal() override { return outputTerminal; }
    int ReadInputByte() override {
        if (typed.empty() || typed.front() == kEnd) {
            if (!typed.empty()) typed.pop_front();
            inputFailed = true;
            return -1;
        }
        int byte = typed.front();
        typed.pop_front();
        return byte;
    }
    void UnreadInputByte(int byte) override { typed.push_front(byte); }
    bool InputFailed() override { return inputFailed; }
    void ClearInputState() override { inputFailed = false; }

    size_t WriteOutput(std::string_view bytes) override {
        if (outputFailed) return 0;
        size_t room = outputRoom - output.size();
        size_t taken = bytes.size() < room ? bytes.size() : room;
        output.append(bytes.substr(0, taken));
        if (taken < bytes.size()) outputFailed = true;
        return taken;
    }
    bool FlushOutput() override {
        ++flushes;
        return !outputFailed;
    }
    bool SeekOutput(int64_t offset) override {
        seeks.push_back(offset);
        return true;
    }
    bool OutputFailed() override { return outputFailed; }
    void ClearOutputState() override { outputFailed = false; }
    void WriteError(std::string_view text) override { errors.append(text); }

    bool inputTerminal = false;
    bool outputTerminal = false;
    std::deque<int> typed;
    bool inputFailed = false;
    std::string output;
    size_t outputRoom = static_cast<size_t>(-1);  // bytes the output takes before it fails
    bool outputFailed = false;
    int flushes = 0;
    std::vector<int64_t> seeks;
    std::string errors;
};

// The program's activation with its NOTREADY trap taken as CALL ON would: the raise is recorded
// and returns.
class NotreadyRecorder : public ProcedureActivation {
  public:
    explicit NotreadyRecorder(bool trapOn = true)
        : ProcedureActivation(ExternalProgramTag{}, Value("TEST"), &NoClauses(), nullptr, false) {
        if (trapOn) {
            GetTrap(kConditionNotready)->TurnOn(Value("NOTREADY"), kTrapCallOn);
            SetTrapState(kConditionNotready, kTrapOn);
        }
    }
    void RaiseCondition(int condition, int errorNumber, const Value& text, const Token*) override {
        EXPECT_EQ(condition, kConditionNotready);
        EXPECT_EQ(errorNumber, 49);
        raised.push_back(text.str());
    }

    std::vector<std::string> raised;

  private:
    static ClauseVector& NoClauses() {
        static ClauseVector none;
        return none;
    }
};
