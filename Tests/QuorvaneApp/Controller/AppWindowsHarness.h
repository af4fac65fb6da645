#pragma once

// The application's own windows alone, built from the controller harness's fakes (the
// temporary home folder, the manual clock, the dialogs, the activation policy, the session's
// look) with a document service and a settings model of their own.
#include "Controller/AppWindows.h"
#include "Controller/ControllerHarness.h"
#include "Overlays/CueImageCache.h"
#include "Overlays/DesktopBackground.h"
#include "Settings/SettingsModel.h"
#include "Shared/DocumentService.h"
#include "Triggers/SpaceIdentifier.h"

#include <memory>

namespace quorvane::test {

struct AppWindowsAlone {
    // loginItem: the one the move into the per-user install removes; none: there is none.
    explicit AppWindowsAlone(ControllerHarness &harness, LoginItem *loginItem = nullptr)
        : paths(harness.paths())
        , info(harness.info)
        , store(paths.config(), paths.journal())
        , spaces(harness.spaces)
        , background(paths, {})
        , windows({paths, info, harness.activation, &harness.dialogs, &harness.scheduler, nullptr, loginItem, [&harness] { ++harness.terminations; }, {}, ShortcutRoad::keys},
                  {store, [this]() -> SettingsModel & { return settingsModel(); }, spaces, cues, harness.appearance, background})
    {
    }
    SettingsModel &settingsModel()
    {
        if (!model)
            model = std::make_unique<SettingsModel>(store, paths);
        return *model;
    }

    Paths paths;
    AppInfo info;
    DocumentService store;
    SpaceIdentifier spaces;
    DesktopBackground background;
    CueImageCache cues;
    std::unique_ptr<SettingsModel> model;
    AppWindows windows;
};

} // namespace quorvane::test
