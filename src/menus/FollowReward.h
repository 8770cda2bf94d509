#pragma once
#include <string>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// A one-time reward for following the maker on a social service (FreeFB,
/// FreeTwitter): the first click stores the reward's key, opens the maker's
/// page, adds 1000 coins and swaps `buyButton` for `buyDone`; later clicks do
/// nothing. The key is not per profile: the reward is granted once per
/// installation. The click is the Button on `buyButton`, bound while enabled.
class FollowReward : public Component {
public:
    /// Coins the reward adds.
    static constexpr int kRewardCoins = 1000;

    ObjectPtr<GameObject> buyButton;
    ObjectPtr<GameObject> buyDone;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

    /// Whether the reward was taken.
    bool Taken() const;

protected:
    FollowReward(std::string key, std::string url);

private:
    void ShowTaken(bool taken);

    std::string key_;
    std::string url_;
    ButtonBinding<FollowReward> click_;
};
