#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::record {

// A record is a plain struct that lists its fields once, by wire name:
//
//   struct IntervalCfg {
//       int id = 0;
//       int min = 0;
//       template <class Self, class Visit>
//       static void Fields(Self& self, Visit&& visit) {
//           visit("id", self.id);
//           visit("min", self.min);
//       }
//   };
//
// Read() maps a JSON object onto it tolerantly: a missing (or null) key keeps
// the field's default, an unknown key is ignored, and a value of the wrong kind
// fails the whole record with a message naming the field. Write() gives the
// JSON object with the fields in their listed order.

struct FieldProbe {
    template <class V>
    void operator()(const char*, V&) const {}
};

template <class T>
concept Record = requires(T& value) { T::Fields(value, FieldProbe{}); };

template <class Json, class T>
bool ReadValue(const Json& json, T& out, const std::string& path, std::string& error);

namespace detail {

inline std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

template <class Json, class T>
bool ReadInteger(const Json& json, T& out, const std::string& path, std::string& error) {
    if (!json.is_number_integer()) {
        error = path + ": expected a whole number";
        return false;
    }
    if (json.is_number_unsigned()) {
        auto value = json.template get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            error = path + ": number out of range";
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    auto value = json.template get<std::int64_t>();
    if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        error = path + ": number out of range";
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

}  // namespace detail

template <class Json, class T>
bool ReadValue(const Json& json, T& out, const std::string& path, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            error = path + ": expected true or false";
            return false;
        }
        out = json.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(json, out, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            error = path + ": expected a number";
            return false;
        }
        out = json.template get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            error = path + ": expected a text";
            return false;
        }
        out = json.template get<std::string>();
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) {
            error = (path.empty() ? std::string("record") : path) + ": expected an object";
            return false;
        }
        T filled = out;
        bool ok = true;
        T::Fields(filled, [&](const char* name, auto& member) {
            if (!ok) {
                return;
            }
            auto found = json.find(name);
            if (found == json.end() || found->is_null()) {
                return;
            }
            ok = ReadValue(*found, member, detail::Join(path, name), error);
        });
        if (ok) {
            out = std::move(filled);
        }
        return ok;
    } else {
        // std::vector<E> of any readable element kind.
        using Element = typename T::value_type;
        if (!json.is_array()) {
            error = path + ": expected a list";
            return false;
        }
        T filled;
        filled.reserve(json.size());
        std::size_t index = 0;
        for (const auto& item : json) {
            Element element{};
            if (!ReadValue(item, element, path + "[" + std::to_string(index) + "]", error)) {
                return false;
            }
            filled.push_back(std::move(element));
            ++index;
        }
        out = std::move(filled);
        return true;
    }
}

// Maps json onto out; on failure out is unchanged and error says which field.
template <Record T, class Json>
bool Read(const Json& json, T& out, std::string& error) {
    return ReadValue(json, out, "", error);
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (Record<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        T::Fields(value, [&](const char* name, const auto& member) { object[name] = WriteValue(member); });
        return object;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::ordered_json(value);
    } else {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& item : value) {
            list.push_back(WriteValue(item));
        }
        return list;
    }
}

template <Record T>
nlohmann::ordered_json Write(const T& value) {
    return WriteValue(value);
}

}  // namespace game::record
