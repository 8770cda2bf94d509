#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

/// A data folder of its own for the run (profile, settings, wallet), so a
/// run neither reads nor changes the player's progress and every run
/// starts alike; removed afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::error_code noTemp;
        std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
        if (noTemp) temp = "/tmp";
        std::string pattern = (temp / "citybus-run-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        if (!path_.empty()) setenv("CITYBUS_DATA_DIR", path_.c_str(), 1);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
