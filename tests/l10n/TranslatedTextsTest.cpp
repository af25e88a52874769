// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the language the test runs in (LANGUAGE, one run a language): they
// come from that language's catalogue, every mnemonic is unique within its menu or dialog,
// every text of every dialog fits its control at the dialog's font under the style of the run
// (QT_STYLE_OVERRIDE), every page title of the language's help file fits its notebook tab, and
// every page of that help fits the help window at its default size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/Catalogue.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "dialogs/Resources.h"
#include "app/Handles.h"
#include "engine/Globals.h"
#include "platform/DataFiles.h"
#include "platform/Language.h"
#include "platform/Testing.h"
#include "platform/windows/Window.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/EveryDialog.h"

namespace {

constexpr ULONG kStaticTypeMask = 0x007F;

// The language the run was started for: the first of LANGUAGE.
std::string WantedLanguage()
{
    const char* psz = std::getenv("LANGUAGE");
    std::string language = psz ? psz : "";
    return language.substr(0, language.find(':'));
}

QString Shown(const char* psz)
{
    return QString::fromUtf8(psz ? psz : "").remove(u'~');
}

// The mnemonic of a text: the letter after "~", lower case; null when it has none.
QChar Mnemonic(const char* psz)
{
    const QString text = QString::fromUtf8(psz ? psz : "");
    const qsizetype i = text.indexOf(u'~');
    return i >= 0 && i + 1 < text.size() ? text[i + 1].toLower() : QChar();
}

// Names a text that shares its mnemonic with another of the same menu or dialog.
void ExpectUniqueMnemonics(const std::vector<const char*>& texts, const std::string& where)
{
    std::map<QChar, const char*> seen;
    for (const char* psz : texts) {
        const QChar ch = Mnemonic(psz);
        if (ch.isNull())
            continue;
        const auto [it, bNew] = seen.emplace(ch, psz);
        EXPECT_TRUE(bNew) << where << ": \"" << psz << "\" and \"" << it->second << "\" share their mnemonic";
    }
}

void ExpectUniqueMnemonics(const MenuItemDef* pItems, std::uint32_t cItems, const std::string& where)
{
    std::vector<const char*> texts;
    for (std::uint32_t i = 0; i < cItems; ++i) {
        texts.push_back(pItems[i].pszText);
        if (pItems[i].pSubmenu)
            ExpectUniqueMnemonics(pItems[i].pSubmenu, pItems[i].cSubmenu, where + " > " + pItems[i].pszText);
    }
    ExpectUniqueMnemonics(texts, where);
}

TEST(TranslatedTexts, ComeFromTheCatalogueOfTheLanguage)
{
    const std::string language = WantedLanguage();
    ASSERT_FALSE(language.empty()) << "the run names its language in LANGUAGE";
    EXPECT_EQ(CatalogueLanguage(), language) << "no catalogue of the language was found";
    const ResourceSet& res = ProgramResources();
    ASSERT_GE(res.cMenus, 1u);
    EXPECT_STRNE(res.pMenus[0].pItems[0].pszText, "~New Game") << "the menu is in English";
    EXPECT_STRNE(CatalogueText("Game Options"), "Game Options") << "the options dialog's title is in English";
    // A text still in English is one that the catalogue would translate.
    const auto ExpectTranslated = [](const char* psz, const std::string& where) {
        if (psz && *psz) {
            EXPECT_STREQ(CatalogueText(psz), psz) << where << " is in English";
        }
    };
    ASSERT_GE(res.cDialogs, 5u);
    for (std::uint32_t i = 0; i < res.cDialogs; ++i) {
        const DlgTemplateDef& dlg = res.pDialogs[i];
        const std::string where = "dialog " + std::to_string(dlg.id);
        ExpectTranslated(dlg.pszTitle, where + "'s title");
        for (std::uint32_t j = 0; j < dlg.cItems; ++j)
            ExpectTranslated(dlg.pItems[j].pszText, where + ", item " + std::to_string(j + 1));
    }
}

TEST(TranslatedTexts, MnemonicsAreUniqueInEachMenuAndDialog)
{
    const ResourceSet& res = ProgramResources();
    for (std::uint32_t i = 0; i < res.cMenus; ++i)
        ExpectUniqueMnemonics(res.pMenus[i].pItems, res.pMenus[i].cItems, "menu " + std::to_string(res.pMenus[i].id));
    for (std::uint32_t i = 0; i < res.cDialogs; ++i) {
        const DlgTemplateDef& dlg = res.pDialogs[i];
        std::vector<const char*> texts;
        for (std::uint32_t j = 0; j < dlg.cItems; ++j)
            texts.push_back(dlg.pItems[j].pszText);
        ExpectUniqueMnemonics(texts, dlg.pszTitle);
    }
}

// The width a control's text has as its style draws it: for a radio button the room its style
// leaves beside the indicator (its contents rectangle, cut by the control's edge), for a push
// button the room inside the style's frame and margins, for a static its width, less a group
// box's frame gap.
int TextRoom(const DlgItemDef& item, const QWidget& control)
{
    const QStyle* pStyle = control.style();
    if (const auto* pRadio = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(pRadio);
        option.text = pRadio->text();
        return (pStyle->subElementRect(QStyle::SE_RadioButtonContents, &option, pRadio) & control.rect()).width();
    }
    if (qobject_cast<const QAbstractButton*>(&control))
        return control.width() - 2 * (pStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control) / 2 +
                                      pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control));
    if (item.pszClass == WC_STATIC && (item.flStyle & kStaticTypeMask) == SS_GROUPBOX)
        return control.width() - 2 * control.fontMetrics().averageCharWidth();
    return control.width();
}

// The style the run asked for (QT_STYLE_OVERRIDE) is the one the controls are drawn with: a
// style that is not installed would leave Qt's default in its place.
TEST(TranslatedTexts, DrawnWithTheStyleAskedFor)
{
    const char* pszStyle = std::getenv("QT_STYLE_OVERRIDE");
    if (!pszStyle || !*pszStyle)
        GTEST_SKIP() << "the run asks for no style";
    EXPECT_EQ(QApplication::style()->name().toLower(), QString::fromUtf8(pszStyle).toLower());
}

class FitTest : public DialogCaseTest {};

TEST_P(FitTest, EveryTextFitsItsControl)
{
    const DialogCase& c = GetParam();
    const DlgTemplateDef* pTmpl = TemplateOf(c.idDlg);
    ASSERT_NE(pTmpl, nullptr);
    RunDialog(c.pfn, c.idDlg, [&](HWND hwndDlg) {
        const std::vector<QWidget*> controls = TemplateControls(hwndDlg);
        ASSERT_EQ(controls.size(), pTmpl->cItems);
        int cTexts = 0;
        for (std::uint32_t i = 0; i < pTmpl->cItems; ++i) {
            const DlgItemDef& item = pTmpl->pItems[i];
            if (!item.pszText || !*item.pszText)
                continue;
            ++cTexts;
            const QWidget& control = *controls[i];
            const int cxText = control.fontMetrics().horizontalAdvance(Shown(item.pszText));
            EXPECT_LE(cxText, TextRoom(item, control))
                << "\"" << item.pszText << "\" is too wide for its control in " << pTmpl->pszTitle << " under "
                << control.style()->name().toStdString();
            EXPECT_LE(control.fontMetrics().height(), control.height())
                << "\"" << item.pszText << "\" is too high for its control in " << pTmpl->pszTitle;
        }
        EXPECT_GT(cTexts, 0);
        WinDismissDlg(hwndDlg, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FitTest, EveryDialog(), DialogCaseName);

// Qt's own texts, such as the context menu of the help pages' text fields, follow the language.
TEST(TranslatedTexts, QtsOwnTextsFollowTheLanguage)
{
    QPlainTextEdit edit;
    auto EnglishSelectAll = [&] {
        const std::unique_ptr<QMenu> pMenu(edit.createStandardContextMenu());
        const QList<QAction*> actions = pMenu->actions();
        return std::any_of(actions.begin(), actions.end(),
                           [](const QAction* pAction) { return pAction->text().contains(QStringLiteral("Select All")); });
    };
    plat::SetPlayerLanguage("");
    EXPECT_TRUE(EnglishSelectAll()) << "Qt's English to start with";
    plat::SetPlayerLanguage(CatalogueLanguage());
    EXPECT_FALSE(EnglishSelectAll()) << "the context menu is still in English";
    plat::SetPlayerLanguage("");
}

// The notebook writes a tab's title inside a margin of 6 pixels on either side.
constexpr int kTabTextMargin = 6;

// The help file the build made for the run's language, the English one for English.
std::string ShippedHelp()
{
    const std::string language = CatalogueLanguage();
    return std::string(ZYMORA_DATA_BUILD_DIR) + (language.empty() ? "" : "/" + language) + "/HELP.INI";
}

TEST(TranslatedTexts, HelpPageTitlesFitTheirTabs)
{
    const std::string path = ShippedHelp();
    const HINI hini = PrfOpenProfile(hab, path.c_str());
    ASSERT_NE(hini, NULLHANDLE) << "no help file " << path;
    const QFontMetrics fm(QApplication::font());
    int cPages = 0;
    for (int iPage = 1;; ++iPage) {
        const std::string app = "page" + std::to_string(iPage);
        char szTitle[64], szType[4];
        PrfQueryProfileString(hini, app.c_str(), "TITLE", "**", szTitle, sizeof szTitle);
        if (std::string(szTitle) == "**")
            break;
        PrfQueryProfileString(hini, app.c_str(), "TYPE", "", szType, sizeof szType);
        const int cxTab = szType[0] != '\0' ? CX_MAJORTAB : CX_MINORTAB;
        // As the notebook draws it: cut short with an ellipsis where it does not fit.
        const QString title = QString::fromUtf8(szTitle);
        EXPECT_EQ(fm.elidedText(title, Qt::ElideRight, cxTab - 2 * kTabTextMargin), title)
            << "\"" << szTitle << "\" is cut on its tab: " << fm.horizontalAdvance(title) << " pixels, room for "
            << cxTab - 2 * kTabTextMargin;
        ++cPages;
    }
    PrfCloseProfile(hini);
    EXPECT_GT(cPages, 0);
}

// Every page of the run's language's help, read as a player reads it: at the help window's
// default size under the run's style, its text field shows all of the page's lines and has
// nothing to scroll.
TEST(HelpFit, EveryPageFitsTheWindowAtItsDefaultSize)
{
    plat::SetPlayerLanguage(CatalogueLanguage());
    ASSERT_TRUE(std::filesystem::equivalent(plat::DataFilePath("HELP.INI"), ShippedHelp()))
        << "the help window would read " << plat::DataFilePath("HELP.INI") << ", not " << ShippedHelp();
    OpenHelpWindow();
    PlatProcessEvents();
    SWP swp{};
    WinQueryWindowPos(hWndHelpFrame, &swp);
    EXPECT_EQ(swp.cx, 500);
    EXPECT_EQ(swp.cy, 350);
    WinSetFocus(HWND_DESKTOP, hWndNotebook);
    const auto cPages = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGECOUNT, 0, BKA_END));
    EXPECT_GT(cPages, 1u);
    PlatMleLines fullest{};
    std::string sFullest;
    ULONG ulTop = 0;
    for (ULONG i = 0; i < cPages; ++i) {
        if (i > 0)
            PlatKeyPress(NULLHANDLE, PlatKey::CtrlPgDn);
        PlatProcessEvents();
        const auto ulNext =
            static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, ulTop, i > 0 ? BKA_NEXT : BKA_FIRST));
        ulTop = static_cast<ULONG>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEID, 0, BKA_TOP));
        ASSERT_EQ(ulTop, ulNext) << "Ctrl+PgDn turns to the next page";
        char szTab[CB_TABTEXT] = "";
        WinSendMsg(hWndNotebook, BKM_QUERYTABTEXT, ulTop, MPFROMP(szTab));
        const PlatMleLines lines =
            PlatMleLayout(static_cast<HWND>(WinSendMsg(hWndNotebook, BKM_QUERYPAGEWINDOWHWND, ulTop, 0)));
        std::cout << "\"" << szTab << "\": " << lines.cLines << " lines, room for " << lines.cRoom << "\n";
        EXPECT_GT(lines.cLines, 0) << "\"" << szTab << "\" shows no text";
        EXPECT_LE(lines.cLines, lines.cRoom) << "\"" << szTab << "\" needs " << lines.cLines
                                             << " lines, the window shows " << lines.cRoom;
        EXPECT_FALSE(lines.bScrolls) << "\"" << szTab << "\" scrolls";
        if (const char* pszDir = std::getenv("ZYMORA_SHOT_DIR")) {
            const std::string sLanguage = CatalogueLanguage().empty() ? "en" : CatalogueLanguage();
            const std::string sPath = std::string(pszDir) + "/help-" + sLanguage + "-" + std::to_string(i + 1) + ".png";
            EXPECT_TRUE(PlatSaveWindowPng(hWndHelpFrame, sPath.c_str()));
        }
        if (lines.cLines - lines.cRoom >= fullest.cLines - fullest.cRoom || sFullest.empty()) {
            fullest = lines;
            sFullest = szTab;
        }
    }
    std::cout << "fullest page \"" << sFullest << "\": " << fullest.cLines << " lines of " << fullest.cRoom << "\n";
    WinSendMsg(hWndHelp, WM_CLOSE, 0, 0);
    PlatProcessEvents();
    plat::SetPlayerLanguage("");
}

}  // namespace
