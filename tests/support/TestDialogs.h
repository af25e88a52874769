// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own dialog templates: while a TestDialogs lives, the layer finds its templates in
// place of the program's, with the program's other resources (the icons that icon controls
// show) beside them.
#pragma once

#include <cstdint>

#include "dialogs/Resources.h"

class TestDialogs {
public:
    TestDialogs(const DlgTemplateDef* pDialogs, std::uint32_t cDialogs) : m_set(ProgramResources())
    {
        m_set.pDialogs = pDialogs;
        m_set.cDialogs = cDialogs;
        PlatSetResources(&m_set);
    }
    ~TestDialogs() { PlatSetResources(&ProgramResources()); }
    TestDialogs(const TestDialogs&) = delete;
    TestDialogs& operator=(const TestDialogs&) = delete;

private:
    ResourceSet m_set;
};
