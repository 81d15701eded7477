/*
 * Reports ad worth and device logins to a back end as signed form POSTs. SendWorth and SendLogin
 * refill the shared dic_forms, then PostSigned signs it, copies it into a form and starts a
 * coroutine that awaits the HTTP answer. The order is fixed: fields first, then CreateSignature,
 * then CreatWWWForm, which reads the stored signature. An ad report's answer ends in
 * HandleWorthAnswer, which turns a numeric worth into a purchase; a login's answer goes to the
 * caller.
 */
#include "game/analytics/NetworkManager.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/JsonDump.h"
#include "engine/Engine.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/GameTool.h"
#include "game/core/GameToolTime.h"
#include "game/core/NativeTool.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"

namespace game {
namespace {

constexpr int kHouseAdTag = 2;
constexpr int kNonceMin = 6;
constexpr int kNonceMax = 16;

std::string LowerCase(std::string text) {
    for (char& each : text) {
        // The cast to unsigned char is required: std::tolower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        each = static_cast<char>(std::tolower(static_cast<unsigned char>(each)));
    }
    return text;
}

std::string UpperCase(std::string text) {
    for (char& each : text) {
        each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
    }
    return text;
}

// A JSON number, or a text that is entirely a decimal number.
std::optional<double> ReadDouble(const JsonValue& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the whole text counts only if it
    // stopped at the end: "1.5" gives 1.5, while "1.5usd" stops after three characters and gives
    // nothing.
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

NetworkManager* NetworkManager::Instance() {
    if (auto* existing = Singleton<NetworkManager>::Instance()) {
        return existing;
    }
    auto* running = engine::Engine::Current();
    if (!running) {
        return nullptr;
    }
    auto& holder = running->PersistentRoot().CreateChild("NetworkManager");
    holder.AddComponent<NetworkManager>();
    // Read back through the base class, so the first caller gets the same registered instance as
    // later callers.
    return Singleton<NetworkManager>::Instance();
}

std::string NetworkManager::app_key() { return ConstantsTool::Settings().GetString("general.app_key", ""); }

std::string NetworkManager::secret_key() {
    return ConstantsTool::Settings().GetString("secrets.general_secret_key", "");
}

bool NetworkManager::KeysConfigured() {
    if (app_key().empty() || secret_key().empty()) {
        Debuger::LogError(">>>>>general back end keys not configured; request not sent");
        return false;
    }
    return true;
}

std::string NetworkManager::FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Iterating as unsigned char keeps the shift and the isalnum call valid for bytes above 127. A
    // slash (0x2F) splits into 2 and 15 and becomes "%2F"; a multi-byte UTF-8 character becomes
    // one escape per byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string NetworkManager::FormBody(const Form& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) {
            body += '&';
        }
        body += FormEncode(key) + "=" + FormEncode(value);
    }
    return body;
}

std::string NetworkManager::SignedText() const {
    std::string text;
    for (const auto& [key, value] : dic_forms) {  // std::map keeps byte order of the keys
        // Only the value is encoded; the key goes in as it is. With af_id "a b" and type "3" the
        // result is "af_id=a+b&type=3&app_key=" followed by the key.
        text += key + "=" + FormEncode(value) + "&";
    }
    return text + "app_key=" + app_key();
}

std::string NetworkManager::CreateSignature() {
    // The secret follows the app key with no separator. Lower-casing covers the whole text, so an
    // escape such as "%2F" is hashed as "%2f" although the body sends it in upper case.
    signature = UpperCase(GameTool::EncryptString(LowerCase(SignedText() + secret_key())));
    return signature;
}

NetworkManager::Form NetworkManager::CreatWWWForm() const {
    // Copies the fields, so a request already started is unaffected when the next one clears
    // dic_forms. The signature must have been made from these same fields, so nothing may change
    // them between CreateSignature and this call.
    Form form(dic_forms.begin(), dic_forms.end());
    form.emplace_back("app_key", app_key());
    form.emplace_back("signature", signature);
    return form;
}

std::string NetworkManager::CreateImpressionJsonStr(const std::string& network_placement_id,
                                                    const std::string& network_name,
                                                    const JsonValue& publisher_revenue) {
    JsonValue impression = JsonValue::object();
    impression["network_placement_id"] = network_placement_id;
    impression["network_name"] = network_name;
    impression["publisher_revenue"] = publisher_revenue;
    return base::DumpJson(impression);
}

std::string NetworkManager::GetKeloImpressionJsonStr(int adsType) {
    // The type only selects the placement id; name and zero revenue are the same for both. The
    // member object is reused, and since all three keys are overwritten, nothing from an earlier
    // call remains.
    bool slotsInterstitial = adsType == 20001 || adsType == 20002;
    impressionJson["network_placement_id"] = slotsInterstitial ? "kelo_network_inter" : "kelo_network";
    impressionJson["network_name"] = "kelo";
    impressionJson["publisher_revenue"] = 0;
    return base::DumpJson(impressionJson);
}

void NetworkManager::AddCommonFields() {
    dic_forms["bundle_id"] = NativeTool::GetPackageName();
    dic_forms["timestamp"] = std::to_string(GameTool::GetTimestamp());
    dic_forms["nonce"] = GameTool::GetRandomString(kNonceMin, kNonceMax);
    dic_forms["af_id"] = GameTool::GetAppsFlyerId();
}

void NetworkManager::SendWorth(const std::string& impression, int tag, int type, const std::string& mediation) {
    // For tag 2 the passed impression is ignored and a house-ad one is built from the type. For
    // other tags an empty impression becomes "{}", so the field still holds a JSON object.
    std::string impressionData =
        tag == kHouseAdTag ? GetKeloImpressionJsonStr(type) : (impression.empty() ? std::string("{}") : impression);
    // Clearing comes first because the map is shared with SendLogin: a leftover idfa or user_id
    // would otherwise be signed and sent with the ad report.
    dic_forms.clear();
    AddCommonFields();
    dic_forms["impression_data"] = impressionData;
    dic_forms["type"] = std::to_string(type);
    dic_forms["mediation"] = mediation;
    PostSigned(Api_ad_worth, &NetworkManager::HandleWorthAnswer);
}

void NetworkManager::SendLogin(Callback callback) {
    dic_forms.clear();
    AddCommonFields();
    dic_forms["idfa"] = GameDeviceInfo::IDFA();
    dic_forms["version"] = ConstantsTool::GetVersionCode();
    dic_forms["timezone"] = NativeTool::GetTimeZone();
    auto* api = APIManager::Instance();
    // The player id is added only from the login state onwards, which relies on the order of the
    // APIState values. Before that the field is left out entirely rather than sent empty.
    if (api && api->API_State() >= APIState::login) {
        dic_forms["user_id"] = std::to_string(api->PlayerData().PlayerID());
    }
    PostSigned(Api_login, [callback = std::move(callback)](const std::string& response) {
        // RunRequest sees this wrapper as a non-empty function, so an empty caller callback has to
        // be caught here; calling it would throw std::bad_function_call.
        if (callback) {
            callback(response);
        }
    });
}

void NetworkManager::PostSigned(const std::string& path, Callback callback) {
    // Without both keys nothing is signed or sent, and the callback is not called.
    if (!KeysConfigured()) {
        return;
    }
    CreateSignature();
    SendRequest(ConstantsTool::GeneralBaseUrl() + path, std::move(callback), CreatWWWForm());
}

void NetworkManager::SendRequest(const std::string& url, Callback callback, std::optional<Form> form) {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 0;  // no time-out of its own
    if (form) {
        request.method = "POST";
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = FormBody(*form);
    } else {
        request.method = "GET";
    }
    auto* running = engine::Engine::Current();
    if (!running) {
        Debuger::LogError(">>>>>no engine; general back end request not sent: " + url);
        return;
    }
    running->Tasks().Start(RunRequest(std::move(request), std::move(callback)), Owner().GetHandle());
}

// Both parameters are taken by value so that they live in the coroutine frame; references would
// dangle once the caller returns while the request is still waiting.
engine::Task NetworkManager::RunRequest(engine::HttpRequest request, Callback callback) {
    engine::HttpResponse response = co_await engine::AwaitHttp(std::move(request));
    std::string outcome;
    if (response.Succeeded()) {
        outcome = response.body;
    } else {
        // The callback gets no success flag, only text. A failure without a transport message is
        // given as its status, for example "HTTP 500".
        outcome = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    }
    if (callback) {
        callback(outcome);
    }
}

void NetworkManager::HandleWorthAnswer(const std::string& response) {
    // Parsing without exceptions matters because failure text arrives here too: "HTTP 500" is not
    // JSON, is discarded and ends the method quietly.
    auto answer = JsonValue::parse(response, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        return;
    }
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) {
        return;
    }
    auto worth = data->find("worth");
    if (worth == data->end()) {
        return;
    }
    auto number = ReadDouble(*worth);
    if (!number) {
        return;
    }
    char text[64];
    // Fifteen significant digits hide binary rounding noise: 0.30000000000000004 is written as
    // "0.3". The longest result is far below 64 characters.
    std::snprintf(text, sizeof text, "%.15g", *number);
    GameTool::SendAfPurchase(text);
}

}  // namespace game
