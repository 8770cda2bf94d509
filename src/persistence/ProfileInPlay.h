#pragma once
#include "persistence/GameProfiles.h"

/// The profile the game plays: the game controller's `currentProfile` and
/// `currentProfileNumber`. The game controller implements it; persistence,
/// below the game controller's folder, reads the profile through it (to
/// remember the scene a profile was saved in, to stamp its save slot), and
/// so does every folder that asks only for the profile.
class ProfileInPlay {
public:
    virtual ~ProfileInPlay() = default;

    virtual GameProfiles::GameProfile* PlayedProfile() const = 0;
    virtual int PlayedProfileNumber() const = 0;

    /// The one on the scene object "GameController", or null without it.
    static ProfileInPlay* Find();
    /// Its profile (null without a game controller or a profile) and the
    /// profile's number (0 then).
    static GameProfiles::GameProfile* Profile();
    static int Number();
};
