/*
 * Builds a level's course from its prefab path and keeps the shared list of obstacles that a
 * restart puts back. Obstacles add and remove themselves, and the list tolerates entries whose
 * object has gone.
 */
#include "core/Levels.h"

#include <algorithm>

#include "core/Obstacle.h"
#include "core/SingleLevel.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"

std::string Levels::CoursePath(const SingleLevel& lvl) {
    // With the default prefix, level 3 gives "Levels/Level_3".
    return levelResourcesPatch + "_" + std::to_string(lvl.number);
}

GameObject* Levels::LoadLevel(const SingleLevel& lvl) {
    const std::string path = CoursePath(lvl);
    if (!Resources::HasPrefab(path)) {
        Debug::LogError("the course of level " + std::to_string(lvl.number) + " (" + path +
                        ") is not known");
        return nullptr;
    }
    return Resources::Instantiate(path);
}

void Levels::addObstalce(Obstacle* ob) {
    if (!ob) return;
    // Dead entries are swept on each add, so the list does not grow from course to course. The
    // obstacle itself is not checked for duplicates.
    std::erase_if(obstacles, [](const ObjectPtr<Obstacle>& known) { return !known; });
    obstacles.emplace_back(ob);
}

void Levels::removeObstacle(Obstacle* ob) {
    std::erase_if(obstacles,
                  [ob](const ObjectPtr<Obstacle>& known) { return !known || known.Get() == ob; });
}

void Levels::restart() {
    for (const ObjectPtr<Obstacle>& obstacle : obstacles) {
        if (Obstacle* live = obstacle.Get()) live->Restart();
    }
}

bool Levels::InScene() {
    return GameObject::Find(kObjectName) != nullptr;
}

void Levels::Reset() {
    obstacles.clear();
    levelCheckCheckpoints = 0;
    levelResourcesPatch = "Levels/Level";
}
