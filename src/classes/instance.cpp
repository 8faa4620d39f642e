#include "classes/instance.h"

namespace {
uint32_t InstanceCounter = 0;
bool shuttingDown = false;
}  // namespace

InstanceTableMap& InstanceTable() {
    static InstanceTableMap table;
    return table;
}

Instance::Instance(ClassDefinition* cls)
    : number(++InstanceCounter), created(std::time(nullptr)), classObject(cls) {}

Instance::~Instance() {
    disposing = 1;
    // An instance deleted other than through DestroyInstance must not stay behind in the table.
    auto& table = InstanceTable();
    auto it = table.find(static_cast<int32_t>(number));
    if (it != table.end() && it->second == this) table.erase(it);
}

void Instance::Dispose() {
    DestroyInstance(number);
}

void Instance::InvokeMethod(Value& result, const Value&, ValueList&) {
    result.AssignText("");
}

void Instance::ToString(Value& result) {
    DisplayName(result);
}

void Instance::ToHtmlString(Value& result, ValueList&) {
    ToString(result);
}

void Instance::ToXmlString(Value& result, ValueList&) {
    ToString(result);
}

void Instance::DisplayName(Value& result) const {
    FormatString(result, "%s #%u", className.c_str(), number);
}

Instance* RegisterInstance(Instance* instance) {
    InstanceTable()[static_cast<int32_t>(instance->number)] = instance;
    return instance;
}

Instance* CreateInstance(ClassDefinition* classObject) {
    return RegisterInstance(new Instance(classObject));
}

Instance* FindInstance(uint32_t number) {
    if (number == 0) return nullptr;
    auto& table = InstanceTable();
    auto it = table.find(static_cast<int32_t>(number));
    return it == table.end() ? nullptr : it->second;
}

void DestroyInstance(uint32_t number) {
    auto& table = InstanceTable();
    auto it = table.find(static_cast<int32_t>(number));
    if (it == table.end() || it->second->disposing) return;
    Instance* instance = it->second;
    instance->disposing = 1;
    table.erase(it);
    delete instance;
}

void DestroyInstanceTable() {
    shuttingDown = true;
    auto& table = InstanceTable();
    while (!table.empty()) {
        auto it = table.begin();
        Instance* instance = it->second;
        instance->disposing = 1;
        table.erase(it);
        delete instance;
    }
}
