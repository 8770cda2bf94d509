/*
 * Reads the star's number from the scene object's name and passes it to the rating popup, if one
 * is set.
 */
#include "services/StarElement.h"

#include <charconv>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "services/RatePopup.h"

void StarElement::SendRate() {
    const std::string name = gameObject()->name;
    const auto underscore = name.find('_');
    int star = 0;
    const char* first =
        name.data() + (underscore == std::string::npos ? name.size() : underscore + 1);
    const char* last = name.data() + name.size();
    const auto parsed = std::from_chars(first, last, star);
    // What follows the first underscore must be one whole number: "Star_4" gives 4, while "Star_"
    // and "Star_4b" are refused.
    if (underscore == std::string::npos || parsed.ec != std::errc() || parsed.ptr != last) {
        Debug::LogError("StarElement: \"" + name + "\" does not end in _<star number>");
        return;
    }
    if (RatePopup* popup = ratePopup.Get()) popup->SelectRate(star);
}
