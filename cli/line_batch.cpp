#include "cli/line_batch.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "fdravel/common/error.h"
#include "fdravel/common/escape_text.h"

namespace {

// Answers are handed over once this much has gathered.
constexpr std::size_t kOutChunk = 1 << 16;
constexpr std::size_t kReadChunk = 1 << 16;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a read of fd would return at once. A descriptor poll() cannot
// judge counts as ready: reading it is all there is to do.
bool DataReady(int fd) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int rc = ::poll(&p, 1, 0);
        if (rc >= 0) return rc > 0;
        if (errno != EINTR) return true;
    }
}

}  // namespace

LineBatch::LineBatch(LineHandler handler, Sink out, Sink err)
    : handler_(std::move(handler)), out_(std::move(out)), err_(std::move(err)) {
    answers_.reserve(kOutChunk + 1024);
}

void LineBatch::Feed(std::string_view bytes) {
    // A line split across pieces is put together in pending_ first; one that
    // grows past the limit is dropped as it arrives.
    while (!bytes.empty()) {
        const std::size_t nl = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, nl);
        if (nl == std::string_view::npos) {
            // +1: room for a CR that a line of the greatest length may carry.
            if (!overlong_ && pending_.size() + piece.size() > kMaxLineBytes + 1) {
                overlong_ = true;
                std::string().swap(pending_);
            }
            if (!overlong_) pending_.append(piece);
            break;
        }
        bytes.remove_prefix(nl + 1);
        if (overlong_) {
            overlong_ = false;
            ++lineNumber_;
            Report("line too long");
        } else if (pending_.empty()) {
            Line(piece);
        } else if (pending_.size() + piece.size() > kMaxLineBytes + 1) {
            std::string().swap(pending_);
            ++lineNumber_;
            Report("line too long");
        } else {
            pending_.append(piece);
            Line(pending_);
            pending_.clear();
        }
    }
    if (answers_.size() >= kOutChunk) Flush();
}

int LineBatch::Finish() {
    if (overlong_) {
        overlong_ = false;
        ++lineNumber_;
        Report("line too long");
    } else if (!pending_.empty()) {
        const std::string last = std::exchange(pending_, std::string());
        Line(last);
    }
    Flush();
    return failed_ ? 1 : 0;
}

void LineBatch::Flush() {
    if (answers_.empty()) return;
    out_(answers_);
    answers_.clear();
}

LineFailures::LineFailures(std::string_view report) : fdravel::Error(std::string(report)) {
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        messages_.emplace_back(report.substr(0, end));
        report.remove_prefix(end == std::string_view::npos ? report.size() : end + 1);
    }
}

void LineBatch::Line(std::string_view line) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
        Report("line too long");
        return;
    }
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') return;

    try {
        handler_(line, answers_);
    } catch (const LineFailures& e) {
        for (const std::string& message : e.messages()) Report(message);
    } catch (const fdravel::Error& e) {
        Report(e.Message());
    }
}

void LineBatch::Report(std::string_view message) {
    failed_ = true;
    Flush();
    report_ = "line ";
    report_ += std::to_string(lineNumber_);
    report_ += ": ";
    report_ += fdravel::EscapeControls(message);
    report_ += '\n';
    err_(report_);
}

int RunLineBatch(std::FILE* in, std::FILE* out, std::FILE* err, std::string_view header, const LineHandler& handler) {
    LineBatch batch(
        handler, [out](std::string_view s) { std::fwrite(s.data(), 1, s.size(), out); },
        [&](std::string_view s) {
            // A report appears right after the answers before it.
            std::fflush(out);
            std::fwrite(s.data(), 1, s.size(), err);
            std::fflush(err);
        });
    batch.Put(header);

    std::string buffer(kReadChunk, '\0');
    bool readFailed = false;
    const int fd = ::fileno(in);
    if (fd >= 0) {
        // Straight from the descriptor, so that poll() sees what is really
        // there (stdio would keep some of it in its own buffer).
        for (;;) {
            if (!DataReady(fd)) {
                batch.Flush();
                std::fflush(out);
            }
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                batch.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                readFailed = true;
                break;
            }
        }
    } else {
        // A stream without a descriptor (a memory stream) never waits.
        for (;;) {
            const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
            if (n > 0) batch.Feed(std::string_view(buffer.data(), n));
            if (n < buffer.size()) break;
        }
        readFailed = std::ferror(in) != 0;
    }
    const int readError = errno;
    int status = batch.Finish();
    if (readFailed) {
        std::fflush(out);
        const std::string message = std::string("ljstate: standard input: ") + std::strerror(readError) + "\n";
        std::fwrite(message.data(), 1, message.size(), err);
        status = 1;
    }
    return status;
}
