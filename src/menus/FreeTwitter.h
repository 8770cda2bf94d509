#pragma once
#include "menus/FollowReward.h"

/// The follow reward of the microblogging service ("FreeTwitterShop").
class FreeTwitter : public FollowReward {
public:
    static constexpr const char* kKey = "FreeTwitterShop";
    static constexpr const char* kUrl = "https://twitter.com/citybusgame";

    FreeTwitter() : FollowReward(kKey, kUrl) {}
};
