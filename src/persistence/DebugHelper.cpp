/*
 * Listens to the log from `Awake` to `OnDestroy` and sends an entry down two independent routes:
 * the on-screen overlay text and, through `HandleException`, back into the log as errors. The show
 * and send flags choose the routes by entry type. Separately, `ShowException` opens an error panel
 * that `Update` fades out and hides.
 */
#include "persistence/DebugHelper.h"

#include <algorithm>

#include "persistence/LocalClock.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

ObjectPtr<DebugHelper>& CachedInstance() {
    static ObjectPtr<DebugHelper> instance;
    return instance;
}

// Set while an entry is being passed on, so the entries that writes are not
// shown or passed on again (which would never end).
bool passingOn = false;

}  // namespace

// Writes the text and the trace as separate error entries whatever type the entry had, so a
// warning passed on comes out as an error.
void DebugHelper::HandleException(std::string_view text, std::string_view title,
                                  std::string_view stackTrace) {
    (void)title;
    Debug::LogError(text);
    // An entry passed on without a trace would only add a blank line.
    if (!stackTrace.empty()) Debug::LogError(stackTrace);
}

// Searches again whenever the remembered helper no longer exists, and on every call while none is
// found; callers must handle null.
DebugHelper* DebugHelper::GetInstance() {
    ObjectPtr<DebugHelper>& cached = CachedInstance();
    if (DebugHelper* helper = cached.Get()) return helper;
    cached = FindObjectOfType<DebugHelper>();
    return cached.Get();
}

// The listener captures `this`, so it must be removed before the helper is gone. `listening_`
// keeps `OnDestroy` from removing a token that was never handed out.
void DebugHelper::Awake() {
    logToken_ = Debug::logMessageReceived.AddListener(
        [this](const std::string& condition, const std::string& stackTrace, LogType type) {
            HandleLog(condition, stackTrace, type);
        });
    listening_ = true;
}

void DebugHelper::OnDestroy() {
    if (listening_) Debug::logMessageReceived.RemoveListener(logToken_);
    listening_ = false;
}

const char* DebugHelper::TypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// Builds three parts: time and type, message, trace. An error "Boom" without a trace reads as
// time, "Error", then "Boom", then "Null" on lines of their own.
std::string DebugHelper::FormatEntry(std::string_view time, LogType type,
                                     std::string_view condition, std::string_view stackTrace) {
    std::string entry = "\n ";
    entry += time;
    entry += ' ';
    entry += TypeName(type);
    entry += " \n ";
    entry += condition.empty() ? std::string_view("Null") : condition;
    entry += "\n ";
    entry += stackTrace.empty() ? std::string_view("Null") : stackTrace;
    return entry;
}

bool DebugHelper::IsShown(LogType type) const {
    switch (type) {
        case LogType::Error:
            return showErrors;
        case LogType::Exception:
            return showExceptions;
        case LogType::Warning:
            return showWarnings;
        case LogType::Log:
            return showLogs;
    }
    return false;
}

bool DebugHelper::IsSent(LogType type) const {
    switch (type) {
        case LogType::Error:
            return sendErrors;
        case LogType::Exception:
            return sendExceptions;
        case LogType::Warning:
            return sendWarnings;
        case LogType::Log:
            return sendLogs;
    }
    return false;
}

void DebugHelper::AppendToOverlay(const std::string& entry) {
    text += entry;
    if (text.size() > kMaxOverlayText) {
        // Drop whole entries from the front; each starts with "\n ".
        std::size_t cut = text.size() - kMaxOverlayText;
        // The search starts at the number of surplus characters, so at least that many go and the
        // rest fits `kMaxOverlayText`. Without a break after that point the text is cut exactly at
        // the limit.
        std::size_t next = text.find("\n ", cut);
        text.erase(0, next == std::string::npos ? cut : next);
    }
}

void DebugHelper::HandleLog(const std::string& condition, const std::string& stackTrace,
                            LogType type) {
    // Entries arriving during a pass-on are dropped before both routes. The flag is shared by all
    // helpers, so it also stops two of them from passing on each other's entries.
    if (passingOn) return;
    if (IsShown(type)) {
        AppendToOverlay(
            FormatEntry(LocalClock::FormatSecond(LocalClock::Now()), type, condition, stackTrace));
        ShowOverlayText();
    }
    if (IsSent(type)) {
        passingOn = true;
        HandleException(condition, "", stackTrace);
        passingOn = false;
    }
}

void DebugHelper::ShowOverlayText() {
    Text* field = t.Get();
    // While the field is hidden the text still grows; the next shown entry that finds it active
    // writes all of it.
    if (field && field->gameObject()->ActiveInHierarchy()) field->SetText(text);
}

void DebugHelper::ShowException(const std::string& message) {
    if (GameObject* panel = errorO.Get()) panel->SetActive(true);
    if (Text* field = errorT.Get()) field->SetText(message);
    if (CanvasGroup* group = cg.Get()) group->alpha = 1.0f;
    // A second message while the panel is open replaces the first and starts the time again.
    errorShownAt_ = Time::GameTime();
    errorShown_ = true;
}

void DebugHelper::Update() {
    if (!errorShown_) return;
    // The seconds left, capped at 1, serve as the opacity: the panel stays solid until its last
    // second, then fades evenly, with 0.25 s left giving 0.25. Past the end the value drops below
    // 0, hence the clamp for the group.
    const float alpha = std::min(1.0f, errorShownAt_ + kErrorPanelSeconds - Time::GameTime());
    if (CanvasGroup* group = cg.Get()) group->alpha = std::max(0.0f, alpha);
    if (alpha > 0.0f) return;
    // Cleared so that later frames return early and do not keep hiding the panel.
    errorShown_ = false;
    if (GameObject* panel = errorO.Get()) panel->SetActive(false);
}
