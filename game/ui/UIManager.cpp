/*
 * Sets the game's interface going and then serves it: at start it collects and initialises the
 * panels and opens the loading one, and from then on it relays value changes, answers icon and
 * colour lookups, and reacts to pause and resume. A remote picture request goes through two maps
 * sharing one key, one for the picture's state and one for the images waiting on it. StartDownload
 * passes the fetch to the replaceable fetcher, and DownloadFinished stores the body, loads it and
 * hands the picture to the waiting images. Panels, images and the manager itself are held by
 * handle, because each may be gone when a callback arrives.
 */
#include "game/ui/UIManager.h"

#include <system_error>

#include "base/FileUtil.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiServices.h"
#include "game/ads/InterstitialAdAsset.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameTool.h"
#include "game/core/GameToolTime.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/server/APIManager.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"

namespace game {
namespace {

constexpr double kPictureTimeoutSeconds = 30;

// May return a reference to `fallback`, which at the call sites is a temporary. That works because
// those callers return by value and so copy the entry before the temporary ends. With four
// entries, index 2 gives the third, while -1 and 4 both give the first.
template <class T>
const T& EntryOrFirst(const std::vector<T>& list, int index, const T& fallback) {
    if (list.empty()) {
        return fallback;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return list.front();
    }
    return list[static_cast<std::size_t>(index)];
}

void FetchOverHttp(const std::string& url, std::function<void(std::optional<std::string>)> done) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeoutSeconds = kPictureTimeoutSeconds;
    engine::Http::Shared().Send(std::move(request),
                                [done = std::move(done)](const engine::HttpResponse& response) {
                                    // A successful response with an empty body is reported like a
                                    // failed one, so the receiver has a single failure case to
                                    // handle.
                                    if (response.Succeeded() && !response.body.empty()) {
                                        done(response.body);
                                    } else {
                                        done(std::nullopt);
                                    }
                                });
}

bool IsWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Without a current renderer the result is 0, which DownloadFinished treats as a failed load, so
// the URL can be requested again later.
engine::ImageId LoadWithRenderer(const std::filesystem::path& file) {
    auto* renderer = engine::ui::CurrentRenderer();
    return renderer ? renderer->LoadImageFile(file.string()) : 0;
}

}  // namespace

UIManager::UIManager() {
    // Chips, money, slot spins and cash cards, in CurrencyType order.
    currency_icon_sprites = {{"common", "icon_chips"},
                             {"common", "icon_money"},
                             {"common", "icon_slots"},
                             {"common", "icon_card"}};
    // Same order as the small icons and the colours, since one type index is used for all of these
    // lists; a new currency needs an entry in each.
    currency_Big_Icon_sprites = {{"common", "icon_chips_big"},
                                 {"common", "icon_money_big"},
                                 {"common", "icon_slots_big"},
                                 {"common", "icon_card_big"}};
    const engine::Color chips{1.0f, 0.82f, 0.2f, 1};
    const engine::Color money{0.42f, 0.9f, 0.35f, 1};
    const engine::Color slots{1.0f, 0.55f, 0.25f, 1};
    const engine::Color card{0.35f, 0.78f, 1.0f, 1};
    currency_color = {chips, money, slots, card};
    // A separate copy, so either list can be changed later without affecting the other.
    currency_color_hindi = currency_color;
    pictureFetcher = FetchOverHttp;
    pictureLoader = LoadWithRenderer;
}

void UIManager::LogMissingPanel(const std::string& type) { Debuger::LogError(">>>>>no " + type + " in the scene"); }

void UIManager::OnSingletonAwake() {
    RelayGameDataSignals();
    ListenToPause();
}

void UIManager::RelayGameDataSignals() {
    // Tied to this manager: a later manager connects its own, and nothing reaches a destroyed one.
    auto& signals = GameData::Signals();
    auto self = GetHandle();
    signals.chipsChanged.Connect([this](int oldChips, int newChips) { RefreshChipsValue(oldChips, newChips); },
                                 self);
    signals.moneyChanged.Connect(
        [this](float oldMoney, float newMoney) { RefreshMoneyValue(oldMoney, newMoney); }, self);
    signals.soundChanged.Connect([this](bool on) { RefreshSoundValue(on); }, self);
    signals.lifeChanged.Connect([this](int oldLife, int newLife) { RefreshHPValue(oldLife, newLife); }, self);
}

void UIManager::ListenToPause() {
    if (auto* engine = engine::Engine::Current()) {
        engine->PauseChanged().Connect([this](bool paused) { OnApplicationPause(paused); }, GetHandle());
    }
}

void UIManager::Start() {
    GameData::FirstLaunchOrPassDay();
    if (auto* engine = engine::Engine::Current()) {
        engine->SetTargetFrameRate(60);
    }
    engine::Screen::Shared().settings.sleepTimeout = engine::SleepTimeout::NeverSleep;
    // Gives the time a valid starting value, so a resume that arrives before any pause is measured
    // from the start and not from 0.
    appPauseTime = GameTool::GetTimestamp();
    // Has to come before the loading panel is requested: GetSubPanel searches only the list filled
    // here.
    FindPanels();
    if (auto* loading = GetSubPanel<LoadingUI>()) {
        loading->OpenUI();
    } else {
        Debuger::LogError(">>>>>UIManager: no loading panel in the scene");
    }
}

void UIManager::FindPanels() {
    // Both containers are emptied together so that a repeated call leaves no old lookups behind.
    // Such a call also runs Init again on every panel it finds.
    listBasePanels.clear();
    dicSubPanels.clear();
    // Works on a local copy, so canvases taken from the UI root are not written to objs_canvas and
    // a later call asks the root afresh.
    std::vector<engine::GameObject*> canvases = objs_canvas;
    if (canvases.empty()) {
        if (auto* root = engine::ui::UiRoot::Current()) {
            canvases = root->Canvases();
        }
    }
    for (auto* canvas : canvases) {
        if (!canvas) {
            continue;
        }
        // Init may reorder siblings; walk a copy of the child list.
        std::vector<engine::GameObject*> children;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            children.push_back(&canvas->Child(i));
        }
        for (auto* child : children) {
            if (auto* panel = child->GetComponent<LayerBase>()) {
                // Init runs before the panel joins the list, so a GetSubPanel call made inside it
                // can find only panels initialised earlier.
                panel->Init();
                listBasePanels.push_back(panel->GetHandle<LayerBase>());
            }
        }
    }
}

void UIManager::CloseAllUI() {
    // Iterates over a copy so that a change to the list during CloseUI cannot invalidate the loop;
    // the handle check skips panels destroyed along the way.
    auto panels = listBasePanels;
    for (const auto& handle : panels) {
        if (auto* panel = handle.Get(); panel && panel->IsOpen()) {
            panel->CloseUI();
        }
    }
}

SpriteRef UIManager::GetCurrencyIcon(int type) const {
    return EntryOrFirst(currency_icon_sprites, type, SpriteRef{});
}

SpriteRef UIManager::GetCurrencyIcon_big(int type) const {
    return EntryOrFirst(currency_Big_Icon_sprites, type, SpriteRef{});
}

engine::Color UIManager::GetCurrencyColor(int type, bool ishindi) const {
    return EntryOrFirst(ishindi ? currency_color_hindi : currency_color, type, engine::Color{1, 1, 1, 1});
}

bool UIManager::AtlasExists(const std::string& atlas) {
    auto it = knownAtlases.find(atlas);
    if (it == knownAtlases.end()) {
        std::error_code ec;
        // A negative answer is remembered too, so a folder created after the first question stays
        // unseen by this manager. With the error code, a failed lookup counts as absent and does
        // not throw.
        bool exists =
            std::filesystem::is_directory(engine::ui::LayoutLoader::AssetsDir() / "art" / atlas, ec);
        it = knownAtlases.emplace(atlas, exists).first;
    }
    return it->second;
}

std::optional<SpriteRef> UIManager::GetNumberSpr(int num) {
    if (num < 0 || num > 9) {
        return std::nullopt;
    }
    // For example, 7 gives the sprite "7" in the "spr_num" atlas, while 10 gives nothing; a longer
    // number has to be split into digits by the caller.
    return SpriteRef{str_spr_num_atlas_name, std::to_string(num)};
}

// ---- remote pictures ----

void UIManager::SetURLTexture(engine::ui::RawImage* rawImage, const std::string& url,
                              const std::string& default_tex) {
    if (!rawImage) {
        return;
    }
    // Set before the cache is consulted, so the default shows during a download and remains if it
    // fails, while a cached picture replaces it at once.
    if (!default_tex.empty()) {
        rawImage->SetPath(default_tex);
    }
    const std::string key = GameTool::EncryptString(url);
    auto handle = rawImage->GetHandle<engine::ui::RawImage>();
    auto cached = dic_cache_textures.find(key);
    if (cached == dic_cache_textures.end()) {
        // The 0 mark and the waiter must both be in place before StartDownload, which can finish
        // within the call, as it does for a refused address. Set afterwards, the mark would make
        // the URL look as if it were downloading forever.
        dic_cache_textures[key] = 0;
        auto& waiters = dic_images[key];
        waiters.clear();
        waiters.push_back(handle);
        StartDownload(key, url);
    } else if (cached->second != 0) {
        rawImage->SetImage(cached->second);
    } else {
        auto& waiters = dic_images[key];
        // An image that asks again for a URL still in progress is not queued twice.
        for (const auto& waiter : waiters) {
            if (waiter == handle && waiter) {
                return;
            }
        }
        waiters.push_back(handle);
    }
}

void UIManager::CacheURLTexture(const std::string& url) {
    const std::string key = GameTool::EncryptString(url);
    if (dic_cache_textures.contains(key)) {
        return;
    }
    // Marks the download without a waiter. If SetURLTexture asks for the same URL meanwhile, it
    // finds the 0 and joins the queue, so no second fetch starts.
    dic_cache_textures[key] = 0;
    dic_images.erase(key);
    StartDownload(key, url);
}

engine::ImageId UIManager::CachedPicture(const std::string& url) const {
    auto it = dic_cache_textures.find(GameTool::EncryptString(url));
    return it == dic_cache_textures.end() ? 0 : it->second;
}

bool UIManager::IsDownloading(const std::string& url) const {
    auto it = dic_cache_textures.find(GameTool::EncryptString(url));
    // Tells apart the two cases for which CachedPicture returns 0: no entry at all, and an entry
    // still in progress.
    return it != dic_cache_textures.end() && it->second == 0;
}

std::filesystem::path UIManager::PictureFolder() const {
    if (!pictureDir.empty()) {
        return pictureDir;
    }
    const auto& data = engine::Prefs::Shared().DataDir();
    if (!data.empty()) {
        return data / "url_pictures";
    }
    std::error_code ec;
    // Last resort, when neither an explicit folder nor a data folder is set.
    return std::filesystem::temp_directory_path(ec) / "reelhouse_url_pictures";
}

void UIManager::StartDownload(const std::string& key, const std::string& url) {
    // Pictures come from the web only: a server-given file:// or other scheme never reaches the fetcher.
    if (!IsWebUrl(url)) {
        Debuger::LogError(">>>>>picture address is not http(s), not loaded: " + key);
        DownloadFinished(key, std::nullopt);
        return;
    }
    if (!pictureFetcher) {
        DownloadFinished(key, std::nullopt);
        return;
    }
    // The answer may come after the manager is destroyed; the handle then yields null and the body
    // is dropped.
    auto self = GetHandle<UIManager>();
    pictureFetcher(url, [self, key](std::optional<std::string> body) {
        if (auto* manager = self.Get()) {
            manager->DownloadFinished(key, body);
        }
    });
}

// Ends every download, successful or not. An entry goes from absent to 0 (in progress) and then
// either to a picture id or back to absent.
void UIManager::DownloadFinished(const std::string& key, const std::optional<std::string>& body) {
    engine::ImageId picture = 0;
    if (body && !body->empty()) {
        // The file is named by the URL's digest, so no part of the URL reaches the path.
        // Owner-only, like everything in the player's data folder.
        auto folder = PictureFolder();
        auto file = folder / key;
        // The loader reads from a path, so the body must be completely written first; if the
        // folder or the write fails, loading is skipped and the picture stays 0.
        bool stored = base::MakeOwnerOnlyFolder(folder) && base::WriteFileAtomically(file, *body, 0600);
        if (stored && pictureLoader) {
            picture = pictureLoader(file);
        }
        if (picture == 0) {
            Debuger::LogError(">>>>>the picture " + key + " could not be stored or read");
        }
    }
    // The queue is taken out before the outcome is known, so it is cleared on failure as well. The
    // index operator adds an empty entry when nobody waited, and the erase removes it again.
    auto waiters = std::move(dic_images[key]);
    dic_images.erase(key);
    if (picture == 0) {
        // A later request for the same URL tries again.
        dic_cache_textures.erase(key);
        return;
    }
    for (const auto& waiter : waiters) {
        // Images destroyed during the download are skipped.
        if (auto* image = waiter.Get()) {
            image->SetImage(picture);
        }
    }
    dic_cache_textures[key] = picture;
}

std::string UIManager::LoadedSceneName() const {
    auto* engine = engine::Engine::Current();
    return engine ? engine->SceneName() : std::string();
}

// ---- background and foreground ----

void UIManager::OnApplicationPause(bool paused) {
    auto* api = APIManager::Instance();
    const std::int64_t now = GameTool::GetTimestamp();
    if (paused) {
        Debuger::Log(">>>>>程序进入后台~");
        if (api) {
            api->AppLeave();
        }
        // Start of the absence, against which the next resume is measured.
        appPauseTime = now;
        return;
    }
    Debuger::Log(">>>>>程序回到前台~");
    if (api) {
        api->AppEnter();
    }
    if (appPauseTime <= 0) {
        return;
    }
    Debuger::Log(">>>>>在后台停留时间：" + std::to_string(now - appPauseTime));
    // The limit is inclusive: with a pause at 1000, a return at 2800 opens the dialog and one at
    // 2799 does not.
    if (now >= appPauseTime + kConnectionLostSeconds) {
        appPauseTime = now;
        Debuger::Log(">>>>>后台超过30分钟，提示用户重连");
        OpenConnectionLost();
    }
    MarkOfflineAdWhenDue(now);
}

void UIManager::OpenConnectionLost() {
    if (auto* dialog = GetSubPanel<DialogUI>()) {
        dialog->OpenConnectLost();
    } else {
        Debuger::LogError(">>>>>UIManager: no dialog panel for the connection-lost dialog");
    }
}

void UIManager::MarkOfflineAdWhenDue(std::int64_t now) {
    auto* config = ConfigManager::Instance();
    // The hook is empty unless something has set it, and calling an empty std::function would
    // throw.
    if (!config || !markOfflineAD) {
        return;
    }
    // The table value is in minutes and timestamps are in seconds, so 5 becomes 300; the 64-bit
    // type keeps the product from overflowing.
    const std::int64_t minutes = config->Table<InterstitialAdAsset>().online_minutes;
    if (now >= appPauseTime + minutes * 60) {
        markOfflineAD();
    }
}

}  // namespace game
