/*
 * Shows the stored online settings when enabled, refreshes the status line on each update and
 * writes edits back.
 */
#include "menus/OnlineOptionsPanel.h"

#include "persistence/OnlineClient.h"
#include "persistence/OnlineSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void OnlineOptionsPanel::OnEnable() {
    // Filling the widgets must not notify, or loading the settings would count as an edit.
    if (InputField* field = addressField.Get())
        field->SetTextWithoutNotify(OnlineSettings::ServerAddress());
    if (Toggle* toggle = analyticsToggle.Get())
        toggle->SetIsOnWithoutNotify(OnlineSettings::AnalyticsOptIn());
}

void OnlineOptionsPanel::Update() {
    if (Text* status = statusText.Get()) status->SetText(OnlineClient::getInstance().StatusText());
}

void OnlineOptionsPanel::ApplyAddress() {
    const InputField* field = addressField.Get();
    // An unchanged address isn't stored again, so closing the panel after an edit applies it just
    // once.
    if (!field || field->text() == OnlineSettings::ServerAddress()) return;
    OnlineSettings::SetServerAddress(field->text());
}

void OnlineOptionsPanel::SetAnalytics(bool optIn) {
    OnlineSettings::SetAnalyticsOptIn(optIn);
}

void OnlineOptionsPanel::Close() {
    ApplyAddress();
    gameObject()->SetActive(false);
}
