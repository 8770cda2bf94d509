/*
 * Plays after the base click, without testing interactability.
 */
#include "menus/ui/UIToggle.h"

#include "menus/ui/ClickSound.h"

void UIToggle::OnPointerClick(PointerEventData& eventData) {
    Toggle::OnPointerClick(eventData);
    ClickSound::Play(m_soundGroupName, m_soundName);
}
