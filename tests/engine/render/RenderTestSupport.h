/*
 * Gives render tests a pixel comparison with a tolerance, a matrix for pixel coordinates, a
 * scratch directory and a fixture with a real OpenGL ES device. The fixture builds the headless
 * context, then the device that asks it for its screen, then the shader library that uses the
 * device, and takes them down in reverse. PixelMatrix agrees with the read-back order: a quad at y
 * 0 appears in row 0 of ReadPixels.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"

namespace engine::rendertest {

using Rgba = std::array<int, 4>;

// Passes when no channel differs by more than the tolerance; the default of 3 allows for rounding
// on the GPU. A failure names the pixel and both colours, which a plain comparison in EXPECT_TRUE
// would not.
inline ::testing::AssertionResult PixelNear(const PixelBuffer& image, int x, int y, Rgba expected,
                                            int tolerance = 3) {
    auto actual = image.Pixel(x, y);
    for (int c = 0; c < 4; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", "
                   << int(actual[1]) << ", " << int(actual[2]) << ", " << int(actual[3])
                   << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2]
                   << ", " << expected[3] << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

/// Maps pixel coordinates (origin top-left, y down) of a width x height target to clip space.
inline DeviceMatrix PixelMatrix(int width, int height) {
    // Column-major as in GL, so 12 and 13 hold the translation. For a width of 64, x 0 gives -1
    // and x 64 gives 64 * 2 / 64 - 1 = 1. The negative y scale turns 0 into 1 and the full height
    // into -1.
    DeviceMatrix m{};
    m[0] = 2.0f / static_cast<float>(width);
    m[5] = -2.0f / static_cast<float>(height);
    m[10] = 1;
    m[12] = -1;
    m[13] = 1;
    m[15] = 1;
    return m;
}

/// A fresh directory under the system temp folder, removed again at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        // This is null when no test is running, so a ScratchDir may only be created inside a test
        // or its fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name keep tests apart, and the process id keeps apart programs running at
        // once. Two instances in one test would share a path, and the second would empty the
        // first's directory.
        std::string name = std::string("mixsip_render_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(getpid());
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would otherwise create nested
            // folders.
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code, remove_all reports a failure without throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& file, const std::string& text) const {
        // Binary mode writes the text without newline conversion, and the temporary stream closes
        // the file at the end of the statement.
        std::ofstream(path_ / file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

/// A headless context, a device on it and the repository's shaders. Skips with the reason when
/// this machine cannot make an OpenGL ES 3 context at all.
class GpuTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        headless_ = std::make_unique<EglHeadless>(kSize, kSize, true);
        if (!headless_->IsAvailable()) {
            // Returns from SetUp with device_ and shaders_ still null. The test body is then not
            // run but TearDown is, and resetting null pointers does nothing.
            GTEST_SKIP() << "no headless OpenGL ES 3 context: " << headless_->FailureReason();
        }
        // The device asks for the screen through this callback, so a resized headless context
        // reaches it without a new device.
        device_ = std::make_unique<GlesDevice>([this] { return headless_->Screen(); });
        shaders_ = std::make_unique<ShaderLibrary>(
            *device_, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
    }

    void TearDown() override {
        // The library refers to the device, and GL objects can only be released while their
        // context exists, so the context goes last.
        shaders_.reset();
        device_.reset();
        headless_.reset();
    }

    GlesDevice& Device() { return *device_; }
    ShaderLibrary& Shaders() { return *shaders_; }
    DeviceMatrix ScreenMatrix() const { return PixelMatrix(kSize, kSize); }

    std::unique_ptr<EglHeadless> headless_;
    std::unique_ptr<GlesDevice> device_;
    std::unique_ptr<ShaderLibrary> shaders_;
};

}  // namespace engine::rendertest
