#pragma once
#include <set>
#include <string>
#include <vector>

/// The check of the game's content (`citybus check-content`): every file
/// under the content folder is read with the loader the game uses for it,
/// and the files are checked against each other and against the game's
/// rules: the catalogue's cities name city files that load and bake
/// correctly, every city's road network has no traps, its lights cycle, its
/// scenery stays off the lanes, its garage puts the bus on a lane facing
/// along it; tutorial hints chain to hints that exist; achievements have
/// distinct thresholds; the bus radio's stations read as the radio reads
/// them. A JSON file no check knows is still parsed.
///
/// Problems are collected, one message per problem, each naming the file
/// (relative to the content folder) it was found in. Nothing is written.
/// The check reads assets through `Resources`, so it points the content
/// folder at `contentDir` while it runs and puts it back afterwards.
class ContentCheck {
public:
    struct Problem {
        /// The file, relative to the content folder ("cities/maplewood.json").
        std::string file;
        std::string message;
    };

    explicit ContentCheck(std::string contentDir);

    /// Runs every check; `Problems()` holds what was found.
    void Run();

    const std::vector<Problem>& Problems() const { return problems_; }
    /// Files read, for the command's summary.
    int FilesChecked() const { return static_cast<int>(checked_.size()); }

    // --- used by the parts of the check --------------------------------------
    const std::string& ContentDir() const { return contentDir_; }
    /// Absolute file name of a content-relative path.
    std::string PathOf(const std::string& file) const;
    /// Records a problem; a leading "<file>: " (or the absolute file name)
    /// in `message` is left out, as the file is named anyway.
    void Add(const std::string& file, const std::string& message);
    /// Notes that `file` was read.
    void Checked(const std::string& file) { checked_.insert(file); }
    /// The content-relative files with `extension` under `folder`, sorted.
    std::vector<std::string> Files(const std::string& folder,
                                   const std::string& extension = ".json") const;

private:
    void CheckRadio();
    void CheckOtherJson();

    std::string contentDir_;
    std::vector<Problem> problems_;
    std::set<std::string> checked_;
};
