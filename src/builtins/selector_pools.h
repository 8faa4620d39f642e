// The VALUE selector pools: named tables of entries that programs keep from one run to the next
// in per-user pool files. A pool is read when a program first names it; when the top-level
// program ends, a pool that this run changed is merged into its file: under the file's lock the
// file is read again and only this run's own sets are applied, so that runs changing one pool at
// the same time lose nothing of each other's (for one entry, the later save wins).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "values/value.h"

// Plain byte order of the texts (a proper prefix first), case-sensitive.
struct ValueTextLess {
    bool operator()(const Value& a, const Value& b) const { return a.view() < b.view(); }
};

class SelectorPool {
  public:
    // An empty pool of that name; Load fills it.
    explicit SelectorPool(const Value& poolName);
    virtual ~SelectorPool();
    SelectorPool(const SelectorPool&) = delete;
    SelectorPool& operator=(const SelectorPool&) = delete;

    // Fills `entries` from the pool file: one entry per line, split at its first comma; a later
    // line wins over an earlier one of the same name; a CR before the LF is not part of the
    // line. A missing or unreadable file leaves the pool empty. Nothing for a temporary pool.
    void Load();
    // Sets the entry and remembers it as a change of this run.
    void SetEntry(const Value& entryName, const Value& text);
    // Nothing unless this run changed the pool (and never for a temporary one). Otherwise, holding
    // the pool file's lock (waiting for another run's save), reads the file again, applies this
    // run's changes to what it holds and replaces it at once (see ReplaceFileAtomically), keeping
    // an existing file's mode; a new file is made with mode 0600. False, with the reason, when it
    // could not be written.
    bool Save(std::string& errorText);

    bool IsTemporary() const { return temporary_; }
    // The pool file; empty for a temporary pool.
    std::string FilePath() const;

    Value name;  // as the program wrote it, case kept
    std::map<Value, Value, ValueTextLess> entries;

  private:
    bool temporary_;
    std::map<Value, Value, ValueTextLess> changes_;  // this run's own sets
};

// A pool is temporary (no file) when "temporary", in any case, first occurs in its name at a
// later character than the first.
bool IsTemporaryPoolName(std::string_view poolName);

// $ZAV_POOL_DIR when set and not empty, else zav/pools in the user's data folder.
std::string SelectorPoolFolder();

// Every pool made in this run, in ascending byte order of the names; the table owns them.
class SelectorPoolTable : public std::vector<std::unique_ptr<SelectorPool>> {
  public:
    SelectorPoolTable() { reserve(10); }
};
extern SelectorPoolTable GlobalSelectorPools;

// The pool of that name (exact text), made, entered and loaded when there is none yet.
SelectorPool* FindOrCreateSelectorPool(const Value& poolName);

// The end of the top-level program: every pool saved in table order, then all destroyed. A
// pool that cannot be saved is reported on the error stream and SelectorPoolSaveFailed turns
// true. The first pool made installs this as the stream table's pool closer.
void CloseAllSelectorPools() noexcept;

// True once a pool of this run could not be saved: the run must then not end with exit code 0.
bool SelectorPoolSaveFailed();
// For tests: forgets an earlier failure.
void ResetSelectorPoolSaveFailed();
