/*
 * Hands out successive write regions of a single GL buffer, each meant to be filled between Map
 * and Unmap. The head moves forward and returns to zero only with fresh storage, which is what
 * makes unsynchronised mapping workable.
 */
#include "engine/render/gles/GlesStreamBuffer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Keeps every region aligned for any attribute or index type.
constexpr size_t kAlignment = 16;

size_t AlignUp(size_t value) {
    // Rounds up to a multiple of 16: 20 gives 32, and 32 stays 32.
    return (value + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

GlesStreamBuffer::GlesStreamBuffer(GLenum target, size_t capacity)
    : target_(target), capacity_(std::max(AlignUp(capacity), kAlignment)) {
    glGenBuffers(1, &buffer_);
    glBindBuffer(target_, buffer_);
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

GlesStreamBuffer::~GlesStreamBuffer() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

GlesStreamBuffer::Region GlesStreamBuffer::Map(size_t bytes) {
    glBindBuffer(target_, buffer_);
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (bytes > capacity_) {
        capacity_ = std::max(capacity_ * 2, AlignUp(bytes));
        ++growths_;
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        head_ = 0;
    } else if (head_ + bytes > capacity_) {
        // With capacity 64 and head 48, a request for 20 bytes does not fit, so the old contents
        // are discarded and writing restarts at 0.
        access |= GL_MAP_INVALIDATE_BUFFER_BIT;
        head_ = 0;
    } else {
        access |= GL_MAP_INVALIDATE_RANGE_BIT;
    }
    Region region;
    region.offset = head_;
    region.data = glMapBufferRange(target_, static_cast<GLintptr>(head_),
                                   static_cast<GLsizeiptr>(bytes), access);
    if (region.data == nullptr) {
        Log::Error("GlesStreamBuffer: the driver refused to map " + std::to_string(bytes) +
                   " bytes");
        return {};
    }
    // Reached only after a successful map, so a refused one uses up no space.
    head_ = AlignUp(head_ + bytes);
    return region;
}

void GlesStreamBuffer::Unmap() {
    // Acts on whatever is bound to the target, so the buffer must stay bound since Map.
    glUnmapBuffer(target_);
}

}  // namespace engine
