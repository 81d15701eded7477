#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Keeps the lines of the engine's log written while it lives (from any
// thread), with the log switched on; afterwards the log goes back to stderr
// and to the switch it had. With REELHOUSE_TEST_TRACE set in the environment
// every line is also echoed to stderr, for following a test that hangs.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // The lines that contain `part`, in order.
    std::vector<std::string> LinesWith(std::string_view part) const;
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear();

private:
    void Keep(std::string_view line);

    bool wasEnabled_;
    bool echo_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
