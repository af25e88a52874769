// SPDX-License-Identifier: GPL-3.0-or-later
// WC_NOTEBOOK: pages in order, each with a major tab, a minor tab or neither, drawn as a
// spiral-bound book: the page on the left with the binding along its left edge, back pages
// at the lower right, the major tabs stacked down the right edge and the minor tabs of the
// current topic (the minor pages after the major page on top) along the bottom edge. Two
// arrows at the page's lower right turn the pages one by one, so that pages whose tabs do not
// fit stay within reach. Ctrl+PgDn / Ctrl+PgUp (or Alt) turn pages from anywhere inside the
// notebook; on the focused notebook the arrow keys move between tabs. A screen reader hears
// the tab the keyboard is on, each page's window is named by its tab, and a turn read from
// inside a page says the new page's title.
//
// Inserting a page, setting its window or its tab text costs constant time: the tabs are
// placed lazily, once, when the notebook is next painted or asked where its tabs are.
#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <unordered_map>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QTimer>

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Helpers.h"
#include "platform/Testing.h"

namespace plat {
namespace {

constexpr int kMargin = 4;        // around the whole book
constexpr int kBinding = 16;      // the spiral, left of the page
constexpr int kRingGap = 14;      // between spiral rings
constexpr int kHoleInset = 12;    // the ring holes, inside the page's left edge
constexpr int kBackPages = 3;     // drawn behind the page at the lower right
constexpr int kBackStep = 3;
constexpr int kBackDepth = kBackPages * kBackStep;
constexpr int kTabInset = 8;      // the first tab's distance from the page corner
constexpr int kStatusHeight = 24; // the strip at the page's bottom holding the page arrows
constexpr int kArrowWidth = 22;

const QColor kPageColour(255, 255, 255);
const QColor kBackColour(232, 232, 232);
const QColor kTabColour(208, 208, 208);
const QColor kEdgeColour(96, 96, 96);
const QColor kRingColour(64, 64, 64);
// The book's own colours are fixed, so its texts are too: the desktop's text colour could be
// pale on a dark desktop, and vanish on the white page.
const QColor kTextColour(0, 0, 0);

struct NotebookPage {
    ULONG id = 0;
    ULONG flStyle = 0;            // BKA_MAJOR, BKA_MINOR, BKA_AUTOPAGESIZE
    std::string tab;
    HWND hwndPage = NULLHANDLE;
};

// Where the page on top is shown: a plain widget of the notebook's own, so that the layer's
// bottom-edge keeping of children never moves the page windows.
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

// The tabs as placed for the current size and page on top (Qt coordinates).
struct TabPlace {
    std::size_t iPage;
    QRect rc;
};
struct Placement {
    std::vector<TabPlace> majors;
    std::vector<TabPlace> minors;
    std::size_t iMajorOnTop = static_cast<std::size_t>(-1);   // the topic on top: its major page
};

class NotebookWidget : public QWidget {
public:
    NotebookWidget(QWidget* pParent, ULONG flStyle) : QWidget(pParent), m_flStyle(flStyle), m_pArea(new PageArea(this))
    {
        setAutoFillBackground(true);   // the notebook paints all of itself, beside the page too
        setFocusPolicy(Qt::StrongFocus);
        m_pArea->fnResized = [this] { FitTopWindow(); };
        for (const Qt::Modifier modifier : {Qt::CTRL, Qt::ALT}) {
            for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
                auto* pShortcut = new QShortcut(QKeySequence(modifier | key), this);
                pShortcut->setContext(Qt::WidgetWithChildrenShortcut);
                const int iStep = key == Qt::Key_PageDown ? 1 : -1;
                connect(pShortcut, &QShortcut::activated, this, [this, iStep] { TurnBy(iStep); });
            }
        }
        PlaceArea();
    }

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
        // Pages after the new one move up a place: only an insert before the end renumbers.
        for (std::size_t i = iAt; i < m_pages.size(); ++i)
            m_index[m_pages[i].id] = i;
        if (m_idTop == 0)
            m_idTop = page.id;
        if ((flStyle & BKA_MINOR) && m_cMinorPages++ == 0)
            PlaceArea();   // the minor tabs take their row from now on
        Changed();
        return page.id;
    }

    NotebookPage* Find(ULONG id)
    {
        const std::size_t i = IndexOf(id);
        return i == kNone ? nullptr : &m_pages[i];
    }

    void SetPageWindow(NotebookPage& page, HWND hwnd)
    {
        if (QWidget* pOld = WidgetOf(page.hwndPage); pOld && page.hwndPage != hwnd)
            pOld->hide();
        page.hwndPage = hwnd;
        if (QWidget* pPage = WidgetOf(hwnd)) {
            if (pPage->parentWidget() != m_pArea)
                pPage->setParent(m_pArea);
            if (page.id == m_idTop)
                FitTopWindow();
            else
                pPage->hide();
        }
    }

    void SetTabText(NotebookPage& page, const char* psz)
    {
        page.tab = psz ? psz : "";
        if (QWidget* pPage = WidgetOf(page.hwndPage))
            NamePageByTab(*pPage, QtText(page.tab.c_str()));
        Changed();
    }

    void SetTabSize(ULONG flWhich, QSize size)
    {
        if (flWhich & BKA_MAJORTAB)
            m_sizeMajor = size;
        if (flWhich & BKA_MINORTAB)
            m_sizeMinor = size;
        PlaceArea();
        Changed();
    }

    // Pages from page id (0: the first) to the end.
    ULONG CountFrom(ULONG id) const
    {
        const std::size_t i = id == 0 ? 0 : IndexOf(id);
        return i == kNone ? 0 : static_cast<ULONG>(m_pages.size() - i);
    }

    ULONG QueryId(ULONG id, ULONG ulOrder) const
    {
        if (m_pages.empty())
            return 0;
        if (ulOrder & BKA_FIRST)
            return m_pages.front().id;
        if (ulOrder & BKA_LAST)
            return m_pages.back().id;
        if (ulOrder & BKA_TOP)
            return m_idTop;
        if (ulOrder & BKA_NEXT) {
            const std::size_t i = IndexOf(id);
            return (i == kNone || i + 1 >= m_pages.size()) ? 0 : m_pages[i + 1].id;
        }
        return 0;
    }

    std::vector<PlatNotebookTab> TabPlaces()
    {
        const Placement& placed = Placed();
        const std::size_t iTop = IndexOf(m_idTop);
        std::vector<PlatNotebookTab> out;
        for (const TabPlace& tab : placed.majors)
            out.push_back({m_pages[tab.iPage].id, TRUE, tab.iPage == placed.iMajorOnTop ? TRUE : FALSE,
                           RectlFromQtRect(this, tab.rc)});
        for (const TabPlace& tab : placed.minors)
            out.push_back({m_pages[tab.iPage].id, FALSE, tab.iPage == iTop ? TRUE : FALSE, RectlFromQtRect(this, tab.rc)});
        return out;
    }
    // The page whose tab the keyboard is on: the page on top's own in the row last used, else
    // its topic's; 0 while the notebook does not have the focus.
    ULONG FocusedTabPage()
    {
        const std::size_t iTop = IndexOf(m_idTop);
        if (!hasFocus() || iTop == kNone)
            return 0;
        if (m_bMinorFocused && (m_pages[iTop].flStyle & BKA_MINOR))
            return m_idTop;
        const std::size_t iMajor = Placed().iMajorOnTop;
        return iMajor == kNone ? 0 : m_pages[iMajor].id;
    }
    RECTL ArrowRect(int iStep) const { return RectlFromQtRect(this, ArrowRc(iStep)); }
    void TurnToPage(ULONG id) { TurnTo(id); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        PlaceArea();
        Changed();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Placement& placed = Placed();
        const std::size_t iTop = IndexOf(m_idTop);
        for (const TabPlace& tab : placed.majors) {
            if (tab.iPage != placed.iMajorOnTop)
                DrawTab(painter, tab, true, false);
        }
        for (const TabPlace& tab : placed.minors) {
            if (tab.iPage != iTop)
                DrawTab(painter, tab, false, false);
        }
        DrawBook(painter);
        // The tabs of the topic and the page on top join the page, over the back pages' edges.
        for (const TabPlace& tab : placed.majors) {
            if (tab.iPage == placed.iMajorOnTop)
                DrawTab(painter, tab, true, true);
        }
        for (const TabPlace& tab : placed.minors) {
            if (tab.iPage == iTop)
                DrawTab(painter, tab, false, true);
        }
        DrawArrows(painter);
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(pEvent);
        const QPoint pt = pEvent->position().toPoint();
        for (const int iStep : {-1, 1}) {
            if (ArrowRc(iStep).contains(pt))
                return TurnBy(iStep);
        }
        const Placement& placed = Placed();
        for (const bool bMajor : {true, false}) {
            for (const TabPlace& tab : bMajor ? placed.majors : placed.minors) {
                if (tab.rc.contains(pt)) {
                    m_bMinorFocused = !bMajor;
                    return TurnTo(m_pages[tab.iPage].id);
                }
            }
        }
    }

    void keyPressEvent(QKeyEvent* pEvent) override
    {
        switch (pEvent->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_bMinorFocused = false;
            return TurnToTab(BKA_MAJOR, pEvent->key() == Qt::Key_Down ? 1 : -1);
        case Qt::Key_Left:
        case Qt::Key_Right:
            m_bMinorFocused = true;
            return TurnToTab(BKA_MINOR, pEvent->key() == Qt::Key_Right ? 1 : -1);
        default:
            QWidget::keyPressEvent(pEvent);
        }
    }

    void focusInEvent(QFocusEvent*) override
    {
        update();
        TellFocusedTab();
    }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(ULONG id) const
    {
        const auto it = m_index.find(id);
        return it == m_index.end() ? kNone : it->second;
    }

    bool HasMinorRow() const { return m_cMinorPages > 0; }

    // The page itself, between the binding and the back pages.
    QRect PageRc() const
    {
        const int xLeft = kMargin + kBinding;
        const int xRight = width() - kMargin - m_sizeMajor.width() - kBackDepth;
        const int yBottom = height() - kMargin - (HasMinorRow() ? m_sizeMinor.height() : 0) - kBackDepth;
        return QRect(QPoint(xLeft, kMargin), QPoint(std::max(xRight, xLeft + 1), std::max(yBottom, kMargin + 1)) -
                                                 QPoint(1, 1));
    }
    QRect StatusRc() const
    {
        const QRect rcPage = PageRc();
        return QRect(rcPage.left() + 1, rcPage.bottom() - kStatusHeight + 1, rcPage.width() - 2, kStatusHeight - 1);
    }
    // -1: the previous page, 1: the next.
    QRect ArrowRc(int iStep) const
    {
        const QRect rcStatus = StatusRc();
        const int xRight = rcStatus.right() - 2 - (iStep < 0 ? kArrowWidth + 2 : 0);
        return QRect(xRight - kArrowWidth + 1, rcStatus.top() + 2, kArrowWidth, rcStatus.height() - 4);
    }
    // Where the page windows go: the page less its ring holes, its edge and its status strip.
    QRect WindowRc() const
    {
        const QRect rcPage = PageRc();
        return QRect(QPoint(rcPage.left() + kHoleInset + 6, rcPage.top() + 1),
                     QPoint(rcPage.right() - 1, StatusRc().top() - 1));
    }

    void PlaceArea()
    {
        const QRect rc = WindowRc();
        m_pArea->setGeometry(rc.isValid() ? rc : QRect());
        update();
    }

    void Changed()
    {
        m_bPlaced = false;
        update();
    }

    // A reader hears the tab the keyboard is on, after Qt's own word of the focus.
    void TellFocusedTab()
    {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                NoteNotebookFocus(this);
        });
    }

    void FitTopWindow()
    {
        const std::size_t iTop = IndexOf(m_idTop);
        if (iTop == kNone)
            return;
        if (QWidget* pPage = WidgetOf(m_pages[iTop].hwndPage); pPage && pPage->parentWidget() == m_pArea) {
            pPage->setGeometry(m_pArea->rect());
            pPage->show();
            NamePageByTab(*pPage, QtText(m_pages[iTop].tab.c_str()));
        }
    }

    // The section of a page: from its major page (or the book's start) to the next major page.
    std::pair<std::size_t, std::size_t> SectionOf(std::size_t iPage) const
    {
        std::size_t iStart = iPage;
        while (iStart > 0 && !(m_pages[iStart].flStyle & BKA_MAJOR))
            --iStart;
        std::size_t iEnd = iPage + 1;
        while (iEnd < m_pages.size() && !(m_pages[iEnd].flStyle & BKA_MAJOR))
            ++iEnd;
        return {iStart, iEnd};
    }

    // First shown of n tabs in cSlots places, so that the tab at iCurrent (or kNone) shows.
    static std::size_t FirstShown(std::size_t iFirst, std::size_t iCurrent, std::size_t n, std::size_t cSlots)
    {
        if (cSlots == 0 || n <= cSlots)
            return 0;
        if (iCurrent != kNone) {
            if (iCurrent < iFirst)
                iFirst = iCurrent;
            else if (iCurrent >= iFirst + cSlots)
                iFirst = iCurrent + 1 - cSlots;
        }
        return std::min(iFirst, n - cSlots);
    }

    const Placement& Placed()
    {
        if (m_bPlaced)
            return m_placed;
        m_placed = Placement{};
        m_bPlaced = true;
        const QRect rcPage = PageRc();
        const std::size_t iTop = IndexOf(m_idTop);

        std::vector<std::size_t> majors;
        std::size_t iCurrent = kNone;
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            if (!(m_pages[i].flStyle & BKA_MAJOR))
                continue;
            if (iTop != kNone && i <= iTop)
                iCurrent = majors.size();
            majors.push_back(i);
        }
        const int xMajor = rcPage.right() + 1 + kBackDepth;
        const int yMajor = rcPage.top() + kTabInset;
        const int cyMajors = rcPage.bottom() + 1 + kBackDepth - yMajor;
        const auto cMajorSlots = static_cast<std::size_t>(std::max(cyMajors / std::max(m_sizeMajor.height(), 1), 0));
        if (iCurrent != kNone)
            m_placed.iMajorOnTop = majors[iCurrent];
        m_iFirstMajor = FirstShown(m_iFirstMajor, iCurrent, majors.size(), cMajorSlots);
        for (std::size_t i = m_iFirstMajor; i < majors.size() && i < m_iFirstMajor + cMajorSlots; ++i) {
            const int y = yMajor + static_cast<int>(i - m_iFirstMajor) * m_sizeMajor.height();
            m_placed.majors.push_back({majors[i], QRect(QPoint(xMajor, y), m_sizeMajor)});
        }

        if (iTop == kNone || !HasMinorRow())
            return m_placed;
        std::vector<std::size_t> minors;
        iCurrent = kNone;
        const auto [iStart, iEnd] = SectionOf(iTop);
        for (std::size_t i = iStart; i < iEnd; ++i) {
            if (!(m_pages[i].flStyle & BKA_MINOR))
                continue;
            if (i == iTop)
                iCurrent = minors.size();
            minors.push_back(i);
        }
        if (iStart != m_iMinorSection) {
            m_iMinorSection = iStart;
            m_iFirstMinor = 0;
        }
        const int xMinor = rcPage.left() + kTabInset;
        const int yMinor = rcPage.bottom() + 1 + kBackDepth;
        const int cxMinors = rcPage.right() + 1 + kBackDepth - xMinor;
        const auto cMinorSlots = static_cast<std::size_t>(std::max(cxMinors / std::max(m_sizeMinor.width(), 1), 0));
        m_iFirstMinor = FirstShown(m_iFirstMinor, iCurrent, minors.size(), cMinorSlots);
        for (std::size_t i = m_iFirstMinor; i < minors.size() && i < m_iFirstMinor + cMinorSlots; ++i) {
            const int x = xMinor + static_cast<int>(i - m_iFirstMinor) * m_sizeMinor.width();
            m_placed.minors.push_back({minors[i], QRect(QPoint(x, yMinor), m_sizeMinor)});
        }
        return m_placed;
    }

    void TurnTo(ULONG id)
    {
        const std::size_t i = IndexOf(id);
        if (i == kNone || id == m_idTop) {
            update();   // the focus may have moved to the other row
            if (i != kNone)
                TellFocusedTab();
            return;
        }
        // Paging from the keyboard inside a page goes on in the next one.
        const QWidget* pFocus = QApplication::focusWidget();
        const bool bFocusInPage = pFocus && m_pArea->isAncestorOf(pFocus);
        if (const std::size_t iOld = IndexOf(m_idTop); iOld != kNone) {
            if (QWidget* pOld = WidgetOf(m_pages[iOld].hwndPage); pOld && pOld->parentWidget() == m_pArea)
                pOld->hide();
        }
        m_idTop = id;
        // Read inside the page, the turn says the new page's title before its text.
        if (bFocusInPage && !m_pages[i].tab.empty())
            Announce(*window(), QtText(m_pages[i].tab.c_str()));
        FitTopWindow();
        if (bFocusInPage) {
            QWidget* pNew = WidgetOf(m_pages[i].hwndPage);
            if (pNew && pNew->parentWidget() == m_pArea)
                pNew->setFocus();
            else
                setFocus();
        }
        Changed();
        TellFocusedTab();
    }

    void TurnBy(int iStep)
    {
        const std::size_t iTop = IndexOf(m_idTop);
        if (iTop == kNone)
            return;
        const std::size_t iTo = iStep < 0 ? iTop - 1 : iTop + 1;
        if ((iStep < 0 && iTop == 0) || iTo >= m_pages.size())
            return;
        m_bMinorFocused = !(m_pages[iTo].flStyle & BKA_MAJOR);   // the focus goes with the page's own tab
        TurnTo(m_pages[iTo].id);
    }

    // The next or previous page with a tab of that kind: a major tab anywhere in the book, a
    // minor tab within the topic on top.
    void TurnToTab(ULONG flKind, int iStep)
    {
        const std::size_t iTop = IndexOf(m_idTop);
        if (iTop == kNone)
            return;
        // Major tabs count from the topic's own major page, minor tabs stay within the topic.
        std::size_t iFrom = iTop;
        std::size_t iLow = 0, iHigh = m_pages.size();
        if (flKind == BKA_MINOR)
            std::tie(iLow, iHigh) = SectionOf(iTop);
        else
            iFrom = SectionOf(iTop).first;
        for (std::size_t i = iFrom; iStep > 0 ? i + 1 < iHigh : i > iLow;) {
            i = iStep > 0 ? i + 1 : i - 1;
            if (m_pages[i].flStyle & flKind)
                return TurnTo(m_pages[i].id);
        }
        update();
    }

    // ---- Drawing ----

    void DrawBook(QPainter& painter) const
    {
        const QRect rcPage = PageRc();
        painter.setPen(QPen(kEdgeColour, 1));
        for (int k = kBackPages; k >= 1; --k) {
            painter.setBrush(kBackColour);
            painter.drawRect(rcPage.translated(k * kBackStep, k * kBackStep));
        }
        painter.setBrush(kPageColour);
        painter.drawRect(rcPage);
        painter.setPen(QPen(kBackColour.darker(115), 1));
        painter.drawLine(StatusRc().topLeft(), StatusRc().topRight());
        // The spiral: a ring through a hole near the page's left edge, round the back.
        for (int y = rcPage.top() + kRingGap / 2; y + kRingGap / 2 < rcPage.bottom() - kStatusHeight; y += kRingGap) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kBackColour.darker(140));
            painter.drawEllipse(QPoint(rcPage.left() + kHoleInset - 2, y), 3, 3);
            painter.setPen(QPen(kRingColour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawArc(QRect(rcPage.left() - kBinding + 2, y - 5, kBinding + kHoleInset - 4, 10), 30 * 16, 300 * 16);
        }
    }

    void DrawTab(QPainter& painter, const TabPlace& tab, bool bMajor, bool bTop) const
    {
        // A major tab grows out of the page's right side, a minor tab out of its bottom;
        // the top page's tab reaches over the back pages to join the page.
        QRect rc = tab.rc;
        const int iReach = bTop ? kBackDepth + 2 : 2;
        if (bMajor)
            rc.setLeft(rc.left() - iReach);
        else
            rc.setTop(rc.top() - iReach);
        const double dRadius = (m_flStyle & BKS_ROUNDEDTABS) ? 6.0 : 0.0;
        QPainterPath path;
        const QRectF rcf = QRectF(rc).adjusted(0.5, 1.5, -1.5, -1.5);
        path.addRoundedRect(rcf, dRadius, dRadius);
        painter.setPen(QPen(kEdgeColour, 1));
        painter.setBrush(bTop ? kPageColour : kTabColour);
        painter.drawPath(path);
        if (bTop) {
            // No edge where the tab meets the page.
            painter.setPen(Qt::NoPen);
            if (bMajor)
                painter.drawRect(QRectF(rc.left() - 1, rcf.top() + 1, iReach, rcf.height() - 2));
            else
                painter.drawRect(QRectF(rcf.left() + 1, rc.top() - 1, rcf.width() - 2, iReach));
        }
        const QRect rcText = tab.rc.adjusted(6, 2, -6, -2);
        painter.setPen(kTextColour);
        const QString text = fontMetrics().elidedText(QtText(m_pages[tab.iPage].tab.c_str()), Qt::ElideRight,
                                                      rcText.width());
        painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        const bool bMinorFocused = m_bMinorFocused && (m_pages[IndexOf(m_idTop)].flStyle & BKA_MINOR);
        if (bTop && hasFocus() && bMajor != bMinorFocused) {
            painter.setPen(QPen(kTextColour, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(rcText).adjusted(-2.5, 0.5, 1.5, -0.5));
        }
    }

    void DrawArrows(QPainter& painter) const
    {
        const std::size_t iTop = IndexOf(m_idTop);
        for (const int iStep : {-1, 1}) {
            const QRect rc = ArrowRc(iStep);
            const bool bEnabled =
                iTop != kNone && (iStep < 0 ? iTop > 0 : iTop + 1 < m_pages.size());
            painter.setPen(QPen(kEdgeColour, 1));
            painter.setBrush(kTabColour);
            painter.drawRoundedRect(QRectF(rc).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            const QPointF c = QRectF(rc).center();
            const double d = std::min(rc.width(), rc.height()) / 4.0;
            const QPointF tip(c.x() + iStep * d, c.y());
            const QPointF tri[] = {tip, {c.x() - iStep * d, c.y() - d}, {c.x() - iStep * d, c.y() + d}};
            painter.setPen(Qt::NoPen);
            painter.setBrush(bEnabled ? kTextColour : kEdgeColour.lighter(160));
            painter.drawPolygon(tri, 3);
        }
    }

    ULONG m_flStyle;
    PageArea* m_pArea;
    std::vector<NotebookPage> m_pages;
    std::unordered_map<ULONG, std::size_t> m_index;   // page id -> place in m_pages
    std::size_t m_cMinorPages = 0;
    ULONG m_idNext = 1;
    ULONG m_idTop = 0;
    QSize m_sizeMajor{120, 30};
    QSize m_sizeMinor{100, 30};
    bool m_bMinorFocused = false;

    Placement m_placed;
    bool m_bPlaced = false;
    std::size_t m_iFirstMajor = 0;
    std::size_t m_iFirstMinor = 0;
    std::size_t m_iMinorSection = kNone;
};

NotebookWidget* NotebookOf(HWND hwnd)
{
    return dynamic_cast<NotebookWidget*>(WidgetOf(hwnd));
}

QWidget* MakeNotebook(Window& wnd, QWidget* pParent)
{
    auto* pNotebook = new NotebookWidget(pParent, wnd.flStyle);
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
        return CopyToBuffer(pPage->tab, static_cast<char*>(PVOIDFROMMP(mp2)), CB_TABTEXT);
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

using namespace plat;

namespace plat {

std::vector<NotebookTabView> NotebookTabsOf(HWND hwndNotebook)
{
    NotebookWidget* pBook = NotebookOf(hwndNotebook);
    std::vector<NotebookTabView> out;
    if (!pBook)
        return out;
    const ULONG ulFocused = pBook->FocusedTabPage();
    for (const PlatNotebookTab& tab : pBook->TabPlaces()) {
        const NotebookPage* pPage = pBook->Find(tab.ulPage);
        out.push_back({tab.ulPage, tab.bMajor != FALSE, tab.bTop != FALSE, tab.ulPage == ulFocused,
                       QtRectFromRectl(pBook, tab.rcl),
                       pPage ? QtText(pPage->tab.c_str()) : QString()});
    }
    return out;
}

void TurnNotebookTo(HWND hwndNotebook, ULONG ulPage)
{
    if (NotebookWidget* pBook = NotebookOf(hwndNotebook))
        pBook->TurnToPage(ulPage);
}

}  // namespace plat

std::vector<PlatNotebookTab> PlatNotebookTabs(HWND hwndNotebook)
{
    NotebookWidget* pBook = NotebookOf(hwndNotebook);
    return pBook ? pBook->TabPlaces() : std::vector<PlatNotebookTab>{};
}

RECTL PlatNotebookArrow(HWND hwndNotebook, int iStep)
{
    NotebookWidget* pBook = NotebookOf(hwndNotebook);
    return pBook ? pBook->ArrowRect(iStep) : RECTL{};
}
