#include "gameserver/features/Attribution.h"

#include <algorithm>

namespace gameserver::Attribution {
namespace {

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Consists(const std::string& text, std::size_t minLength, std::size_t maxLength, const char* extra) {
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    const std::string allowed(extra);
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return IsLetterOrDigit(c) || allowed.find(c) != std::string::npos; });
}

bool IsOrganicSource(const std::string& source, const Economy& economy) {
    if (source.empty())
        return false;
    const auto& list = economy.organicMediaSources;
    return std::find(list.begin(), list.end(), source) != list.end();
}

}  // namespace

bool IsValidAdvertisingId(const std::string& text) {
    return Consists(text, 1, 64, "-");
}

bool IsValidAttributionId(const std::string& text) {
    return Consists(text, 1, 64, "-_.");
}

bool IsValidMediaSource(const std::string& text) {
    return Consists(text, 0, 100, " -_.");
}

int Verdict(const AttributionState& facts, const Economy& economy) {
    if (IsOrganicSource(facts.mediaSource, economy))
        return 1;
    if (facts.reportedOrganic == 0 || facts.reportedOrganic == 1)
        return facts.reportedOrganic;
    return economy.isOrganic;
}

std::string OrganicMediaSource(const AttributionState& facts, const Economy& economy) {
    if (IsOrganicSource(facts.mediaSource, economy))
        return facts.mediaSource;
    return economy.organicMediaSources.empty() ? std::string() : economy.organicMediaSources.front();
}

}  // namespace gameserver::Attribution
