/*
 * Builds tween records and hands them to TweenSystem. Value and To wrap the caller's typed
 * functions in closures that take only eased progress, so the system can run every value type the
 * same way. Scale is a To on a transform's local scale, while Kill and IsTweening pass the owner
 * on to the system.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/TweenRecord.h"

using citybus::tween::TweenRecord;

namespace {

std::unique_ptr<TweenRecord> NewRecord(GameObject* owner, float seconds) {
    auto record = std::make_unique<TweenRecord>();
    record->owner = owner;
    record->hasOwner = owner != nullptr;
    // Zero or negative lengths become 0, which the system finishes in the tween's first step after
    // its delay.
    record->durationSeconds = seconds > 0.0f ? seconds : 0.0f;
    return record;
}

template <class T>
T Lerp(const T& from, const T& to, float eased) {
    // Eased progress outside 0 to 1 extrapolates: from 10 to 20 at 1.1 gives 21.
    return from + (to - from) * eased;
}

}  // namespace

template <TweenValue T>
Tween Tweens::Value(GameObject* owner, T from, T to, float seconds,
                    std::type_identity_t<std::function<void(T)>> onUpdate) {
    auto record = NewRecord(owner, seconds);
    record->apply = [from, to, onUpdate = std::move(onUpdate)](float eased) {
        if (onUpdate) onUpdate(Lerp(from, to, eased));
    };
    return TweenSystem::Current().Add(std::move(record));
}

template <TweenValue T>
Tween Tweens::To(GameObject* owner, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float seconds) {
    // capture writes the start value and apply reads it later, so both closures must hold the same
    // object; a copy in each would leave apply with the initial `to`. Without a getter the value
    // simply stays at `to`.
    auto record = NewRecord(owner, seconds);
    // Shared by the two closures of this one tween: the start value.
    auto from = std::make_shared<T>(to);
    record->capture = [from, getter = std::move(getter)] {
        if (getter) *from = getter();
    };
    record->apply = [from, to, setter = std::move(setter)](float eased) {
        if (setter) setter(Lerp(*from, to, eased));
    };
    return TweenSystem::Current().Add(std::move(record));
}

Tween Tweens::Scale(Transform& target, const glm::vec3& to, float seconds) {
    // The closures outlive this call, so they hold an ObjectPtr and test it on each use instead of
    // keeping the reference, which would dangle once the transform is destroyed.
    ObjectPtr<Transform> handle(&target);
    return To<glm::vec3>(
        target.gameObject(), [handle] { return handle ? handle->LocalScale() : glm::vec3(1.0f); },
        [handle](glm::vec3 scale) {
            if (handle) handle->SetLocalScale(scale);
        },
        to, seconds);
}

int Tweens::Kill(const GameObject& owner, bool complete) {
    // Uses Find rather than Current, so calling this without a tween system returns 0 instead of
    // asserting.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillOwnedBy(owner, complete) : 0;
}

bool Tweens::IsTweening(const GameObject& owner) {
    TweenSystem* system = TweenSystem::Find();
    return system && system->HasTweens(owner);
}

// The template bodies are visible only in this source file, so other files link against these
// instantiations. A type added to TweenValue needs its own Value and To lines here.
template Tween Tweens::Value<float>(GameObject*, float, float, float, std::function<void(float)>);
template Tween Tweens::Value<glm::vec2>(GameObject*, glm::vec2, glm::vec2, float,
                                        std::function<void(glm::vec2)>);
template Tween Tweens::Value<glm::vec3>(GameObject*, glm::vec3, glm::vec3, float,
                                        std::function<void(glm::vec3)>);
template Tween Tweens::Value<glm::vec4>(GameObject*, glm::vec4, glm::vec4, float,
                                        std::function<void(glm::vec4)>);
template Tween Tweens::To<float>(GameObject*, std::function<float()>, std::function<void(float)>,
                                 float, float);
template Tween Tweens::To<glm::vec2>(GameObject*, std::function<glm::vec2()>,
                                     std::function<void(glm::vec2)>, glm::vec2, float);
template Tween Tweens::To<glm::vec3>(GameObject*, std::function<glm::vec3()>,
                                     std::function<void(glm::vec3)>, glm::vec3, float);
template Tween Tweens::To<glm::vec4>(GameObject*, std::function<glm::vec4()>,
                                     std::function<void(glm::vec4)>, glm::vec4, float);
