#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The answer envelope: {"code", "message", "data", "time"}; errors also
// carry "errors" with the text a form can show.
namespace gameserver::Envelope {

std::string Success(const nlohmann::json& data, std::int64_t now);
// The same envelope around a payload that is JSON text already (a cached
// answer): written around it, never parsed again.
std::string SuccessWithText(std::string_view dataText, std::int64_t now);
std::string Failure(int code, const std::string& message, std::int64_t now);

}  // namespace gameserver::Envelope
