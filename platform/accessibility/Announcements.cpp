// SPDX-License-Identifier: GPL-3.0-or-later
// Texts a screen reader speaks the moment they happen, wherever its focus is: each window has a
// hidden status bar, and each announcement is a notification shown in it. Orca speaks the
// showing of a notification at once, and one inside a status bar without its role's name.
// Every announcement is an object of its own, so that a reader that asks for the words late
// (a busy machine, two moves in a row) still gets that announcement's words, never a later one.
#include <deque>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "platform/accessibility/Accessible.h"

namespace plat {
namespace {

constexpr const char* kAnnouncerName = "zymora-announcements";
constexpr const char* kHeardProperty = "zymoraAnnouncements";
// The tests read what a window announced; the last few are enough.
constexpr qsizetype kHeardKept = 32;
// Enough for a reader that is a few announcements behind; older ones go.
constexpr std::size_t kKeptAnnouncements = 8;

// One announcement: a notification whose name is its text.
class NotificationAccessible : public LeafAccessible {
public:
    NotificationAccessible(QWidget* pBar, QString text) : LeafAccessible(pBar), m_text(std::move(text)) {}

    bool isValid() const override { return Holder() != nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString m_text;
};

// The hidden status bar of a window: its children are the announcements still kept.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* pBar) : QAccessibleWidget(pBar, QAccessible::StatusBar) {}
    ~AnnouncerAccessible() override
    {
        for (QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(m_ids.size()); }
    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < childCount() ? QAccessible::accessibleInterface(m_ids[static_cast<std::size_t>(i)])
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (QAccessible::accessibleInterface(m_ids[i]) == pChild)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The new announcement is shown: the event a reader speaks.
    void Add(const QString& text)
    {
        auto* pNote = new NotificationAccessible(widget(), text);
        m_ids.push_back(QAccessible::registerAccessibleInterface(pNote));
        if (m_ids.size() > kKeptAnnouncements) {
            QAccessible::deleteAccessibleInterface(m_ids.front());
            m_ids.pop_front();
        }
        QAccessibleEvent event(pNote, QAccessible::ObjectShow);
        TellReader(&event);
    }

private:
    std::deque<QAccessible::Id> m_ids;
};

QWidget* AnnouncerOf(QWidget& top)
{
    if (auto* pBar = top.findChild<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly))
        return pBar;
    auto* pBar = new QWidget(&top);
    pBar->setObjectName(kAnnouncerName);
    pBar->hide();   // never drawn, never in the way of the pointer or the focus
    return pBar;
}

}  // namespace

QAccessibleInterface* AnnouncerInterface(QWidget* pWidget)
{
    return pWidget->objectName() == QLatin1String(kAnnouncerName) ? new AnnouncerAccessible(pWidget) : nullptr;
}

void Announce(QWidget& top, const QString& text)
{
    QStringList heard = Announcements(top);
    heard.append(text);
    if (heard.size() > kHeardKept)
        heard.removeFirst();
    top.setProperty(kHeardProperty, heard);
    if (!ReaderListens())
        return;   // nothing is made for a reader that is not there
    if (auto* pAnnouncer = dynamic_cast<AnnouncerAccessible*>(QAccessible::queryAccessibleInterface(AnnouncerOf(top))))
        pAnnouncer->Add(text);
}

QStringList Announcements(const QWidget& top)
{
    return top.property(kHeardProperty).toStringList();
}

}  // namespace plat
