/*
 * Checks how shader text is assembled, cached and located. The library reads a .vert and a .frag
 * file from its root, puts the version, precision and keyword lines in front, and has the device
 * create one shader for each name and keyword set. NullDevice keeps the sources and counts the
 * shaders, so a cache hit shows as an unchanged count. The root tests change the environment
 * variable and the application's content root.
 */
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/NullDevice.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/ScopedVariable.h"

namespace engine {
namespace {

using engine::rendertest::ScratchDir;

TEST(ShaderAssembly, PreludeComesFirstAndLineNumberingRestartsAtTheFile) {
    std::string source =
        ShaderLibrary::Assemble("void main() {}\n", ShaderStage::Fragment, {"FOAM", "BUBBLES"});
    // Searching backwards from position 0 can only match at the very start, where GLSL wants its
    // version line.
    EXPECT_EQ(source.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(source.find("precision highp float;\n"), std::string::npos);
    auto bubbles = source.find("#define BUBBLES 1\n");
    auto foam = source.find("#define FOAM 1\n");
    // The directive makes the line after it number 1, so compiler messages refer to lines of the
    // file and not of the assembled text.
    auto line = source.find("#line 1\nvoid main() {}\n");
    ASSERT_NE(bubbles, std::string::npos);
    ASSERT_NE(foam, std::string::npos);
    ASSERT_NE(line, std::string::npos);
    EXPECT_LT(foam, line);
    EXPECT_EQ(source.substr(line), "#line 1\nvoid main() {}\n");
}

TEST(ShaderAssembly, FileWithItsOwnVersionLineKeepsOneVersionAndItsLineNumbers) {
    std::string source =
        ShaderLibrary::Assemble("#version 300 es\nvoid main() {}\n", ShaderStage::Vertex, {});
    // The first and last match being the same rules out a second version line.
    EXPECT_EQ(source.find("#version"), source.rfind("#version"));
    EXPECT_NE(source.find("#line 2\nvoid main() {}\n"), std::string::npos);
}

// NullDevice accepts these sources without compiling them, so the files need little more than to
// exist. Each test makes its own library, which goes away before the directory and device it uses.
class ShaderLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("glass.vert", "void main() {}\n");
        dir_.Write("glass.frag", "void main() {}\n");
    }
    ScratchDir dir_;
    NullDevice device_;
};

TEST_F(ShaderLibraryTest, ProgramIsBuiltOncePerNameAndKeywordSet) {
    ShaderLibrary library(device_, dir_.Path());
    auto plain = library.Get("glass");
    EXPECT_EQ(library.Get("glass"), plain);
    auto foamy = library.Get("glass", {"FOAM", "ICE"});
    EXPECT_NE(foamy, plain);
    // The order of the keywords must not matter, or the same program would be built twice.
    EXPECT_EQ(library.Get("glass", {"ICE", "FOAM"}), foamy);
    // Four calls to Get but two programs: the plain one and the one with FOAM and ICE.
    EXPECT_EQ(device_.Counts().shadersCreated, 2);

    ASSERT_EQ(device_.ShaderSources().size(), 2u);
    EXPECT_EQ(device_.ShaderSources()[1].name, "glass");
    EXPECT_NE(device_.ShaderSources()[1].fragment.find("#define ICE 1"), std::string::npos);
    EXPECT_EQ(device_.ShaderSources()[0].fragment.find("#define"), std::string::npos);

    library.Reload();
    // The old shader is still held by plain, so a new one cannot land at the same address and
    // compare equal by chance.
    EXPECT_NE(library.Get("glass"), plain);
    EXPECT_EQ(device_.Counts().shadersCreated, 3);
}

TEST_F(ShaderLibraryTest, MaterialSelectsTheVariantByItsShaderNameAndKeywords) {
    ShaderLibrary library(device_, dir_.Path());
    Material material("glass");
    material.EnableKeyword("ICE");
    // Both forms of Get share one cache, so the two calls build a single program.
    EXPECT_EQ(library.Get(material), library.Get("glass", {"ICE"}));
    EXPECT_EQ(device_.Counts().shadersCreated, 1);
}

TEST_F(ShaderLibraryTest, MissingFileOrUnsafeNameIsLoggedOnceAndGivesAnInvalidShader) {
    ShaderLibrary library(device_, dir_.Path());
    // Only the vertex half exists, so the log must name the missing half.frag.
    dir_.Write("half.vert", "void main() {}\n");
    LogCapture log;
    // The last two names are refused for their form: one would climb out of the root and the other
    // is empty.
    for (const char* name : {"nothing", "half", "../glass", ""}) {
        SCOPED_TRACE(name);
        auto shader = library.Get(name);
        ASSERT_NE(shader, nullptr);
        EXPECT_FALSE(shader->IsValid());
        // Asked for again to show that failures are remembered too: four names, eight calls, four
        // log lines.
        library.Get(name);
    }
    EXPECT_TRUE(log.Contains("nothing.vert"));
    EXPECT_TRUE(log.Contains("half.frag"));
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(device_.Counts().shadersCreated, 0);
}

using engine::rendertest::ScopedVariable;

TEST(ShaderLibraryRoot, TheProgramsContentRootWinsOverTheEnvironment) {
    ScopedVariable content("MIXSIP_CONTENT_DIR");
    content.Unset();
    testing::TestRuntime rt;
    // With neither a content root nor the variable set, the result is an empty path and not a
    // guessed folder.
    EXPECT_EQ(ShaderLibrary::DefaultShaderRoot(), std::filesystem::path());
    content.Set("/somewhere/content");
    EXPECT_EQ(ShaderLibrary::DefaultShaderRoot(),
              std::filesystem::path("/somewhere/content/shaders"));
    // The variable is still set at this point, so the result shows which of the two wins.
    Application::SetContentRoot("/installed/share/content");
    EXPECT_EQ(ShaderLibrary::DefaultShaderRoot(),
              std::filesystem::path("/installed/share/content/shaders"));
}

TEST(ShaderLibraryRoot, WithoutAContentRootShadersAreSkippedWithOneLineEach) {
    ScopedVariable content("MIXSIP_CONTENT_DIR");
    content.Unset();
    testing::TestRuntime rt;
    NullDevice device;
    // No folder is given, and with the variable unset there is nowhere to look for shaders.
    ShaderLibrary library(device);
    LogCapture log;
    EXPECT_FALSE(library.Get("fluid")->IsValid());
    EXPECT_FALSE(library.Get("fluid")->IsValid());
    // The second Get repeats the invalid result without repeating the message.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no content root"));
    EXPECT_EQ(device.Counts().shadersCreated, 0);
}

}  // namespace
}  // namespace engine
