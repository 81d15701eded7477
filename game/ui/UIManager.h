#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/render/Renderer.h"
#include "game/core/Singleton.h"
#include "game/ui/LayerBase.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class RawImage;
}

namespace game {

// The panel manager: finds every panel at start and hands them out by type,
// keeps the shared currency icons and colours and the few atlases several
// screens share, loads remote pictures with a cache, relays GameData's
// value changes (chips, money, sound, life) to the panels' value-change
// signals and watches the app going to the background and back.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* str_spr_num_atlas_name = "spr_num";
    // Seconds in the background after which the session counts as lost.
    static constexpr std::int64_t kConnectionLostSeconds = 1800;

    // Local timestamp of the last pause (0: none recorded).
    std::int64_t appPauseTime = 0;
    // Indexed by CurrencyType (chips, money, slots, card).
    std::vector<SpriteRef> currency_icon_sprites;
    std::vector<SpriteRef> currency_Big_Icon_sprites;
    std::vector<engine::Color> currency_color;
    std::vector<engine::Color> currency_color_hindi;
    // The root canvases whose direct children are the panels; empty = the UI root's canvases.
    std::vector<engine::GameObject*> objs_canvas;

    // The displays' value-change signals, relayed from GameData's: (old, new)
    // chips, (old, new) money, sound on, (old, new) life.
    engine::Signal<int, int> m_goldChangeCallBack;
    engine::Signal<float, float> m_moneyChangeCallBack;
    engine::Signal<bool> m_soundChangeCallBack;
    engine::Signal<int, int> m_hpChangeCallBack;

    // ---- outside services (injectable for tests) ----
    // Fetches a URL; done gets the body, or nothing on any failure.
    using PictureFetcher =
        std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)>;
    // Turns a stored picture file into an image id (0 = not a picture).
    using PictureLoader = std::function<engine::ImageId(const std::filesystem::path& file)>;
    PictureFetcher pictureFetcher;
    PictureLoader pictureLoader;
    // The folder downloaded pictures are stored in; empty = "url_pictures" in the data folder.
    std::filesystem::path pictureDir;
    // Interstitial pacing: set by the slots manager while it exists.
    std::function<void()> markOfflineAD;
    // A localized picture for a name in the current language (from the language folders); empty = none.
    std::function<std::optional<SpriteRef>(const std::string& name)> localizedSprite;

    UIManager();

    // ---- panels ----
    template <class T>
    T* GetSubPanel() {
        const std::string key = TypeNameOf<T>();
        if (auto it = dicSubPanels.find(key); it != dicSubPanels.end()) {
            if (auto* typed = dynamic_cast<T*>(it->second.Get())) {
                return typed;
            }
            dicSubPanels.erase(it);
        }
        for (const auto& panel : listBasePanels) {
            if (auto* typed = dynamic_cast<T*>(panel.Get())) {
                dicSubPanels[key] = panel;
                return typed;
            }
        }
        return nullptr;
    }
    // The panel of type T of the running manager; nothing (and an error line)
    // without a manager or such a panel. The features' screen hooks use it.
    template <class T>
    static T* FindPanel() {
        auto* manager = Instance();
        T* panel = manager ? manager->GetSubPanel<T>() : nullptr;
        if (!panel) {
            LogMissingPanel(TypeNameOf<T>());
        }
        return panel;
    }
    const std::vector<engine::Handle<LayerBase>>& ListBasePanels() const { return listBasePanels; }
    // Closes every open panel, in the order they were found.
    void CloseAllUI();
    // Finds and initialises the panels of the root canvases (the start does it).
    void FindPanels();

    // ---- currency visuals (an index outside the list gives its first entry) ----
    SpriteRef GetCurrencyIcon(int type) const;
    SpriteRef GetCurrencyIcon_big(int type) const;
    engine::Color GetCurrencyColor(int type, bool ishindi) const;

    // ---- shared atlases ----
    // Whether assets/art/<atlas> exists; asked once per atlas. The features'
    // own atlases (game/games/<game>/<Game>Art) go through it.
    bool AtlasExists(const std::string& atlas);
    // A digit 0..9 of the shared number atlas; nothing for any other number.
    std::optional<SpriteRef> GetNumberSpr(int num);

    // ---- remote pictures ----
    // Shows default_tex (a picture file, when given) and then the picture of url.
    void SetURLTexture(engine::ui::RawImage* rawImage, const std::string& url,
                       const std::string& default_tex);
    // Starts loading url into the cache without showing it anywhere.
    void CacheURLTexture(const std::string& url);
    // The cached picture of a URL, 0 while absent or still downloading.
    engine::ImageId CachedPicture(const std::string& url) const;
    bool IsDownloading(const std::string& url) const;

    // ---- value-change callbacks ----
    // A panel passes its own handle as the owner, so its slot leaves with it.
    using PanelHandle = engine::Handle<engine::Component>;
    engine::Connection RegisterChipsRefresh(std::function<void(int oldChips, int newChips)> action,
                                            PanelHandle owner = {}) {
        return m_goldChangeCallBack.Connect(std::move(action), owner);
    }
    engine::Connection RegisterMoneyRefresh(std::function<void(float oldMoney, float newMoney)> action,
                                            PanelHandle owner = {}) {
        return m_moneyChangeCallBack.Connect(std::move(action), owner);
    }
    engine::Connection RegisterSoundRefresh(std::function<void(bool on)> action, PanelHandle owner = {}) {
        return m_soundChangeCallBack.Connect(std::move(action), owner);
    }
    engine::Connection RegisterHPRefresh(std::function<void(int oldLife, int newLife)> action,
                                         PanelHandle owner = {}) {
        return m_hpChangeCallBack.Connect(std::move(action), owner);
    }
    void RefreshChipsValue(int oldChips, int newChips) { m_goldChangeCallBack.Emit(oldChips, newChips); }
    void RefreshMoneyValue(float oldMoney, float newMoney) { m_moneyChangeCallBack.Emit(oldMoney, newMoney); }
    void RefreshSoundValue(bool on) { m_soundChangeCallBack.Emit(on); }
    void RefreshHPValue(int oldLife, int newLife) { m_hpChangeCallBack.Emit(oldLife, newLife); }

    std::string LoadedSceneName() const;

    // The engine's pause event: true going to the background, false coming back.
    void OnApplicationPause(bool paused);

    void Start() override;

protected:
    void OnSingletonAwake() override;

private:
    static void LogMissingPanel(const std::string& type);
    void RelayGameDataSignals();
    void ListenToPause();
    std::filesystem::path PictureFolder() const;
    void StartDownload(const std::string& key, const std::string& url);
    void DownloadFinished(const std::string& key, const std::optional<std::string>& body);
    void OpenConnectionLost();
    void MarkOfflineAdWhenDue(std::int64_t now);

    std::vector<engine::Handle<LayerBase>> listBasePanels;
    std::map<std::string, engine::Handle<LayerBase>> dicSubPanels;
    std::map<std::string, bool> knownAtlases;
    // URL key -> picture; 0 marks a download in progress.
    std::map<std::string, engine::ImageId> dic_cache_textures;
    std::map<std::string, std::vector<engine::Handle<engine::ui::RawImage>>> dic_images;
};

}  // namespace game
