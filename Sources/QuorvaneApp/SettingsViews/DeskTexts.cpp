/*
 * Turns desktop folder contents and timestamps into the short, translated texts the settings views
 * show. It covers item counts, the wording of a move to the Trash, how long ago a desktop was
 * active, and an abbreviated local date. Item counts come from FileSystemSurface::listFolder and
 * are taken afresh on each call. Every string goes through QCoreApplication::translate in the
 * "DeskTexts" context, and %Ln lets the translation choose the plural form for the count.
 */
#include "SettingsViews/DeskTexts.h"

#include "FileSystemSurface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace quorvane {

int visibleItemCount(const QString &folder) { return int(FileSystemSurface::listFolder(folder).size()); }

int desktopItemCount(const Paths &paths, const Config &config, const QString &name)
{
    // A desktop that is not the active one keeps its items in its own folder under the workspaces
    // folder, so that folder is counted.
    if (name != config.activeWorkspace)
        return visibleItemCount(paths.workspaces() + QLatin1Char('/') + name);
    QStringList items = FileSystemSurface::listFolder(paths.desktop());
    // The active desktop's items lie on the Desktop itself, so entries named in the pinned folders
    // are taken out before counting.
    items.removeIf([&](const QString &item) { return config.settings.pinnedFolders.contains(item); });
    return int(items.size());
}

QString itemsText(int count)
{
    return QCoreApplication::translate("DeskTexts", "%Ln item(s)", nullptr, count);
}

QString trashConfirmationMessage(int itemCount)
{
    // Zero or a negative count gives the empty string, which callers take as no message.
    if (itemCount <= 0)
        return {};
    return QCoreApplication::translate("DeskTexts", "Its %Ln file(s) go to the Trash with it, where you can recover them until you empty it.",
                                       nullptr, itemCount);
}

QString trashConfirmationTitle(const QString &name)
{
    return QCoreApplication::translate("DeskTexts", "Move “%1” to the Trash?").arg(name);
}

QString relativeAge(Date then, Date now)
{
    const QDateTime from = toDateTime(then).toLocalTime();
    const QDateTime to = toDateTime(now).toLocalTime();
    // The difference of the two Dates, read as seconds and floored at zero, so a `then` later than
    // `now` reads as "0 sec. ago".
    const double seconds = std::max(0.0, now - then);
    // Whole calendar months and years, as a calendar counts them.
    int months = (to.date().year() - from.date().year()) * 12 + (to.date().month() - from.date().month());
    // Counting month numbers alone overshoots when the day has not come round yet. From 15 Jan to
    // 14 Feb, months is 1, but 15 Jan plus one month is 15 Feb, which is later than 14 Feb, so
    // months drops to 0 and the text falls through to weeks.
    if (months > 0 && from.addMonths(months) > to)
        --months;
    const int years = months / 12;
    if (years >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln yr. ago", nullptr, years);
    if (months >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln mo. ago", nullptr, months);
    // Below a month, days are whole 86400-second spans of elapsed time and do not follow calendar
    // days. For example, 200000 seconds gives 2 days.
    const int days = int(std::floor(seconds / 86400));
    const int weeks = days / 7;
    if (weeks >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln wk. ago", nullptr, weeks);
    if (days >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln day(s) ago", nullptr, days);
    // The seconds are capped at INT_MAX before the int conversion, so a very long span cannot
    // overflow. Hours and minutes are then both taken from this one whole-second count.
    const int whole = int(std::min(std::floor(seconds), double(std::numeric_limits<int>::max())));
    const int hours = whole / 3600;
    const int minutes = whole / 60;
    if (hours >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln hr. ago", nullptr, hours);
    if (minutes >= 1)
        return QCoreApplication::translate("DeskTexts", "%Ln min. ago", nullptr, minutes);
    return QCoreApplication::translate("DeskTexts", "%Ln sec. ago", nullptr, whole);
}

QString lastActiveText(const std::optional<Date> &lastActive, Date now)
{
    if (!lastActive)
        return QCoreApplication::translate("DeskTexts", "Not visited yet");
    return QCoreApplication::translate("DeskTexts", "Active %1").arg(relativeAge(*lastActive, now));
}

QString abbreviatedDate(Date date, const QLocale &locale)
{
    // The locale's long date without the weekday, its month name abbreviated.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Removes the weekday field ("dddd") with any comma or period and spaces after it. For
    // example, "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    // A full month name field ("MMMM") becomes the abbreviated "MMM". Continuing the example
    // above, the format becomes "MMM d, yyyy".
    format.replace(QRegularExpression(QStringLiteral("M{4}")), QStringLiteral("MMM"));
    // Trimming drops any space left at either end of the format once the weekday has been removed.
    return locale.toString(toDateTime(date).toLocalTime().date(), format.trimmed());
}

} // namespace quorvane
