#include "busline/LineTask.h"

#include "busline/LineTasks.h"
#include "hubs/GameEvents.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"

// Members initialise in declaration order, so key must stay declared before isDone, which looks it
// up.
LineTask::LineTask(const std::string& lineName, LineTaskType type)
    : key(LineTasks::KeyFor(ProfileInPlay::Number(), lineName, type)),
      isDone(OrvPlayerPrefs::HasKey(key)),
      taskType(type) {}

void LineTask::Done() {
    if (isDone) return;
    // Set before the event is raised, so listeners already see the task as met.
    isDone = true;
    OrvPlayerPrefs::SetInt(key, 1);
    if (GameEvents* events = GameEvents::GetInstance()) events->TaskDone(this);
}
