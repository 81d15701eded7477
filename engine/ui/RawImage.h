#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture made at run time (a downloaded picture, an off-screen target) by
// its image id, or a picture file by path. A file is loaded at its first draw
// and released with the widget; an id given from outside stays its owner's.
class RawImage : public Graphic {
public:
    ImageId Image() const { return image_; }
    void SetImage(ImageId image);
    const std::string& Path() const { return path_; }
    // An absolute path, or one relative to the packaged assets folder.
    void SetPath(std::string path);

    // Sizes the rectangle to the picture's pixels; false when it is not loaded.
    bool SetNativeSize();

    void Draw(Renderer& renderer, const DrawPlace& place) override;
    void OnDestroy() override { ReleaseOwned(); }
    // A copy shows the same picture: the same id (still its owner's), or the same file loaded anew.
    void CopySettings(const RawImage& other) {
        CopyGraphic(other);
        image_ = other.image_;
        path_ = other.path_;
    }

private:
    void ReleaseOwned();
    ImageId Resolve(Renderer& renderer);

    ImageId image_ = 0;
    std::string path_;
    ImageId loaded_ = 0;  // loaded from path_, owned here
    bool loadFailed_ = false;
};

}  // namespace engine::ui
