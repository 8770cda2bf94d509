#pragma once
#include <string>

/// The kinds of a line's tasks (`LineTasks::TaskType`).
enum class LineTaskType { TIME = 0, CRASH = 1, TICKET = 2, PASSENGERS = 3 };

/// One task of one line for the current profile (`LineTasks::Task`): its
/// stored key and whether it is met. A class of its own rather than nested
/// in `LineTasks` so that `GameEvents.OnTaskDone` can name it without the
/// bus-line folder.
class LineTask {
public:
    /// Reads whether the task of `lineName` and `type` is done for the
    /// current profile.
    LineTask(const std::string& lineName, LineTaskType type);

    std::string key;
    bool isDone = false;
    LineTaskType taskType = LineTaskType::TIME;

    /// Marks the task met: stores its key with the value 1 and raises
    /// `OnTaskDone`. Nothing when it was done already.
    void Done();
};
