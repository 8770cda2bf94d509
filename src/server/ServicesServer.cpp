/*
 * Runs the HTTP side of the services server: it turns requests into checked calls on the database
 * and answers in JSON. Start opens the database, registers the routes, binds the port and then
 * hands the listening loop to its own thread, which Stop ends and joins. Registration trades an
 * optional name for a token; the slot, score, social, review and event routes pass through Authed,
 * which turns that token back into an installation and applies its rate limit before the handler
 * runs. Handlers run side by side on a thread pool, sharing the database and the limiters. A
 * handler validates the whole request first, so a refused one stores none of its data.
 */
#include "server/ServicesServer.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"
#include "server/detail/RequestChecks.h"

namespace Protocol = ServicesProtocol;
using nlohmann::json;

namespace {

constexpr const char* kJson = "application/json";
// Used when a registration has an empty body or a JSON object without "name".
constexpr const char* kDefaultName = "Player";
// The refusal texts spell out this limit and the next one as "32 bytes" and "2 KiB", so a changed
// value needs its text changed too.
constexpr std::size_t kMaxSaveTimeBytes = 32;
constexpr std::size_t kMaxEventBytes = 2048;
constexpr int kDefaultScoresListed = 25;

// Replaces status and body together. With its default settings dump() throws on a string that is
// not valid UTF-8, and the exception handler set in Route then answers 500.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// Gives refusals one shape, an object with an "error" text, so a client can read them the same way
// whatever the status. The slot conflict builds its own answer because it also carries a revision.
void Fail(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, json{{"error", message}});
}

json ScoreJson(const ServicesDatabase::ScoreEntry& entry) {
    return json{
        {"id", entry.id}, {"name", entry.name}, {"rank", entry.rank}, {"value", entry.value}};
}

// The fixed list of boards. Both score routes ask it before they touch the database, so a client
// cannot create a board by naming a new one.
bool IsBoard(const std::string& board) {
    return board == Protocol::kExperienceBoard || board == Protocol::kOverallBoard;
}

bool IsAchievementId(const json& id) {
    // The type test has to come first: get_ref throws when the value is not a string.
    if (!id.is_string()) return false;
    const auto& text = id.get_ref<const std::string&>();
    // The character test finds the first character outside the set, so npos means that all are
    // allowed. "Level-10" is refused for its capital letter and its hyphen.
    return !text.empty() && text.size() <= Protocol::kMaxAchievementIdBytes &&
           text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

/// The save of a slot upload, checked: an object with a "saveTime" text and
/// whole "coins", no longer than a cloud save may be.
std::optional<std::string> CheckedSave(const json& body, std::string& saveTime, std::int64_t& coins,
                                       std::string& error) {
    const auto save = body.find("save");
    if (save == body.end() || !save->is_object()) {
        error = "\"save\" must be an object";
        return std::nullopt;
    }
    const auto time = save->find("saveTime");
    if (time == save->end() || !time->is_string() ||
        time->get_ref<const std::string&>().size() > kMaxSaveTimeBytes) {
        error = "\"save.saveTime\" must be a text of at most 32 bytes";
        return std::nullopt;
    }
    // The range ends at 2147483647 although coins are held in 64 bits, so a save with 2147483648
    // coins is refused.
    const auto coinValue = RequestChecks::IntegerMember(*save, "coins", 0, INT32_MAX);
    if (!coinValue) {
        error = "\"save.coins\" must be a whole number from 0";
        return std::nullopt;
    }
    // The limit applies to this compact form, which is also the text that gets stored. Spaces and
    // line breaks between members in the request therefore do not count towards it.
    std::string text = save->dump();
    if (text.size() > Protocol::kMaxSaveBytes) {
        error = "the save is larger than " + std::to_string(Protocol::kMaxSaveBytes) + " bytes";
        return std::nullopt;
    }
    // The outputs are set only after the last check. On a refusal saveTime and coins keep the
    // caller's values and only error changes.
    saveTime = time->get<std::string>();
    coins = *coinValue;
    return text;
}

}  // namespace

/// What a handler of an installation's request needs: the request, the
/// answer and the installation the token named.
struct ServicesServer::Context {
    // Both references belong to the HTTP library and last only as long as the handler call, so a
    // Context must not be kept or passed to work that outlives it. The installation is the
    // Context's own value.
    const httplib::Request& req;
    httplib::Response& res;
    ServicesDatabase::Installation installation;
};

// The parameter hides the member of the same name and is already moved from when the limiters are
// built, so they read this->options. Members are initialised in the order the class declares them,
// which means options must stay declared before both limiters.
ServicesServer::ServicesServer(Options options)
    : options(std::move(options)),
      installationLimiter(this->options.installationRate, this->options.installationBurst),
      registrationLimiter(this->options.registrationRate, this->options.registrationBurst),
      http(std::make_unique<httplib::Server>()) {}

// A std::thread destroyed while still joinable ends the program, so the listening thread is joined
// here even if nobody called Stop.
ServicesServer::~ServicesServer() {
    Stop();
}

bool ServicesServer::IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string ServicesServer::Address() const {
    const bool v6 = options.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(port);
}

// On false, error holds the reason and no thread has been started, so a later Stop returns at
// once.
bool ServicesServer::Start(std::string& error) {
    // An empty dataDir keeps everything in memory: installations, saves and scores are gone once
    // the database closes.
    const std::string path = options.dataDir.empty() ? std::string(":memory:")
                                                     : options.dataDir + "/" + kDatabaseFileName;
    if (!database.Open(path, error)) return false;
    // Raises zero or a negative setting to one thread, since a pool without workers would never
    // serve a connection.
    const int threads = std::max(1, options.threads);
    // The library calls this later and takes ownership of the returned pool, hence the plain new.
    // The count is captured by value because the local variable is gone once Start returns.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Larger bodies are turned away with status 413, for which the error handler in Route supplies
    // the text.
    http->set_payload_max_length(Protocol::kMaxBodyBytes);
    // A kept-alive connection holds a pool thread while it idles. One second frees that thread
    // soon for other clients.
    http->set_keep_alive_timeout(1);
    http->set_read_timeout(5);
    http->set_write_timeout(5);
    // Routes are registered before the listening thread exists, so no request can meet a
    // half-filled route table.
    Route();
    // Port 0 lets the system choose a free port and returns its number; a fixed port is returned
    // as given, or as -1 when the bind fails. Both failures thus end in the single test below.
    port = options.port == 0 ? http->bind_to_any_port(options.host)
                             : (http->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        return false;
    }
    // The socket is already bound here, so a port in use is reported by Start itself and not lost
    // inside the thread.
    serving = std::thread([this] { http->listen_after_bind(); });
    // Until the loop runs, stop() would not reach it: wait for it to start.
    while (!http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ServicesServer::Stop() {
    // Makes Stop harmless before Start, after a failed Start and on a second call, because a
    // joined thread is no longer joinable.
    if (!serving.joinable()) return;
    http->stop();
    serving.join();
}

// Start calls this once its options are settled. The handlers capture this, so they must not run
// after the server object is gone; the join in Stop sees to that.
void ServicesServer::Route() {
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error statuses that a handler set itself. Keeping a body
        // that is already there preserves messages such as "this cloud slot is empty", which would
        // otherwise become "no such path".
        if (!res.body.empty()) return;
        if (res.status == 404)
            Fail(res, 404, "no such path");
        else if (res.status == 413)
            Fail(res, 413, "the body is too large");
        else
            Fail(res, res.status, "the request was refused");
    });
    // Catches what a handler throws. The client gets a fixed text and the exception's own message
    // is not sent.
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                   std::exception_ptr) { Fail(res, 500, "internal error"); });
    if (options.logRequests)
        http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Only method, path and status are written. The path excludes the query, so review
            // texts stay out of the log, as do tokens, which travel in a header.
            Debug::Log(req.method + " " + req.path + " " + std::to_string(res.status));
        });

    // Open to callers without a token, and it does not touch the database, so it shows that the
    // HTTP side answers and nothing more.
    http->Get(Protocol::kHealthPath, [](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200, json{{"ok", true}, {"service", "citybus"}});
    });
    http->Post(Protocol::kRegisterPath, [this](const httplib::Request& req,
                                               httplib::Response& res) {
        // There is no installation yet to count against, so the key is the peer's address: clients
        // behind one address share an allowance. The test comes before parsing, so malformed
        // registrations pass through it too.
        if (!registrationLimiter.Allow(req.remote_addr))
            return Fail(res, 429, "too many registrations from this address; try again later");
        std::string name = kDefaultName;
        if (!req.body.empty()) {
            const auto body = RequestChecks::ParseObject(req.body);
            if (!body) return Fail(res, 400, "the body must be a JSON object");
            const auto given = body->find("name");
            if (given != body->end()) {
                if (!given->is_string() ||
                    !RequestChecks::IsName(given->get_ref<const std::string&>(),
                                           Protocol::kMaxNameBytes))
                    return Fail(res, 400, "\"name\" must be 1 to 32 bytes of text");
                name = given->get<std::string>();
            }
        }
        // The database receives only the hash of the token, and this answer is the one place where
        // the token itself is sent. A client that loses it cannot ask for it again and has to
        // register anew.
        const std::string token = RequestChecks::RandomHex(32);
        const auto installation =
            database.Register(RequestChecks::Sha256Hex(token), RequestChecks::RandomHex(8), name,
                              options.maxInstallations);
        if (!installation) return Fail(res, 503, "the server takes no more installations");
        Answer(res, 201, json{{"token", token}, {"id", installation->publicId}, {"name", name}});
    });
    RouteSlots();
    RouteScores();
    RouteSocial();
    RouteReviewsAndEvents();
}

// Wraps a handler so that it runs only for a known token within its rate. A missing token and an
// unknown one both end in 401, with different texts; in either case, and on 429, the handler is
// not called.
ServicesServer::Handler ServicesServer::Authed(std::function<void(Context&)> handler) {
    return
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            const auto token = RequestChecks::BearerToken(req.get_header_value("Authorization"));
            if (!token) return Fail(res, 401, "a request needs \"Authorization: Bearer <token>\"");
            // The lookup goes by hash because that is what registration stored.
            auto installation = database.FindByTokenHash(RequestChecks::Sha256Hex(*token));
            if (!installation) return Fail(res, 401, "unknown token; register again");
            // The limit is counted per installation, so changing address does not renew it, and
            // installations behind one address do not use up each other's.
            const std::string key = std::to_string(installation->id);
            if (!installationLimiter.Allow(key)) {
                const double wait = installationLimiter.RetryAfterSeconds(key);
                // The header takes whole seconds, so the wait is rounded up and is at least 1: 2.3
                // becomes 3, and 0.2 or 0 becomes 1. Rounding down would invite a retry that is
                // still too early.
                res.set_header("Retry-After", std::to_string(std::max(1, int(std::ceil(wait)))));
                return Fail(res, 429, "too many requests; slow down");
            }
            Context context{req, res, std::move(*installation)};
            handler(context);
        };
}

void ServicesServer::RouteSlots() {
    http->Get(Protocol::kSlotsPath, Authed([this](Context& c) {
                  json slots = json::array();
                  for (const auto& slot : database.Slots(c.installation.id))
                      slots.push_back(json{{"index", slot.index},
                                           {"revision", slot.revision},
                                           {"saveTime", slot.saveTime},
                                           {"coins", slot.coins},
                                           {"bytes", slot.bytes}});
                  Answer(c.res, 200, json{{"slots", slots}});
              }));
    // At most three digits match, so std::stoi sees 0 to 999 and can neither overflow nor meet a
    // sign. A longer number matches no route and gets the general 404.
    const std::string slotPattern = std::string(Protocol::kSlotsPath) + R"(/(\d{1,3}))";
    // Sends the 404 itself when the index is out of range. A caller that gets nothing must return
    // without writing another answer.
    const auto slotIndex = [](Context& c) -> std::optional<int> {
        const int index = std::stoi(c.req.matches[1].str());
        if (index < Protocol::kCloudSlotCount) return index;
        Fail(c.res, 404,
             "there are cloud slots 0 to " + std::to_string(Protocol::kCloudSlotCount - 1) +
                 " only");
        return std::nullopt;
    };
    http->Get(slotPattern, Authed([this, slotIndex](Context& c) {
                  const auto index = slotIndex(c);
                  if (!index) return;
                  const auto slot = database.Slot(c.installation.id, *index);
                  if (!slot) return Fail(c.res, 404, "this cloud slot is empty");
                  // The save is stored as text. Parsing it lets it appear in the answer as a
                  // nested object, in the shape the client uploaded, and not as one escaped
                  // string.
                  json save = json::parse(slot->save, nullptr, false);
                  Answer(c.res, 200,
                         json{{"index", *index}, {"revision", slot->revision}, {"save", save}});
              }));
    http->Put(slotPattern, Authed([this, slotIndex](Context& c) {
                  const auto index = slotIndex(c);
                  if (!index) return;
                  const auto body = RequestChecks::ParseObject(c.req.body);
                  if (!body) return Fail(c.res, 400, "the body must be a JSON object");
                  std::optional<std::int64_t> base;
                  // A missing "baseRevision" means overwrite whatever is there. One that is
                  // present but invalid must therefore be refused: treating it as missing would
                  // turn a guarded write into an unconditional one.
                  if (body->contains("baseRevision")) {
                      base = RequestChecks::IntegerMember(*body, "baseRevision", 0, INT64_MAX);
                      if (!base) return Fail(c.res, 400, "\"baseRevision\" must be a whole number");
                  }
                  std::string saveTime, error;
                  std::int64_t coins = 0;
                  const auto save = CheckedSave(*body, saveTime, coins, error);
                  if (!save) return Fail(c.res, 400, error);
                  const auto written =
                      database.PutSlot(c.installation.id, *index, base, *save, saveTime, coins);
                  // With revision 5 stored, an upload based on 4 is not written and gets 409 with
                  // revision 5. The client can then fetch the slot, choose or merge, and send
                  // again with base 5. Base 0 succeeds only on an empty slot.
                  if (written.result == ServicesDatabase::SlotWrite::Conflict)
                      return Answer(c.res, 409,
                                    json{{"error", "the cloud slot changed since it was read"},
                                         {"revision", written.revision}});
                  if (written.result == ServicesDatabase::SlotWrite::Failed)
                      return Fail(c.res, 500, "the slot could not be stored");
                  Answer(c.res, 200, json{{"index", *index}, {"revision", written.revision}});
              }));
}

void ServicesServer::RouteScores() {
    http->Post(
        Protocol::kScoresPath, Authed([this](Context& c) {
            const auto body = RequestChecks::ParseObject(c.req.body);
            if (!body) return Fail(c.res, 400, "the body must be a JSON object");
            const auto board = body->find("board");
            if (board == body->end() || !board->is_string() || !IsBoard(board->get<std::string>()))
                return Fail(c.res, 400, "\"board\" must name a leaderboard");
            const auto value = RequestChecks::IntegerMember(*body, "value", 0, Protocol::kMaxScore);
            if (!value) return Fail(c.res, 400, "\"value\" must be a whole number from 0");
            const std::string name = board->get<std::string>();
            // Returns the best value kept, which may exceed the one sent: with 900 stored, sending
            // 700 answers "best" 900.
            const std::int64_t best = database.SubmitScore(c.installation.id, name, *value);
            // The rank is read in a second database call under its own lock, so a score that
            // another player submits in between can already count in it.
            Answer(c.res, 200,
                   json{{"board", name},
                        {"best", best},
                        {"rank", database.Rank(c.installation.id, name)}});
        }));
    // Only lower-case letters and underscores match. A board whose name has a digit could be
    // posted to but not listed here until this pattern allows it.
    const std::string boardPattern = std::string(Protocol::kScoresPath) + R"(/([a-z_]{1,32}))";
    http->Get(boardPattern, Authed([this](Context& c) {
                  const std::string board = c.req.matches[1].str();
                  if (!IsBoard(board)) return Fail(c.res, 404, "no such leaderboard");
                  const std::string scope =
                      c.req.has_param("scope") ? c.req.get_param_value("scope") : "all";
                  if (scope != "all" && scope != "friends")
                      return Fail(c.res, 400, "\"scope\" must be all or friends");
                  std::int64_t limit = kDefaultScoresListed;
                  if (c.req.has_param("limit")) {
                      const auto given =
                          RequestChecks::ParseInteger(c.req.get_param_value("limit"));
                      // The range is checked on the 64-bit number, before the cast to int below
                      // could cut off a large one.
                      if (!given || *given < 1 || *given > Protocol::kMaxScoresListed)
                          return Fail(c.res, 400, "\"limit\" must be 1 to 100");
                      limit = *given;
                  }
                  const int count = static_cast<int>(limit);
                  const auto entries = scope == "all"
                                           ? database.TopScores(board, count)
                                           : database.FriendScores(c.installation.id, board, count);
                  json scores = json::array();
                  for (const auto& entry : entries)
                      scores.push_back(ScoreJson(entry));
                  // "rank" is the caller's place on the whole board, also when the scope is
                  // friends, and 0 if the caller has no score there. It can lie beyond the entries
                  // listed.
                  Answer(c.res, 200,
                         json{{"board", board},
                              {"scores", scores},
                              {"rank", database.Rank(c.installation.id, board)}});
              }));
}

void ServicesServer::RouteSocial() {
    http->Put(Protocol::kNamePath, Authed([this](Context& c) {
                  const auto body = RequestChecks::ParseObject(c.req.body);
                  // When the body did not parse there is nothing to search, so a blank iterator
                  // stands in. The test of body must stay first in the condition below, so that
                  // this iterator is never compared or read.
                  const auto name = body ? body->find("name") : json::const_iterator{};
                  if (!body || name == body->end() || !name->is_string() ||
                      !RequestChecks::IsName(name->get_ref<const std::string&>(),
                                             Protocol::kMaxNameBytes))
                      return Fail(c.res, 400, "\"name\" must be 1 to 32 bytes of text");
                  database.SetName(c.installation.id, name->get<std::string>());
                  Answer(c.res, 200, json{{"name", name->get<std::string>()}});
              }));
    http->Get(Protocol::kFriendsPath, Authed([this](Context& c) {
                  json friends = json::array();
                  for (const auto& other : database.Friends(c.installation.id))
                      friends.push_back(json{{"id", other.publicId}, {"name", other.name}});
                  Answer(c.res, 200, json{{"id", c.installation.publicId}, {"friends", friends}});
              }));
    // The path takes exactly 16 lower-case hex digits. It has to keep fitting the public ids that
    // registration hands out, or those installations could not be added.
    http->Put(
        std::string(Protocol::kFriendsPath) + "/([0-9a-f]{16})", Authed([this](Context& c) {
            const auto other = database.FindByPublicId(c.req.matches[1].str());
            if (!other) return Fail(c.res, 404, "no installation has this id");
            // Compares the internal ids, after the lookup, so the public id in the path needs no
            // comparison of its own.
            if (other->id == c.installation.id)
                return Fail(c.res, 400, "an installation cannot befriend itself");
            switch (database.AddFriend(c.installation.id, other->id, Protocol::kMaxFriends)) {
                case ServicesDatabase::FriendAdd::Added:
                // An existing friendship counts as success, so a client that missed the first
                // answer can repeat the request and get the same one.
                case ServicesDatabase::FriendAdd::AlreadyFriends:
                    return Answer(c.res, 200, json{{"id", other->publicId}, {"name", other->name}});
                case ServicesDatabase::FriendAdd::Full:
                    return Fail(c.res, 409, "the friends list is full");
                case ServicesDatabase::FriendAdd::Failed:
                    break;
            }
            Fail(c.res, 500, "the friend could not be stored");
        }));
    http->Get(Protocol::kAchievementsPath, Authed([this](Context& c) {
                  Answer(c.res, 200, json{{"ids", database.Achievements(c.installation.id)}});
              }));
    http->Post(Protocol::kAchievementsPath, Authed([this](Context& c) {
                   const auto body = RequestChecks::ParseObject(c.req.body);
                   const auto ids = body ? body->find("ids") : json::const_iterator{};
                   // One bad id refuses the whole list, so the database never gets part of a
                   // request. An empty list is refused as well.
                   if (!body || ids == body->end() || !ids->is_array() || ids->empty() ||
                       ids->size() > Protocol::kMaxAchievementsPerRequest ||
                       !std::all_of(ids->begin(), ids->end(), IsAchievementId))
                       return Fail(c.res, 400,
                                   "\"ids\" must list 1 to 64 achievement ids of a-z, 0-9, _");
                   if (!database.UnlockAchievements(c.installation.id,
                                                    ids->get<std::vector<std::string>>()))
                       return Fail(c.res, 500, "the achievements could not be stored");
                   // Answers with everything the installation has unlocked, not just the ids sent,
                   // so the client can bring its own list up to date from one reply.
                   Answer(c.res, 200, json{{"ids", database.Achievements(c.installation.id)}});
               }));
}

void ServicesServer::RouteReviewsAndEvents() {
    http->Get(Protocol::kReviewPath, Authed([this](Context& c) {
                  // Tells a missing parameter from an empty one: "review=" passes as an empty
                  // text, while leaving it out is a 400.
                  const auto param = [&](const char* name) -> std::optional<std::string> {
                      if (!c.req.has_param(name)) return std::nullopt;
                      return c.req.get_param_value(name);
                  };
                  const auto rateText = param("rate");
                  const auto review = param("review");
                  const auto appText = param("app_id");
                  if (!rateText || !review || !appText)
                      return Fail(c.res, 400, "a review needs \"rate\", \"review\" and \"app_id\"");
                  const auto rate = RequestChecks::ParseInteger(*rateText);
                  if (!rate || *rate < Protocol::kMinRate || *rate > Protocol::kMaxRate)
                      return Fail(c.res, 400, "\"rate\" must be 1 to 5");
                  // The review arrives in the query and not as JSON, so no parser has checked its
                  // encoding; that is done here. The limit counts bytes, so accented letters use
                  // more than one.
                  if (review->size() > Protocol::kMaxReviewBytes || !RequestChecks::IsUtf8(*review))
                      return Fail(c.res, 400, "\"review\" must be at most 2000 bytes of text");
                  const auto appId = RequestChecks::ParseInteger(*appText);
                  if (!appId || *appId < 0) return Fail(c.res, 400, "\"app_id\" must be a number");
                  // The rate fits an int because the range was checked above.
                  if (!database.AddReview(c.installation.id, static_cast<int>(*rate), *review,
                                          *appId, Protocol::kMaxReviewsPerInstallation))
                      return Fail(c.res, 429, "this installation has left all the reviews it may");
                  Answer(c.res, 200, json{{"saved", true}});
              }));
    http->Post(Protocol::kEventsPath, Authed([this](Context& c) {
                   const auto body = RequestChecks::ParseObject(c.req.body);
                   const auto events = body ? body->find("events") : json::const_iterator{};
                   // Unlike the achievements, an empty list passes and answers "stored" 0.
                   if (!body || events == body->end() || !events->is_array() ||
                       events->size() > Protocol::kMaxEventsPerRequest)
                       return Fail(c.res, 400, "\"events\" must list at most 100 events");
                   // Texts are gathered first and stored in one call after the loop, so a bad
                   // event at the end of the list keeps the earlier ones out too.
                   std::vector<std::string> texts;
                   for (const json& event : *events) {
                       // The size is measured on the compact text that will be stored, not on the
                       // event as the client formatted it.
                       std::string text = event.dump();
                       if (!event.is_object() || text.size() > kMaxEventBytes)
                           return Fail(c.res, 400, "each event must be an object of at most 2 KiB");
                       texts.push_back(std::move(text));
                   }
                   if (!database.AddEvents(c.installation.id, texts, Protocol::kMaxEventsKept))
                       return Fail(c.res, 500, "the events could not be stored");
                   // Counts the events of this request. Older ones may have been dropped to stay
                   // within the number kept, so it is not the total held.
                   Answer(c.res, 200, json{{"stored", texts.size()}});
               }));
}
