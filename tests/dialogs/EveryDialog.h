// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog template of the program's resources as a case of a parameterised test: its name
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
    std::string name;
    ULONG idDlg;
    PFNWP pfn;   // null: the layer's default procedure
};

inline void PrintTo(const DialogCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

// A dialog of the program's resources as a test runs it: a name for the test, and the procedure
// the game opens it with. A dialog not named here yet runs with the default procedure, so that
// every dialog the resources list is laid out and measured from the day it is added.
inline DialogCase CaseOf(ULONG idDlg)
{
    switch (idDlg) {
    case IDD_OPTIONS: return {"Options", idDlg, OptionsDlgProc};
    case IDD_ABOUT: return {"About", idDlg, AboutDlgProc};
    case IDD_REDWINS: return {"RedWins", idDlg, GameOverDlgProc};
    case IDD_GREENWINS: return {"GreenWins", idDlg, GameOverDlgProc};
    case IDD_TIEGAME: return {"TieGame", idDlg, GameOverDlgProc};
    default: return {"Dialog" + std::to_string(idDlg), idDlg, nullptr};
    }
}

// Every dialog template of the program's resources, for INSTANTIATE_TEST_SUITE_P with DialogCaseName.
inline auto EveryDialog()
{
    std::vector<DialogCase> cases;
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cDialogs; ++i)
        cases.push_back(CaseOf(res.pDialogs[i].id));
    return ::testing::ValuesIn(cases);
}

inline std::string DialogCaseName(const ::testing::TestParamInfo<DialogCase>& info)
{
    return info.param.name;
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
