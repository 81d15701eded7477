#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// The answer envelope: {"code", "message", "data", "time"}; errors also
// carry "errors" with the text a form can show.
namespace gameserver::Envelope {

std::string Success(const nlohmann::json& data, std::int64_t now);
std::string Failure(int code, const std::string& message, std::int64_t now);

}  // namespace gameserver::Envelope
