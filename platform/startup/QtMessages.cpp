// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's message handler for the layer's whole run. At start-up a platform plugin that cannot
// start says so in several lines and aborts; later, a thread that Qt cannot create (memory
// running out) is only warned about, and whoever waits for that thread waits for ever.
#include "platform/startup/QtMessages.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <QtGlobal>

#include "base/Printable.h"
#include "platform/windows/Helpers.h"
#include "platform/windows/Layer.h"

namespace plat {

namespace {

struct Held {
    QtMsgType eType;
    QString text;   // the context (file, line) is not kept: release builds of Qt give none
};

struct MessageState {
    std::mutex mutex;
    bool bHolding = false;
    std::vector<Held> held;
    QtMessageHandler pfnPrevious = nullptr;
    bool bInstalled = false;
};

MessageState& State()
{
    return Immortal<MessageState>();
}

std::string FirstLine(const QString& text)
{
    const std::string line = text.section(QLatin1Char('\n'), 0, 0).toStdString();
    return PrintableText(line);
}

// The first message held that says more than Qt's remarks on any start.
std::string FirstTelling(const std::vector<Held>& held)
{
    for (const Held& message : held) {
        if (!message.text.startsWith(QLatin1String("QStandardPaths:")))
            return FirstLine(message.text);
    }
    return {};
}

void OnMessage(QtMsgType eType, const QMessageLogContext& context, const QString& text)
{
    MessageState& state = State();
    // Qt creates the threads of its pools and of its D-Bus connection as it goes; a thread
    // that cannot be made is memory that ran out, and the program ends as it does for that.
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        RefuseMessageBoxes();
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
            std::terminate();   // not thrown through Qt, which holds its pool's lock here
        }
    }
    std::unique_lock lock(state.mutex);
    if (state.bHolding) {
        if (eType == QtFatalMsg) {
            std::string line = FirstLine(text);
            if (const std::string first = FirstTelling(state.held); !first.empty() && first != line)
                line += " (" + first + ")";
            std::fprintf(stderr, "zymora: cannot open a display: %s\n", line.c_str());
            std::_Exit(1);
        }
        state.held.push_back(Held{eType, text});
        return;
    }
    const QtMessageHandler pfnPrevious = state.pfnPrevious;
    lock.unlock();
    if (pfnPrevious)
        pfnPrevious(eType, context, text);
}

}  // namespace

void HoldStartMessages()
{
    MessageState& state = State();
    const std::lock_guard lock(state.mutex);
    state.bHolding = true;
    if (!state.bInstalled) {
        state.pfnPrevious = qInstallMessageHandler(OnMessage);
        state.bInstalled = true;
    }
}

std::string DropStartMessages()
{
    MessageState& state = State();
    const std::lock_guard lock(state.mutex);
    const std::string first = FirstTelling(state.held);
    state.held.clear();
    return first;
}

void EndStartMessages()
{
    MessageState& state = State();
    std::vector<Held> held;
    QtMessageHandler pfnPrevious = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        state.bHolding = false;
        held = std::move(state.held);
        state.held.clear();
        pfnPrevious = state.pfnPrevious;
    }
    const QMessageLogContext context;
    for (const Held& message : held) {
        if (pfnPrevious)
            pfnPrevious(message.eType, context, message.text);
    }
}

}  // namespace plat
