/*
 * Remembers the chosen view and applies it to both cameras and the ambient sound together, always
 * through Show.
 */
#include "vehicle/DrivingCameraSwitch.h"

#include "vehicle/AmbientAudioManager.h"

#include "vehicle/CabCamera.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/DesktopControls.h"

void DrivingCameraSwitch::OnEnable() {
    connections_.Connect(DesktopControls::OnNextCameraAction, this, &DrivingCameraSwitch::Next);
    // Applies the remembered view, so disabling and enabling again does not fall back to the chase
    // view.
    Show(view_);
}

void DrivingCameraSwitch::OnDisable() {
    connections_.DisconnectAll();
}

void DrivingCameraSwitch::Next() {
    Show(view_ == View::Chase ? View::Cab : View::Chase);
}

void DrivingCameraSwitch::Show(View view) {
    view_ = view;
    ChaseCamera* chase = GetComponent<ChaseCamera>();
    CabCamera* cab = GetComponent<CabCamera>();
    // A missing camera is skipped, but the view and the sound still change.
    if (cab) cab->SetEnabled(view == View::Cab);
    if (chase) chase->SetEnabled(view == View::Chase);
    // The city is heard muffled from the cab, with the passengers' murmur.
    AmbientAudioManager::SetInside(view == View::Cab);
}
