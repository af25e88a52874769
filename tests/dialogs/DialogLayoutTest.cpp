// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialogs as drawn: every control where its template puts it, every icon's
// picture inside its own control, clear of every button's and spin button's rectangle and of
// whatever the static controls draw (group frames, captions, texts), every static text inside its control, and no two lines
// of text touching.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <vector>

#include "DialogsFixture.h"
#include "EveryDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Ids.h"
#include "engine/Globals.h"
#include "dialogs/Resources.h"
#include "platform/windows/Window.h"

namespace {

// The static control's type is in the low seven bits of its style; the mask keeps the other style
// bits out of the comparison.
constexpr ULONG kTypeMask = 0x007F;

bool IsStatic(const DlgItemDef& item, ULONG ulType)
{
    return item.pszClass == WC_STATIC && (item.flStyle & kTypeMask) == ulType;
}

// The pixels where img differs from base.
std::vector<QPoint> Drawn(const QImage& img, const QImage& base)
{
    std::vector<QPoint> pts;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != base.pixel(x, y))
                pts.emplace_back(x, y);
        }
    }
    return pts;
}

// The union with a null rectangle is the other rectangle, so the first point sets the bounds and
// an empty list gives a null one. One point gives a width and height of 1.
QRect Bounds(const std::vector<QPoint>& pts)
{
    QRect rc;
    for (const QPoint& pt : pts)
        rc |= QRect(pt, QSize(1, 1));
    return rc;
}

class LayoutTest : public DialogCaseTest {};

TEST_P(LayoutTest, PicturesAndTextsStayInsideTheirControls)
{
    const DialogCase& c = GetParam();
    const DlgTemplateDef* pTmpl = TemplateOf(c.idDlg);
    ASSERT_NE(pTmpl, nullptr);
    const QFontMetrics fmApp(QApplication::font());
    // The average width of the 52 letters, with 26 added to round to the nearest pixel: a total of
    // 390 gives 416 / 52 = 8.
    const int cxChar = (fmApp.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) + 26) / 52;
    // One and a half times the font's height, rounded up: 15 gives 46 / 2 = 23.
    const int cyChar = (3 * fmApp.height() + 1) / 2;
    RunDialog(c.pfn, c.idDlg, [&](HWND hwndDlg) {
        QWidget* pDlg = plat::WidgetOf(hwndDlg);
        ASSERT_NE(pDlg, nullptr);
        const std::vector<QWidget*> controls = TemplateControls(hwndDlg);
        // Everything below pairs controls[i] with pItems[i], so the counts must agree before any
        // index is used.
        ASSERT_EQ(controls.size(), pTmpl->cItems);
        for (std::uint32_t i = 0; i < pTmpl->cItems; ++i) {
            const DlgItemDef& item = pTmpl->pItems[i];
            // Templates measure in quarters of cxChar and eighths of cyChar, with y from the
            // bottom edge, while Qt counts from the top. With cyChar 24, a dialog 240 high, y 20
            // and cy 16, the top is 240 - 60 - 48 = 132. Each product is divided by itself: adding
            // y and cy first could round to another pixel.
            const QRect rcWant(item.x * cxChar / 4, pDlg->height() - (item.y * cyChar / 8) - item.cy * cyChar / 8,
                               item.cx * cxChar / 4, item.cy * cyChar / 8);
            EXPECT_EQ(controls[i]->geometry(), rcWant) << "control " << i + 1 << " where its template puts it";
        }

        // With every control hidden the picture shows the bare dialog, the base that each
        // control's pixels are told apart from.
        for (QWidget* p : controls)
            p->hide();
        const QImage base = pDlg->grab().toImage();
        auto DrawnBy = [&](QWidget* pOnly) {
            // Only one control is visible at a time, so a neighbour cannot cover or add to its
            // pixels.
            pOnly->show();
            const std::vector<QPoint> pts = Drawn(pDlg->grab().toImage(), base);
            pOnly->hide();
            return pts;
        };
        std::vector<std::vector<QPoint>> drawn(controls.size());
        // All are drawn before anything is compared, because the checks for one control also look
        // at the pixels of those after it.
        for (std::size_t i = 0; i < controls.size(); ++i)
            drawn[i] = DrawnBy(controls[i]);

        for (std::size_t i = 0; i < controls.size(); ++i) {
            const DlgItemDef& item = pTmpl->pItems[i];
            if (IsStatic(item, SS_ICON)) {
                const QRect rcPicture = Bounds(drawn[i]);
                ASSERT_FALSE(drawn[i].empty()) << "icon " << i + 1 << " is drawn";
                EXPECT_TRUE(controls[i]->geometry().contains(rcPicture)) << "icon " << i + 1;
                // A picture counts as whole at 32 pixels, or at the control's width if that is
                // less, with 2 to spare for edge pixels that match the background: 40 wide needs
                // 30, 20 wide needs 18.
                EXPECT_GE(rcPicture.width(), std::min(controls[i]->width(), 32) - 2) << "the whole picture";
                EXPECT_GE(rcPicture.height(), std::min(controls[i]->height(), 32) - 2) << "the whole picture";
                for (std::size_t j = 0; j < controls.size(); ++j) {
                    if (j == i)
                        continue;
                    if (IsStatic(pTmpl->pItems[j], SS_GROUPBOX) || IsStatic(pTmpl->pItems[j], SS_TEXT)) {
                        // Group boxes hold icons, and the about box's full-width lines pass
                        // beside them: clear of the frame and of every drawn text.
                        for (const QPoint& pt : drawn[j])
                            EXPECT_FALSE(rcPicture.contains(pt)) << "icon " << i + 1 << " over static " << j + 1;
                    } else {
                        EXPECT_FALSE(rcPicture.intersects(controls[j]->geometry()))
                            << "icon " << i + 1 << " over control " << j + 1;
                    }
                }
            }
            if (IsStatic(item, SS_TEXT) || IsStatic(item, SS_GROUPBOX)) {
                ASSERT_FALSE(drawn[i].empty()) << "text " << i + 1 << " is drawn";
                const QFontMetrics fm = controls[i]->fontMetrics();
                // The '~' marks the mnemonic letter and would make the text measure too wide.
                const QString text = QString::fromUtf8(item.pszText).remove(u'~');
                const int cxNeeded = fm.horizontalAdvance(text) + (IsStatic(item, SS_GROUPBOX) ? 2 * fm.averageCharWidth() : 0);
                EXPECT_LE(cxNeeded, controls[i]->width()) << "\"" << item.pszText << "\" fits its control";
                EXPECT_LE(fm.height(), controls[i]->height()) << "\"" << item.pszText << "\" fits its control";
            }
        }

        // Lines of text never touch: two texts' drawn rows keep at least 2 pixels apart.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (!IsStatic(pTmpl->pItems[i], SS_TEXT) || !IsStatic(pTmpl->pItems[j], SS_TEXT))
                    continue;
                const QRect rcA = Bounds(drawn[i]), rcB = Bounds(drawn[j]);
                // Texts without a common pixel column stand side by side and may share rows.
                if (rcA.right() < rcB.left() || rcB.right() < rcA.left())
                    continue;
                // bottom() is the last row inside the rectangle, hence the 1 taken off. Rows 10 to
                // 19 and a text from row 22 leave 22 - 19 - 1 = 2, which passes; from row 21 it is
                // 1 and fails. Overlapping rows give a negative gap.
                const int iGap = std::max(rcB.top() - rcA.bottom(), rcA.top() - rcB.bottom()) - 1;
                EXPECT_GE(iGap, 2) << "\"" << pTmpl->pItems[i].pszText << "\" and \"" << pTmpl->pItems[j].pszText << "\"";
            }
        }
        // Ends the dialog's loop so that RunDialog can return; the result 1 is not looked at here.
        WinDismissDlg(hwndDlg, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LayoutTest, EveryDialog(), DialogCaseName);

}  // namespace
