/*
 * Checks how a picture address and an id become a texture backed by a local file. A create call
 * reuses the stored file when it can; otherwise it downloads the picture, directly or through the
 * service's proxy, decodes it, saves it and records the address under the id. Files, settings and
 * the texture cache are shared by all nodes, so one id's change can remove a file that another id
 * still uses. The tests count GET requests to tell a reuse from a new fetch, and use picture
 * widths to tell which picture was loaded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "core/GlobalConfigs.h"
#include "core/MD5.h"
#include "core/WebTextureNode.h"
#include "engine/base/EngineThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "support/FrameDriver.h"
#include "support/ServiceTest.h"

namespace {

using testkit::Reply;

// Encodes a single-colour picture in memory. Tests give pictures different sizes so that the pixel
// width identifies the one that was decoded.
std::string pngBytes(int w, int h) {
    engine::Image image;
    image.initWithColor(w, h, engine::Color4B(200, 10, 30, 128));
    auto bytes = image.encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

class WebTextureNodeTest : public testkit::ServiceTest {
  protected:
    // Runs whatever is still queued for the engine thread and returns how many items there were,
    // so 0 means nothing was left over.
    static size_t drainEngineThreadQueueCount() { return engine::drainEngineThreadQueue(); }
    std::string url(const std::string& path) { return service.baseUrl() + path; }
    // Counts the GET requests the test service has recorded, whether or not a usable picture came
    // back; other methods are left out.
    size_t downloads() {
        size_t n = 0;
        for (const auto& r : service.requests()) n += r.method == "GET";
        return n;
    }
    // The name is derived from the full address and not from the id, so ids that share an address
    // share one file.
    std::string localPath(const std::string& address) {
        return engine::Files::shared()->writablePath() + WebTextureNode::localFileName(address);
    }
    // Goes through settingsKey because the id alone is not the key under which the address is
    // stored.
    std::string storedUrl(const std::string& id) {
        return engine::Settings::shared()->getString(WebTextureNode::settingsKey(id));
    }
};

// Walks through three sources in turn: the download, the cached texture, and the file once the
// cache is emptied. The GET count stays at 1 throughout.
TEST_F(WebTextureNodeTest, ADownloadIsKeptAndTheNextNodeFindsTheCachedTexture) {
    service.serveFile("/pics/badge.jpg", pngBytes(6, 4));
    const std::string address = url("/pics/badge.jpg");
    auto first = WebTextureNode::create(address, "ACH7");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getFileName(), localPath(address));
    // The extension comes from the address, not the content: these bytes are PNG, yet the file
    // ends in .jpg.
    EXPECT_EQ(WebTextureNode::localFileName(address), md5(address) + ".jpg");
    EXPECT_TRUE(engine::Files::shared()->existsNotEmpty(first->getFileName()));
    EXPECT_EQ(storedUrl("ACH7"), address);
    auto texture = first->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(downloads(), 1u);
    // The picture decoded when it arrived is the one every showing gets, not a new decode each time.
    EXPECT_EQ(first->getTexture(), texture);

    auto second = WebTextureNode::create(address, "ACH7");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFileName(), first->getFileName());
    EXPECT_EQ(downloads(), 1u);

    // A later run: the texture cache is empty but the file is there.
    engine::TextureCache::getInstance().removeAllTextures();
    auto third = WebTextureNode::create(address, "ACH8");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getFileName(), first->getFileName());
    // The new id gets its own record of the address even though the file was already there and
    // nothing was fetched.
    EXPECT_EQ(storedUrl("ACH8"), address);
    EXPECT_EQ(downloads(), 1u);
}

TEST_F(WebTextureNodeTest, AChangedAddressReplacesTheOldFileOnly) {
    service.serveFile("/a/badge.png", pngBytes(2, 2));
    service.serveFile("/b/badge.png", pngBytes(3, 3));
    service.serveFile("/c/badge.png", pngBytes(4, 4));
    auto a = WebTextureNode::create(url("/a/badge.png"), "one");
    auto b = WebTextureNode::create(url("/b/badge.png"), "two");
    ASSERT_TRUE(a && b);
    // Same last part, different addresses: two files.
    EXPECT_NE(a->getFileName(), b->getFileName());

    engine::TextureCache::getInstance().removeAllTextures();
    // The id "one" now has a different address, so its old file is deleted and the new picture
    // fetched. The file of "two" must survive, although its address ends in the same badge.png.
    auto changed = WebTextureNode::create(url("/c/badge.png"), "one");
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(engine::Files::shared()->exists(a->getFileName()));
    EXPECT_TRUE(engine::Files::shared()->exists(b->getFileName()));
    // Width 4 belongs only to the /c picture; the two earlier ones are 2 and 3 wide.
    EXPECT_EQ(changed->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(storedUrl("one"), url("/c/badge.png"));
    EXPECT_EQ(downloads(), 3u);
}

TEST_F(WebTextureNodeTest, AFileRemovedForOneIdIsFetchedAgainForAnotherInTheSameRun) {
    service.serveFile("/shared/face.png", pngBytes(2, 2));
    service.serveFile("/new/face.png", pngBytes(3, 3));
    const std::string shared = url("/shared/face.png");
    ASSERT_NE(WebTextureNode::create(shared, "one"), nullptr);
    ASSERT_NE(WebTextureNode::create(shared, "two"), nullptr);
    EXPECT_EQ(downloads(), 1u);
    // "one" moves to another address and removes the shared file; "two" still shows the old one.
    ASSERT_NE(WebTextureNode::create(url("/new/face.png"), "one"), nullptr);
    // The rest of the test means nothing unless the shared file is really gone at this point.
    ASSERT_FALSE(engine::Files::shared()->exists(localPath(shared)));
    auto two = WebTextureNode::create(shared, "two");
    ASSERT_NE(two, nullptr);
    // The shared picture, the new one and the shared one again make three. A texture left in the
    // cache is not enough for reuse; its file must exist too.
    EXPECT_EQ(downloads(), 3u);
    EXPECT_TRUE(engine::Files::shared()->existsNotEmpty(two->getFileName()));
    ASSERT_NE(two->getTexture(), nullptr);
    EXPECT_EQ(two->getTexture()->getPixelsWide(), 2);
}

// A failed fetch still returns a node, but one with an empty file name and no texture, so callers
// cannot rely on a null check of the node alone.
TEST_F(WebTextureNodeTest, AFailedDownloadLeavesNothingBehind) {
    struct Case {
        const char* name;
        const char* path;
    };
    // This path is served, so the failure comes from decoding the bytes and not from a missing
    // page.
    service.serveFile("/pics/notapicture.png", "this is not a picture");
    for (const Case& c : {Case{"404", "/pics/missing.png"}, Case{"not a picture", "/pics/notapicture.png"}}) {
        SCOPED_TRACE(c.name);
        auto node = WebTextureNode::create(url(c.path), "X");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getFileName(), "");
        EXPECT_EQ(node->getTexture(), nullptr);
        // With no address recorded under the id, a failed attempt is not mistaken for a stored
        // picture later.
        EXPECT_FALSE(engine::Settings::shared()->contains(WebTextureNode::settingsKey("X")));
        EXPECT_FALSE(engine::Files::shared()->exists(localPath(url(c.path))));
    }
}

TEST_F(WebTextureNodeTest, APictureThatCannotBeSavedIsNotReportedAsThere) {
    service.serveFile("/pics/blocked.png", pngBytes(3, 3));
    const std::string address = url("/pics/blocked.png");
    // A folder where the file should go makes the write fail, whoever runs the test.
    std::filesystem::create_directories(localPath(address));
    auto node = WebTextureNode::create(address, "B1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getFileName(), "");
    // The bytes decode well, but the texture is withheld as well, because a texture without its
    // file would break the rule that the two go together.
    EXPECT_EQ(node->getTexture(), nullptr);
    EXPECT_FALSE(engine::Settings::shared()->contains(WebTextureNode::settingsKey("B1")));
    // Nothing cached either: the next showing tries again instead of naming a file that is not there.
    auto again = WebTextureNode::create(address, "B1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getFileName(), "");
    // Two GETs show that the second call tried again and did not remember the failure.
    EXPECT_EQ(downloads(), 2u);
}

TEST_F(WebTextureNodeTest, ACorruptLocalFileIsFetchedAgain) {
    service.serveFile("/pics/avatar", pngBytes(5, 5));
    const std::string address = url("/pics/avatar");
    // The file exists and is not empty, so only decoding can reveal that it is useless. It has to
    // be in place before create runs.
    engine::Files::shared()->writeText(localPath(address), "garbage");
    auto node = WebTextureNode::create(address, "AV1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(downloads(), 1u);
    ASSERT_NE(node->getTexture(), nullptr);
    EXPECT_EQ(node->getTexture()->getPixelsWide(), 5);
}

TEST_F(WebTextureNodeTest, PicturesOnTheCloudHostGoThroughTheServiceProxy) {
    GlobalConfigs::CLOUD_HOST = "pictures.example";
    service.on("gets3asset", Reply::bytes(pngBytes(7, 2), "image/png"));
    const std::string address = "https://pictures.example/bucket/logo name.png?v=2";
    // The whole address travels as one encoded query value: the space becomes +, and its own ? and
    // = become %3F and %3D, so they cannot be read as part of the proxy's query.
    EXPECT_EQ(WebTextureNode::requestUrl(address),
              service.url() +
                  "?action=gets3asset&url=https%3A%2F%2Fpictures.example%2Fbucket%2Flogo+name.png%3Fv%3D2");
    auto node = WebTextureNode::create(address, "LOGO");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(service.count("gets3asset"), 1u);
    EXPECT_EQ(service.last("gets3asset").field("url"), address);
    EXPECT_EQ(node->getTexture()->getPixelsWide(), 7);
    // The record holds the original address, not the proxy form, so it can be compared with the
    // address passed to a later create.
    EXPECT_EQ(storedUrl("LOGO"), address);
    // Plain addresses, and addresses of the host without https, are fetched directly.
    EXPECT_EQ(WebTextureNode::requestUrl("http://pictures.example/x.png"), "http://pictures.example/x.png");
    EXPECT_EQ(WebTextureNode::requestUrl("https://other.example/x.png"), "https://other.example/x.png");
}

// Here null does come back, unlike after a failed download, and no request is sent.
TEST_F(WebTextureNodeTest, EmptyAddressOrIdMakesNoNode) {
    EXPECT_EQ(WebTextureNode::create("", "ID"), nullptr);
    EXPECT_EQ(WebTextureNode::create(url("/x.png"), ""), nullptr);
    EXPECT_EQ(downloads(), 0u);
}

// The id is deliberately equal to another setting's key. settingsKey has to turn it into a
// different key, or saving the picture's address would overwrite "saved".
TEST_F(WebTextureNodeTest, PictureIdsCannotOverwriteOtherSettings) {
    engine::Settings::shared()->setString("_cw_login_", "saved");
    service.serveFile("/p.png", pngBytes(1, 1));
    ASSERT_NE(WebTextureNode::create(url("/p.png"), "_cw_login_"), nullptr);
    EXPECT_EQ(engine::Settings::shared()->getString("_cw_login_"), "saved");
    EXPECT_EQ(storedUrl("_cw_login_"), url("/p.png"));
}

TEST_F(WebTextureNodeTest, NodesMadeAndDroppedOnAWorkerAreFreedOnTheEngineThread) {
    testkit::FrameDriver driver;
    auto scene = driver.runEmptyScene();
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, 0, "busy");
    service.serveFile("/w.png", pngBytes(2, 2));
    // Written by the worker and read by the frame loop without a lock, hence atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            auto node = WebTextureNode::create(url("/w.png"), "W" + std::to_string(i));
            // A failure is recorded without leaving the lambda. An ASSERT would return before done
            // is set, and the frame loop below would not end.
            if (!node || node->getFileName().empty())
                ADD_FAILURE() << "no picture";
        }
        done = true;
    });
    // The engine thread keeps changing its schedules meanwhile, as screens do.
    for (int n = 0; !done; ++n) {
        auto node = engine::Node::create();
        scene->addChild(node);
        // Adding and removing a schedule in every pass would clash with a node freed on the
        // worker's own thread; such frees have to wait for the engine thread.
        node->schedule([](float) {}, 0, "k" + std::to_string(n));
        driver.frame();
        node->removeFromParent();
    }
    worker.join();
    // The worker may have posted work after the loop's last frame, so one more frame runs before
    // the queue is checked.
    driver.frame();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(drainEngineThreadQueueCount(), 0u);
}

// getSubString takes what follows the last slash and adds .png when that part has no extension. A
// dot in a folder does not count, so a.b/c gives c.png; an empty part, "." and ".." all give plain
// .png.
TEST(WebTextureNodeNames, LocalNamesFollowTheLastPartOfTheAddress) {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"https://h/p/badge.jpg", "badge.jpg"},
        {"https://h/p/avatar", "avatar.png"},
        {"https://h/p/", ".png"},
        {"https://h/p/.", ".png"},
        {"https://h/p/..", ".png"},
        {"plain", "plain.png"},
        {"https://h/a.b/c", "c.png"},
    };
    for (const auto& [address, part] : parts)
        EXPECT_EQ(WebTextureNode::getSubString(address), part) << address;

    // The extension is kept only in a simple form, with its case unchanged, as in .JPEG. A query,
    // a path after the dot or an encoded slash must not get into the name, and these rows all end
    // in .png.
    const std::vector<std::pair<std::string, std::string>> extensions = {
        {"https://h/badge.jpg", ".jpg"},      {"https://h/avatar", ".png"},  {"https://h/x.png?v=1", ".png"},
        {"https://h/evil.p/../../x", ".png"}, {"https://h/a.JPEG", ".JPEG"}, {"https://h/a.b%2F..", ".png"},
    };
    for (const auto& [address, extension] : extensions) {
        const std::string name = WebTextureNode::localFileName(address);
        EXPECT_EQ(name, md5(address) + extension) << address;
        // The name is appended directly to the writable folder's path, so a separator or a parent
        // step in it could lead out of that folder.
        EXPECT_TRUE(engine::Files::isPlainFileName(name)) << name;
    }
}

}  // namespace
