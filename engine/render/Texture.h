#pragma once

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

/// An RGBA8 image owned by a render device. Dropping the last reference frees it; the device
/// reclaims the GPU memory on its next call, so a texture may be released from any thread.
/// Rows are stored as uploaded: the first row of pixel data is v = 0.
class Texture {
public:
    Texture(int width, int height, TextureFilter filter, TextureWrap wrap)
        : width_(width), height_(height), filter_(filter), wrap_(wrap) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFilter Filter() const { return filter_; }
    TextureWrap Wrap() const { return wrap_; }

protected:
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void SetSampling(TextureFilter filter, TextureWrap wrap) {
        filter_ = filter;
        wrap_ = wrap;
    }

private:
    int width_;
    int height_;
    TextureFilter filter_;
    TextureWrap wrap_;
};

}  // namespace engine
