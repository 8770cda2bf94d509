#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameCity;

/// The cities map's pictures, as the map screen's content lays them out:
/// for each way between two cities the picture of the road and the arrows
/// at its ends, and for each city its marker, flag and arrow. Data only:
/// the map screen shows and hides them.
class UIMap : public Component {
public:
    struct UIMapRoute {
        GameCity* from = nullptr;
        GameCity* to = nullptr;
        ObjectPtr<GameObject> imgElement;
        ObjectPtr<GameObject> firstArrowTo;
        ObjectPtr<GameObject> secoundArrowTo;
        ObjectPtr<GameObject> firstArrowFrom;
        ObjectPtr<GameObject> secoundArrowFrom;
    };
    struct UIMapMarker {
        GameCity* city = nullptr;
        ObjectPtr<GameObject> imgElement;
        ObjectPtr<GameObject> Flag;
        ObjectPtr<GameObject> Arrow;
    };

    ObjectPtr<GameObject> lastTurnOnArrow;
    std::vector<UIMapRoute> routes;
    std::vector<UIMapMarker> cityMarkers;
};
