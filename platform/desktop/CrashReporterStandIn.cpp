#include "platform/desktop/CrashReporterStandIn.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/FileUtil.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {
namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handler reads is prepared before any signal arrives.
char g_folder[1024] = {};
std::size_t g_folderLength = 0;
// The clock that names the report, set before the handlers are installed. Its
// owner is never destroyed, so a crash during the process's exit can still read it.
auto* g_clockOwner = new std::shared_ptr<const engine::WallClock>();
std::atomic<const engine::WallClock*> g_clock = nullptr;
// Its own stack, so a stack overflow can still be reported.
alignas(16) char g_altStack[64 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

// Appends the decimal digits of value at out; returns the new end.
char* AppendNumber(char* out, long long value) {
    char digits[24];
    int count = 0;
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative) {
        *out++ = '-';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

char* AppendText(char* out, const char* text) {
    std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

void WriteAll(int fd, const char* begin, const char* end) {
    while (begin < end) {
        ssize_t written = write(fd, begin, static_cast<std::size_t>(end - begin));
        if (written <= 0) {
            return;
        }
        begin += written;
    }
}

// Whole seconds since 1970 by the installed clock.
long long CrashSeconds() { return static_cast<long long>(std::floor(g_clock.load()->UtcSeconds())); }

void OnFatalSignal(int signal) {
    char path[sizeof g_folder + 64];
    char* end = path;
    std::memcpy(end, g_folder, g_folderLength);
    end += g_folderLength;
    end = AppendText(end, "/crash-");
    end = AppendNumber(end, CrashSeconds());
    end = AppendText(end, ".txt");
    *end = '\0';

    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        char header[256];
        char* line = AppendText(header, "crash report\nsignal: ");
        line = AppendNumber(line, signal);
        line = AppendText(line, " (");
        line = AppendText(line, SignalName(signal));
        line = AppendText(line, ")\npid: ");
        line = AppendNumber(line, static_cast<long long>(getpid()));
        line = AppendText(line, "\nbacktrace:\n");
        WriteAll(fd, header, line);
        void* frames[64];
        int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }
    // The handler was installed with SA_RESETHAND: the default action ends the process.
    raise(signal);
}

}  // namespace

std::filesystem::path CrashReporterStandIn::FolderFromSettings(const engine::Settings& settings,
                                                               const std::filesystem::path& dataDir) {
    std::string configured = settings.GetString("crash.dir", "");
    if (!configured.empty()) {
        return configured;
    }
    return dataDir.empty() ? std::filesystem::path() : dataDir / "crashes";
}

CrashReporterStandIn::CrashReporterStandIn(std::filesystem::path reportFolder,
                                           std::shared_ptr<const engine::WallClock> clock)
    : reportFolder_(std::move(reportFolder)), clock_(clock ? std::move(clock) : engine::CurrentWallClock::Shared()) {}

void CrashReporterStandIn::Init(const std::string& appId) {
    if (debug_) {
        engine::Log::Info(std::string(">>>>>crash reporter init, app id ") + (appId.empty() ? "missing" : "given"));
    }
    std::string folder = reportFolder_.empty() ? std::string(".") : reportFolder_.string();
    if (folder.size() >= sizeof g_folder) {
        engine::Log::Error(">>>>>crash report folder path too long: " + folder);
        return;
    }
    if (!base::MakeOwnerOnlyFolder(folder)) {
        engine::Log::Error(">>>>>crash report folder could not be made: " + folder);
    }
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
    g_folderLength = folder.size();
    initialised_ = true;
}

bool CrashReporterStandIn::EnableExceptionHandler() {
    if (!initialised_) {
        engine::Log::Error(">>>>>crash reporter not initialised; no handlers installed");
        return false;
    }
    // The first backtrace loads the unwinder; doing it now keeps that out of the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // The handler reads the new clock before the old one may go.
    g_clock = clock_.get();
    *g_clockOwner = clock_;

    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    sigaltstack(&altStack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    bool allSet = true;
    for (int signal : kFatalSignals) {
        if (sigaction(signal, &action, nullptr) != 0) {
            allSet = false;
        }
    }
    if (!allSet) {
        engine::Log::Error(">>>>>crash reporter could not install every signal handler");
    }
    return allSet;
}

}  // namespace platform
