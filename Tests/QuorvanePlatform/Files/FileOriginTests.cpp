#include "Files/FileOrigin.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;

namespace {

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// A copy names the file it came from, whatever characters the name holds; a file that names
// none, and one that is missing, have no original.
TEST(FileOrigin, ACopyNamesItsOriginalByTheOriginalsFileName)
{
    QTemporaryDir home;
    const QString original = home.filePath(QStringLiteral("Été à #2 100%.jpg"));
    const QString copy = home.filePath(QStringLiteral("0294A7C1-5B0E-4F33-9C6E-2D0C7C1E3B11.jpg"));
    ASSERT_TRUE(touch(original));
    ASSERT_TRUE(touch(copy));
    EXPECT_EQ(file_origin::originalName(copy), std::nullopt);
    if (!file_origin::record(copy, original))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(file_origin::originalName(copy), QStringLiteral("Été à #2 100%.jpg"));
    EXPECT_EQ(file_origin::originalName(original), std::nullopt);
    EXPECT_EQ(file_origin::originalName(home.filePath(QStringLiteral("missing.jpg"))), std::nullopt);
    EXPECT_FALSE(file_origin::record(home.filePath(QStringLiteral("missing.jpg")), original));
}
