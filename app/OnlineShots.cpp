/*
 * Photographs the online screens against a real services server started inside the process. The
 * save, the scores and the rival drivers are first sent to it through the game's own network
 * service; then each screen is opened, left to settle until no request is pending, captured and
 * closed before the next. At the end the server address is taken away and two screens are captured
 * again offline. The camera mask and the HUD are switched along the way and are not put back at
 * the end, so the city stays undrawn and the HUD hidden.
 */
#include "OnlineShots.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "PanelShooter.h"
#include "menus/CloudSaves.h"
#include "menus/UICloudPanel.h"
#include "menus/UICloudSlot.h"
#include "persistence/GameProfiles.h"
#include "persistence/GameSlots.h"
#include "persistence/OnlineClient.h"
#include "persistence/OnlineSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "platform/net/Network.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "server/ServicesServer.h"
#include "services/AchievementsScreen.h"
#include "services/LeaderboardScreen.h"
#include "services/OnlineMenu.h"
#include "services/Rate.h"
#include "services/RatePopup.h"
#include "services/SocialManager.h"
#include "services/ZedudarAchievements.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
constexpr int kViewFrames = 10;
constexpr int kCityFrames = 3;
/// Past the 1 km and 10 km achievements.
constexpr float kDrivenMetres = 12500.0f;
/// Long frames that see both unlock notices through.
constexpr float kNoticeFrameSeconds = 0.1f;
// 90 frames of 0.1 s make 9 s of game time.
constexpr int kNoticeFrames = 90;

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

/// Frames until nothing waits for the server (or 10 s).
bool Settle(Engine& engine) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Network::Service().PendingCount() > 0) {
        if (std::chrono::steady_clock::now() > until) {
            std::fprintf(stderr, "citybus online: the server did not answer in time (%s)\n",
                         OnlineClient::getInstance().StatusText().c_str());
            return false;
        }
        // Frames keep running during the wait so that the game can take in the answers, and the
        // short sleep leaves processor time to the server in the same process.
        engine.Frame(kFrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Two more frames let the screens show what the last answer brought.
    Frames(engine, 2);
    return true;
}

/// A screen of the online canvas (hidden ones too).
GameObject* Find(GameObject* canvas, const char* name) {
    // A null canvas gives null here too, with the same message, so the caller can look up several
    // screens in a row and test them all together afterwards.
    Transform* found = canvas ? canvas->transform().Find(name) : nullptr;
    if (!found) std::fprintf(stderr, "citybus online: the game has no %s\n", name);
    return found ? found->gameObject() : nullptr;
}

/// Another installation, registered under `name`, with `value` on the
/// experience board.
void OtherDriver(const std::string& name, int value) {
    // Two requests in a chain: the score needs the token that registration returns, so it is sent
    // from inside the first answer's callback. The function returns before either is answered; the
    // caller has to settle afterwards.
    NetService::Request registration;
    registration.method = "POST";
    registration.path = ServicesProtocol::kRegisterPath;
    registration.body = nlohmann::json{{"name", name}}.dump();
    // The value is captured by copy because the callback can run after this function has returned.
    Network::Service().Send(registration, [value](const NetService::Response& answer) {
        // With exceptions turned off, an unreadable body parses to a discarded value, which then
        // fails the object test on the next line.
        const auto body = nlohmann::json::parse(answer.body, nullptr, false);
        if (!answer.Ok() || !body.is_object() || !body.contains("token")) return;
        NetService::Request score;
        score.method = "POST";
        score.path = ServicesProtocol::kScoresPath;
        score.bearerToken = body["token"].get<std::string>();
        score.body =
            nlohmann::json{{"board", ServicesProtocol::kExperienceBoard}, {"value", value}}.dump();
        Network::Service().Send(score, {});
    });
}

/// A local save, its copy in cloud slot 1, scores on the board.
bool Prepare(Engine& engine) {
    GameSlots slots;
    // A slot is created only when there is none, so an existing local save is used as it is. The
    // list is read afresh afterwards, which makes a new slot the front one.
    if (slots.GetSlots().empty() && !slots.CreateSlot()) return false;
    // The wallet of the slot holds what the profile played has.
    const int number = GameSlots().GetSlots().front()->slotNumber;
    // The key carries the slot's number, as in "coinsNum_1" for slot 1. With no profile in play
    // the stored coins are left alone.
    if (const GameProfiles::GameProfile* profile = ProfileInPlay::Profile())
        OrvPlayerPrefs::SetInt("coinsNum_" + std::to_string(number), profile->coins());
    CloudSaves cloud;
    bool uploaded = false;
    cloud.Upload(number, 1, true, [&](const CloudSaves::Answer& answer) {
        uploaded = answer.outcome == CloudSaves::Outcome::Done;
        if (!uploaded) std::fprintf(stderr, "citybus online: %s\n", answer.message.c_str());
    });
    // Both tests are needed: the server may have answered in time and still refused the upload, in
    // which case the flag stays false.
    if (!Settle(engine) || !uploaded) return false;
    // Registered now: the player's score, and three other drivers on the board.
    if (SocialManager* social = SocialManager::GetInstance()) social->ReportScore(2400);
    // The first pair gives the list its element type, and the other two are converted to it.
    // Sorted by the values sent here, the player's 2400 falls between 3100 and 900, so the board
    // has drivers both above and below.
    for (const auto& [name, value] : {std::pair{"Maria", 5200}, {"Tom", 3100}, {"Ines", 900}})
        OtherDriver(name, value);
    return Settle(engine);
}

}  // namespace

// Once the server has started, each way out of this function stops it first.
int RunOnlineShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render, UIView& ui,
                   const std::string& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made || !std::filesystem::is_directory(folder, made)) {
        std::fprintf(stderr, "citybus online: cannot make the screenshot folder %s\n",
                     folder.c_str());
        return 1;
    }
    ServicesServer::Options options;
    // Port 0 lets the system pick a free port, so the address is known only after the start and
    // has to be asked of the server.
    options.port = 0;
    ServicesServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "citybus online: the services server did not start: %s\n",
                     error.c_str());
        return 1;
    }
    OnlineSettings::SetServerAddress(server.Address());
    GameObject* menuObject = GameObject::Find("OnlineCanvas");
    GameObject* cloudObject = Find(menuObject, "CloudPanel");
    GameObject* achievementsObject = Find(menuObject, "AchievementsScreen");
    GameObject* leaderboardObject = Find(menuObject, "LeaderboardScreen");
    Rate* rate = Rate::getInstance();
    // Everything the pictures need is checked together before any request is sent. Find has
    // already named a missing screen on the error output.
    if (!menuObject || !cloudObject || !achievementsObject || !leaderboardObject || !rate ||
        !rate->ratePopup) {
        server.Stop();
        return 1;
    }
    // The screens over the sky alone: the city is what the look run draws,
    // and a software renderer's city frame is what a run like this costs.
    Camera* camera = d.main->GetComponent<Camera>();
    // Kept so that the city can be drawn again for the notice picture, the one taken with the city
    // behind it.
    const auto cityMask = camera->cullingMask;
    camera->cullingMask = 0;
    Frames(engine, 1);
    if (!Prepare(engine)) {
        std::fprintf(stderr, "citybus online: the save could not be put in the cloud\n");
        server.Stop();
        return 1;
    }
    OnlineMenu* menu = menuObject->GetComponent<OnlineMenu>();
    PanelShooter shots(engine, render, ui, folder, {"OnlineCanvas/"});
    d.hud->SetActive(false);
    Frames(engine, kViewFrames);

    // Driving through the city: two achievements unlock one after the other.
    camera->cullingMask = cityMask;
    // The distance is stored first because the calls below pass only the name of the figure, not
    // its value.
    OrvPlayerPrefs::SetFloat("truck_distance", kDrivenMetres);
    ZedudarAchievements::updateAchievements("distance");
    ZedudarAchievements::updateAchievements("distance");
    d.hud->SetActive(true);
    // Few frames here, since these are drawn with the full city.
    Frames(engine, kCityFrames);
    shots.Shot("online_notice", true);
    d.hud->SetActive(false);
    camera->cullingMask = 0;
    // Both notices over (they count real time, a frame's length here).
    for (int i = 0; i < kNoticeFrames; ++i)
        engine.Frame(kNoticeFrameSeconds);

    menu->Show();
    // A timeout is reported by Settle, but the picture is still taken and the run goes on.
    Settle(engine);
    shots.Shot("online_menu", true);
    menu->Hide();

    cloudObject->SetActive(true);
    Settle(engine);
    shots.Shot("online_cloud", true);
    UICloudPanel* cloud = cloudObject->GetComponent<UICloudPanel>();
    // A local save is picked first and then the last cloud slot, both through the same handler.
    // The second pick brings up the question shown in the picture, and cancelling it afterwards
    // leaves the sync undone.
    cloud->ButtonLocalClicked(cloud->localSlots.front().Get());
    cloud->ButtonLocalClicked(cloud->cloudSlots.back().Get());
    Frames(engine, 2);
    shots.Shot("online_cloud_question", true);
    cloud->CancelSync();
    Settle(engine);
    cloud->Close();

    achievementsObject->SetActive(true);
    Settle(engine);
    shots.Shot("online_achievements", true);
    achievementsObject->GetComponent<AchievementsScreen>()->Close();

    leaderboardObject->SetActive(true);
    Settle(engine);
    shots.Shot("online_leaderboard", true);
    leaderboardObject->GetComponent<LeaderboardScreen>()->Close();

    rate->init();
    // A rating is chosen before the picture so that the popup shows a selection; putting it off
    // afterwards closes the matter without sending the player on to rate.
    rate->ratePopup->SelectRate(4);
    Frames(engine, 2);
    shots.Shot("online_rate", true);
    rate->RateLater();

    // Without the server: every screen says so, the local saves still shown.
    OnlineSettings::SetServerAddress("");
    // The server keeps running until the stop below; only the address the game uses has changed.
    // The panels are the same objects as before, opened a second time.
    cloudObject->SetActive(true);
    Settle(engine);
    shots.Shot("online_cloud_offline", true);
    cloud->Close();
    achievementsObject->SetActive(true);
    Settle(engine);
    shots.Shot("online_achievements_offline", true);
    achievementsObject->GetComponent<AchievementsScreen>()->Close();
    Frames(engine, 2);
    server.Stop();
    // Failures are gathered over all the pictures rather than ending the run at the first, so one
    // bad screen does not hide the others; a single one is enough for exit code 1.
    const int failures = shots.failures();
    std::printf("citybus online: %s\n", failures == 0 ? "all good" : "problems found");
    return failures == 0 ? 0 : 1;
}
