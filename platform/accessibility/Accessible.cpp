// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers hear of the layer's windows, through Qt's accessibility: roles and names
// of frames, dialogs, texts, group boxes, radio buttons and of the windows that paint
// themselves (named by their procedure, WM_QUERYACCNAME), and those that are tables of cells
// (WM_QUERYACCTABLE, WM_QUERYACCCELL) with their focus cell and announcements.
#include <map>
#include <utility>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "platform/accessibility/Accessible.h"
#include "platform/controls/Controls.h"

namespace plat {

namespace {
ReaderStandIn pfnStandIn = nullptr;
}  // namespace

bool ReaderListens()
{
    return pfnStandIn != nullptr || QAccessible::isActive();
}

void TellReader(QAccessibleEvent* pEvent)
{
    if (pfnStandIn)
        pfnStandIn(pEvent);
    else
        QAccessible::updateAccessibility(pEvent);
}

void StandInForReader(ReaderStandIn pfn)
{
    pfnStandIn = pfn;
}

namespace {

constexpr const char* kAccNameProperty = "zymoraAccName";
// A table window's focus cell (x the column, y the row from the top), kept on its widget
// whether or not a reader is there, so that one that comes later finds it.
constexpr const char* kFocusCellProperty = "zymoraFocusCell";

std::pair<int, int> FocusCellOf(const QWidget& table)
{
    const QVariant cell = table.property(kFocusCellProperty);
    return cell.isValid() ? std::make_pair(cell.toPoint().y(), cell.toPoint().x()) : std::make_pair(-1, -1);
}

// A text as said: the mnemonic marks gone ("~x" is x, "~~" a tilde).
QString SpokenText(const std::string& text)
{
    QString out;
    const QString in = QtText(text.c_str());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'~' && i + 1 < in.size())
            ++i;
        out += in[i];
    }
    return out;
}

bool IsLayerClass(const Window& wnd)
{
    return wnd.className == WC_FRAME || wnd.className == WC_DIALOG_INTERNAL || wnd.className == WC_STATIC ||
           wnd.className == WC_BUTTON || wnd.className == WC_SPINBUTTON || wnd.className == WC_NOTEBOOK ||
           wnd.className == WC_MLE;
}

// An application window's own name (WM_QUERYACCNAME), empty when it has none.
QString ProcedureName(HWND hwnd)
{
    char szName[256] = "";
    const MRESULT cch = SendMessage(hwnd, WM_QUERYACCNAME, MPFROMP(szName), sizeof szName);
    if (cch == 0)
        return {};
    szName[sizeof szName - 1] = '\0';
    return QString::fromUtf8(szName);
}

// Rows and columns of a table window, 0 by 0 for any other.
std::pair<int, int> TableSize(HWND hwnd)
{
    const Window* pWnd = FindWindow(hwnd);
    if (!pWnd || IsLayerClass(*pWnd))
        return {0, 0};
    const MRESULT mr = SendMessage(hwnd, WM_QUERYACCTABLE, 0, 0);
    return {SHORT1FROMMP(mr), SHORT2FROMMP(mr)};
}

// A table window is a board of cells, which a reader walks cell by cell: as a table, Orca 43
// would read the whole row at each step up or down (its default for tables in applications)
// and say each cell's place a second time as row and column numbers. A canvas that has the
// table's interface keeps the rows and columns for those who ask, and Orca says the cell alone.
QAccessible::Role BoardRole()
{
    return QAccessible::Canvas;
}

// A frame inside a window around a table is a plain container that a reader passes over: the
// table says what it is, and the frame that takes the focus first at the start stays silent
// while the focus goes on to the table's cell.
bool FramesATable(const Window& wnd)
{
    return wnd.bFrame && wnd.hwndParent != HWND_DESKTOP && wnd.hwndClient && TableSize(wnd.hwndClient).first > 0;
}

// One cell of a table window; valid while the table has it. One that is not (a cell of a
// larger board, or the table's "none" for any place outside it) answers as gone: no name,
// no place, row, column and extents -1.
class CellAccessible : public LeafAccessible, public QAccessibleTableCellInterface {
public:
    CellAccessible(QWidget* pTable, int iRow, int iCol) : LeafAccessible(pTable), m_iRow(iRow), m_iCol(iCol) {}

    bool isValid() const override
    {
        if (!Table())
            return false;
        const auto [cRows, cCols] = TableSize(HwndOfWidget(Table()));
        return m_iRow >= 0 && m_iCol >= 0 && m_iRow < cRows && m_iCol < cCols;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? Query().second : QString();
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect rc = QtRectFromRectl(Table(), Query().first);
        return QRect(Table()->mapToGlobal(rc.topLeft()), rc.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? m_iCol : -1; }
    int rowIndex() const override { return isValid() ? m_iRow : -1; }
    int columnExtent() const override { return isValid() ? 1 : -1; }
    int rowExtent() const override { return isValid() ? 1 : -1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QWidget* Table() const { return Holder(); }
    std::pair<RECTL, QString> Query() const
    {
        ACCCELL cell{};
        cell.iRow = m_iRow;
        cell.iCol = m_iCol;
        if (!isValid() || SendMessage(HwndOfWidget(Table()), WM_QUERYACCCELL, MPFROMP(&cell), 0) == 0)
            return {};
        cell.szName[sizeof cell.szName - 1] = '\0';
        return {cell.rcl, QString::fromUtf8(cell.szName)};
    }

    int m_iRow;
    int m_iCol;
};

// One tab of a notebook, known by its page; valid while the notebook shows that tab.
class TabAccessible : public LeafAccessible, public QAccessibleActionInterface {
public:
    TabAccessible(QWidget* pBook, ULONG ulPage) : LeafAccessible(pBook), m_ulPage(ulPage) {}

    bool isValid() const override { return Tab().ulPage != 0; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Tab().text : QString(); }
    QRect rect() const override
    {
        const QRect rc = Tab().rc;
        return Book() && rc.isValid() ? QRect(Book()->mapToGlobal(rc.topLeft()), rc.size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        const NotebookTabView tab = Tab();
        QAccessible::State st;
        st.selectable = true;
        st.selected = tab.bTop;
        st.focusable = true;
        st.focused = tab.bFocused;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && Book())
            TurnNotebookTo(HwndOfWidget(Book()), m_ulPage);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    ULONG page() const { return m_ulPage; }

private:
    QWidget* Book() const { return Holder(); }
    NotebookTabView Tab() const
    {
        if (Book()) {
            for (const NotebookTabView& tab : NotebookTabsOf(HwndOfWidget(Book()))) {
                if (tab.ulPage == m_ulPage)
                    return tab;
            }
        }
        return {};
    }

    ULONG m_ulPage;
};

// Every widget the layer makes as a plain QWidget: frames, dialogs, static controls, the
// notebook and the windows of the program's own classes. Its role comes from the window record
// at each question, since Qt may ask before the record exists.
class LayerAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LayerAccessible(QWidget* pWidget) : QAccessibleWidget(pWidget) {}
    ~LayerAccessible() override
    {
        for (const auto& [cell, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        for (const auto& [page, id] : m_tabs)
            QAccessible::deleteAccessibleInterface(id);
        if (m_none)
            QAccessible::deleteAccessibleInterface(m_none);
    }

    QAccessible::Role role() const override
    {
        const Window* pWnd = Record();
        if (!pWnd)
            return QAccessibleWidget::role();
        if (pWnd->className == WC_DIALOG_INTERNAL)
            return QAccessible::Dialog;
        if (FramesATable(*pWnd))
            return QAccessible::Client;
        if (pWnd->bFrame)
            return pWnd->hwndParent == HWND_DESKTOP ? QAccessible::Window : QAccessible::Pane;
        if (pWnd->className == WC_STATIC) {
            switch (pWnd->flStyle & SS_TYPEMASK) {
            case SS_GROUPBOX: return QAccessible::Grouping;
            case SS_ICON: return QAccessible::Graphic;
            default: return QAccessible::StaticText;
            }
        }
        if (pWnd->className == WC_NOTEBOOK)
            return QAccessible::PageTabList;
        if (IsTable())
            return BoardRole();
        return ProcedureName(pWnd->hwnd).isEmpty() ? QAccessible::Client : QAccessible::Pane;
    }

    QString text(QAccessible::Text t) const override
    {
        const Window* pWnd = Record();
        if (t != QAccessible::Name || !pWnd || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        if (pWnd->className == WC_DIALOG_INTERNAL || (pWnd->bFrame && pWnd->hwndParent == HWND_DESKTOP))
            return widget()->windowTitle();
        if (pWnd->bFrame)   // a frame inside a window is known by its client
            return pWnd->hwndClient && !FramesATable(*pWnd) ? ProcedureName(pWnd->hwndClient) : QString();
        if (pWnd->className == WC_STATIC)
            return (pWnd->flStyle & SS_TYPEMASK) == SS_ICON ? QString() : SpokenText(pWnd->text);
        if (IsLayerClass(*pWnd))
            return QAccessibleWidget::text(t);
        return ProcedureName(pWnd->hwnd);
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        if (IsTable())
            st.focusable = true;
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface && IsTable())
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A table's children are its cells, row by row.
    int childCount() const override
    {
        const auto [cRows, cCols] = Size();
        if (cRows * cCols > 0)
            return cRows * cCols;
        return static_cast<int>(Tabs().size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int i) const override
    {
        const auto [cRows, cCols] = Size();
        if (cRows * cCols == 0) {
            const std::vector<NotebookTabView> tabs = Tabs();
            const int cTabs = static_cast<int>(tabs.size());
            return i >= 0 && i < cTabs ? TabFor(tabs[static_cast<std::size_t>(i)].ulPage)
                                       : QAccessibleWidget::child(i - cTabs);
        }
        return i >= 0 && i < cRows * cCols ? cellAt(i / cCols, i % cCols) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        const auto [cRows, cCols] = Size();
        if (cRows * cCols == 0) {
            const std::vector<NotebookTabView> tabs = Tabs();
            for (std::size_t i = 0; i < tabs.size(); i++) {
                if (TabFor(tabs[i].ulPage) == pChild)
                    return static_cast<int>(i);
            }
            const int i = QAccessibleWidget::indexOfChild(pChild);
            return i < 0 ? i : i + static_cast<int>(tabs.size());
        }
        for (const auto& [cell, id] : m_cells) {
            if (QAccessible::accessibleInterface(id) == pChild)
                return cell.first < cRows && cell.second < cCols ? cell.first * cCols + cell.second : -1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const auto [cRows, cCols] = Size();
        if (cRows * cCols == 0)
            return QAccessibleWidget::childAt(x, y);
        for (int iRow = 0; iRow < cRows; ++iRow) {
            for (int iCol = 0; iCol < cCols; ++iCol) {
                QAccessibleInterface* pCell = CellIn(iRow, iCol);
                if (pCell && pCell->rect().contains(x, y))
                    return pCell;
            }
        }
        return nullptr;
    }

    // Qt's bridge uses the cell it asks for without a check (extents, selection, index), for
    // any row and column a reader names: outside the table it gets the table's "none" cell.
    QAccessibleInterface* cellAt(int iRow, int iCol) const override
    {
        QAccessibleInterface* pCell = CellIn(iRow, iCol);
        return pCell ? pCell : NoneCell();
    }
    // The cell at a place inside the table, made once; nullptr outside.
    QAccessibleInterface* CellIn(int iRow, int iCol) const
    {
        const auto [cRows, cCols] = Size();
        if (iRow < 0 || iCol < 0 || iRow >= cRows || iCol >= cCols)
            return nullptr;
        const auto key = std::make_pair(iRow, iCol);
        if (const auto it = m_cells.find(key); it != m_cells.end()) {
            if (QAccessibleInterface* p = QAccessible::accessibleInterface(it->second))
                return p;
        }
        auto* pCell = new CellAccessible(widget(), iRow, iCol);
        m_cells[key] = QAccessible::registerAccessibleInterface(pCell);
        return pCell;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // Columns by their letter, rows by their number from the bottom, as the board names cells;
    // nothing for one outside.
    QString columnDescription(int iCol) const override
    {
        return iCol >= 0 && iCol < Size().second ? QString(QChar(u'a' + iCol)) : QString();
    }
    QString rowDescription(int iRow) const override
    {
        const int cRows = Size().first;
        return iRow >= 0 && iRow < cRows ? QString::number(cRows - iRow) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Size().second; }
    int rowCount() const override { return Size().first; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const Window* Record() const { return FindWindow(HwndOfWidget(widget())); }
    std::vector<NotebookTabView> Tabs() const
    {
        const Window* pWnd = Record();
        return pWnd && pWnd->className == WC_NOTEBOOK ? NotebookTabsOf(pWnd->hwnd) : std::vector<NotebookTabView>{};
    }
    QAccessibleInterface* TabFor(ULONG ulPage) const
    {
        if (const auto it = m_tabs.find(ulPage); it != m_tabs.end()) {
            if (QAccessibleInterface* p = QAccessible::accessibleInterface(it->second))
                return p;
        }
        auto* pTab = new TabAccessible(widget(), ulPage);
        m_tabs[ulPage] = QAccessible::registerAccessibleInterface(pTab);
        return pTab;
    }
    QAccessibleInterface* NoneCell() const
    {
        if (QAccessibleInterface* p = QAccessible::accessibleInterface(m_none))
            return p;
        auto* pNone = new CellAccessible(widget(), -1, -1);
        m_none = QAccessible::registerAccessibleInterface(pNone);
        return pNone;
    }
    std::pair<int, int> Size() const { return TableSize(HwndOfWidget(widget())); }
    bool IsTable() const
    {
        const auto [cRows, cCols] = Size();
        return cRows * cCols > 0;
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    mutable std::map<ULONG, QAccessible::Id> m_tabs;
    mutable QAccessible::Id m_none = 0;
};

QAccessible::State CellAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    st.focusable = true;
    st.focused = FocusCellOf(*Table()) == std::make_pair(m_iRow, m_iCol) && Table()->window()->isActiveWindow();
    return st;
}

// The focus cell of a table is told to the reader: as the focus, or as a change of the cell
// already focused (a piece taken up or put down changes its name).
void TellFocusCell(QWidget& tableWidget, QAccessible::Event kind)
{
    auto* pTable = dynamic_cast<LayerAccessible*>(QAccessible::queryAccessibleInterface(&tableWidget));
    const auto [iRow, iCol] = FocusCellOf(tableWidget);
    if (QAccessibleInterface* pCell = pTable ? pTable->cellAt(iRow, iCol) : nullptr) {
        QAccessibleEvent event(pCell, kind);
        TellReader(&event);
    }
}

// The table whose cell had the reader's focus last.
QPointer<QWidget> pFocusTable;

// The keyboard's focus comes to the table or to a window around it (the window is activated
// after a dialog or the help window, a menu closes, Tab reaches it): the reader's focus goes
// back to the table's focus cell, after Qt's own focus event for the widget. The focus that a
// window's own panels hand back to their frame at once is not such a return. It watches the
// table and the widgets around it, each with events of the interface thread alone.
class FocusReturn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::FocusIn || !pObject->isWidgetType() || !pFocusTable)
            return false;
        auto* pWidget = static_cast<QWidget*>(pObject);
        const auto reason = static_cast<QFocusEvent*>(pEvent)->reason();
        if (reason == Qt::OtherFocusReason || (pWidget != pFocusTable && !pWidget->isAncestorOf(pFocusTable)))
            return false;
        QTimer::singleShot(0, pFocusTable.data(), [pTable = pFocusTable] {
            if (pTable && ReaderListens() && pTable->isActiveWindow())
                TellFocusCell(*pTable, QAccessible::Focus);
        });
        return false;
    }
};

// The table is the one whose cell has the reader's focus now: its focus returns are watched.
void WatchFocusReturns(QWidget& table)
{
    if (pFocusTable == &table)
        return;
    pFocusTable = &table;
    static QPointer<FocusReturn> pReturns;
    if (!pReturns)
        pReturns = new FocusReturn(qApp);
    for (QWidget* pWidget = &table; pWidget; pWidget = pWidget->isWindow() ? nullptr : pWidget->parentWidget())
        pWidget->installEventFilter(pReturns);
}

// Radio buttons are exclusive in their WS_GROUP group rather than by Qt's rule, so Qt's own
// interface would call them check boxes; any way of pressing one checks it as a click does.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QWidget* pWidget) : QAccessibleWidget(pWidget, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const Window* pWnd = FindWindow(HwndOfWidget(widget())))
                return SpokenText(pWnd->text);
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = true;
        st.checked = Button()->isChecked();
        return st;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction() && action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        const HWND hwnd = HwndOfWidget(widget());
        if (hwnd && widget()->isEnabled())
            ActivateButton(hwnd);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* pObject)
{
    if (!pObject || !pObject->isWidgetType())
        return nullptr;
    auto* pWidget = static_cast<QWidget*>(pObject);
    if (QAccessibleInterface* pAnnouncer = AnnouncerInterface(pWidget))
        return pAnnouncer;
    if (QAccessibleInterface* pText = TextFieldInterface(key, pWidget))
        return pText;
    if (key == QLatin1String("QRadioButton"))
        return new RadioAccessible(pWidget);
    if (key == QLatin1String("QWidget") && pObject->metaObject() == &QWidget::staticMetaObject)
        return new LayerAccessible(pWidget);
    return nullptr;
}

// The group box of the dialog whose frame holds the control.
const Window* EnclosingGroupBox(HWND hwndDlg, const QWidget& control)
{
    for (HWND hwnd : ChildrenOf(hwndDlg)) {
        const Window* pWnd = FindWindow(hwnd);
        if (pWnd && pWnd->pWidget && pWnd->className == WC_STATIC && (pWnd->flStyle & SS_TYPEMASK) == SS_GROUPBOX &&
            pWnd->pWidget != &control && pWnd->pWidget->geometry().contains(control.geometry().center()))
            return pWnd;
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory);
}

void NameDialogControls(HWND hwndDlg)
{
    const Window* pLabel = nullptr;   // the text just before, in template order
    for (HWND hwnd : ChildrenOf(hwndDlg)) {
        const Window* pWnd = FindWindow(hwnd);
        if (!pWnd || !pWnd->pWidget)
            continue;
        QWidget& control = *pWnd->pWidget;
        const bool bText = pWnd->className == WC_STATIC && (pWnd->flStyle & SS_TYPEMASK) == SS_TEXT;
        if (pWnd->className == WC_SPINBUTTON && pLabel)
            control.setAccessibleName(SpokenText(pLabel->text));
        if (pWnd->className == WC_BUTTON || pWnd->className == WC_SPINBUTTON) {
            if (const Window* pGroup = EnclosingGroupBox(hwndDlg, control))
                control.setAccessibleDescription(SpokenText(pGroup->text));
        }
        if (bText)
            pLabel = pWnd;
        else if (pWnd->className != WC_STATIC)
            pLabel = nullptr;
    }
}

void NoteNotebookFocus(QWidget* pBook)
{
    if (!ReaderListens())
        return;
    QAccessibleInterface* pIface = QAccessible::queryAccessibleInterface(pBook);
    const std::vector<NotebookTabView> tabs = NotebookTabsOf(HwndOfWidget(pBook));
    for (std::size_t i = 0; pIface && i < tabs.size(); ++i) {
        if (!tabs[i].bFocused)
            continue;
        if (QAccessibleInterface* pTab = pIface->child(static_cast<int>(i))) {
            QAccessibleEvent event(pTab, QAccessible::Focus);
            TellReader(&event);
        }
    }
}

void NamePageByTab(QWidget& page, const QString& tab)
{
    page.setAccessibleName(tab);
    if (QWidget* pProxy = page.focusProxy())
        pProxy->setAccessibleName(tab);
}

void NoteAccessibleName(HWND hwnd, QWidget* pWidget)
{
    if (!ReaderListens() || !pWidget)
        return;
    const Window* pWnd = FindWindow(hwnd);
    if (!pWnd || IsLayerClass(*pWnd))
        return;
    const QString name = ProcedureName(hwnd);
    if (name.isEmpty() || pWidget->property(kAccNameProperty).toString() == name)
        return;
    pWidget->setProperty(kAccNameProperty, name);
    QAccessibleEvent event(pWidget, QAccessible::NameChanged);
    TellReader(&event);
    // A frame inside a window is known by its client's name.
    if (const Window* pParent = FindWindow(pWnd->hwndParent); pParent && pParent->bFrame && pParent->pWidget) {
        QAccessibleEvent frameEvent(pParent->pWidget.data(), QAccessible::NameChanged);
        TellReader(&frameEvent);
    }
}

}  // namespace plat

using namespace plat;

BOOL WinAccFocusCell(HWND hwnd, LONG iRow, LONG iCol)
{
    const auto [cRows, cCols] = TableSize(hwnd);
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || iRow < 0 || iCol < 0 || iRow >= cRows || iCol >= cCols)
        return FALSE;
    const bool bSame = FocusCellOf(*pWidget) == std::make_pair(static_cast<int>(iRow), static_cast<int>(iCol));
    pWidget->setProperty(kFocusCellProperty, QPoint(iCol, iRow));
    WatchFocusReturns(*pWidget);
    // Nothing is made for a reader that is not there; a window without the keyboard's focus
    // has no reader's focus either: the cell is told when the window gets it back.
    if (ReaderListens() && pWidget->isActiveWindow())
        TellFocusCell(*pWidget, bSame ? QAccessible::NameChanged : QAccessible::Focus);
    return TRUE;
}

BOOL WinAccAnnounce(HWND hwnd, PCSZ pszText)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || !pszText)
        return FALSE;
    Announce(*pWidget->window(), QtText(pszText));
    return TRUE;
}

BOOL WinAccDescribe(HWND hwnd, PCSZ pszText)
{
    QWidget* pWidget = WidgetOf(hwnd);
    if (!pWidget || !pszText)
        return FALSE;
    pWidget->setAccessibleDescription(QtText(pszText));
    return TRUE;
}
