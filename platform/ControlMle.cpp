// WC_MLE: a multi-line entry field of plain text (never markup). Character counts of the
// messages are bytes of the UTF-8 text, so that a buffer of MLM_QUERYTEXTLENGTH + 1 holds it.
#include <algorithm>
#include <cstring>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/Controls.h"
#include "platform/Helpers.h"
#include "platform/Layer.h"

namespace plat {
namespace {

// Turns a Qt plain text editor into a window driven by MLM_* messages. MakeMle builds the widget
// from the window's style bits and starting text; MleWndProc then finds it again by its handle and
// turns each message into calls on its document, cursor or scroll bar. Positions that arrive in
// messages pass through ClampedPosition first. Queries read the text afresh from the widget's
// document, so they include what the user has typed.
class MleField : public QPlainTextEdit {
public:
    MleField(QWidget* pParent, ULONG flStyle) : QPlainTextEdit(pParent)
    {
        setReadOnly((flStyle & MLS_READONLY) != 0);
        setUndoRedoEnabled(!(flStyle & MLS_DISABLEUNDO));
        if (flStyle & MLS_WORDWRAP) {
            setLineWrapMode(QPlainTextEdit::WidgetWidth);
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        } else {
            setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        setVerticalScrollBarPolicy((flStyle & MLS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((flStyle & MLS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!(flStyle & MLS_BORDER))
            setFrameShape(QFrame::NoFrame);
    }

    // Kept as the colour index because the palette holds only the converted colour, while
    // MLM_SETBACKCOLOR answers with the previous index.
    LONG lBackColour = CLR_WHITE;
};

MleField* MleOf(HWND hwnd)
{
    return dynamic_cast<MleField*>(WidgetOf(hwnd));
}

int ClampedPosition(const MleField& mle, LONG lPos)
{
    // For the text "Hello" characterCount() is 6, so positions run from 0 to 5, the end of the
    // text: 99 becomes 5 and -3 becomes 0.
    const int cChars = mle.document()->characterCount() - 1;   // less the final paragraph mark
    return std::clamp<LONG>(lPos, 0, std::max(cChars, 0));
}

QWidget* MakeMle(Window& wnd, QWidget* pParent)
{
    auto* pMle = new MleField(pParent, wnd.flStyle);
    if (!wnd.text.empty())
        pMle->setPlainText(QtText(wnd.text.c_str()));
    ShowArrowOver(pMle);
    return pMle;
}

MRESULT MleWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    MleField* pMle = MleOf(hwnd);
    if (!pMle)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case MLM_SETBACKCOLOR: {
        const LONG lOld = pMle->lBackColour;
        pMle->lBackColour = LONGFROMMP(mp1);
        QPalette palette = pMle->palette();
        palette.setColor(QPalette::Base, QtColour(pMle->lBackColour));
        pMle->setPalette(palette);
        return MRFROMLONG(lOld);
    }
    case MLM_SETSEL: {
        QTextCursor cursor(pMle->document());
        // The first call puts both ends of the selection at mp1, the second moves only the cursor
        // end. With 2 and 5 the three characters from position 2 are selected; equal values select
        // nothing.
        cursor.setPosition(ClampedPosition(*pMle, LONGFROMMP(mp1)));
        cursor.setPosition(ClampedPosition(*pMle, LONGFROMMP(mp2)), QTextCursor::KeepAnchor);
        pMle->setTextCursor(cursor);
        return TRUE;
    }
    case MLM_INSERT: {
        // Also into a read-only field: read-only stops the user, not the program.
        const QString text = QtText(static_cast<const char*>(PVOIDFROMMP(mp1)));
        QTextCursor cursor = pMle->textCursor();
        cursor.insertText(text);
        pMle->setTextCursor(cursor);
        return MRFROMLONG(static_cast<LONG>(text.toUtf8().size()));
    }
    case MLM_SETFIRSTCHAR: {
        // The scroll bar counts wrapped lines.
        const int iPos = ClampedPosition(*pMle, LONGFROMMP(mp1));
        const QTextBlock block = pMle->document()->findBlock(iPos);
        int iLine = block.isValid() ? block.firstLineNumber() : 0;
        if (block.isValid() && block.layout()) {
            const QTextLine line = block.layout()->lineForTextPosition(iPos - block.position());
            if (line.isValid())
                iLine += line.lineNumber();
        }
        pMle->verticalScrollBar()->setValue(iLine);
        return TRUE;
    }
    case MLM_QUERYTEXTLENGTH:
        return MRFROMLONG(static_cast<LONG>(pMle->toPlainText().toUtf8().size()));
    case MLM_QUERYTEXT: {
        // Held in a variable because the string_view below owns nothing and needs these bytes
        // alive during the copy.
        const QByteArray utf8 = pMle->toPlainText().toUtf8();
        const std::size_t cch = CopyToBuffer(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                             static_cast<char*>(PVOIDFROMMP(mp1)), LONGFROMMP(mp2));
        return MRFROMLONG(static_cast<LONG>(cch));
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterMleClass()
{
    WindowClass cls;
    cls.name = WC_MLE;
    cls.pfnWndProc = MleWndProc;
    // MleWndProc depends on this pairing: MleOf accepts only an MleField, so with another widget
    // the messages would all go to WinDefWindowProc.
    cls.makeWidget = MakeMle;
    RegisterClass(std::move(cls));
}

}  // namespace plat
