#include "gameserver/http/Envelope.h"

#include "base/JsonDump.h"

namespace gameserver::Envelope {

std::string Success(const nlohmann::json& data, std::int64_t now) {
    nlohmann::json envelope = {{"code", 0}, {"message", ""}, {"data", data}, {"time", now}};
    return base::DumpJson(envelope);
}

std::string Failure(int code, const std::string& message, std::int64_t now) {
    nlohmann::json envelope = {{"code", code}, {"message", message}, {"time", now}, {"errors", {message}}};
    return base::DumpJson(envelope);
}

}  // namespace gameserver::Envelope
