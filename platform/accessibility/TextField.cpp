// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-line text field as a screen reader has it: Qt's own interface, read line by line as
// Qt does it, except that Qt's hands the text to any client to rewrite (its editable-text
// interface ignores read-only); here that is refused while the field is read-only.
#include <QAccessible>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/accessibility/Accessible.h"

namespace plat {
namespace {

// The field whose interface of Qt's own is being made, inside the making of ours.
QObject* g_pMakingQtsOwn = nullptr;

class TextFieldAccessible : public QAccessibleInterface {
public:
    TextFieldAccessible(QPlainTextEdit* pEdit, QAccessibleInterface* pQts)
        : m_pEdit(pEdit), m_pQts(pQts), m_idQts(QAccessible::uniqueId(pQts))
    {
    }
    ~TextFieldAccessible() override { QAccessible::deleteAccessibleInterface(m_idQts); }
    TextFieldAccessible(const TextFieldAccessible&) = delete;
    TextFieldAccessible& operator=(const TextFieldAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::EditableTextInterface && ReadOnly())
            return nullptr;
        return m_pQts->interface_cast(t);
    }

    bool isValid() const override { return m_pEdit && m_pQts->isValid(); }
    QObject* object() const override { return m_pQts->object(); }
    QWindow* window() const override { return m_pQts->window(); }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_pQts->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_pQts->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_pQts->childAt(x, y); }
    QAccessibleInterface* parent() const override { return m_pQts->parent(); }
    QAccessibleInterface* child(int i) const override { return m_pQts->child(i); }
    int childCount() const override { return m_pQts->childCount(); }
    int indexOfChild(const QAccessibleInterface* pChild) const override { return m_pQts->indexOfChild(pChild); }
    QString text(QAccessible::Text t) const override { return m_pQts->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_pQts->setText(t, text); }
    QRect rect() const override { return m_pQts->rect(); }
    QAccessible::Role role() const override { return m_pQts->role(); }
    QAccessible::State state() const override { return m_pQts->state(); }
    QColor foregroundColor() const override { return m_pQts->foregroundColor(); }
    QColor backgroundColor() const override { return m_pQts->backgroundColor(); }

private:
    bool ReadOnly() const { return !m_pEdit || m_pEdit->isReadOnly(); }
    QPointer<QPlainTextEdit> m_pEdit;
    QAccessibleInterface* m_pQts;   // in Qt's cache under an id of its own, which we take down
    QAccessible::Id m_idQts;
};

}  // namespace

QAccessibleInterface* TextFieldInterface(const QString& key, QObject* pObject)
{
    auto* pEdit = qobject_cast<QPlainTextEdit*>(pObject);
    if (!pEdit || key != QLatin1String("QPlainTextEdit") || pObject == g_pMakingQtsOwn)
        return nullptr;
    // Qt's own is made by Qt's factory, which comes after ours, when ours passes. Qt's cache
    // then maps the field to ours; Qt's own stays in it, under an id of its own, until ours goes.
    QObject* const pOuter = g_pMakingQtsOwn;
    g_pMakingQtsOwn = pObject;
    QAccessibleInterface* pQts = QAccessible::queryAccessibleInterface(pObject);
    g_pMakingQtsOwn = pOuter;
    return pQts ? new TextFieldAccessible(pEdit, pQts) : nullptr;
}

}  // namespace plat
