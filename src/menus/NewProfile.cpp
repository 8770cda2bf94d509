/*
 * Gives the form a fresh start each time it is enabled, with an empty name and the focus on its
 * field.
 */
#include "menus/NewProfile.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

void NewProfile::OnEnable() {
    if (InputField* field = input.Get()) {
        field->SetText("");
        // Typing goes straight into the name field.
        if (UIEventSystem* events =
                Engine::Exists() ? Engine::Current().GetSystem<UIEventSystem>() : nullptr) {
            events->SetSelectedGameObject(field->gameObject());
        } else {
            // Without an engine or event system nothing can be selected, so the field is activated
            // directly.
            field->ActivateInputField();
        }
    }
    if (Text* info = iCloudInfoText.Get()) info->gameObject()->SetActive(false);
}
