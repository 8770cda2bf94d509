/*
 * Drains the window's SDL events and turns them into Input state and Engine notifications.
 * BeginFrame passes each event to Handle, which shows it to the listeners and then routes it by
 * type. Mouse events also feed touches_, whose touches are published once the events are drained.
 * The key axes come last because they read the keys just written.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/window/Window.h"
#include "platform/window/detail/SdlKeyMap.h"

namespace {
constexpr float kWheelStepsPerNotch = 1.0f;

// Opposite keys cancel to 0, while two keys of the same side, such as A and the left arrow, still
// give -1.
float KeyAxis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) {
    float v = 0.0f;
    if (Input::GetKey(negativeA) || Input::GetKey(negativeB)) v -= 1.0f;
    if (Input::GetKey(positiveA) || Input::GetKey(positiveB)) v += 1.0f;
    return v;
}
}  // namespace

WindowSystem::WindowSystem(Window& window) : window_(window) {
    UpdateScreen();
}

WindowSystem::~WindowSystem() = default;

// Ids count up and are not reused, so removing a listener twice does nothing the second time.
int WindowSystem::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void WindowSystem::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void WindowSystem::BeginFrame() {
    SDL_PumpEvents();
    SDL_Event event;
    // The joystick and pad events in between are the GamePadSystem's.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_JOYAXISMOTION - 1) > 0)
        Handle(event);
    // Resumes past the joystick and controller events, which stay queued. Events of this range are
    // handled after those of the first, whatever their order in the queue.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FINGERDOWN, SDL_LASTEVENT) > 0)
        Handle(event);
    Input::SetTouches(touches_.TakeFrame());
    if (feedsKeyAxes) UpdateAxes();
}

// With 1280x720 points on 2560x1440 pixels the scale is 2, so (100, 50) becomes (200, 1440 - 100)
// = (200, 1340). A window without area uses scale 1, which avoids a division by zero.
glm::vec2 WindowSystem::ToScreen(int x, int y) const {
    const glm::vec2 points = glm::vec2(window_.Size());
    const glm::vec2 pixels = glm::vec2(window_.DrawableSize());
    const glm::vec2 scale = points.x > 0 && points.y > 0 ? pixels / points : glm::vec2(1.0f);
    return glm::vec2(static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y);
}

void WindowSystem::UpdateScreen() {
    Input::SetScreen(glm::vec2(window_.DrawableSize()), window_.Dpi());
}

void WindowSystem::Handle(const SDL_Event& event) {
    bool consumed = false;
    // The listener call stands left of the ||, so each listener sees the event even after another
    // consumed it. Listeners must not add or remove listeners from inside the call, as that would
    // change the list during the loop.
    for (const auto& [id, listener] : listeners_)
        consumed = listener(event) || consumed;
    switch (event.type) {
        case SDL_QUIT:
            Engine::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            // Keys typed into a UI text field are not the game's.
            if (!consumed) HandleKey(event, true);
            break;
        case SDL_KEYUP:
            // Releases pass even when consumed; otherwise a key pressed in the game and let go in
            // a text field would stay down.
            HandleKey(event, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            if (!consumed) HandlePointer(event);
            break;
        default:
            break;
    }
}

void WindowSystem::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Engine::Current().SendApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            touches_.Cancel();
            Engine::Current().SendApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            Engine::Current().SendApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window returns to its normal size, so
            // the resume is sent only after a minimise.
            if (minimized_) Engine::Current().SendApplicationPause(false);
            minimized_ = false;
            break;
        default:
            break;
    }
}

void WindowSystem::HandleKey(const SDL_Event& event, bool down) {
    // Without this, holding F11 would keep toggling fullscreen.
    if (event.key.repeat) return;
    const SDL_Scancode code = event.key.keysym.scancode;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (down && (code == SDL_SCANCODE_F11 || (alt && code == SDL_SCANCODE_RETURN))) {
        window_.ToggleFullscreen();
        UpdateScreen();
        return;
    }
    const KeyCode key = KeyFromScancode(code);
    if (key != KeyCode::None) Input::SetKey(key, down);
}

void WindowSystem::HandlePointer(const SDL_Event& event) {
    if (!feedsPointer) return;
    if (event.type == SDL_MOUSEWHEEL) {
        // preciseY carries the fractions of a step that smooth wheels and touchpads send; whole
        // steps are the fallback when it is zero.
        const float steps =
            event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        Input::AddMouseScroll(steps);
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        touches_.Wheel(steps * kWheelStepsPerNotch, ToScreen(x, y));
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const glm::vec2 p = ToScreen(event.motion.x, event.motion.y);
        Input::SetMousePosition(p);
        touches_.PointerMove(p);
        return;
    }
    const glm::vec2 p = ToScreen(event.button.x, event.button.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    Input::SetMousePosition(p);
    const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                       : event.button.button == SDL_BUTTON_RIGHT  ? 1
                       : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
    if (button >= 0) Input::SetMouseButton(button, down);
    // Only the left button acts as a finger. Right and middle stop at Input's mouse buttons, and
    // others have moved just the pointer.
    if (button != 0) return;
    if (down) {
        touches_.PointerDown(p);
    } else {
        touches_.PointerUp(p);
    }
}

// Keys and stick add up before the clamp: D with the stick at 0.5 gives 1.5, cut to 1, while A
// with the same stick gives -0.5.
void WindowSystem::UpdateAxes() {
    const float keysX = KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    const float keysY = KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    Input::SetAxis("Horizontal", std::clamp(keysX + Input::GetAxis("PadLeftX"), -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::clamp(keysY + Input::GetAxis("PadLeftY"), -1.0f, 1.0f));
}
