/*
 * Runs cloud uploads, downloads and refreshes against a local server and checks what happens to
 * the save on both sides. A local save is spread over a slot file, a bus file and preference keys,
 * so the failure tests compare several of these with their state before the call. Answers arrive
 * through callbacks, and Run pumps the network until one comes. Most tests first make a local save
 * and then change it, so that a restored or half-written value can be told from the old one.
 */
#include "menus/CloudSaves.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "persistence/GameProfiles.h"
#include "persistence/OnlineSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/net/OfflineNetService.h"
#include "platform/storage/AtomicFile.h"
#include "services/OnlineTestSupport.h"
#include "vehicle/VehiclesManager.h"

namespace {

using Outcome = CloudSaves::Outcome;

/// A server on 127.0.0.1 that answers every request with the first half of a
/// slot's answer and then drops the connection: a download cut in the middle.
class CuttingServer {
public:
    // Binds to port 0, so the system picks a free port, and getsockname then reads which one it
    // was. The thread starts last, when the socket is already listening and the members are
    // initialized.
    explicit CuttingServer(std::string body) : body(std::move(body)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(listener, 8);
        serving = std::thread([this] { Serve(); });
    }
    ~CuttingServer() {
        // The order matters: the thread must see the flag and end before the listener it polls is
        // closed.
        stop = true;
        serving.join();
        close(listener);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

private:
    void Serve() {
        while (!stop) {
            pollfd waiting{listener, POLLIN, 0};
            // The 20 ms timeout lets the loop look at the stop flag even when no client connects;
            // without it the destructor's join could wait forever.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = accept(listener, nullptr, nullptr);
            char request[4096];
            (void)!read(connection, request, sizeof(request));
            // Announces the full length, while half of the body follows. For a body of 400 bytes
            // the header says 400 and 200 are sent, so the client can tell that the answer was
            // cut.
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                "Content-Length: " +
                std::to_string(body.size()) + "\r\n\r\n";
            const std::string half = head + body.substr(0, body.size() / 2);
            (void)!write(connection, half.data(), half.size());
            close(connection);
        }
    }
    std::string body;
    int listener = -1;
    int port = 0;
    // Atomic, because the destructor sets it on one thread while Serve reads it on another.
    std::atomic<bool> stop{false};
    std::thread serving;
};

class CloudSavesTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // A fixed clock makes the save time predictable; the upload test expects exactly
        // "2024-05-01 10:30".
        SetClock(2024, 5, 1, 10, 30);
    }

    /// Profile 1 with its slot, wallet, experience and one bus.
    static void MakeLocalSave(int coins, int experience) {
        // The profile comes before its slot, and as the first one it gets number 1, which the
        // preference keys and the bus file below rely on. A failed ASSERT leaves this helper but
        // not the calling test.
        GameProfiles profiles;
        ASSERT_NE(profiles.CreateSlot("Ann", "", "avatar_2"), nullptr);
        GameSlots slots;
        ASSERT_NE(slots.CreateSlot(), nullptr);
        SetLocal(coins, experience);
        VehiclesManager::VehicleData bus;
        bus.truckId = 3;
        bus.prefabName = "bus1";
        ASSERT_TRUE(OrvFile::Save(std::vector<VehiclesManager::VehicleData>{bus},
                                  VehiclesManager::FilePath(1)));
    }
    // Sets the preferences of slot 1 and leaves the slot and bus files alone.
    static void SetLocal(int coins, int experience) {
        OrvPlayerPrefs::SetInt("coinsNum_1", coins);
        OrvPlayerPrefs::SetInt("1_exp", experience);
    }

    /// Runs one cloud operation to its answer.
    template <class Start>
    static CloudSaves::Answer Run(Start start) {
        // Stays empty until the callback runs, which is how the pump knows when to stop.
        std::optional<CloudSaves::Answer> answer;
        start([&](const CloudSaves::Answer& a) { answer = a; });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        // Falls back to a default answer if none arrived, so the test goes on to its own check
        // instead of throwing.
        return answer.value_or(CloudSaves::Answer{});
    }
};

TEST_F(CloudSavesTest, AnUploadedSaveDownloadsBackOverTheLocalOne) {
    MakeLocalSave(4321, 2500);
    const auto busFile = AtomicFile::Read(VehiclesManager::FilePath(1)).bytes;
    CloudSaves cloud;
    ASSERT_EQ(Run([&](auto done) { cloud.Refresh(done); }).outcome, Outcome::Done);
    EXPECT_TRUE(cloud.Slots().empty());
    // Local slot 1 goes to cloud slot 2; the different numbers would expose a mix-up of the two.
    ASSERT_EQ(Run([&](auto done) { cloud.Upload(1, 2, false, done); }).outcome, Outcome::Done);

    ASSERT_EQ(Run([&](auto done) { cloud.Refresh(done); }).outcome, Outcome::Done);
    ASSERT_EQ(cloud.Slots().size(), 1u);
    EXPECT_EQ(cloud.Slots()[0].slotNumber, 2);
    EXPECT_EQ(cloud.Slots()[0].coins, 4321);
    EXPECT_EQ(cloud.Slots()[0].saveTime, "2024-05-01 10:30");
    EXPECT_EQ(OrvPlayerPrefs::GetInt(CloudSaves::CloudCoinKey(2)), 4321);

    // Spoils the coins, the experience and the bus file, so that the values checked after the
    // download can only come from the cloud.
    SetLocal(5, 0);
    ASSERT_TRUE(
        OrvFile::SaveBytesToDisc(std::vector<std::uint8_t>{1, 2, 3}, VehiclesManager::FilePath(1)));
    ASSERT_EQ(Run([&](auto done) { cloud.Download(2, 1, done); }).outcome, Outcome::Done);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 4321);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("1_exp"), 2500);
    EXPECT_EQ(AtomicFile::Read(VehiclesManager::FilePath(1)).bytes, busFile);
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "a download is flushed";
}

TEST_F(CloudSavesTest, ADownloadIntoAnEmptyLocalSlotMakesItsProfile) {
    MakeLocalSave(700, 1200);
    CloudSaves cloud;
    ASSERT_EQ(Run([&](auto done) { cloud.Upload(1, 0, false, done); }).outcome, Outcome::Done);
    // The target is no existing slot, so the download has to create profile 2 and its slot. The
    // coins are therefore expected under coinsNum_2, while profile 1 stays.
    ASSERT_EQ(Run([&](auto done) { cloud.Download(0, CloudSaves::kNewLocalSlot, done); }).outcome,
              Outcome::Done);
    GameProfiles profiles;
    ASSERT_EQ(profiles.GetProfiles().size(), 2u);
    EXPECT_EQ(profiles.GetProfiles()[1]->profileName, "Ann");
    EXPECT_EQ(profiles.GetProfiles()[1]->experience(), 1200);
    GameSlots slots;
    ASSERT_EQ(slots.GetSlots().size(), 2u);
    EXPECT_EQ(slots.GetSlots()[1]->slotNumber, 2) << "the slot belongs to the new profile";
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_2"), 700);
}

// The panel showed the cloud slot; meanwhile another game on this
// installation changed it. The upload is refused and the player chooses.
TEST_F(CloudSavesTest, AConflictIsResolvedByThePlayersChoice) {
    struct Case {
        const char* choice;
        bool keepLocal;
        int expectedCloudCoins;
        int expectedLocalCoins;
    };
    MakeLocalSave(100, 0);
    for (const Case& c : {Case{"keep the local save", true, 100, 100},
                          Case{"keep the cloud save", false, 999, 999}}) {
        SCOPED_TRACE(c.choice);
        // Each case gets a new server and a cleared registration, so the cloud slot left by the
        // first choice cannot affect the second.
        StartServer(ServicesServer::Options{});
        Connect(server->Address());
        OnlineSettings::ClearRegistration();
        SetLocal(100, 0);

        CloudSaves panel;
        ASSERT_EQ(Run([&](auto done) { panel.Upload(1, 0, false, done); }).outcome, Outcome::Done);
        // Gives the panel its view of the cloud slot before the other game changes it.
        ASSERT_EQ(Run([&](auto done) { panel.Refresh(done); }).outcome, Outcome::Done);
        CloudSaves otherGame;
        // The other game refreshes first, so its upload starts from the current cloud slot and is
        // accepted.
        ASSERT_EQ(Run([&](auto done) { otherGame.Refresh(done); }).outcome, Outcome::Done);
        // Both games share these preferences, so 999 is set just for the other game's upload and
        // then put back to 100. The cloud now has 999 and the local save 100.
        SetLocal(999, 0);
        ASSERT_EQ(Run([&](auto done) { otherGame.Upload(1, 0, false, done); }).outcome,
                  Outcome::Done);
        SetLocal(100, 0);

        ASSERT_EQ(Run([&](auto done) { panel.Upload(1, 0, false, done); }).outcome,
                  Outcome::Conflict);
        // Passing true uploads over the changed slot, so both sides end at 100. Downloading
        // instead brings the cloud's 999 into the local slot.
        const Outcome chosen = c.keepLocal
                                   ? Run([&](auto done) { panel.Upload(1, 0, true, done); }).outcome
                                   : Run([&](auto done) { panel.Download(0, 1, done); }).outcome;
        EXPECT_EQ(chosen, Outcome::Done);
        ASSERT_EQ(Run([&](auto done) { panel.Refresh(done); }).outcome, Outcome::Done);
        EXPECT_EQ(panel.Slots().at(0).coins, c.expectedCloudCoins);
        EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), c.expectedLocalCoins);
    }
}

TEST_F(CloudSavesTest, ACutDownloadLeavesTheLocalSaveUntouched) {
    MakeLocalSave(100, 50);
    CloudSaves cloud;
    ASSERT_EQ(Run([&](auto done) { cloud.Upload(1, 0, false, done); }).outcome, Outcome::Done);
    std::string whole;
    {
        // Fetches a real answer for the slot, so that the cutting server sends half of something
        // that would be accepted whole.
        NetService::Request request;
        request.path = "/v1/slots/0";
        OnlineClient::getInstance().Send(
            request, [&](const OnlineClient::Result& r) { whole = r.body.dump(); });
        ASSERT_TRUE(PumpAll());
    }
    // The cloud holds 100 and 50, so a partly applied download would show in these values.
    SetLocal(1, 2);
    OrvPlayerPrefs::Save();
    const auto slotFile = AtomicFile::Read(GameSlots::FilePath()).bytes;
    const auto busFile = AtomicFile::Read(VehiclesManager::FilePath(1)).bytes;

    CuttingServer cutting(whole);
    Connect(cutting.Address());
    const CloudSaves::Answer answer = Run([&](auto done) { cloud.Download(0, 1, done); });
    // A connection lost in the middle of an answer is reported like having no connection, with a
    // message for the player.
    EXPECT_EQ(answer.outcome, Outcome::Offline);
    EXPECT_FALSE(answer.message.empty());
    EXPECT_EQ(AtomicFile::Read(GameSlots::FilePath()).bytes, slotFile);
    EXPECT_EQ(AtomicFile::Read(VehiclesManager::FilePath(1)).bytes, busFile);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 1);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("1_exp"), 2);
}

TEST_F(CloudSavesTest, ADamagedCloudSaveChangesNothing) {
    MakeLocalSave(100, 50);
    std::string error;
    // The cases below each spoil a fresh copy of this save in one place.
    const nlohmann::json good = CloudSaves::BuildSave(1, error).value();
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
    };
    const std::vector<Case> cases = {
        {"no coins", [](auto& s) { s.erase("coins"); }},
        {"negative coins", [](auto& s) { s["coins"] = -5; }},
        {"coins as text", [](auto& s) { s["coins"] = "5"; }},
        {"another format", [](auto& s) { s["format"] = 2; }},
        {"buses not base64", [](auto& s) { s["vehicles"] = "@@@@"; }},
        {"buses not a bus list", [](auto& s) { s["vehicles"] = "AAAA"; }},
        {"not an object", [](auto& s) { s = nlohmann::json::array(); }},
    };
    // Differs from the good save's 100 and 50, so a refused save that had already written its
    // coins would be noticed.
    SetLocal(1, 2);
    const auto slotFile = AtomicFile::Read(GameSlots::FilePath()).bytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json save = good;
        c.damage(save);
        EXPECT_FALSE(CloudSaves::ApplySave(save, 1, error));
        EXPECT_EQ(error, "The cloud save is damaged.");
        EXPECT_EQ(AtomicFile::Read(GameSlots::FilePath()).bytes, slotFile);
        EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 1);
    }
    // Applying the undamaged save last shows that the refusals above came from the damage.
    EXPECT_TRUE(CloudSaves::ApplySave(good, 1, error)) << error;
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 100);
}

TEST_F(CloudSavesTest, OfflineTheCloudSaysSoAndNothingLocalChanges) {
    MakeLocalSave(100, 50);
    Network::SetService(std::make_unique<OfflineNetService>());
    EXPECT_EQ(OnlineClient::getInstance().StatusText(), "OFFLINE");
    const auto slotFile = AtomicFile::Read(GameSlots::FilePath()).bytes;
    CloudSaves cloud;
    const auto refresh = Run([&](auto done) { cloud.Refresh(done); });
    EXPECT_EQ(refresh.outcome, Outcome::Offline);
    EXPECT_EQ(refresh.message, "You are offline.");
    EXPECT_TRUE(cloud.Offline());
    EXPECT_EQ(Run([&](auto done) { cloud.Upload(1, 0, false, done); }).outcome, Outcome::Offline);
    EXPECT_EQ(Run([&](auto done) { cloud.Download(0, 1, done); }).outcome, Outcome::Offline);
    EXPECT_EQ(AtomicFile::Read(GameSlots::FilePath()).bytes, slotFile);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 100);
    // Trying to reach the cloud while offline must not leave a token behind.
    EXPECT_TRUE(OnlineSettings::Token().empty());
}

TEST_F(CloudSavesTest, AServerThatIsNotThereReadsUnreachable) {
    // Taken before the stop, so the client is pointed at a port where nothing listens any more.
    const std::string address = server->Address();
    server->Stop();
    Connect(address);
    CloudSaves cloud;
    EXPECT_EQ(Run([&](auto done) { cloud.Refresh(done); }).outcome, Outcome::Offline);
    // The outcome is the same as for a player who is offline; the status text is what tells the
    // two apart.
    EXPECT_EQ(OnlineClient::getInstance().StatusText(), "SERVER UNREACHABLE");
}

}  // namespace
