#include "DesktopServices.hpp"

#include <SDL.h>

#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/notify/ProfileNotifications.hpp"
#include "platform/notify/SystemdNotifications.hpp"
#include "platform/os/Clipboard.hpp"
#include "platform/os/Links.hpp"

namespace sl {
namespace {

// The icon at `size` pixels where the package installed it, else its theme name.
std::string icon(const DesktopServices::Setup& setup, int size) {
    const std::filesystem::path file =
        setup.iconTheme / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (setup.appId + ".png");
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file.string() : setup.appId;
}

}  // namespace

DesktopServices::DesktopServices(Engine& engine, PrefStore& prefs, const Setup& setup)
    : engine_(engine), window_(setup.window) {
    engine_.provide(&clock_);
    stored_ = std::make_unique<ProfileNotifications>(
        prefs,
        ProfileNotificationKeys{std::string(profile::ReminderSchedule.name), std::string(profile::ReminderNextId.name)},
        clock_);
    Notifications* reminders = stored_.get();
    if (setup.window && setup.personPlays && SystemdNotifications::available(runProgram)) {
        // The game's icon at a size for the notification's corner and one for its picture.
        DesktopNotifier notifier{.appName = "Strikeline",
                                 .appId = setup.appId,
                                 .unitPrefix = "strikeline-reminder-",
                                 .gdbus = findProgram("gdbus")->string(),
                                 .icons = {{"small_icon", icon(setup, 48)}, {"large_icon", icon(setup, 256)}}};
        desktop_ = std::make_unique<SystemdNotifications>(std::move(notifier), runProgram, clock_, prefs,
                                                          std::string(profile::ReminderNextId.name));
        reminders = desktop_.get();
    }
    engine_.provide<Notifications>(reminders);
    if (setup.window) {
        // SDL starts the desktop's opener with an argument vector: no shell sees the address.
        Links::setOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
        Clipboard::setWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    }
}

DesktopServices::~DesktopServices() {
    if (window_) {
        Links::setOpener({});
        Clipboard::setWriter({});
    }
    engine_.provide<Notifications>(nullptr);
    engine_.provide<WallClock>(nullptr);
}

}  // namespace sl
