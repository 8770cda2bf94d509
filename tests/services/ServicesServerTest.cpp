/*
 * Checks the services server from the outside, through the same network layer an installation
 * uses. Most tests register one or more installations for their bearer tokens, send requests
 * through Call, compare status codes and then read the data back to see what was really stored.
 * The reviews are counted directly in the server's database instead. The last test goes through
 * OnlineClient, which manages its own token, and not through Call. Server, connection and pumping
 * come from the OnlineTest fixture, and a test that starts another server has to connect to its
 * address before sending.
 */
#include "server/ServicesServer.h"

#include "persistence/OnlineSettings.h"
#include "platform/net/ServicesProtocol.h"
#include "services/OnlineTestSupport.h"

namespace {

using nlohmann::json;

/// Requests as an installation sends them, straight over the network.
class ServicesServerTest : public OnlineTest {
protected:
    // Turns the callback-based Send into a plain call by pumping until the callback has stored an
    // answer. If none arrives the test is marked failed and a default Response comes back, so the
    // caller's own checks still run.
    NetService::Response Call(const std::string& method, const std::string& path,
                              const std::string& token, const std::string& body = {},
                              std::vector<std::pair<std::string, std::string>> query = {}) {
        NetService::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        request.query = std::move(query);
        request.bearerToken = token;
        // One attempt hands a refusal such as 429 straight to the test, and keeps the number of
        // requests equal to the number of calls, which the rate test counts on.
        request.maxAttempts = 1;
        std::optional<NetService::Response> answer;
        Network::Service().Send(request, [&](const NetService::Response& r) { answer = r; });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        return answer.value_or(NetService::Response{});
    }
    // Each call makes a separate installation, so two calls give two owners. The bearer token is
    // empty because none exists yet, and the result is empty if the reply has no token field.
    std::string Register() {
        const auto answer = Call("POST", ServicesProtocol::kRegisterPath, "", "{}");
        EXPECT_EQ(answer.status, 201);
        return json::parse(answer.body).value("token", "");
    }
    // Leaves out baseRevision; the stale-revision case builds its body by hand to include one.
    static std::string Slot(int coins) {
        return json{{"save", {{"saveTime", "2024-05-01 10:30"}, {"coins", coins}}}}.dump();
    }
    static std::string Score(std::int64_t value) {
        return json{{"board", "bus_overall"}, {"value", value}}.dump();
    }
};

// Ann and Bob use the same path, /v1/slots/0, so the token alone must decide whose slot is
// written.
TEST_F(ServicesServerTest, AnInstallationCannotWriteAnotherInstallationsSlotOrScore) {
    const std::string ann = Register();
    const std::string bob = Register();
    ASSERT_EQ(Call("PUT", "/v1/slots/0", ann, Slot(111)).status, 200);
    ASSERT_EQ(Call("POST", "/v1/scores", ann, Score(5000)).status, 200);

    // Bob's writes land in Bob's own slot and score only.
    ASSERT_EQ(Call("PUT", "/v1/slots/0", bob, Slot(999)).status, 200);
    ASSERT_EQ(Call("POST", "/v1/scores", bob, Score(1)).status, 200);
    // As long as a real token (64 characters), so its length cannot be what gets it refused. The
    // loop adds a token of the wrong shape and an empty one.
    const std::string forged(64, 'a');
    for (const std::string& token : {forged, std::string("not-a-token"), std::string()}) {
        SCOPED_TRACE(token);
        EXPECT_EQ(Call("PUT", "/v1/slots/0", token, Slot(999)).status, 401);
        EXPECT_EQ(Call("POST", "/v1/scores", token, Score(999999)).status, 401);
    }
    EXPECT_EQ(json::parse(Call("GET", "/v1/slots/0", ann).body)["save"]["coins"], 111);
    const json board = json::parse(Call("GET", "/v1/scores/bus_overall", ann).body);
    // Just Ann's 5000 and Bob's 1 may be listed, highest first. Had a refused 999999 been stored,
    // it would show up here and push Ann off rank 1.
    ASSERT_EQ(board["scores"].size(), 2u);
    EXPECT_EQ(board["scores"][0]["value"], 5000);
    EXPECT_EQ(board["scores"][1]["value"], 1);
    EXPECT_EQ(board["rank"], 1);
}

// Slot 1 is written once before the bad requests, so reading it back at the end shows whether one
// of them got through.
TEST_F(ServicesServerTest, BadRequestsAreRefusedWithAMessageAndChangeNothing) {
    const std::string token = Register();
    ASSERT_EQ(Call("PUT", "/v1/slots/1", token, Slot(7)).status, 200);
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        int status;
    };
    // Where two refusals are possible the status tells which check answered. The 300000 spaces are
    // not JSON either, yet they give 413 and not 400, so the body size is checked first. The
    // 200000-character pad fits in a body but is too much for a save, hence 400. The stale case
    // names revision 0 while the stored slot is already at 1.
    const std::vector<Case> cases = {
        {"slot past the row", "PUT", "/v1/slots/3", Slot(1), 404},
        {"body not JSON", "PUT", "/v1/slots/1", "{coins", 400},
        {"save without coins", "PUT", "/v1/slots/1", R"({"save":{"saveTime":"x"}})", 400},
        {"negative coins", "PUT", "/v1/slots/1", Slot(-1), 400},
        {"stale revision", "PUT", "/v1/slots/1",
         json{{"baseRevision", 0}, {"save", {{"saveTime", "x"}, {"coins", 1}}}}.dump(), 409},
        {"save too large", "PUT", "/v1/slots/1",
         json{{"save", {{"saveTime", "x"}, {"coins", 1}, {"pad", std::string(200000, 'x')}}}}
             .dump(),
         400},
        {"body past the limit", "PUT", "/v1/slots/1", std::string(300000, ' '), 413},
        {"unknown board", "POST", "/v1/scores", R"({"board":"cheats","value":1})", 400},
        {"score past the limit", "POST", "/v1/scores",
         json{{"board", "bus_overall"}, {"value", std::int64_t{1} << 60}}.dump(), 400},
        {"name too long", "PUT", "/v1/name", json{{"name", std::string(33, 'n')}}.dump(), 400},
        {"achievement id with a slash", "POST", "/v1/achievements", R"({"ids":["a/b"]})", 400},
        {"too many events", "POST", "/v1/events",
         json{{"events", json(std::vector<json>(101, json::object()))}}.dump(), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = Call(c.method, c.path, token, c.body);
        EXPECT_EQ(answer.status, c.status);
        if (c.status >= 400) {
            // Clients get a reason in the error field along with the status, so an empty or absent
            // message fails the case.
            EXPECT_FALSE(json::parse(answer.body, nullptr, false).value("error", "").empty());
        }
    }
    // Revision 1 with 7 coins is the state after the first PUT; an accepted case would have raised
    // the revision or changed the coins.
    const json slot = json::parse(Call("GET", "/v1/slots/1", token).body);
    EXPECT_EQ(slot["revision"], 1);
    EXPECT_EQ(slot["save"]["coins"], 7);
}

// A review travels as query parameters of a GET, so its text must survive URL encoding: an
// unescaped & or = would split it into further parameters.
TEST_F(ServicesServerTest, ReviewsKeepTheirTextAndBadOnesAreRefused) {
    const std::string token = Register();
    struct Case {
        const char* what;
        std::string rate;
        std::string review;
        std::string appId;
        int status;
    };
    // The limit is checked on both sides: 2000 characters pass and 2001 do not. The bytes ff and
    // fe never occur in UTF-8. The review with & and = has to stay last, because LatestReview is
    // compared with it after the loop.
    const std::vector<Case> cases = {
        {"rate 0", "0", "bad", "42", 400},
        {"rate 6", "6", "bad", "42", 400},
        {"rate not a number", "two", "bad", "42", 400},
        {"review too long", "2", std::string(2001, 'r'), "42", 400},
        {"review not UTF-8", "2", "\xff\xfe", "42", 400},
        {"app id not a number", "2", "bad", "x", 400},
        {"longest review", "2", std::string(2000, 'r'), "42", 200},
        {"review with & and =", "1", "brakes & doors = slow?", "42", 200},
    };
    std::int64_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = Call("GET", ServicesProtocol::kReviewPath, token, {},
                                 {{"rate", c.rate}, {"review", c.review}, {"app_id", c.appId}});
        EXPECT_EQ(answer.status, c.status) << answer.body;
        if (c.status == 200) ++stored;
        // Compared after every case, so a refused review that was stored anyway is caught at the
        // case that caused it.
        EXPECT_EQ(server->Database().ReviewCount(), stored);
    }
    EXPECT_EQ(server->Database().LatestReview(), "brakes & doors = slow?");
}

TEST_F(ServicesServerTest, AnInstallationSendingTooFastIsToldToSlowDown) {
    ServicesServer::Options tight;
    // The refill is too slow to give back a request while the test runs, so the burst alone
    // decides how many pass.
    tight.installationRate = 0.01;
    tight.installationBurst = 3;
    // Replaces the fixture's server; Connect must follow so that requests go to the new one.
    StartServer(tight);
    Connect(server->Address());
    const std::string token = Register();
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i)
        statuses.push_back(Call("GET", "/v1/slots", token).status);
    // All three requests of the burst are still there after Register, so registering does not draw
    // on the installation's allowance.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
}

TEST_F(ServicesServerTest, FriendsSeeEachOthersScores) {
    const std::string ann = Register();
    const std::string bob = Register();
    const std::string cid = Register();
    // An installation learns its own id from its friends reply; others add it by that id, not by
    // its token.
    const std::string bobId = json::parse(Call("GET", "/v1/friends", bob).body)["id"];
    ASSERT_EQ(Call("PUT", "/v1/friends/" + bobId, ann).status, 200);
    EXPECT_EQ(Call("PUT", "/v1/friends/0123456789abcdef", ann).status, 404);
    // The first entry spells out std::pair, which gives the braced entries after it their type.
    for (const auto& [token, value] : {std::pair{ann, 10}, {bob, 30}, {cid, 20}})
        ASSERT_EQ(Call("POST", "/v1/scores", token, Score(value)).status, 200);
    const json friends =
        json::parse(Call("GET", "/v1/scores/bus_overall", ann, {}, {{"scope", "friends"}}).body);
    // The whole board reads Bob 30, Cid 20, Ann 10. Ann's friends view holds Bob and herself but
    // leaves out Cid, and her rank stays 3 instead of closing up to 2.
    ASSERT_EQ(friends["scores"].size(), 2u);
    EXPECT_EQ(friends["scores"][0]["id"], bobId);
    EXPECT_EQ(friends["scores"][0]["rank"], 1);
    EXPECT_EQ(friends["scores"][1]["rank"], 3) << "ranks are on the whole board";
}

TEST_F(ServicesServerTest, TheClientRegistersOnceAndAgainWhenTheServerForgotIt) {
    std::vector<bool> ok;
    // Both requests are issued before any pumping, so they are under way together when the client
    // needs its token.
    for (int i = 0; i < 2; ++i)
        OnlineClient::getInstance().Get("/v1/slots", {},
                                        [&](const OnlineClient::Result& r) { ok.push_back(r.ok); });
    ASSERT_TRUE(PumpAll());
    EXPECT_EQ(ok, (std::vector<bool>{true, true}));
    const std::string first = OnlineSettings::Token();
    EXPECT_EQ(first.size(), 64u);

    // The new server does not know the stored token. The request must still end well for the
    // caller, with a different token stored afterwards.
    StartServer(ServicesServer::Options{});
    Connect(server->Address());
    OnlineClient::getInstance().Get("/v1/slots", {},
                                    [&](const OnlineClient::Result& r) { ok.push_back(r.ok); });
    ASSERT_TRUE(PumpAll());
    EXPECT_TRUE(ok.back());
    EXPECT_NE(OnlineSettings::Token(), first);
}

}  // namespace
