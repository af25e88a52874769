// SPDX-License-Identifier: GPL-3.0-or-later
// zymora-test-cursor-image: prints the X server's current pointer shape as
// "WIDTH HEIGHT XHOT YHOT BLOCK", where BLOCK is the largest n (up to 4) for which the image
// is made of n by n squares of one colour each. Exits with 1 without a display.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

namespace {

bool MadeOfBlocks(const XFixesCursorImage& image, int n)
{
    if (image.width % n != 0 || image.height % n != 0)
        return false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixels[y * image.width + x] != image.pixels[(y - y % n) * image.width + (x - x % n)])
                return false;
    return true;
}

}  // namespace

int main()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return 1;
    XFixesCursorImage* pImage = XFixesGetCursorImage(pDisplay);
    if (!pImage)
        return 1;
    int iBlock = 1;
    for (int n = 2; n <= 4; ++n)
        if (MadeOfBlocks(*pImage, n))
            iBlock = n;
    std::printf("%d %d %d %d %d\n", pImage->width, pImage->height, pImage->xhot, pImage->yhot, iBlock);
    XFree(pImage);
    XCloseDisplay(pDisplay);
    return 0;
}
