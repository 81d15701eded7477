#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Transform.h"

namespace game {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Typed layer over the persisted store (engine::Prefs::Shared()), which itself
// keeps only int, float and string values. Booleans, 64-bit integers, arrays
// and vectors are encoded on those three kinds under derived key names:
//   bool       string "True"/"False" under key + "Bool"
//   long       decimal string under key
//   T[]        length as int under key + "IntArray"/"FloatArray"/"StringArray",
//              element i under that name + decimal i
//   vectors    one float per component under key + "Vector2X" ... "QuaternionW"
class LocalDataTool {
public:
    LocalDataTool() = delete;

    // A key never written, or a text that is not a boolean, reads as false.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);

    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);

    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);

    // A missing key reads as 0. Text that is not a decimal number is logged and
    // reads as 0 (nothing in the game writes such text).
    static std::int64_t GetLong(const std::string& key);
    static void SetLong(const std::string& key, std::int64_t value);

    // The fallback when the key is absent, the stored value otherwise.
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);

    // A stored length of 0 reads as an empty int array, but as a float or string
    // array holding one fallback element (the store's long-standing behaviour).
    // A damaged length (negative, or more than the elements stored) is logged
    // and reads the same way, as if the array had never been written.
    static std::vector<int> GetIntArray(const std::string& key);
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<float> GetFloatArray(const std::string& key, float fallback = 0);
    static void SetFloatArray(const std::string& key, const std::vector<float>& values);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::string& fallback = "");
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);

    // Missing components read as 0.
    static engine::Vec2 GetVector2(const std::string& key);
    static void SetVector2(const std::string& key, const engine::Vec2& value);
    static engine::Vec3 GetVector3(const std::string& key);
    static void SetVector3(const std::string& key, const engine::Vec3& value);
    static Quaternion GetQuaternion(const std::string& key);
    static void SetQuaternion(const std::string& key, const Quaternion& value);
};

}  // namespace game
