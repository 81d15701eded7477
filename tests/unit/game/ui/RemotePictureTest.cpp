/*
 * Follows a picture from its web address through download, storage on disk and loading to the
 * images that wait for it. The fixture replaces the manager's fetcher and loader, so nothing
 * touches the network: each fetch is counted and its completion callback is kept in pending. A
 * test ends a download by calling that callback with bytes, or with nullopt for a failure. The
 * stored file then goes to the loader, whose id lands in the images and the cache.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameUiTestSupport.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameTool.h"
#include "support/TempDir.h"

namespace {

class RemotePictures : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    RemotePictures() {
        // A subfolder of the temporary directory that is not created here, so the manager has to
        // make it when it stores a picture.
        folder = pictures.Path() / "pictures";
        manager->pictureDir = folder;
        manager->pictureFetcher = [this](const std::string& url, Done done) {
            ++fetches[url];
            pending.push_back(std::move(done));
        };
        manager->pictureLoader = [this](const std::filesystem::path& file) -> engine::ImageId {
            loadedFiles.push_back(file);
            // Any id other than 0 would do, since 0 is what CachedPicture returns when there is no
            // picture.
            return 42;
        };
    }

    engine::ui::RawImage& Image(const std::string& name) {
        return canvas->CreateChild(name).AddComponent<engine::ui::RawImage>();
    }

    using Done = std::function<void(std::optional<std::string>)>;
    testsupport::TempDir pictures;
    std::filesystem::path folder;
    std::map<std::string, int> fetches;
    std::vector<Done> pending;
    std::vector<std::filesystem::path> loadedFiles;
};

constexpr const char* kUrl = "https://pictures.example/prize.png";

TEST_F(RemotePictures, WaitersDuringTheDownloadAllGetThePictureAndLaterOnesTheCache) {
    auto& first = Image("first");
    auto& second = Image("second");
    auto& gone = Image("gone");
    manager->SetURLTexture(&first, kUrl, "");
    manager->SetURLTexture(&second, kUrl, "");
    // The same image asks twice and another is destroyed while waiting. Neither may start a second
    // fetch or disturb the delivery to the rest.
    manager->SetURLTexture(&second, kUrl, "");
    manager->SetURLTexture(&gone, kUrl, "");
    gone.Owner().Destroy();
    // Carries out the destruction now, so the image is really gone when the download ends.
    engine::GameObject::FlushDestroyed();
    EXPECT_TRUE(manager->IsDownloading(kUrl));
    ASSERT_EQ(pending.size(), 1u);

    pending.front()(std::string("picture bytes"));
    EXPECT_EQ(first.Image(), 42u);
    EXPECT_EQ(second.Image(), 42u);
    ASSERT_EQ(loadedFiles.size(), 1u);
    EXPECT_EQ(loadedFiles.front().filename().string(), game::GameTool::EncryptString(kUrl));
    EXPECT_EQ(loadedFiles.front().parent_path(), folder);
    EXPECT_EQ(std::filesystem::file_size(loadedFiles.front()), std::string("picture bytes").size());

    auto& third = Image("third");
    manager->SetURLTexture(&third, kUrl, "");
    // The picture is there as soon as the call returns, because it comes from the cache; the fetch
    // count stays at 1.
    EXPECT_EQ(third.Image(), 42u);
    EXPECT_EQ(fetches[kUrl], 1);
}

TEST_F(RemotePictures, StoredPicturesAreOwnerOnlyWhateverTheUmask) {
    // With a mask of 0 the system removes no permission bits, so the modes below must come from
    // the storing code itself.
    mode_t oldMask = ::umask(0);
    manager->SetURLTexture(&Image("image"), kUrl, "");
    pending.front()(std::string("picture bytes"));
    ::umask(oldMask);
    // The mask belongs to the whole process, so it is restored before the first ASSERT, which
    // could leave the test early.
    ASSERT_EQ(loadedFiles.size(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(loadedFiles.front().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RemotePictures, AFailedDownloadKeepsTheDefaultAndAllowsARetry) {
    auto& image = Image("image");
    manager->SetURLTexture(&image, kUrl, "art/common/coin.svg");
    pending.front()(std::nullopt);
    EXPECT_EQ(image.Path(), "art/common/coin.svg");
    EXPECT_EQ(manager->CachedPicture(kUrl), 0u);
    // The failed address must leave the list of running downloads; otherwise the next request
    // would just wait and the count would not reach 2.
    EXPECT_FALSE(manager->IsDownloading(kUrl));
    manager->SetURLTexture(&image, kUrl, "");
    EXPECT_EQ(fetches[kUrl], 2);
}

TEST_F(RemotePictures, PreloadingFetchesOnce) {
    manager->CacheURLTexture(kUrl);
    // The first fetch is still pending here, so the second call has to join it.
    manager->CacheURLTexture(kUrl);
    EXPECT_EQ(fetches[kUrl], 1);
    pending.front()(std::string("bytes"));
    EXPECT_EQ(manager->CachedPicture(kUrl), 42u);
}

TEST_F(RemotePictures, OnlyWebAddressesAreFetched) {
    auto& image = Image("image");
    for (const char* url : {"file:///etc/passwd", "ftp://pictures.example/a.png", ""}) {
        manager->SetURLTexture(&image, url, "");
        EXPECT_FALSE(manager->IsDownloading(url)) << url;
    }
    // The test fetcher adds an entry on its first call, so an empty map shows that the addresses
    // were refused before reaching it.
    EXPECT_TRUE(fetches.empty());
}

}  // namespace
