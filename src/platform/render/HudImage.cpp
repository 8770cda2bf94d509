/*
 * Draws a texture onto ImGui's background draw list through a UI hook. The hook is registered on
 * enable and removed on disable, and Draw reads the public fields each time it runs, so changes
 * show without registering again.
 */
#include "platform/render/HudImage.h"

#include <imgui.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/ImGuiLayer.h"
#include "platform/runtime/Engine.h"

void HudImage::OnEnable() {
    if (!Engine::Exists()) return;
    if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) {
        // The callback captures this, so it must be removed before the component is destroyed.
        hook_ = render->AddUiHook([this] { Draw(); });
    }
}

void HudImage::OnDisable() {
    // Zero means no hook is registered, as when there was no engine on enable.
    if (hook_ == 0 || !Engine::Exists()) return;
    if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>())
        render->RemoveUiHook(hook_);
    hook_ = 0;
}

void HudImage::Draw() const {
    if (!texture) return;
    void* id = ImGuiLayer::TextureId(*texture);
    if (!id) return;
    const float s = ImGuiLayer::UiScale();
    // Reference pixels to window pixels: at scale 1.5 the default 256-pixel square ends at 384.
    const ImVec2 a(rect.x * s, rect.y * s), b((rect.x + rect.z) * s, (rect.y + rect.w) * s);
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImU32 tintColor = ImGui::ColorConvertFloat4ToU32(ImVec4(tint.x, tint.y, tint.z, tint.w));
    // Render textures are stored bottom-up: flip v.
    draw->AddImageRounded(id, a, b, ImVec2(0, 1), ImVec2(1, 0), tintColor, roundingPixels * s);
    if (borderPixels > 0.0f) {
        const ImU32 border = ImGui::ColorConvertFloat4ToU32(
            ImVec4(borderColor.x, borderColor.y, borderColor.z, borderColor.w));
        draw->AddRect(a, b, border, roundingPixels * s, 0, borderPixels * s);
    }
}
