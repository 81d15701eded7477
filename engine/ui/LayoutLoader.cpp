/*
 * Turns JSON layout text into a tree of game objects and keeps the errors with its root. Load
 * reads a file and hands it to LoadText, which parses it and fills the tree inside Prefab::Build.
 * ReadTop takes the top-level data, ReadNode and ReadChildren recurse through the nodes, and one
 * BuildState gathers errors and links along the way. Links are resolved once the nodes have been
 * read. Later binding calls add their failures to the nearest LayoutInfo up the tree.
 */
#include "engine/ui/LayoutLoader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/WidgetRegistry.h"

#ifndef REELHOUSE_ASSETS_DIR
// Used when the build does not define the folder; SetAssetsDir can replace either value at run
// time.
#define REELHOUSE_ASSETS_DIR "assets"
#endif

namespace engine::ui {
namespace {

std::filesystem::path& AssetsDirValue() {
    static std::filesystem::path dir = REELHOUSE_ASSETS_DIR;
    return dir;
}

// Passed by reference through the whole recursion. Links are collected instead of followed at once
// because they may name a node that is read later.
struct BuildState {
    LoadErrors errors;
    std::vector<PropertyReader::Link> links;
};

// A bad entry is reported and skipped while its siblings are still read. Errors carry the JSON
// path, such as "/root/children/2/widgets/0".
void ReadWidgets(const nlohmann::json& widgets, const std::string& path, GameObject& object, BuildState& state) {
    if (!widgets.is_array()) {
        state.errors.Add(path, "expected a list of widgets");
        return;
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        std::string itemPath = path + "/" + std::to_string(i);
        const auto& widget = widgets[i];
        if (!widget.is_object() || !widget.contains("kind") || !widget["kind"].is_string()) {
            state.errors.Add(itemPath, "a widget needs a \"kind\"");
            continue;
        }
        std::string kind = widget["kind"].get<std::string>();
        const WidgetRegistry::Reader* reader = WidgetRegistry::Find(kind);
        if (!reader) {
            state.errors.Add(itemPath + "/kind", "unknown widget kind \"" + kind + "\"");
            continue;
        }
        PropertyReader properties(widget, itemPath, state.errors, state.links);
        properties.Skip("kind");
        (*reader)(object, properties);
        // Must follow the widget's reader, since only then is it known which keys were asked for.
        properties.ReportUnused();
    }
}

void ReadPlacement(PropertyReader& p, Transform& t) {
    if (auto v = p.Pair("anchorMin")) {
        t.anchorMin = *v;
    }
    if (auto v = p.Pair("anchorMax")) {
        t.anchorMax = *v;
    }
    if (auto v = p.Pair("pivot")) {
        t.pivot = *v;
    }
    // Comes before position, size and offsets so that values written explicitly in the file are
    // applied on top of the stretch.
    if (auto stretch = p.Bool("stretch"); stretch && *stretch) {
        t.Stretch();
    }
    if (auto v = p.Pair("pos")) {
        t.anchoredPosition = *v;
    }
    if (auto v = p.Pair("size")) {
        t.sizeDelta = *v;
    }
    if (auto v = p.Pair("offsetMin")) {
        t.SetOffsetMin(*v);
    }
    if (auto v = p.Pair("offsetMax")) {
        t.SetOffsetMax(*v);
    }
    if (auto v = p.Pair("scale", true)) {
        t.localScale = {v->x, v->y, 1};
    }
    if (auto rotation = p.Float("rotation")) {
        t.localRotationZ = *rotation;
    }
    if (auto layer = p.Int("layer")) {
        t.layer = *layer;
    }
}

// Declared ahead because ReadChildren and ReadNode call each other.
void ReadNode(const nlohmann::json& node, const std::string& path, GameObject& object, BuildState& state);

void ReadChildren(const nlohmann::json& children, const std::string& path, GameObject& object, BuildState& state) {
    if (!children.is_array()) {
        state.errors.Add(path, "expected a list of nodes");
        return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string itemPath = path + "/" + std::to_string(i);
        const auto& child = children[i];
        if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) {
            state.errors.Add(itemPath, "a node needs a \"name\"");
            // A child without a name is left out together with everything below it.
            continue;
        }
        ReadNode(child, itemPath, object.CreateChild(child["name"].get<std::string>()), state);
    }
}

void ReadNode(const nlohmann::json& node, const std::string& path, GameObject& object, BuildState& state) {
    PropertyReader p(node, path, state.errors, state.links);
    // The name was already used by the caller to create the object.
    p.Skip("name");
    ReadPlacement(p, object.Local());
    if (const auto* widgets = p.Raw("widgets")) {
        ReadWidgets(*widgets, path + "/widgets", object, state);
    }
    if (const auto* children = p.Raw("children")) {
        ReadChildren(*children, path + "/children", object, state);
    }
    // Activity last, so inactive objects still get their whole subtree.
    if (auto active = p.Bool("active")) {
        object.SetActive(*active);
    }
    p.ReportUnused();
}

void ResolveLinks(BuildState& state) {
    for (auto& link : state.links) {
        GameObject* from = link.from.Get();
        // A link whose source object is gone is dropped without an error.
        if (!from) {
            continue;
        }
        // Paths start at the object that holds the link, not at the layout's root; an empty path
        // or "." means that object itself.
        GameObject* target = link.path.empty() || link.path == "." ? from : from->FindPath(link.path);
        if (!target) {
            state.errors.Add(link.jsonPath, "no object at \"" + link.path + "\" under \"" + from->Name() + "\"");
            continue;
        }
        link.resolve(*target);
    }
}

void ReadTop(const nlohmann::json& document, GameObject& root, LayoutInfo& info, BuildState& state) {
    // The reader needs a list of links, but only raw values are taken from it here, so this one is
    // thrown away.
    std::vector<PropertyReader::Link> unused;
    PropertyReader top(document, "", state.errors, unused);
    if (const auto* panel = top.Raw("panel")) {
        info.SetPanel(*panel);
    }
    if (const auto* curves = top.Raw("curves")) {
        if (!curves->is_object()) {
            state.errors.Add("/curves", "expected an object of named curves");
        } else {
            for (const auto& item : curves->items()) {
                if (auto curve = Curve::FromJson(item.value())) {
                    info.AddCurve(item.key(), std::move(*curve));
                } else {
                    state.errors.Add("/curves/" + item.key(), "not a curve (a list of [time, value] keys)");
                }
            }
        }
    }
    const auto* node = top.Raw("root");
    // Runs after the last key has been asked for, or "root" would count as unused, and before the
    // return below, so unknown keys are reported even when the root is missing.
    top.ReportUnused();
    if (!node || !node->is_object()) {
        state.errors.Add("/root", "the layout needs a \"root\" node");
        return;
    }
    ReadNode(*node, "/root", root, state);
    ResolveLinks(state);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free and not
    // delete. If it fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The search starts at the object itself and climbs, so in nested layouts an error goes to the
// innermost one.
LayoutInfo* InfoOf(const GameObject& object) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (auto* info = node->GetComponent<LayoutInfo>()) {
            return info;
        }
    }
    return nullptr;
}

}  // namespace

const Curve* LayoutInfo::FindCurve(std::string_view name) const {
    // The map's transparent comparison lets the view be looked up without building a string.
    auto it = curves_.find(name);
    return it == curves_.end() ? nullptr : &it->second;
}

void LayoutInfo::AddError(std::string message) {
    // Logged before the move below, which leaves the message unspecified.
    Log::Error(">>>>>layout: " + message);
    errors_.push_back(std::move(message));
}

std::filesystem::path LayoutLoader::AssetsDir() { return AssetsDirValue(); }
void LayoutLoader::SetAssetsDir(std::filesystem::path dir) { AssetsDirValue() = std::move(dir); }

LoadedLayout LayoutLoader::Load(const std::filesystem::path& path, GameObject& parent) {
    std::filesystem::path file = path.is_relative() ? AssetsDir() / path : path;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LoadedLayout failed;
        // The parent is left untouched on this path; the null root tells the caller that nothing
        // was built.
        failed.errors.push_back(file.string() + ": the layout file cannot be read");
        Log::Error(">>>>>layout: " + failed.errors.back());
        return failed;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string(), parent);
}

LoadedLayout LayoutLoader::LoadText(std::string_view text, const std::string& file, GameObject& parent) {
    LoadedLayout result;
    // With exceptions turned off, bad input gives a discarded value, which the next check catches.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        result.errors.push_back(file + ": not a JSON object (the file does not parse)");
        Log::Error(">>>>>layout: " + result.errors.back());
        return result;
    }
    // The file's stem is the fallback name: "ui/shop.json" gives "shop" unless the root node has a
    // name of its own.
    std::string rootName = std::filesystem::path(file).stem().string();
    if (document.contains("root") && document["root"].is_object() && document["root"].contains("name") &&
        document["root"]["name"].is_string()) {
        rootName = document["root"]["name"].get<std::string>();
    }
    BuildState state{LoadErrors(file), {}};
    GameObject& root = Prefab::Build(
        [&](GameObject& built) {
            auto& info = built.AddComponent<LayoutInfo>();
            info.SetFile(file);
            ReadTop(document, built, info, state);
            // Copied only after ReadTop, so link errors are included; AddError also writes each
            // one to the log.
            for (const auto& error : state.errors.All()) {
                info.AddError(error);
            }
        },
        rootName, parent);
    result.root = &root;
    // A snapshot of the load errors. Binding errors found later reach only the LayoutInfo, so
    // after binding ask LayoutOk instead of the result's Ok().
    result.errors = state.errors.All();
    return result;
}

// An empty path gives the root itself. A miss is recorded on the nearest layout, or just logged if
// there is none, and returns null.
GameObject* BindObject(GameObject& root, std::string_view path) {
    GameObject* found = path.empty() ? &root : root.FindPath(path);
    if (!found) {
        std::string message = "no child \"" + std::string(path) + "\" under \"" + root.Name() + "\"";
        if (LayoutInfo* info = InfoOf(root)) {
            info->AddError(info->File() + ": " + message);
        } else {
            Log::Error(">>>>>layout: " + message);
        }
    }
    return found;
}

// Bind calls this when the object exists but lacks the component; a missing object was already
// reported by BindObject.
void ReportBindError(GameObject& root, std::string_view path, const std::type_info& type) {
    std::string message = "\"" + std::string(path) + "\" under \"" + root.Name() + "\" has no " + TypeName(type);
    if (LayoutInfo* info = InfoOf(root)) {
        info->AddError(info->File() + ": " + message);
    } else {
        Log::Error(">>>>>layout: " + message);
    }
}

bool LayoutOk(const GameObject& root) {
    LayoutInfo* info = InfoOf(root);
    return info && info->Ok();
}

std::vector<std::string> LayoutErrors(const GameObject& root) {
    LayoutInfo* info = InfoOf(root);
    // A tree without layout data gives one message instead of an empty list, which would read as
    // success and contradict LayoutOk.
    return info ? info->Errors() : std::vector<std::string>{"\"" + root.Name() + "\" was not loaded from a layout"};
}

}  // namespace engine::ui
