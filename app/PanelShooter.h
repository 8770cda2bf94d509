#pragma once
#include <string>
#include <vector>

class Engine;
class RenderSystem;
class UIView;

/// Writes screenshots of the game's panels and checks each as the UI view
/// drew it: every picture it names must be there, a panel must draw at
/// least one, and no text under the checked canvases may spill out of its
/// box or overlap another. Problems are printed and counted.
class PanelShooter {
public:
    /// `checkedRoots`: the object paths ("GameHUD/") whose texts are checked.
    PanelShooter(Engine& engine, RenderSystem& render, UIView& ui, std::string folder,
                 std::vector<std::string> checkedRoots);
    ~PanelShooter();
    PanelShooter(const PanelShooter&) = delete;
    PanelShooter& operator=(const PanelShooter&) = delete;

    /// Writes NAME.png (two frames drawn); a panel's is checked too.
    void Shot(const char* name, bool panel);
    int failures() const { return failures_; }

private:
    void Check(const char* name, bool panel);
    bool Checked(const std::string& object) const;
    void Fail(const char* shot, const std::string& problem);

    Engine& engine_;
    RenderSystem& render_;
    UIView& ui_;
    std::string folder_;
    std::vector<std::string> roots_;
    int token_ = 0;
    int failures_ = 0;
};
