// SPDX-License-Identifier: GPL-3.0-or-later
// WC_MLE: a multi-line entry field of plain text (never markup). Character counts of the
// messages are bytes of the UTF-8 text, so that a buffer of MLM_QUERYTEXTLENGTH + 1 holds it.
#include <algorithm>
#include <cstring>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/controls/Controls.h"
#include "platform/Testing.h"
#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

// Until it is first shown, a field is a bare widget that keeps its text and selection to
// itself: making the editor and laying out the text of a page nobody has looked at yet (a
// notebook of thousands of pages) is work for nothing. The editor is made, and takes the
// text, the first time the field shows.
class MleField : public QWidget {
public:
    MleField(QWidget* pParent, ULONG flStyle) : QWidget(pParent), m_flStyle(flStyle)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    // The editor, or null while the field has never been shown.
    QPlainTextEdit* Editor() const { return m_pEdit; }

    void SetBackColour(LONG lColour)
    {
        m_lBackColour = lColour;
        if (m_pEdit)
            ApplyBackColour();
    }
    LONG BackColour() const { return m_lBackColour; }

    QString Text() const { return m_pEdit ? m_pEdit->toPlainText() : m_staged; }
    int Length() const
    {
        return m_pEdit ? m_pEdit->document()->characterCount() - 1 : static_cast<int>(m_staged.size());
    }
    int Clamped(LONG lPos) const { return std::clamp<LONG>(lPos, 0, std::max(Length(), 0)); }

    void Select(LONG lAnchor, LONG lCursor)
    {
        if (!m_pEdit) {
            m_iAnchor = Clamped(lAnchor);
            m_iCursor = Clamped(lCursor);
            return;
        }
        QTextCursor cursor(m_pEdit->document());
        cursor.setPosition(Clamped(lAnchor));
        cursor.setPosition(Clamped(lCursor), QTextCursor::KeepAnchor);
        m_pEdit->setTextCursor(cursor);
    }

    // Replaces the selection; the cursor ends after the new text.
    void Insert(const QString& text)
    {
        if (!m_pEdit) {
            const int iFrom = std::min(m_iAnchor, m_iCursor);
            m_staged.replace(iFrom, std::max(m_iAnchor, m_iCursor) - iFrom, text);
            m_iAnchor = m_iCursor = iFrom + static_cast<int>(text.size());
            return;
        }
        QTextCursor cursor = m_pEdit->textCursor();
        cursor.insertText(text);
        m_pEdit->setTextCursor(cursor);
    }

    void ShowFrom(LONG lPos)
    {
        if (!m_pEdit) {
            m_iFirstChar = Clamped(lPos);
            return;
        }
        // The scroll bar counts wrapped lines.
        const int iPos = Clamped(lPos);
        const QTextBlock block = m_pEdit->document()->findBlock(iPos);
        int iLine = block.isValid() ? block.firstLineNumber() : 0;
        if (block.isValid() && block.layout()) {
            const QTextLine line = block.layout()->lineForTextPosition(iPos - block.position());
            if (line.isValid())
                iLine += line.lineNumber();
        }
        m_pEdit->verticalScrollBar()->setValue(iLine);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        if (!m_pEdit)
            MakeEditor();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (m_pEdit)
            m_pEdit->setGeometry(rect());
    }

private:
    void MakeEditor()
    {
        m_pEdit = new QPlainTextEdit(this);
        m_pEdit->setReadOnly((m_flStyle & MLS_READONLY) != 0);
        // A read-only text keeps a caret the keys move, so that it can be read line by line.
        if (m_flStyle & MLS_READONLY)
            m_pEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_pEdit->setUndoRedoEnabled(!(m_flStyle & MLS_DISABLEUNDO));
        if (m_flStyle & MLS_WORDWRAP) {
            m_pEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            m_pEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        } else {
            m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        m_pEdit->setVerticalScrollBarPolicy((m_flStyle & MLS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_pEdit->setHorizontalScrollBarPolicy((m_flStyle & MLS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
        if (!(m_flStyle & MLS_BORDER))
            m_pEdit->setFrameShape(QFrame::NoFrame);
        ApplyBackColour();
        m_pEdit->setPlainText(m_staged);
        m_staged.clear();
        m_pEdit->setGeometry(rect());
        setFocusProxy(m_pEdit);
        ShowArrowOver(m_pEdit);
        m_pEdit->show();
        Select(m_iAnchor, m_iCursor);
        ShowFrom(m_iFirstChar);
        if (hasFocus())
            m_pEdit->setFocus();
    }

    void ApplyBackColour()
    {
        QPalette palette = m_pEdit->palette();
        const QColor back = QtColour(m_lBackColour);
        palette.setColor(QPalette::Base, back);
        // A fixed background gets a fixed text colour, black or white, whichever stands out.
        palette.setColor(QPalette::Text, back.lightnessF() >= 0.5 ? Qt::black : Qt::white);
        m_pEdit->setPalette(palette);
    }

    ULONG m_flStyle;
    LONG m_lBackColour = CLR_WHITE;
    QPlainTextEdit* m_pEdit = nullptr;
    QString m_staged;
    int m_iAnchor = 0;
    int m_iCursor = 0;
    int m_iFirstChar = 0;
};

MleField* MleOf(HWND hwnd)
{
    return dynamic_cast<MleField*>(WidgetOf(hwnd));
}

QWidget* MakeMle(Window& wnd, QWidget* pParent)
{
    auto* pMle = new MleField(pParent, wnd.flStyle);
    if (!wnd.text.empty())
        pMle->Insert(QtText(wnd.text.c_str()));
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
        const LONG lOld = pMle->BackColour();
        pMle->SetBackColour(LONGFROMMP(mp1));
        return MRFROMLONG(lOld);
    }
    case MLM_SETSEL:
        pMle->Select(LONGFROMMP(mp1), LONGFROMMP(mp2));
        return TRUE;
    case MLM_INSERT: {
        // Also into a read-only field: read-only stops the user, not the program.
        const QString text = QtText(static_cast<const char*>(PVOIDFROMMP(mp1)));
        pMle->Insert(text);
        return MRFROMLONG(static_cast<LONG>(text.toUtf8().size()));
    }
    case MLM_SETFIRSTCHAR:
        pMle->ShowFrom(LONGFROMMP(mp1));
        return TRUE;
    case MLM_QUERYTEXTLENGTH:
        return MRFROMLONG(static_cast<LONG>(pMle->Text().toUtf8().size()));
    case MLM_QUERYTEXT: {
        const QByteArray utf8 = pMle->Text().toUtf8();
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
    cls.makeWidget = MakeMle;
    RegisterClass(std::move(cls));
}

}  // namespace plat

PlatMleLines PlatMleLayout(HWND hwndMle)
{
    const plat::MleField* pMle = plat::MleOf(hwndMle);
    QPlainTextEdit* pEdit = pMle ? pMle->Editor() : nullptr;
    if (!pEdit)
        return {};
    // Laid out at the field's width now, not when the blocks are next painted.
    const auto* pLayout = qobject_cast<QPlainTextDocumentLayout*>(pEdit->document()->documentLayout());
    LONG cLines = 0;
    for (QTextBlock block = pEdit->document()->begin(); block.isValid(); block = block.next()) {
        if (pLayout)
            pLayout->ensureBlockLayout(block);
        cLines += block.layout() ? block.layout()->lineCount() : 0;
    }
    const QTextBlock first = pEdit->document()->begin();
    if (!first.layout() || first.layout()->lineCount() == 0)
        return {cLines, 0, pEdit->verticalScrollBar()->maximum() > 0};
    // As the field counts for its scroll bar: the lines between the document's margins, less a pixel.
    const double dyLine = first.layout()->lineAt(0).height();
    const double dyText = pEdit->viewport()->height() - 2 * pEdit->document()->documentMargin() - 1;
    return {cLines, static_cast<LONG>(dyText / dyLine), pEdit->verticalScrollBar()->maximum() > 0};
}
