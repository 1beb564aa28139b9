// Every picture the demo service names (the login's logos, header, avatars and closet items, the
// achievements' badges, the resources' pictures) is one the build drew, and comes back through the
// service's picture proxy as that PNG; the build draws no picture the service never names.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "DemoFixture.h"
#include "engine/platform/Image.h"
#include "support/CheckoutDirs.h"

using namespace demotest;

namespace {

class DemoServedPictures : public DemoFixture {};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(DemoServedPictures, EveryNamedPictureIsDrawnAndServed) {
    std::set<std::string> named;
    for (const char* sql : {"SELECT picture FROM login_assets", "SELECT picture FROM achievements",
                            "SELECT picture FROM resources"})
        for (const auto& row : demo->database().query(sql)) named.insert(row["picture"]);
    std::set<std::string> drawn;
    std::ifstream in(testkit::sourceDir() + "/assets/demo-art.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    for (const auto& entry : list.at("pictures")) drawn.insert(entry.at("name").get<std::string>());
    EXPECT_EQ(named, drawn);
    ASSERT_GE(named.size(), 29u);

    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const auto [status, body] =
            get(demo->apiUrl() + "?action=gets3asset&url=https%3A%2F%2Fs3.amazonaws.com%2Fcoinwick-demo%2F" +
                name);
        ASSERT_EQ(status, 200);
        EXPECT_EQ(body, readFile(testkit::binaryDir() + "/demo-pictures/" + name));
        engine::Image img;
        EXPECT_TRUE(img.initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    }
    // A name that leaves the folder is nothing the proxy serves.
    EXPECT_NE(
        get(demo->apiUrl() +
            "?action=gets3asset&url=https%3A%2F%2Fs3.amazonaws.com%2Fcoinwick-demo%2F..%2Fdemo-art.json")
            .first,
        200);
}
