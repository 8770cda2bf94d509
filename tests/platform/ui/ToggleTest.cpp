#include "platform/ui/Toggle.h"

#include <string>
#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UITestScene.h"

class ToggleTest : public UITest {
protected:
    /// A toggle with a check mark, logging "<name>=<on>" on every change.
    Toggle* MakeToggle(const std::string& name, float x) {
        GameObject* object = Panel(Root(), name, {x, 360}, {80, 80});
        GameObject* mark = Panel(object->transform(), name + "Mark", {40, 40}, {40, 40});
        Toggle* toggle = object->AddComponent<Toggle>();
        toggle->graphic = mark->GetComponent<Image>();
        toggle->onValueChanged.AddListener(
            [this, name](bool on) { changes_.push_back(name + (on ? "=on" : "=off")); });
        return toggle;
    }

    std::vector<std::string> changes_;
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheCheckMark) {
    Toggle* toggle = MakeToggle("Sound", 200);
    Image* mark = static_cast<Image*>(toggle->graphic.Get());
    engine_.Frame(0.02f);
    EXPECT_FALSE(mark->IsEnabled());

    EXPECT_TRUE(events_->Click(*toggle->gameObject()));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->IsEnabled());
    events_->Click(*toggle->gameObject());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes_, (std::vector<std::string>{"Sound=on", "Sound=off"}));

    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    toggle->interactable = false;
    events_->Click(*toggle->gameObject());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    ToggleGroup* group = GameObject::Create("Group", Root())->AddComponent<ToggleGroup>();
    Toggle* metric = MakeToggle("Metric", 200);
    Toggle* imperial = MakeToggle("Imperial", 400);
    metric->SetGroup(group);
    imperial->SetGroup(group);
    engine_.Frame(0.02f);
    // Before its first frame the group turned its first toggle on.
    EXPECT_TRUE(metric->isOn());
    changes_.clear();

    events_->Click(*imperial->gameObject());
    EXPECT_EQ(changes_, (std::vector<std::string>{"Metric=off", "Imperial=on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{imperial}));

    // The one that is on cannot be clicked off…
    events_->Click(*imperial->gameObject());
    EXPECT_TRUE(imperial->isOn());
    EXPECT_EQ(changes_.size(), 2u);
    // …unless the group allows it.
    group->allowSwitchOff = true;
    events_->Click(*imperial->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());

    // A toggle that leaves the group no longer turns the others off.
    metric->SetIsOn(true);
    imperial->SetGroup(nullptr);
    imperial->SetIsOn(true);
    EXPECT_TRUE(metric->isOn());
}
