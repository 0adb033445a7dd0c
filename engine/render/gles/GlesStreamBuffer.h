#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

/// One GL buffer written front to back with unsynchronised maps, so a draw never waits for the
/// GPU to finish the previous one. When it is full it is orphaned (the driver swaps in fresh
/// storage behind the same name); it only grows when a single batch is larger than it.
class GlesStreamBuffer {
public:
    GlesStreamBuffer(GLenum target, size_t capacity);
    ~GlesStreamBuffer();
    GlesStreamBuffer(const GlesStreamBuffer&) = delete;
    GlesStreamBuffer& operator=(const GlesStreamBuffer&) = delete;

    struct Region {
        void* data = nullptr;
        size_t offset = 0;
    };
    /// Binds the buffer and maps `bytes` of it; data is null if the driver refused.
    Region Map(size_t bytes);
    void Unmap();

    GLuint Name() const { return buffer_; }
    size_t Capacity() const { return capacity_; }
    /// How often the storage had to grow; stays put once the largest batch fits.
    int Growths() const { return growths_; }

private:
    GLenum target_;
    GLuint buffer_ = 0;
    size_t capacity_;
    size_t head_ = 0;
    int growths_ = 0;
};

}  // namespace engine
