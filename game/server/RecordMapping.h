#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/server/JsonValue.h"

// One declaration per record lists its fields by wire name; both JSON
// directions come from it.
//
//   struct RewardItem {
//       int order = 0;
//       float amount = 0.0F;
//       REELHOUSE_RECORD(RewardItem, order, amount)
//   };
//
// The macro gives the record a static Fields(self, visit) that calls
// visit("order", self.order) and so on in the listed order, a RecordName and a
// member-wise ==. Members left out of the list are not part of the JSON.
// REELHOUSE_RECORD_EXTENDS(Type, Base, fields...) lists Base's fields first.
//
// Reading (game::mapping::Read) is tolerant in one way and strict in another:
// - a missing key, or a key holding null, keeps the field's default;
// - a key without a field is ignored; key names match case-sensitively;
// - a value of the wrong kind fails the whole record. Wrong kind means:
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
//     JsonValue         takes any value as it is.
// Writing (game::mapping::Write) turns every listed field into a key, in order;
// an empty optional becomes null.

#define REELHOUSE_RECORD_PARENS ()
#define REELHOUSE_RECORD_EXPAND(...) \
    REELHOUSE_RECORD_EXPAND4(        \
        REELHOUSE_RECORD_EXPAND4(REELHOUSE_RECORD_EXPAND4(REELHOUSE_RECORD_EXPAND4(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND4(...) \
    REELHOUSE_RECORD_EXPAND3(         \
        REELHOUSE_RECORD_EXPAND3(REELHOUSE_RECORD_EXPAND3(REELHOUSE_RECORD_EXPAND3(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND3(...) \
    REELHOUSE_RECORD_EXPAND2(         \
        REELHOUSE_RECORD_EXPAND2(REELHOUSE_RECORD_EXPAND2(REELHOUSE_RECORD_EXPAND2(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND2(...) \
    REELHOUSE_RECORD_EXPAND1(         \
        REELHOUSE_RECORD_EXPAND1(REELHOUSE_RECORD_EXPAND1(REELHOUSE_RECORD_EXPAND1(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND1(...) __VA_ARGS__
#define REELHOUSE_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(REELHOUSE_RECORD_EXPAND(REELHOUSE_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define REELHOUSE_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(REELHOUSE_RECORD_FOR_EACH_AGAIN REELHOUSE_RECORD_PARENS(macro, __VA_ARGS__))
#define REELHOUSE_RECORD_FOR_EACH_AGAIN() REELHOUSE_RECORD_FOR_EACH_STEP

#define REELHOUSE_RECORD_VISIT(name) visit(#name, self.name);

#define REELHOUSE_RECORD(Type, ...)                                    \
    static constexpr std::string_view RecordName = #Type;              \
    template <class Self, class Visit>                                 \
    static void Fields(Self& self, Visit&& visit) {                    \
        REELHOUSE_RECORD_FOR_EACH(REELHOUSE_RECORD_VISIT, __VA_ARGS__) \
    }                                                                  \
    friend bool operator==(const Type&, const Type&) = default;

#define REELHOUSE_RECORD_EXTENDS(Type, Base, ...)                      \
    static constexpr std::string_view RecordName = #Type;              \
    template <class Self, class Visit>                                 \
    static void Fields(Self& self, Visit&& visit) {                    \
        Base::Fields(self, visit);                                     \
        REELHOUSE_RECORD_FOR_EACH(REELHOUSE_RECORD_VISIT, __VA_ARGS__) \
    }                                                                  \
    friend bool operator==(const Type&, const Type&) = default;

namespace game::mapping {

struct FieldProbe {
    template <class V>
    void operator()(const char*, V&) const {}
};

// Any struct with a static Fields(self, visit) listing its members.
template <class T>
concept Record = requires(T& value) {
    T::Fields(value, FieldProbe{});
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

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

template <class T>
bool ReadValue(const JsonValue& json, T& out, MappingError& error);

namespace detail {

inline bool Fail(MappingError& error, const char* expected, const JsonValue& found) {
    error.reason = std::string("expected ") + expected + ", found " + JsonKindName(found);
    return false;
}

template <class Int>
bool ReadWholeNumber(const JsonValue& json, Int& out, MappingError& error) {
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return Fail(error, "a whole number in range", json);
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (number < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
            return Fail(error, "a whole number in range", json);
        }
        out = static_cast<Int>(number);
        return true;
    }
    return Fail(error, "a whole number", json);
}

template <class Real>
bool ReadRealNumber(const JsonValue& json, Real& out, MappingError& error) {
    if (!json.is_number()) {
        return Fail(error, "a number", json);
    }
    auto number = json.get<double>();
    if constexpr (std::is_same_v<Real, float>) {
        if (number > static_cast<double>(std::numeric_limits<float>::max()) ||
            number < -static_cast<double>(std::numeric_limits<float>::max())) {
            return Fail(error, "a number in float range", json);
        }
    }
    out = static_cast<Real>(number);
    return true;
}

template <Record T>
bool ReadRecord(const JsonValue& json, T& out, MappingError& error) {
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

template <class Vector>
bool ReadList(const JsonValue& json, Vector& out, MappingError& error) {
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

}  // namespace detail

template <class T>
bool ReadValue(const JsonValue& json, T& out, MappingError& error) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return detail::Fail(error, "true or false", json);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadWholeNumber(json, out, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::ReadRealNumber(json, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return detail::Fail(error, "a text", json);
        }
        out = json.get_ref<const std::string&>();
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
                      "a record field must be bool, a number, std::string, JsonValue, "
                      "std::optional, std::vector or a record");
        return detail::ReadRecord(json, out, error);
    }
}

// The record mapped from json; no record when a value has the wrong kind
// (error, when given, says where).
template <Record T>
std::optional<T> Read(const JsonValue& json, MappingError* error = nullptr) {
    T record{};
    MappingError local;
    if (!ReadValue(json, record, error ? *error : local)) {
        return std::nullopt;
    }
    return record;
}

namespace detail {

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

template <class T>
JsonValue WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue(detail::ShortestDouble(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : JsonValue(nullptr);
    } else if constexpr (IsVector<T>::value) {
        JsonValue list = JsonValue::array();
        for (const auto& item : value) {
            list.push_back(WriteValue(item));
        }
        return list;
    } else {
        static_assert(Record<T>, "only mapped field kinds can be written");
        JsonValue object = JsonValue::object();
        T::Fields(value, [&](const char* name, const auto& member) { object[name] = WriteValue(member); });
        return object;
    }
}

template <Record T>
JsonValue Write(const T& record) {
    return WriteValue(record);
}

}  // namespace game::mapping
