/*
 * Keeps one size for the whole program, replaced as a pair so width and height always belong
 * together.
 */
#include "engine/graphics/Screen.h"

namespace engine {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    screenWidth = width;
    screenHeight = height;
}

}  // namespace engine
