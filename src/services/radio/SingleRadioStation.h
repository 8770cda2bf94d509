#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/Component.h"

class RadioProgramme;

/// One station on the bus radio's dial, a child of the radio's object in
/// dial order: its name, its frequency and what it plays (a style of the
/// game's own music from its seed, or the player's music folder).
/// The stations are content: content/radio/stations.json.
class SingleRadioStation : public Component {
public:
    enum class Style { Calm, Upbeat, News, MusicFolder };

    /// One entry of the stations file.
    struct Definition {
        std::string name;
        float frequencyMHz = 88.0f;
        Style style = Style::Calm;
        std::uint64_t seed = 1;
    };

    /// The content asset of the stations, without ".json".
    static constexpr const char* kStationsAsset = "radio/stations";

    std::string stationName;
    float frequencyMHz = 88.0f;
    Style style = Style::Calm;
    std::uint64_t seed = 1;

    void Set(const Definition& definition);
    /// "88.4 FM".
    std::string FrequencyText() const;
    static std::string FrequencyText(float megahertz);
    /// What the station broadcasts `onAirSeconds` into the run (the game's
    /// music stations play on while nobody listens, so each starts where
    /// its broadcast stands); the folder station plays `musicFolder` from
    /// its first file.
    std::shared_ptr<RadioProgramme> Tune(double onAirSeconds, const std::string& musicFolder) const;

    /// The style's name in the stations file ("calm", "upbeat", "news",
    /// "folder").
    static const std::vector<std::string>& StyleNames();
    /// The stations of a stations file, in dial order; nothing, with
    /// `error` naming the problem, when an entry is bad or there is none.
    static std::optional<std::vector<Definition>> FromJson(const nlohmann::json& file,
                                                           std::string& error);
    /// The stations of the content asset; nothing (and `error`) when it is
    /// missing or bad.
    static std::optional<std::vector<Definition>> LoadDefinitions(std::string& error);
};
