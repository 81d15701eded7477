#include "gameserver/http/Envelope.h"

#include "base/JsonDump.h"

namespace gameserver::Envelope {

// The payload is written in place, keys in the order the JSON library sorts
// them, so the text is byte for byte what a dump of the whole envelope gives,
// without a copy of the payload's tree.
std::string Success(const nlohmann::json& data, std::int64_t now) {
    return SuccessWithText(base::DumpJson(data), now);
}

std::string SuccessWithText(std::string_view dataText, std::int64_t now) {
    std::string text = R"({"code":0,"data":)";
    text.reserve(text.size() + dataText.size() + 40);
    text.append(dataText);
    text.append(R"(,"message":"","time":)");
    text.append(std::to_string(now));
    text.push_back('}');
    return text;
}

std::string Failure(int code, const std::string& message, std::int64_t now) {
    nlohmann::json envelope = {{"code", code}, {"message", message}, {"time", now}, {"errors", {message}}};
    return base::DumpJson(envelope);
}

}  // namespace gameserver::Envelope
