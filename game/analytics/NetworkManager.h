#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Http.h"
#include "engine/Task.h"
#include "game/core/Singleton.h"
#include "game/server/JsonValue.h"

namespace game {

// The client of the general back end: the value of ads shown by the native ad
// layers ("api/ad_worth") and a device login ("api/login"). Every request is a
// form POST whose fields are signed with an MD5 digest over the sorted fields,
// the app key and the secret key (both settings; the secret never leaves the
// device and is never logged). Created on first access; lives for the process.
class NetworkManager : public Singleton<NetworkManager> {
public:
    static constexpr const char* Api_login = "api/login";
    static constexpr const char* Api_ad_worth = "api/ad_worth";

    using Callback = std::function<void(const std::string& response)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    // The one instance, made on a persistent object when first asked for;
    // nullptr while no engine runs.
    static NetworkManager* Instance();

    // Settings "general.app_key" and "secrets.general_secret_key"; empty = not configured.
    static std::string app_key();
    static std::string secret_key();

    // Reports one shown ad: tag is the native source (1, 2 house ads, 3), type
    // the reward key as a number (or the interstitial type), mediation its layer.
    void SendWorth(const std::string& impression, int tag, int type, const std::string& mediation);
    // The device login; callback (may be empty) receives the response text.
    void SendLogin(Callback callback);
    // POSTs the form (GET without one); calls back with the body on success,
    // otherwise with the transport's error text.
    void SendRequest(const std::string& url, Callback callback, std::optional<Form> form);

    std::string GetKeloImpressionJsonStr(int adsType);
    static std::string CreateImpressionJsonStr(const std::string& network_placement_id,
                                               const std::string& network_name, const JsonValue& publisher_revenue);

    // Signs dic_forms (sets and returns signature).
    std::string CreateSignature();
    // dic_forms in key order, then app_key, then signature.
    Form CreatWWWForm() const;
    // What the signature hashes: sorted key=encoded value items, then app_key=...,
    // joined by "&" (before the secret is appended and the text lower-cased).
    std::string SignedText() const;
    // Form-value encoding: letters, digits and - _ . ! * ( ) stay, space is "+",
    // any other byte "%XX".
    static std::string FormEncode(std::string_view text);
    static std::string FormBody(const Form& form);
    // An ad-worth answer with a numeric data.worth becomes a purchase; anything else is ignored.
    static void HandleWorthAnswer(const std::string& response);

    std::string signature;
    std::map<std::string, std::string> dic_forms;
    JsonValue impressionJson = JsonValue::object();

private:
    // False (logged) when either key is not configured.
    static bool KeysConfigured();
    void AddCommonFields();
    void PostSigned(const std::string& path, Callback callback);
    engine::Task RunRequest(engine::HttpRequest request, Callback callback);
};

}  // namespace game
