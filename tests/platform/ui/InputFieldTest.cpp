/*
 * Feeds clicks, typed text, Backspace and Submit through the UI test scene's event helper and
 * checks how an input field reacts. The fixture records the change and end-edit events, so tests
 * can check how often they fire as well as the resulting text. Focus comes first: typing reaches
 * the field only after it has been clicked.
 */
#include "platform/ui/InputField.h"

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* object = Panel(Root(), "Name", {640, 400}, {300, 60});
        GameObject* label = Element(object->transform(), "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject* hint = Element(object->transform(), "Hint", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        field_ = object->AddComponent<InputField>();
        field_->textComponent = label->AddComponent<Text>();
        Text* hintText = hint->AddComponent<Text>();
        hintText->SetText("Your name");
        field_->placeholder = hintText;
        field_->onValueChanged.AddListener([this](const std::string& t) { changes_.push_back(t); });
        field_->onEndEdit.AddListener([this](const std::string& t) { ended_.push_back(t); });
        // A second target, so that a press can land outside the field and end the edit.
        elsewhere_ = Panel(Root(), "Elsewhere", {100, 100}, {100, 100});
    }

    InputField* field_ = nullptr;
    GameObject* elsewhere_ = nullptr;
    std::vector<std::string> changes_;
    std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndPressingElsewhereEndsTheEdit) {
    events_->TypeText("ignored");
    EXPECT_EQ(field_->text(), "");

    events_->Click(*field_->gameObject());
    EXPECT_TRUE(field_->isFocused());
    events_->TypeText("Bo");
    events_->TypeText("b");
    EXPECT_EQ(field_->text(), "Bob");
    EXPECT_EQ(field_->textComponent->text(), "Bob");
    EXPECT_FALSE(field_->placeholder->IsEnabled());
    // One change event per piece of typed text, not per character: "Bo" arrives whole.
    EXPECT_EQ(changes_, (std::vector<std::string>{"Bo", "Bob"}));

    events_->Click(*elsewhere_);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"Bob"}));
    events_->TypeText("x");
    EXPECT_EQ(field_->text(), "Bob");

    events_->Click(*field_->gameObject());
    events_->Submit();
    // Submit ends the edit too, and the event fires although the text did not change this time.
    EXPECT_EQ(ended_.size(), 2u);
    EXPECT_EQ(events_->SelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, TheLimitAndBackspaceCountCharactersNotBytes) {
    field_->characterLimit = 5;
    // SetText obeys the limit as well. "Zoë S" is five characters but six bytes in UTF-8, so a
    // byte limit would have cut the S.
    field_->SetText("Zoë Smith");
    EXPECT_EQ(field_->text(), "Zoë S");

    field_->ActivateInputField();
    events_->Click(*field_->gameObject());
    events_->Backspace();
    events_->Backspace();
    EXPECT_EQ(field_->text(), "Zoë");
    // Must remove both bytes of "ë"; taking only one would leave broken UTF-8.
    events_->Backspace();
    EXPECT_EQ(field_->text(), "Zo");
    // Only what fits is taken: "Zo" has room for three more characters, so the final "e" is
    // dropped.
    events_->TypeText("ëlle");
    EXPECT_EQ(field_->text(), "Zoëll");

    field_->SetText("");
    EXPECT_TRUE(field_->placeholder->IsEnabled());
    // Backspace on an empty field must do nothing.
    events_->Backspace();
    EXPECT_EQ(field_->text(), "");
}
