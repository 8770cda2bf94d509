#pragma once

/// What the game keeps when it quits, whichever way it quits (the window
/// closed, SIGTERM, SIGINT): the vehicle records of the current profile
/// (the save-data event every part that keeps a file answers) and every
/// pending change of the settings store, flushed and closed. A flush that
/// fails (the store locked by another game for longer than its timeout, a
/// full disc) is reported on standard error with what was not saved.
class ProgressSaver {
public:
    /// Saves; true when everything reached the disc.
    static bool SaveAll();
};
