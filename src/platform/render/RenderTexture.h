#pragma once
#include <memory>

#include "platform/render/Texture.h"

/// An image a camera draws into (the map camera feeding a HUD picture).
/// Its pixels live only on the GPU; without a window nothing is drawn and
/// the texture stays black.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    /// Changes the size; the GPU copy is remade.
    void Resize(int width, int height);
};
