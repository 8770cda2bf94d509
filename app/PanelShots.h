#pragma once
#include <string>
#include <vector>

class Engine;
class RenderSystem;
class UIView;

/// Screenshots of the game's panels as a player sees them, each checked as
/// the UI view drew it: every picture it names must be there, and for a
/// panel something must be drawn and no two of the texts under the checked
/// canvases may overlap or spill out of their boxes. Writes PNGs into the
/// folder and counts what failed (the look run and the options run).
class PanelShots {
public:
    /// `checkedRoots` are the paths of the canvases whose texts are held to
    /// each other ("GameHUD/"); `label` starts every line printed.
    PanelShots(Engine& engine, RenderSystem& render, UIView& ui, std::string folder,
               std::vector<std::string> checkedRoots, std::string label);
    ~PanelShots();
    PanelShots(const PanelShots&) = delete;
    PanelShots& operator=(const PanelShots&) = delete;

    /// Writes `name`.png after two frames; a panel's picture is checked too.
    void Shot(const std::string& name, bool panel);
    int failures() const { return failures_; }

private:
    bool Checked(const std::string& object) const;
    void Check(const std::string& name, bool panel);
    void Fail(const std::string& shot, const std::string& problem);

    Engine& engine_;
    RenderSystem& render_;
    UIView& ui_;
    std::string folder_;
    std::vector<std::string> roots_;
    std::string label_;
    int token_ = 0;
    int failures_ = 0;
};
