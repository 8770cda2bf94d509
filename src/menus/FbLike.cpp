/*
 * Opens the configured address in the browser when the button is clicked.
 */
#include "menus/FbLike.h"
#include "platform/services/MachineServices.h"

void FbLike::Awake() {
    click_.Bind(GetComponent<Button>(), this, &FbLike::OnClick);
}

void FbLike::OnClick() {
    MachineServices::Browser().Open(likeUrl);
}
