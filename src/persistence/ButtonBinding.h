#pragma once
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Button.h"

/// One click handler of a component bound to a Button's onClick. Unbinding
/// (explicit, or when the binding goes away) touches the button only while
/// it still exists, so the button may be destroyed first: on another object,
/// or alone.
///
///     binding_.Bind(GetComponent<Button>(), this, &UseRescue::OnClick);  // OnEnable
///     binding_.Unbind();                                                 // OnDisable
template <class T>
class ButtonBinding {
public:
    using Method = void (T::*)();

    ButtonBinding() = default;
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    ~ButtonBinding() { Unbind(); }

    /// Binds `method` of `owner` to `button`'s clicks (nothing when `button`
    /// is null), replacing an earlier binding.
    void Bind(Button* button, T* owner, Method method) {
        Unbind();
        if (!button) return;
        button->onClick.Add(owner, method);
        button_ = button;
        owner_ = owner;
        method_ = method;
    }
    void Unbind() {
        if (Button* button = button_.Get()) button->onClick.Remove(owner_, method_);
        button_.Reset();
    }
    /// The bound button while it exists.
    Button* Bound() const { return button_.Get(); }

private:
    ObjectPtr<Button> button_;
    T* owner_ = nullptr;
    Method method_ = nullptr;
};
