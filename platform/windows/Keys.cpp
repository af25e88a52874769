// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: a key press that Qt delivers to one of our windows' widgets becomes WM_CHAR
// for that window. A key the window does not use (WM_CHAR answered 0) goes on to the window
// that contains it, as Qt passes an ignored key event to the parent widget.
#include <QKeyEvent>

#include "platform/windows/Layer.h"

namespace plat {
namespace {

struct VirtualKey {
    int iQtKey;
    USHORT usVk;
};

constexpr VirtualKey kVirtualKeys[] = {
    {Qt::Key_Backspace, VK_BACKSPACE}, {Qt::Key_Tab, VK_TAB},      {Qt::Key_Return, VK_NEWLINE},
    {Qt::Key_Escape, VK_ESC},          {Qt::Key_Space, VK_SPACE},  {Qt::Key_PageUp, VK_PAGEUP},
    {Qt::Key_PageDown, VK_PAGEDOWN},   {Qt::Key_End, VK_END},      {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},           {Qt::Key_Up, VK_UP},        {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},           {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Enter, VK_ENTER},         {Qt::Key_F1, VK_F1},
};

USHORT VirtualKeyOf(int iQtKey)
{
    for (const VirtualKey& vk : kVirtualKeys) {
        if (vk.iQtKey == iQtKey)
            return vk.usVk;
    }
    return 0;
}

// The character of the key: letters lower case whatever Shift and Ctrl say (Ctrl+N is 'n'
// with KC_CTRL), other printable keys as Qt's text gives them; 0 for none.
USHORT CharacterOf(const QKeyEvent& event)
{
    const int iKey = event.key();
    if (iKey >= Qt::Key_A && iKey <= Qt::Key_Z) {
        const bool bShift = (event.modifiers() & Qt::ShiftModifier) != 0;
        return static_cast<USHORT>((bShift ? 'A' : 'a') + (iKey - Qt::Key_A));
    }
    const QString text = event.text();
    if (text.size() == 1 && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F)
        return text.at(0).unicode();
    return iKey == Qt::Key_Space ? ' ' : 0;
}

}  // namespace

bool CharMessageFromKey(const QKeyEvent& event, MPARAM* pmp1, MPARAM* pmp2)
{
    const USHORT usVk = VirtualKeyOf(event.key());
    const USHORT usChar = CharacterOf(event);
    if (usVk == 0 && usChar == 0)
        return false;   // Shift, Ctrl and other keys that carry nothing of their own
    USHORT fs = 0;
    if (usVk != 0)
        fs |= KC_VIRTUALKEY;
    if (usChar != 0)
        fs |= KC_CHAR;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier)
        fs |= KC_SHIFT;
    if (mods & Qt::ControlModifier)
        fs |= KC_CTRL;
    if (mods & Qt::AltModifier)
        fs |= KC_ALT;
    if (event.isAutoRepeat())
        fs |= KC_PREVDOWN;
    *pmp1 = MPFROM2SHORT(fs, 1);
    *pmp2 = MPFROM2SHORT(usChar, usVk);
    return true;
}

void RouteKey(QWidget* pReceiver, QKeyEvent* pEvent)
{
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    const HWND hwnd = HwndOfWidget(pReceiver);
    if (hwnd != NULLHANDLE && pReceiver->isEnabled() && CharMessageFromKey(*pEvent, &mp1, &mp2) &&
        SendMessage(hwnd, WM_CHAR, mp1, mp2) != 0) {
        pEvent->accept();
        return;
    }
    pEvent->ignore();
}

}  // namespace plat
