#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

/// A multicast event: an ordered list of handlers.
///
/// - `Add` appends a handler, so handlers run in the order they subscribed;
///   the same handler added twice runs twice.
/// - `Remove(object, method)` takes out the most recently added occurrence of
///   that same (object, member function) pair; removing one that is absent
///   does nothing.
/// - `Invoke` calls a snapshot of the list: handlers added or removed while it
///   runs take effect at the next raise.
///
/// Free handlers (lambdas) are added with `AddListener`, which returns a token
/// for `RemoveListener`.
template <class... Args>
class Event {
public:
    using ListenerToken = std::uint64_t;

    template <class T, class Method>
    void Add(T* object, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>);
        Handler handler;
        handler.object = object;
        handler.key = MethodKey::Of(method);
        handler.call = [object, method](Args... args) { (object->*method)(args...); };
        Mutable().push_back(std::move(handler));
    }

    template <class T, class Method>
    void Remove(T* object, Method method) {
        const MethodKey key = MethodKey::Of(method);
        const auto& list = *handlers_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].object == object && list[i].key == key) {
                auto& writable = Mutable();
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    ListenerToken AddListener(std::function<void(Args...)> call) {
        Handler handler;
        handler.token = ++lastToken_;
        handler.call = std::move(call);
        Mutable().push_back(std::move(handler));
        return handler.token;
    }

    void RemoveListener(ListenerToken token) {
        const auto& list = *handlers_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].token == token) {
                auto& writable = Mutable();
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    bool HasHandlers() const { return !handlers_->empty(); }
    std::size_t HandlerCount() const { return handlers_->size(); }
    void Clear() { handlers_ = std::make_shared<std::vector<Handler>>(); }

    /// Calls every handler of the list as it stands now, in subscription order.
    void Invoke(Args... args) const {
        if (handlers_->empty()) return;
        // Holding the list keeps this snapshot alive if a handler changes the
        // event: the change copies the list instead of editing this one.
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        for (const Handler& handler : *snapshot)
            handler.call(args...);
    }

private:
    /// Identity of a member function pointer: its bytes and type.
    struct MethodKey {
        const std::type_info* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};

        template <class Method>
        static MethodKey Of(Method method) {
            static_assert(sizeof(Method) <= sizeof(bytes));
            MethodKey key;
            key.type = &typeid(Method);
            std::memcpy(key.bytes, &method, sizeof(Method));
            return key;
        }
        bool operator==(const MethodKey& other) const {
            return type && other.type && *type == *other.type &&
                   std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
        }
    };

    struct Handler {
        const void* object = nullptr;
        MethodKey key;
        ListenerToken token = 0;
        std::function<void(Args...)> call;
    };

    /// Copy-on-write: the list is shared with any raise in progress.
    std::vector<Handler>& Mutable() {
        if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        }
        return *handlers_;
    }

    // Shared only between the event and the snapshots of raises in progress.
    std::shared_ptr<std::vector<Handler>> handlers_ = std::make_shared<std::vector<Handler>>();
    ListenerToken lastToken_ = 0;
};
