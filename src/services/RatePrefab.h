#pragma once

class Rate;
class Transform;
struct OnlineContent;

/// Builds the rating prompt's three popups in the panel style and hands
/// them to `Rate`: the stars (five star buttons "Star_1" … "Star_5", RATE
/// and LATER once a star is chosen), the feedback form (a text field, SEND
/// and NOT NOW) and the prompt to rate the game on its page (the page's
/// address shown, RATE NOW and LATER). Sets the page and the app id from
/// the content. Every popup starts hidden.
class RatePrefab {
public:
    static constexpr int kStars = 5;
    static void Build(Transform& canvas, Rate& rate, const OnlineContent& content);
};
