/*
 * Drives Http::Get against a server on this machine and checks what the finished request reports.
 * Most tests set up a route, start a request, poll until it is done and only then read its result.
 * They separate a completed transfer, which is ok whatever its status, from a failed one, which
 * carries an error text. The rest cover input refused before any transfer, redirects, cancelling,
 * and a shutdown that Http can be used after.
 */
#include "engine/platform/Http.hpp"

#include "engine/core/Log.hpp"
#include "support/LocalHttpServer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace dv {
namespace {

using test::HttpRoute;
using test::LocalHttpServer;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr double kTimeout = 10.0;

// Polls like the main thread does; bounded so a hung worker fails the test instead of the run.
template <typename Predicate>
bool WaitFor(Predicate done) {
    // The steady clock does not jump when the system time is changed, so the bound stays ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

bool WaitDone(const std::shared_ptr<HttpRequest>& request) {
    return WaitFor([&] { return request->isDone(); });
}

class HttpTest : public ::testing::Test {
  protected:
    // TearDown runs before the fixture's members are destroyed, so requests still running end
    // while `server` exists.
    void TearDown() override { Http::Shutdown(); }

    LocalHttpServer server;
};

struct CompletedCase {
    const char* name;
    HttpRoute route;
    int status;
    std::size_t bodyBytes;
};

TEST_F(HttpTest, CompletedTransferIsOkWhateverTheStatus) {
    const CompletedCase cases[] = {
        {"plain 200", HttpRoute::Answer(200, "hello"), 200, 5},
        {"404", HttpRoute::Answer(404, "missing"), 404, 7},
        {"500", HttpRoute::Answer(500, "broken"), 500, 6},
        {"empty body", HttpRoute::Answer(204, ""), 204, 0},
        {"body exactly at the cap", HttpRoute::Stream(Http::kMaxBodyBytes, false), 200, Http::kMaxBodyBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's address, so `c` must stay a reference into `cases`.
        // The third case, for example, gets "/case2", and no case sees another's route.
        const std::string path = "/case" + std::to_string(&c - cases);
        server.route(path, c.route);
        const auto request = Http::Get(server.url(path), kTimeout);
        ASSERT_TRUE(WaitDone(request));
        const HttpResult& result = request->result();
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body.size(), c.bodyBytes);
        EXPECT_TRUE(result.error.empty());
        // Streamed bodies are compared by size alone, above; the text is compared where the route
        // was given a fixed answer.
        if (c.route.streamBytes == 0) {
            EXPECT_EQ(result.body, c.route.body);
        }
    }
}

TEST_F(HttpTest, UnroutedPathAnswers404AsACompletedTransfer) {
    const auto request = Http::Get(server.url("/nowhere"), kTimeout);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request->result().ok);
    EXPECT_EQ(request->result().status, 404);
    EXPECT_EQ(request->result().body, "not found");
}

TEST_F(HttpTest, SchemeIsReadInAnyCase) {
    server.route("/ok", HttpRoute::Answer(200, "fine"));
    std::string url = server.url("/ok");
    // Overwrites the first four characters, the "http" of the server's address, and leaves the
    // rest as it was.
    url.replace(0, 4, "HTTP");
    const auto request = Http::Get(url, kTimeout);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request->result().ok) << request->result().error;
    EXPECT_EQ(request->result().body, "fine");
}

// One byte over the cap fails here while exactly the cap passes in the completed cases, which
// together fix the boundary. The body must come back empty rather than cut off at the cap.
TEST_F(HttpTest, BodyOverTheCapFailsWithoutKeepingIt) {
    const struct {
        const char* name;
        HttpRoute route;
    } cases[] = {
        {"streamed one byte over, no length", HttpRoute::Stream(Http::kMaxBodyBytes + 1, false)},
        {"streamed far over, no length", HttpRoute::Stream(64 * Http::kMaxBodyBytes, false)},
        {"announced length over the cap", HttpRoute::Stream(4 * Http::kMaxBodyBytes, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/big" + std::to_string(&c - cases);
        server.route(path, c.route);
        const auto request = Http::Get(server.url(path), kTimeout);
        ASSERT_TRUE(WaitDone(request));
        EXPECT_FALSE(request->result().ok);
        EXPECT_EQ(request->result().error, "response body exceeds 1 MiB");
        EXPECT_TRUE(request->result().body.empty());
    }
}

// The request may take 0.2 s and the answer comes after 20 s, so the timeout ends it well inside
// WaitDone's ten seconds. Status 0 means that no response arrived.
TEST_F(HttpTest, SlowServerEndsInATimeout) {
    server.route("/slow", HttpRoute::Answer(200, "late").after(20s));
    const auto request = Http::Get(server.url("/slow"), 0.2);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_EQ(request->result().status, 0);
    EXPECT_THAT(request->result().error, HasSubstr("timed out"));
}

TEST_F(HttpTest, RefusedConnectionFailsWithAReason) {
    const auto request =
        Http::Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", kTimeout);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_EQ(request->result().status, 0);
    EXPECT_THAT(request->result().error, HasSubstr("connect"));
}

// The first six cases have a bad scheme or none, the last three a good address with a bad timeout.
// NaN needs its own case: comparisons such as `timeout <= 0` are false for it, so a plain range
// check would let it through.
TEST_F(HttpTest, RefusedInputFinishesAtOnceAndIsLogged) {
    const struct {
        std::string url;
        double timeout;
    } cases[] = {
        {"ftp://127.0.0.1/file", kTimeout},
        {"file:///etc/passwd", kTimeout},
        {"javascript:alert(1)", kTimeout},
        {"127.0.0.1/no-scheme", kTimeout},
        {"", kTimeout},
        {"httpx://127.0.0.1/", kTimeout},
        {server.url("/ok"), 0.0},
        {server.url("/ok"), -1.0},
        {server.url("/ok"), std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " timeout " + std::to_string(c.timeout));
        // A new capture for each case keeps the count of one warning from including earlier cases.
        LogCapture log;
        const auto request = Http::Get(c.url, c.timeout);
        // There is no polling here: the request must already be finished when Get returns.
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->result().ok);
        EXPECT_FALSE(request->result().error.empty());
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
    // The three cases with a bad timeout point at this path, so a hit would mean a request was
    // sent before its input was checked.
    EXPECT_EQ(server.hits("/ok"), 0);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp) {
    server.route("/ok", HttpRoute::Answer(200, "landed"));
    server.route("/to-http", HttpRoute::Redirect(server.url("/ok")));
    server.route("/to-file", HttpRoute::Redirect("file:///etc/passwd"));

    const auto followed = Http::Get(server.url("/to-http"), kTimeout);
    const auto refused = Http::Get(server.url("/to-file"), kTimeout);
    ASSERT_TRUE(WaitDone(followed));
    ASSERT_TRUE(WaitDone(refused));

    EXPECT_TRUE(followed->result().ok) << followed->result().error;
    EXPECT_EQ(followed->result().status, 200);
    EXPECT_EQ(followed->result().body, "landed");
    EXPECT_FALSE(refused->result().ok);
    EXPECT_TRUE(refused->result().body.empty());
}

TEST_F(HttpTest, CancelStopsARequestInFlight) {
    server.route("/slow", HttpRoute::Answer(200, "late").after(30s));
    const auto request = Http::Get(server.url("/slow"), 30.0);
    // Waits for the server to see the request, so that the cancel meets a transfer under way and
    // not one still starting.
    ASSERT_TRUE(WaitFor([&] { return server.hits("/slow") == 1; }));
    EXPECT_FALSE(request->isDone());

    request->cancel();
    // Answer and timeout are both 30 s off, beyond WaitDone's bound, so finishing in time can only
    // come from the cancel.
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request->result().ok);
    EXPECT_EQ(request->result().error, "cancelled");
}

TEST_F(HttpTest, ShutdownCancelsAndJoinsOutstandingRequests) {
    server.route("/slow", HttpRoute::Answer(200, "late").after(30s));
    const auto first = Http::Get(server.url("/slow"), 30.0);
    const auto second = Http::Get(server.url("/slow"), 30.0);
    ASSERT_TRUE(WaitFor([&] { return server.hits("/slow") == 2; }));

    Http::Shutdown();
    // Checked without polling: Shutdown may return only when both requests have finished.
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    EXPECT_EQ(first->result().error, "cancelled");
    EXPECT_EQ(second->result().error, "cancelled");

    server.route("/ok", HttpRoute::Answer(200, "again"));
    // A request after Shutdown must work again, so shutting down cannot be a one-way state.
    const auto after = Http::Get(server.url("/ok"), kTimeout);
    ASSERT_TRUE(WaitDone(after));
    EXPECT_EQ(after->result().body, "again");
}

}  // namespace
}  // namespace dv
