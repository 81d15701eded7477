/*
 * Assembles the client's configuration record from the economy and serves it as cached text. The
 * constructor makes one trial build, and later requests go through ConfigText, which rebuilds only
 * when the day or the picture address changes. The helpers fill gaps with empty defaults but throw
 * on values of the wrong shape, and BuildConfig gives JSON library errors the same exception type
 * and prefix. The cache fields are shared by the request threads and are touched only under
 * cacheMutex_.
 */
#include "gameserver/features/ConfigFeature.h"

#include <stdexcept>

#include "base/JsonDump.h"

#include "gameserver/features/Records.h"

namespace gameserver {
namespace {

using nlohmann::json;

// A missing key gives an empty list, while a key that holds anything but a list is an error.
json ListOf(const json& configs, const char* key) {
    json list = configs.value(key, json::array());
    if (!list.is_array())
        throw std::runtime_error(std::string("economy configs: ") + key + " must be a list");
    return list;
}

json AdItem(const json& groups) {
    json custom = {{"country", ""}};
    // Every letter gets a list, if only an empty one, so the record has the same keys whatever the
    // economy leaves out.
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "X"}) {
        json units = groups.is_object() ? groups.value(letter, json::array()) : json::array();
        if (!units.is_array())
            throw std::runtime_error("economy configs: ad units must be lists of ids");
        for (const auto& unit : units) {
            if (!unit.is_string())
                throw std::runtime_error("economy configs: ad unit ids must be texts");
        }
        custom[letter] = units;
    }
    return {{"custom", custom}};
}

json AdUnits(const json& configs) {
    json units = configs.value("ad_unit", json::object());
    json out = json::object();
    for (const char* kind : {"video", "inter", "max_video", "max_inter"}) {
        out[kind] = AdItem(units.is_object() ? units.value(kind, json::object()) : json::object());
    }
    return out;
}

json Pictures(const json& configs, const std::string& baseUrl) {
    json out = json::array();
    for (const auto& entry : ListOf(configs, "system_name_picture")) {
        std::string picture = entry.value("picture", std::string("avatar_1"));
        out.push_back({{"name", entry.value("name", std::string())},
                       {"picture", baseUrl + "/pictures/" + picture + ".png"}});
    }
    return out;
}

json Fruits(const json& configs) {
    json out = json::array();
    // The order is the position in the economy's list, counted from 1: the third name gets 3, so
    // reordering that list changes the numbers.
    int order = 1;
    for (const auto& name : ListOf(configs, "fruit_names")) {
        out.push_back({{"name", name.get<std::string>()}, {"order", order++}});
    }
    return out;
}

json RefreshTimes(const Economy& economy, std::int64_t now) {
    // All offsets count from the start of the next day, not from now, which keeps the times the
    // same for the whole day and lets the text be cached. An offset of 3600 gives one hour after
    // that start.
    std::int64_t next = Records::NextDayStart(now, economy);
    json login = json::array();
    for (std::int64_t offset : economy.refreshOffsetsSeconds)
        login.push_back(next + offset);
    return {{"login", login}};
}

}  // namespace

json ConfigFeature::BuildConfig(const Economy& economy, std::int64_t now, const std::string& baseUrl) {
    const json& configs = economy.configs;
    json jackpots = json::array();
    for (const auto& theme : economy.themes)
        jackpots.push_back({{"id", theme.id}, {"jackpot", theme.jackpot}});
    try {
        return {
            {"slots_configs", jackpots},
            {"refresh", RefreshTimes(economy, now)},
            {"ad_unit", AdUnits(configs)},
            {"game_message", json::array()},
            {"buy_slots_price",
             configs.value("buy_slots_price", json{{"money", 0.0}, {"chips", 0}, {"bonus_money", 0.0}})},
            {"lands", ListOf(configs, "lands")},
            {"span_max_configs", ListOf(configs, "span_max_configs")},
            {"bind_facebook_reward",
             configs.value("bind_facebook_reward", json{{"id", 0}, {"type", 2}, {"amount", 0}})},
            {"system_name_picture", Pictures(configs, baseUrl)},
            {"question_configs", ListOf(configs, "question_configs")},
            {"multiple_configs", ListOf(configs, "multiple_configs")},
            {"cash", ListOf(configs, "cash")},
            {"fruit_configs", Fruits(configs)},
            {"fruit_reward_configs",
             {{"line_reward", ListOf(configs, "fruit_line_reward")},
              {"num_reward", ListOf(configs, "fruit_num_reward")}}},
            {"language_configs", {{"language_switch", configs.value("language_switch", 0)}}},
            {"other_configs", {{"count_down_num", configs.value("count_down_num", 0)}}},
        };
    } catch (const json::exception& e) {
        // Only JSON errors land here, such as a fruit name that is not a text. The helpers' own
        // std::runtime_error passes by unchanged and already has the prefix.
        throw std::runtime_error(std::string("economy configs: ") + e.what());
    }
}

ConfigFeature::ConfigFeature(const Services& services) : services_(services) {
    // The result is dropped, as only a possible exception matters here. The fixed address merely
    // fills the picture links of this trial and never reaches the cache.
    BuildConfig(services.economy, services.clock.Now(), "http://127.0.0.1");
}

void ConfigFeature::Register(RouteTable& routes) {
    Route route;
    route.useAuth = true;
    route.effect = RouteEffect::ReadOnly;
    // The handler copies the text while the temporary shared pointer still holds it, so a rebuild
    // by another thread cannot free it midway. It captures this, so the module must outlive the
    // route table.
    route.textHandler = [this](RequestContext& ctx) { return *ConfigText(ctx.now); };
    routes["configs"] = std::move(route);
}

std::shared_ptr<const std::string> ConfigFeature::ConfigText(std::int64_t now) {
    const std::int64_t day = Records::NextDayStart(now, services_.economy);
    // The address is fetched before the lock is taken, so the callback never runs with cacheMutex_
    // held.
    std::string baseUrl = services_.publicBaseUrl();
    std::lock_guard lock(cacheMutex_);
    if (!cachedText_ || cachedDay_ != day || cachedBaseUrl_ != baseUrl) {
        // Building under the lock makes simultaneous requests wait for one build instead of each
        // doing their own. If the build throws, the old text and its keys stay as they were and
        // the next request tries again.
        cachedText_ = std::make_shared<const std::string>(base::DumpJson(BuildConfig(services_.economy, now, baseUrl)));
        cachedDay_ = day;
        cachedBaseUrl_ = std::move(baseUrl);
    }
    return cachedText_;
}

}  // namespace gameserver
