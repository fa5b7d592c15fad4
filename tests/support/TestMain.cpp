// Runs GoogleTest inside a QApplication with the look the editor uses.
#include "TestEnvironment.h"

#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const TestEnvironment environment;
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    return RUN_ALL_TESTS();
}
