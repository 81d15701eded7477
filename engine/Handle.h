#pragma once

#include <memory>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is
// destroyed, so handles read as gone instead of dangling.
struct LifeToken {
    bool alive = true;
};

// A non-owning reference to an engine object (GameObject or Component) that
// reads as empty once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object, std::weak_ptr<LifeToken> token) : object_(object), token_(std::move(token)) {}

    template <class U>
    Handle(const Handle<U>& other) : object_(other.object_), token_(other.token_) {}

    T* Get() const {
        auto token = token_.lock();
        return token && token->alive ? object_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a handle that was never given an object (as opposed to one whose object died).
    bool IsEmpty() const { return object_ == nullptr; }
    // The object's life token, for what must watch an object without knowing its type (signal owners).
    const std::weak_ptr<LifeToken>& Life() const { return token_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.object_ == b.object_; }

private:
    template <class U>
    friend class Handle;
    T* object_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
