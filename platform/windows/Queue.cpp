// SPDX-License-Identifier: GPL-3.0-or-later
// Message delivery: the posted queue (fed from any thread), sending, the main loop and the
// nested loops of modal windows, and the default window procedure.
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {
namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A1);
const QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A2);

class RunEvent : public QEvent {
public:
    explicit RunEvent(std::function<void()> fn) : QEvent(kRunEvent), m_fn(std::move(fn)) {}
    void Run() { if (m_fn) m_fn(); }

private:
    std::function<void()> m_fn;
};

// Lives on the interface thread; posted events wake whatever loop runs there.
class Waker : public QObject {
public:
    bool event(QEvent* pEvent) override;
};

// Nothing is allocated while the lock is held: memory that runs out there would end the
// program with the lock taken, and the error box for it needs the queue.
struct Queue {
    std::mutex mutex;
    std::list<QMSG> messages;         // a node is made before the lock is taken, then spliced in
    std::unique_ptr<Waker> pWaker;    // null: not running, posts are dropped
    bool bWakePosted = false;
    // Read without the lock, so that the error box can be asked for with the lock held.
    std::atomic<std::thread::id> idInterface;   // while running; default: none
};

Queue& TheQueue()
{
    return Immortal<Queue>();
}

// The innermost loop that is ours: WinGetMsg takes the posted messages itself; any other
// loop (a modal loop, a loop of Qt's own) gets them dispatched from the wake event.
struct LoopState {
    int iGetMsgLevel = -1;            // QThread loop level at which WinGetMsg waits, -1: not waiting
    std::vector<HWND> modals;
};

LoopState& Loops()
{
    return Immortal<LoopState>();
}

// pWake is made by the caller before it took the lock; posted if no wake is on its way.
void WakeLocked(Queue& q, std::unique_ptr<QEvent>& pWake)
{
    if (q.pWaker && !q.bWakePosted) {
        q.bWakePosted = true;
        QCoreApplication::postEvent(q.pWaker.get(), pWake.release());
    }
}

bool TakeMessage(QMSG* pqmsg, bool bQuitToo)
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (bQuitToo || it->msg != WM_QUIT) {
            *pqmsg = *it;
            q.messages.erase(it);
            return true;
        }
    }
    return false;
}

bool Waker::event(QEvent* pEvent)
{
    bool bWake = false;
    {
        // Events come from other threads. Taking our lock before reading one orders the
        // poster's writes before our reads for the race checker, which cannot see Qt's lock.
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        if (pEvent->type() == kWakeEvent) {
            q.bWakePosted = false;
            bWake = true;
        } else if (pEvent->type() != kRunEvent) {
            return QObject::event(pEvent);
        }
    }
    if (!bWake) {
        static_cast<RunEvent*>(pEvent)->Run();
        return true;
    }
    const LoopState& loops = Loops();
    bool bGetMsgWaits = loops.iGetMsgLevel >= 0 && QThread::currentThread()->loopLevel() == loops.iGetMsgLevel;
    if (!bGetMsgWaits)
        DispatchPostedMessages();
    return true;
}

}  // namespace

void StartQueue()
{
    auto pWaker = std::make_unique<Waker>();
    auto pWake = std::make_unique<QEvent>(kWakeEvent);
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (!q.pWaker)
        q.pWaker = std::move(pWaker);
    q.idInterface = std::this_thread::get_id();
    if (!q.messages.empty())
        WakeLocked(q, pWake);
}

void StopQueue()
{
    std::unique_ptr<Waker> pWaker;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        pWaker = std::move(q.pWaker);
        q.idInterface = std::thread::id();
        q.bWakePosted = false;
        q.messages.clear();
    }
    // Outside the lock: its pending events go with it, and a run event may own a waiter.
}

bool PostedMessagesPending()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return !q.messages.empty();
}

bool OnInterfaceThread()
{
    return TheQueue().idInterface.load() == std::this_thread::get_id();
}

HWND InnermostModal()
{
    const auto& modals = Loops().modals;
    return modals.empty() ? NULLHANDLE : modals.back();
}

bool InModalLoop()
{
    return !Loops().modals.empty();
}

MRESULT SendMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) noexcept
{
    Window* pWnd = FindWindow(hwnd);
    if (!pWnd)
        return 0;
    PFNWP pfn = pWnd->pfnWndProc ? pWnd->pfnWndProc : WinDefWindowProc;
    return pfn(hwnd, msg, mp1, mp2);
}

void DispatchPostedMessages()
{
    // Only what is queued now: a message posted while these are handled comes with a wake of
    // its own, so a window that keeps posting to itself cannot starve paints and input.
    std::size_t cPending = 0;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        cPending = q.messages.size();
    }
    QMSG qmsg{};
    while (cPending-- > 0 && TakeMessage(&qmsg, false))
        SendMessage(qmsg.hwnd, qmsg.msg, qmsg.mp1, qmsg.mp2);
}

void RunModalLoop(const bool& bDone, HWND hwndModal)
{
    LoopState& loops = Loops();
    int iOuterGetMsgLevel = loops.iGetMsgLevel;
    loops.iGetMsgLevel = -1;
    loops.modals.push_back(hwndModal);
    while (!bDone && LayerRunning()) {
        DispatchPostedMessages();
        if (bDone)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    loops.modals.pop_back();
    loops.iGetMsgLevel = iOuterGetMsgLevel;
}

void RunOnInterfaceThread(std::function<void()> fn)
{
    auto pEvent = std::make_unique<RunEvent>(std::move(fn));
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (q.pWaker)
        QCoreApplication::postEvent(q.pWaker.get(), pEvent.release());
}

}  // namespace plat

using namespace plat;

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Liveness is checked at delivery: the window may go before the message is taken.
    if (hwnd == NULLHANDLE && msg != WM_QUIT)
        return FALSE;
    std::list<QMSG> node{QMSG{hwnd, msg, mp1, mp2, 0, POINTL{0, 0}}};
    auto pWake = std::make_unique<QEvent>(kWakeEvent);
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (!q.pWaker)
        return FALSE;
    q.messages.splice(q.messages.end(), node);
    WakeLocked(q, pWake);
    return TRUE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return SendMessage(hwnd, msg, mp1, mp2);
}

BOOL WinGetMsg(HAB, QMSG* pqmsg, HWND, ULONG, ULONG)
{
    QMSG qmsg{};
    LoopState& loops = Loops();
    for (;;) {
        if (TakeMessage(&qmsg, true))
            break;
        if (!LayerRunning()) {
            qmsg = QMSG{NULLHANDLE, WM_QUIT, 0, 0, 0, POINTL{0, 0}};
            break;
        }
        // Nothing else is on the stack here, so deferred deletions are safe to carry out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int iOuter = loops.iGetMsgLevel;
        loops.iGetMsgLevel = QThread::currentThread()->loopLevel();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        loops.iGetMsgLevel = iOuter;
    }
    if (pqmsg)
        *pqmsg = qmsg;
    return qmsg.msg == WM_QUIT ? FALSE : TRUE;
}

MRESULT WinDispatchMsg(HAB, QMSG* pqmsg)
{
    if (!pqmsg)
        return 0;
    return SendMessage(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        WinSetPointer(HWND_DESKTOP, ArrowPointer());
        return 1;
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    case WM_PAINT: {
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        WinEndPaint(hps);
        return 0;
    }
    default:
        return 0;
    }
}
