#include "DesktopHosts/PlasmaBackgroundHost.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quorvane;

// Plasma's shell is asked through scripts: what a script printed is read back per desktop, and
// a cue's values, and the user's, are written by one script each.
TEST(PlasmaBackground, ReadsEachDesktopsWallpaperAndSetsItThroughAScript)
{
    QStringList scripts;
    std::optional<QString> printed = QString("1\torg.kde.image\tfile:///home/me/it's mine.jpg\t0,0,0\n"
                                             "7\torg.kde.color\t\t51,102,153\n");
    PlasmaBackgroundHost host([&](const QString &script, QString &error) -> std::optional<QString> {
        scripts << script;
        if (!printed)
            error = "org.kde.plasmashell is not running";
        return printed;
    });
    QString error;
    const auto users = host.read(error);
    ASSERT_TRUE(users) << error.toStdString();
    EXPECT_EQ(users->value("1/plugin"), "org.kde.image");
    EXPECT_EQ(users->value("1/Image"), "file:///home/me/it's mine.jpg");
    EXPECT_EQ(users->value("7/Color"), "51,102,153");
    EXPECT_EQ(host.shownBy(*users)->image, "/home/me/it's mine.jpg");

    const QString picture = QUrl::fromLocalFile("/store/cue 1.png").toString();
    const QVariantMap cue = host.cueValues({BackgroundFill::Kind::image, {}, "/store/cue 1.png"}, *users);
    EXPECT_EQ(cue, (QVariantMap{{"1/plugin", "org.kde.image"}, {"1/Image", picture}, {"7/plugin", "org.kde.image"}, {"7/Image", picture}}));
    ASSERT_EQ(host.write(cue), std::nullopt);
    const QString script = scripts.back();
    EXPECT_TRUE(script.contains("if (d.id == 7) {")) << script.toStdString();
    EXPECT_LT(script.indexOf("writeConfig('Image'"), script.indexOf("d.wallpaperPlugin = \"org.kde.image\""));
    // The user's own values go back as literals of the script, whatever they hold.
    ASSERT_EQ(host.write({{"1/Image", "file:///home/me/\"it's\" mine.jpg"}}), std::nullopt);
    EXPECT_TRUE(scripts.back().contains("d.writeConfig('Image', \"file:///home/me/\\\"it's\\\" mine.jpg\");"))
        << scripts.back().toStdString();

    // A colour through the colour plugin; the user's own plugin and values go back alike.
    EXPECT_EQ(host.cueValues({BackgroundFill::Kind::color, "#336699", {}}, *users).value("1/Color"), "51,102,153");
    ASSERT_EQ(host.write({{"7/plugin", "org.kde.color"}, {"7/Color", "51,102,153"}}), std::nullopt);
    EXPECT_TRUE(scripts.back().contains("d.wallpaperPlugin = \"org.kde.color\"")) << scripts.back().toStdString();

    // The default package back: shown by a picture plugin started afresh, which takes the
    // colour scheme as it is now (one script shows the colour plugin, the next the picture one).
    scripts.clear();
    ASSERT_EQ(host.write({{"1/Image", ""}}), std::nullopt);
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_TRUE(scripts[0].contains("d.wallpaperPlugin = \"org.kde.color\"")) << scripts[0].toStdString();
    EXPECT_FALSE(scripts[0].contains("writeConfig")) << scripts[0].toStdString();
    EXPECT_TRUE(scripts[1].contains("d.writeConfig('Image', \"\");")) << scripts[1].toStdString();
    EXPECT_TRUE(scripts[1].contains("d.wallpaperPlugin = \"org.kde.image\"")) << scripts[1].toStdString();

    printed.reset();
    EXPECT_EQ(host.read(error), std::nullopt);
    EXPECT_EQ(host.write(cue), QString("org.kde.plasmashell is not running"));
}

// Plasma's default wallpaper is a package: the picture of the variant the colour scheme selects,
// in the size that fits the screen.
TEST(PlasmaBackground, AWallpaperPackageShowsThePictureOfTheSchemesVariant)
{
    QTemporaryDir data;
    const QString next = data.filePath("wallpapers/Next");
    const auto picture = [&](const QString &variant, const QString &name) {
        QDir().mkpath(next + "/contents/" + variant);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = next + "/contents/" + variant + "/" + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    };
    const QString small = picture("images", "640x480.png");
    const QString large = picture("images", "1920x1080.png");
    const QString dark = picture("images_dark", "1920x1080.png");
    PlasmaBackgroundHost::Look look{{data.filePath("nothing"), data.path()}, false, QSize(1280, 800)};
    const auto shown = [&](const QString &image) {
        const PlasmaBackgroundHost host([](const QString &, QString &) { return std::optional<QString>(); }, look);
        const auto fill = host.shownBy({{"1/plugin", "org.kde.image"}, {"1/Image", image}});
        return fill ? fill->image : QString();
    };
    EXPECT_EQ(shown(""), large); // none named: the default package
    EXPECT_EQ(shown(QUrl::fromLocalFile(next + "/").toString()), large);
    look.dark = true;
    EXPECT_EQ(shown(next), dark);
    look.screen = QSize(320, 200);
    look.dark = false;
    EXPECT_EQ(shown(""), small);
    look.dataFolders = {data.filePath("nothing")}; // no default package installed: nothing to tell
    EXPECT_EQ(shown(""), QString());

    // The scheme is dark where its window background is.
    QFile kdeglobals(data.filePath("kdeglobals"));
    ASSERT_TRUE(kdeglobals.open(QIODevice::WriteOnly));
    kdeglobals.write("[Colors:Window]\nBackgroundNormal=32,35,38\n\n[General]\nColorScheme=Mine\n");
    kdeglobals.close();
    EXPECT_TRUE(PlasmaWallpaperPackage::darkScheme(kdeglobals.fileName()));
    ASSERT_TRUE(kdeglobals.open(QIODevice::WriteOnly));
    kdeglobals.write("[General]\nColorScheme=BreezeLight\n");
    kdeglobals.close();
    EXPECT_FALSE(PlasmaWallpaperPackage::darkScheme(kdeglobals.fileName()));
}
