#include "platform/stdio.h"

#include <cstdio>

#include "platform/error_stream.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr int kStandardOutputDescriptor = 1;
// Large enough that a loop of short SAYs costs one write per block, not one per line.
constexpr size_t kOutputBlock = 1 << 16;

// Why standard output last failed, whoever flushed it.
std::string outputFailureText;

void NoteFailure() {
    outputFailureText = LastErrorText();
}

class ProcessStreams final : public StandardStreams {
  public:
    ProcessStreams()
        : inputIsTerminal_(IsTerminal(kStandardInput)),
          outputIsTerminal_(IsTerminal(kStandardOutputDescriptor)) {
        // A terminal sees each line as it is finished; anything else gets whole blocks. Whatever
        // was written before goes out first, so the buffer can be changed safely.
        std::fflush(stdout);
        std::setvbuf(stdout, outputIsTerminal_ ? nullptr : outputBlock_, outputIsTerminal_ ? _IOLBF : _IOFBF,
                     outputIsTerminal_ ? BUFSIZ : sizeof outputBlock_);
    }

    bool InputIsTerminal() override { return inputIsTerminal_; }
    bool OutputIsTerminal() override { return outputIsTerminal_; }

    int ReadInputByte() override {
        int byte = std::getc(stdin);
        return byte == EOF ? -1 : byte;
    }
    void UnreadInputByte(int byte) override {
        if (byte >= 0) std::ungetc(byte, stdin);
    }
    bool InputFailed() override { return std::feof(stdin) || std::ferror(stdin); }
    void ClearInputState() override { std::clearerr(stdin); }

    size_t WriteOutput(std::string_view bytes) override {
        if (std::ferror(stdout)) return 0;
        if (bytes.empty()) return 0;
        const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        if (written < bytes.size()) NoteFailure();
        return written;
    }
    bool FlushOutput() override {
        if (std::fflush(stdout) == 0) return true;
        NoteFailure();
        return false;
    }
    bool SeekOutput(int64_t offset) override {
        if (std::fflush(stdout) != 0) return false;
        return ::fseeko(stdout, static_cast<off_t>(offset), SEEK_SET) == 0;
    }
    bool OutputFailed() override { return std::ferror(stdout) != 0; }
    void ClearOutputState() override { std::clearerr(stdout); }
    std::string OutputFailureText() override { return outputFailureText; }

    void WriteError(std::string_view text) override { ErrorStreamWrite(text); }

  private:
    bool inputIsTerminal_;
    bool outputIsTerminal_;
    char outputBlock_[kOutputBlock];
};

}  // namespace

StandardStreams& ProcessStandardStreams() {
    // Never destroyed: stdout keeps using the block until the runtime's own exit flush.
    static ProcessStreams* streams = new ProcessStreams();
    return *streams;
}

bool FlushStandardOutput() {
    if (std::fflush(stdout) == 0) return true;
    NoteFailure();
    return false;
}

}  // namespace platform
