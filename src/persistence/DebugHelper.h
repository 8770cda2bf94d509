#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"

class CanvasGroup;
class GameObject;
class Text;

/// Where the persistence code reports what it caught, and an optional
/// on-screen log overlay.
///
/// How it works: at creation the component listens to the engine's log. Each
/// entry of a type selected for display is appended to the shared overlay
/// text as "\n {time} {type} \n {message}\n {stack trace}" and shown in the
/// text field `t` when that is set and active; each entry of a type selected
/// for sending is passed on as `HandleException` does. The error panel shown
/// by `ShowException` fades out over 3 seconds of game time.
class DebugHelper : public Component {
public:
    /// Writes `text` and then `stackTrace` to the debug log as two error
    /// entries (the second only when there is a trace). `title` (the failing operation's source) is
    /// not used. Called by the profile, slot and vehicle code with their own message prefix.
    static void HandleException(std::string_view text, std::string_view title,
                                std::string_view stackTrace);
    /// The first DebugHelper in the loaded scenes, cached; null when none.
    static DebugHelper* GetInstance();

    /// Longest overlay text kept, in characters; the oldest entries go first.
    static constexpr std::size_t kMaxOverlayText = 32 * 1024;
    /// Seconds an error panel takes to fade out.
    static constexpr float kErrorPanelSeconds = 3.0f;

    /// The accumulated overlay text, shared by every DebugHelper.
    static inline std::string text;

    bool showErrors = true;
    bool showAssers = false;
    bool showExceptions = true;
    bool showWarnings = true;
    bool showLogs = true;
    bool sendErrors = true;
    bool sendAssers = false;
    bool sendExceptions = true;
    bool sendWarnings = false;
    bool sendLogs = false;

    /// The overlay's text field (optional).
    ObjectPtr<Text> t;
    /// The error panel, its text and its fading group (optional).
    ObjectPtr<GameObject> errorO;
    ObjectPtr<Text> errorT;
    ObjectPtr<CanvasGroup> cg;

    void Awake() override;
    void OnDestroy() override;
    /// Fades the error panel out.
    void Update() override;

    /// Shows the error panel with `text`, fully opaque, fading out from now.
    void ShowException(const std::string& text);

    /// The handler of every log entry (the engine's log listener).
    void HandleLog(const std::string& condition, const std::string& stackTrace, LogType type);

    /// The overlay line of one entry.
    static std::string FormatEntry(std::string_view time, LogType type, std::string_view condition,
                                   std::string_view stackTrace);
    /// The name of a log type as the overlay shows it ("Error", "Log"...).
    static const char* TypeName(LogType type);

private:
    bool IsShown(LogType type) const;
    bool IsSent(LogType type) const;
    void AppendToOverlay(const std::string& entry);
    /// Puts the whole overlay text into `t` when it is set and active.
    void ShowOverlayText();

    Event<const std::string&, const std::string&, LogType>::ListenerToken logToken_ = 0;
    bool listening_ = false;
    bool errorShown_ = false;
    /// Game time at which the error panel was shown, in seconds.
    float errorShownAt_ = 0.0f;
};
