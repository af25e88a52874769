// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts come from its translations folder (qtbase_LANG.qm); a language that Qt has
// no file for keeps Qt's English.
#include "platform/Language.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/DataFiles.h"
#include "platform/windows/Helpers.h"

namespace plat {
namespace {

// Qt's translation, installed in the application while it lives (interface thread only).
std::unique_ptr<QTranslator>& QtTexts()
{
    return Immortal<std::unique_ptr<QTranslator>>();
}

}  // namespace

void SetPlayerLanguage(const std::string& language)
{
    SetDataLanguage(language);
    if (QCoreApplication::instance())
        InstallQtTexts();
}

void InstallQtTexts()
{
    std::unique_ptr<QTranslator>& pQtTexts = QtTexts();
    if (pQtTexts) {
        QCoreApplication::removeTranslator(pQtTexts.get());
        pQtTexts.reset();
    }
    const std::string& language = DataLanguage();
    if (language.empty() || !QCoreApplication::instance())
        return;
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(pTranslator.get());
    pQtTexts = std::move(pTranslator);
}

}  // namespace plat
