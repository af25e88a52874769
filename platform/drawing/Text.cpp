// SPDX-License-Identifier: GPL-3.0-or-later
// Texts for Qt: UTF-8, plain, with the "~" mnemonic turned into Qt's "&".
#include "platform/windows/Window.h"

namespace plat {

QString QtText(const char* psz)
{
    return psz ? QString::fromUtf8(psz) : QString();
}

// One horizontal and one vertical flag come out in each case. DT_CENTER wins over DT_RIGHT and
// DT_VCENTER over DT_BOTTOM; left and top are the defaults.
int QtTextFlags(ULONG flDt)
{
    int flags = 0;
    if (flDt & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (flDt & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (flDt & DT_VCENTER)
        flags |= Qt::AlignVCenter;
    else if (flDt & DT_BOTTOM)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (flDt & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    return flags;
}

// "A~~B ~C&D" becomes "A~B &C&&D": a doubled tilde is a plain one, and a real ampersand is doubled
// so that Qt does not take it for a mnemonic.
QString QtMnemonicText(const char* psz)
{
    QString text = QtText(psz);
    QString out;
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        if (ch == u'&') {
            out += QStringLiteral("&&");
        } else if (ch == u'~' && i + 1 < text.size()) {
            // Steps past the character after the tilde, so it is not looked at twice. A tilde at
            // the very end has none and is copied as it stands.
            QChar next = text[++i];
            if (next == u'~')
                out += u'~';
            else if (next == u'&')
                out += QStringLiteral("&&");
            else {
                out += u'&';
                out += next;
            }
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace plat
