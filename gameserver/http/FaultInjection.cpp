#include "gameserver/http/FaultInjection.h"

#include <algorithm>
#include <sstream>

namespace gameserver {

void FaultInjector::Set(const FaultRule& rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.erase(
        std::remove_if(rules_.begin(), rules_.end(),
                       [&rule](const FaultRule& r) { return r.path == rule.path && r.kind == rule.kind; }),
        rules_.end());
    rules_.push_back(rule);
}

void FaultInjector::Clear(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path.empty()) {
        rules_.clear();
        return;
    }
    rules_.erase(
        std::remove_if(rules_.begin(), rules_.end(), [&path](const FaultRule& r) { return r.path == path; }),
        rules_.end());
}

std::vector<FaultRule> FaultInjector::Rules() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rules_;
}

std::vector<FaultRule> FaultInjector::Draw(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<FaultRule> hits;
    for (const auto& rule : rules_) {
        if (rule.path != "*" && rule.path != path)
            continue;
        double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (pick < rule.rate)
            hits.push_back(rule);
    }
    return hits;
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
    return std::nullopt;
}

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
    }
    return "delay";
}

std::optional<FaultRule> FaultInjector::Parse(const std::string& text, std::string& error) {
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
        error = "fault kind must be delay, http500, non_json, truncated or drop";
        return std::nullopt;
    }
    rule.kind = *kind;
    try {
        std::size_t used = 0;
        rule.rate = std::stod(parts[2], &used);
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
