#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// What a tween can be tagged with for a later kill or query: nothing, an
// integer, a string, or the address of an object (e.g. the alpha group a fade
// belongs to).
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(static_cast<std::int64_t>(value)) {}
    TweenId(std::int64_t value) : value_(value) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(const char* value) : value_(std::string(value)) {}
    TweenId(const void* address) : value_(reinterpret_cast<std::uintptr_t>(address)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, std::int64_t, std::string, std::uintptr_t> value_;
};

}  // namespace engine
