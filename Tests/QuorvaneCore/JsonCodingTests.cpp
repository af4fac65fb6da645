// The compact writers of the document's and the journal's lists: the same bytes as QJsonDocument
// writes for the same values, for every UTF-16 unit, paired or not.

#include "Config.h"
#include "Journal.h"
#include "JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

QByteArray qtText(const QStringList &list)
{
    return QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact);
}

// Strings that hold every UTF-16 unit, 256 of them each, and the awkward cases on their own:
// pairs, surrogates unpaired at either end, control characters, quotes and backslashes.
QStringList everyUnit()
{
    QStringList out{QString(), QString(QChar(u'\0')), QStringLiteral("\"\\/"), QStringLiteral("a\u007fb")};
    for (char32_t first = 0; first < 0x10000; first += 0x100) {
        QString chunk;
        for (char32_t unit = first; unit < first + 0x100; ++unit)
            chunk.append(QChar(char16_t(unit)));
        out.append(chunk);
    }
    out.append(QString::fromUtf8("smile \xF0\x9F\x98\x80 and \xF4\x8F\xBF\xBF"));
    out.append(QString(QChar(0xD83D)));
    out.append(QString(QChar(0xDE00)) + QChar(0xD83D));
    out.append(QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y"));
    out.append(QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00));
    return out;
}

Workspace desk(const QString &name, QStringList files)
{
    Workspace w = Workspace::make(name);
    w.files = std::move(files);
    return w;
}

} // namespace

TEST(CompactJson, StringsAndListsAreWrittenAsQJsonDocumentWritesThem)
{
    const QStringList strings = everyUnit();
    for (qsizetype i = 0; i < strings.size(); ++i) {
        QByteArray written;
        json::appendString(written, strings[i]);
        EXPECT_EQ(written, qtText({strings[i]}).mid(1).chopped(1)) << "string " << i;
    }
    QByteArray list = "prefix ";
    json::appendStringArray(list, strings);
    EXPECT_EQ(list, "prefix " + qtText(strings));
    QByteArray none;
    json::appendStringArray(none, {});
    EXPECT_EQ(none, "[]");
}

TEST(CompactJson, TheDocumentAndTheJournalAreQJsonDocumentsTextByteForByte)
{
    const QStringList awkward = everyUnit();
    Config config = Config::defaultDocument();
    config.activeWorkspace = QStringLiteral("Work");
    Workspace work = desk(QStringLiteral("Work"), {QStringLiteral("b"), QStringLiteral("a \"quoted\" name")});
    work.positions.insert(QStringLiteral("b"), IconPosition{-3, 40});
    work.hotkey = HotKeySpec{18, 1048576};
    work.lastActiveAt = 700000000.25;
    config.workspaces = {work, desk(QStringLiteral("Odd \u00e9 names"), awkward), desk(QStringLiteral("Empty"), {}),
                         desk(Config::blankWorkspaceName, {QStringLiteral("left")})};
    config.lastExpandedWorkspace = QStringLiteral("Work");
    const auto expectQtText = [](const Config &c) {
        EXPECT_EQ(c.toCompactJson(), QJsonDocument(c.toJson()).toJson(QJsonDocument::Compact));
    };
    expectQtText(config);
    expectQtText(Config::defaultDocument());

    // Lists whose only item bears the name the writer gives a list while it writes the rest.
    for (std::size_t i = 0; i < config.workspaces.size(); ++i) {
        Config marked = config;
        for (std::size_t j = 0; j < marked.workspaces.size(); ++j)
            marked.workspaces[j].files = {QStringLiteral("\u0001items ") + QString::number(i)};
        expectQtText(marked);
        marked.workspaces[i].files.append(QStringLiteral("more"));
        expectQtText(marked);
    }

    // The settings written from a writer's kept text while they stay the same, and it made anew
    // when they change; a name that is the settings' marker itself.
    std::optional<Config::SettingsText> kept;
    Config changed = config;
    for (int round = 0; round < 3; ++round) {
        if (round == 1)
            changed.settings.archiveRoot = QStringLiteral("\u0001settings");
        if (round == 2)
            changed.workspaces[2].name = QStringLiteral("\u0001settings");
        EXPECT_EQ(changed.toCompactJson(&kept), QJsonDocument(changed.toJson()).toJson(QJsonDocument::Compact)) << round;
        EXPECT_EQ(kept->settings, changed.settings);
    }

    const Journal journal{QStringLiteral("Work"), QStringLiteral("Odd \u00e9 names"), work.files, awkward};
    EXPECT_EQ(journal.toCompactJson(), QJsonDocument(journal.toJson()).toJson(QJsonDocument::Compact));
    EXPECT_EQ(Journal::fromJson(QJsonDocument::fromJson(journal.toCompactJson()).object()).incoming.size(), awkward.size());
    const Journal empty{QStringLiteral("A"), QStringLiteral("B"), {}, {}};
    EXPECT_EQ(empty.toCompactJson(), R"({"fromWorkspace":"A","incoming":[],"outgoing":[],"toWorkspace":"B"})");
}
