/*
 * Maps clip names to the recipes that make them, and sound group names to clips. Clip looks a name
 * up in its own cache first and runs the recipe from Makers only on a miss, so later callers share
 * one clip. DefineGroups fetches its clips through Clip and passes each finished definition to the
 * AudioSystem it is given.
 */
#include "platform/audio/GameSounds.h"

#include <functional>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynthesizer.h"

namespace {
using Maker = std::function<std::shared_ptr<const AudioClip>()>;

// Holds recipes, not sounds: each call of a maker synthesizes the clip anew, so go through Clip to
// share it. std::less<> lets a string_view be looked up without building a string.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"EngineHum", [] { return ClipSynthesizer::EngineHum(); }},
        {"EngineLoad", [] { return ClipSynthesizer::EngineLoad(); }},
        {"Horn", [] { return ClipSynthesizer::Horn(false); }},
        {"honk", [] { return ClipSynthesizer::Horn(true); }},
        {"door", [] { return ClipSynthesizer::DoorHiss(); }},
        {"Hydraulics", [] { return ClipSynthesizer::Hydraulics(); }},
        {"IndicatorTick", [] { return ClipSynthesizer::IndicatorTick(); }},
        {"Beep", [] { return ClipSynthesizer::Beep(1200.0f, 0.12f, false); }},
        {"BeepSmooth", [] { return ClipSynthesizer::Beep(880.0f, 0.35f, true); }},
        {"Rain", [] { return ClipSynthesizer::Rain(); }},
        {"CityDay", [] { return ClipSynthesizer::CityAmbience(true); }},
        {"CityNight", [] { return ClipSynthesizer::CityAmbience(false); }},
        {"CityEffects", [] { return ClipSynthesizer::Siren(); }},
        {"Passengers", [] { return ClipSynthesizer::PassengerMurmur(); }},
        {"TicketPrinter", [] { return ClipSynthesizer::TicketPrinter(); }},
        {"Coins", [] { return ClipSynthesizer::Coins(); }},
        {"tap", [] { return ClipSynthesizer::Tap(); }},
        {"wrench", [] { return ClipSynthesizer::Wrench(); }},
        {"MenuMusic", [] { return ClipSynthesizer::MenuMusic(); }},
    };
    return makers;
}
}  // namespace

std::shared_ptr<const AudioClip> GameSounds::Clip(std::string_view name) {
    // Entries are never removed, so a clip lives on after its last player lets go. The map has no
    // lock; calls must not overlap across threads.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    const auto& makers = Makers();
    auto maker = makers.find(name);
    // An unknown name is not stored, so the cache holds only names found in Makers.
    if (maker == makers.end()) return nullptr;
    return clips.emplace(std::string(name), maker->second()).first->second;
}

std::vector<std::string> GameSounds::ClipNames() {
    std::vector<std::string> names;
    // Makes no clips. The names come in the map's order, capitals before small letters: "Beep" is
    // first and "wrench" last.
    for (const auto& [name, maker] : Makers())
        names.push_back(name);
    return names;
}

void GameSounds::DefineGroups(AudioSystem& system) {
    struct Entry {
        const char* group;
        const char* clip;
        bool loop;
        float volume;
    };
    // Both turn signals use the same clip but are separate groups, so one can stop without the
    // other. The volume multiplies the clip's own peak: "tap" peaks at 0.5, so "UI/Click" at 0.6
    // reaches 0.3.
    const Entry entries[] = {
        {"Horn", "Horn", false, 1.0f},
        {"LeftTurnSignal", "IndicatorTick", true, 0.8f},
        {"RightTurnSignal", "IndicatorTick", true, 0.8f},
        {"Beep", "Beep", false, 0.8f},
        {"BeepSmooth", "BeepSmooth", false, 0.8f},
        {"CityDay", "CityDay", true, 1.0f},
        {"CityNight", "CityNight", true, 1.0f},
        {"CityEffects", "CityEffects", false, 1.0f},
        {"Rain", "Rain", true, 1.0f},
        {"Passengers", "Passengers", true, 1.0f},
        {"DoorOpen", "door", false, 1.0f},
        {"Kneel", "Hydraulics", false, 1.0f},
        {"TicketPrinter", "TicketPrinter", false, 1.0f},
        {"Coins", "Coins", false, 1.0f},
        // The menus' buttons and toggles (UIButton, UIToggle: group "UI", sound "Click").
        {"UI/Click", "tap", false, 0.6f},
    };
    for (const Entry& e : entries) {
        SoundGroupDefinition d;
        d.name = e.group;
        // Synthesizes the clip now if nothing has asked for it yet. The name must be a key in
        // Makers, or a null clip ends up in the group.
        d.clips = {Clip(e.clip)};
        d.loop = e.loop;
        d.volume = e.volume;
        system.DefineGroup(std::move(d));
    }
}
