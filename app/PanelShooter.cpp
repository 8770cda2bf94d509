/*
 * Takes a screenshot and judges the same moment from the report the UI view keeps of its last
 * frame. Shot requests the capture, runs the engine, prints the render counts and hands over to
 * Check, which records problems through Fail. A listener on the capture event adds failed writes
 * to the same count.
 */
#include "PanelShooter.h"

#include <cstdio>
#include <filesystem>

#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Engine.h"

namespace {

constexpr float kFrameSeconds = 0.02f;

}  // namespace

PanelShooter::PanelShooter(Engine& engine, RenderSystem& render, UIView& ui, std::string folder,
                           std::vector<std::string> checkedRoots)
    : engine_(engine),
      render_(render),
      ui_(ui),
      folder_(std::move(folder)),
      roots_(std::move(checkedRoots)) {
    token_ = ScreenCapture::screenshotTaken.AddListener([this](const std::string& path, bool ok) {
        std::printf("citybus look: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
        if (!ok) ++failures_;
    });
}

// The listener captures `this`, so it has to be removed here; a capture finishing later would
// otherwise call into a destroyed object.
PanelShooter::~PanelShooter() {
    ScreenCapture::screenshotTaken.RemoveListener(token_);
}

void PanelShooter::Shot(const char* name, bool panel) {
    // Requested before the frames run, so that there is a frame after the request to capture.
    ScreenCapture::CaptureScreenshot((std::filesystem::path(folder_) / name).string() + ".png");
    for (int i = 0; i < 2; ++i)
        engine_.Frame(kFrameSeconds);
    const RenderStats& s = render_.LastFrameStats();
    std::printf("citybus look: %-22s draw calls %d (shadows %d), triangles %d\n", name, s.drawCalls,
                s.shadowDrawCalls, s.triangles);
    Check(name, panel);
}

// True when the path begins with one of the roots: with "GameHUD/", "GameHUD/Speed" matches but
// "Popup/GameHUD/Speed" does not. Without roots no text is checked.
bool PanelShooter::Checked(const std::string& object) const {
    for (const std::string& root : roots_)
        if (object.rfind(root, 0) == 0) return true;
    return false;
}

void PanelShooter::Check(const char* name, bool panel) {
    const UIFrameReport& report = ui_.LastFrameReport();
    int drawn = 0;
    for (const UIFrameReport::Picture& p : report.pictures) {
        if (p.found && !p.sprite.empty()) ++drawn;
    }
    for (const std::string& missing : report.MissingSprites())
        Fail(name, "no picture for " + missing);
    if (!panel) return;
    if (drawn == 0) Fail(name, "the panel drew no picture");
    // Holds only the texts under the checked roots. OverlappingTexts gives index pairs into this
    // list, so they must be looked up in `hud`: texts 1 and 4 of the full report may be 0 and 1
    // here.
    UIFrameReport hud;
    hud.pictures = report.pictures;
    for (const UIFrameReport::TextBox& text : report.texts) {
        if (!Checked(text.object)) continue;
        hud.texts.push_back(text);
        if (text.spilled) Fail(name, "\"" + text.text + "\" does not fit " + text.object);
    }
    for (const auto& [a, b] : hud.OverlappingTexts())
        Fail(name, "\"" + hud.texts[a].text + "\" (" + hud.texts[a].object + ") overlaps \"" +
                       hud.texts[b].text + "\" (" + hud.texts[b].object + ")");
    std::printf("citybus look: %-22s %d pictures, %zu texts checked\n", name, drawn,
                hud.texts.size());
}

void PanelShooter::Fail(const char* shot, const std::string& problem) {
    std::printf("citybus look: %s: %s\n", shot, problem.c_str());
    ++failures_;
}
