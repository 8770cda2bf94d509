/*
 * Recovers number and name pairs from JSON text that may break off, then adds higher-numbered
 * profiles from the names of the keys still stored. A SAX handler gathers pairs until the parser
 * or the depth limit stops it, so whatever was read before the fault survives. The merge puts both
 * sources into a map keyed by number, which gives the ascending order and drops repeats. One
 * number parser judges member names and key prefixes alike.
 */
#include "persistence/detail/ProfileListRepair.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonText.h"

namespace {

constexpr const char* kAsideKey = "profiles_damaged";
constexpr const char* kLostName = "Player ";
/// The per-profile keys whose survival shows a profile was there.
constexpr const char* kProfileSuffixes[] = {"_coins", "_exp", "_avatar", "_createtime"};

/// Reads a JSON text event by event and keeps the string members of its
/// top object, up to the first fault; what comes after the fault is lost.
class MemberCollector : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<ProfileListRepair::Entry> members;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override {
        // Depth 1 means directly inside the outermost container, so strings in nested objects or
        // in a top-level array are passed over.
        if (depth_ == 1 && topIsObject_ && !key_.empty()) {
            const int number = ProfileListRepair::NumberOf(key_);
            // Duplicates are judged by value, not spelling: "1" and "01" both give 1, and the
            // first one read wins.
            if (number >= 0 && seen_.insert(number).second) members.push_back({number, value});
        }
        return Value();
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        if (depth_ == 1) key_ = value;
        return true;
    }
    // Returning false ends the parse without an exception; the members gathered so far stay in
    // place.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() {
        if (depth_ == 1) key_.clear();
        return true;
    }
    bool Open(bool object) {
        if (depth_ == 0) topIsObject_ = object;
        // A member whose value is an object or array is no name, so its key is given up.
        if (depth_ == 1) key_.clear();
        ++depth_;
        // Deeper than a name list ever is: the rest is not a list of names.
        return depth_ <= JsonText::kMostDepth;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool topIsObject_ = false;
    std::string key_;
    std::set<int> seen_;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int ProfileListRepair::NumberOf(const std::string& name) {
    int number = -1;
    const char* end = name.data() + name.size();
    // The whole text must be used up: "12" gives 12, while "7a" stops before the letter and gives
    // -1, as do "-3" and a number too large for int.
    const auto [last, error] = std::from_chars(name.data(), end, number);
    if (name.empty() || error != std::errc() || last != end || number < 0) return -1;
    return number;
}

std::vector<ProfileListRepair::Entry> ProfileListRepair::Salvage(const std::string& text) {
    MemberCollector collector;
    // The result is ignored because a failed parse still leaves useful members. The last argument
    // lets text follow the closing brace without counting as an error.
    nlohmann::json::sax_parse(text, &collector, nlohmann::json::input_format_t::json, false);
    return collector.members;
}

std::vector<ProfileListRepair::Entry> ProfileListRepair::Rebuild(
    const std::vector<Entry>& salvaged, const std::vector<std::string>& keys) {
    std::map<int, std::string> listed;
    // Starting at -1 lets every surviving profile from 0 up come back when nothing was salvaged.
    int lastWhole = -1;
    for (const Entry& entry : salvaged) {
        listed.emplace(entry.number, entry.name);
        lastWhole = std::max(lastWhole, entry.number);
    }
    for (const std::string& key : keys) {
        for (const char* suffix : kProfileSuffixes) {
            if (!EndsWith(key, suffix)) continue;
            // With 2 as the last salvaged number, "5_coins" adds "Player 5", a later "5_exp"
            // changes nothing as emplace keeps the first entry, and "2_exp" is skipped. A prefix
            // that is no number gives -1, which is never above lastWhole.
            const int number = NumberOf(key.substr(0, key.size() - std::string(suffix).size()));
            if (number > lastWhole) listed.emplace(number, kLostName + std::to_string(number));
        }
    }
    std::vector<Entry> entries;
    for (const auto& [number, name] : listed)
        entries.push_back({number, name});
    return entries;
}

std::string ProfileListRepair::AsideKey(const std::function<bool(const std::string&)>& taken) {
    std::string key = kAsideKey;
    for (int copy = 2; taken(key); ++copy)
        key = std::string(kAsideKey) + "_" + std::to_string(copy);
    return key;
}
