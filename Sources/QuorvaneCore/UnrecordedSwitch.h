#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace quorvane {

// A switch whose items have moved but whose record could not be saved (the document vanished
// into an unreadable one, or one of a newer format, while the items moved; a write failed). The
// journal stays, so the next switch or start records what moved; until then the journal is the
// only record. Carries the two desktops, so that the user can be told where the items are, and
// the store's own error, for the log.
class UnrecordedSwitch : public std::runtime_error {
public:
    UnrecordedSwitch(const QString &from, const QString &to, std::exception_ptr cause)
        : std::runtime_error(describe(from, to, cause))
        , m_from(from)
        , m_to(to)
        , m_cause(std::move(cause))
    {
    }

    // The desktop whose items went into its folder, and the one whose items are on the Desktop.
    const QString &from() const { return m_from; }
    const QString &to() const { return m_to; }
    const std::exception_ptr &cause() const { return m_cause; }

private:
    static std::string describe(const QString &from, const QString &to, const std::exception_ptr &cause)
    {
        std::string reason = "an unknown error";
        try {
            if (cause)
                std::rethrow_exception(cause);
        } catch (const std::exception &error) {
            reason = error.what();
        } catch (...) {
        }
        return "the switch " + from.toStdString() + " → " + to.toStdString()
            + " moved its items but is not recorded (the journal keeps it): " + reason;
    }

    QString m_from;
    QString m_to;
    std::exception_ptr m_cause;
};

} // namespace quorvane
