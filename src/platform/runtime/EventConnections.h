#pragma once
#include <functional>
#include <vector>

#include "platform/runtime/Event.h"

/// A component's subscriptions, made in OnEnable and dropped together in
/// OnDisable (or when this object goes away): each `Connect` adds the handler
/// and remembers how to remove that same occurrence.
class EventConnections {
public:
    EventConnections() = default;
    EventConnections(const EventConnections&) = delete;
    EventConnections& operator=(const EventConnections&) = delete;
    ~EventConnections() { DisconnectAll(); }

    template <class... Args, class T, class Method>
    void Connect(Event<Args...>& event, T* object, Method method) {
        event.Add(object, method);
        removers_.push_back([&event, object, method] { event.Remove(object, method); });
    }

    template <class... Args, class Fn>
    void Listen(Event<Args...>& event, Fn&& fn) {
        auto token = event.AddListener(std::forward<Fn>(fn));
        removers_.push_back([&event, token] { event.RemoveListener(token); });
    }

    /// Removes every subscription made through this object, newest first.
    void DisconnectAll() {
        while (!removers_.empty()) {
            auto remove = std::move(removers_.back());
            removers_.pop_back();
            remove();
        }
    }

    bool Empty() const { return removers_.empty(); }

private:
    std::vector<std::function<void()>> removers_;
};
