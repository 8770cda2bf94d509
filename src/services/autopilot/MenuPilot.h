#pragma once
#include <string>

#include "services/autopilot/PlayerControls.h"

class GameCity;

/// Plays the start menu as a player does, with the mouse and the keyboard:
/// on the profiles screen it creates a profile (its name typed into the
/// form, a face, Create) or, when profiles are stored, starts the first;
/// on the city map it pages to the city asked for, buys it with coins when
/// it must and can, and presses Drive; then it waits behind the loading
/// screen until the city's HUD is up and the bus is handed over. Once the
/// line is driven, `Leave` pauses with Esc and takes the pause overlay's
/// menu button back to the menu. The tutorial's hints on the way are
/// clicked away.
///
/// How it works. Called between frames, `NextFrame` reads the screens (the
/// profiles list, the map's card, the loading scene) and answers the
/// inputs for the next frame; a city it cannot open ends the run with the
/// reason the map gives.
class MenuPilot {
public:
    enum class Phase { Profiles, Map, Loading, InCity, Leaving, AtMenu, Failed };

    /// Game seconds the menu may take before the run fails, and the loading.
    static constexpr float kMostMenuSeconds = 60.0f;
    static constexpr float kMostLoadingSeconds = 120.0f;
    /// The name typed for a new profile.
    static constexpr const char* kProfileName = "Autopilot";

    /// `city` names the city on the map: its name ("Harbor City"), its
    /// scene ("HarborCity") or its city file ("harborcity",
    /// "cities/harborcity"), any case.
    explicit MenuPilot(std::string city);

    /// The inputs of the next frame; `PlayerControls` of its own.
    InputFrame NextFrame();
    /// From the city back to the menu through the pause overlay.
    void Leave();
    /// A tutorial hint is up in the city: `NextFrame` clicks it away, as a
    /// player reads it and moves on, while the driving waits.
    static bool HintShown();

    Phase phase() const { return phase_; }
    /// Why the run failed ("" while it has not).
    const std::string& Failure() const { return failure_; }
    /// Lines of progress since the last call.
    std::string TakeNews();
    /// Whether the profile was made on the way (else an earlier one was started).
    bool MadeProfile() const { return madeProfile_; }

    /// Whether `city` is the city `wanted` names.
    static bool Names(const GameCity& city, const std::string& wanted);

private:
    void OnProfiles(float now);
    void OnMap(float now);
    void WhileLoading(float now);
    void WhileLeaving(float now);
    void DismissHint();
    void Fail(const std::string& reason);
    void To(Phase phase, float now);
    void News(const std::string& text);

    std::string city_;
    PlayerControls controls_;
    Phase phase_ = Phase::Profiles;
    /// Seconds of the run, paused or not.
    float clock_ = 0.0f;
    float phaseSince_ = 0.0f;
    bool formFilled_ = false;
    bool madeProfile_ = false;
    bool boughtTried_ = false;
    int paged_ = 0;
    bool paused_ = false;
    std::string failure_;
    std::string news_;
};
