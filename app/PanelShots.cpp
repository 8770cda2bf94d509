/*
 * Photographs the game's screens under a label chosen by the caller and tallies what went wrong.
 * Each Shot runs the engine past the capture request, then compares the UI view's last frame
 * report with the rules in Check. Failed writes arrive separately, through a capture listener that
 * lives as long as the object, and join the same tally.
 */
#include "PanelShots.h"

#include <cstdio>
#include <filesystem>

#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UIFrameReport.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Engine.h"

namespace {
constexpr float kFrameSeconds = 0.02f;
}

PanelShots::PanelShots(Engine& engine, RenderSystem& render, UIView& ui, std::string folder,
                       std::vector<std::string> checkedRoots, std::string label)
    : engine_(engine),
      render_(render),
      ui_(ui),
      folder_(std::move(folder)),
      roots_(std::move(checkedRoots)),
      label_(std::move(label)) {
    // The path is printed but not compared with `folder_`, so a failed write announced by the
    // event counts here whoever asked for it.
    token_ = ScreenCapture::screenshotTaken.AddListener([this](const std::string& path, bool ok) {
        std::printf("%s: %s %s\n", label_.c_str(), ok ? "wrote" : "FAILED to write", path.c_str());
        if (!ok) ++failures_;
    });
}

PanelShots::~PanelShots() {
    ScreenCapture::screenshotTaken.RemoveListener(token_);
}

void PanelShots::Shot(const std::string& name, bool panel) {
    ScreenCapture::CaptureScreenshot((std::filesystem::path(folder_) / name).string() + ".png");
    for (int i = 0; i < 2; ++i)
        engine_.Frame(kFrameSeconds);
    const RenderStats& s = render_.LastFrameStats();
    std::printf("%s: %-22s draw calls %d (shadows %d), triangles %d\n", label_.c_str(),
                name.c_str(), s.drawCalls, s.shadowDrawCalls, s.triangles);
    Check(name, panel);
}

// rfind with position 0 tries a match at the start only, which makes this a prefix test. The slash
// ending a root matters: "GameHUD/" does not take in "GameHUD2/Title".
bool PanelShots::Checked(const std::string& object) const {
    for (const std::string& root : roots_)
        if (object.rfind(root, 0) == 0) return true;
    return false;
}

void PanelShots::Check(const std::string& name, bool panel) {
    const UIFrameReport& report = ui_.LastFrameReport();
    int drawn = 0;
    for (const UIFrameReport::Picture& p : report.pictures) {
        // An entry without a sprite name is not counted as drawn, so a panel made only of such
        // entries fails below.
        if (p.found && !p.sprite.empty()) ++drawn;
    }
    for (const std::string& missing : report.MissingSprites())
        Fail(name, "no picture for " + missing);
    // Missing sprites are failures for any picture; what follows applies to panels alone.
    if (!panel) return;
    if (drawn == 0) Fail(name, "the panel drew no picture");
    UIFrameReport checked;
    checked.pictures = report.pictures;
    for (const UIFrameReport::TextBox& text : report.texts) {
        if (!Checked(text.object)) continue;
        checked.texts.push_back(text);
        // A spilled text stays in the list, so it can be reported again for an overlap.
        if (text.spilled) Fail(name, "\"" + text.text + "\" does not fit " + text.object);
    }
    for (const auto& [a, b] : checked.OverlappingTexts())
        Fail(name, "\"" + checked.texts[a].text + "\" (" + checked.texts[a].object +
                       ") overlaps \"" + checked.texts[b].text + "\" (" + checked.texts[b].object +
                       ")");
    std::printf("%s: %-22s %d pictures, %zu texts checked\n", label_.c_str(), name.c_str(), drawn,
                checked.texts.size());
}

// Counts problems, not pictures, and lets the checks go on: two missing sprites and one spilled
// text in a single shot add 3.
void PanelShots::Fail(const std::string& shot, const std::string& problem) {
    std::printf("%s: %s: %s\n", label_.c_str(), shot.c_str(), problem.c_str());
    ++failures_;
}
