/*
 * Reads single values out of parsed JSON and converts them leniently to an int, a 64-bit integer,
 * a float or a text. The keyed getters share one lookup that folds a non-object, a missing key and
 * a null into the caller's default, then convert by the kind of the value found. The integer
 * getters meet in one template, so their rules differ only in width, while floats have their own
 * switch. A value that cannot be converted is logged with getter and key before the default is
 * returned.
 */
#include "game/server/JsonTool.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "game/core/Debuger.h"

namespace game {

namespace {

// The value under key, or null when value is not an object, lacks the key or
// holds null there: all three read as "use the default".
const JsonValue* Lookup(const JsonValue& value, std::string_view key) {
    if (!value.is_object()) {
        return nullptr;
    }
    auto found = value.find(key);
    if (found == value.end() || found->is_null()) {
        return nullptr;
    }
    // Points into value itself, without a copy, so the pointer holds only while value lives and is
    // not changed.
    return &*found;
}

// Nearest integer, halves to even; none when it does not fit Int.
template <class Int>
std::optional<Int> RoundHalfToEven(double number) {
    // NaN fails every comparison, so the range test below would let it through to the cast, which
    // is undefined for it.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    double lower = std::floor(number);
    double fraction = number - lower;
    double rounded = lower;
    // floor goes down for negatives too: 2.5 stays 2, 3.5 becomes 4, and -2.5 has lower -3 and
    // becomes -2. fmod gives -1 for a negative odd number, hence the test against 0 and not 1.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        rounded = lower + 1.0;
    }
    // Both bounds are powers of two, so they are exact as doubles.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    // The 64-bit maximum is not exact as a double, so the upper test uses -low and excludes it.
    // For int, 2147483647.0 passes and 2147483648.0 does not.
    if (rounded < low || rounded >= -low) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

// An optional "-" then digits, stopping at the first "."; none on any other
// character or when the digits do not fit Int.
template <class Int>
std::optional<Int> ReadIntegerText(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // A negative number reaches one further than a positive one: for int the limit is 2147483647,
    // or 2147483648 after a minus.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1U : 0U);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        // The rest of the text is not looked at, and no digits at all count as 0, so ".5" and "-"
        // both read as 0.
        if (c == '.') {
            break;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so magnitude never passes limit. With limit 2147483647 and
        // magnitude 214748364, a digit 7 allows up to 214748364 and is taken; a digit 8 allows
        // only 214748363 and is refused.
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    // Conversions to signed types wrap, so 0 - 2^63 lands on the minimum.
    auto signedValue = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<Int>(signedValue);
}

// Builds a line such as "JsonTool:GetInt error1:Object,key:coins {...}". The value's text is
// masked because an object or array can hold credentials further down.
void LogKindError(std::string_view getter, std::string_view code, const JsonValue& item,
                  std::string_view key) {
    std::string line = "JsonTool:";
    line.append(getter).append(" ").append(code).append(":");
    line.append(JsonKindName(item))
        .append(",key:")
        .append(key)
        .append(" ")
        .append(MaskSecretsForLog(JsonValueText(item)));
    Debuger::LogError(line);
}

// Names only getter and key; the text that could not be read stays out of the line.
void LogTextError(std::string_view getter, std::string_view key) {
    std::string line = "JsonTool:";
    line.append(getter).append(" error2:").append(key);
    Debuger::LogError(line);
}

// GetInt's and GetLong's shared rules. Int is the result type; a wider JSON
// integer keeps only its low bits.
template <class Int>
Int ToInteger(const JsonValue& item, std::string_view getter, std::string_view key, Int defaultValue) {
    using Unsigned = std::make_unsigned_t<Int>;
    switch (item.type()) {
        case JsonValue::value_t::number_integer:
            // Going through the unsigned type of the same width keeps the low bits: 4294967301,
            // which is 2^32 + 5, gives 5 as int. Only whole JSON numbers wrap like this; fractions
            // and texts out of range give the default.
            return static_cast<Int>(static_cast<Unsigned>(item.get<std::int64_t>()));
        case JsonValue::value_t::number_unsigned:
            return static_cast<Int>(static_cast<Unsigned>(item.get<std::uint64_t>()));
        case JsonValue::value_t::number_float:
            if (auto rounded = RoundHalfToEven<Int>(item.get<double>())) {
                return *rounded;
            }
            // Beyond the result type: no sensible integer, so the default.
            LogKindError(getter, "error3", item, key);
            return defaultValue;
        case JsonValue::value_t::boolean:
            return item.get<bool>() ? 1 : 0;
        case JsonValue::value_t::string:
            if (auto read = ReadIntegerText<Int>(item.get_ref<const std::string&>())) {
                return *read;
            }
            LogTextError(getter, key);
            return defaultValue;
        case JsonValue::value_t::object:
        case JsonValue::value_t::array:
            LogKindError(getter, "error1", item, key);
            return defaultValue;
        // Null became the default before this call, which leaves kinds that JSON text cannot
        // produce, such as binary.
        default:
            LogKindError(getter, "error3", item, key);
            return defaultValue;
    }
}

// Narrows what from_chars gets to see, since that would also take "1e3", "inf" and "nan". An empty
// text passes here and is refused by the parse.
bool IsDecimalText(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool allowed = (c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0);
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::optional<float> ReadFloatText(std::string_view text) {
    if (!IsDecimalText(text)) {
        return std::nullopt;
    }
    float number = 0.0F;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reports no error when it stops early, so end has to be compared too: "1.2.3"
    // yields 1.2 and stops at the second point.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;  // "", "-", ".", "1.2.3" or beyond float's range
    }
    return number;
}

// Casting a double outside float's range is undefined, so 1e39 gives no value here.
std::optional<float> NarrowToFloat(double number) {
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

}  // namespace

// Unlike Lookup, counts a null as present, so a getter can still return its default for a key
// found here.
bool JsonTool::ContainsKey(const JsonValue& value, std::string_view key) {
    return value.is_object() && value.find(key) != value.end();
}

int JsonTool::GetInt(const JsonValue& value, std::string_view key, int defaultValue) {
    const JsonValue* item = Lookup(value, key);
    return item ? ToInteger<int>(*item, "GetInt", key, defaultValue) : defaultValue;
}

std::int64_t JsonTool::ToLong(const JsonValue& item, std::string_view key, std::int64_t defaultValue) {
    // Repeats Lookup's null rule for callers that bring their own item.
    if (item.is_null()) {
        return defaultValue;
    }
    return ToInteger<std::int64_t>(item, "GetLong", key, defaultValue);
}

std::int64_t JsonTool::GetLong(const JsonValue& value, std::string_view key, std::int64_t defaultValue) {
    const JsonValue* item = Lookup(value, key);
    return item ? ToLong(*item, key, defaultValue) : defaultValue;
}

float JsonTool::GetFloat(const JsonValue& value, std::string_view key, float defaultValue) {
    const JsonValue* item = Lookup(value, key);
    if (!item) {
        return defaultValue;
    }
    switch (item->type()) {
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
        case JsonValue::value_t::number_float:
            // Whole numbers take the double route too, so large ones lose digits: 16777217 becomes
            // 16777216.
            if (auto number = NarrowToFloat(item->get<double>())) {
                return *number;
            }
            LogKindError("GetFloat", "error3", *item, key);
            return defaultValue;
        case JsonValue::value_t::boolean:
            return item->get<bool>() ? 1.0F : 0.0F;
        case JsonValue::value_t::string:
            if (auto number = ReadFloatText(item->get_ref<const std::string&>())) {
                return *number;
            }
            LogTextError("GetFloat", key);
            return defaultValue;
        case JsonValue::value_t::object:
        case JsonValue::value_t::array:
            LogKindError("GetFloat", "error1", *item, key);
            return defaultValue;
        default:
            LogKindError("GetFloat", "error3", *item, key);
            return defaultValue;
    }
}

std::string JsonTool::GetString(const JsonValue& value, std::string_view key,
                                const std::string& defaultValue) {
    const JsonValue* item = Lookup(value, key);
    if (!item) {
        return defaultValue;
    }
    // A string is returned raw because its JSON text would carry quotes and escapes.
    if (item->is_string()) {
        return item->get<std::string>();
    }
    return JsonValueText(*item);
}

}  // namespace game
