#pragma once
#include <cstddef>
#include <vector>

class Camera;
class LensFlare;
class Light;
class Renderer;
class VectorLine;

/// The drawable things that are currently enabled, so a frame need not walk
/// the scene tree. Components add themselves when enabled and leave when
/// disabled; order is not kept (the frame sorts what it draws).
template <class T>
class RegistryList {
public:
    void Add(T* item, std::size_t& slot) {
        slot = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item, std::size_t& slot) {
        if (slot >= items_.size() || items_[slot] != item) return;
        items_[slot] = items_.back();
        SlotOf(items_[slot]) = slot;
        items_.pop_back();
        slot = static_cast<std::size_t>(-1);
    }
    const std::vector<T*>& Items() const { return items_; }

private:
    static std::size_t& SlotOf(T* item);
    std::vector<T*> items_;
};

template <>
std::size_t& RegistryList<Renderer>::SlotOf(Renderer* item);
template <>
std::size_t& RegistryList<Camera>::SlotOf(Camera* item);
template <>
std::size_t& RegistryList<Light>::SlotOf(Light* item);
template <>
std::size_t& RegistryList<LensFlare>::SlotOf(LensFlare* item);
template <>
std::size_t& RegistryList<VectorLine>::SlotOf(VectorLine* item);

struct RenderRegistry {
    RegistryList<Renderer> renderers;
    RegistryList<Camera> cameras;
    RegistryList<Light> lights;
    RegistryList<LensFlare> flares;
    RegistryList<VectorLine> vectorLines;

    static RenderRegistry& Get();
};
