#pragma once

/// The machine services of the windowed game: the desktop's own (device
/// facts, links, the screen kept awake, screenshots, the quality level) and
/// the game's (analytics, the rating prompt, the social services). Called
/// once at start-up by the window's runs; every other run keeps the headless
/// machine main() sets.
void UseWindowServices();
