#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The dig game's help overlay: nine tip pages swiped through sideways (one page per 0.5 s turn) and
// closed with a vertical swipe. It starts hidden, takes every touch while shown, and reopens at the
// page last shown.
class SDHelpMenu : public engine::Node {
  public:
    static constexpr int kPages = 9;
    static constexpr float kTurnSeconds = 0.5f;

    static std::shared_ptr<SDHelpMenu> create(int level);
    using Node::init;
    virtual bool init(int level);

    void addEvents();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void nextPage(engine::Node* sender);
    void prevPage(engine::Node* sender);
    void suggestMovement(const std::string& direction);
    void updatePageLabel();
    void finishedPaging(float dt);
    void showMenu();
    void closeMenu(engine::Node* sender);
    void onEnter() override;

    int getCurrentPage() const { return currentPage_; }
    float getSwipeDistance() const { return swipe_; }
    bool isPaging() const { return paging_; }
    bool isHinted() const { return hinted_; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getPages() const { return pages_; }
    engine::Label* getPageLabel() const { return pageLabel_.get(); }
    // How many nudges have run (tests count them).
    int getNudgeCount() const { return nudges_; }

  private:
    // The sideways and vertical tests of a swipe from the start point to `at`.
    void swipeTo(const engine::Vec2& at);

    int level_ = 0;
    int currentPage_ = 0;
    float swipe_ = 0.f;
    std::vector<std::shared_ptr<engine::Sprite>> pages_;
    std::shared_ptr<engine::ColorLayer> dim_;
    std::shared_ptr<engine::Label> pageLabel_;
    engine::Vec2 start_;
    bool hinted_ = false;
    bool paging_ = false;
    int nudges_ = 0;
    std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
};
