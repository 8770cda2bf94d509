/*
 * Holds one settings object, built on first use and overwritten in place by Reset.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    Current() = RenderSettings{};
}
