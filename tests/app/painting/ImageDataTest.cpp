// The painting record's JSON: field names and order byte for byte for a fixed painting, numbers
// read back exactly, and input that is not such a record refused with the field it fails on.
#include "app/painting/ImageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::BrushData;
using app::ImageData;
using app::StickerData;

namespace {

ImageData Fixed() {
    ImageData d;
    d.stickerData.push_back({3, {1.5f, -2.25f, -0.0102f}, {0, 0, 315}, {0.45f, 0.45f, 0.45f}});
    d.brushData.push_back({0.18f, {1, 0.5f, 0.25f, 1}, {{-2, -3, -0.01f}, {-2, -3, -0.01f}, {-1.9f, -3, -0.01f}}});
    d.templateData.templateColor = {{1, 1, 1, 1}, {0, 0, 0, 0}};
    d.templateData.templateID = 2;
    d.thumbPath = "/data/Paintings/638712345678901234.jpg";
    d.backgroundColor = {0.5f, 0.8f, 0.95f, 1};
    return d;
}

TEST(ImageDataTest, WritesTheFixedFieldsInTheirOrder) {
    const std::string expected =
        R"({"stickerData":[{"stickerID":3,"position":{"x":1.5,"y":-2.25,"z":-0.0102},"rotation":{"x":0.0,"y":0.0,"z":315.0},)"
        R"("localScale":{"x":0.45,"y":0.45,"z":0.45}}],"brushData":[{"width":0.18,"color":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
        R"("linepoints":[{"x":-2.0,"y":-3.0,"z":-0.01},{"x":-2.0,"y":-3.0,"z":-0.01},{"x":-1.9,"y":-3.0,"z":-0.01}]}],)"
        R"("templateData":{"templateColor":[{"r":1.0,"g":1.0,"b":1.0,"a":1.0},{"r":0.0,"g":0.0,"b":0.0,"a":0.0}],"templateID":2},)"
        R"("thumbPath":"/data/Paintings/638712345678901234.jpg","backgroundColor":{"r":0.5,"g":0.8,"b":0.95,"a":1.0}})";
    EXPECT_EQ(Fixed().ToJson(), expected);
    // An undo snapshot: empty lists, no template, no picture, a clear background.
    EXPECT_EQ(ImageData{}.ToJson(),
              R"({"stickerData":[],"brushData":[],"templateData":{"templateColor":[],"templateID":-1},)"
              R"("thumbPath":"","backgroundColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.0}})");
}

TEST(ImageDataTest, ReadsBackExactly) {
    ImageData d = Fixed();
    // Floats of every size come back bit for bit.
    d.brushData[0].linepoints.push_back({1.0f / 3.0f, 1e-7f, -123456.789f});
    d.stickerData[0].position = {0.1f + 0.2f, 3.4028e38f, -1e-30f};
    auto back = ImageData::FromJson(d.ToJson());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, d);
    // Unknown fields are ignored, spaces allowed.
    auto spaced = ImageData::FromJson(
        " { \"extra\": [1,2], \"stickerData\": [], \"brushData\": [], \"templateData\": {\"templateColor\": [], "
        "\"templateID\": 0}, \"thumbPath\": \"x\", \"backgroundColor\": {\"r\":1,\"g\":1,\"b\":1,\"a\":1} } ");
    ASSERT_TRUE(spaced) << spaced.error();
    EXPECT_EQ(spaced->templateData.templateID, 0);
}

TEST(ImageDataTest, RefusesWhatIsNoPainting) {
    const std::string good = Fixed().ToJson();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    struct Case {
        std::string json;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "file is not JSON"},
        {good.substr(0, good.size() / 2), "file is not JSON"},
        {"[1,2]", "file is not a painting"},
        {replaced("\"stickerData\":[", "\"stickerData\":7,\"other\":["), "stickerData is not a list"},
        {replaced("\"stickerID\":3", "\"stickerID\":\"3\""), "stickerData[0].stickerID is not a whole number"},
        {replaced("\"stickerID\":3", "\"stickerID\":3.5"), "stickerData[0].stickerID is not a whole number"},
        {replaced("\"stickerID\":3", "\"stickerID\":99999999999"), "stickerData[0].stickerID is out of range"},
        {replaced("\"rotation\":{\"x\":0.0,", "\"rotation\":{"), "stickerData[0].rotation.x is missing"},
        {replaced("\"width\":0.18", "\"width\":1e300"), "brushData[0].width is out of range"},
        {replaced("\"linepoints\":[{\"x\":-2.0", "\"linepoints\":[{\"x\":null"), "brushData[0].linepoints[0].x is not a number"},
        {replaced("{\"x\":-1.9,\"y\":-3.0,\"z\":-0.01}", "7"), "brushData[0].linepoints[2] is not a point"},
        {replaced("\"templateID\":2", "\"templateID\":true"), "templateData.templateID is not a whole number"},
        {replaced("\"thumbPath\":\"/data", "\"thumbPath\":[\"/data"), "file is not JSON"},
        {replaced(",\"backgroundColor\":{\"r\":0.5,\"g\":0.8,\"b\":0.95,\"a\":1.0}", ""), "backgroundColor is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = ImageData::FromJson(c.json);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
    EXPECT_FALSE(ImageData::FromJson(std::string(ImageData::kMaxJsonBytes + 1, ' ')));
}

}  // namespace
