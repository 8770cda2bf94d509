#pragma once
// Precompiled header of the platform and game libraries: the standard headers
// and maths every file uses. Keep it to what nearly every file needs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
