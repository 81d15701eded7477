/*
 * Maps kind names to readers in a single map that fills itself with the built-in kinds on first
 * use.
 */
#include "engine/ui/WidgetRegistry.h"

#include <map>

namespace engine::ui {
namespace {

std::map<std::string, WidgetRegistry::Reader, std::less<>>& Readers() {
    static std::map<std::string, WidgetRegistry::Reader, std::less<>> readers;
    static bool builtins = false;
    if (!builtins) {
        // Set before the call, because registering a kind comes back into this function and would
        // otherwise recurse without end.
        builtins = true;
        RegisterBuiltinWidgets();
    }
    return readers;
}

}  // namespace

void WidgetRegistry::Register(std::string kind, Reader reader) { Readers()[std::move(kind)] = std::move(reader); }

void WidgetRegistry::Unregister(std::string_view kind) {
    if (auto it = Readers().find(kind); it != Readers().end()) {
        Readers().erase(it);
    }
}

const WidgetRegistry::Reader* WidgetRegistry::Find(std::string_view kind) {
    auto it = Readers().find(kind);
    // The pointer stays valid until that kind is unregistered, since map entries do not move.
    return it == Readers().end() ? nullptr : &it->second;
}

std::vector<std::string> WidgetRegistry::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [kind, reader] : Readers()) {
        kinds.push_back(kind);
    }
    return kinds;
}

}  // namespace engine::ui
