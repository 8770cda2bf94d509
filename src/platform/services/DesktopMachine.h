#pragma once
#include <optional>
#include <string>

#include "platform/services/DeviceFacts.h"
#include "platform/services/GraphicsQuality.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ScreenAwake.h"
#include "platform/services/Screenshots.h"

/// The machine services the desktop itself gives the windowed game: the
/// device's facts (`Device`), the browser for links, a screen kept awake,
/// screenshots into the screenshot folder and the renderer's quality level.
/// (Analytics, the rating prompt and the social services are the game's
/// own, in src/services.)
class DesktopMachine : public DeviceFacts,
                       public LinkOpener,
                       public ScreenAwake,
                       public Screenshots,
                       public GraphicsQuality {
public:
    std::string Model() const override;
    std::string GraphicsApi() const override;
    std::optional<int> MemoryMegabytes() const override;
    void Open(const std::string& url) override;
    void Keep(bool awake) override;
    /// Each screenshot under a name of its own ("screenshot1",
    /// "screenshot1-2", …), so none is overwritten.
    void Capture(const std::string& name, int superSize) override;
    void Apply(int level) override;
};
