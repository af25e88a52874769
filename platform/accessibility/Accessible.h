// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the window layer: what screen readers are told (platform/accessibility/).
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "platform/windows/Window.h"

namespace plat {

// An object a reader is told of that is no widget and has no children (a table's cell, a
// notebook's tab, an announcement): it belongs to a widget, its holder and parent.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget* pHolder) : m_pHolder(pHolder) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pHolder ? m_pHolder->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pHolder); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QWidget* Holder() const { return m_pHolder; }   // null once it has gone

private:
    QPointer<QWidget> m_pHolder;
};

// Whether a screen reader listens: nothing is made for one that is not there. Every event the
// layer makes goes through TellReader; a test stands in for the reader and gets them instead.
bool ReaderListens();
void TellReader(class QAccessibleEvent* pEvent);
using ReaderStandIn = void (*)(class QAccessibleEvent* pEvent);
void StandInForReader(ReaderStandIn pfn);   // null: the real reader again

// Gives Qt the layer's accessible interfaces; once, after the QApplication exists.
void InstallAccessibility();

// Names a new dialog's controls as a reader says them: a spin button by the text before it
// in template order, a button or spin button described by the group box it stands in.
void NameDialogControls(HWND hwndDlg);

// After a paint of a window of the program's own class: a changed name is announced.
void NoteAccessibleName(HWND hwnd, QWidget* pWidget);

// A notebook with the focus: the reader's focus goes to the tab the keyboard is on.
void NoteNotebookFocus(QWidget* pBook);
// A notebook's page on top is named by its tab, and so is the widget that takes its focus.
void NamePageByTab(QWidget& page, const QString& tab);

// Announcements (platform/accessibility/Announcements.cpp): the text is spoken at once by a
// reader, whatever has its focus; the last ones a window made are kept for the tests.
void Announce(QWidget& top, const QString& text);
QStringList Announcements(const QWidget& top);
// The accessible interface of a window's hidden status bar of announcements; null for any
// other widget.
class QAccessibleInterface* AnnouncerInterface(QWidget* pWidget);

// The accessible interface of a multi-line text field's editor (platform/accessibility/
// TextField.cpp), which a client cannot rewrite while it is read-only; null for any other
// object, and for the key of any class but the editor's own.
class QAccessibleInterface* TextFieldInterface(const QString& key, QObject* pObject);

}  // namespace plat
