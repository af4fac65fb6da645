/*
 * Turns the command line into at most one request for a running instance, plus help and version
 * flags. It also maps request kinds to and from their names without the leading dashes. The
 * options table serves parsing, naming and listing alike. Qt's own options are skipped together
 * with their values so the application object still reads them. Anything else stops parsing with a
 * translated error.
 */
#include "Triggers/AppCommand.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

struct Option {
    const char *name;
    AppCommand::Kind kind;
};

// Each name here is both a command-line option and, with its two dashes dropped by nameOf, a name
// kindNamed accepts. showSettings has no entry, so it has no option and is named separately.
constexpr Option options[] = {
    {"--switch-to", AppCommand::Kind::switchTo},
    {"--next", AppCommand::Kind::next},
    {"--previous", AppCommand::Kind::previous},
    {"--hide-desktop", AppCommand::Kind::hideDesktop},
    {"--carousel", AppCommand::Kind::carousel},
};

// Qt's own options, read by the application object: those followed by a value, and the others.
constexpr const char *qtOptionsWithValue[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
                                              "-geometry", "-qwindowicon", "-icon", "-qwindowtitle", "-title", "-session",
                                              "-display", "-name", "-style", "-stylesheet", "-qmljsdebugger"};
constexpr const char *qtSwitches[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// How many arguments from `at` are one of Qt's options (with its value); 0: none of them.
qsizetype qtOptionAt(const QStringList &arguments, qsizetype at)
{
    const QString &argument = arguments[at];
    for (const char *name : qtSwitches) {
        if (argument == QLatin1String(name))
            return 1;
    }
    // An option taking a value counts as one argument when written as name=value. It counts as two
    // when the value follows it, and as one when it is last with nothing after it. For example,
    // "-style Fusion" at index 1 of three arguments gives 2.
    for (const char *name : qtOptionsWithValue) {
        if (argument.startsWith(QLatin1String(name) + QLatin1Char('=')))
            return 1;
        if (argument == QLatin1String(name))
            return at + 1 < arguments.size() ? 2 : 1;
    }
    return 0;
}

std::optional<AppCommand::Kind> kindOf(const QString &argument)
{
    for (const Option &option : options) {
        if (argument == QLatin1String(option.name))
            return option.kind;
    }
    return std::nullopt;
}

} // namespace

QString AppCommand::nameOf(Kind kind)
{
    for (const Option &option : options) {
        if (option.kind == kind)
            return QString::fromLatin1(option.name).mid(2);
    }
    // A kind with no table entry falls through to this name.
    return QStringLiteral("show-settings");
}

std::optional<AppCommand::Kind> AppCommand::kindNamed(const QString &name)
{
    if (name == QLatin1String("show-settings"))
        return Kind::showSettings;
    // Prefixing the dashes lets the same table answer: "next" gives Kind::next, and an unknown
    // name gives none.
    return kindOf(QStringLiteral("--") + name);
}

AppCommandLine AppCommandLine::parse(const QStringList &arguments)
{
    AppCommandLine result;
    // Clears any request already read, so a refused line never carries a command alongside its
    // error.
    const auto refuse = [&result](const QString &error) {
        result.command.reset();
        result.error = error;
        return result;
    };
    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        std::optional<QString> attached;
        if (argument.startsWith(QLatin1String("--switch-to="))) {
            // 12 is the length of "--switch-to=", so the rest is the desktop name, which may be
            // empty.
            attached = argument.mid(12);
            argument = QStringLiteral("--switch-to");
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            result.version = true;
            continue;
        }
        const auto kind = kindOf(argument);
        if (!kind) {
            // Qt's options are tried only after the application's own fail, and before the dash
            // check, so "-style Fusion" is skipped whole rather than refused as unknown.
            if (const qsizetype taken = qtOptionAt(arguments, i)) {
                i += taken - 1; // Qt's own option and its value, left to Qt
                continue;
            }
            if (argument.startsWith(QLatin1Char('-')))
                return refuse(QCoreApplication::translate("AppCommandLine", "unknown option %1 (see --help)").arg(argument));
            return refuse(QCoreApplication::translate("AppCommandLine", "unexpected argument \u201C%1\u201D (a name with spaces goes in quotes; "
                                                                        "see --help)")
                              .arg(argument));
        }
        // A second request refuses the whole line, even when the first was valid.
        if (result.command)
            return refuse(QCoreApplication::translate("AppCommandLine", "one request at a time: %1 after another request").arg(argument));
        AppCommand command{*kind};
        if (*kind == AppCommand::Kind::switchTo) {
            if (!attached) {
                // Without an attached name the next argument is taken, so "--switch-to Work"
                // consumes both and the loop resumes after Work.
                if (i + 1 >= arguments.size())
                    return refuse(QCoreApplication::translate("AppCommandLine", "--switch-to needs the name of a desktop"));
                attached = arguments[++i];
            }
            // A name of only spaces, or an empty "--switch-to=", is refused like a missing one.
            if (attached->trimmed().isEmpty())
                return refuse(QCoreApplication::translate("AppCommandLine", "--switch-to needs the name of a desktop"));
            command.desktop = *attached;
        }
        result.command = command;
    }
    return result;
}

QString AppCommandLine::helpText()
{
    return QCoreApplication::translate("AppCommandLine", "Usage: quorvane [OPTION]\n"
                                                         "Without an option, starts Quorvane, or shows the settings of the one running.\n"
                                                         "With one, asks the running Quorvane (never starts it):\n"
                                                         "  --switch-to NAME  switch to the desktop NAME\n"
                                                         "  --next            switch to the next desktop\n"
                                                         "  --previous        switch to the previous desktop\n"
                                                         "  --hide-desktop    hide the desktop, or show it again\n"
                                                         "  --carousel        switch to the carousel's next desktop\n"
                                                         "  --version         print the version\n"
                                                         "  --help            show this text\n"
                                                         "Exit status: 0 done, 1 refused by Quorvane, 2 bad usage, 3 Quorvane is not running, 4 no answer "
                                                         "within 10 seconds.\n");
}

QStringList AppCommandLine::optionNames()
{
    QStringList names;
    for (const Option &option : options)
        names << QLatin1String(option.name);
    // -h has no table entry but parse accepts it like --help, so it is listed here by hand.
    names << QStringLiteral("--version") << QStringLiteral("--help") << QStringLiteral("-h");
    return names;
}

QString AppCommandLine::versionText()
{
    return QStringLiteral("quorvane " QUORVANE_VERSION);
}

} // namespace quorvane
