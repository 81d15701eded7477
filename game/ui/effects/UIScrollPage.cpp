/*
 * Turns a scroll view into pages that snap into place, can turn by themselves and are mirrored by
 * a row of dots. Awake takes one page per child of the content and stores the scroll position of
 * each; without pages Advance does nothing. Drag events and the auto timer both lead to SnapTo,
 * which only sets up a move that SnapMovement carries out over the following frames. Page choice
 * works on progress, which runs from 0 at the first page to 1 at the last on either axis.
 */
#include "game/ui/effects/UIScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

// Timers are sums of frame times; a remainder this small counts as reached.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void UIScrollPage::Awake() {
    if (!scrollRect) {
        scrollRect = Owner().GetComponent<engine::ui::ScrollView>();
    }
    if (!scrollRect) {
        Debuger::LogError(">>>>>UIScrollPage on " + Owner().Name() + " has no scroll view");
        return;
    }
    if (!content) {
        content = scrollRect->Content();
    }
    pagecount = content ? static_cast<int>(content->ChildCount()) : 0;
    pages.clear();
    for (int i = 0; i < pagecount; ++i) {
        // One page has nowhere to go: it sits at the start.
        float progress = pagecount > 1 ? static_cast<float>(i) / static_cast<float>(pagecount - 1) : 0.0f;
        // Vertical positions run the other way, from 1 at the top to 0 at the bottom: three pages
        // are stored as 0, 0.5, 1 horizontally and as 1, 0.5, 0 vertically.
        pages.push_back(scroltype == ScrollType::HorizontalType ? progress : 1 - progress);
    }
    // Tied to this component: the scroll view drops them once the page is gone.
    scrollRect->OnBeginDragEvent().Connect([this] { OnBeginDrag(); }, GetHandle());
    scrollRect->OnEndDragEvent().Connect([this] { OnEndDrag(); }, GetHandle());
}

float UIScrollPage::Position() const {
    if (!scrollRect) {
        return 0;
    }
    return scroltype == ScrollType::HorizontalType ? scrollRect->HorizontalNormalizedPosition()
                                                   : scrollRect->VerticalNormalizedPosition();
}

void UIScrollPage::SetPosition(float position) {
    if (!scrollRect) {
        return;
    }
    if (scroltype == ScrollType::HorizontalType) {
        scrollRect->SetHorizontalNormalizedPosition(position);
    } else {
        scrollRect->SetVerticalNormalizedPosition(position);
    }
}

float UIScrollPage::Progress() const {
    float position = Position();
    return scroltype == ScrollType::HorizontalType ? position : 1 - position;
}

float UIScrollPage::PageProgress(std::size_t index) const {
    return scroltype == ScrollType::HorizontalType ? pages[index] : 1 - pages[index];
}

void UIScrollPage::SnapTo(int index) {
    if (pages.empty()) {
        return;
    }
    // An index out of range goes to the closest end page.
    moveTarget_ = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    moveStart_ = Position();
    moveTimer_ = 0;
    isMoving_ = true;
    autoTimer_ = 0;
}

// Picks the page closest to where the release speed would carry the view in half a second. With
// pages at 0, 0.5 and 1, a progress of 0.2 at rest gives page 0; a speed of 0.4 predicts 0.4 and
// gives page 1; a speed of 3 predicts 1.7, is clamped to 0.5 and still gives page 1. Progress
// beyond either end yields that end page, and -1 means there are no pages.
int UIScrollPage::PageNearest(float progress, float progressSpeed) const {
    if (pages.empty()) {
        return -1;
    }
    std::size_t last = pages.size() - 1;
    float a = PageProgress(last);
    float b = a;
    if (progress < PageProgress(last)) {
        a = b = PageProgress(0);
        for (std::size_t i = 0; i < last; ++i) {
            if (PageProgress(i) <= progress && progress <= PageProgress(i + 1)) {
                a = PageProgress(i);
                b = PageProgress(i + 1);
                break;
            }
        }
    }
    // The release speed may carry the page on, but never past a neighbour.
    float predicted = std::clamp(progress + progressSpeed * 0.5f, a, b);
    if (predicted >= PageProgress(last)) {
        return static_cast<int>(last);
    }
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        // The strict comparison leaves a tie with the lower page.
        if (std::fabs(PageProgress(i) - predicted) < std::fabs(PageProgress(nearest) - predicted)) {
            nearest = i;
        }
    }
    return static_cast<int>(nearest);
}

int UIScrollPage::PageAtRelease() const {
    // dragSpeed_ is measured in scroll position, which falls as vertical progress rises, so its
    // sign is flipped there.
    float speed = scroltype == ScrollType::HorizontalType ? dragSpeed_ : -dragSpeed_;
    return PageNearest(Progress(), speed);
}

void UIScrollPage::SnapMovement(double dt) {
    if (!isMoving_) {
        return;
    }
    // movetime acts as a rate, since the timer runs from 0 to 1: a value of 4 completes the snap
    // in 0.25 s.
    moveTimer_ += dt * movetime;
    float target = pages[static_cast<std::size_t>(moveTarget_)];
    if (moveTimer_ >= 1 - kTimeEpsilon) {
        SetPosition(target);
        isMoving_ = false;
        return;
    }
    float t = static_cast<float>(moveTimer_);
    SetPosition(moveStart_ + (target - moveStart_) * t);
}

void UIScrollPage::AutoScroll(double dt) {
    if (!isAutoScrol || isDrag_ || pages.empty()) {
        return;
    }
    autoTimer_ += dt;
    if (autoTimer_ + kTimeEpsilon < AutoTime) {
        return;
    }
    // The time past the turn counts towards the next one, whatever the frame length.
    double over = autoTimer_ - AutoTime;
    int next = currentPageIndex + 1;
    if (next >= static_cast<int>(pages.size()) || next < 0) {
        next = 0;
    }
    SnapTo(next);
    // Set after SnapTo, which zeroes the timer; with AutoTime 3 and a timer at 3.02, the next turn
    // starts from 0.02.
    autoTimer_ = over;
}

void UIScrollPage::UpdateCurrentPage() {
    // Evaluated on each Advance, so the dots follow the view during a drag or a snap, not just at
    // its end.
    int page = PageAtRelease();
    if (page != currentPageIndex) {
        currentPageIndex = page;
        ShowPageDots();
    }
}

void UIScrollPage::ShowPageDots() {
    bool useSprites = page_point_sprs.size() >= 2;
    for (std::size_t i = 0; i < img_page_point.size(); ++i) {
        engine::ui::Image* dot = img_page_point[i];
        if (!dot) {
            continue;
        }
        bool current = static_cast<int>(i) == currentPageIndex;
        if (useSprites) {
            const SpriteRef& sprite = page_point_sprs[current ? 1 : 0];
            dot->SetSprite(sprite.atlas, sprite.name);
        } else {
            dot->SetColor(current ? engine::Color{1, 1, 1, 1} : color_grey);
        }
    }
}

void UIScrollPage::Advance(double dt) {
    if (!scrollRect || pages.empty()) {
        return;
    }
    SnapMovement(dt);
    AutoScroll(dt);
    UpdateCurrentPage();
    // A frame without elapsed time keeps the last speed, as dividing by it would be meaningless.
    if (isDrag_ && dt > 0) {
        float position = Position();
        dragSpeed_ = static_cast<float>((position - previousPosition_) / dt);
        previousPosition_ = position;
    } else if (!isDrag_) {
        dragSpeed_ = 0;
    }
}

void UIScrollPage::Update() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        // Unscaled time keeps pages moving whatever the game's time scale.
        Advance(engine->Clock().UnscaledDeltaTime());
    }
}

void UIScrollPage::OnBeginDrag() {
    isDrag_ = true;
    // The finger holds the page: a snap under way stops.
    isMoving_ = false;
    // Taken afresh so the first measured speed covers this drag alone, not the distance from an
    // earlier one.
    previousPosition_ = Position();
}

void UIScrollPage::OnEndDrag() {
    // Uses the speed from the last dragged frame, which the next Advance without a drag resets to
    // 0.
    int page = PageAtRelease();
    isDrag_ = false;
    if (page >= 0) {
        SnapTo(page);
    }
    autoTimer_ = 0;
}

}  // namespace game
