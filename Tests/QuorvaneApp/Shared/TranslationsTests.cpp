#include "Shared/Translations.h"
#include "TestEnvironment.h"

#include "Calendar/CleanupNotifier.h"
#include "SettingsViews/DeskTexts.h"
#include "SettingsViews/SettingsSection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

const QLocale german(QLocale::German, QLocale::Germany);

// A German catalogue of the given messages (context, source, forms: one form, or one a number
// form for a text that counts), compiled by Qt's lrelease (qt6-l10n-tools) as a translator would.
struct Message {
    const char *context;
    const char *source;
    QStringList forms;
};

bool writeCatalogue(const QString &qmPath, const std::vector<Message> &messages)
{
    QString contexts;
    for (const Message &message : messages) {
        const bool counted = QString::fromUtf8(message.source).contains(QRegularExpression(QStringLiteral("%L?n")));
        QString translation;
        for (const QString &form : message.forms)
            translation += counted ? QStringLiteral("<numerusform>%1</numerusform>").arg(form) : form;
        contexts += QStringLiteral("<context><name>%1</name><message%2><source>%3</source><translation>%4</translation></message></context>")
                        .arg(QString::fromUtf8(message.context), counted ? QStringLiteral(" numerus=\"yes\"") : QString(),
                             QString::fromUtf8(message.source), translation);
    }
    const QString tsPath = qmPath + QStringLiteral(".ts");
    test::writeFile(tsPath, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
                                           "language=\"de_DE\">%1</TS>\n")
                                .arg(contexts)
                                .toUtf8());
    QProcess lrelease;
    lrelease.start(QStringLiteral("/usr/lib/qt6/bin/lrelease"), {QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath});
    return lrelease.waitForFinished(30000) && lrelease.exitStatus() == QProcess::NormalExit && lrelease.exitCode() == 0;
}

} // namespace

TEST(Translations, TheInstallsShareFolderHoldsTheCatalogues)
{
    EXPECT_EQ(Translations::folderFor(QStringLiteral("/opt/q/bin")), QStringLiteral("/opt/q/" QUORVANE_DATADIR "/quorvane/translations"));
}

TEST(Translations, TheUsersCatalogueTranslatesTextsAndNoneLeavesThemEnglish)
{
    test::TempHome folder;
    {
        const Translations none(german, folder.path());
        EXPECT_FALSE(none.ownCatalogue());
        EXPECT_EQ(QCoreApplication::translate("MainMenu", "Window"), QStringLiteral("Window"));
        // Counted texts keep their English forms without a catalogue of the user's language.
        EXPECT_EQ(itemsText(1), QStringLiteral("1 item"));
        EXPECT_EQ(itemsText(0), QStringLiteral("0 items"));
    }

    ASSERT_TRUE(writeCatalogue(folder.filePath("quorvane_de.qm"), {{"MainMenu", "Window", {"Fenster"}}}));
    {
        const Translations translations(german, folder.path());
        EXPECT_TRUE(translations.ownCatalogue());
        EXPECT_EQ(QCoreApplication::translate("MainMenu", "Window"), QStringLiteral("Fenster"));
        // What the catalogue leaves out reads in English, its counted texts in their English forms.
        EXPECT_EQ(itemsText(2), QStringLiteral("2 items"));
    }
    EXPECT_EQ(QCoreApplication::translate("MainMenu", "Window"), QStringLiteral("Window"));
}

// A counted text takes the form the catalogue's language gives the number: German's two here,
// Polish's three (1; 2–4; 5 and more), which no text joined in code could give.
TEST(Translations, CountedTextsTakeTheFormsOfTheCataloguesLanguage)
{
    test::TempHome folder;
    ASSERT_TRUE(writeCatalogue(folder.filePath("quorvane_de.qm"),
                               {{"DeskTexts", "%Ln item(s)", {"%Ln Objekt", "%Ln Objekte"}},
                                {"DeskTexts", "%Ln day(s) ago", {"vor %Ln Tag", "vor %Ln Tagen"}}}));
    {
        const Translations translations(german, folder.path());
        EXPECT_EQ(itemsText(1), QStringLiteral("1 Objekt"));
        EXPECT_EQ(itemsText(5), QStringLiteral("5 Objekte"));
        const QLocale before;
        QLocale::setDefault(german); // the count in the user's locale's digit grouping
        EXPECT_EQ(itemsText(102234), QStringLiteral("102.234 Objekte"));
        QLocale::setDefault(before);
        const Date now = 800000000.0;
        EXPECT_EQ(relativeAge(now - 86400, now), QStringLiteral("vor 1 Tag"));
        EXPECT_EQ(relativeAge(now - 3 * 86400, now), QStringLiteral("vor 3 Tagen"));
    }

    const QString polishTs = folder.filePath("quorvane_pl.qm.ts");
    test::writeFile(polishTs, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"pl_PL\">"
                              "<context><name>DeskTexts</name><message numerus=\"yes\"><source>%Ln item(s)</source><translation>"
                              "<numerusform>%n element</numerusform><numerusform>%n elementy</numerusform>"
                              "<numerusform>%n element\xC3\xB3w</numerusform></translation></message></context></TS>\n");
    QProcess lrelease;
    lrelease.start(QStringLiteral("/usr/lib/qt6/bin/lrelease"),
                   {QStringLiteral("-silent"), polishTs, QStringLiteral("-qm"), folder.filePath("quorvane_pl.qm")});
    ASSERT_TRUE(lrelease.waitForFinished(30000) && lrelease.exitCode() == 0);
    const Translations polish(QLocale(QLocale::Polish, QLocale::Poland), folder.path());
    EXPECT_EQ(itemsText(1), QStringLiteral("1 element"));
    EXPECT_EQ(itemsText(3), QStringLiteral("3 elementy"));
    EXPECT_EQ(itemsText(5), QString::fromUtf8("5 element\xC3\xB3w"));
}

// Texts the application keeps for its whole run are made when shown: a catalogue installed after
// the program started (as the application installs its own, after static initialisation)
// reaches the section names and the reminder's title.
TEST(Translations, TextsMadeAfterTheCatalogueIsInAreTranslated)
{
    EXPECT_EQ(title(SettingsSection::general), QStringLiteral("General"));
    EXPECT_EQ(CleanupNotifier::title(), QStringLiteral("Desktop cleanup"));
    test::TempHome folder;
    ASSERT_TRUE(writeCatalogue(folder.filePath("quorvane_de.qm"), {{"SettingsSection", "General", {"Allgemein"}}, {"SettingsSection", "Pinned items", {"Angeheftet"}}, {"CleanupNotifier", "Desktop cleanup", {"Aufräumen"}}}));
    {
        const Translations translations(german, folder.path());
        EXPECT_EQ(title(SettingsSection::general), QStringLiteral("Allgemein"));
        EXPECT_EQ(title(SettingsSection::pinnedFolders), QStringLiteral("Angeheftet"));
        EXPECT_EQ(title(SettingsSection::advanced), QStringLiteral("Advanced"));
        EXPECT_EQ(CleanupNotifier::title(), QStringLiteral("Aufräumen"));
    }
    EXPECT_EQ(title(SettingsSection::general), QStringLiteral("General"));
}

// Qt's own texts (its dialogs' buttons) come in the user's language beside the application's.
TEST(Translations, QtsOwnCatalogueIsLoadedForTheUsersLanguage)
{
    test::TempHome folder;
    const Translations translations(german, folder.path());
    ASSERT_TRUE(translations.qtCatalogue()) << "qt6-translations-l10n holds Qt's catalogues";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}
