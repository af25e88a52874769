// SPDX-License-Identifier: GPL-3.0-or-later
// Texts: "~" marks a mnemonic, a literal "&" shows as "&", markup is never interpreted; the
// multi-line entry field holds plain text, a whole 8191-character body included.
#include <QAbstractButton>
#include <QAccessible>
#include <QKeySequence>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <array>
#include <cstring>

#include "Harness.h"

namespace {

using namespace harness;

// What a Qt widget that shows mnemonics puts on the screen for its text.
QString Displayed(const QString& text)
{
    // Each "&" that has a character after it is dropped and that character is kept, so "&&" yields
    // one "&" and "&O" yields "O": "R&&D &Lab" becomes "R&D Lab". A lone "&" at the very end
    // stays.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The text handed to the dialog, the text a user should then see, and the shortcut it should give.
// An empty QKeySequence means that no mnemonic may come out of the text.
struct TextCase {
    const char* pszText;
    const char* pszShown;
    QKeySequence mnemonic;
};
// The third row mixes both marks: its "&" must stay a character while its "~" still makes Alt+L.
// In the last row "&amp;" has to stay five characters, not turn into "&".
const TextCase kCases[] = {
    {"Fish & Chips", "Fish & Chips", QKeySequence()},
    {"~Options", "Options", QKeySequence(Qt::ALT | Qt::Key_O)},
    {"R&D ~Lab", "R&D Lab", QKeySequence(Qt::ALT | Qt::Key_L)},
    {"<b>bold</b> &amp;", "<b>bold</b> &amp;", QKeySequence()},
};

class TextsTest : public DialogsLayer {};

// Leftmost and rightmost column within rc where text is drawn (near-black pixels), or -1, -1.
std::pair<int, int> InkColumns(const QImage& image, const QRect& rc)
{
    // Both bounds are inclusive, so a caller gets the width as right - left + 1. rc must lie
    // within the image, as pixel() needs valid coordinates.
    int iLeft = -1, iRight = -1;
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 60) {
                // The first hit has to replace the -1, since std::min(-1, x) would stay at -1. The
                // right side needs no such test: std::max(-1, x) is already x.
                iLeft = iLeft < 0 ? x : std::min(iLeft, x);
                iRight = std::max(iRight, x);
            }
        }
    }
    return {iLeft, iRight};
}

TEST_F(TextsTest, ButtonsAndGroupBoxesShowAmpersandsAndMarkupAsTheyAre)
{
    for (const TextCase& c : kCases) {
        const DlgItemDef items[] = {
            {WC_BUTTON, 1, 5, 5, 60, 15, BS_PUSHBUTTON | WS_VISIBLE, c.pszText, 0},
            {WC_BUTTON, 2, 5, 25, 60, 10, BS_AUTORADIOBUTTON | WS_VISIBLE, c.pszText, 0},
            {WC_STATIC, 3, 2, 2, 96, 50, SS_GROUPBOX | WS_VISIBLE, c.pszText, 0},
        };
        const DlgTemplateDef tmpl = {IDD_TEST, c.pszText, 100, 60, DLG_FRAME, FCF_TITLEBAR, items, 3};
        RunTemplate(tmpl, [&](HWND hwndDlg) {
            for (ULONG id : {1u, 2u}) {
                auto* pButton = qobject_cast<QAbstractButton*>(plat::WidgetOf(WinWindowFromID(hwndDlg, id)));
                ASSERT_NE(pButton, nullptr);
                // text() holds Qt's own form, where a single "&" marks the mnemonic and "&&" is a
                // literal one. Displayed() undoes that for the comparison, while
                // QKeySequence::mnemonic() reads the same string for the shortcut.
                EXPECT_EQ(Displayed(pButton->text()).toStdString(), c.pszShown) << id;
                EXPECT_EQ(QKeySequence::mnemonic(pButton->text()), c.mnemonic) << c.pszText;
            }
            // The caption is as wide as the text shown, neither "&" nor markup taken away.
            QWidget* pBox = plat::WidgetOf(WinWindowFromID(hwndDlg, 3));
            ASSERT_NE(pBox, nullptr);
            const QImage image = pBox->grab().toImage();
            const int cyText = pBox->fontMetrics().height();
            // Only the top strip, one text line high, is searched, without the two outermost
            // columns on each side: an image 200 wide is read from column 2 to 197.
            const auto [iLeft, iRight] = InkColumns(image, QRect(2, 0, image.width() - 4, cyText));
            ASSERT_GE(iLeft, 0) << c.pszText;
            // tightBoundingRect() measures the drawn glyphs, as InkColumns() does, and not the
            // advance width. The 3 pixels allow for pale glyph edges that miss the darkness limit.
            EXPECT_NEAR(iRight - iLeft + 1, pBox->fontMetrics().tightBoundingRect(QString::fromUtf8(c.pszShown)).width(), 3)
                << c.pszText;
            // Compared with pszText and not pszShown: in a title the "~" of "~Options" is kept as
            // well.
            EXPECT_EQ(plat::WidgetOf(hwndDlg)->windowTitle().toStdString(), c.pszText) << "titles are plain";
            WinDismissDlg(hwndDlg, 1);
        });
    }
}

// A static text looks exactly like the same text drawn plainly, "&" and "<b>" included.
QImage StaticTextImage(const char* pszText, const char* pszPlain)
{
    const DlgItemDef items[] = {{WC_STATIC, 1, 0, 10, 100, 10, SS_TEXT | DT_LEFT | WS_VISIBLE, pszText, 0}};
    const DlgTemplateDef tmpl = {IDD_TEST, "Static", 100, 30, DLG_FRAME, FCF_TITLEBAR, items, 1};
    // Both images are kept outside the callback because they are compared after RunTemplate() has
    // returned.
    QImage got;
    QImage plain;
    RunTemplate(tmpl, [&](HWND hwndDlg) {
        QWidget* pText = plat::WidgetOf(WinWindowFromID(hwndDlg, 1));
        got = pText->grab().toImage();
        // The pixmap is sized in device pixels and then told its ratio, to match what grab()
        // gives. At ratio 2 a widget of 100 by 20 needs 200 by 40 pixels, and the painter still
        // works in widget coordinates.
        QPixmap pixmap(pText->size() * pText->devicePixelRatioF());
        pixmap.setDevicePixelRatio(pText->devicePixelRatioF());
        pixmap.fill(pText->palette().color(QPalette::Window));
        QPainter painter(&pixmap);
        // The flags leave out Qt::TextShowMnemonic, so the style draws each "&" as a character.
        // Style, palette and rectangle are the widget's own, which leaves the text as the one
        // thing that can differ.
        pText->style()->drawItemText(&painter, pText->rect(), Qt::AlignLeft | Qt::AlignTop, pText->palette(), true,
                                     QString::fromUtf8(pszPlain), QPalette::WindowText);
        painter.end();
        plain = pixmap.toImage();
        WinDismissDlg(hwndDlg, 1);
    });
    // A null image means "the same"; otherwise the widget's picture is returned. QImage's
    // comparison also fails on differing formats, so both are brought to RGB32 first.
    return got.convertToFormat(QImage::Format_RGB32) == plain.convertToFormat(QImage::Format_RGB32) ? QImage() : got;
}

TEST_F(TextsTest, StaticTextShowsAmpersandsAndMarkupAsTheyAre)
{
    EXPECT_TRUE(StaticTextImage("Fish & Chips", "Fish & Chips").isNull());
    EXPECT_TRUE(StaticTextImage("<b>bold</b>", "<b>bold</b>").isNull());
    // The expected text lacks the "&", as if it had been taken for a mnemonic mark, so the images
    // must differ.
    EXPECT_FALSE(StaticTextImage("Fish & Chips", "Fish  Chips").isNull()) << "the comparison can fail";
}

TEST_F(TextsTest, NotebookTabTextsArePlain)
{
    const HWND hwndHost = MakeHost(300, 200);
    const HWND hwndBook = WinCreateWindow(hwndHost, WC_NOTEBOOK, nullptr, 0, 0, 0, 300, 200, hwndHost, HWND_TOP, 0,
                                          nullptr, nullptr);
    const auto id = static_cast<ULONG>(
        WinSendMsg(hwndBook, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
    const char* pszTab = "Q&A <i>~x</i>";
    WinSendMsg(hwndBook, BKM_SETTABTEXT, id, MPFROMP(pszTab));
    const std::vector<PlatNotebookTab> tabs = PlatNotebookTabs(hwndBook);
    ASSERT_EQ(tabs.size(), 1u);
    QWidget* pBook = plat::WidgetOf(hwndBook);
    const QImage image = pBook->grab().toImage();
    const RECTL& rcl = tabs[0].rcl;
    // The tab's rectangle counts y upwards from the bottom, Qt downwards from the top. In a book
    // 200 high, yTop 190 and yBottom 170 give a QRect at y 10, 20 high.
    const QRect rcTab(rcl.xLeft, pBook->height() - rcl.yTop, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom);
    // Three pixels are cut from each side so that the tab's border isn't counted as ink.
    const auto [iLeft, iRight] = InkColumns(image, rcTab.adjusted(3, 3, -3, -3));
    ASSERT_GE(iLeft, 0);
    EXPECT_NEAR(iRight - iLeft + 1, pBook->fontMetrics().tightBoundingRect(QString::fromUtf8(pszTab)).width(), 3)
        << "the tab shows every character as it stands";
    char sz[CB_TABTEXT] = "";
    // The count returned leaves out the terminating zero: 13 for this text.
    EXPECT_EQ(WinSendMsg(hwndBook, BKM_QUERYTABTEXT, id, MPFROMP(sz)), std::strlen(pszTab));
    EXPECT_STREQ(sz, pszTab);
    WinDestroyWindow(hwndHost);
}

class MleTest : public DialogsLayer {
protected:
    void SetUp() override
    {
        // The base class is set up before any window is made, and TearDown() goes the other way
        // round: windows first, then the base.
        DialogsLayer::SetUp();
        hwndHost = MakeHost(300, 200);
        hwndMle = WinCreateWindow(hwndHost, WC_MLE, nullptr,
                                  MLS_WORDWRAP | MLS_VSCROLL | MLS_READONLY | MLS_DISABLEUNDO | WS_VISIBLE, 0, 0, 300,
                                  200, hwndHost, HWND_TOP, 0, nullptr, nullptr);
        ASSERT_NE(hwndMle, NULLHANDLE);
    }
    void TearDown() override
    {
        WinDestroyWindow(hwndHost);
        DialogsLayer::TearDown();
    }
    void Fill(const std::string& text)
    {
        // The selection reaches past the longest text used here (8191), so the insert replaces
        // everything. The field is read-only, but that binds the user and not these messages. The
        // last message scrolls back to the start.
        WinSendMsg(hwndMle, MLM_SETSEL, 0, 9999);
        WinSendMsg(hwndMle, MLM_INSERT, MPFROMP(text.c_str()), 0);
        WinSendMsg(hwndMle, MLM_SETFIRSTCHAR, 0, 0);
    }
    std::string Text()
    {
        const auto cch = static_cast<ULONG>(WinSendMsg(hwndMle, MLM_QUERYTEXTLENGTH, 0, 0));
        // One byte more than the length, for the terminating zero. The "?" filling makes the check
        // of s[cch] prove that the query wrote that zero. An empty field gives a buffer of one
        // byte and returns "".
        std::string s(cch + 1, '?');
        EXPECT_EQ(WinSendMsg(hwndMle, MLM_QUERYTEXT, MPFROMP(s.data()), cch + 1), cch);
        EXPECT_EQ(s[cch], '\0');
        s.resize(cch);
        return s;
    }
    QPlainTextEdit* Edit() { return plat::WidgetOf(hwndMle)->findChild<QPlainTextEdit*>(); }

    HWND hwndHost = NULLHANDLE;
    HWND hwndMle = NULLHANDLE;
};

TEST_F(MleTest, HoldsAWholeBodyOf8191CharactersAsPlainText)
{
    std::string body = "<b>Rules</b> & <a href=x>more</a>\n";
    while (body.size() < 8191)
        body += "word & <i>w</i> ";
    // The loop adds 16 characters at a time and can overshoot, so the body is cut to the exact
    // length, even in the middle of a tag.
    body.resize(8191);
    Fill(body);
    EXPECT_EQ(WinSendMsg(hwndMle, MLM_QUERYTEXTLENGTH, 0, 0), 8191u);
    EXPECT_EQ(Text(), body);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->toPlainText().toStdString(), body) << "shown as it is";
}

TEST_F(MleTest, InsertReplacesTheSelection)
{
    Fill("Hello world");
    // The end of a selection is exclusive: 6 to 11 covers "world", the characters 6 to 10.
    WinSendMsg(hwndMle, MLM_SETSEL, 6, 11);
    WinSendMsg(hwndMle, MLM_INSERT, MPFROMP("there"), 0);
    EXPECT_EQ(Text(), "Hello there");
    char sz[6] = "?????";
    // A buffer shorter than the text gets what fits: six bytes hold five characters and the zero,
    // and 5 is returned.
    EXPECT_EQ(WinSendMsg(hwndMle, MLM_QUERYTEXT, MPFROMP(sz), sizeof sz), 5u);
    EXPECT_STREQ(sz, "Hello");
}

TEST_F(MleTest, ReadOnlyIgnoresTyping)
{
    Fill("Fixed");
    WinSetFocus(HWND_DESKTOP, hwndMle);
    QTest::keyClicks(Edit(), "typed");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Text(), "Fixed");
}

// A screen reader's client can read the text, and rewrite it only while the field is not
// read-only.
TEST_F(MleTest, AReaderRewritesTheTextOnlyWhileItIsNotReadOnly)
{
    Fill("Fixed");
    QAccessibleInterface* pText = QAccessible::queryAccessibleInterface(Edit());
    ASSERT_NE(pText, nullptr);
    ASSERT_NE(pText->textInterface(), nullptr);
    EXPECT_EQ(pText->textInterface()->text(0, 5).toStdString(), "Fixed");
    EXPECT_EQ(pText->role(), QAccessible::EditableText);
    EXPECT_EQ(pText->editableTextInterface(), nullptr) << "no rewriting while read-only";
    // setText() is a second way to write, apart from the editable interface, and must be without
    // effect too.
    pText->setText(QAccessible::Value, QStringLiteral("Rewritten"));
    EXPECT_EQ(Text(), "Fixed");

    const HWND hwndWritable = WinCreateWindow(hwndHost, WC_MLE, nullptr, WS_VISIBLE, 0, 0, 300, 100, hwndHost,
                                              HWND_TOP, 0, nullptr, nullptr);
    auto* pWritable = plat::WidgetOf(hwndWritable)->findChild<QPlainTextEdit*>();
    ASSERT_NE(pWritable, nullptr);
    QAccessibleInterface* pWritableText = QAccessible::queryAccessibleInterface(pWritable);
    ASSERT_NE(pWritableText->editableTextInterface(), nullptr);
    pWritableText->editableTextInterface()->insertText(0, QStringLiteral("Typed"));
    EXPECT_EQ(pWritable->toPlainText().toStdString(), "Typed");
    WinDestroyWindow(hwndWritable);
}

TEST_F(MleTest, WrapsWordsAndShowsTheBackgroundColour)
{
    WinSendMsg(hwndMle, MLM_SETBACKCOLOR, MPFROMLONG(CLR_YELLOW), 0);
    std::string line;
    for (int i = 0; i < 60; ++i)
        line += "word ";
    Fill(line);
    PlatProcessEvents();
    // The text has no line break and so is a single block; more than one layout line in it can
    // only come from wrapping.
    EXPECT_GT(Edit()->document()->firstBlock().layout()->lineCount(), 1);
    const PlatImage shot = PlatGrabWindow(hwndMle);
    const Rgb got = shot.At(5, 5);   // below the text, left of the scroll bar
    const Rgb want = kColourTable[CLR_YELLOW + 2];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int, 3>{got.r, got.g, got.b}), (std::array<int, 3>{want.r, want.g, want.b}));
}

// The layout a test reads: lines as wrapped, and room for exactly as many as show without
// scrolling, the one more needing the scroll bar.
TEST_F(MleTest, LayoutTellsTheLinesAndTheRoomForThem)
{
    PlatProcessEvents();
    Fill("one\ntwo\nthree");
    PlatProcessEvents();
    const PlatMleLines three = PlatMleLayout(hwndMle);
    EXPECT_EQ(three.cLines, 3);
    EXPECT_GT(three.cRoom, 3);
    EXPECT_FALSE(three.bScrolls);

    std::string sFull = "0";
    // Builds exactly cRoom lines: with room for 12, the numbers 0 to 11. There is no newline at
    // the end, since that would open one more, empty line.
    for (int i = 1; i < three.cRoom; ++i)
        sFull += "\n" + std::to_string(i);
    Fill(sFull);
    PlatProcessEvents();
    EXPECT_EQ(PlatMleLayout(hwndMle).cLines, three.cRoom);
    EXPECT_FALSE(PlatMleLayout(hwndMle).bScrolls) << "a full field";
    Fill(sFull + "\none more");
    PlatProcessEvents();
    EXPECT_TRUE(PlatMleLayout(hwndMle).bScrolls) << "one line more than the room";
    // The room depends on the field's height and not on its text, so it stays the same when the
    // text overflows.
    EXPECT_EQ(PlatMleLayout(hwndMle).cRoom, three.cRoom);

    std::string sLong;
    for (int i = 0; i < 60; ++i)
        sLong += "word ";
    Fill(sLong);
    PlatProcessEvents();
    EXPECT_GT(PlatMleLayout(hwndMle).cLines, 1) << "a long line is wrapped";

    const HWND hwndHidden = WinCreateWindow(hwndHost, WC_MLE, "never shown", MLS_VSCROLL, 0, 0, 300, 100, hwndHost,
                                            HWND_TOP, 0, nullptr, nullptr);
    // Without WS_VISIBLE the field has laid out nothing, so it reports no lines although it was
    // given a text.
    EXPECT_EQ(PlatMleLayout(hwndHidden).cLines, 0);
}

// A field filled before it was ever shown (a notebook's pages) shows, once shown, the text, the
// selection and the first line the program gave it, in its background colour.
TEST_F(MleTest, FilledWhileHiddenShowsAsFilled)
{
    const HWND hwndHidden = WinCreateWindow(hwndHost, WC_MLE, nullptr, MLS_VSCROLL | MLS_READONLY, 0, 0, 300, 100,
                                            hwndHost, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(hwndHidden, NULLHANDLE);
    std::string body;
    for (int i = 0; i < 80; ++i)
        body += "line " + std::to_string(i) + (i < 79 ? "\n" : "");
    WinSendMsg(hwndHidden, MLM_SETBACKCOLOR, MPFROMLONG(CLR_YELLOW), 0);
    WinSendMsg(hwndHidden, MLM_SETSEL, 0, 9999);
    WinSendMsg(hwndHidden, MLM_INSERT, MPFROMP(body.c_str()), 0);
    WinSendMsg(hwndHidden, MLM_SETSEL, 0, 6);   // "line 0" becomes "first"
    WinSendMsg(hwndHidden, MLM_INSERT, MPFROMP("first"), 0);
    const std::string sWant = "first" + body.substr(6);
    // Searched in the changed text, because the offset must count what the field holds now: 10
    // lines of 7 and 40 of 8 characters make 390, less 1 for the shorter first line, so 389.
    const std::size_t iLine50 = sWant.find("line 50");
    WinSendMsg(hwndHidden, MLM_SETFIRSTCHAR, MPFROMLONG(static_cast<LONG>(iLine50)), 0);
    EXPECT_EQ(WinSendMsg(hwndHidden, MLM_QUERYTEXTLENGTH, 0, 0), sWant.size());

    // With SWP_SHOW alone the zeros for position and size are ignored; the field keeps its 300 by
    // 100.
    WinSetWindowPos(hwndHidden, HWND_TOP, 0, 0, 0, 0, SWP_SHOW);
    PlatProcessEvents();
    auto* pEdit = plat::WidgetOf(hwndHidden)->findChild<QPlainTextEdit*>();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->toPlainText().toStdString(), sWant);
    EXPECT_EQ(pEdit->textCursor().position(), 5) << "the cursor after the inserted text";
    EXPECT_EQ(pEdit->cursorForPosition(QPoint(4, 4)).block().text().toStdString(), "line 50") << "shown from there";
    EXPECT_EQ(pEdit->geometry(), plat::WidgetOf(hwndHidden)->rect());
    const PlatImage shot = PlatGrabWindow(hwndHidden);
    // Text fills this field down to the bottom, so the background is sampled to the right of the
    // short lines, not below them.
    const Rgb got = shot.At(250, 5);
    const Rgb want = kColourTable[CLR_YELLOW + 2];
    EXPECT_EQ((std::array<int, 3>{got.r, got.g, got.b}), (std::array<int, 3>{want.r, want.g, want.b}));
}

}  // namespace
