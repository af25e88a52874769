// The program's one error box. Its texts come in English from the engine and in the player's
// language from the string table; the catalogue gives the engine's their translation, and
// leaves a text it does not know as it is.
#include "dialogs/Catalogue.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "platform/Platform.h"

unsigned long ErrorMessage(const char* pszText)
{
    char szCaption[64];
    WinLoadString(NULLHANDLE, NULLHANDLE, IDS_ERRORTITLE, sizeof szCaption, szCaption);
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, CatalogueText(pszText), szCaption, 0, MB_ENTER | MB_ICONHAND);
}
