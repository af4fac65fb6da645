/*
 * Installs three translators into the application on construction and removes them on destruction.
 * The order of installing makes the user's catalogues win over the built-in English forms. It
 * records whether Qt's and the application's catalogues for the locale were found. folderFor
 * builds the install's catalogue path from the executable's folder.
 */
#include "Shared/Translations.h"

#include "Shared/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quorvane {

Translations::Translations(const QLocale &locale, const QString &folder)
{
    // Qt asks the translator installed last first: the user's catalogues go in after the English
    // forms, which answer only for what they leave untranslated.
    if (m_english.load(QStringLiteral(":/translations/quorvane_en.qm")))
        QCoreApplication::installTranslator(&m_english);
    else
        qCWarning(Log::app()) << "the English forms of counted texts are missing from the executable";
    m_qt = m_qtTexts.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_qt)
        QCoreApplication::installTranslator(&m_qtTexts);
    m_own = m_ownTexts.load(locale, QStringLiteral("quorvane"), QStringLiteral("_"), folder);
    if (m_own) {
        QCoreApplication::installTranslator(&m_ownTexts);
        qCInfo(Log::app()) << "texts translated by" << m_ownTexts.filePath();
    }
}

Translations::~Translations()
{
    // Removes in the reverse order of installing. Each translator must leave the application
    // before this object, which owns it, is destroyed.
    QCoreApplication::removeTranslator(&m_ownTexts);
    QCoreApplication::removeTranslator(&m_qtTexts);
    QCoreApplication::removeTranslator(&m_english);
}

QString Translations::folderFor(const QString &applicationDir)
{
    return QDir::cleanPath(applicationDir + QStringLiteral("/../" QUORVANE_DATADIR "/quorvane/translations"));
}

} // namespace quorvane
