#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/tween/Curve.h"

namespace engine::ui {

// Kept on the root of every loaded layout: where it came from, the data it
// carries for the game, and every error of loading and binding it.
class LayoutInfo : public Component {
public:
    const std::string& File() const { return file_; }
    // The free-form "panel" object (layer type, close type...), null when absent.
    const nlohmann::json& Panel() const { return panel_; }
    // The named keyframed curves of the "curves" object.
    const Curve* FindCurve(std::string_view name) const;
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Ok() const { return errors_.empty(); }
    // Records (and logs) one more error about this layout.
    void AddError(std::string message);

    // Filled by the loader.
    void SetFile(std::string file) { file_ = std::move(file); }
    void SetPanel(nlohmann::json panel) { panel_ = std::move(panel); }
    void AddCurve(std::string name, Curve curve) { curves_[std::move(name)] = std::move(curve); }
    void CopySettings(const LayoutInfo& other) {
        file_ = other.file_;
        panel_ = other.panel_;
        curves_ = other.curves_;
        errors_ = other.errors_;
    }

private:
    std::string file_;
    nlohmann::json panel_;
    std::map<std::string, Curve, std::less<>> curves_;
    std::vector<std::string> errors_;
};

struct LoadedLayout {
    // The new tree (last child of the parent), or nullptr when the file could
    // not be read or parsed at all.
    GameObject* root = nullptr;
    std::vector<std::string> errors;
    bool Ok() const { return root && errors.empty(); }
    LayoutInfo* Info() const { return root ? root->GetComponent<LayoutInfo>() : nullptr; }
};

// Builds widget trees from layout files (assets/ui/<panel>.json):
//
//   { "panel": {...}, "curves": {"name": [[t, v], ...]},
//     "root": { "name": "shop", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
//               "widgets": [{"kind": "Image", "sprite": "bg"}],
//               "children": [ ...nodes... ] } }
//
// A node: name (required), active, anchorMin, anchorMax, pivot, pos, size,
// offsetMin, offsetMax, stretch, scale, rotation, layer, widgets, children.
// What cannot be read is reported with the file and the JSON path, and left
// out; the rest of the tree is still built. Every error is also logged. The
// tree is put together detached, so its components awake once, complete.
class LayoutLoader {
public:
    // A relative path is taken from the assets folder.
    static LoadedLayout Load(const std::filesystem::path& path, GameObject& parent);
    // The same from text already in memory; `file` names it in errors.
    static LoadedLayout LoadText(std::string_view text, const std::string& file, GameObject& parent);

    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);
};

// Binding a panel's fields to its loaded tree. A missing object or component
// is recorded on the layout (naming the file and the path) and logged; the
// caller gets nullptr and checks LayoutOk(root) once after binding.
GameObject* BindObject(GameObject& root, std::string_view path);
void ReportBindError(GameObject& root, std::string_view path, const std::type_info& type);

template <class T>
T* Bind(GameObject& root, std::string_view path) {
    GameObject* object = BindObject(root, path);
    if (!object) {
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (!component) {
        ReportBindError(root, path, typeid(T));
    }
    return component;
}

// True when the layout of root (or of its nearest loaded ancestor) had no load
// or bind error; false also for a tree that was not loaded from a file.
bool LayoutOk(const GameObject& root);
std::vector<std::string> LayoutErrors(const GameObject& root);

}  // namespace engine::ui
