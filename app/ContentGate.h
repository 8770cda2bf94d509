#pragma once

/// The game refuses to start on content that `citybus check-content`
/// refuses: before any scene is built, the whole check runs over the
/// content folder (a sixth of a second for the game's own), and each
/// problem is printed exactly as the check prints it. A broken asset is
/// then a clear message at start, never a crash in the middle of a drive.
///
/// Content found good is remembered by a fingerprint of every content
/// file's name, size and time and of the executable, kept in the user's
/// cache folder ($XDG_CACHE_HOME/citybus, else ~/.cache/citybus): while
/// neither changes, the next start skips the check. Without a cache folder
/// every start checks.
class ContentGate {
public:
    /// True when the content is good; otherwise the problems are on
    /// standard error and the caller exits with status 1.
    static bool Passes();
};
