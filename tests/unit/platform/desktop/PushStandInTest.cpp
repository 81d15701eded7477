#include "platform/desktop/PushStandIn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StandInTestSupport.h"
#include "support/Files.h"

namespace {

using testsupport::ReadFileBytes;
using standintest::TempDir;

TEST(PushStandInTest, TagsSurviveARestartThroughTheirFile) {
    TempDir dir;
    auto file = platform::PushStandIn::TagFileIn(dir.Path());
    {
        platform::PushStandIn push(file);
        push.SendTag("level", "3");
        // A second value for the same name replaces the first, so only "4" survives the restart.
        push.SendTag("level", "4");
        push.SendTag("country", "ID");
    }
    platform::PushStandIn again(file);
    EXPECT_EQ(again.Tags(), (std::map<std::string, std::string>{{"country", "ID"}, {"level", "4"}}));
}

TEST(PushStandInTest, TagFileIsOneIndentedObjectOfNameToValue) {
    TempDir dir;
    platform::PushStandIn push(platform::PushStandIn::TagFileIn(dir.Path()));
    push.SendTag("level", "3");
    push.SendTag("country", "ID");
    // Tags come out sorted by name, not in the order sent, with two spaces of indent and a final
    // newline.
    EXPECT_EQ(ReadFileBytes(dir.Path() / "push_tags.json"), "{\n  \"country\": \"ID\",\n  \"level\": \"3\"\n}\n");
}

TEST(PushStandInTest, UnreadableTagFileIsIgnored) {
    TempDir dir;
    auto file = platform::PushStandIn::TagFileIn(dir.Path());
    std::ofstream(file) << "[\"not\", \"an object\"]";
    platform::PushStandIn push(file);
    EXPECT_TRUE(push.Tags().empty());
    push.SendTag("a", "b");
    // The next tag overwrites the unusable content instead of adding to it.
    EXPECT_EQ(nlohmann::json::parse(ReadFileBytes(file)), (nlohmann::json{{"a", "b"}}));
}

TEST(PushStandInTest, PermissionIsAnsweredAtOnceWithTwo) {
    platform::PushStandIn push;
    // Starts at a value other than the expected answer, so a callback that did not run is noticed.
    int answered = -1;
    push.RequestNotificationPermission([&answered](int status) { answered = status; });
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(push.NotificationPermission(), 2);
}

TEST(PushStandInTest, SubscriptionChangesReachTheirCallback) {
    platform::PushStandIn push;
    std::vector<std::string> changes;
    platform::PushCallbacks callbacks;
    callbacks.onSubscriptionChanged = [&changes](const std::string& text) { changes.push_back(text); };
    push.Start("", callbacks);
    push.SetSubscription(true);
    push.SetSubscription(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"subscribed", "unsubscribed"}));
    EXPECT_FALSE(push.Subscribed());
    EXPECT_EQ(push.StartCount(), 1);
}

}  // namespace
