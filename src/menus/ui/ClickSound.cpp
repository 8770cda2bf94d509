/*
 * Resolves a click sound to its audio group before playing, preferring the joined name; an empty
 * group or name ends the call before any lookup.
 */
#include "menus/ui/ClickSound.h"

#include "platform/audio/SoundGroups.h"

std::string ClickSound::GroupOf(const std::string& group, const std::string& name) {
    const std::string both = group + "/" + name;
    return SoundGroups::HasGroup(both) ? both : name;
}

void ClickSound::Play(const std::string& group, const std::string& name) {
    if (group.empty() || name.empty()) return;
    SoundGroups::PlaySound(GroupOf(group, name), 1.0f);
}
