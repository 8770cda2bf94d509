#pragma once
#include <memory>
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

/// What the game asks of the machine, one small interface per service:
/// device facts, opening a link, keeping the screen awake, analytics,
/// screenshots, the graphics quality level, the rating prompt, the social
/// services. app/ sets each once at start-up (the desktop's for the window,
/// `HeadlessMachine`'s for --headless and the developer commands); tests use
/// `UseHeadless()`.
///
/// A service nobody set is not quietly absent: asking for it is a
/// programmer error (an assertion naming it), and `Missing()` lists the
/// services not set, which the game's assembly test checks.
class MachineServices {
public:
    static DeviceFacts& Device();
    static LinkOpener& Browser();
    static ScreenAwake& Screen();
    static Analytics& Tracking();
    static Screenshots& Capture();
    static GraphicsQuality& Quality();
    static RatingPrompt& Rating();
    static SocialServices& Social();

    /// Set a service (null: not set). Shared because one object may serve
    /// several (`DesktopMachine`, `HeadlessMachine`).
    static void SetDevice(std::shared_ptr<DeviceFacts> service);
    static void SetBrowser(std::shared_ptr<LinkOpener> service);
    static void SetScreen(std::shared_ptr<ScreenAwake> service);
    static void SetTracking(std::shared_ptr<Analytics> service);
    static void SetCapture(std::shared_ptr<Screenshots> service);
    static void SetQuality(std::shared_ptr<GraphicsQuality> service);
    static void SetRating(std::shared_ptr<RatingPrompt> service);
    static void SetSocial(std::shared_ptr<SocialServices> service);

    /// Every service not set yet gets the headless machine's (one
    /// `HeadlessMachine` answers for all of them).
    static void UseHeadless();
    /// The names of the services not set ("analytics", "rating prompt" …).
    static std::vector<std::string> Missing();
    /// Nothing set (tests of the assembly).
    static void Reset();
};
