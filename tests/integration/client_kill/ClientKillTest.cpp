// The slot visit survives a killed game and lost answers, exactly once: the
// real game (headless, playing a script of visits) against the reference
// server as a process of its own, the game killed with SIGKILL at seeded
// moments and started again on the same data folder, the server dropping or
// holding back the "slots/reward" answers after it has applied them. From the
// game's own log the test tallies what every spin and wheel spin showed as
// paid; at the end the server's balance is the starting balance plus that
// tally, every spin counted once, and every sync answer agreed with the
// balance the game held just before it. See README.md beside this file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "KillPlan.h"
#include "PaidTally.h"
#include "PlayLog.h"
#include "VisitScript.h"
#include "support/Files.h"
#include "support/InProcessServer.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace clientkill {
namespace {

using nlohmann::json;

constexpr int kKills = 50;
// Simulated frames of 1/12 s on a small window (GameProcess): the reels and the wheel play
// the same game time in a fifth of the frames, so a visit takes a second or two.
constexpr int kFrameRate = 12;
constexpr std::size_t kVisitsPerProcess = 2;
// A late answer lands in the second visit; the third plays on the record it left.
constexpr std::size_t kVisitsPastALateAnswer = 3;
constexpr std::uint32_t kServerSeed = 5;
constexpr std::uint64_t kDefaultKillSeed = 20261224;
// When fewer themes than this are open the server's clock moves past every cool-down.
constexpr std::size_t kFewestOpenThemes = 2;
constexpr std::int64_t kPastEveryCoolDown = 5000;
// Guards against a game that hangs; no speed is asserted.
constexpr auto kSilenceGuard = std::chrono::seconds(90);
constexpr auto kRunGuard = std::chrono::seconds(240);

std::uint64_t KillSeed() {
    const char* text = std::getenv("REELHOUSE_KILL_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : kDefaultKillSeed;
}

// What one process of the game did.
struct ProcessOutcome {
    bool killed = false;
    int exitCode = 0;
    std::deque<std::string> lastLines;  // for a failure message
};

// The game's crash reports (platform/desktop: crash-*.txt with the signal and
// a backtrace), each read once; empty when there are none.
std::string NewCrashReports(const std::filesystem::path& gameDir) {
    std::string reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(gameDir / "crashes", error)) {
        reports += entry.path().filename().string() + ":\n" + testsupport::ReadFileBytes(entry.path()) + "\n";
        std::filesystem::remove(entry.path(), error);
    }
    return reports;
}

std::string Joined(const std::deque<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "  " + line.substr(0, 300) + "\n";
    return text;
}

class ClientKill : public ::testing::Test {
protected:
    void SetUp() override {
        server_.emplace(REELHOUSE_SERVER_BINARY, folder_.Path() / "server",
                        std::vector<std::string>{"--seed", std::to_string(kServerSeed)});
        std::string secret = json::parse(
            testsupport::ReadFileBytes(folder_.Path() / "server" / "server-settings.json"))["auth_key"];
        std::filesystem::create_directories(gameDir_);
        std::filesystem::permissions(gameDir_, std::filesystem::perms::owner_all);
        std::ofstream(gameDir_ / "settings.json") << json{{"secrets", {{"auth_key", secret}}}}.dump();
        std::filesystem::permissions(gameDir_ / "settings.json", std::filesystem::perms::owner_read |
                                                                     std::filesystem::perms::owner_write);
        std::filesystem::create_directories(logsDir_);
    }

    json Admin(const std::string& action, const json& input) {
        auto answer = testsupport::PostAdmin(server_->Port(), action, input);
        EXPECT_EQ(answer.value("code", -1), 0) << action << ": " << answer.dump();
        return answer;
    }

    json ServerPlayer() { return Admin("player", {{"user_id", userId_}}); }

    Balance ServerBalance() {
        auto balance = ServerPlayer()["data"]["state"]["balance"];
        return {balance.value("chips", std::int64_t{0}), balance.value("money_cents", std::int64_t{0})};
    }

    void SetFault(AnswerFault fault) {
        Admin("fault/clear", json::object());
        json rule = {{"path", "slots/reward"}};
        switch (fault) {
            case AnswerFault::None:
                return;
            case AnswerFault::DropAll:
                rule.update({{"kind", "drop"}, {"rate", 1.0}});
                break;
            case AnswerFault::DropHalf:
                rule.update({{"kind", "drop"}, {"rate", 0.5}});
                break;
            case AnswerFault::HoldBack:
                rule.update({{"kind", "late"}, {"rate", 1.0}, {"delay_ms", KillPlan::kHoldBackMs}});
                break;
            case AnswerFault::Late:
                rule.update({{"kind", "late"}, {"rate", 1.0}, {"delay_ms", KillPlan::kLateMs}});
                break;
        }
        Admin("fault", rule);
    }

    // The visits of the next process: themes it will find open, the server's
    // clock moved past the cool-downs when too few are.
    std::string NextScript(std::size_t visits) {
        NextVisits next;
        for (int attempt = 0; attempt < 2; ++attempt) {
            json player = ServerPlayer();
            const json& slots = player["data"]["state"]["slots"];
            auto queued = QueuedSpinsByTheme(gameDir_, slots.value("sync_times", std::int64_t{-1}));
            next = VisitsAfterLogin(slots, queued, player.value("time", std::int64_t{0}));
            if (next.themes.size() >= kFewestOpenThemes)
                break;
            clockOffset_ += kPastEveryCoolDown;
            Admin("time_offset", {{"seconds", clockOffset_}});
        }
        return VisitScript(next, visits);
    }

    // Starts a process on the script and follows its log until the plan's kill
    // or its own end.
    ProcessOutcome Play(const std::string& script, const ProcessPlan& plan) {
        ++processes_;
        auto scriptFile = folder_.Write("scripts/process-" + std::to_string(processes_) + ".script", script);
        GameProcess game({REELHOUSE_APP_BINARY, "http://127.0.0.1:" + std::to_string(server_->Port()),
                          gameDir_, scriptFile, logsDir_ / ("process-" + std::to_string(processes_) + ".log"),
                          kFrameRate});
        tally_.StartProcess();
        ProcessOutcome outcome;
        auto started = Clock::now();
        std::optional<Clock::time_point> killAt;
        if (plan.killAfter == KillAfter::Start)
            killAt = started + std::chrono::milliseconds(plan.delayMs);
        int seen = 0;
        while (!game.LogEnded()) {
            auto silence = Clock::now() + kSilenceGuard;
            auto line = game.NextLine(killAt ? std::min(*killAt, silence) : silence);
            if (line) {
                Follow(*line, outcome);
                if (!killAt && IsKillMoment(*line, plan, seen))
                    killAt = Clock::now() + std::chrono::milliseconds(plan.delayMs);
                continue;
            }
            if (killAt && Clock::now() >= *killAt) {
                game.Kill();
                outcome.killed = true;
                break;
            }
            if (!game.LogEnded()) {
                ADD_FAILURE() << "the game wrote nothing for " << kSilenceGuard.count() << " s:\n"
                              << Joined(outcome.lastLines);
                return outcome;
            }
        }
        // Whatever the process wrote before its end is part of its story.
        while (auto line = game.NextLine(Clock::now() + kSilenceGuard))
            Follow(*line, outcome);
        outcome.exitCode = outcome.killed ? 0 : game.Wait();
        return outcome;
    }

    // True when `line` is the plan's n-th line of its kind in this process.
    static bool IsKillMoment(const std::string& line, const ProcessPlan& plan, int& seen) {
        bool kind = false;
        switch (plan.killAfter) {
            case KillAfter::SpinShown:
                kind = Tells<SpinShown>(line);
                break;
            case KillAfter::SpinRecorded:
                kind = Tells<SpinRecorded>(line);
                break;
            case KillAfter::SyncSent:
                kind = Tells<SyncSent>(line);
                break;
            case KillAfter::WheelSpin:
                kind = Tells<WheelSpin>(line);
                break;
            case KillAfter::LoggedIn:
                kind = line.find(">>>>>login chain complete") != std::string::npos;
                break;
            case KillAfter::Start:
            case KillAfter::Never:
                return false;
        }
        return kind && ++seen == plan.occurrence;
    }

    template <class Event>
    static bool Tells(const std::string& line) {
        auto event = ReadPlayEvent(line);
        return event && std::holds_alternative<Event>(*event);
    }

    void Follow(const std::string& line, ProcessOutcome& outcome) {
        outcome.lastLines.push_back(line);
        if (outcome.lastLines.size() > 25)
            outcome.lastLines.pop_front();
        if (auto event = ReadPlayEvent(line)) {
            tally_.Add(*event);
            if (auto* sent = std::get_if<SyncSent>(&*event); sent && answersHeld_) {
                ++faults_;  // its answer waits: until after the kill, or into the next visit
                if (lateOnce_)
                    EndLateAnswersAfter(*sent);
            }
        }
        // A dropped answer: the client tries again, or gives up after its last try.
        bool retried =
            line.find("开始重试请求") != std::string::npos && line.find("slots/reward") != std::string::npos;
        if (retried || line.find(">>>>>the slot sync failed") != std::string::npos)
            ++faults_;
        static const std::regex account(R"("user_id":(\d+))");
        std::smatch m;
        if (userId_ == 0 && std::regex_search(line, m, account))
            userId_ = std::stoll(m[1]);
    }

    // In a process with late answers only its first sync's answer comes late:
    // once the server has applied that sync (its answer now waits), the rule goes.
    void EndLateAnswersAfter(const SyncSent& sent) {
        if (sent.batches.empty())
            return;  // nothing to tell its handling by: the next sync is late instead
        std::int64_t last = *std::max_element(sent.batches.begin(), sent.batches.end());
        auto giveUp = Clock::now() + kSilenceGuard;
        while (Clock::now() < giveUp &&
               ServerPlayer()["data"]["state"]["slots"].value("sync_times", std::int64_t{-1}) < last) {
            std::this_thread::yield();
        }
        SetFault(AnswerFault::None);
        lateOnce_ = false;
        answersHeld_ = false;
    }

    // One process of the plan, with its fault; a process that ends by itself must pass its script.
    void PlayPlanned(const ProcessPlan& plan) {
        // Before the first login there is no account to ask about.
        std::size_t visits = plan.fault == AnswerFault::Late ? kVisitsPastALateAnswer : kVisitsPerProcess;
        std::string script = userId_ == 0 ? WaitingScript() : NextScript(visits);
        SetFault(plan.fault);
        answersHeld_ = plan.fault == AnswerFault::HoldBack || plan.fault == AnswerFault::Late;
        lateOnce_ = plan.fault == AnswerFault::Late;
        auto outcome = Play(script, plan);
        answersHeld_ = false;
        lateOnce_ = false;
        SetFault(AnswerFault::None);
        kills_ += outcome.killed ? 1 : 0;
        std::string crashes = NewCrashReports(gameDir_);
        ASSERT_EQ(crashes, "") << "process " << processes_ << " (" << Describe(plan) << ") crashed:\n"
                               << Joined(outcome.lastLines);
        if (!outcome.killed) {
            ASSERT_EQ(outcome.exitCode, 0)
                << "process " << processes_ << " (" << Describe(plan) << ") failed its script:\n"
                << Joined(outcome.lastLines);
        }
    }

    testsupport::TempDir folder_;
    std::filesystem::path gameDir_ = folder_.Path() / "game";
    std::filesystem::path logsDir_ = folder_.Path() / "logs";
    std::optional<testsupport::ServerProcess> server_;
    PaidTally tally_;
    std::int64_t userId_ = 0;
    std::int64_t clockOffset_ = 0;
    bool answersHeld_ = false;
    bool lateOnce_ = false;
    int processes_ = 0;
    int kills_ = 0;
    int faults_ = 0;
};

TEST_F(ClientKill, EverySpinShownIsPaidOnceThroughKillsAndLostAnswers) {
    const std::uint64_t seed = KillSeed();
    auto begun = Clock::now();
    // The first process makes the account and dies at once: its balance before any spin.
    PlayPlanned(ProcessPlan{.killAfter = KillAfter::LoggedIn});
    ASSERT_GT(userId_, 0) << "no account in the login answer";
    const Balance start = ServerBalance();

    KillPlan plan(seed);
    while (kills_ < kKills) {
        ASSERT_LT(Clock::now() - begun, kRunGuard) << "only " << kills_ << " kills so far";
        PlayPlanned(plan.Next());
        if (HasFatalFailure())
            return;
    }
    // The end: visits with nothing in their way report everything the game holds.
    PlayPlanned(ProcessPlan{});
    if (HasFatalFailure())
        return;
    json slots = ServerPlayer()["data"]["state"]["slots"];
    auto left = QueuedSpinsByTheme(gameDir_, slots.value("sync_times", std::int64_t{-1}));
    EXPECT_TRUE(left.empty()) << "the game still holds spins the server has not applied";

    const Balance paid = tally_.Paid();
    const Balance end = ServerBalance();
    const std::int64_t serverSpins = slots.value("total_play_slots", std::int64_t{0});
    std::cout << "client kill (seed " << seed << "): " << processes_ << " processes, " << kills_ << " kills, "
              << tally_.Spins() << " spins and " << tally_.WheelSpins() << " wheel spins, " << faults_
              << " faults on slots/reward answers, " << tally_.Answers() << " answers checked ("
              << tally_.CutShort() << " spins cut between shown and recorded), lost "
              << tally_.Lost(serverSpins) << ", doubled " << tally_.Doubled() << "; paid " << ToText(paid)
              << ", in " << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - begun).count()
              << " s\n";

    EXPECT_EQ(end, start + paid) << "the server holds " << ToText(end) << ", it started with "
                                 << ToText(start) << " and the game showed " << ToText(paid) << " paid";
    EXPECT_EQ(tally_.Lost(serverSpins), 0)
        << "spins shown that the server's count of " << serverSpins << " does not take in";
    EXPECT_EQ(tally_.Doubled(), 0) << "spins recorded twice";
    EXPECT_EQ(tally_.Unshown(serverSpins), std::vector<std::int64_t>{})
        << "spins the server counted, never shown";
    EXPECT_EQ(tally_.AnswerMismatches(), std::vector<std::string>{});
    EXPECT_GE(tally_.Spins(), 50) << "too few spins to tell";
    EXPECT_GT(faults_, 0);
}

}  // namespace
}  // namespace clientkill
