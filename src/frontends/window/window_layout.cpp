#include "frontends/window/window_layout.h"

#include <algorithm>

namespace trevant {

namespace {

// Room for the title bar and frame that the window manager adds around the window.
constexpr int kDecorationAllowance = 48;

int wholeScale(int width, int height, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(width / pictureWidth, height / pictureHeight));
}

}  // namespace

PictureRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    PictureRect r;
    r.scale = wholeScale(outputWidth, outputHeight, pictureWidth, pictureHeight);
    r.width = pictureWidth * r.scale;
    r.height = pictureHeight * r.scale;
    // Halves round down, so an odd margin leaves the extra black row below and right.
    r.x = (outputWidth - r.width) / 2;
    r.y = (outputHeight - r.height) / 2;
    return r;
}

int initialScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight) {
    return wholeScale(usableWidth, usableHeight - kDecorationAllowance, pictureWidth,
                      pictureHeight);
}

}  // namespace trevant
