#pragma once
#include <string>
#include <string_view>

/// The folder where the game keeps what must survive a restart: the settings
/// store, the save-slot list and the per-profile vehicle files.
///
/// It is `$CITYBUS_DATA_DIR` when set and not empty, else
/// `$XDG_DATA_HOME/citybus` (an absolute XDG_DATA_HOME only, as the XDG rules
/// say), else `~/.local/share/citybus`. The environment is read on every call,
/// so a test that points CITYBUS_DATA_DIR somewhere else is obeyed at once.
class PersistentDataFolder {
public:
    /// The folder, without a trailing '/', created (with its parents) when
    /// missing. A folder that cannot be created is logged as an error and its
    /// path still returned, so callers' file operations fail with their own
    /// clear errors. Game code builds file names as `Path() + "/name"`.
    static std::string Path();

    /// The folder as `Path()` resolves it, without creating anything.
    static std::string ResolvedPath();

    /// Creates the folder when missing. True when it exists as a folder
    /// afterwards; otherwise false, with the reason in `error` when given.
    static bool Ensure(std::string* error = nullptr);

    /// `Path() + "/" + fileName` for a relative name inside the folder (one
    /// leading '/' is accepted, as game code writes "/gameslots.orv"). A name
    /// that is empty, absolute after that slash, or has a ".." part would
    /// leave the folder: it is logged as an error and the result is empty.
    static std::string PathOf(std::string_view fileName);
};
