#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

/// The localization package's language component: puts the text of `key`
/// (`Localization::Get`, with `values` filled into its places) into the
/// Text on its object, and again whenever the language changes while it is
/// enabled. A screen that sets its texts itself calls `Apply` after
/// changing `key` or `values`.
class Localize : public Component {
public:
    /// The text's key ("Options/Title").
    std::string key;
    /// What "{0}", "{1}"… of the text are replaced by.
    std::vector<std::string> values;

    void OnEnable() override;
    void OnDisable() override;

    /// Shows the text in the current language.
    void Apply();
    /// Sets the key (and values) and shows it.
    void Show(std::string newKey, std::vector<std::string> newValues = {});

    /// Applies every Localize at and below `root`, active or not.
    static void ApplyAll(GameObject& root);

private:
    EventConnections connections_;
};
