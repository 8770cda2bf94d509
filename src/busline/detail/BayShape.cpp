/*
 * Maps the current truck's model number to one of three fixed bay layouts and writes that layout
 * into the pieces of a stop marking. Looking up a shape is separate from applying it, so a shape
 * can be asked for without touching a scene. Nothing is remembered between calls: after a change
 * of truck, a bay keeps its old shape until it is shaped again.
 */
#include "busline/detail/BayShape.h"

#include "core/GameController.h"
#include "persistence/SingleTruck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"

namespace BusLineDetail {

namespace {

// Models 1 and 2 are the solo buses, 3 to 5 the long and articulated ones.
constexpr BayShape kSoloBay{1.923695f, -12.77873f, {1.5f, 1.0f, 1.0f}, {5.5f, 4.0f, 1.7f}};
constexpr BayShape kMidiBay{0.0f, -11.91414f, {1.0f, 1.0f, 1.0f}, {4.5f, 4.0f, 1.7f}};
constexpr BayShape kLongBay{2.93994f, -14.91193f, {2.0f, 1.0f, 1.0f}, {6.5f, 4.0f, 1.7f}};

// Sets the whole local position, so an authored y or z offset is replaced by zero.
void PlaceAlongBay(const ObjectPtr<GameObject>& piece, float x) {
    if (GameObject* object = piece.Get()) object->transform().SetLocalPosition({x, 0.0f, 0.0f});
}

}  // namespace

const BayShape* BayShapeFor(int modelNumber) {
    switch (modelNumber) {
        case 1:
            return &kSoloBay;
        case 2:
            return &kMidiBay;
        case 3:
        case 4:
        case 5:
            return &kLongBay;
        default:
            return nullptr;
    }
}

void ShapeBayForCurrentBus(const ObjectPtr<GameObject>& top, const ObjectPtr<GameObject>& bottom,
                           const ObjectPtr<GameObject>& middle,
                           const ObjectPtr<BoxCollider>& trigger) {
    const SingleTruck* truck = GameController::CurrentTruck();
    const BayShape* shape = truck ? BayShapeFor(truck->num) : nullptr;
    // No truck, or a number outside 1 to 5, leaves the pieces as they are.
    if (!shape) return;
    PlaceAlongBay(top, shape->topX);
    PlaceAlongBay(bottom, shape->bottomX);
    if (GameObject* object = middle.Get()) object->transform().SetLocalScale(shape->middleScale);
    if (BoxCollider* box = trigger.Get()) box->SetSize(shape->triggerSize);
}

}  // namespace BusLineDetail
