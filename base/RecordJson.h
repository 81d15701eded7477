#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Record.h"

// Both JSON directions of a record (base/Record.h), for either JSON flavour of
// nlohmann (json or ordered_json); the game's JsonValue is ordered_json.
//
// Reading (base::record::Read) is tolerant in one way and strict in another:
// - a missing key, or a key holding null, keeps the field's default;
// - a key without a field is ignored; key names match case-sensitively;
// - a value of the wrong kind fails the whole record, which is then left as it
//   was. Wrong kind means:
//     bool field        anything but true/false (1 and 0 included);
//     int / int64 field anything but a whole JSON number, or a whole number
//                       outside the field's range. A JSON number with a
//                       fraction part (even 5.0) fails: whole-number fields
//                       take whole numbers only;
//     float / double    anything but a JSON number; whole numbers are fine.
//                       A number beyond float's range fails a float field;
//     std::string       anything but a JSON text (numbers are not turned into
//                       text);
//     record            anything but a JSON object;
//     std::vector<E>    anything but a JSON array, or an element of the wrong
//                       kind for E;
//     std::optional<E>  null gives no value, otherwise as E;
//     the JSON type     takes any value as it is.
// Writing (base::record::Write) turns every listed field into a key, in order;
// an empty optional becomes null, a float the shortest decimal that reads back
// as the same float.

namespace base::record {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Either JSON flavour of nlohmann, as a field that takes any value.
template <class T>
using IsJson = nlohmann::detail::is_basic_json<T>;

// Name of a JSON value's kind as the diagnostics print it: "Object", "Array",
// "String", "Int" (fits 32 bits), "Long", "Double", "Boolean", "Null", "None".
template <class Json>
std::string KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "Object";
        case Json::value_t::array:
            return "Array";
        case Json::value_t::string:
            return "String";
        case Json::value_t::number_unsigned:
            return value.template get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max() ? "Int" : "Long";
        case Json::value_t::number_integer: {
            auto number = value.template get<std::int64_t>();
            bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                        number <= std::numeric_limits<std::int32_t>::max();
            return fits ? "Int" : "Long";
        }
        case Json::value_t::number_float:
            return "Double";
        case Json::value_t::boolean:
            return "Boolean";
        case Json::value_t::null:
            return "Null";
        default:
            return "None";
    }
}

// Why a record did not map. The path is collected innermost first while the
// failure unwinds, so a successful mapping builds no text at all.
struct MappingError {
    std::string reason;
    std::vector<std::string> path;

    std::string Text() const {
        std::string text;
        for (auto part = path.rbegin(); part != path.rend(); ++part) {
            if (!text.empty() && part->front() != '[') {
                text += '.';
            }
            text += *part;
        }
        return (text.empty() ? std::string("record") : text) + ": " + reason;
    }
};

template <class Json, class T>
bool ReadValue(const Json& json, T& out, MappingError& error);

namespace detail {

template <class Json>
bool Fail(MappingError& error, const char* expected, const Json& found) {
    error.reason = std::string("expected ") + expected + ", found " + KindName(found);
    return false;
}

template <class Json, class Int>
bool ReadWholeNumber(const Json& json, Int& out, MappingError& error) {
    if (json.is_number_unsigned()) {
        auto number = json.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return Fail(error, "a whole number in range", json);
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        auto number = json.template get<std::int64_t>();
        if (number < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
            return Fail(error, "a whole number in range", json);
        }
        out = static_cast<Int>(number);
        return true;
    }
    return Fail(error, "a whole number", json);
}

template <class Json, class Real>
bool ReadRealNumber(const Json& json, Real& out, MappingError& error) {
    if (!json.is_number()) {
        return Fail(error, "a number", json);
    }
    auto number = json.template get<double>();
    if constexpr (std::is_same_v<Real, float>) {
        if (number > static_cast<double>(std::numeric_limits<float>::max()) ||
            number < -static_cast<double>(std::numeric_limits<float>::max())) {
            return Fail(error, "a number in float range", json);
        }
    }
    out = static_cast<Real>(number);
    return true;
}

template <class Json, Record T>
bool ReadRecord(const Json& json, T& out, MappingError& error) {
    if (!json.is_object()) {
        return Fail(error, "an object", json);
    }
    bool ok = true;
    T::Fields(out, [&](const char* name, auto& member) {
        if (!ok) {
            return;
        }
        auto found = json.find(name);
        if (found == json.end() || found->is_null()) {
            return;  // missing: the field keeps its default
        }
        if (!ReadValue(*found, member, error)) {
            error.path.emplace_back(name);
            ok = false;
        }
    });
    return ok;
}

template <class Json, class Vector>
bool ReadList(const Json& json, Vector& out, MappingError& error) {
    if (!json.is_array()) {
        return Fail(error, "a list", json);
    }
    Vector filled;
    filled.reserve(json.size());
    for (const auto& item : json) {
        auto& element = filled.emplace_back();
        if (!ReadValue(item, element, error)) {
            error.path.push_back("[" + std::to_string(filled.size() - 1) + "]");
            return false;
        }
    }
    out = std::move(filled);
    return true;
}

// A float written as the shortest decimal that reads back as the same float
// (0.05F as 0.05, not the 0.05000000074505806 of its plain widening).
inline double ShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double widened = static_cast<double>(value);
    std::from_chars(text, written.ptr, widened);
    return widened;
}

}  // namespace detail

template <class Json, class T>
bool ReadValue(const Json& json, T& out, MappingError& error) {
    if constexpr (IsJson<T>::value) {
        out = T(json);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return detail::Fail(error, "true or false", json);
        }
        out = json.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadWholeNumber(json, out, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::ReadRealNumber(json, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return detail::Fail(error, "a text", json);
        }
        out = json.template get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(json, inner, error)) {
            return false;
        }
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        return detail::ReadList(json, out, error);
    } else {
        static_assert(Record<T>,
                      "a record field must be bool, a number, std::string, a JSON value, "
                      "std::optional, std::vector or a record");
        return detail::ReadRecord(json, out, error);
    }
}

// The record mapped from json; no record when a value has the wrong kind
// (error, when given, says where).
template <Record T, class Json>
std::optional<T> Read(const Json& json, MappingError* error = nullptr) {
    T record{};
    MappingError local;
    if (!ReadValue(json, record, error ? *error : local)) {
        return std::nullopt;
    }
    return record;
}

template <class Json = nlohmann::ordered_json, class T>
Json WriteValue(const T& value) {
    if constexpr (IsJson<T>::value) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(detail::ShortestDouble(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue<Json>(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& item : value) {
            list.push_back(WriteValue<Json>(item));
        }
        return list;
    } else {
        static_assert(Record<T>, "only mapped field kinds can be written");
        Json object = Json::object();
        T::Fields(value, [&](const char* name, const auto& member) { object[name] = WriteValue<Json>(member); });
        return object;
    }
}

template <class Json = nlohmann::ordered_json, Record T>
Json Write(const T& record) {
    return WriteValue<Json>(record);
}

}  // namespace base::record
