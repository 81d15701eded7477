#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameserver/OperatorSwitches.h"

namespace gameserver {

enum class FaultKind {
    Delay,      // answer after an added delay
    Http500,    // HTTP 500 before the request is handled (nothing changes)
    NonJson,    // handled, then a body that is not JSON
    Truncated,  // handled, then the first half of the real body
    Drop,       // handled, then the connection closes before the body
    Late,       // handled, then the answer waits its delay (the change is made before the pause)
};

struct FaultRule {
    std::string path;  // API path, or "*" for every path
    FaultKind kind = FaultKind::Delay;
    double rate = 1.0;  // probability per request, 0..1
    int delayMs = 0;    // added delay (any kind may carry one)
};

// Operator-driven faults per API path, drawn from their own seeded generator.
// The rules are kept with the operator's other switches, so every process
// sharing the storage injects the same faults; each draws on its own.
class FaultInjector {
public:
    FaultInjector(std::uint64_t seed, OperatorSwitches& switches)
        : switches_(switches), random_(seed ^ 0xFA17FA17ULL) {}

    void Set(const FaultRule& rule);           // replaces a rule for the same path and kind
    void Clear(const std::string& path = {});  // empty path: every rule
    std::vector<FaultRule> Rules();

    // The faults that hit one request of `path` (at most one of each kind).
    std::vector<FaultRule> Draw(const std::string& path);

    // "PATH:KIND:RATE[:DELAY_MS]" with KIND one of delay, http500, non_json,
    // truncated, drop, late.
    static std::optional<FaultRule> Parse(const std::string& text, std::string& error);
    static std::optional<FaultKind> KindFromName(const std::string& name);
    static std::string KindName(FaultKind kind);

    // The stored form of a rule list, and back (rules that do not read are left out).
    static std::string RulesToJson(const std::vector<FaultRule>& rules);
    static std::vector<FaultRule> RulesFromJson(const std::string& text);

private:
    std::vector<FaultRule> RulesOf(const std::string& stored);

    OperatorSwitches& switches_;
    std::mutex mutex_;
    std::string parsedText_ = "[]";  // the stored text the rules below were read from
    std::vector<FaultRule> parsed_;
    std::mt19937_64 random_;
};

}  // namespace gameserver
