/*
 * Finds options by searching the program's words anew on every request, so nothing is parsed up
 * front beyond the leading command. A lookup that fails records a message and returns its
 * fallback, which lets a tool read all its options first and check for a problem once at the end;
 * a later failure replaces the earlier message. Splitting a host and port keeps no state and
 * reports by its return value alone.
 */
#include "bench/load/CommandLine.h"

#include <algorithm>
#include <exception>

namespace bench {

CommandLine::CommandLine(int argc, char** argv) : words_(argv + 1, argv + argc) {
    if (!words_.empty() && words_.front().rfind("--", 0) != 0)
        command_ = words_.front();
}

const std::string* CommandLine::ValueOf(const std::string& name) {
    auto found = std::find(words_.begin(), words_.end(), name);
    if (found == words_.end())
        return nullptr;
    if (found + 1 == words_.end()) {
        problem_ = name + " needs a value";
        return nullptr;
    }
    // Points into the stored words, which don't change after construction. With a repeated option
    // the first one counts.
    return &*(found + 1);
}

std::string CommandLine::Text(const std::string& name, const std::string& fallback) {
    const std::string* value = ValueOf(name);
    return value ? *value : fallback;
}

int CommandLine::Number(const std::string& name, int fallback) {
    const std::string* value = ValueOf(name);
    if (!value)
        return fallback;
    try {
        std::size_t used = 0;
        int number = std::stoi(*value, &used);
        // Parsing stops at the first character that is no digit: "12x" gives 12 with 2 of 3
        // characters used, and is refused.
        if (used == value->size() && number >= 0)
            return number;
    } catch (const std::exception&) {
    }
    problem_ = name + " needs a whole number >= 0";
    return fallback;
}

bool CommandLine::Flag(const std::string& name) const {
    return std::find(words_.begin(), words_.end(), name) != words_.end();
}

bool SplitHostPort(const std::string& text, std::string& host, int& port) {
    // The last colon separates the port, so "[::1]:8080" splits at index 5 and the brackets come
    // off below, leaving "::1".
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    try {
        std::size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1 || port < 0 || port > 65535)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return true;
}

}  // namespace bench
