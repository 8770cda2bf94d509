#include "menus/FbLike.h"

#include "persistence/GameLinks.h"
#include "platform/ui/Button.h"

void FbLike::Awake() {
    if (Button* button = GetComponent<Button>()) {
        connections_.Connect(button->onClick, this, &FbLike::OnClick);
    }
}

void FbLike::OnClick() {
    GameLinks::OpenUrl(likeUrl);
}
