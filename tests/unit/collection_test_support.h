// Collections and stand-in element instances for the tests of the collection classes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classes/builtin_class.h"
#include "classes/instance.h"
#include "collections/aggregate.h"

// A new, empty collection of the built-in class (VECTOR, STACK, LIST, QUEUE, ORDEREDVECTOR,
// SET), named by the Value answered.
inline Value NewCollectionOf(const char* className) {
    return NewBuiltinInstance(className);
}

inline AggregateClassInstance& AggregateOf(const Value& held) {
    return *static_cast<AggregateClassInstance*>(FindInstance(held.instanceId));
}

// The elements' texts joined by commas (an element naming an instance shows as #number).
inline std::string ElementsOf(AggregateClassInstance& c) {
    std::string out;
    for (int i = 0; i < c.ElementCount(); ++i) {
        if (i) out += ",";
        const Value e = c.ElementAt(i);
        out += e.NamesInstance() ? "#" + std::to_string(e.instanceId) : e.str();
    }
    return out;
}

inline std::vector<uint32_t> NumbersOf(AggregateClassInstance& c) {
    std::vector<uint32_t> numbers;
    for (int i = 0; i < c.ElementCount(); ++i) numbers.push_back(c.ElementAt(i).instanceId);
    return numbers;
}

// An instance that runs `onEnd` when it ends and answers `text` as its string form.
class StandInInstance : public Instance {
  public:
    StandInInstance(std::function<void()> onEnd, std::function<Value()> text)
        : Instance(nullptr), onEnd_(std::move(onEnd)), text_(std::move(text)) {
        className = "STANDIN";
    }
    ~StandInInstance() override {
        if (onEnd_) onEnd_();
    }
    void ToString(Value& result) override {
        if (text_)
            result = text_();
        else
            DisplayName(result);
    }

  private:
    std::function<void()> onEnd_;
    std::function<Value()> text_;
};

inline Value NewStandIn(std::function<void()> onEnd, std::function<Value()> text) {
    auto* instance = new StandInInstance(std::move(onEnd), std::move(text));
    RegisterInstance(instance);
    return Value(static_cast<Instance*>(instance));
}

// Records its number in `ended` when it ends.
inline Value NewRecorder(std::vector<uint32_t>& ended) {
    auto* slot = new uint32_t(0);
    Value v = NewStandIn([&ended, slot] { ended.push_back(*slot), delete slot; }, nullptr);
    *slot = v.instanceId;
    return v;
}

inline Value NewWatcher(std::function<void()> onEnd) {
    return NewStandIn(std::move(onEnd), nullptr);
}

inline Value NewTextInstance(std::function<Value()> text) {
    return NewStandIn(nullptr, std::move(text));
}
