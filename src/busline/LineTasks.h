#pragma once
#include <string>
#include <vector>

class BusLine;

/// The four tasks of a line that grant experience the first time they are
/// met by a profile: arrive early on balance, no collision, no ticket error,
/// carry every passenger. A task met once stays met: it is stored in the
/// settings store under "task_" + profile number + "_" + line name + "_" +
/// the task type's name ("task_0_12_TIME").
class LineTasks {
public:
    enum class TaskType { TIME = 0, CRASH = 1, TICKET = 2, PASSENGERS = 3 };

    /// One task of one line for the current profile.
    class Task {
    public:
        /// Reads whether the task of `lineName` and `type` is done for the
        /// current profile.
        Task(const std::string& lineName, TaskType type);

        std::string key;
        bool isDone = false;
        TaskType taskType = TaskType::TIME;

        /// Marks the task met: stores its key with the value 1 and raises
        /// `OnTaskDone`. Nothing when it was done already.
        void Done();
    };

    /// The four tasks of `busLine` in the order TIME, CRASH, TICKET,
    /// PASSENGERS (the lines panel shows them).
    std::vector<Task> GetTasks(const BusLine& busLine) const;

    /// "TIME", "CRASH", "TICKET" or "PASSENGERS".
    static const char* TypeName(TaskType type);
    /// The stored key of a line's task for profile `profileNumber`.
    static std::string KeyFor(int profileNumber, const std::string& lineName, TaskType type);
};
