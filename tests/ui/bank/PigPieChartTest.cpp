// The pig pie chart: where each slice starts, which taps start a trick of the face, and the lookup of
// categories by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/RenderProbe.h"
#include "support/WidgetTest.h"
#include "ui/widgets/bank/PigPieChart.h"

using namespace engine;

namespace {

std::vector<PigPieItem> items(const std::vector<float>& totals) {
    std::vector<PigPieItem> out;
    for (size_t i = 0; i < totals.size(); ++i)
        out.push_back({"c" + std::to_string(i),
                       {"n" + std::to_string(i)},
                       totals[i],
                       Color3B(static_cast<uint8_t>(10 * i), 20, 30)});
    return out;
}

class PigPieChartTest : public testkit::WidgetTest {
  protected:
    std::shared_ptr<PigPieChart> place(const std::vector<PigPieItem>& list, Node* parent = nullptr) {
        auto chart = PigPieChart::create(list);
        EXPECT_TRUE(chart);
        if (chart) {
            chart->setPosition(540, 960);
            (parent ? parent : scene.get())->addChild(chart);
        }
        return chart;
    }
    // The workers' pictures handed over: they come in at the engine thread's next tick.
    void settle() {
        WorkerPool::shared().waitUntilIdle();
        driver.frame();
    }
    size_t clicks() const {
        size_t n = 0;
        for (const auto& f : audio->effectFiles()) n += f == "menuclickv3.mp3";
        return n;
    }
};

TEST_F(PigPieChartTest, EachSliceStartsWhereTheOnesBeforeItEnd) {
    const struct {
        std::vector<float> totals;
        std::vector<float> starts;
    } cases[] = {
        {{50, 30, 20}, {100, 50, 20}},
        {{33.3f, 33.3f, 33.3f}, {100, 66, 32}},
        {{}, {}},
        {{120, 10}, {100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totals.size() << " items");
        auto chart = place(items(c.totals));
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->getSlices().size(), c.starts.size());
        for (size_t i = 0; i < c.starts.size(); ++i) {
            const auto& slice = chart->getSlices()[i];
            EXPECT_FLOAT_EQ(slice->getPercentage(), c.starts[i]);
            EXPECT_EQ(slice->getType(), ProgressTimer::Type::RADIAL);
            EXPECT_EQ(slice->getName(), "c" + std::to_string(i));
            EXPECT_EQ(slice->getLocalZOrder(), int(i) + 1);
            EXPECT_EQ(slice->getColor(), Color3B(static_cast<uint8_t>(10 * i), 20, 30));
        }
        auto* face = chart->getChildByName(PigPieChart::kFaceName);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getLocalZOrder(), int(c.starts.size()) + 1);
        ASSERT_NE(chart->getBackground(), nullptr);
        EXPECT_NEAR(chart->getContentSize().width, 0.45f * 1080.f, 0.01f);
        chart->removeFromParent();
    }
}

// The slices drawn as one picture against the same slices drawn one radial fan each: over a table of
// slice sets the two differ only along the slices' edges (a pixel or two of anti-aliasing either way),
// never over a band of the pie.
TEST_F(PigPieChartTest, TheOnePictureMatchesTheSlicesDrawnOneByOne) {
    const std::vector<std::vector<float>> sets = {
        {100}, {50, 30, 20}, {12.5f, 37.5f, 25, 25}, {1, 2, 3, 94}, {90, 5, 5}, {20, 20, 20, 20, 10, 5, 5},
    };
    for (const auto& totals : sets) {
        SCOPED_TRACE(testing::Message() << totals.size() << " slices, the first " << totals[0]);
        auto list = items(totals);
        for (size_t i = 0; i < list.size(); ++i)
            list[i].color = Color3B(uint8_t(40 + 30 * i), uint8_t(220 - 25 * i), uint8_t(90 + 60 * (i % 3)));
        auto chart = place(list);
        ASSERT_TRUE(chart);
        settle();
        ASSERT_NE(chart->getSlicesPicture(), nullptr);
        chart->getBackground()->setVisible(false);
        chart->getChildByName(PigPieChart::kFaceName)->setVisible(false);
        testkit::RenderProbe probe(1080, 1920);
        const Image drawn = probe.render(*scene);

        // The old way: every slice its own fan over the filling, in the same place.
        auto holder = Scene::create();
        auto at = Node::create();
        at->setPosition(540, 960);
        holder->addChild(at);
        for (const auto& slice : chart->getSlices()) at->addChild(slice, slice->getLocalZOrder());
        const Image fans = probe.render(*holder);
        for (const auto& slice : chart->getSlices()) slice->removeFromParent();

        // Differences beyond a blend of a pixel's neighbours, and the pie's own size.
        long painted = 0, differing = 0;
        for (int y = 0; y < fans.getHeight(); ++y)
            for (int x = 0; x < fans.getWidth(); ++x) {
                const Color4B a = fans.getPixel(x, y), b = drawn.getPixel(x, y);
                painted += a != Color4B::black();
                differing += !testkit::near(a, b, 12);
            }
        const float radius = 0.5f * 0.95f * chart->getContentSize().width;
        // An edge a pixel and a half wide along every slice's two rays and the filling's outline.
        const float edges =
            1.5f * (float(2 * totals.size()) * 1.3f * radius + 2.f * float(M_PI) * 1.3f * radius);
        EXPECT_GT(painted, 100000);
        EXPECT_LT(float(differing), edges) << differing << " of " << painted << " pixels differ";
        chart->removeFromParent();
    }
}

// The slices' picture is drawn on a worker, so a chart made as data arrives costs its frame little: the
// pig and the face show at once, the picture joins them between the two at the tick after the worker is
// done, and a chart dropped before then (newer data came) is left alone.
TEST_F(PigPieChartTest, TheSlicesPictureComesFromAWorkerBetweenThePigAndTheFace) {
    auto chart = place(items({50, 30, 20}));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->getSlicesPicture(), nullptr) << "the frame that made the chart does not wait for it";
    EXPECT_EQ(chart->getChildByName(PigPieChart::kSlicesName), nullptr);
    ASSERT_NE(chart->getBackground(), nullptr);
    ASSERT_NE(chart->getChildByName(PigPieChart::kFaceName), nullptr);

    auto dropped = place(items({10, 90}));
    ASSERT_TRUE(dropped);
    std::weak_ptr<PigPieChart> gone = dropped;
    dropped->removeFromParent();
    dropped.reset();
    EXPECT_TRUE(gone.expired());

    settle();
    Sprite* picture = chart->getSlicesPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(chart->getChildByName(PigPieChart::kSlicesName), picture);
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    EXPECT_GT(chart->getChildByName(PigPieChart::kFaceName)->getLocalZOrder(), 1);
    // Drawn the filling's size and shown as big as the slices would be.
    const auto& slice = *chart->getSlices().front();
    EXPECT_FLOAT_EQ(picture->getScale(), slice.getScale());
    EXPECT_FLOAT_EQ(picture->getContentSize().width, slice.getContentSize().width);
    EXPECT_FLOAT_EQ(picture->getContentSize().height, slice.getContentSize().height);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the dropped chart came back";

    // No slices, no picture.
    auto empty = place(items({}));
    ASSERT_TRUE(empty);
    settle();
    EXPECT_EQ(empty->getSlicesPicture(), nullptr);
}

TEST_F(PigPieChartTest, TapsCloserThanATrickAreRefused) {
    auto chart = place(items({60, 40}));
    ASSERT_TRUE(chart);
    auto* face = chart->getChildByName(PigPieChart::kFaceName);
    ASSERT_NE(face, nullptr);
    const float scale = face->getScaleX();
    const Vec2 centre(540, 960);

    EXPECT_TRUE(touch.tap(centre));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_GE(chart->getLastTrick(), 0);
    driver.seconds(0.2);
    EXPECT_FALSE(touch.tap(centre)) << "0.2 s after the first";
    EXPECT_EQ(clicks(), 1u);
    driver.seconds(0.2);
    EXPECT_TRUE(touch.tap(centre)) << "0.4 s after the first";
    EXPECT_EQ(clicks(), 2u);
    driver.seconds(0.5);
    // Every trick brings the face back where it started.
    EXPECT_NEAR(std::remainder(face->getRotation(), 360.f), 0.f, 1e-3);
    EXPECT_NEAR(face->getScaleX(), scale, 1e-3);
    EXPECT_NEAR(face->getPositionY(), 0.f, 1e-3);

    EXPECT_FALSE(touch.tap({540, 200})) << "outside the pig";
}

TEST_F(PigPieChartTest, EveryTrickRunsAgainAndEndsWhereItBegan) {
    auto chart = place(items({100}));
    ASSERT_TRUE(chart);
    auto* face = chart->getChildByName(PigPieChart::kFaceName);
    const float scale = face->getScaleX();
    ASSERT_EQ(chart->getTricks().size(), 4u);
    for (int round = 0; round < 2; ++round)
        for (const auto& trick : chart->getTricks()) {
            face->runAction(trick);
            driver.seconds(0.4);
            // A whole turn counts as none.
            EXPECT_NEAR(std::remainder(face->getRotation(), 360.f), 0.f, 1e-2);
            EXPECT_NEAR(face->getScaleX(), scale, 1e-3);
            EXPECT_NEAR(face->getPositionY(), 0.f, 1e-2);
        }
}

TEST_F(PigPieChartTest, AHiddenAncestorRefusesTaps) {
    auto view = Node::create();
    scene->addChild(view);
    auto chart = place(items({100}), view.get());
    ASSERT_TRUE(chart);
    view->setVisible(false);
    EXPECT_FALSE(touch.tap({540, 960}));
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(PigPieChartTest, ItemsAreFoundByName) {
    auto chart = place(items({70, 30}));
    ASSERT_TRUE(chart);
    EXPECT_FLOAT_EQ(chart->getItemByName("c1").total, 30.f);
    const PigPieItem missing = chart->getItemByName("nothing");
    EXPECT_EQ(missing.name, "error");
    EXPECT_TRUE(missing.notes.empty());
    EXPECT_FLOAT_EQ(missing.total, 0.f);
    EXPECT_EQ(missing.color, Color3B(0, 0, 0));
}

}  // namespace
