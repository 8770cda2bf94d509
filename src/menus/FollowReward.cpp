/*
 * Grants a one-time coin reward, using a stored key as the record that it was taken. Awake picks
 * the matching look, and OnClick checks the key, stores it, opens the page, pays and swaps the
 * look.
 */
#include "menus/FollowReward.h"

#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/MachineServices.h"

FollowReward::FollowReward(std::string key, std::string url)
    : key_(std::move(key)), url_(std::move(url)) {}

bool FollowReward::Taken() const {
    // Only the key's presence counts; the stored value is not read.
    return OrvPlayerPrefs::HasKey(key_);
}

void FollowReward::ShowTaken(bool taken) {
    if (GameObject* button = buyButton.Get()) button->SetActive(!taken);
    if (GameObject* done = buyDone.Get()) done->SetActive(taken);
}

void FollowReward::Awake() {
    ShowTaken(Taken());
}

void FollowReward::OnEnable() {
    GameObject* button = buyButton.Get();
    click_.Bind(button ? button->GetComponent<Button>() : nullptr, this, &FollowReward::OnClick);
}

void FollowReward::OnDisable() {
    click_.Unbind();
}

void FollowReward::OnClick() {
    // Keeps a repeated click from paying twice.
    if (Taken()) return;
    OrvPlayerPrefs::SetInt(key_, 1);
    MachineServices::Browser().Open(url_);
    // Adding the coins flushes the store, the reward's key with them.
    OrvPaymentSystem::getInstance().addCoins(kRewardCoins);
    ShowTaken(true);
}
