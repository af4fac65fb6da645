// What the switch's own coordinator does for the rest of the controller.
#include "Controller/AppController.h"

namespace quorvane {

// Forwards to the switch coordinator m_switching, as every method in this file does; none of them
// reads or changes controller state itself.
void AppController::sweepInOverruleOrder(const Config &config)
{
    m_switching.sweepInOverruleOrder(config);
}

void AppController::applyAppearance(const QString &name, const Config &config)
{
    m_switching.applyAppearance(name, config);
}

void AppController::noteStayedBehind(const QStringList &names)
{
    m_switching.noteStayedBehind(names);
}

void AppController::present(const std::exception &error)
{
    m_switching.present(error);
}

// This overload moves the caught exception pointer on to the coordinator instead of taking a
// std::exception reference.
void AppController::present(std::exception_ptr error)
{
    m_switching.present(std::move(error));
}

void AppController::stampActiveVisited()
{
    m_switching.stampActiveVisited();
}

void AppController::previewSwitchTransition()
{
    m_switching.previewTransition();
}

} // namespace quorvane
