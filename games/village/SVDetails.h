#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine
class SVSite;

// The list of every built plot with its daily net, its stars, the auras it gives and the buffs it
// receives, then the village's totals. Built once from the plots as they are when it opens; the
// close button hides it.
class SVDetails : public engine::Node {
  public:
    static std::shared_ptr<SVDetails> create(const engine::Size& rowSize, float rowHeight,
                                             const std::vector<SVSite*>& sites);
    virtual bool init(const engine::Size& rowSize, float rowHeight, const std::vector<SVSite*>& sites);

    void createListing(SVSite* site, int row);
    void createTotal(int row);
    void createAuraIcons(SVSite* site, float x, float y);
    void createBuffIcons(SVSite* site, float x, float y);
    // Over every plot: income minus upkeep, and stars (effective values).
    int totalNet() const;
    int totalStars() const;
    void menuCloseCallback(engine::Node* sender);

    // What the rows drew, for the ones who read them back.
    struct Row {
        int index = 0;
        engine::Label* name = nullptr;
        engine::Label* net = nullptr;
        engine::Label* stars = nullptr;
    };
    const std::vector<Row>& getRows() const { return rows_; }
    const Row& getTotalRow() const { return total_; }
    engine::Label* getTitleLabel() const { return title_.get(); }
    float getPanelWidth() const { return width_; }
    float getPanelHeight() const { return height_; }
    // The y of a plot row and of the total row.
    float rowY(int row) const;
    float totalY(int row) const;

    static constexpr const char* kTotalText = "Total:";

  private:
    std::shared_ptr<engine::Label> addText(const std::string& text, const std::string& font,
                                           engine::TextHAlignment h, const engine::Color4B& colour, float x,
                                           float y, int tag = -1);
    std::shared_ptr<engine::Sprite> addLine(float width, float y);
    void addIcon(const std::string& frame, float x, float y);

    engine::Size win_, rowSize_;
    float h_ = 0;
    float width_ = 0, height_ = 0;
    std::shared_ptr<engine::Label> header_, title_;
    std::shared_ptr<engine::Sprite> netIcon_, starsIcon_, aurasIcon_, buffsIcon_, headerLine_;
    std::shared_ptr<engine::Menu> closeRow_;
    std::vector<std::shared_ptr<engine::Label>> labels_;
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::vector<SVSite*> sites_;
    std::vector<Row> rows_;
    Row total_;
    float left_ = 0, x1_ = 0, headerY_ = 0;
};
