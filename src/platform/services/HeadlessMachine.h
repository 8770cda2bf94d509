#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/GraphicsQuality.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/ScreenAwake.h"
#include "platform/services/Screenshots.h"
#include "platform/services/SocialServices.h"

/// Every machine service as a run without a window has it: fixed device
/// facts, and every request only remembered, so a test can see what the
/// game asked for (`Last()`), and nothing a headless run does depends on the
/// machine it runs on.
class HeadlessMachine : public DeviceFacts,
                        public LinkOpener,
                        public ScreenAwake,
                        public Analytics,
                        public Screenshots,
                        public GraphicsQuality,
                        public RatingPrompt,
                        public SocialServices {
public:
    /// What was asked of it, in order.
    struct Requests {
        std::vector<std::string> links;
        std::optional<bool> screenAwake;
        /// "category/action/label/value" and "scene/<name>".
        std::vector<std::string> analytics;
        /// "name@superSize".
        std::vector<std::string> screenshots;
        std::vector<int> qualityLevels;
        int ratingOffers = 0;
        int socialStarts = 0;
    };

    /// The requests to the headless machine made last (the one
    /// `MachineServices::UseHeadless` set), or null without one. A test
    /// clears them with `*Last() = {}`.
    static Requests* Last();

    HeadlessMachine();
    ~HeadlessMachine() override;

    std::string Model() const override { return "headless"; }
    std::string GraphicsApi() const override { return "Null"; }
    /// A headless run does not depend on the machine's memory.
    std::optional<int> MemoryMegabytes() const override { return std::nullopt; }
    void Open(const std::string& url) override { requests_.links.push_back(url); }
    void Keep(bool awake) override { requests_.screenAwake = awake; }
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;
    void LogScene(const std::string& sceneName) override;
    void Capture(const std::string& name, int superSize) override;
    void Apply(int level) override { requests_.qualityLevels.push_back(level); }
    void Offer() override { ++requests_.ratingOffers; }
    void Start() override { ++requests_.socialStarts; }

    const Requests& requests() const { return requests_; }

private:
    Requests requests_;
};
