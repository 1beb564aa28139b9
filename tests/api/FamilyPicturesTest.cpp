// Records that carry pictures: parent resources (base64 in the answer, written to the writable folder),
// achievements (downloaded badge) and closet items (pictures of the login's table).
#include <gtest/gtest.h>

#include "FamilyServiceFixture.h"
#include "FamilyTestKit.h"
#include "api/CWResourceData.h"
#include "api/ClosetItemData.h"
#include "api/GetResourceData.h"
#include "api/PlayerAchievementData.h"
#include "core/Base64.h"
#include "core/WebTextureNode.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"

namespace {

using family_test::FamilyServiceTest;
using family_test::jsonObject;

// One flat colour makes a single pixel enough to tell which picture ended up in a file, and PNG is
// lossless, so the colour can be compared exactly.
std::string pngBytes(engine::Color4B color) {
    engine::Image image;
    image.initWithColor(2, 2, color);
    const std::vector<uint8_t> png = image.encodePNG();
    return std::string(png.begin(), png.end());
}

std::string pngBase64(engine::Color4B color) {
    const std::string png = pngBytes(color);
    return base64_encode(reinterpret_cast<const unsigned char*>(png.data()),
                         static_cast<uint32_t>(png.size()));
}

class FamilyPictures : public FamilyServiceTest {
  protected:
    std::string writable() const { return engine::Files::shared()->writablePath(); }
    // An EXPECT does not end the helper, so an image that failed to load must not be asked for a
    // pixel. Transparent is returned instead, which differs from the opaque colours the tests
    // compare with.
    static engine::Color4B pixelOf(const std::string& path) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(path));
        return image.empty() ? engine::Color4B::transparent() : image.getPixel(0, 0);
    }
    // Takes the records as JSON text already separated by commas, so a test can also put in
    // entries that are no objects.
    std::string resourceAnswer(const std::string& resources) const {
        return R"({"status": "success", "resource": [)" + resources + "]}";
    }
};

// The file name comes from the id alone: id 17 gives 17.png in the writable folder, whatever the
// title says.
TEST_F(FamilyPictures, ResourcePictureIsWrittenUnderItsId) {
    const engine::Color4B red{200, 0, 0, 255};
    GetResourceData load;
    ASSERT_TRUE(exchange(load, true,
                         resourceAnswer(R"({"id": "17", "title": "Saving 101", "url1": "https://a",
        "email": "help@example.com", "image": ")" +
                                        pngBase64(red) + "\"}"))
                    .ok);
    ASSERT_EQ(load.resources.size(), 1u);
    const CWResourceData& resource = *load.resources[0];
    EXPECT_EQ(resource.title, "Saving 101");
    EXPECT_EQ(resource.imagePath, writable() + "17.png");
    EXPECT_EQ(pixelOf(resource.imagePath), red);

    // The next answer's picture replaces the file.
    const engine::Color4B blue{0, 0, 200, 255};
    GetResourceData again;
    ASSERT_TRUE(
        exchange(again, true, resourceAnswer(R"({"id": "17", "image": ")" + pngBase64(blue) + "\"}")).ok);
    // The path is the same as before, so only the pixel can show that the second picture took the
    // place of the first.
    EXPECT_EQ(pixelOf(writable() + "17.png"), blue);
}

// Only a non-empty text id keeps a record in the list. The missing id, the empty one, the number 5
// and the bare 4 all drop out, which leaves one of five, and the load still succeeds. An empty
// image gives an empty path.
TEST_F(FamilyPictures, ResourcesWithoutAnIdAreDropped) {
    GetResourceData load;
    ASSERT_TRUE(exchange(load, true, resourceAnswer(R"({"title": "no id"}, {"id": "", "title": "empty"},
        {"id": 5, "title": "number"}, 4, {"id": "a-1_B", "title": "kept", "image": ""})"))
                    .ok);
    ASSERT_EQ(load.resources.size(), 1u);
    EXPECT_EQ(load.resources[0]->title, "kept");
    EXPECT_EQ(load.resources[0]->imagePath, "");

    // Built directly (as the home bundle does), a record without an id stays.
    CWResourceData homeRecord(jsonObject(R"({"title": 3, "description": "d"})"));
    // The id rule belongs to loading the list, not to the record's constructor. A title sent as a
    // number reads as empty, not as "3".
    EXPECT_EQ(homeRecord.title, "");
    EXPECT_EQ(homeRecord.description, "d");
}

// One record whose picture must not be stored, because of either its id or its image text.
struct BadPictureCase {
    const char* name;
    std::string id;
    std::string image;
    std::string strayFile;  // a file that must not appear ("" for none)
};

// The first four rows join a good picture with an id that must not become a file name; the last
// two join a usable id with text that yields no picture. Either way the record has to survive
// without a path.
TEST_F(FamilyPictures, NoFileAndNoPathUnlessThePictureWasReallySaved) {
    const std::string good = pngBase64({1, 2, 3, 255});
    const BadPictureCase cases[] = {
        {"id leaving the folder", "../escape", good, "../escape.png"},
        {"id with a slash", "a/b", good, "a/b.png"},
        {"id with a dot", "x.y", good, "x.y.png"},
        {"id with a space", "a b", good, "a b.png"},
        {"not base64 of a picture", "18", "bm90IGEgcGljdHVyZQ==", "18.png"},
        {"base64 ending at once", "19", "=AAAA", "19.png"},
    };
    for (const BadPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWResourceData resource(jsonObject(R"({"id": ")" + c.id + R"(", "image": ")" + c.image + "\"}"));
        // The id is kept exactly as sent, even where it is refused as a file name; only the
        // picture is given up.
        EXPECT_EQ(resource.id, c.id);
        EXPECT_EQ(resource.imagePath, "");
        EXPECT_FALSE(engine::Files::shared()->exists(writable() + c.strayFile));
    }
}

// The picture has to be decoded before the file is touched, or a bad answer would destroy a good
// file. The second record's path stays empty although 20.png exists, since a path speaks for that
// record's own picture.
TEST_F(FamilyPictures, AFailedPictureLeavesTheEarlierFile) {
    const engine::Color4B green{0, 150, 0, 255};
    CWResourceData first(jsonObject(R"({"id": "20", "image": ")" + pngBase64(green) + "\"}"));
    ASSERT_EQ(first.imagePath, writable() + "20.png");
    CWResourceData broken(jsonObject(R"({"id": "20", "image": "AAAA"})"));
    EXPECT_EQ(broken.imagePath, "");
    EXPECT_EQ(pixelOf(writable() + "20.png"), green);
}

// The numeric 7 reads as an empty id, yet the badge is still fetched, because the download depends
// on the image address and not on the id.
TEST_F(FamilyPictures, AchievementBadgeIsDownloadedEvenForANumericId) {
    service.serveFile("/pics/badge.png", pngBytes({9, 9, 9, 255}));
    const std::string url = service.baseUrl() + "/pics/badge.png";
    PlayerAchievementData numeric(jsonObject(R"({"id": 7, "name": "Saver", "reward": 50,
        "image": ")" + url + "\"}"));
    EXPECT_EQ(numeric.id, "");
    EXPECT_EQ(numeric.name, "Saver");
    EXPECT_EQ(numeric.reward, "");
    ASSERT_TRUE(numeric.picture);
    EXPECT_EQ(numeric.picture->getId(), "ACH");  // "ACH" and the (empty) id
    EXPECT_EQ(numeric.picture->getUrl(), url);
    EXPECT_FALSE(numeric.picture->getFileName().empty());

    PlayerAchievementData plain(
        jsonObject(R"({"id": "8", "player_id": "3", "achieved": "1", "type": "goal"})"));
    EXPECT_EQ(plain.player_id, "3");
    EXPECT_EQ(plain.achieved, "1");
    EXPECT_EQ(plain.type, "goal");
    // Without an image member there is no download and the picture stays null, so users of the
    // record have to check it.
    EXPECT_FALSE(plain.picture);
}

// A closet item downloads nothing itself: it turns its asset ids into numbers and looks them up in
// the current login's table. The table must therefore be filled before the item is built. "3abc"
// reads as 3 and finds the hat.
TEST_F(FamilyPictures, ClosetItemPicturesComeFromTheLoginsTable) {
    service.serveFile("/pics/hat.png", pngBytes({5, 5, 5, 255}));
    const auto hat = WebTextureNode::create(service.baseUrl() + "/pics/hat.png", "closet-3");
    ASSERT_TRUE(hat);
    auto login = makeLogin();
    login->closetPictures[3] = hat;
    ShellState::setCurrentLogin(login);

    ClosetItemData item(jsonObject(R"({"id": "1", "item_name": "Top hat", "item_type": "hat", "cost": 40,
        "z_order": "2", "display_asset_id": "3abc"})"));
    EXPECT_EQ(item.item_name, "Top hat");
    EXPECT_EQ(item.cost, "");
    EXPECT_EQ(item.z_order, "2");
    EXPECT_EQ(item.displayTexture, hat);
    // The answer has no active asset id, and the table has no picture for it, so the pointer stays
    // null.
    EXPECT_EQ(item.activeTexture, nullptr);

    ClosetItemData numeric(jsonObject(R"({"id": 1, "display_asset_id": 3, "active_asset_id": "x"})"));
    EXPECT_EQ(numeric.id, "");
    EXPECT_EQ(numeric.displayTexture, nullptr);  // a numeric asset id reads as missing, then as 0
    EXPECT_EQ(numeric.activeTexture, nullptr);

    // Signed out there is no table to look in; the same id that could find the hat before now
    // gives null.
    ShellState::setCurrentLogin(nullptr);
    ClosetItemData signedOut(jsonObject(R"({"display_asset_id": "3"})"));
    EXPECT_EQ(signedOut.displayTexture, nullptr);
}

}  // namespace
