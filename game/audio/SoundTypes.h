#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/MusicSource.h"

namespace game {

// The effect clips, as indices into SoundManager::sfx_clip.
enum class sfx_audio : int {
    btn_click = 0,
    slots_hit = 1,
    slots_reward_chips = 2,
    slots_reward_bigwin = 3,
    slots_reward_epicwin = 4,
    spine_start = 5,
    spine_reward = 6,
    dice_get_key = 7,
    dice_move = 8,
    dice_anim = 9,
    dice_openbox = 10,
    blitz_upgrade = 11,
    blitz_reel_end = 12,
    blitz_reset_remain = 13,
    blitz_icon_anim = 14,
    blitz_icon_anim_final = 15,
    blitz_settlment = 16,
    dice_mapBox = 17,
    dice_boxReward = 18,
    dice_cardReward = 19,
    multi_slots = 20,
    add_slots_fly_anim = 21,
    slots_last_reel = 22,
};

inline constexpr int sfx_audio_count = 23;

// The clip of each effect is packaged under the effect's own name.
inline constexpr std::array<const char*, sfx_audio_count> sfx_audio_names = {
    "btn_click",
    "slots_hit",
    "slots_reward_chips",
    "slots_reward_bigwin",
    "slots_reward_epicwin",
    "spine_start",
    "spine_reward",
    "dice_get_key",
    "dice_move",
    "dice_anim",
    "dice_openbox",
    "blitz_upgrade",
    "blitz_reel_end",
    "blitz_reset_remain",
    "blitz_icon_anim",
    "blitz_icon_anim_final",
    "blitz_settlment",
    "dice_mapBox",
    "dice_boxReward",
    "dice_cardReward",
    "multi_slots",
    "add_slots_fly_anim",
    "slots_last_reel",
};

// The music record: its two clips, its settings and the source made at start.
struct _sounds {
    std::string audioName = "Music";
    // The slot anticipation and the main scene.
    std::string audioInSlot = "music_slots";
    // The lotto views and draw.
    std::string audioInLotto = "music_lotto";
    bool loop = true;
    float volume = 0.8f;
    float pitch = 1.0f;
    // Made by ConfigMusic.
    std::unique_ptr<engine::MusicSource> audioSource;
};

}  // namespace game
