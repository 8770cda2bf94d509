/*
 * Checks the tasks of a bus line: how their storage keys are formed, that finishing one is stored
 * and announced a single time, and the order in which a line lists them. The key joins profile
 * number, line name and task type, and so keeps the results of different lines and profiles apart
 * in the settings store.
 */
#include "busline/LineTasks.h"
#include "busline/LineTestSupport.h"
#include "persistence/OrvPlayerPrefs.h"

namespace {

class LineTasksTest : public LineTest {};

TEST_F(LineTasksTest, KeysNameTheProfileTheLineAndTheType) {
    EXPECT_EQ(LineTasks::KeyFor(0, "12", LineTasks::TaskType::TIME), "task_0_12_TIME");
    GameProfiles::GameProfile profile;
    profile.profileNumber = 3;
    // Must be set before the task is constructed, since the key is read right after that and has
    // to contain this 3.
    game.controller->currentProfileNumber = profile.profileNumber;
    LineTasks::Task task("N7", LineTasks::TaskType::PASSENGERS);
    EXPECT_EQ(task.key, "task_3_N7_PASSENGERS");
    EXPECT_FALSE(task.isDone);
}

TEST_F(LineTasksTest, ATaskIsDoneOncePerProfileAndLine) {
    std::vector<std::string> done;
    EventConnections listen;
    listen.Listen(GameEvents::OnTaskDone, [&](LineTasks::Task* t) { done.push_back(t->key); });
    LineTasks::Task task("12", LineTasks::TaskType::CRASH);
    task.Done();
    // The second call must stay silent, so the list below holds one key.
    task.Done();
    EXPECT_EQ(done, std::vector<std::string>{"task_0_12_CRASH"});
    EXPECT_EQ(OrvPlayerPrefs::GetInt("task_0_12_CRASH"), 1);
    // New task objects learn their state from the store: the same line and type is done, while
    // another type or line is not.
    EXPECT_TRUE(LineTasks::Task("12", LineTasks::TaskType::CRASH).isDone);
    EXPECT_FALSE(LineTasks::Task("12", LineTasks::TaskType::TIME).isDone);
    EXPECT_FALSE(LineTasks::Task("13", LineTasks::TaskType::CRASH).isDone);
}

TEST_F(LineTasksTest, ALinesTasksComeInTheirFixedOrder) {
    AddStop("Depot", true);
    AddStop("Elm", false);
    // One distance is enough here, as BuildLine gives unlisted legs a distance of 0.
    BusLine& line = BuildLine({100.0f});
    const std::vector<LineTasks::Task> tasks = LineTasks().GetTasks(line);
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0].taskType, LineTasks::TaskType::TIME);
    EXPECT_EQ(tasks[1].taskType, LineTasks::TaskType::CRASH);
    EXPECT_EQ(tasks[2].taskType, LineTasks::TaskType::TICKET);
    EXPECT_EQ(tasks[3].taskType, LineTasks::TaskType::PASSENGERS);
}

}  // namespace
