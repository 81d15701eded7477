#include "ClientServerFixture.h"

#include <httplib.h>

namespace integration {

nlohmann::json ClientServerFixture::Admin(const std::string& action, const nlohmann::json& input) {
    httplib::Client client("127.0.0.1", server_->Port());
    auto result = client.Post(("/admin/" + action).c_str(), input.dump(), "application/json");
    if (!result) {
        ADD_FAILURE() << "no admin answer for " << action;
        return nlohmann::json::object();
    }
    auto answer = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_EQ(answer.value("code", -1), 0) << result->body;
    return answer;
}

}  // namespace integration
