#pragma once
#include "menus/FollowReward.h"

/// The follow reward of the social network ("FreeFBShop").
class FreeFB : public FollowReward {
public:
    static constexpr const char* kKey = "FreeFBShop";
    static constexpr const char* kUrl = "https://www.facebook.com/citybusgame";

    FreeFB() : FollowReward(kKey, kUrl) {}
};
