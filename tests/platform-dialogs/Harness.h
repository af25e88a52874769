// SPDX-License-Identifier: GPL-3.0-or-later
// Test-only dialog templates run with a recording procedure: the test's code runs inside the
// dialog's own loop, drives it as a user would, and closes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QFontInfo>

#include "platform/Testing.h"
#include "platform/windows/Window.h"
#include "tests/support/RunModal.h"
#include "tests/support/TestDialogs.h"

namespace harness {

inline constexpr std::uint32_t NOID = 0xFFFFFFFF;
inline constexpr ULONG IDD_TEST = 9001;
inline constexpr ULONG DID_ERROR = 0xFFFF;
inline constexpr ULONG DLG_FRAME = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;

struct Seen {
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    BOOL bVisible;     // the dialog's, when the message arrived
    HWND hwndItem1;    // the control with identifier 1 then
};

// What the test procedure received, and what it does on WM_INITDLG.
struct DlgLog {
    std::vector<Seen> seen;
    std::function<void(HWND)> fnInit;

    static DlgLog& The()
    {
        static DlgLog log;
        return log;
    }
    std::vector<ULONG> Commands() const
    {
        std::vector<ULONG> ids;
        for (const Seen& s : seen) {
            if (s.msg == WM_COMMAND)
                ids.push_back(SHORT1FROMMP(s.mp1));
        }
        return ids;
    }
};

// Every command dismisses the dialog with its identifier.
inline MRESULT TestDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    DlgLog& log = DlgLog::The();
    log.seen.push_back({msg, mp1, mp2, WinIsWindowVisible(hwnd), WinWindowFromID(hwnd, 1)});
    switch (msg) {
    case WM_INITDLG:
        if (log.fnInit)
            log.fnInit(hwnd);
        return FALSE;
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// Runs tmpl with TestDlgProc (or pfn); fnDrive gets the dialog while it is up.
inline ULONG RunTemplate(const DlgTemplateDef& tmpl, const std::function<void(HWND)>& fnDrive,
                         HWND hwndOwner = HWND_DESKTOP, void* pCreateParams = nullptr, PFNWP pfn = TestDlgProc)
{
    const TestDialogs dialogs(&tmpl, 1);
    return RunModal(pfn, tmpl.id, fnDrive, hwndOwner, pCreateParams);
}

// The dialog font pinned to DejaVu Sans (fonts-dejavu-core) of a pixel size while it lives,
// so that dialog units are known numbers of pixels.
class PinnedFont {
public:
    explicit PinnedFont(int cyPixels) : m_fontOld(QApplication::font())
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(cyPixels);
        QApplication::setFont(font);
    }
    ~PinnedFont() { QApplication::setFont(m_fontOld); }
    PinnedFont(const PinnedFont&) = delete;
    PinnedFont& operator=(const PinnedFont&) = delete;
    static std::string Family() { return QFontInfo(QApplication::font()).family().toStdString(); }

private:
    QFont m_fontOld;
};

inline SWP PosOf(HWND hwnd)
{
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp));
    return swp;
}

// A plain visible top-level window to put controls in.
inline HWND MakeHost(LONG cx, LONG cy)
{
    WinRegisterClass(1, "H2BHOST", nullptr, 0, 0);
    return WinCreateWindow(HWND_DESKTOP, "H2BHOST", "", WS_VISIBLE, 0, 0, cx, cy, NULLHANDLE, HWND_TOP, 0, nullptr,
                           nullptr);
}

class DialogsLayer : public ::testing::Test {
protected:
    void SetUp() override { DlgLog::The() = DlgLog{}; }
    void TearDown() override { PlatProcessEvents(); }
};

}  // namespace harness
