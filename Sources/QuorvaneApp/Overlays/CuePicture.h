#pragma once

#include "DesktopCue.h"
#include "DesktopHosts/BackgroundHost.h"

#include <QImage>
#include <QSize>

#include <optional>

namespace quorvane {

// The picture a desktop host shows for a cue below the icons: the user's own wallpaper filling
// the screen (a picture scaled to cover it, centred; a colour; a gradient of two), with the cue
// laid over it at its opacity (a colour, or a picture stretched over the screen on both axes).
// A null image when the wallpaper is none or its picture cannot be read: a cue over nothing
// would show black where the user has a wallpaper.
QImage composeCuePicture(const std::optional<BackgroundFill> &wallpaper, const DesktopCue::Fill &cue, double opacity,
                         QSize screen);

} // namespace quorvane
