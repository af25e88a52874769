// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog template of the program as a case of a parameterised test: its name, template
// and procedure, the template's record, and the running dialog's controls in template order.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "engine/Globals.h"
#include "platform/windows/Window.h"

struct DialogCase {
    const char* pszName;
    ULONG idDlg;
    PFNWP pfn;
};

inline void PrintTo(const DialogCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// The options, about and three game-over dialogs, for INSTANTIATE_TEST_SUITE_P with DialogCaseName.
inline auto EveryDialog()
{
    return ::testing::Values(DialogCase{"Options", IDD_OPTIONS, OptionsDlgProc},
                             DialogCase{"About", IDD_ABOUT, AboutDlgProc},
                             DialogCase{"RedWins", IDD_REDWINS, GameOverDlgProc},
                             DialogCase{"GreenWins", IDD_GREENWINS, GameOverDlgProc},
                             DialogCase{"TieGame", IDD_TIEGAME, GameOverDlgProc});
}

inline std::string DialogCaseName(const ::testing::TestParamInfo<DialogCase>& info)
{
    return info.param.pszName;
}

// A test of one dialog, with the game's globals set up: the options dialog shows the board's size.
class DialogCaseTest : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        if (MainBoard == nullptr)
            InitGlobals();
    }
};

// The program's template id, null if it has none.
inline const DlgTemplateDef* TemplateOf(ULONG id)
{
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cDialogs; ++i) {
        if (res.pDialogs[i].id == id)
            return &res.pDialogs[i];
    }
    return nullptr;
}

// The running dialog's controls, in the order of its template's items.
inline std::vector<QWidget*> TemplateControls(HWND hwndDlg)
{
    std::vector<QWidget*> controls;
    if (QWidget* pDlg = plat::WidgetOf(hwndDlg)) {
        for (QObject* pChild : pDlg->children()) {
            if (auto* pWidget = qobject_cast<QWidget*>(pChild); pWidget && plat::HwndOfWidget(pWidget))
                controls.push_back(pWidget);
        }
    }
    return controls;
}
