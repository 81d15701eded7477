#pragma once

#include <vector>

#include "base/Record.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A paging scroll view: a drag ends on a page (at most the neighbouring one for
// a quick flick), pages may turn by themselves, and dots show the current page.
class UIScrollPage : public engine::Component {
public:
    enum class ScrollType { HorizontalType = 0, VerticalType = 1 };

    engine::ui::ScrollView* scrollRect = nullptr;
    std::vector<engine::ui::Image*> img_page_point;
    engine::Color color_grey{0.5f, 0.5f, 0.5f, 1};
    std::vector<SpriteRef> page_point_sprs;  // [0] normal, [1] current
    int currentPageIndex = -1;
    engine::GameObject* content = nullptr;
    int pagecount = 0;
    std::vector<float> pages;  // the normalised position of each page
    float movetime = 2;        // snap speed: a snap takes 1 / movetime seconds
    bool isAutoScrol = false;
    double AutoTime = 2;
    ScrollType scroltype = ScrollType::HorizontalType;
    // The scene state that layouts set (the page dots are linked by path).
    REELHOUSE_FIELDS(color_grey, page_point_sprs, movetime, isAutoScrol, AutoTime, scroltype)

    // Starts a snap to that page.
    void SnapTo(int index);
    bool IsMoving() const { return isMoving_; }
    bool IsDragging() const { return isDrag_; }
    float DragSpeed() const { return dragSpeed_; }
    // The page a release at this moment would snap to (without changing anything).
    int PageAtRelease() const;

    float Position() const;
    void SetPosition(float position);

    void OnBeginDrag();
    void OnEndDrag();

    // One frame of dt unscaled seconds; Update calls it.
    void Advance(double dt);
    void Awake() override;
    void Update() override;

private:
    // Positions as progress through the pages, 0 at the first page and 1 at the
    // last, whatever the axis; pages[i] = i / (n - 1) in this space.
    float Progress() const;
    float PageProgress(std::size_t index) const;
    int PageNearest(float progress, float progressSpeed) const;
    void SnapMovement(double dt);
    void AutoScroll(double dt);
    void UpdateCurrentPage();
    void ShowPageDots();

    bool isMoving_ = false;
    bool isDrag_ = false;
    double moveTimer_ = 0;
    float moveStart_ = 0;
    int moveTarget_ = 0;
    double autoTimer_ = 0;
    float dragSpeed_ = 0;
    float previousPosition_ = 0;
};

}  // namespace game
