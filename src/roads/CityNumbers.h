#pragma once
#include <string>

#include "platform/serialization/JsonFields.h"
#include "roads/CityFile.h"

/// Every number of a city's files lies within the world: an authored file's
/// within ±50 km (`CityFile::kWorldHalfSizeMetres`), a baked one's within
/// twice that (a lane's curve may swing out past the last junction). The
/// readers of those files set the limit on the reader they start with.
namespace CityNumbers {

inline std::string Note() {
    return " (the world is " +
           std::to_string(static_cast<int>(2.0 * CityFile::kWorldHalfSizeMetres / 1000.0)) +
           " km across)";
}

/// An authored file (the city file and its sections).
inline void Limit(JsonFields& fields) {
    fields.LimitNumbers(CityFile::kWorldHalfSizeMetres, Note());
}

/// A baked file.
inline void Limit(FloatJsonFields& fields) {
    fields.LimitNumbers(2.0 * CityFile::kWorldHalfSizeMetres, Note());
}

}  // namespace CityNumbers
