/*
 * Tests AppCommandLine, the command-line parser, through a helper that puts the program name
 * first, as in argv. Each test reads the result's command, error, help and version fields. A
 * single option gives one request, Qt's own options are left without error, and malformed, unknown
 * or doubled requests give an error and no command. Every name listed by optionNames must parse on
 * its own and appear in --help and in the manual page.
 */
#include "Triggers/AppCommand.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

AppCommandLine parse(QStringList arguments)
{
    // The parser expects the program name first, so the helper adds it.
    arguments.prepend(QStringLiteral("quorvane"));
    return AppCommandLine::parse(arguments);
}

} // namespace

TEST(AppCommandLine, EachOptionIsOneRequestAndQtsOwnOptionsAreLeftToQt)
{
    EXPECT_EQ(parse({}).command, std::nullopt);
    // -platform xcb and -reverse are Qt's options and must raise no error.
    EXPECT_EQ(parse({QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse")}).error, QString());
    EXPECT_EQ(parse({QStringLiteral("--switch-to"), QStringLiteral("Work Two")}).command,
              (AppCommand{AppCommand::Kind::switchTo, QStringLiteral("Work Two")}));
    EXPECT_EQ(parse({QStringLiteral("--switch-to=Ré")}).command, (AppCommand{AppCommand::Kind::switchTo, QStringLiteral("Ré")}));
    // A desktop may be named like an option.
    EXPECT_EQ(parse({QStringLiteral("--switch-to"), QStringLiteral("--next")}).command,
              (AppCommand{AppCommand::Kind::switchTo, QStringLiteral("--next")}));
    EXPECT_EQ(parse({QStringLiteral("--next")}).command, AppCommand{AppCommand::Kind::next});
    EXPECT_EQ(parse({QStringLiteral("--previous")}).command, AppCommand{AppCommand::Kind::previous});
    EXPECT_EQ(parse({QStringLiteral("--hide-desktop")}).command, AppCommand{AppCommand::Kind::hideDesktop});
    EXPECT_EQ(parse({QStringLiteral("--carousel")}).command, AppCommand{AppCommand::Kind::carousel});
    EXPECT_TRUE(parse({QStringLiteral("--help")}).help);
}

TEST(AppCommandLine, AMissingNameAnUnknownOptionAndTwoRequestsAreUsageErrors)
{
    // A missing name, an empty or blank name, a prefix of an option, two requests, a bare word, an
    // unknown short option and a name with an extra word.
    for (const QStringList &arguments : {QStringList{QStringLiteral("--switch-to")}, QStringList{QStringLiteral("--switch-to=")},
                                         QStringList{QStringLiteral("--switch-to"), QStringLiteral("  ")},
                                         QStringList{QStringLiteral("--nex")},
                                         QStringList{QStringLiteral("--next"), QStringLiteral("--previous")},
                                         QStringList{QStringLiteral("Work")}, QStringList{QStringLiteral("-v")},
                                         QStringList{QStringLiteral("--switch-to"), QStringLiteral("Work"), QStringLiteral("Photo")}}) {
        const AppCommandLine line = parse(arguments);
        EXPECT_FALSE(line.error.isEmpty()) << arguments.join(u' ').toStdString();
        EXPECT_EQ(line.command, std::nullopt) << arguments.join(u' ').toStdString();
    }
}

TEST(AppCommandLine, VersionIsAnsweredWithoutARequestAndEveryOptionIsDocumented)
{
    // --version is honoured even beside a request, and without error.
    const AppCommandLine version = parse({QStringLiteral("--next"), QStringLiteral("--version")});
    EXPECT_TRUE(version.version);
    EXPECT_TRUE(version.error.isEmpty());
    EXPECT_FALSE(parse({QStringLiteral("--next")}).version);
    EXPECT_EQ(AppCommandLine::versionText(), QStringLiteral("quorvane " QUORVANE_VERSION));

    // Every option the parser takes is in --help and in the manual page (where "-" is "\-").
    QFile page(QStringLiteral(QUORVANE_SOURCE_DIR "/Resources/quorvane.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The manual page writes hyphens as \-, so these are undone before searching.
    const QString manual = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QStringList names = AppCommandLine::optionNames();
    EXPECT_GE(names.size(), 8);
    for (const QString &name : names) {
        // --switch-to needs a name, so it is given one.
        const AppCommandLine line = parse(name == QLatin1String("--switch-to") ? QStringList{name, QStringLiteral("Work")} : QStringList{name});
        EXPECT_TRUE(line.error.isEmpty()) << name.toStdString();
        EXPECT_TRUE(line.command || line.help || line.version) << name.toStdString();
        if (name.startsWith(QLatin1String("--"))) {
            // Only long options are looked for in the help, each followed by a space.
            EXPECT_TRUE(AppCommandLine::helpText().contains(name + QLatin1Char(' '))) << name.toStdString();
        }
        // The name must not be preceded or followed by a hyphen or a word character, so "-v"
        // inside "--version" does not count.
        EXPECT_TRUE(manual.contains(QRegularExpression(QStringLiteral("(^|[^-\\w])") + QRegularExpression::escape(name)
                                                       + QStringLiteral("($|[^-\\w])"))))
            << name.toStdString() << " is not in the manual page";
    }
}
