// The process-wide table from instance number to live instance, and the lifetime of instances:
// creation, lookup, destruction, and the teardown at the end of the run.
//
// A Value names an instance by its number, and every copy, assignment and release of such a
// Value looks the number up, so the lookup is a flat, two-level table indexed by the number
// (pages of 1024 slots under a directory): two dependent loads, no search. Numbers are issued
// in rising order and never reused, so the live instances crowd into the last few pages; a page
// whose instances have all ended is given back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ClassDefinition;
class Instance;

class InstanceTable {
  public:
    static constexpr unsigned kPageBits = 10;
    static constexpr uint32_t kPageSlots = uint32_t{1} << kPageBits;

    InstanceTable() = default;
    InstanceTable(const InstanceTable&) = delete;
    InstanceTable& operator=(const InstanceTable&) = delete;

    // The instance registered under the number, or null.
    Instance* Find(uint32_t number) const {
        const uint32_t page = number >> kPageBits;
        if (page >= pages_.size()) return nullptr;
        const Page* p = pages_[page];
        return p ? p->slots[number & (kPageSlots - 1)] : nullptr;
    }
    // Registers the instance under its number, replacing whatever held the number.
    void Insert(Instance* instance);
    // Forgets the number; answers the instance that held it, or null.
    Instance* Remove(uint32_t number);
    // The live instance with the lowest number at or above `from`, or null.
    Instance* FirstFrom(uint32_t from) const;
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

  private:
    struct Page {
        Instance* slots[kPageSlots];
        uint32_t live;
    };
    Page* NewPage();
    void GiveBack(Page* page);

    std::vector<Page*> pages_;
    Page* spare_ = nullptr;  // an emptied page kept for the next, so a create-drop loop allocates nothing
    size_t live_ = 0;
};

// The table of the run. It is never destroyed: Values released during static destruction find
// their instances gone instead of reading a destroyed table.
InstanceTable& Instances();

// The live instance with that number, or null (0, never issued, or already ending).
inline Instance* FindInstance(uint32_t number) {
    return Instances().Find(number);
}

// Builds a new instance of the class (the factory chooses its type) and registers it under a
// new number. Its refcount is 0: the caller makes a Value that names it at once. No method runs.
Instance* CreateInstance(ClassDefinition* classObject);
// Registers an instance built by other means (tests, types that build themselves).
Instance* RegisterInstance(Instance* instance);
// Ends the instance registered under the number, unless it is already ending: it leaves the
// table, its TERMINATE methods run from its own class up, it is deleted, and its class loses
// one use (which may unload the class). An error passing out of a TERMINATE is reported on the
// error stream; nothing is thrown.
void DestroyInstance(uint32_t number);
// End-of-run teardown: every instance still registered ends in ascending number order, with
// its TERMINATE methods; class uses are left alone (no class is unloaded, no FINALIZE runs).
// Instances that those methods make end in the same walk; any made after it end the ordinary way.
void DestroyInstanceTable();
// Whether DestroyInstanceTable is running.
bool InstanceTeardownRunning();

// The number for a new instance. The supply ends after 4294967295 numbers: a wrap would reuse
// numbers that live instances hold, so the end is reported on the error stream and the run ends
// as after an unexpected failure (std::overflow_error).
uint32_t NextInstanceNumber();
// The number the next instance takes is one above this.
uint32_t LastInstanceNumber();
// For tests: the counter set as if `number` instances had been made.
void SetLastInstanceNumberForTesting(uint32_t number);
