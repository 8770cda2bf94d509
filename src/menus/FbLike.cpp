/*
 * Passes a click on the object's own Button to GameLinks::OpenUrl, reading likeUrl at click time.
 */
#include "menus/FbLike.h"

#include "persistence/GameLinks.h"

void FbLike::Awake() {
    click_.Bind(GetComponent<Button>(), this, &FbLike::OnClick);
}

void FbLike::OnClick() {
    GameLinks::OpenUrl(likeUrl);
}
