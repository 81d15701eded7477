#pragma once

#include <utility>

#include "engine/Connection.h"

namespace engine {

// Owns one connection and disconnects it when destroyed or given another one.
// Move-only. A member of the listener, it makes the slot leave with the
// listener, whatever the signal's life:
//     ScopedConnection clicks_ = button.OnClick().Connect([this] { Count(); });
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Implicit, so that a Connect result can be stored directly.
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
    ~ScopedConnection() { connection_.Disconnect(); }

    ScopedConnection(ScopedConnection&& other) noexcept : connection_(other.Release()) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = other.Release();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }
    // Stops owning the connection without disconnecting it.
    Connection Release() { return std::exchange(connection_, Connection{}); }

private:
    Connection connection_;
};

}  // namespace engine
