/*
 * Builds every request as one string from a sorted map of parameters, which is signed and then
 * written as a query or as a JSON body. Making a request changes no member, so many connections
 * can draw on one object, each with its own token and nonce. The slot batch is plain shared state
 * and has to be set before sending begins.
 */
#include "bench/load/SignedRequests.h"

#include <ctime>
#include <map>
#include <nlohmann/json.hpp>

#include "gameserver/http/Signature.h"

namespace bench {

SignedRequests::SignedRequests(std::string host, std::string secret, std::string path,
                               std::int64_t clockOffsetSeconds)
    : host_(std::move(host)),
      secret_(std::move(secret)),
      path_(std::move(path)),
      clockOffsetSeconds_(clockOffsetSeconds) {}

bool SignedRequests::IsRead(const std::string& path) {
    return path == "upgrade/check" || path == "configs" || path == "message/list";
}

void SignedRequests::CarrySlotBatch(int theme, int spins) {
    batchTheme_ = theme;
    batchSpins_ = spins;
}

namespace {

// The two lists run in parallel, one entry per spin: theme 2 with 3 spins gives "data" [2,2,2] and
// three entries with null names and ids. The outer array holds this single batch, and the result
// is text because parameters are strings.
std::string SlotBatch(std::uint64_t id, int theme, int spins) {
    nlohmann::json themes = nlohmann::json::array();
    nlohmann::json videos = nlohmann::json::array();
    for (int i = 0; i < spins; ++i) {
        themes.push_back(theme);
        videos.push_back({{"network_name", nullptr}, {"network_id", nullptr}});
    }
    return nlohmann::json::array({{{"id", id}, {"data", themes}, {"multiple_info", videos}}}).dump();
}

}  // namespace

std::string SignedRequests::Make(const std::string& udid, const std::string& token,
                                 std::uint64_t nonce) const {
    std::map<std::string, std::string> params = {{"udid", udid},
                                                 {"bundle_id", "com.reelhouse.load"},
                                                 {"version", "22"},
                                                 {"timestamp", std::to_string(std::time(nullptr) + clockOffsetSeconds_)},
                                                 {"nonce", std::to_string(nonce)}};
    if (batchSpins_ > 0)
        params["slots_info"] = SlotBatch(nonce, batchTheme_, batchSpins_);
    // Computed once all other parameters are in the map, since one added later would not be
    // covered by the signature.
    params["signature"] = gameserver::Signature::Compute(params, token, secret_);
    std::string head;
    std::string body;
    if (IsRead(path_)) {
        // Every value here is letters, digits and '-': nothing to encode.
        std::string query;
        for (const auto& [name, value] : params)
            query += (query.empty() ? "" : "&") + name + "=" + value;
        head = "GET /api/" + path_ + "?" + query + " HTTP/1.1\r\n";
    } else {
        // All values are strings here, so the timestamp and nonce are quoted, and a slot batch is
        // JSON text inside a JSON string.
        body = nlohmann::json(params).dump();
        head = "POST /api/" + path_ + " HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n";
    }
    head += "Host: " + host_ + "\r\n";
    // A guest login has no token yet and goes out without this header.
    if (!token.empty())
        head += "authorization: " + token + "\r\n";
    // The head already ends its last line, so this second line break forms the blank line that
    // closes it; for a GET the body is empty.
    return head + "\r\n" + body;
}

}  // namespace bench
