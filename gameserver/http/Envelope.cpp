#include "gameserver/http/Envelope.h"

namespace gameserver::Envelope {

std::string Success(const nlohmann::json& data, std::int64_t now) {
    nlohmann::json envelope = {{"code", 0}, {"message", ""}, {"data", data}, {"time", now}};
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Failure(int code, const std::string& message, std::int64_t now) {
    nlohmann::json envelope = {{"code", code}, {"message", message}, {"time", now}, {"errors", {message}}};
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gameserver::Envelope
