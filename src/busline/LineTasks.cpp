/*
 * Builds a line's tasks and the settings keys that record them.
 */
#include "busline/LineTasks.h"

#include "busline/BusLine.h"

const char* LineTasks::TypeName(TaskType type) {
    switch (type) {
        case TaskType::TIME:
            return "TIME";
        case TaskType::CRASH:
            return "CRASH";
        case TaskType::TICKET:
            return "TICKET";
        case TaskType::PASSENGERS:
            return "PASSENGERS";
    }
    return "TIME";
}

// Stored progress is found by this exact text, so changing its format or a type name would make
// met tasks look unmet.
std::string LineTasks::KeyFor(int profileNumber, const std::string& lineName, TaskType type) {
    return "task_" + std::to_string(profileNumber) + "_" + lineName + "_" + TypeName(type);
}

std::vector<LineTasks::Task> LineTasks::GetTasks(const BusLine& busLine) const {
    std::vector<Task> tasks;
    // Each Task looks up its key when constructed, so the list is a snapshot.
    for (TaskType type : {TaskType::TIME, TaskType::CRASH, TaskType::TICKET, TaskType::PASSENGERS})
        tasks.emplace_back(busLine.busName, type);
    return tasks;
}
