/*
 * Keeps fault rules as JSON text in the operator switches and draws which of them hit a request.
 * Set and Clear rewrite the stored text; Rules and Draw read it through a parsed copy that is
 * renewed when the text differs. The mutex guards that copy and the random generator. Draw only
 * names the faults, and carrying them out is left to its caller.
 */
#include "gameserver/http/FaultInjection.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/JsonDump.h"

namespace gameserver {

// Works from the stored text inside the change, not from the parsed copy. Entries that do not read
// are lost when the list is written back.
void FaultInjector::Set(const FaultRule& rule) {
    switches_.Change([&rule](SwitchValues& values) {
        auto rules = RulesFromJson(values.faults);
        std::erase_if(rules,
                      [&rule](const FaultRule& r) { return r.path == rule.path && r.kind == rule.kind; });
        rules.push_back(rule);
        values.faults = RulesToJson(rules);
    });
}

void FaultInjector::Clear(const std::string& path) {
    switches_.Change([&path](SwitchValues& values) {
        auto rules = RulesFromJson(values.faults);
        // An empty path matches every rule. "*" is compared like any other path, so clearing "*"
        // leaves rules for single paths in place.
        std::erase_if(rules, [&path](const FaultRule& r) { return path.empty() || r.path == path; });
        values.faults = RulesToJson(rules);
    });
}

// The caller must hold mutex_. The result is a copy, so it stays valid after the lock is released.
std::vector<FaultRule> FaultInjector::RulesOf(const std::string& stored) {
    // The text rarely changes: it is read again only when it did.
    if (stored != parsedText_) {
        parsed_ = RulesFromJson(stored);
        parsedText_ = stored;
    }
    return parsed_;
}

std::vector<FaultRule> FaultInjector::Rules() {
    std::string stored = switches_.Current().faults;
    std::lock_guard<std::mutex> lock(mutex_);
    return RulesOf(stored);
}

std::vector<FaultRule> FaultInjector::Draw(const std::string& path) {
    std::string stored = switches_.Current().faults;
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<FaultRule> hits;
    for (const auto& rule : RulesOf(stored)) {
        if (rule.path != "*" && rule.path != path)
            continue;
        // Each matching rule draws its own number, so one request can collect several faults. The
        // number is at least 0 and below 1: rate 1 hits each time, rate 0 never, and rate 0.25
        // hits on 0.1 but not on 0.6.
        double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (pick < rule.rate)
            hits.push_back(rule);
    }
    return hits;
}

std::string FaultInjector::RulesToJson(const std::vector<FaultRule>& rules) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& rule : rules) {
        list.push_back({{"path", rule.path},
                        {"kind", KindName(rule.kind)},
                        {"rate", rule.rate},
                        {"delay_ms", rule.delayMs}});
    }
    return base::DumpJson(list);
}

std::vector<FaultRule> FaultInjector::RulesFromJson(const std::string& text) {
    std::vector<FaultRule> rules;
    // With exceptions turned off, broken text gives a discarded value, which is not an array, so
    // the result is an empty list.
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array())
        return rules;
    for (const auto& entry : list) {
        if (!entry.is_object())
            continue;
        // A missing rate reads as 1.0 and a missing delay as 0. A field of the wrong type throws,
        // which costs only that entry, since the try block sits inside the loop.
        try {
            auto kind = KindFromName(entry.value("kind", std::string()));
            auto path = entry.value("path", std::string());
            if (kind && !path.empty())
                rules.push_back(FaultRule{path, *kind, entry.value("rate", 1.0), entry.value("delay_ms", 0)});
        } catch (const nlohmann::json::exception&) {
            // A rule of another shape is not one of ours.
        }
    }
    return rules;
}

std::optional<FaultKind> FaultInjector::KindFromName(const std::string& name) {
    if (name == "delay")
        return FaultKind::Delay;
    if (name == "http500")
        return FaultKind::Http500;
    if (name == "non_json")
        return FaultKind::NonJson;
    if (name == "truncated")
        return FaultKind::Truncated;
    if (name == "drop")
        return FaultKind::Drop;
    if (name == "late")
        return FaultKind::Late;
    return std::nullopt;
}

// Must stay the mirror of KindFromName: a name unknown there would make a stored rule vanish on
// the next read.
std::string FaultInjector::KindName(FaultKind kind) {
    switch (kind) {
        case FaultKind::Delay:
            return "delay";
        case FaultKind::Http500:
            return "http500";
        case FaultKind::NonJson:
            return "non_json";
        case FaultKind::Truncated:
            return "truncated";
        case FaultKind::Drop:
            return "drop";
        case FaultKind::Late:
            return "late";
    }
    return "delay";
}

std::optional<FaultRule> FaultInjector::Parse(const std::string& text, std::string& error) {
    // Splitting at each colon means a path cannot contain one. "/a:delay:0.5:200" gives path "/a",
    // kind delay, rate 0.5 and 200 ms.
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':');)
        parts.push_back(part);
    if (parts.size() < 3 || parts.size() > 4 || parts[0].empty()) {
        error = "a fault is PATH:KIND:RATE[:DELAY_MS]";
        return std::nullopt;
    }
    FaultRule rule;
    rule.path = parts[0];
    auto kind = KindFromName(parts[1]);
    if (!kind) {
        error = "fault kind must be delay, http500, non_json, truncated, drop or late";
        return std::nullopt;
    }
    rule.kind = *kind;
    try {
        std::size_t used = 0;
        rule.rate = std::stod(parts[2], &used);
        // The conversion stops at the first character that does not fit, so "0.5x" uses 3 of 4
        // characters and is refused. This throw and those of the conversions themselves end in the
        // same message below.
        if (used != parts[2].size() || rule.rate < 0 || rule.rate > 1)
            throw std::invalid_argument("rate");
        if (parts.size() == 4) {
            rule.delayMs = std::stoi(parts[3], &used);
            if (used != parts[3].size() || rule.delayMs < 0 || rule.delayMs > 120000)
                throw std::invalid_argument("delay");
        }
    } catch (const std::exception&) {
        error = "fault rate must be 0..1 and delay 0..120000 ms";
        return std::nullopt;
    }
    return rule;
}

}  // namespace gameserver
