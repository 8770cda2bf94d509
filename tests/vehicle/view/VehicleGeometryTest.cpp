/*
 * Builds bus and car meshes from style values alone, with no engine or scene, and checks the
 * returned parts against the style they came from. Positions are in the vehicle's own frame: z
 * runs forward from the middle of the bus, and its doors are on the positive x side. Sizes taken
 * from mesh bounds get a looser tolerance than hinges and wheels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"
#include "support/MeshChecks.h"
#include "vehicle/view/BusGeometry.h"
#include "vehicle/view/CarGeometry.h"

namespace {

using MeshChecks::Inverted;

TEST(VehicleGeometryTest, BusPartsMatchTheirBusData) {
    BusStyle style;
    // Each door is given by its distance from the front, then a second value. The platform check
    // below relies on the 6.0 of the middle one.
    style.doors = {{1.4f, 1.2f}, {6.0f, 1.3f}, {10.0f, 1.2f}};
    const BusParts bus = BusGeometry::BuildBus(style);
    EXPECT_EQ(bus.doorLeaves.size(), 6u);
    EXPECT_EQ(bus.wheelPositions.size(), 4u);
    // Wheels 0 and 2 are a wheelbase apart, front first; 0 and 1 mirror each other across the bus.
    EXPECT_NEAR(bus.wheelPositions[0].z - bus.wheelPositions[2].z, style.wheelbaseMetres, 1e-4f);
    EXPECT_FLOAT_EQ(bus.wheelPositions[0].x, -bus.wheelPositions[1].x);
    EXPECT_NEAR(bus.body->bounds().Size().z, style.lengthMetres, 0.2f);
    EXPECT_NEAR(bus.body->bounds().Size().x, style.widthMetres, 0.1f);
    EXPECT_EQ(Inverted(*bus.body), 0);
    // The platform hinges at the middle door's sill, on the door side.
    EXPECT_NEAR(bus.platformHinge.z, style.lengthMetres * 0.5f - 6.0f, 1e-4f);
    EXPECT_GT(bus.platformHinge.x, 0.0f);
    for (const BusDoorLeaf& leaf : bus.doorLeaves) {
        EXPECT_NEAR(leaf.hinge.x, style.widthMetres * 0.5f, 1e-4f);
        // The sign is dropped because leaves may swing either way.
        EXPECT_FLOAT_EQ(std::abs(leaf.openYawDegrees), 90.0f);
    }
    EXPECT_LT(bus.cabEyePosition.x, 0.0f) << "the driver sits on the left";
    EXPECT_GT(bus.steeringWheelPosition.z, bus.driverSeatPosition.z);
}

TEST(VehicleGeometryTest, CarsOfEveryShapeStandOnTheirWheels) {
    for (CarShape shape : {CarShape::Sedan, CarShape::Hatchback, CarShape::Van, CarShape::Taxi}) {
        CarStyle style;
        style.shape = shape;
        const CarParts car = CarGeometry::BuildCar(style);
        ASSERT_EQ(car.wheelPositions.size(), 4u);
        EXPECT_FLOAT_EQ(car.wheelPositions[0].y, style.wheelRadiusMetres);
        EXPECT_EQ(car.body->SubMeshCount(), 3);
        EXPECT_GT(car.body->SubMeshTriangleCount(kCarGlassSubMesh), 0);
        EXPECT_NEAR(car.body->bounds().Size().z, style.lengthMetres, 0.2f);
        EXPECT_EQ(Inverted(*car.body), 0) << static_cast<int>(shape);
        EXPECT_EQ(car.headlightPositions.size(), 2u);
    }
}

}  // namespace
