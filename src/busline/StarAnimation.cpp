/*
 * Plays the loss of a star as two tweens in a row: a shrink, then on its completion a change of
 * sprite and a growth back to full size. Each half takes 0.2 s. No flag records the state; the
 * sprite itself tells whether the star is lit.
 */
#include "busline/StarAnimation.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
/// How small the star gets halfway through losing it.
constexpr float kSmallest = 0.4f;
}  // namespace

Image* StarAnimation::Picture() {
    if (!image) image = GetComponent<Image>();
    return image.Get();
}

void StarAnimation::Rewind() {
    // A tween still running would overwrite the scale set on the next line.
    Tweens::Kill(*gameObject());
    transform().SetLocalScale(glm::vec3(1.0f));
    if (Image* star = Picture()) star->sprite = kLitSprite;
}

void StarAnimation::Play() {
    Rewind();
    // The callbacks run later, so they hold a handle and check it in case the star has been
    // destroyed.
    ObjectPtr<StarAnimation> self = this;
    Tweens::Value(gameObject(), 1.0f, kSmallest, kSeconds * 0.5f, [self](float scale) {
        if (StarAnimation* star = self.Get()) star->transform().SetLocalScale(glm::vec3(scale));
    }).OnComplete([self] {
        StarAnimation* star = self.Get();
        if (!star) return;
        if (Image* picture = star->Picture()) picture->sprite = kLostSprite;
        Tweens::Scale(star->transform(), glm::vec3(1.0f), kSeconds * 0.5f);
    });
}

bool StarAnimation::IsLit() const {
    const Image* star = image ? image.Get() : GetComponent<Image>();
    return star && star->sprite == kLitSprite;
}
