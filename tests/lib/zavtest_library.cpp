// libzavtest.so: an outside library for the tests of the library bridge. It speaks the bridge's
// protocol and records every call made into it, so a test can check the order and the texts.
// Written without the C++ library, as an outside author might write it in C.
//
// The record lists one call per line as Name[handle](text,text,...) with NULL for the null
// pointer that ends a variable list. The export "calls" answers it (and is not recorded); when
// ZAVTEST_LOG names a file, every line is appended there too, so that calls made while the
// library is unloaded (Terminate) can be seen afterwards.
//
// Exports besides SetCallback, Initialize and Terminate (each takes the handle, then texts,
// then a null pointer):
//   echo      the texts joined by blanks
//   handle    the handle text it was given
//   nothing   a null pointer
//   empty     an empty text
//   calls     the record so far
//   callback  calls back with the handle it was given: the first text is the method name, the
//             rest (at most 8) its arguments; answers the callback's text as it came (a null
//             pointer when the callback answered one) and frees the callback's block
//   callbackfromthread  the same from a thread of its own; answers "null" or "answered"
//   Initialize answers "refused" when its first text is "refuse", else a null pointer.
// Terminate calls back too (see there).
#include <pthread.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Callback = char* (*)(const char*, const char*, ...);

constexpr int kMostArguments = 8;

Callback savedCallback = nullptr;
char* record = nullptr;
size_t recordLength = 0;

char* Copy(const char* text) {
    size_t length = std::strlen(text);
    char* block = static_cast<char*>(std::malloc(length + 1));
    if (block != nullptr) std::memcpy(block, text, length + 1);
    return block;
}

void Append(const char* text) {
    size_t length = std::strlen(text);
    char* grown = static_cast<char*>(std::realloc(record, recordLength + length + 1));
    if (grown == nullptr) return;
    record = grown;
    std::memcpy(record + recordLength, text, length + 1);
    recordLength += length;
}

// Appends "Name[handle](" and, for a variable list, its texts and NULL.
void RecordStart(const char* name, const char* handle) {
    Append(name);
    Append("[");
    Append(handle != nullptr ? handle : "(null handle)");
    Append("](");
}

void RecordEnd() {
    Append(")\n");
    const char* logName = std::getenv("ZAVTEST_LOG");
    if (logName == nullptr || *logName == '\0') return;
    const char* line = record;
    for (const char* p = record; p + 1 < record + recordLength; ++p)
        if (*p == '\n') line = p + 1;
    if (FILE* log = std::fopen(logName, "a")) {
        std::fputs(line, log);
        std::fclose(log);
    }
}

// Reads the texts up to the null pointer into `texts` (at most kMostArguments) and records them.
int TakeTexts(va_list list, const char* texts[kMostArguments]) {
    int count = 0;
    for (;;) {
        const char* text = va_arg(list, const char*);
        if (text == nullptr) break;
        if (count < kMostArguments) texts[count++] = text;
        Append(text);
        Append(",");
    }
    Append("NULL");
    return count;
}

char* CallBack(const char* handle, const char* texts[kMostArguments], int count) {
    if (savedCallback == nullptr || count == 0) return nullptr;
    const char* a[kMostArguments + 1] = {};
    for (int i = 1; i < count; ++i) a[i - 1] = texts[i];
    // The unused slots are null pointers, so the list ends after the last argument given.
    return savedCallback(handle, texts[0], a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                         static_cast<const char*>(nullptr));
}

struct ThreadCall {
    const char* handle;
    const char** texts;
    int count;
    char* answer;
};

void* CallBackOnThread(void* data) {
    ThreadCall* call = static_cast<ThreadCall*>(data);
    call->answer = CallBack(call->handle, call->texts, call->count);
    return nullptr;
}

__attribute__((destructor)) void ForgetRecord() {
    std::free(record);
    record = nullptr;
    recordLength = 0;
}

}  // namespace

#define ZAVTEST_EXPORT extern "C" __attribute__((visibility("default")))

// Records the call with its texts and keeps them in `texts` and their number in `count`. Only the
// variadic export itself can start its list, hence a macro.
#define ZAVTEST_TAKE_CALL(name, handle)       \
    const char* texts[kMostArguments];         \
    int count;                                 \
    do {                                       \
        va_list list;                          \
        va_start(list, handle);                \
        RecordStart(name, handle);             \
        count = TakeTexts(list, texts);        \
        va_end(list);                          \
        RecordEnd();                           \
    } while (false)

ZAVTEST_EXPORT void SetCallback(const char* handle, Callback callback) {
    RecordStart("SetCallback", handle);
    Append(callback != nullptr ? "callback" : "NULL");
    RecordEnd();
    savedCallback = callback;
}

// Calls back "getat" with the text "terminate" once a callback was set, and records whether an
// answer came: Terminate[handle](callback null), or "answered"; () without a callback.
ZAVTEST_EXPORT void Terminate(const char* handle) {
    RecordStart("Terminate", handle);
    if (savedCallback != nullptr) {
        const char* texts[kMostArguments] = {"getat", "terminate"};
        char* answer = CallBack(handle, texts, 2);
        Append(answer != nullptr ? "callback answered" : "callback null");
        std::free(answer);
    }
    RecordEnd();
}

ZAVTEST_EXPORT char* Initialize(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("Initialize", handle);
    return count > 0 && std::strcmp(texts[0], "refuse") == 0 ? Copy("refused") : nullptr;
}

ZAVTEST_EXPORT char* echo(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("echo", handle);
    size_t length = 1;
    for (int i = 0; i < count; ++i) length += std::strlen(texts[i]) + 1;
    char* joined = static_cast<char*>(std::calloc(length, 1));
    for (int i = 0; joined != nullptr && i < count; ++i) {
        if (i > 0) std::strcat(joined, " ");
        std::strcat(joined, texts[i]);
    }
    return joined;
}

ZAVTEST_EXPORT char* handle(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("handle", handle);
    (void)count;
    return Copy(handle != nullptr ? handle : "");
}

ZAVTEST_EXPORT char* nothing(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("nothing", handle);
    (void)count;
    return nullptr;
}

ZAVTEST_EXPORT char* empty(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("empty", handle);
    (void)count;
    return Copy("");
}

ZAVTEST_EXPORT char* calls(const char*, ...) {
    return Copy(record != nullptr ? record : "");
}

ZAVTEST_EXPORT char* callback(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("callback", handle);
    char* answer = CallBack(handle, texts, count);
    if (answer == nullptr) return nullptr;
    char* copy = Copy(answer);
    std::free(answer);
    return copy;
}

ZAVTEST_EXPORT char* callbackfromthread(const char* handle, ...) {
    ZAVTEST_TAKE_CALL("callbackfromthread", handle);
    ThreadCall call = {handle, texts, count, nullptr};
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &CallBackOnThread, &call) != 0) return Copy("no thread");
    pthread_join(thread, nullptr);
    bool answered = call.answer != nullptr;
    std::free(call.answer);
    return Copy(answered ? "answered" : "null");
}
