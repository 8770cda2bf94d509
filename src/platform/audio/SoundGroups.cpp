/*
 * Forwards static calls to the current AudioSystem. The system is looked up anew on every call and
 * never stored, so calls are valid before one exists and after it is gone.
 */
#include "platform/audio/SoundGroups.h"

#include "platform/audio/AudioSystem.h"

void SoundGroups::Define(SoundGroupDefinition definition) {
    if (AudioSystem* s = AudioSystem::Current()) s->DefineGroup(std::move(definition));
}

bool SoundGroups::HasGroup(std::string_view group) {
    AudioSystem* s = AudioSystem::Current();
    return s && s->HasGroup(group);
}

// False can therefore mean that there is no audio system as well as that the group did not play.
bool SoundGroups::PlaySound(std::string_view group, float volume) {
    AudioSystem* s = AudioSystem::Current();
    return s && s->PlayGroup(group, volume);
}

void SoundGroups::StopBus(std::string_view bus) {
    if (AudioSystem* s = AudioSystem::Current()) s->StopBus(bus);
}

void SoundGroups::StopAllOfSound(std::string_view group) {
    if (AudioSystem* s = AudioSystem::Current()) s->StopGroup(group);
}

void SoundGroups::FadeOutAllOfSound(std::string_view group, float seconds) {
    if (AudioSystem* s = AudioSystem::Current()) s->FadeOutGroup(group, seconds);
}

void SoundGroups::SetGroupVolume(std::string_view group, float volume) {
    if (AudioSystem* s = AudioSystem::Current()) s->SetGroupVolume(group, volume);
}

// A result of 0 does not tell a muted group from a missing audio system.
float SoundGroups::GetGroupVolume(std::string_view group) {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->GroupVolume(group) : 0.0f;
}

// Derived from the voice count, so the two answers always agree and no audio system counts as not
// playing.
bool SoundGroups::IsPlaying(std::string_view group) {
    return PlayingVoices(group) > 0;
}

int SoundGroups::PlayingVoices(std::string_view group) {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->GroupVoices(group) : 0;
}
