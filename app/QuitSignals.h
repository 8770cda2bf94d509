#pragma once

/// SIGTERM (a desktop logout, `kill`) and SIGINT (Ctrl+C) ask the game to
/// quit as closing its window does, instead of ending the process at once:
/// the handler only notes the signal, and every loop of the game reads
/// `Requested()` between frames and stops, so the game then saves what it
/// keeps (ProgressSaver) and exits with status 0. A second signal while the
/// game is still saving ends it at once, as the default would.
class QuitSignals {
public:
    /// Installs the handlers; `main` calls it once, before anything runs.
    static void Install();
    /// Whether a quit signal has arrived.
    static bool Requested();
    /// The name of the signal that arrived ("SIGTERM", "SIGINT"), or "".
    static const char* Name();
};
