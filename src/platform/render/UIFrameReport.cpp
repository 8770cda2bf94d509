/*
 * Builds an object's path by prepending each parent's name up to the root; null gives an empty
 * string.
 */
#include "platform/render/UIFrameReport.h"

#include "platform/runtime/GameObject.h"

std::string UIFrameReport::PathOf(const GameObject* object) {
    if (!object) return {};
    std::string path = object->name;
    for (const Transform* t = object->transform().Parent(); t; t = t->Parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}
