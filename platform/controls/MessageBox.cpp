// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes (from any thread) and the string table.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>

#include <QMessageBox>
#include <QPushButton>

#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

using namespace plat;

namespace {

// Shows one-button message boxes and waits for their end, and looks up texts in the string table.
// WinMessageBox goes through its cases in order: a refused box is answered at once, without a
// running layer the text goes to stderr, the interface thread shows the box itself, and another
// thread hands it over and blocks on a future. As the box has one button, the style alone settles
// the answer.
constexpr ULONG MB_BUTTONMASK = 0x000F;   // which buttons the box has

std::atomic<bool> bBoxesRefused{false};

// open() returns at once, so RunModalLoop keeps the call here until the finished signal sets
// bDone. Must run on the interface thread.
ULONG ShowMessageBox(HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG flStyle)
{
    QWidget* pOwner = hwndOwner == HWND_DESKTOP ? nullptr : WidgetOf(hwndOwner);
    QMessageBox box(pOwner ? pOwner->window() : nullptr);
    // Qt would otherwise guess the format and could take angle brackets in the text for markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(QtText(pszCaption));
    box.setText(QtText(pszText));
    box.setIcon((flStyle & MB_ICONHAND) ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    ULONG ulResult = 1;   // MBID_OK
    QPushButton* pButton = nullptr;
    if ((flStyle & MB_BUTTONMASK) == MB_ENTER) {
        const StringDef* pEnter = FindString(IDS_ENTERBUTTON);
        pButton = box.addButton(pEnter && pEnter->psz ? QtText(pEnter->psz) : QStringLiteral("Enter"),
                                QMessageBox::AcceptRole);
        ulResult = MBID_ENTER;
    } else {
        pButton = box.addButton(QMessageBox::Ok);
    }
    box.setDefaultButton(pButton);
    box.setEscapeButton(pButton);
    bool bDone = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&bDone] { bDone = true; });
    box.open();
    RunModalLoop(bDone, NULLHANDLE);
    return ulResult;
}

}  // namespace

// Nothing here clears the flag again; a box that is already open stays open.
void plat::RefuseMessageBoxes()
{
    bBoxesRefused = true;
}

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG, ULONG flStyle)
{
    // Tested before the stderr case, so a refused box is not printed either.
    if (bBoxesRefused)
        return (flStyle & MB_BUTTONMASK) == MB_ENTER ? MBID_ENTER : 1;
    if (!LayerRunning()) {
        std::fprintf(stderr, "%s: %s\n", pszCaption ? pszCaption : "", pszText ? pszText : "");
        return (flStyle & MB_BUTTONMASK) == MB_ENTER ? MBID_ENTER : 1;
    }
    if (OnInterfaceThread())
        return ShowMessageBox(hwndOwner, pszText, pszCaption, flStyle);
    // From another thread: the box is shown on the interface thread and we wait for it.
    auto pPromise = std::make_shared<std::promise<ULONG>>();
    std::future<ULONG> result = pPromise->get_future();
    // The lambda carries its own copies; a null pointer becomes an empty text.
    std::string text = pszText ? pszText : "", caption = pszCaption ? pszCaption : "";
    RunOnInterfaceThread([pPromise, hwndOwner, text, caption, flStyle] {
        pPromise->set_value(ShowMessageBox(hwndOwner, text.c_str(), caption.c_str(), flStyle));
    });
    try {
        return result.get();
    } catch (const std::future_error&) {
        return MBID_ENTER;   // the interface went away before it could show the box
    }
}

LONG WinLoadString(HAB, HMODULE, ULONG id, LONG cchMax, PSZ pchBuffer)
{
    // An unknown id is not an error: it is copied as an empty string.
    const StringDef* pString = FindString(id);
    return static_cast<LONG>(CopyToBuffer(pString && pString->psz ? pString->psz : "", pchBuffer, cchMax));
}
