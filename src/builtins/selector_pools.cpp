/*
 * Keeps named tables of text entries in memory for one run and carries them to the next through
 * files. A lookup by name walks the sorted table and, on a miss, makes the pool, reads its file
 * and inserts it where the walk stopped. A set goes both to the entries that are read and to a
 * separate record of changes, and a save lays only that record over what the file holds by then.
 * The closing routine saves each pool, empties the table and leaves any failure in a flag that
 * outlives the pools.
 */
#include "builtins/selector_pools.h"

#include <optional>

#include "builtins/builtin_support.h"
#include "builtins/stream_table.h"
#include "platform/environment.h"
#include "platform/error_stream.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/user_files.h"

SelectorPoolTable GlobalSelectorPools;

namespace {

// Must stay lower case, because MatchesAt folds only the bytes of the text it searches.
constexpr std::string_view kTemporaryMark = "temporary";

bool saveFailed = false;

// `at` must not lie past the end of the text: the unsigned subtraction would wrap and the loop
// would read outside it.
bool MatchesAt(std::string_view text, size_t at, std::string_view lowerNeedle) {
    if (text.size() - at < lowerNeedle.size()) return false;
    for (size_t i = 0; i < lowerNeedle.size(); ++i) {
        if (LowerByte(text[at + i]) != lowerNeedle[i]) return false;
    }
    return true;
}

// Adds to `entries` without clearing them. The line "a,b,c" gives the name "a" and the value
// "b,c"; a line without a comma is skipped.
void ParsePoolFile(std::string_view bytes, std::map<Value, Value, ValueTextLess>& entries) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // `end < bytes.size()` holds only when a LF was found, so a CR that ends a last line
        // without LF stays in the value.
        if (!line.empty() && line.back() == '\r' && end < bytes.size()) line.remove_suffix(1);
        const size_t comma = line.find(',');
        if (comma != std::string_view::npos)
            entries[Value(line.substr(0, comma))] = Value(line.substr(comma + 1));
        start = next;
    }
}

}  // namespace

bool IsTemporaryPoolName(std::string_view poolName) {
    for (size_t at = 0; at < poolName.size(); ++at) {
        // The first match decides: "mytemporary" is temporary, but "temporary_temporary" is not,
        // because its first match is at 0.
        if (MatchesAt(poolName, at, kTemporaryMark)) return at > 0;
    }
    return false;
}

std::string SelectorPoolFolder() {
    const std::optional<std::string> folder = platform::GetEnvironmentVariable("ZAV_POOL_DIR");
    if (folder && !folder->empty()) return *folder;
    return platform::UserDataFolder() + "/zav/pools";
}

SelectorPool::SelectorPool(const Value& poolName)
    : name(poolName.view()), temporary_(IsTemporaryPoolName(name.view())) {}

SelectorPool::~SelectorPool() = default;

std::string SelectorPool::FilePath() const {
    if (temporary_) return std::string();
    // A name holding "/" is a path of its own; any other names a file in the pool folder.
    if (name.view().find('/') != std::string_view::npos) return name.str();
    return platform::JoinPath(SelectorPoolFolder(), name.str());
}

void SelectorPool::Load() {
    if (temporary_) return;
    const std::string path = FilePath();
    // c_str() would stop at the NUL and name another file. The pool stays empty here, and Save
    // reports the reason if the pool was changed.
    if (path.find('\0') != std::string::npos) return;
    std::string bytes;
    // A pool file is replaced whole by every save, so one read sees one save's content.
    if (platform::ReadWholeFile(path.c_str(), bytes)) ParsePoolFile(bytes, entries);
}

// Both maps need the set: `changes_` is all that Save writes, so a value put straight into
// `entries` would be gone after the run.
void SelectorPool::SetEntry(const Value& entryName, const Value& text) {
    const Value key(entryName.view());
    entries[key] = Value(text.view());
    changes_[key] = Value(text.view());
}

bool SelectorPool::Save(std::string& errorText) {
    if (temporary_ || changes_.empty()) return true;
    const std::string path = FilePath();
    if (path.find('\0') != std::string::npos) {
        errorText = "the pool name holds a NUL byte";
        return false;
    }
    if (name.view().find('/') == std::string_view::npos &&
        !platform::MakeFolders(SelectorPoolFolder(), errorText))
        return false;
    const platform::LockedFile file =
        platform::OpenLockedFile(path.c_str(), 0, 0600, platform::kLockWaitMilliseconds, nullptr);
    if (file.outcome != platform::LockedFile::kLocked) {
        errorText = path + ": " +
                    (file.outcome == platform::LockedFile::kTimedOut
                         ? std::string("another run kept the pool file locked")
                         : platform::LastErrorText());
        return false;
    }
    // What other runs saved since this one loaded the pool stays; this run's sets go over it.
    std::map<Value, Value, ValueTextLess> merged;
    std::string bytes;
    // Read from the locked file before it is replaced, so that the new file can be given the same
    // mode.
    const platform::FileStatus status = platform::StatusOfOpenFile(file.descriptor);
    bool saved = platform::ReadWholeOpenFile(file.descriptor, bytes);
    if (!saved) errorText = path + ": " + platform::LastErrorText();
    if (saved) {
        ParsePoolFile(bytes, merged);
        // Applied after the parse so that this run wins: a file with "a,1" and "b,2" and a set of
        // a to 3 give "a,3" and "b,2".
        for (const auto& [entryName, value] : changes_) merged[entryName] = value;
        bytes.clear();
        for (const auto& [entryName, value] : merged) {
            bytes.append(entryName.view());
            bytes.push_back(',');
            bytes.append(value.view());
            bytes.push_back('\n');
        }
        saved = platform::ReplaceFileAtomically(path, bytes, errorText, status.permissions);
    }
    // A file made only to hold the lock is not left behind empty; the lock is still held, so no
    // other run has written it.
    if (!saved && file.created) platform::RemoveFile(path.c_str());
    // Let go of the lock only now: a run waiting for it then finds the new file in the path.
    platform::CloseFile(file.descriptor);
    return saved;
}

// The walk stops at the first greater name, which is also the insertion place: with "A" and "C"
// present, "B" goes before "C". The pointer answered stays valid while the table grows, since the
// pools are held through unique_ptr, and ends with CloseAllSelectorPools.
SelectorPool* FindOrCreateSelectorPool(const Value& poolName) {
    auto at = GlobalSelectorPools.begin();
    for (; at != GlobalSelectorPools.end(); ++at) {
        const std::string_view existing = (*at)->name.view();
        if (existing == poolName.view()) return at->get();
        if (existing > poolName.view()) break;
    }
    // Has to come before the insertion, while an empty table still marks the first pool. After
    // CloseAllSelectorPools has cleared the table, the next pool installs the closer again.
    if (GlobalSelectorPools.empty()) SetSelectorPoolCloser(&CloseAllSelectorPools);
    auto pool = std::make_unique<SelectorPool>(poolName);
    pool->Load();
    return GlobalSelectorPools.insert(at, std::move(pool))->get();
}

void CloseAllSelectorPools() noexcept {
    for (const auto& pool : GlobalSelectorPools) {
        std::string errorText;
        bool saved = false;
        try {
            // An exception from here counts as a failed save with its text as the reason, so the
            // pools after this one still get their turn.
            saved = pool->Save(errorText);
        } catch (const std::exception& e) {
            errorText = e.what();
        }
        if (saved) continue;
        saveFailed = true;
        // Building the report can itself throw, for instance when memory runs out. Nothing may
        // leave a noexcept function, and the flag is already set by then.
        try {
            // No activation exists any more, so the report goes straight to the error stream.
            ErrorStreamWrite("An error occurred saving selector pool " + pool->name.str() + ": " + errorText +
                             "\n");
        } catch (...) {
        }
    }
    GlobalSelectorPools.clear();
}

bool SelectorPoolSaveFailed() {
    return saveFailed;
}

void ResetSelectorPoolSaveFailed() {
    saveFailed = false;
}
