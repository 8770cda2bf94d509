/*
 * Fills a level display each time it is enabled, and does not follow later changes. Without a
 * profile the bar is still filled, but both texts keep what they had.
 */
#include "busline/UIExp.h"

#include "persistence/GameProfiles.h"
#include "persistence/ProfileInPlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UIExp::OnEnable() {
    if (Image* image = fill.Get()) image->SetFillAmount(1.0f);
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    if (!profile) return;
    if (Text* level = levelText.Get()) level->SetText(std::to_string(profile->GetLevel()));
    if (Text* from = fromText.Get())
        from->SetText(std::to_string(profile->GetExp()) + "/" +
                      std::to_string(GameProfiles::kExperiencePerLevel));
}
