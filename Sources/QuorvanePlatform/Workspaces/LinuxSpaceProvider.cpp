/*
 * Reads and sets EWMH workspace state over the X11 connection. Small helpers each fetch one window
 * property with a blocking xcb request: value32 reads the first 32-bit item of a given type,
 * cardinal and windowProperty narrow that to a number or a window id, and hasState searches
 * _NET_WM_STATE for one atom. LinuxSpaceProvider builds on them to describe the root window's
 * desktops as workspace maps, to tell whether the active window is full screen on the current
 * desktop, and to move a window to the current desktop. Every answer is read from the X server at
 * the time of the call; nothing is kept between calls.
 */
#include "Windows/X11Connection.h"
#include "Workspaces/SpaceProvider.h"

#include <QVariantMap>

#include <cstdlib>
#include <cstring>

namespace quorvane {

namespace {

// The first 32-bit value of a window's property of that type; none when the property is missing
// or short.
std::optional<std::uint32_t> value32(xcb_window_t window, const char *name, xcb_atom_t type)
{
    xcb_connection_t *c = x11::connection();
    const xcb_atom_t property = x11::atom(name);
    if (!c || !window || !property)
        return std::nullopt;
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1);
    // A null reply, after an X error or a lost connection, answers none. Every reply that did
    // arrive is released with std::free before returning.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<std::uint32_t> value;
    // When the property exists with a different type, the server still replies, but it reports the
    // actual type and sends no value. Checking both the type and the format keeps such a reply
    // out.
    if (reply->format == 32 && reply->type == type && xcb_get_property_value_length(reply) >= 4) {
        std::uint32_t raw = 0;
        std::memcpy(&raw, xcb_get_property_value(reply), sizeof raw);
        value = raw;
    }
    std::free(reply);
    return value;
}

// One CARDINAL of a window's property.
std::optional<std::uint32_t> cardinal(xcb_window_t window, const char *name)
{
    return value32(window, name, XCB_ATOM_CARDINAL);
}

// The window a WINDOW property names; none when it is missing or names none.
std::optional<xcb_window_t> windowProperty(xcb_window_t window, const char *name)
{
    const auto named = value32(window, name, XCB_ATOM_WINDOW);
    // A window id of zero means the property names no window, so it becomes none, just like a
    // missing property.
    return named && *named ? std::optional<xcb_window_t>(*named) : std::nullopt;
}

// True when the window's _NET_WM_STATE holds the state atom.
bool hasState(xcb_window_t window, const char *state)
{
    xcb_connection_t *c = x11::connection();
    const xcb_atom_t property = x11::atom("_NET_WM_STATE");
    const xcb_atom_t wanted = x11::atom(state);
    if (!c || !window || !property || !wanted)
        return false;
    // The length is counted in 4-byte units, so only the first 64 atoms of a longer state list are
    // searched.
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 64);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    bool found = false;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        // The value length is in bytes here, so dividing by 4 gives the atom count; for example,
        // 12 bytes hold 3 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    std::free(reply);
    return found;
}

// Every EWMH desktop is an ordinary workspace, whatever its windows do: a full-screen window
// covers the screen but leaves the workspace the one the user bound or follows.
constexpr int userSpaceType = 0;

QVariantMap space(std::int64_t index)
{
    return {{QStringLiteral("uuid"), LinuxSpaceProvider::identity(index)}, {QStringLiteral("type"), userSpaceType}};
}

} // namespace

QString LinuxSpaceProvider::identity(std::int64_t index)
{
    return QStringLiteral("ewmh-desktop-%1").arg(index);
}

bool LinuxSpaceProvider::available() const
{
    const xcb_window_t root = x11::rootWindow();
    return cardinal(root, "_NET_NUMBER_OF_DESKTOPS") && cardinal(root, "_NET_CURRENT_DESKTOP");
}

std::optional<std::int64_t> LinuxSpaceProvider::currentDesktop() const
{
    if (const auto current = cardinal(x11::rootWindow(), "_NET_CURRENT_DESKTOP"))
        return std::int64_t(*current);
    return std::nullopt;
}

std::optional<QVariantList> LinuxSpaceProvider::managedDisplaySpaces() const
{
    const xcb_window_t root = x11::rootWindow();
    const auto count = cardinal(root, "_NET_NUMBER_OF_DESKTOPS");
    const auto current = cardinal(root, "_NET_CURRENT_DESKTOP");
    if (!count || !current)
        return std::nullopt;
    QVariantList spaces;
    // The 1024 cap bounds the list if a window manager reports a huge count. A count of 4 yields
    // spaces for desktops 0 through 3.
    for (std::uint32_t i = 0; i < *count && i < 1024; ++i)
        spaces.append(space(i));
    QVariantMap display{{QStringLiteral("Display Identifier"), QStringLiteral("Main")},
                        {QStringLiteral("Spaces"), spaces}};
    // A current index at or past the count, such as current 5 of 4, leaves "Current Space" out
    // rather than naming a desktop the list lacks.
    if (*current < *count)
        display.insert(QStringLiteral("Current Space"), space(*current));
    return QVariantList{display};
}

bool LinuxSpaceProvider::fullScreenWindowShown() const
{
    const xcb_window_t root = x11::rootWindow();
    const auto current = cardinal(root, "_NET_CURRENT_DESKTOP");
    const auto active = windowProperty(root, "_NET_ACTIVE_WINDOW");
    // Only the active window is examined. A full-screen window that is also hidden does not count
    // as shown.
    if (!current || !active || !hasState(*active, "_NET_WM_STATE_FULLSCREEN")
        || hasState(*active, "_NET_WM_STATE_HIDDEN"))
        return false;
    const auto desktop = cardinal(*active, "_NET_WM_DESKTOP");
    // A window without _NET_WM_DESKTOP counts as being on the current desktop, and so does one
    // placed on all desktops.
    return !desktop || *desktop == *current || *desktop == SpaceProvider::allDesktops;
}

std::optional<SpaceProvider::WindowId> LinuxSpaceProvider::activeWindow() const
{
    if (const auto active = windowProperty(x11::rootWindow(), "_NET_ACTIVE_WINDOW"))
        return WindowId(*active);
    return std::nullopt;
}

std::optional<std::int64_t> LinuxSpaceProvider::windowDesktop(WindowId window) const
{
    if (const auto desktop = cardinal(xcb_window_t(window), "_NET_WM_DESKTOP"))
        return std::int64_t(*desktop);
    return std::nullopt;
}

void LinuxSpaceProvider::moveToCurrentDesktop(WindowId window)
{
    xcb_connection_t *c = x11::connection();
    const xcb_window_t root = x11::rootWindow();
    const auto current = cardinal(root, "_NET_CURRENT_DESKTOP");
    const xcb_atom_t property = x11::atom("_NET_WM_DESKTOP");
    if (!c || !window || !current || !property)
        return;
    // An unmapped window carries the property itself; a mapped one asks the window manager.
    const std::uint32_t desktop = *current;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), property, XCB_ATOM_CARDINAL, 32, 1, &desktop);
    // This follows the EWMH _NET_WM_DESKTOP request: data32[0] holds the target desktop and
    // data32[1] the source indication. Sending it to the root with the substructure masks is what
    // lets the window manager receive it.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window);
    event.type = property;
    event.data.data32[0] = desktop;
    event.data.data32[1] = 1; // a normal application
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // Nothing here waits for a reply that would push the requests out, so the flush sends both of
    // them now.
    xcb_flush(c);
}

} // namespace quorvane
