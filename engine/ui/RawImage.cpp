/*
 * Draws one picture that comes either from an id given from outside or from a file. Setting one
 * source drops the other, and only the id loaded from the file is released here. Drawing and
 * sizing both go through Resolve(), which loads the file when first needed.
 */
#include "engine/ui/RawImage.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiServices.h"

namespace engine::ui {

void RawImage::SetImage(ImageId image) {
    ReleaseOwned();
    path_.clear();
    image_ = image;
}

void RawImage::SetPath(std::string path) {
    ReleaseOwned();
    image_ = 0;
    path_ = std::move(path);
}

// The id is forgotten even without a renderer, and clearing loadFailed_ lets the next path be
// tried.
void RawImage::ReleaseOwned() {
    if (loaded_ != 0) {
        if (Renderer* renderer = CurrentRenderer()) {
            renderer->ReleaseImage(loaded_);
        }
        loaded_ = 0;
    }
    loadFailed_ = false;
}

// An outside id wins over the path. A failed load is remembered, so the file is not tried again at
// every draw.
ImageId RawImage::Resolve(Renderer& renderer) {
    if (image_ != 0) {
        return image_;
    }
    if (loaded_ == 0 && !loadFailed_ && !path_.empty()) {
        std::filesystem::path file(path_);
        if (file.is_relative()) {
            file = LayoutLoader::AssetsDir() / file;
        }
        loaded_ = renderer.LoadImageFile(file.string());
        loadFailed_ = loaded_ == 0;
    }
    return loaded_;
}

bool RawImage::SetNativeSize() {
    Renderer* renderer = CurrentRenderer();
    if (!renderer) {
        return false;
    }
    auto size = renderer->ImageSize(Resolve(*renderer));
    if (!size) {
        return false;
    }
    RectLayout::SetSize(Owner(), *size);
    return true;
}

void RawImage::Draw(Renderer& renderer, const DrawPlace& place) {
    ImageId image = Resolve(renderer);
    if (image == 0) {
        return;
    }
    SpriteDraw draw;
    draw.image = image;
    draw.rect = place.rect;
    draw.rotation = place.rotation;
    draw.pivot = place.pivot;
    draw.color = DrawColor(place.alpha);
    draw.cornerColors = CornerColors();
    renderer.DrawSprite(draw);
}

}  // namespace engine::ui
