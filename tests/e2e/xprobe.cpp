// SPDX-License-Identifier: GPL-3.0-or-later
// What the end-to-end tests cannot do with the stock X tools:
//   xprobe cursor        the pointer shape shown now: "WIDTHxHEIGHT HOTX,HOTY HASH"
//   xprobe close WINDOW  asks a window to close, as a window manager's close button does
// The display comes from DISPLAY.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

int PrintCursor(Display* pDisplay)
{
    int iEvent = 0, iError = 0;
    if (!XFixesQueryExtension(pDisplay, &iEvent, &iError)) {
        fprintf(stderr, "xprobe: the X server has no XFixes extension\n");
        return 1;
    }
    XFixesCursorImage* pImage = XFixesGetCursorImage(pDisplay);
    if (!pImage) {
        fprintf(stderr, "xprobe: no cursor image\n");
        return 1;
    }
    // FNV-1a over the ARGB pixels, which Xlib hands over one to an unsigned long.
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < static_cast<size_t>(pImage->width) * pImage->height; ++i) {
        uint32_t argb = static_cast<uint32_t>(pImage->pixels[i]);
        for (int b = 0; b < 4; ++b) {
            hash ^= (argb >> (8 * b)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    printf("%ux%u %u,%u %016llx\n", pImage->width, pImage->height, pImage->xhot, pImage->yhot,
           static_cast<unsigned long long>(hash));
    XFree(pImage);
    return 0;
}

int SendClose(Display* pDisplay, const char* pszWindow)
{
    char* pEnd = nullptr;
    Window window = static_cast<Window>(std::strtoul(pszWindow, &pEnd, 0));
    if (!pEnd || *pEnd != '\0' || window == 0) {
        fprintf(stderr, "xprobe: not a window id: %s\n", pszWindow);
        return 2;
    }
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(pDisplay, window, False, NoEventMask, &event);
    XSync(pDisplay, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (strcmp(argv[1], "cursor") != 0 && strcmp(argv[1], "close") != 0) ||
        (strcmp(argv[1], "close") == 0 && argc != 3)) {
        fprintf(stderr, "usage: xprobe cursor | xprobe close WINDOW\n");
        return 2;
    }
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay) {
        fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    int rc = strcmp(argv[1], "cursor") == 0 ? PrintCursor(pDisplay) : SendClose(pDisplay, argv[2]);
    XCloseDisplay(pDisplay);
    return rc;
}
