#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/player/PlayerState.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// A feature's own part of the player's stored state: a type with a
// kSliceKey (its top-level key, never one of the core's), ToJson() and a
// FromJson() that keeps defaults for missing keys.
template <class T>
concept PlayerSlice = requires(const T& slice, const nlohmann::json& json) {
    { T::kSliceKey } -> std::convertible_to<const char*>;
    { slice.ToJson() } -> std::same_as<nlohmann::json>;
    { T::FromJson(json) } -> std::same_as<T>;
};

// The stored state of one player: one JSON object in the account row, made
// of the core state (PlayerState, at the top level) and one slice per feature
// that keeps state of its own. A feature module reads and writes only its
// slice; whatever else the object holds is carried over untouched. A slice
// the object does not hold yet reads as its defaults.
class PlayerSlices {
public:
    // Throws std::runtime_error when the text is not a JSON object.
    static PlayerSlices FromText(const std::string& text);
    static PlayerSlices Of(const Account& account) { return FromText(account.state); }

    PlayerState Core() const { return PlayerState::FromJson(root_); }
    void SetCore(const PlayerState& core);

    template <PlayerSlice T>
    T Get() const {
        auto found = root_.find(T::kSliceKey);
        return found == root_.end() ? T{} : T::FromJson(*found);
    }

    template <PlayerSlice T>
    void Set(const T& slice) {
        root_[T::kSliceKey] = slice.ToJson();
    }

    std::string ToText() const;
    // Puts the state into the account's row; the caller then updates the account.
    void StoreIn(Account& account) const { account.state = ToText(); }

private:
    explicit PlayerSlices(nlohmann::json root) : root_(std::move(root)) {}

    nlohmann::json root_;
};

}  // namespace gameserver
