// WC_NOTEBOOK: pages in order, each with a major or a minor tab. A major page and the minor
// pages after it form a section: the upper tab bar holds one tab a section, the lower one the
// pages of the section on top (the major page first), shown only when it has minor pages.
// Minor pages before the first major page form a section of their own.
#include <algorithm>
#include <cstring>
#include <functional>

#include <QTabBar>
#include <QVBoxLayout>

#include "platform/Controls.h"
#include "platform/Helpers.h"

namespace plat {
namespace {

// Shows a list of pages behind two rows of tabs and keeps tabs and pages in step. NotebookWndProc
// unpacks the BKM_* messages and calls NotebookWidget, whose state is the page list and the id of
// the page on top. Changes to pages, tab texts or tab sizes go through Rebuild, which derives both
// tab bars from that state and ends in LayOutTop, where the page windows are shown or hidden. A
// tab chosen by the user takes the same path through TurnTo. The tab bars hold no state of their
// own that Rebuild would not overwrite.
class SizedTabBar : public QTabBar {
public:
    explicit SizedTabBar(QWidget* pParent) : QTabBar(pParent)
    {
        setExpanding(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideRight);
        setDrawBase(true);
    }
    QSize sizeTab;   // BKM_SETDIMENSIONS; invalid: the style's own

protected:
    QSize tabSizeHint(int index) const override { return sizeTab.isValid() ? sizeTab : QTabBar::tabSizeHint(index); }
    // Overridden together with tabSizeHint, so that a crowded bar does not squeeze the tabs below
    // the size that was set.
    QSize minimumTabSizeHint(int index) const override
    {
        return sizeTab.isValid() ? sizeTab : QTabBar::minimumTabSizeHint(index);
    }
};

// Where the page on top is shown; it keeps that page the size of the area.
class PageArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> fnResized;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (fnResized)
            fnResized();
    }
};

struct NotebookPage {
    ULONG id = 0;
    ULONG flStyle = 0;            // BKA_MAJOR or BKA_MINOR, BKA_AUTOPAGESIZE
    std::string tab;
    HWND hwndPage = NULLHANDLE;
};

// Tab texts come from files: "&" is a plain character, not a mnemonic.
QString PlainTabText(const std::string& text)
{
    return QtText(text.c_str()).replace(u'&', QStringLiteral("&&"));
}

class NotebookWidget : public QWidget {
public:
    explicit NotebookWidget(QWidget* pParent)
        : QWidget(pParent), m_pMajors(new SizedTabBar(this)), m_pMinors(new SizedTabBar(this)), m_pArea(new PageArea(this))
    {
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        pLayout->addWidget(m_pMajors);
        pLayout->addWidget(m_pMinors);
        pLayout->addWidget(m_pArea, 1);
        setAutoFillBackground(true);   // the notebook paints all of itself, beside the tabs too
        m_pMinors->hide();
        // The page windows are children of the area but in no layout, so without this call the
        // page on top would keep its old size when the notebook is resized.
        m_pArea->fnResized = [this] { LayOutTop(); };
        // A major tab leads to the first page of its section. The starts are worked out anew each
        // time because an insertion shifts the indexes.
        connect(m_pMajors, &QTabBar::currentChanged, this, [this](int iSection) {
            const std::vector<std::size_t> starts = SectionStarts();
            if (iSection >= 0 && static_cast<std::size_t>(iSection) < starts.size())
                TurnTo(m_pages[starts[static_cast<std::size_t>(iSection)]].id);
        });
        // The lower bar counts from the start of the section on top: with a section starting at
        // page 1, its tab 2 is page 3. Qt reports -1 when no tab is current, which must not turn
        // the page.
        connect(m_pMinors, &QTabBar::currentChanged, this, [this](int iInSection) {
            const std::size_t iStart = SectionStartOf(IndexOf(m_idTop));
            const std::size_t i = iStart + static_cast<std::size_t>(std::max(iInSection, 0));
            if (iInSection >= 0 && i < m_pages.size())
                TurnTo(m_pages[i].id);
        });
    }

    // Returns the new page's id, or 0 without inserting when BKA_NEXT names an unknown page.
    // BKA_FIRST wins over BKA_NEXT, and with neither of them the page goes to the end.
    ULONG Insert(ULONG idRef, ULONG flStyle, ULONG ulOrder)
    {
        std::size_t iAt = m_pages.size();
        if (ulOrder & BKA_FIRST) {
            iAt = 0;
        } else if (ulOrder & BKA_NEXT) {
            const std::size_t iRef = IndexOf(idRef);
            if (iRef == kNone)
                return 0;
            iAt = iRef + 1;
        }
        NotebookPage page;
        page.id = m_idNext++;
        page.flStyle = flStyle;
        m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(iAt), page);
        // Only the first page inserted comes to the top by itself. Later ones leave the top page
        // alone, even when they go in before it, since it is remembered by id and not by index.
        if (m_idTop == 0)
            m_idTop = page.id;
        Rebuild();
        return page.id;
    }

    // The pointer leads into m_pages, so it is good only until the next Insert, which may move the
    // pages in memory.
    NotebookPage* Find(ULONG id)
    {
        const std::size_t i = IndexOf(id);
        return i == kNone ? nullptr : &m_pages[i];
    }

    void SetPageWindow(NotebookPage& page, HWND hwnd)
    {
        // The old window must be hidden before its handle is overwritten: LayOutTop visits only
        // the windows that the pages name now, and would leave this one showing.
        if (QWidget* pOld = WidgetOf(page.hwndPage); pOld && page.hwndPage != hwnd)
            pOld->hide();
        page.hwndPage = hwnd;
        LayOutTop();
    }

    void SetTabText(NotebookPage& page, const char* psz)
    {
        page.tab = psz ? psz : "";
        Rebuild();
    }

    void SetTabSize(ULONG flWhich, QSize size)
    {
        if (flWhich & BKA_MAJORTAB)
            m_pMajors->sizeTab = size;
        if (flWhich & BKA_MINORTAB)
            m_pMinors->sizeTab = size;
        Rebuild();
    }

    // Pages from page id (0: the first) to the end.
    ULONG CountFrom(ULONG id) const
    {
        // With five pages, the id of the third gives 3 and an unknown id gives 0.
        const std::size_t i = id == 0 ? 0 : IndexOf(id);
        return i == kNone ? 0 : static_cast<ULONG>(m_pages.size() - i);
    }

    // Starting with BKA_FIRST and going on with BKA_NEXT from each answer visits the pages in
    // order; the 0 after the last page ends the walk. An unknown id with BKA_NEXT also gives 0.
    ULONG QueryId(ULONG id, ULONG ulOrder) const
    {
        if (m_pages.empty())
            return 0;
        if (ulOrder & BKA_FIRST)
            return m_pages.front().id;
        if (ulOrder & BKA_LAST)
            return m_pages.back().id;
        if (ulOrder & BKA_NEXT) {
            const std::size_t i = IndexOf(id);
            return (i == kNone || i + 1 >= m_pages.size()) ? 0 : m_pages[i + 1].id;
        }
        return 0;
    }

private:
    // The largest size_t, so it compares greater than any real index. Test for it before comparing
    // or adding.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(ULONG id) const
    {
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i].id == id)
                return i;
        }
        return kNone;
    }

    // Ascending indexes of the pages that begin a section. For minor, major, minor, minor, major
    // they are 0, 1 and 4; page 0 counts whatever its style.
    std::vector<std::size_t> SectionStarts() const
    {
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            if (i == 0 || (m_pages[i].flStyle & BKA_MAJOR))
                starts.push_back(i);
        }
        return starts;
    }

    std::size_t SectionStartOf(std::size_t iPage) const
    {
        std::size_t iStart = 0;
        for (std::size_t i : SectionStarts()) {
            if (i <= iPage)
                iStart = i;
        }
        return iStart;
    }

    // An id that is already on top or is not in the book changes nothing, so no rebuild is done
    // for it.
    void TurnTo(ULONG id)
    {
        if (id == m_idTop || IndexOf(id) == kNone)
            return;
        m_idTop = id;
        Rebuild();
    }

    void Refill(QTabBar& bar, const std::vector<QString>& texts, int iCurrent)
    {
        // Adding or removing tabs and setting the index can emit currentChanged. Unblocked, the
        // handlers would call TurnTo and start another Rebuild in the middle of this one, possibly
        // with a different page on top.
        const QSignalBlocker block(&bar);
        while (bar.count() > static_cast<int>(texts.size()))
            bar.removeTab(bar.count() - 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (static_cast<int>(i) < bar.count())
                bar.setTabText(static_cast<int>(i), texts[i]);
            else
                bar.addTab(texts[i]);
        }
        bar.setCurrentIndex(iCurrent);
        bar.updateGeometry();
    }

    // The tab bars and the page shown, from the pages and the page on top.
    void Rebuild()
    {
        const std::vector<std::size_t> starts = SectionStarts();
        const std::size_t iTop = IndexOf(m_idTop);
        std::vector<QString> majors;
        int iSection = -1;
        for (std::size_t s = 0; s < starts.size(); ++s) {
            majors.push_back(PlainTabText(m_pages[starts[s]].tab));
            // The starts ascend, so the last one not beyond the top page wins. With starts 0, 1
            // and 4 and page 3 on top, iSection is 1; the lower bar then takes pages 1 to 3 and
            // iInSection is 3 - 1 = 2.
            if (iTop != kNone && starts[s] <= iTop)
                iSection = static_cast<int>(s);
        }
        Refill(*m_pMajors, majors, iSection);

        std::vector<QString> minors;
        int iInSection = -1;
        if (iSection >= 0) {
            const std::size_t iStart = starts[static_cast<std::size_t>(iSection)];
            const std::size_t iEnd = static_cast<std::size_t>(iSection) + 1 < starts.size()
                                         ? starts[static_cast<std::size_t>(iSection) + 1]
                                         : m_pages.size();
            for (std::size_t i = iStart; i < iEnd; ++i)
                minors.push_back(PlainTabText(m_pages[i].tab));
            iInSection = static_cast<int>(iTop - iStart);
        }
        // A section of one page has no minor pages, and a lower bar would only repeat its major
        // tab.
        if (minors.size() < 2)
            minors.clear();
        Refill(*m_pMinors, minors, minors.empty() ? -1 : iInSection);
        m_pMinors->setVisible(!minors.empty());
        LayOutTop();
    }

    void LayOutTop()
    {
        for (const NotebookPage& page : m_pages) {
            QWidget* pPage = WidgetOf(page.hwndPage);
            if (!pPage)
                continue;
            // Qt hides a widget when its parent changes, so this has to come before the show()
            // below.
            if (pPage->parentWidget() != m_pArea)
                pPage->setParent(m_pArea);
            if (page.id == m_idTop) {
                pPage->setGeometry(m_pArea->rect());
                pPage->show();
            } else {
                pPage->hide();
            }
        }
    }

    SizedTabBar* m_pMajors;
    SizedTabBar* m_pMinors;
    PageArea* m_pArea;
    std::vector<NotebookPage> m_pages;
    ULONG m_idNext = 1;
    // 0 only while the book is empty: ids start at 1, and TurnTo accepts only ids it finds.
    ULONG m_idTop = 0;
};

NotebookWidget* NotebookOf(HWND hwnd)
{
    return dynamic_cast<NotebookWidget*>(WidgetOf(hwnd));
}

QWidget* MakeNotebook(Window&, QWidget* pParent)
{
    auto* pNotebook = new NotebookWidget(pParent);
    ShowArrowOver(pNotebook);
    return pNotebook;
}

MRESULT NotebookWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    NotebookWidget* pBook = NotebookOf(hwnd);
    if (!pBook)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const auto idPage = static_cast<ULONG>(mp1 & 0xFFFFFFFFu);
    switch (msg) {
    case BKM_SETDIMENSIONS:
        pBook->SetTabSize(SHORT1FROMMP(mp2), QSize(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
        return TRUE;
    case BKM_INSERTPAGE:
        // The low half of mp2 is the page style and the high half the order: 0x00080040 is
        // BKA_MAJOR with BKA_LAST, a major page at the end.
        return pBook->Insert(idPage, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case BKM_SETPAGEWINDOWHWND: {
        NotebookPage* pPage = pBook->Find(idPage);
        if (!pPage)
            return FALSE;
        pBook->SetPageWindow(*pPage, static_cast<HWND>(mp2));
        return TRUE;
    }
    case BKM_SETTABTEXT: {
        NotebookPage* pPage = pBook->Find(idPage);
        if (!pPage)
            return FALSE;
        pBook->SetTabText(*pPage, static_cast<const char*>(PVOIDFROMMP(mp2)));
        return TRUE;
    }
    case BKM_QUERYTABTEXT: {
        NotebookPage* pPage = pBook->Find(idPage);
        if (!pPage)
            return 0;
        return CopyToBuffer(pPage->tab, static_cast<char*>(PVOIDFROMMP(mp2)), 64);   // the caller's char[64]
    }
    case BKM_QUERYPAGECOUNT:
        return pBook->CountFrom(idPage);
    case BKM_QUERYPAGEID:
        return pBook->QueryId(idPage, SHORT1FROMMP(mp2));
    case BKM_QUERYPAGESTYLE: {
        NotebookPage* pPage = pBook->Find(idPage);
        return pPage ? pPage->flStyle : 0;
    }
    case BKM_QUERYPAGEWINDOWHWND: {
        NotebookPage* pPage = pBook->Find(idPage);
        return pPage ? pPage->hwndPage : NULLHANDLE;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterNotebookClass()
{
    WindowClass cls;
    cls.name = WC_NOTEBOOK;
    cls.pfnWndProc = NotebookWndProc;
    cls.makeWidget = MakeNotebook;
    RegisterClass(std::move(cls));
}

}  // namespace plat
