/*
 * Instantiates the rain template once; enabling again keeps the existing instance, and a failed
 * attempt leaves `instance` null, so the next enable tries again.
 */
#include "vehicle/RainCreator.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "vehicle/RainPrefabs.h"

const char* RainCreator::TemplateFor(int level) {
    if (level == 1) return RainPrefabs::kRain;
    if (level == 2) return RainPrefabs::kHeavyRain;
    return RainPrefabs::kSoftRain;
}

void RainCreator::OnEnable() {
    if (instance.Get()) return;
    const char* path = TemplateFor(rainLevel);
    if (!Resources::HasPrefab(path)) RainPrefabs::Register();
    GameObject* made = Resources::Instantiate(path, &transform());
    if (!made) {
        Debug::LogWarning(std::string("No rain template \"") + path + "\"");
        return;
    }
    // Unparenting shortens the child list, so index 0 is the next child each time; a rising index
    // would skip every second one.
    while (made->transform().ChildCount() > 0)
        made->transform().GetChild(0)->SetParent(nullptr);
    made->transform().SetLocalPosition(localPosition);
    instance = made;
}
