// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one error box, also before the windows are up. Its texts come in English from
// the engine and in the player's language from the string table; the catalogue gives the
// engine's their translation, and leaves a text it does not know as it is.
#include "dialogs/Catalogue.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "platform/Platform.h"

unsigned long ErrorMessage(const char* pszText)
{
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, CatalogueText(pszText), ProgramString(IDS_ERRORTITLE), 0,
                         MB_ENTER | MB_ICONHAND);
}
