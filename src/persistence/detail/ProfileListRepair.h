#pragma once
#include <functional>
#include <string>
#include <vector>

/// Mends a damaged "profiles" list (cut short by a full disc, edited by
/// hand) from what survives, so no profile whose coins and experience are
/// still stored drops out of the game.
///
/// The list is written in ascending profile number, so a list cut short
/// holds the lower numbers whole and loses the higher ones. The repair
/// keeps every member that is whole before the break (a decimal name and a
/// string value) and adds every profile numbered above the last of them
/// whose own keys survive ("<n>_coins", "<n>_exp", "<n>_avatar",
/// "<n>_createtime"), named "Player <n>" as its name is lost. A profile
/// removed earlier whose number lies above the break comes back too: a
/// profile too many is better than one lost.
class ProfileListRepair {
public:
    struct Entry {
        int number = 0;
        std::string name;
    };

    /// The whole members of `text` before it breaks off or turns bad, in
    /// the order they stand, each number once.
    static std::vector<Entry> Salvage(const std::string& text);
    /// The profiles to list, ascending by number: `salvaged` and the
    /// surviving profiles above them, found among `keys` (every key of the
    /// store).
    static std::vector<Entry> Rebuild(const std::vector<Entry>& salvaged,
                                      const std::vector<std::string>& keys);
    /// Where a damaged list is kept: "profiles_damaged", else
    /// "profiles_damaged_2", "profiles_damaged_3"… (the first not `taken`).
    static std::string AsideKey(const std::function<bool(const std::string&)>& taken);
    /// The number a member name stands for, or -1 when it is not a decimal
    /// number from 0 up.
    static int NumberOf(const std::string& name);
};
