#pragma once
// A headless engine with a UI event system and one 1280×720 canvas, and
// helpers that place elements on it, for the UI tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

class UITest : public testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        SceneManager::CreateScene("UI");
        events_ = engine_.AddSystem(std::make_unique<UIEventSystem>());
        events_->readsInput = false;
        canvas_ = MakeCanvas("Canvas", 0);
    }
    /// Ends the scene while the derived fixture still lives: components'
    /// OnDisable (an input field's end of edit) may reach its members.
    void TearDown() override {
        SceneManager::UnloadEverything();
        Input::Reset();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        Canvas* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// An element with a layout; anchored at one point unless told otherwise.
    GameObject* Element(Transform& parent, const std::string& name, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                        glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject* object = GameObject::Create(name, parent);
        RectTransform* layout = object->AddComponent<RectTransform>();
        layout->Set(anchorMin, anchorMax, position, size);
        layout->pivot = pivot;
        return object;
    }
    /// An element with an Image that catches pointers, centred at `center`
    /// (canvas units from the parent's bottom-left corner).
    GameObject* Panel(Transform& parent, const std::string& name, glm::vec2 center,
                      glm::vec2 size) {
        GameObject* object = Element(parent, name, {0, 0}, {0, 0}, center, size);
        object->AddComponent<Image>();
        return object;
    }
    Transform& Root() { return canvas_->transform(); }

    Engine engine_;
    UIEventSystem* events_ = nullptr;
    Canvas* canvas_ = nullptr;
};
