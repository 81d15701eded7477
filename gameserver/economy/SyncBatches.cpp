/*
 * Parses a client's spin report as all or nothing: the first malformed part sets error and returns
 * nullopt, dropping the batches read so far. Batches keep the order and any repeated ids they came
 * with, as ordering and applying once are left to PlanBuilder::ApplyBatches.
 */
#include "gameserver/economy/SyncBatches.h"

#include <nlohmann/json.hpp>

namespace gameserver {

std::optional<std::vector<SyncBatch>> ParseSyncBatches(const std::string& text, std::string& error) {
    // The false turns parse exceptions off, so bad text comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = "slots_info must be a JSON list of batches";
        return std::nullopt;
    }
    std::vector<SyncBatch> batches;
    for (const auto& entry : json) {
        // Each contains test must precede its at(), which throws on an absent key. An unsigned id
        // too large for a signed 64-bit number turns negative in the conversion and is refused as
        // well.
        if (!entry.is_object() || !entry.contains("id") || !entry.at("id").is_number_integer() ||
            entry.at("id").get<std::int64_t>() < 0 || !entry.contains("data") ||
            !entry.at("data").is_array()) {
            error = "every slots_info batch needs a whole non-negative \"id\" and a \"data\" list";
            return std::nullopt;
        }
        SyncBatch batch;
        batch.id = entry.at("id").get<std::int64_t>();
        for (const auto& theme : entry.at("data")) {
            if (!theme.is_number_integer()) {
                error = "slots_info \"data\" must hold whole theme numbers";
                return std::nullopt;
            }
            auto value = theme.get<std::int64_t>();
            // A number outside 0..1000, such as -3 or 1001, becomes 0 instead of being dropped, so
            // later spins keep their index and still match their doubled flag.
            batch.themes.push_back(value < 0 || value > 1000 ? 0 : static_cast<int>(value));
        }
        batch.doubled.assign(batch.themes.size(), false);
        if (entry.contains("multiple_info") && !entry.at("multiple_info").is_null()) {
            const auto& info = entry.at("multiple_info");
            if (!info.is_array()) {
                error = "slots_info \"multiple_info\" must be a list";
                return std::nullopt;
            }
            // The lists may differ in length: with three themes and two entries the third spin
            // stays false, and surplus entries are ignored.
            for (std::size_t i = 0; i < info.size() && i < batch.doubled.size(); ++i) {
                const auto& video = info.at(i);
                if (video.is_null())
                    continue;
                if (!video.is_object()) {
                    error = "slots_info \"multiple_info\" entries must be objects";
                    return std::nullopt;
                }
                auto filled = [&video](const char* key) {
                    return video.contains(key) && video.at(key).is_string() &&
                           !video.at(key).get<std::string>().empty();
                };
                batch.doubled[i] = filled("network_name") || filled("network_id");
            }
        }
        batches.push_back(std::move(batch));
    }
    return batches;
}

}  // namespace gameserver
