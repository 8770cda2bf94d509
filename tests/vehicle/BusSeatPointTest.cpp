/*
 * Checks how a seat finds the way from a door through the path points of a bus, and how doors hand
 * out free seats. Build turns a short list of points into a body with one ordinary seat, one
 * wheelchair place and one door; GetPath then searches the links from the door's point, and the
 * result is compared with the local positions that Expected collects by name. Routes are in the
 * frame of the body, so the same interior must give the same route wherever it stands. The last
 * tests use a whole test bus instead of such an interior.
 */
#include "vehicle/BusSeatPoint.h"

#include <map>

#include <glm/gtc/epsilon.hpp>

#include "busline/BuslineTestSupport.h"

namespace busline_test {
namespace {

/// An interior built from a list of points: each point's position, links and
/// the seats it lists ("S" is the seat searched for; "W" a wheelchair place).
struct RouteCase {
    // Printed when a case fails, as the positions alone would not tell which interior was meant.
    const char* what;
    std::vector<PointLayout> points;
    // The kind of seat GetPath is asked for. The expected route still concerns "S", an ordinary
    // seat, so true here must give an empty route.
    bool searchWheel;
    /// The route's points by name ("S"/"W" for the seat), empty for none.
    std::vector<std::string> route;
};

class BusSeatPointTest : public BuslineTest {
protected:
    // Plain pointers to objects owned by the scene; they are of no use once the body has been
    // destroyed.
    struct Interior {
        BusDoorPoint* door = nullptr;
        std::map<std::string, GameObject*> objects;
    };

    /// Builds the bus body at `position`, turned by `yaw`; the door leads to
    /// the first point.
    Interior Build(const std::vector<PointLayout>& layouts, glm::vec3 position = {},
                   float yaw = 0.0f) {
        Interior interior;
        GameObject* body = GameObject::Create("Body");
        body->transform().SetPosition(position);
        body->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        // The rigid body is what marks this object as the vehicle parent of the seats. It is
        // kinematic so that gravity does not move it while frames run.
        body->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* seat =
            Child(body->transform(), "S", {-1.0f, 0.0f, 5.0f})->AddComponent<BusSeatPoint>();
        auto* place =
            Child(body->transform(), "W", {-1.0f, 0.0f, -5.0f})->AddComponent<BusSeatPoint>();
        place->forWheelChair = true;
        interior.objects["S"] = seat->gameObject();
        interior.objects["W"] = place->gameObject();
        std::map<std::string, BusPathPoints*> points;
        // Points are created in a first pass and linked in a second, because a link may name a
        // point further down the list, as "D" does with "A".
        for (const PointLayout& layout : layouts) {
            GameObject* object = Child(body->transform(), layout.name, layout.position);
            points[layout.name] = object->AddComponent<BusPathPoints>();
            interior.objects[layout.name] = object;
        }
        for (const PointLayout& layout : layouts) {
            // Links are one-way, so a path back must be listed on the other point too. Names must
            // exist: operator[] would quietly add a null entry for a misspelt one.
            for (const std::string& link : layout.links)
                points[layout.name]->pathPointsData.push_back(points[link]);
            for (const std::string& listed : layout.seats)
                points[layout.name]->seatPointsData.push_back(
                    interior.objects[listed]->GetComponent<BusSeatPoint>());
        }
        interior.door =
            Child(body->transform(), "Door", {2.0f, 0.0f, 0.0f})->AddComponent<BusDoorPoint>();
        // The list of points must not be empty, since the door leads to its first entry.
        interior.door->pathPointData = points[layouts.front().name];
        return interior;
    }

    // Points and seats are direct children of the body, so their local positions are already in
    // the frame that routes use. An unknown name makes at() throw.
    static std::vector<glm::vec3> Expected(const Interior& interior, const RouteCase& c) {
        std::vector<glm::vec3> expected;
        for (const std::string& name : c.route)
            expected.push_back(interior.objects.at(name)->transform().LocalPosition());
        return expected;
    }
};

TEST_F(BusSeatPointTest, RoutesGoFromTheDoorPointDownTheFirstChainThatReachesTheSeat) {
    // The point that lists the seat is replaced by the seat, unless it is the door's own point,
    // which stays. In the plain chain, C at (0, 0, 5) lists "S", so the route runs (1, 0, 0), (0,
    // 0, 1), (0, 0, 3) and then the seat at (-1, 0, 5). Points of a dead end, such as E, do not
    // remain in the route.
    const RouteCase cases[] = {
        {"a chain",
         {{"D", {1, 0, 0}, {"A"}, {}},
          {"A", {0, 0, 1}, {"D", "B"}, {}},
          {"B", {0, 0, 3}, {"A", "C"}, {}},
          {"C", {0, 0, 5}, {"B"}, {"S"}}},
         false,
         {"D", "A", "B", "S"}},
        {"a dead end tried first",
         {{"D", {1, 0, 0}, {"E", "A"}, {}},
          {"E", {0, 0, -1}, {"D"}, {}},
          {"A", {0, 0, 1}, {"D", "C"}, {}},
          {"C", {0, 0, 5}, {"A"}, {"S"}}},
         false,
         {"D", "A", "S"}},
        {"the seat listed by the door's own point",
         {{"D", {1, 0, 0}, {"A"}, {"S"}}, {"A", {0, 0, 1}, {"D"}, {"S"}}},
         false,
         {"D", "S"}},
        {"two neighbours listing the seat: the first wins, once",
         {{"D", {1, 0, 0}, {"A", "B"}, {}},
          {"A", {0, 0, 1}, {"D"}, {"S"}},
          {"B", {0, 0, 2}, {"D"}, {"S"}}},
         false,
         {"D", "S"}},
        {"a loop in the links",
         {{"D", {1, 0, 0}, {"A"}, {}},
          {"A", {0, 0, 1}, {"B", "D"}, {}},
          {"B", {0, 0, 2}, {"A", "C"}, {}},
          {"C", {0, 0, 3}, {"A", "B", "X"}, {}},
          {"X", {0, 0, 4}, {"C"}, {"S"}}},
         false,
         {"D", "A", "B", "C", "S"}},
        {"a seat of the other kind is never found",
         {{"D", {1, 0, 0}, {"A"}, {}}, {"A", {0, 0, 1}, {"D"}, {"S"}}},
         true,
         {}},
        {"no route leads to the seat",
         {{"D", {1, 0, 0}, {"A"}, {}}, {"A", {0, 0, 1}, {"D"}, {}}, {"C", {0, 0, 5}, {}, {"S"}}},
         false,
         {}},
    };
    for (const RouteCase& c : cases) {
        Interior interior = Build(c.points);
        auto* seat = interior.objects.at("S")->GetComponent<BusSeatPoint>();
        const std::vector<glm::vec3>& route = seat->GetPath(*interior.door, c.searchWheel);
        EXPECT_EQ(route, Expected(interior, c)) << c.what;
        // The seat keeps the route it has just found, and an unsuccessful search must leave it
        // empty too.
        EXPECT_EQ(seat->path, route) << c.what;
        // The root of the door is the body, so this removes the whole interior before the next
        // case builds one with the same names.
        GameObject::Destroy(interior.door->transform().Root()->gameObject());
        Frames(1);
    }
}

TEST_F(BusSeatPointTest, WheelchairPlacesAreFoundOnlyBySearchingForThem) {
    Interior interior = Build({{"D", {1, 0, 0}, {"A"}, {}}, {"A", {0, 0, -1}, {"D"}, {"W"}}});
    auto* place = interior.objects.at("W")->GetComponent<BusSeatPoint>();
    EXPECT_TRUE(place->GetPath(*interior.door, false).empty());
    // The two entries are D and the place itself; A lists the place and so drops out of the route.
    EXPECT_EQ(place->GetPath(*interior.door, true).size(), 2u);
}

TEST_F(BusSeatPointTest, RoutesAreInTheBodysFrameWhereverTheBusStands) {
    const std::vector<PointLayout> points = {{"D", {1, 0, 0}, {"A"}, {}},
                                             {"A", {0, 0, 2}, {"D"}, {"S"}}};
    Interior here = Build(points);
    // The second body is moved and turned by 90 degrees. A route in world coordinates would differ
    // by more than a hundred metres, whereas body coordinates differ by rounding alone, hence the
    // small tolerance below.
    Interior there = Build(points, {120.0f, 0.5f, -40.0f}, 90.0f);
    auto* seatHere = here.objects.at("S")->GetComponent<BusSeatPoint>();
    auto* seatThere = there.objects.at("S")->GetComponent<BusSeatPoint>();
    const std::vector<glm::vec3> routeHere = seatHere->GetPath(*here.door, false);
    const std::vector<glm::vec3> routeThere = seatThere->GetPath(*there.door, false);
    ASSERT_EQ(routeHere.size(), routeThere.size());
    for (std::size_t i = 0; i < routeHere.size(); ++i)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(routeHere[i], routeThere[i], 1e-4f))) << i;
}

TEST_F(BusSeatPointTest, TheVehicleParentIsTheNearestAncestorWithABody) {
    Vehicle* bus = BuildTestBus();
    Transform* seat = bus->transform().Find("Seats/Seat_0");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(BusSeatPoint::GetVehicleParent(*seat), &bus->transform());
    // Nothing above the child has a rigid body, so there is no vehicle parent, yet BodyFrame must
    // still return a usable transform: here the parent.
    GameObject* loose = GameObject::Create("Loose");
    Transform& child = Child(loose->transform(), "Child", {})->transform();
    EXPECT_EQ(BusSeatPoint::GetVehicleParent(child), nullptr);
    EXPECT_EQ(&BusSeatPoint::BodyFrame(child), &loose->transform());
}

TEST_F(BusSeatPointTest, DoorsHandOutTheFirstFreeSeatOfTheKindAsked) {
    Vehicle* bus = BuildTestBus({.seats = 2, .wheelchairPlaces = 1});
    BusDoorPoint& door = *bus->doors[0];
    BusSeatPoint* first = door.GetSeat(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Seat_0");
    // Marking a seat as taken is all that is needed for the next request to pass it over; the door
    // keeps no count of its own.
    first->isAvailable = false;
    EXPECT_EQ(door.GetSeat(false)->gameObject()->name, "Seat_1");
    door.GetSeat(false)->isAvailable = false;
    // With both ordinary seats taken, the answer is null and not the wheelchair place, which is
    // still free, as the next line shows.
    EXPECT_EQ(door.GetSeat(false), nullptr);
    EXPECT_EQ(door.GetSeat(true)->gameObject()->name, "Wheel_0");
}

}  // namespace
}  // namespace busline_test
