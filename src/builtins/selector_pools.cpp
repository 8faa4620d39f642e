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

constexpr std::string_view kTemporaryMark = "temporary";

bool saveFailed = false;

bool MatchesAt(std::string_view text, size_t at, std::string_view lowerNeedle) {
    if (text.size() - at < lowerNeedle.size()) return false;
    for (size_t i = 0; i < lowerNeedle.size(); ++i) {
        if (LowerByte(text[at + i]) != lowerNeedle[i]) return false;
    }
    return true;
}

void ParsePoolFile(std::string_view bytes, std::map<Value, Value, ValueTextLess>& entries) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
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
    if (path.find('\0') != std::string::npos) return;
    if (!platform::PathExists(path.c_str())) return;
    std::string bytes;
    if (!platform::ReadWholeFile(path.c_str(), bytes)) {
        // Saving over a file that could not be read would lose its entries.
        unreadable_ = true;
        loadError_ = path + ": " + platform::LastErrorText();
        return;
    }
    ParsePoolFile(bytes, entries);
}

void SelectorPool::SetEntry(const Value& entryName, const Value& text) {
    entries[Value(entryName.view())] = Value(text.view());
}

bool SelectorPool::Save(std::string& errorText) {
    if (temporary_) return true;
    if (unreadable_) {
        errorText = "its file could not be read, so it was left as it was (" + loadError_ + ")";
        return false;
    }
    const std::string path = FilePath();
    if (path.find('\0') != std::string::npos) {
        errorText = "the pool name holds a NUL byte";
        return false;
    }
    if (name.view().find('/') == std::string_view::npos &&
        !platform::MakeFolders(SelectorPoolFolder(), errorText))
        return false;
    std::string bytes;
    for (const auto& [entryName, value] : entries) {
        bytes.append(entryName.view());
        bytes.push_back(',');
        bytes.append(value.view());
        bytes.push_back('\n');
    }
    return platform::ReplaceFileAtomically(path, bytes, errorText);
}

SelectorPool* FindOrCreateSelectorPool(const Value& poolName) {
    auto at = GlobalSelectorPools.begin();
    for (; at != GlobalSelectorPools.end(); ++at) {
        const std::string_view existing = (*at)->name.view();
        if (existing == poolName.view()) return at->get();
        if (existing > poolName.view()) break;
    }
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
            saved = pool->Save(errorText);
        } catch (const std::exception& e) {
            errorText = e.what();
        }
        if (saved) continue;
        saveFailed = true;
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
