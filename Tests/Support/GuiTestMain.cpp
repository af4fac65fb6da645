#include "GuiProcessEnvironment.h"
#include "Work/HostWork.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    quorvane::test::isolateGuiProcessEnvironment();
    QApplication app(argc, argv);
    // What is asked of the desktop's tools has landed by the time a test looks; the tests of
    // the work away from the event loop turn it on themselves.
    quorvane::HostWork::setInline(true);
    // The English forms of counted texts, as the application reads them ("1 item", "3 items"),
    // where the program holds them (the application layer's tests).
    QTranslator english;
    if (english.load(QStringLiteral(":/translations/quorvane_en.qm")))
        QCoreApplication::installTranslator(&english);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
