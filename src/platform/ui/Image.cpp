#include "platform/ui/Image.h"

#include <algorithm>

void Image::SetFillAmount(float amount) {
    // Written this way round so a NaN amount gives 0, not NaN.
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}
