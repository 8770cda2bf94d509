/*
 * Tests interactability after the base click, so the state that click leaves decides.
 */
#include "menus/ui/UIButton.h"

#include "menus/ui/ClickSound.h"

void UIButton::OnPointerClick(PointerEventData& eventData) {
    Button::OnPointerClick(eventData);
    if (IsInteractable()) ClickSound::Play(m_soundGroupName, m_soundName);
}
