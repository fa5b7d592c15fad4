// Runs GoogleTest for the model layer inside a QGuiApplication (fonts and the
// palette that resolves system colours need one). No widget is linked here.
#include "TestEnvironment.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const TestEnvironment environment;
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
