#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// What the readers of the economy file share: the refusal that stops the
// load, typed reads with a default, and amounts in their smallest unit.
namespace gameserver::EconomyReading {

// Stops the load: std::runtime_error with "economy: " and the fault.
[[noreturn]] void Bad(const std::string& what);

// The value under `key`, or `fallback` when the object does not have it; a
// value of the wrong type stops the load.
template <typename T>
T Get(const nlohmann::json& json, const char* key, T fallback) {
    if (!json.is_object() || !json.contains(key))
        return fallback;
    try {
        return json.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        Bad(std::string("wrong type for \"") + key + "\"");
    }
}

// An amount of the file in the unit of its reward type: cents for money
// (the file's decimal number must be whole cents), else whole; between 0 and
// 1e9 of the file's unit. `where` and `key` name it in a refusal.
std::int64_t UnitsOf(double amount, int type, const std::string& where, const char* key);

}  // namespace gameserver::EconomyReading
