// The editor's look: its buttons draw exactly as Fusion draws them, though
// buttons of one size and state share one drawing of their bevel.
#include "Look.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

} // namespace

TEST(Look, ButtonsDrawAsFusionDrawsThemWhateverTheirSizeAndState)
{
    ApplyTeselaLook(*qApp);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case {
        const char* name;
        QSize size;
        std::function<void(QPushButton&)> state;
    };
    const Case cases[] = {
        {"plain", {57, 25}, [](QPushButton&) {}},
        {"disabled", {57, 25}, [](QPushButton& b) { b.setEnabled(false); }},
        {"pressed", {57, 25}, [](QPushButton& b) { b.setDown(true); }},
        {"default", {57, 25}, [](QPushButton& b) { b.setDefault(true); }},
        {"flat", {57, 25}, [](QPushButton& b) { b.setFlat(true); }},
        {"square", {33, 33}, [](QPushButton&) {}},
        {"wide", {153, 25}, [](QPushButton&) {}},
    };
    QWidget window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twice each, so that the second of ours comes from what the first left.
        for (int twice = 0; twice < 2; ++twice) {
            QPushButton ours(QStringLiteral("&Limpiar"), &window), theirs(QStringLiteral("&Limpiar"), &window);
            theirs.setStyle(fusion.get());
            for (QPushButton* b : {&ours, &theirs}) {
                b->resize(c.size);
                c.state(*b);
            }
            EXPECT_EQ(Rendered(ours), Rendered(theirs));
        }
    }
}
