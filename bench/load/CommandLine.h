#pragma once

#include <string>
#include <vector>

namespace bench {

// The "--name value" options of a benchmark tool. A value that is missing or
// not a whole number is remembered as the problem; the tool prints it and
// stops.
class CommandLine {
public:
    CommandLine(int argc, char** argv);

    std::string Text(const std::string& name, const std::string& fallback);
    int Number(const std::string& name, int fallback);
    bool Flag(const std::string& name) const;
    // The first word that is not an option ("" when there is none).
    const std::string& Command() const { return command_; }
    const std::string& Problem() const { return problem_; }

private:
    const std::string* ValueOf(const std::string& name);

    std::vector<std::string> words_;
    std::string command_;
    std::string problem_;
};

// "HOST:PORT" (IPv6 hosts in brackets) into its parts; false when it is not.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace bench
