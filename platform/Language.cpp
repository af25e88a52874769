// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts come from its translations folder (qtbase_LANG.qm); a language that Qt has
// no file for keeps Qt's English.
#include "platform/Language.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/Helpers.h"

namespace plat {
namespace {

struct LanguageState {
    std::string language;                  // interface thread only
    std::unique_ptr<QTranslator> pQtTexts;   // installed in the application while it lives
};

LanguageState& State()
{
    return Immortal<LanguageState>();
}

}  // namespace

void SetPlayerLanguage(const std::string& language)
{
    State().language = language;
    if (QCoreApplication::instance())
        InstallQtTexts();
}

const std::string& PlayerLanguage()
{
    return State().language;
}

void InstallQtTexts()
{
    LanguageState& state = State();
    if (state.pQtTexts) {
        QCoreApplication::removeTranslator(state.pQtTexts.get());
        state.pQtTexts.reset();
    }
    if (state.language.empty() || !QCoreApplication::instance())
        return;
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QStringLiteral("qtbase_") + QString::fromStdString(state.language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(pTranslator.get());
    state.pQtTexts = std::move(pTranslator);
}

}  // namespace plat
