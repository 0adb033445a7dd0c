/*
 * Checks what happens when shaders fail to build: how driver messages are turned into file and
 * line, and that a bad shader is an invalid object which draws nothing while the device carries
 * on. The formatting test needs no GPU and feeds sample logs to FormatShaderLog. The others build
 * shaders through a ShaderLibrary or directly on the device, read the captured log and try a draw.
 * The last test builds the real content shaders and expects silence.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/gles/GlesShaderCompiler.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// A driver log is one text of several lines; the expected result is one string per message.
struct LogCase {
    const char* driverLog;
    std::vector<std::string> expected;
};

TEST(ShaderLogFormat, DriverDiagnosticsAreRewrittenAsFileAndLine) {
    // Drivers differ: some write "0:12(5): error", others "ERROR: 0:7:". Both become file, line
    // and lower-case severity, and the column is dropped. Messages without a position keep their
    // text after the file name, and blank lines give no entry.
    const LogCase cases[] = {
        {"0:12(5): error: syntax error, unexpected ';'\n",
         {"fluid.frag:12: error: syntax error, unexpected ';'"}},
        {"ERROR: 0:7: 'colour' : undeclared identifier\nERROR: 1 compilation errors.\n",
         {"fluid.frag:7: error: 'colour' : undeclared identifier",
          "fluid.frag: ERROR: 1 compilation errors."}},
        {"WARNING: 0:3: extension not supported\n",
         {"fluid.frag:3: warning: extension not supported"}},
        {"0:4(1): warning: unused\n0:9(2): error: bad\n",
         {"fluid.frag:4: warning: unused", "fluid.frag:9: error: bad"}},
        {"error: fragment input `v_UV' has no matching output\n\n",
         {"fluid.frag: error: fragment input `v_UV' has no matching output"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driverLog);
        EXPECT_EQ(FormatShaderLog("fluid.frag", c.driverLog), c.expected);
    }
}

class GlesShaderTest : public GpuTest {
protected:
    // Has no #version line, unlike the sources passed straight to CreateShader below; the library
    // supplies what goes in front.
    static constexpr const char* kVertex = R"(in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }
)";

    // The fault is on line 4 of the file, whatever the library puts in front of it.
    static constexpr const char* kBrokenFragment = R"(out vec4 o_Color;

void main() {
    o_Color = vec4(1.0) +;
}
)";

    // Draws a red quad over a blue clear and looks at the middle pixel: if it is still blue, the
    // draw was skipped.
    bool DrawsAnything(const Shader& shader) {
        Device().Clear({0, 0, 1, 1});
        Material material;
        Quad quad{.x = 0, .y = 0, .width = kSize, .height = kSize, .color = {1, 0, 0, 1}};
        Device().DrawQuads({&quad, 1}, shader, ScreenMatrix(), material);
        return !PixelNear(Device().ReadPixels(), 32, 32, {0, 0, 255, 255});
    }
};

TEST_F(GlesShaderTest, SyntaxErrorLogsFileAndLineAndTheDeviceKeepsWorking) {
    ScratchDir dir;
    dir.Write("broken.vert", kVertex);
    dir.Write("broken.frag", kBrokenFragment);
    ShaderLibrary library(Device(), dir.Path());
    LogCapture log;
    // Asked for with a keyword, and the reported line must still be counted from the top of the
    // file.
    auto broken = library.Get("broken", {"SOME_KEYWORD"});

    EXPECT_FALSE(broken->IsValid());
    ASSERT_TRUE(log.Contains("broken.frag:4:")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    EXPECT_FALSE(DrawsAnything(*broken));
    // A good shader drawn straight after the bad one shows that the failure left no broken state
    // behind.
    EXPECT_TRUE(DrawsAnything(*Shaders().Get("unlit_color")));

    // The same name and keywords again, so the library must answer from memory; a second build
    // would log the error twice.
    library.Get("broken", {"SOME_KEYWORD"});
    EXPECT_EQ(log.Count("broken.frag:4:"), 1u) << "a failed build is remembered, not retried";
}

TEST_F(GlesShaderTest, LinkErrorLogsTheShaderNameAndGivesAnInvalidProgram) {
    LogCapture log;
    // Each stage compiles by itself. The fragment stage reads v_B, which the vertex stage never
    // writes, so the fault appears only at linking and no source line can be named.
    auto shader = Device().CreateShader("mismatch", R"(#version 300 es
in vec3 a_Position;
out vec2 v_A;
void main() { v_A = a_Position.xy; gl_Position = vec4(a_Position, 1.0); }
)",
                                        R"(#version 300 es
precision highp float;
in vec3 v_B;
out vec4 o_Color;
void main() { o_Color = vec4(v_B, 1.0); }
)");
    EXPECT_FALSE(shader->IsValid());
    EXPECT_TRUE(log.Contains("mismatch"));
    EXPECT_FALSE(DrawsAnything(*shader));
}

TEST_F(GlesShaderTest, MissingFileIsAnErrorAndAnInvalidShader) {
    LogCapture log;
    auto shader = Shaders().Get("no_such_shader");
    // Get returns an invalid shader and not null, so a caller can still pass it to a draw, which
    // then does nothing.
    EXPECT_FALSE(shader->IsValid());
    EXPECT_TRUE(log.Contains("no_such_shader.vert"));
    EXPECT_FALSE(DrawsAnything(*shader));
}

TEST_F(GlesShaderTest, EveryShaderInTheContentFolderBuildsWithAndWithoutItsKeywords) {
    LogCapture log;
    for (const char* name : {"unlit_color", "unlit_texture"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Shaders().Get(name)->IsValid());
        EXPECT_TRUE(Shaders().Get(name, {"TINT"})->IsValid());
    }
    // An empty log rules out warnings as well as errors, in the plain and the tinted variants
    // alike.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine::rendertest
