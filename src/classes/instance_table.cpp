#include "classes/instance_table.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "classes/class_definition.h"
#include "classes/instance.h"
#include "classes/instance_factory.h"
#include "classes/lifetime_methods.h"
#include "platform/error_stream.h"

namespace {

uint32_t InstanceCounter = 0;
bool shuttingDown = false;

// An instance's end releases the Values it holds, which may end the instances they name, and so
// on down a chain of nested collections: past this many ends inside each other, an instance
// that ends waits in deferredEnds until the outermost end is done, so that a chain of any
// length never exhausts the machine stack. Nearer ends run in place, in the usual order.
constexpr int kNestedEndLimit = 64;
int nestedEnds = 0;
std::vector<Instance*> deferredEnds;

void EndInstance(Instance* instance);

// Counts one end in progress for its lifetime.
class NestedEnd {
  public:
    NestedEnd() { ++nestedEnds; }
    ~NestedEnd() { --nestedEnds; }
    NestedEnd(const NestedEnd&) = delete;
    NestedEnd& operator=(const NestedEnd&) = delete;
};

// The instance's end, in place or, deep inside other ends, deferred; the outermost end then
// runs the deferred ones, the latest first.
void EndOrDefer(Instance* instance) {
    if (nestedEnds >= kNestedEndLimit) {
        deferredEnds.push_back(instance);
        return;
    }
    {
        const NestedEnd end;
        EndInstance(instance);
    }
    if (nestedEnds != 0) return;
    while (!deferredEnds.empty()) {
        Instance* next = deferredEnds.back();
        deferredEnds.pop_back();
        const NestedEnd end;
        EndInstance(next);
    }
}

constexpr char kNumbersExhaustedText[] =
    "ZAV: no instance can be created: the run has used all 4294967295 instance numbers\n";

}  // namespace

InstanceTable& Instances() {
    static auto* table = new InstanceTable();
    return *table;
}

InstanceTable::Page* InstanceTable::NewPage() {
    if (Page* page = spare_) {
        spare_ = nullptr;
        return page;
    }
    auto* page = static_cast<Page*>(std::calloc(1, sizeof(Page)));
    if (!page) throw std::bad_alloc();
    return page;
}

// Every slot of a page with no live instance is null already, so the spare needs no clearing.
void InstanceTable::GiveBack(Page* page) {
    if (!spare_) {
        spare_ = page;
    } else {
        std::free(page);
    }
}

void InstanceTable::Insert(Instance* instance) {
    const uint32_t number = instance->number;
    const uint32_t page = number >> kPageBits;
    if (page >= pages_.size()) pages_.resize(static_cast<size_t>(page) + 1, nullptr);
    Page*& p = pages_[page];
    if (!p) p = NewPage();
    Instance*& slot = p->slots[number & (kPageSlots - 1)];
    if (!slot) {
        ++p->live;
        ++live_;
    }
    slot = instance;
}

Instance* InstanceTable::Remove(uint32_t number) {
    const uint32_t page = number >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    Page* p = pages_[page];
    Instance*& slot = p->slots[number & (kPageSlots - 1)];
    Instance* instance = slot;
    if (!instance) return nullptr;
    slot = nullptr;
    --live_;
    if (--p->live == 0) {
        pages_[page] = nullptr;
        GiveBack(p);
    }
    return instance;
}

Instance* InstanceTable::FirstFrom(uint32_t from) const {
    for (size_t page = from >> kPageBits; page < pages_.size(); ++page) {
        const Page* p = pages_[page];
        if (!p) continue;
        const uint32_t first = page == (from >> kPageBits) ? (from & (kPageSlots - 1)) : 0;
        for (uint32_t slot = first; slot < kPageSlots; ++slot) {
            if (p->slots[slot]) return p->slots[slot];
        }
    }
    return nullptr;
}

uint32_t LastInstanceNumber() {
    return InstanceCounter;
}

void SetLastInstanceNumberForTesting(uint32_t number) {
    InstanceCounter = number;
}

// Numbers are never reused, so the last one ends the run's supply: a wrap would hand out 0 (a
// plain text) and then the numbers of live instances.
uint32_t NextInstanceNumber() {
    if (InstanceCounter == UINT32_MAX) {
        ErrorStreamWrite(kNumbersExhaustedText);
        throw std::overflow_error("instance numbers exhausted");
    }
    return ++InstanceCounter;
}

Instance* RegisterInstance(Instance* instance) {
    Instances().Insert(instance);
    return instance;
}

Instance* CreateInstance(ClassDefinition* classObject) {
    return RegisterInstance(ConstructInstance(classObject));
}

bool InstanceTeardownRunning() {
    return shuttingDown;
}

namespace {

// TERMINATE runs on the whole instance, its built-in part included, before anything of it goes;
// only what binds it to the outside has been let go before.
void EndInstance(Instance* instance) {
    instance->EndOutsideBinding();
    RunTerminateMethods(*instance);
    ClassDefinition* cls = instance->classObject;
    delete instance;
    if (cls && !shuttingDown && --cls->refcount <= 0) cls->Dispose();
}

}  // namespace

void DestroyInstance(uint32_t number) {
    Instance* instance = FindInstance(number);
    if (!instance || instance->disposing) return;
    instance->disposing = 1;
    Instances().Remove(number);
    EndOrDefer(instance);
}

void DestroyInstanceTable() {
    shuttingDown = true;
    InstanceTable& table = Instances();
    uint32_t next = 0;
    while (!table.empty()) {
        Instance* instance = table.FirstFrom(next);
        if (!instance) {
            // Only an instance registered below the walk (by number, not by creation) is left.
            next = 0;
            continue;
        }
        next = instance->number == UINT32_MAX ? 0 : instance->number + 1;
        instance->disposing = 1;
        table.Remove(instance->number);
        EndOrDefer(instance);
    }
    shuttingDown = false;
}
