// The physics module's public headers name none of the physics library's own types or headers:
// app code sees our types only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(PhysicsPublicHeadersTest, NoPhysicsLibraryInAnyPublicHeader) {
    const std::filesystem::path dir = std::filesystem::path(TUMS_SOURCE_DIR) / "engine" / "physics";
    int headers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".h") continue;  // internal/ holds the private one
        ++headers;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        EXPECT_EQ(s.find("box2d"), std::string::npos) << entry.path();
        EXPECT_EQ(s.find("b2"), std::string::npos) << entry.path();
    }
    EXPECT_GE(headers, 10);
}
