/*
 * Saves and loads typed values in the shared preferences store, which holds ints, floats and
 * strings. Bools and 64-bit numbers are kept as text and parsed on reading, while arrays, vectors
 * and quaternions are spread over several keys built from the caller's key and a type suffix. Each
 * setter and its getter must build the same key names, or saved data is no longer found. Absent or
 * unreadable data gives a default, and damaged numbers and arrays are logged as well.
 */
#include "game/core/LocalDataTool.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/Prefs.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

engine::Prefs& Store() { return engine::Prefs::Shared(); }

std::string Trimmed(const std::string& text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), notSpace);
    // The base of the reverse iterator points just past the last non-blank character. For blank
    // text first is the end and last the beginning, so the comparison below gives an empty string.
    auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Stored arrays carry their length under the array name and element i under
// the name plus i. The elements are read one by one and only while the store
// holds them, so a damaged length (negative, or more than the elements kept)
// costs nothing: it is logged and gives no array, and the caller reads its default.
template <class T, class ReadElement>
std::optional<std::vector<T>> ReadStoredArray(const std::string& arrayName, ReadElement readElement) {
    // An array that was never saved reads as length 0 and gives an empty vector without a log
    // line.
    const int length = Store().GetInt(arrayName, 0);
    if (length < 0) {
        Debuger::LogError(">>>>>LocalDataTool: array " + arrayName + " has the negative length " +
                          std::to_string(length) + "; read as the default");
        return std::nullopt;
    }
    std::vector<T> values;
    for (int i = 0; i < length; ++i) {
        const std::string elementKey = arrayName + std::to_string(i);
        // With length 3 but only elements 0 and 1 stored, the check fails at i = 2. The two values
        // already read are discarded, so a caller never gets a partial array.
        if (!Store().HasKey(elementKey)) {
            Debuger::LogError(">>>>>LocalDataTool: array " + arrayName + " claims " + std::to_string(length) +
                              " elements but holds " + std::to_string(i) + "; read as the default");
            return std::nullopt;
        }
        values.push_back(readElement(elementKey));
    }
    return values;
}

}  // namespace

bool LocalDataTool::GetBool(const std::string& key) {
    // Blanks and letter case are ignored, so "True" as written by SetBool and " TRUE " both count;
    // other text, "1" included, and an absent key read as false.
    std::string text = Lowered(Trimmed(Store().GetString(key + "Bool", "")));
    return text == "true";
}

// The suffix keeps this apart from plain values: SetBool("music", true) writes "True" under
// "musicBool" and leaves "music" alone.
void LocalDataTool::SetBool(const std::string& key, bool value) { Store().SetString(key + "Bool", value ? "True" : "False"); }

std::string LocalDataTool::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}

void LocalDataTool::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

float LocalDataTool::GetFloat(const std::string& key, float fallback) { return Store().GetFloat(key, fallback); }

void LocalDataTool::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }

std::int64_t LocalDataTool::GetLong(const std::string& key) {
    // An absent key is a normal case and gives 0 quietly; text that can't be parsed is logged
    // below.
    if (!Store().HasKey(key)) {
        return 0;
    }
    std::string text = Trimmed(Store().GetString(key, ""));
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (!text.empty() && *begin == '+') {
        // std::from_chars does not accept a leading plus sign.
        ++begin;
    }
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be one number that fits 64 bits. "12abc" stops early and a larger number
    // sets error, so both give 0.
    if (text.empty() || error != std::errc() || stop != end) {
        Debuger::LogError(">>>>>LocalDataTool: key " + key + " does not hold a whole number");
        return 0;
    }
    return value;
}

// Decimal text keeps all 64 bits. It shares the plain key with SetString, SetInt and SetFloat, so
// don't use one key for two types.
void LocalDataTool::SetLong(const std::string& key, std::int64_t value) { Store().SetString(key, std::to_string(value)); }

int LocalDataTool::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }

void LocalDataTool::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

std::vector<int> LocalDataTool::GetIntArray(const std::string& key) {
    auto values = ReadStoredArray<int>(key + "IntArray", [](const std::string& elementKey) {
        return Store().GetInt(elementKey, 0);
    });
    // Unlike the float and string versions there is no fallback element: damaged data gives an
    // empty vector.
    return values.value_or(std::vector<int>{});
}

void LocalDataTool::SetIntArray(const std::string& key, const std::vector<int>& values) {
    const std::string name = key + "IntArray";
    // Saving 7 and 9 under "scores" writes 2 to "scoresIntArray", 7 to "scoresIntArray0" and 9 to
    // "scoresIntArray1". Saving a shorter array later leaves the old tail keys in the store, and
    // the new length keeps them from being read.
    Store().SetInt(name, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        Store().SetInt(name + std::to_string(i), values[i]);
    }
}

std::vector<float> LocalDataTool::GetFloatArray(const std::string& key, float fallback) {
    auto values = ReadStoredArray<float>(key + "FloatArray", [fallback](const std::string& elementKey) {
        return Store().GetFloat(elementKey, fallback);
    });
    // A stored empty array is treated like a damaged or absent one, so the result has at least one
    // element and callers can read index 0.
    if (!values || values->empty()) {
        return {fallback};
    }
    return *values;
}

void LocalDataTool::SetFloatArray(const std::string& key, const std::vector<float>& values) {
    const std::string name = key + "FloatArray";
    Store().SetInt(name, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        Store().SetFloat(name + std::to_string(i), values[i]);
    }
}

std::vector<std::string> LocalDataTool::GetStringArray(const std::string& key, const std::string& fallback) {
    // Capturing fallback by reference is fine because the lambda is used only during this call.
    auto values = ReadStoredArray<std::string>(key + "StringArray", [&fallback](const std::string& elementKey) {
        return Store().GetString(elementKey, fallback);
    });
    if (!values || values->empty()) {
        return {fallback};
    }
    return *values;
}

void LocalDataTool::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    const std::string name = key + "StringArray";
    Store().SetInt(name, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        Store().SetString(name + std::to_string(i), values[i]);
    }
}

engine::Vec2 LocalDataTool::GetVector2(const std::string& key) {
    // Each component has its own key, so one that is absent reads as 0 without affecting the
    // other.
    return {Store().GetFloat(key + "Vector2X", 0), Store().GetFloat(key + "Vector2Y", 0)};
}

void LocalDataTool::SetVector2(const std::string& key, const engine::Vec2& value) {
    Store().SetFloat(key + "Vector2X", value.x);
    Store().SetFloat(key + "Vector2Y", value.y);
}

engine::Vec3 LocalDataTool::GetVector3(const std::string& key) {
    return {Store().GetFloat(key + "Vector3X", 0), Store().GetFloat(key + "Vector3Y", 0),
            Store().GetFloat(key + "Vector3Z", 0)};
}

void LocalDataTool::SetVector3(const std::string& key, const engine::Vec3& value) {
    Store().SetFloat(key + "Vector3X", value.x);
    Store().SetFloat(key + "Vector3Y", value.y);
    Store().SetFloat(key + "Vector3Z", value.z);
}

Quaternion LocalDataTool::GetQuaternion(const std::string& key) {
    // A quaternion that was never saved reads as four zeros, not as the identity rotation, whose w
    // is 1.
    return {Store().GetFloat(key + "QuaternionX", 0), Store().GetFloat(key + "QuaternionY", 0),
            Store().GetFloat(key + "QuaternionZ", 0), Store().GetFloat(key + "QuaternionW", 0)};
}

void LocalDataTool::SetQuaternion(const std::string& key, const Quaternion& value) {
    Store().SetFloat(key + "QuaternionX", value.x);
    Store().SetFloat(key + "QuaternionY", value.y);
    Store().SetFloat(key + "QuaternionZ", value.z);
    Store().SetFloat(key + "QuaternionW", value.w);
}

}  // namespace game
