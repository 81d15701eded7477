/*
 * Posts an operator action and records a non-fatal test failure unless the answer carries code 0.
 */
#include "ClientServerFixture.h"

namespace integration {

nlohmann::json ClientServerFixture::Admin(const std::string& action, const nlohmann::json& input) {
    auto answer = testsupport::PostAdmin(*server_, action, input);
    EXPECT_TRUE(answer.is_object() && answer.value("code", -1) == 0) << answer.dump();
    return answer;
}

}  // namespace integration
