#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// One tip on the loading screen: when enabled it picks one of `tips` at
/// random and shows its text, the entry "LoadingTips/" + key of the game's
/// texts (content/LoadingTips/tips.json: `{ "tips": { key: text, … } }`).
/// With no `tips` set it draws from every tip there.
class LoadingTips : public Component {
public:
    static constexpr const char* kTextsPath = "LoadingTips/tips";

    std::vector<std::string> tips;
    ObjectPtr<Text> textLabel;

    void OnEnable() override;

    /// The text of "LoadingTips/" + `key`, or "" when there is none.
    static std::string TipText(const std::string& key);
    /// Every tip key of the game's texts, in file order.
    static std::vector<std::string> AllTips();
};
