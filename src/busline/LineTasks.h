#pragma once
#include <string>
#include <vector>

#include "busline/LineTask.h"

class BusLine;

/// The four tasks of a line that grant experience the first time they are
/// met by a profile: arrive early on balance, no collision, no ticket error,
/// carry every passenger. A task met once stays met: it is stored in the
/// settings store under "task_" + profile number + "_" + line name + "_" +
/// the task type's name ("task_0_12_TIME").
class LineTasks {
public:
    using TaskType = LineTaskType;
    /// One task of one line for the current profile.
    using Task = LineTask;

    /// The four tasks of `busLine` in the order TIME, CRASH, TICKET,
    /// PASSENGERS (the lines panel shows them).
    std::vector<Task> GetTasks(const BusLine& busLine) const;

    /// "TIME", "CRASH", "TICKET" or "PASSENGERS".
    static const char* TypeName(TaskType type);
    /// The stored key of a line's task for profile `profileNumber`.
    static std::string KeyFor(int profileNumber, const std::string& lineName, TaskType type);
};
