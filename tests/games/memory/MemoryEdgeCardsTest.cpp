// The cards on the board's rim and the corner buttons stay in reach: for every board the setup offers,
// in the one-player and the four-player game, no button lies over a card, no player's panel over a
// button, and a tap at an edge card's centre turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "games/kit/GameMenu.h"
#include "tests/games/memory/MemoryFixture.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

struct Board {
    bool multiplayer;
    int cards;
};

class MemoryEdgeCardsTest : public memorytest::MemoryTest, public testing::WithParamInterface<Board> {
  protected:
    SMPlayScreen* start() {
        const Board b = GetParam();
        if (b.multiplayer)
            return game<SMGame>("Memory Multiplayer", {"Ann", "Bob", "Cy", "Di"}, b.cards);
        return game<SMOnePlayer>("Memory Singleplayer", {"Amy"}, b.cards);
    }

    // The cards on the top and bottom rows and at either end of every row.
    static std::vector<SMCard*> edgeCards(const SMCardGrid& grid) {
        std::map<long, std::vector<SMCard*>> rows;  // by centre height, top row last
        for (const auto& card : grid.getBoard())
            rows[std::lround(testkit::TouchInjector::centreOf(*card).y)].push_back(card.get());
        std::vector<SMCard*> out;
        auto x = [](SMCard* c) { return testkit::TouchInjector::centreOf(*c).x; };
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            auto& row = it->second;
            std::sort(row.begin(), row.end(), [&](SMCard* a, SMCard* b) { return x(a) < x(b); });
            if (it == rows.begin() || std::next(it) == rows.end())
                out.insert(out.end(), row.begin(), row.end());
            else
                out.insert(out.end(), {row.front(), row.back()});
        }
        return out;
    }

    struct CornerButton {
        std::string name;
        Rect box;              // where a finger takes it, in window points
        const Node* onScreen;  // the screen's child that draws it
    };
    static std::vector<CornerButton> buttons(SMPlayScreen& screen) {
        std::vector<CornerButton> out;
        if (auto* item = screen.getMenuButton())
            out.push_back({"menu button",
                           item->getParent()->getNodeToWorldTransform().apply(item->getBoundingBox()),
                           item->getParent()});
        if (auto* game = dynamic_cast<SMGame*>(&screen); game && game->getRestartArrow()) {
            const auto* arrow = game->getRestartArrow();
            const engine::Size s = arrow->getContentSize();
            out.push_back(
                {"restart arrow",
                 arrow->getNodeToWorldTransform().apply(Rect(-s.width / 2, -s.height / 2, s.width, s.height)),
                 arrow});
        }
        return out;
    }
    // A player's panel with the turn flame beside it, in window points.
    static Rect panelBox(const SMPlayer& player) {
        Rect box = player.getNodeToWorldTransform().apply(
            Rect(-player.getContentSize().width / 2, -player.getContentSize().height / 2,
                 player.getContentSize().width, player.getContentSize().height));
        for (const auto& child : player.getChildren())
            box = box.unionWithRect(player.getNodeToWorldTransform().apply(child->getBoundingBox()));
        return box;
    }
};

}  // namespace

TEST_P(MemoryEdgeCardsTest, NoButtonCoversACardAndEveryEdgeCardTurnsAtItsCentre) {
    SMPlayScreen* screen = start();
    ASSERT_TRUE(screen);
    SMCardGrid* grid = screen->getGrid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->getBoard().size(), size_t(GetParam().cards));

    const auto corner = buttons(*screen);
    ASSERT_EQ(corner.size(), GetParam().multiplayer ? 2u : 1u);
    for (const auto& card : grid->getBoard()) {
        const Rect box = card->getParent()->getNodeToWorldTransform().apply(card->getBoundingBox());
        for (const auto& button : corner)
            EXPECT_FALSE(button.box.intersectsRect(box))
                << button.name << " over the card at " << box.getMidX() << "," << box.getMidY();
    }
    // A player's panel that reaches into a corner is drawn under the button there, so all of the
    // button shows.
    for (const auto& player : screen->getPlayers())
        for (const auto& button : corner)
            if (panelBox(*player).intersectsRect(button.box)) {
                EXPECT_EQ(player->getParent(), button.onScreen->getParent());
                EXPECT_GT(button.onScreen->getLocalZOrder(), player->getLocalZOrder())
                    << player->getPName() << "'s panel over the " << button.name;
            }

    const auto edge = edgeCards(*grid);
    ASSERT_GE(edge.size(), 8u);
    for (SMCard* card : edge) {
        const Vec2 at = testkit::TouchInjector::centreOf(*card);
        SCOPED_TRACE(testing::Message() << "card at " << at.x << "," << at.y);
        tapCard(*card);
        EXPECT_TRUE(card->getFlipped());
        EXPECT_FALSE(screen->getGameMenu()->isMenuShown());
        EXPECT_FALSE(screen->getLeaving());
        grid->flipCardsDown();
        ASSERT_EQ(grid->getCardsFlipped(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, MemoryEdgeCardsTest,
                         testing::Values(Board{false, 18}, Board{false, 22}, Board{false, 26},
                                         Board{false, 30}, Board{false, 42}, Board{true, 18}, Board{true, 22},
                                         Board{true, 26}, Board{true, 30}, Board{true, 42}),
                         [](const testing::TestParamInfo<Board>& info) {
                             return std::string(info.param.multiplayer ? "FourPlayers" : "OnePlayer") +
                                    std::to_string(info.param.cards) + "Cards";
                         });
