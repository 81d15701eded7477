#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Sets (or, with nullopt, removes) an environment variable while alive, then
// puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const;

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
