/*
 * Runs the HTTP client against a real server on the loopback interface and checks statuses, echoed
 * requests, timeouts, aborts and failures. Requests are queued with Send, and their callbacks run
 * only while the test thread polls, so tests drive the client much as a main loop would. Server
 * handlers run on other threads; the one state they share with the tests is the release flag of
 * the slow route, guarded by a mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Http.h"
#include "support/ClosedPort.h"
#include "support/LoopbackServer.h"

namespace {

// Ignores case, as HTTP header names do, and returns the first match. A missing header gives the
// same empty string as an empty one.
std::string HeaderValue(const engine::HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (::strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return "";
}

// A loopback server with a few fixed routes. "/slow" answers only once the
// test releases it (or after 10 s, so a failed test cannot hang).
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern admits digits only, so the handler can convert the captured group to a
        // number.
        server_.Routes().Get(
            R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
                response.status = std::stoi(request.matches[1]);
                response.set_content("status " + std::string(request.matches[1]), "text/plain");
            });
        // Sends the method and the X-Test header back as response headers and the body unchanged,
        // so a test can see what really arrived.
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Method", request.method);
            response.set_header("X-Echo", request.get_header_value("X-Test"));
            response.set_content(request.body, "application/octet-stream");
        };
        server_.Routes().Post("/echo", echo);
        server_.Routes().Put("/echo", echo);
        server_.Routes().Delete("/echo", echo);
        server_.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // The predicate covers a release that came before the wait as well as spurious
            // wake-ups.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        // 1 MiB, well above the body of about 100 kB that the echo test sends.
        server_.Routes().set_payload_max_length(1 << 20);
        server_.Start();
    }

    void TearDown() override {
        http_.reset();  // closes the kept-alive connections the server's workers wait on
        // Comes before Stop, because a handler still waiting in "/slow" could hold up the shutdown
        // until its 10 seconds are over.
        ReleaseSlow();
        server_.Stop();
    }

    void ReleaseSlow() {
        std::lock_guard lock(mutex_);
        // The flag stays set, so later requests to "/slow" in the same test are answered without
        // waiting.
        release_ = true;
        released_.notify_all();
    }

    std::string Url(const std::string& path) const { return server_.Url(path); }

    // Polls as the main loop would, for at most about five seconds.
    bool PollUntil(const std::function<bool()>& done) {
        // The condition is checked before each poll, so one that already holds costs no poll; 500
        // rounds of 10 ms make the limit.
        for (int i = 0; i < 500 && !done(); ++i) {
            http_->Poll(10);
        }
        // Asked again so that an answer from the very last poll still counts.
        return done();
    }

    // Sends one request and waits for its answer.
    engine::HttpResponse Exchange(engine::HttpRequest request) {
        std::optional<engine::HttpResponse> answer;
        http_->Send(std::move(request), [&](const engine::HttpResponse& response) { answer = response; });
        EXPECT_TRUE(PollUntil([&] { return answer.has_value(); }));
        // After a wait without an answer the caller gets an empty response, so its checks fail
        // normally instead of reading an empty optional.
        return answer.value_or(engine::HttpResponse{});
    }

    // Held by pointer so that TearDown can destroy the client before the server stops.
    std::unique_ptr<engine::Http> http_ = std::make_unique<engine::Http>();
    testsupport::LoopbackServer server_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpTest, ReportsTheStatusOfEveryCompletedExchange) {
    for (long status : {200L, 404L, 500L}) {
        engine::HttpResponse response = Exchange({.url = Url("/status/" + std::to_string(status))});
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.error, "") << "an HTTP error status is still a completed exchange";
        EXPECT_EQ(response.body, "status " + std::to_string(status));
        EXPECT_EQ(response.Succeeded(), status == 200);
        EXPECT_EQ(HeaderValue(response, "Content-Type"), "text/plain");
    }
}

TEST_F(HttpTest, SendsMethodHeadersAndBody) {
    const std::string body = "{\"chips\":10}" + std::string(100000, '.');  // larger than one read
    // The lowercase "put" must reach the server as "PUT".
    const std::pair<const char*, const char*> methods[] = {
        {"POST", "POST"}, {"put", "PUT"}, {"DELETE", "DELETE"}};
    for (const auto& [method, sent] : methods) {
        SCOPED_TRACE(method);
        engine::HttpResponse response =
            Exchange({.method = method,
                      .url = Url("/echo"),
                      .headers = {{"Content-Type", "application/json"}, {"X-Test", "yes"}},
                      .body = body});
        EXPECT_EQ(response.status, 200);
        // Compared inside EXPECT_TRUE so that a mismatch prints a size and not two bodies of 100
        // kB.
        EXPECT_TRUE(response.body == body) << response.body.size() << " bytes came back";
        EXPECT_EQ(HeaderValue(response, "X-Method"), sent);
        EXPECT_EQ(HeaderValue(response, "X-Echo"), "yes");
    }
}

TEST_F(HttpTest, TimeoutEndsTheTransferWithoutAStatus) {
    // The limit of 0.2 s passes long before the route would answer by itself.
    engine::HttpResponse response = Exchange({.url = Url("/slow"), .timeoutSeconds = 0.2});
    ReleaseSlow();
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_FALSE(response.Succeeded());
}

TEST_F(HttpTest, AbortDeliversAbortedOnTheNextPollOnly) {
    int calls = 0;
    engine::HttpResponse seen;
    engine::HttpRequestId id = http_->Send({.url = Url("/slow")}, [&](const engine::HttpResponse& response) {
        ++calls;
        seen = response;
    });
    // Gets the transfer under way, so the abort hits a running request and not one still waiting
    // to start.
    http_->Poll(10);
    http_->Abort(id);
    // Abort only marks the end; the callback has to wait for the next poll.
    EXPECT_EQ(calls, 0);
    http_->Abort(id);       // a second abort changes nothing
    http_->Abort(id + 99);  // nor does an unknown id
    http_->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.status, 0);
    EXPECT_EQ(seen.error, "aborted");
    // The request has already been delivered, so this abort must not cause a second callback.
    http_->Abort(id);
    http_->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http_->ActiveCount(), 0u);
}

TEST_F(HttpTest, RefusedConnectionGivesStatusZeroAndCurlsText) {
    testsupport::ClosedPort refusing;
    engine::HttpResponse response = Exchange({.url = refusing.Url()});
    EXPECT_EQ(response.status, 0);
    // Leaves out the first letter to match both "Connect" and "connect".
    EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
}

TEST_F(HttpTest, CallbacksMaySendAndAbortWhileBeingDelivered) {
    int slowCalls = 0;
    std::string slowError;
    engine::HttpRequestId slow =
        http_->Send({.url = Url("/slow")}, [&](const engine::HttpResponse& response) {
            ++slowCalls;
            slowError = response.error;
        });
    int followUpCalls = 0;
    long followUpStatus = 0;
    int firstCalls = 0;
    // Declared before the call because the callback needs the id that Send returns. The callback
    // runs only inside a poll, so the id is assigned by then.
    engine::HttpRequestId first = 0;
    first = http_->Send({.url = Url("/status/200")}, [&](const engine::HttpResponse&) {
        ++firstCalls;
        http_->Abort(first);  // already finished: nothing happens
        // Aborts another request from inside a callback; its "aborted" answer must still arrive,
        // exactly once.
        http_->Abort(slow);
        http_->Send({.url = Url("/status/404")}, [&](const engine::HttpResponse& response) {
            ++followUpCalls;
            followUpStatus = response.status;
        });
    });
    ASSERT_TRUE(PollUntil([&] { return followUpCalls > 0 && slowCalls > 0; }));
    // One more poll, so that a callback delivered twice would show in the counts below.
    http_->Poll();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(slowCalls, 1);
    EXPECT_EQ(slowError, "aborted");
    EXPECT_EQ(followUpCalls, 1);
    EXPECT_EQ(followUpStatus, 404);
    EXPECT_EQ(http_->ActiveCount(), 0u);
}

TEST_F(HttpTest, ARequestThatCannotBeSentFailsThroughItsCallback) {
    std::optional<engine::HttpResponse> answer;
    // The line break would split the request line, so the method is rejected. Send still returns
    // normally, and the error arrives through the callback like any other failure.
    http_->Send({.method = "GE\r\nT", .url = Url("/status/200")},
                [&](const engine::HttpResponse& response) { answer = response; });
    EXPECT_FALSE(answer.has_value()) << "callbacks only run inside Poll";
    http_->Poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 0);
    EXPECT_EQ(answer->error, "invalid method");
}

}  // namespace
