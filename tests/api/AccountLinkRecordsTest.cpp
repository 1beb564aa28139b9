// Account-link vocabulary: detail words, challenge kinds, and the credential, challenge and account
// records built from answer objects.
#include <gtest/gtest.h>

#include "api/ALAccountData.h"
#include "api/ALCredentialData.h"
#include "api/ALMFAData.h"
#include "api/ALUtils.h"
#include "core/Base64.h"
#include "engine/platform/Image.h"

namespace {

json::Object objectFrom(const std::string& text) {
    return GenericData::parseAnswer(text);
}

json::Array arrayFrom(const std::string& text) {
    return objectFrom("{\"a\":" + text + "}")["a"].CastTo<json::Array>();
}

std::string pngBase64(int w, int h) {
    engine::Image image;
    image.initWithColor(w, h, {10, 20, 30, 255});
    const std::vector<uint8_t> png = image.encodePNG();
    return base64_encode(png.data(), static_cast<uint32_t>(png.size()));
}

TEST(AccountLinkWords, DetailWordsInAnyCase) {
    const std::pair<const char*, ALDetailStatus> cases[] = {
        {"mfa", AL_DETAIL_MFA},           {"MFA", AL_DETAIL_MFA},       {"accounts", AL_DETAIL_ACCOUNTS},
        {"AcCoUnTs", AL_DETAIL_ACCOUNTS}, {"Poll", AL_DETAIL_POLL},     {"FAILED", AL_DETAIL_FAILED},
        {"closed", AL_DETAIL_CLOSED},     {"Denied", AL_DETAIL_DENIED}, {"delayed", AL_DETAIL_DELAYED},
        {"account", AL_DETAIL_NONE},      {" mfa", AL_DETAIL_NONE},     {"", AL_DETAIL_NONE},
        {"none", AL_DETAIL_NONE},
    };
    for (const auto& [word, status] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(ALUtils::getStatusForStr(word), status);
    }
    const char* words[] = {"mfa", "accounts", "poll", "failed", "closed", "denied", "delayed"};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(ALUtils::getStrForStatus(static_cast<ALDetailStatus>(i)), words[i]);
    EXPECT_EQ(ALUtils::getStrForStatus(static_cast<ALDetailStatus>(7)), "none");
    EXPECT_EQ(ALUtils::getStrForStatus(AL_DETAIL_NONE), "none");
}

TEST(AccountLinkWords, ChallengeTypeWordsAreCaseSensitive) {
    const std::pair<const char*, ALMFAType> cases[] = {
        {"TEXT", AL_MFA_TEXT},
        {"IMAGE_DATA", AL_MFA_IMAGE_DATA},
        {"IMAGE_OPTIONS", AL_MFA_IMAGE_OPTIONS},
        {"OPTIONS", AL_MFA_OPTIONS},
        {"TOKEN", AL_MFA_TOKEN},
        {"text", AL_MFA_NONE},
        {"IMAGE", AL_MFA_NONE},
        {"NONE", AL_MFA_NONE},
        {"", AL_MFA_NONE},
    };
    for (const auto& [word, type] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(ALMFAData::convertStringToType(word), type);
    }
    EXPECT_EQ(ALMFAData::convertTypeToString(AL_MFA_IMAGE_OPTIONS), "IMAGE_OPTIONS");
    EXPECT_EQ(ALMFAData::convertTypeToString(AL_MFA_NONE), "NONE");
    EXPECT_EQ(ALMFAData::convertTypeToString(static_cast<ALMFAType>(42)), "NONE");
    EXPECT_EQ(ALMFAData("f", "g", "l").getTypeDesc(), "Question & Answer");
    EXPECT_EQ(ALMFAData().getTypeDesc(), "No Description Found");
}

TEST(AccountLinkChallenge, ParsingByType) {
    struct Case {
        const char* name;
        const char* json;
        bool parsed;
        ALMFAType type;
        const char* typeWord;
        const char* guid;
        size_t options;
    };
    const Case cases[] = {
        {"no type", R"({"guid":"g","label":"L"})", false, AL_MFA_NONE, "", "", 0},
        {"unknown type reads nothing else", R"({"type":"QUIZ","guid":"g"})", false, AL_MFA_NONE, "QUIZ", "",
         0},
        {"text", R"({"type":"TEXT","guid":"g","label":"Pet?","field_name":"q1"})", true, AL_MFA_TEXT, "TEXT",
         "g", 0},
        {"token, mistyped guid skipped", R"({"type":"TOKEN","guid":7})", true, AL_MFA_TOKEN, "TOKEN", "", 0},
        {"options missing", R"({"type":"OPTIONS","guid":"g"})", false, AL_MFA_OPTIONS, "OPTIONS", "g", 0},
        {"options",
         R"({"type":"OPTIONS","guid":"g","options":[{"label":"SMS"},{"label":"Call","value":"2"}]})", true,
         AL_MFA_OPTIONS, "OPTIONS", "g", 2},
        {"image data missing", R"({"type":"IMAGE_DATA","guid":"g"})", false, AL_MFA_IMAGE_DATA, "IMAGE_DATA",
         "g", 0},
        {"image options missing", R"({"type":"IMAGE_OPTIONS","guid":"g"})", false, AL_MFA_IMAGE_OPTIONS,
         "IMAGE_OPTIONS", "g", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ALMFAData challenge;
        EXPECT_EQ(challenge.handleLoadResponse(objectFrom(c.json)), c.parsed);
        EXPECT_EQ(challenge.getType(), c.type);
        EXPECT_EQ(challenge.getTypeWord(), c.typeWord);
        EXPECT_EQ(challenge.guid, c.guid);
        EXPECT_EQ(challenge.getOptions().size(), c.options);
    }
}

TEST(AccountLinkChallenge, OptionRowsHoldExactlyThreeKeys) {
    ALMFAData challenge(objectFrom(
        R"({"type":"OPTIONS","options":[{"label":"SMS","extra":"x"},{"label":"Call","value":2,"category":"c"}]})"));
    ASSERT_EQ(challenge.getOptions().size(), 2u);
    const ALMFAData::OptionRow sms{{"label", "SMS"}, {"value", ""}, {"category", ""}};
    const ALMFAData::OptionRow call{{"label", "Call"}, {"value", ""}, {"category", "c"}};
    EXPECT_EQ(challenge.getOptions()[0], sms);
    EXPECT_EQ(challenge.getOptions()[1], call);
}

TEST(AccountLinkChallenge, PicturesDecodeOrAreAbsent) {
    const std::string png = pngBase64(3, 2);
    ALMFAData good(objectFrom(R"({"type":"IMAGE_DATA","image_data":")" + png + "\"}"));
    ASSERT_NE(good.getImage(), nullptr);
    EXPECT_EQ(good.getImage()->getWidth(), 3);
    EXPECT_EQ(good.getImageData(), png);

    // A data address is not stripped: the decoder stops at its colon and no picture comes out.
    ALMFAData dataUri(
        objectFrom(R"({"type":"IMAGE_DATA","image_data":"data:image/png;base64,)" + png + "\"}"));
    EXPECT_EQ(dataUri.getType(), AL_MFA_IMAGE_DATA);
    EXPECT_EQ(dataUri.getImage(), nullptr);

    ALMFAData garbage(objectFrom(R"({"type":"IMAGE_DATA","image_data":"bm90IGEgcGljdHVyZQ=="})"));
    EXPECT_EQ(garbage.getImage(), nullptr);

    // The later of two options with one label wins; an empty or broken picture leaves its entry null.
    ALMFAData options(objectFrom(R"({"type":"IMAGE_OPTIONS","image_options":[
        {"label":"cat","data_uri":"bm9wZQ=="},{"label":"cat","data_uri":")" +
                                 pngBase64(5, 1) + R"("},{"label":"dog"}]})"));
    ASSERT_EQ(options.getImageOptions().size(), 2u);
    ASSERT_NE(options.getImageOptions().at("cat"), nullptr);
    EXPECT_EQ(options.getImageOptions().at("cat")->getWidth(), 5);
    EXPECT_EQ(options.getImageOptions().at("dog"), nullptr);

    // The record's pictures outlive the answer they came from and stay valid while anyone holds them.
    std::shared_ptr<engine::Image> kept;
    {
        ALMFAData copy = good;
        kept = copy.getImage();
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getWidth(), 3);
}

TEST(AccountLinkChallenge, MistypedElementsThrowBadCast) {
    const char* cases[] = {
        R"({"type":7})",
        R"({"type":"OPTIONS","options":{"label":"x"}})",
        R"({"type":"OPTIONS","options":[{"label":"x"},3]})",
        R"({"type":"IMAGE_OPTIONS","image_options":"x"})",
        R"({"type":"IMAGE_DATA","image_data":12})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_THROW(ALMFAData{objectFrom(c)}, json::Exception);
    }
    try {
        ALUtils::getChallenges(arrayFrom(R"([{"type":"TEXT"},3])"));
        FAIL() << "no exception";
    } catch (const json::Exception& e) {
        EXPECT_STREQ(e.what(), "Bad cast");
    }
    EXPECT_THROW(ALUtils::getAccounts(arrayFrom(R"([{"id":"1"},"x"])")), json::Exception);
    EXPECT_EQ(ALUtils::getChallenges(arrayFrom(R"([{"type":"TEXT"},{}])")).size(), 2u);
}

TEST(AccountLinkAccount, AmountsAndIdentifier) {
    struct Case {
        const char* json;
        const char* balance;
    };
    const Case cases[] = {
        {R"({"balance":{"current":12.5}})", "12.50"}, {R"({"balance":{"current":16777217}})", "16777216.00"},
        {R"({"balance":{"current":-3}})", "-3.00"},   {R"({"balance":{"current":"12.50"}})", "0.00"},
        {R"({"balance":{"available":4}})", ""},       {R"({})", ""},
        {R"({"balance":{"current":1e300}})", "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ALAccountData(objectFrom(c.json)).balance, c.balance);
    }
    EXPECT_THROW(ALAccountData(objectFrom(R"({"balance":5})")), json::Exception);

    ALAccountData numbered(
        objectFrom(R"({"id":"a1","name":"Kid Savings","type":"savings","number":"x1234"})"));
    EXPECT_EQ(numbered.getIdentifierStr(), "x1234");
    EXPECT_EQ(numbered.name, "Kid Savings");
    ALAccountData numeric(objectFrom(R"({"id":"a1","type":"savings","number":1234})"));
    EXPECT_EQ(numeric.number, "");
    EXPECT_EQ(numeric.getIdentifierStr(), "savings");
}

TEST(AccountLinkCredential, KeyTableSkipsMistypedMembers) {
    ALCredentialData field(
        objectFrom(R"({"field_name":"pw","label":"Password","guid":"g2","type":"PASSWORD"})"));
    EXPECT_EQ(field.field_name, "pw");
    EXPECT_EQ(field.label, "Password");
    EXPECT_EQ(field.guid, "g2");
    EXPECT_EQ(field.type, "PASSWORD");
    ALCredentialData mistyped(objectFrom(R"({"guid":3,"label":null,"type":"TEXT"})"));
    EXPECT_EQ(mistyped.guid, "");
    EXPECT_EQ(mistyped.label, "");
    EXPECT_EQ(mistyped.type, "TEXT");
}

}  // namespace
