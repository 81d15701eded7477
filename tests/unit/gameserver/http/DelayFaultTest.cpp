// An injected delay waits on a timer: the delayed request is answered after
// it, and meanwhile the server's only threads serve everyone else.
#include "unit/gameserver/ServerFixture.h"
#include "unit/gameserver/http/RawPeer.h"

namespace gameserver::test {
namespace {

class DelayFault : public ServerFixture {
protected:
    void Customize(ServerOptions& options) override {
        options.ioThreads = 1;
        options.threads = 1;
    }
};

TEST_F(DelayFault, TheDelayedRequestIsStillAnswered) {
    server_->Faults().Set({"upgrade/check", FaultKind::Delay, 1.0, 20});
    EXPECT_EQ(Call("upgrade/check")["code"], 0);
}

TEST_F(DelayFault, ALongDelayHoldsNeitherTheIoThreadNorTheWorker) {
    server_->Faults().Set({"upgrade/check", FaultKind::Delay, 1.0, 600000});
    RawPeer delayed(server_->Port());
    delayed.Send(GetRequest("/api/upgrade/check"));
    EXPECT_TRUE(Guest().contains("authorization"));
    // The server stops with the delayed request still waiting.
}

}  // namespace
}  // namespace gameserver::test
