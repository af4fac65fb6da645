#pragma once

#include "DesktopHosts/BackgroundHost.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvane {

// KDE Plasma's wallpaper, which Plasma's shell draws in the desktop's own window: read and set
// through the shell's scripting interface (org.kde.PlasmaShell.evaluateScript), for each of
// its desktop containments: the wallpaper plugin ("<id>/plugin"), its picture
// ("<id>/Image", of org.kde.image) and its colour ("<id>/Color", of org.kde.color), each as
// the shell keeps it. A cue's picture is shown with the picture plugin, a colour with the
// colour plugin; the user's plugin and values go back the same way. The picture plugin may show
// a wallpaper package (a folder with contents/images and contents/images_dark, its pictures named
// by their sizes), the default one ("Next") while Image is empty: what it shows is the picture
// of the variant the colour scheme selects (dark where the scheme's window background is dark)
// that best fits the screen.
class PlasmaWallpaperPackage {
public:
    // folder: the package; dark: the colour scheme is dark; screen: the size to fit.
    static std::optional<QString> picture(const QString &folder, bool dark, QSize screen);
    // The folder of the package of that name in the wallpapers folders of the data folders.
    static std::optional<QString> find(const QString &name, const QStringList &dataFolders);
    // Whether kdeglobals' colour scheme is dark: its window background, else its name.
    static bool darkScheme(const QString &kdeglobals);
};

class PlasmaBackgroundHost final : public BackgroundHost {
public:
    // Runs a script in the shell and returns what it printed; none on failure, error saying why.
    using Evaluate = std::function<std::optional<QString>(const QString &script, QString &error)>;

    // Without an evaluator: the session bus's shell, waiting at most five seconds.
    // The look of the session a package's picture is picked for.
    struct Look {
        QStringList dataFolders; // the XDG data folders, the user's first
        bool dark = false;
        QSize screen;
        static Look ofSession();
    };

    // Without an evaluator: the session bus's shell, waiting at most five seconds. Without a
    // look: the session's, read when a wallpaper is asked for.
    explicit PlasmaBackgroundHost(Evaluate evaluate = {}, std::optional<Look> look = {});

    QString name() const override { return QStringLiteral("plasmashell"); }
    std::optional<QVariantMap> read(QString &error) override;
    std::optional<QString> write(const QVariantMap &values) override;
    QVariantMap cueValues(const BackgroundFill &fill, const QVariantMap &current) const override;
    std::optional<BackgroundFill> shownBy(const QVariantMap &values) const override;

    // The script that sets these values (ids and keys as read() gives them).
    static QString writeScript(const QVariantMap &values);

private:
    Evaluate m_evaluate;
    std::optional<Look> m_look;
};

} // namespace quorvane
