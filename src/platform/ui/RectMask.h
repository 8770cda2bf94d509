#pragma once
#include "platform/runtime/Component.h"

/// Clips the UI below its object to the object's rectangle: children are
/// drawn only inside it, and pointers outside it do not reach them. A scroll
/// list puts one on its viewport.
class RectMask : public Component {};
