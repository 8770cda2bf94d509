#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

/// Switches the main camera between the chase view and the in-cab view
/// (ChaseCamera and CabCamera on the same object; one of them is enabled)
/// on every press of the camera key or button
/// (`DesktopControls::OnNextCameraAction`). The full camera system of the
/// bus replaces it later.
class DrivingCameraSwitch : public Component {
public:
    enum class View { Chase, Cab };

    void OnEnable() override;
    void OnDisable() override;

    /// The next view; handler of the camera key.
    void Next();
    void Show(View view);
    View current() const { return view_; }

private:
    EventConnections connections_;
    View view_ = View::Chase;
};
