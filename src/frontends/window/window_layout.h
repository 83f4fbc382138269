#pragma once

namespace trevant {

// Where the picture lands in the window: a whole-number scale, centred, black around it.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int scale = 1;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest whole scale at which the picture fits the output, at least 1 (a window
// smaller than the picture shows its middle rather than a blurred shrink).
PictureRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// The scale for a new window: the largest whole multiple of the picture that fits the
// desktop's usable area with room left for the window's title bar, at least 1.
int initialScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight);

}  // namespace trevant
