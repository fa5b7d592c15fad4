// Opacity in the window: Ctrl+Shift+A asks each paint's opacity as a whole
// percentage, the button boxes show a paint that is not opaque over the
// checker and say how far, X swaps paints with their opacities, and the
// strokes lay what the boxes hold.
#include "OpacityDialog.h"
#include "ShownWindowFixture.h"
#include "Transparency.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class Opacity : public ShownWindowFixture {
protected:
    void SetUp() override
    {
        ShownWindowFixture::SetUp();
        form->Color_MouseDown(12, 1);
        form->Color_MouseDown(9, 2);
        leftName = form->LeftColor->accessibleName();
        rightName = form->RightColor->accessibleName();
    }
    // Ctrl+Shift+A from the grid; the dialog shown takes the keys typed
    // into whatever it focuses, as a person types them.
    void AskAndType(const std::vector<QString>& typed)
    {
        form->SetOpacityPrompt([&](OpacityDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                // Active as its own window, not as the main window's dependant.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
                EXPECT_EQ(QApplication::focusWidget(), dialog.Left);
                EXPECT_EQ(dialog.Left->selectedText(), dialog.Left->text());
                shownLeft = dialog.Left->text();
                for (const QString& keys : typed) {
                    QWidget* focused = QApplication::focusWidget();
                    if (!dialog.isVisible() || !focused) {
                        ADD_FAILURE() << "typed into no dialog: " << keys.toStdString();
                        break;
                    }
                    if (keys == QLatin1String("<Enter>"))
                        QTest::keyClick(focused, Qt::Key_Return);
                    else if (keys == QLatin1String("<Escape>"))
                        QTest::keyClick(focused, Qt::Key_Escape);
                    else if (keys == QLatin1String("<Backspace>"))
                        QTest::keyClick(focused, Qt::Key_Backspace);
                    else if (keys == QLatin1String("<Tab>"))
                        QTest::keyClick(focused, Qt::Key_Tab);
                    else
                        QTest::keyClicks(focused, keys);
                    if (dialog.isVisible() && dialog.Problem->isVisible())
                        problems << dialog.Problem->text();
                }
                if (dialog.isVisible())
                    dialog.reject();
            });
            return dialog.exec() == QDialog::Accepted;
        });
        shownLeft.clear();
        Press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_FALSE(shownLeft.isNull()) << "no dialog";
    }
    // A key on the grid. Offscreen, no window manager gives the window back
    // its activation when a dialog closes.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form->grid, key, modifiers);
    }
    // A box shows its paint over the checker, square by square.
    static bool ShowsOverChecker(const PictureBox* box, Paint paint)
    {
        const QImage& pixels = box->Drawing().Pixels();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.pixel(x, y) != Over(paint.Straight(), CheckerAt(x, y, Surface::CheckerSide)))
                    return false;
        return true;
    }

    QString leftName, rightName, shownLeft;
    QStringList problems;
};

} // namespace

TEST_F(Opacity, APercentageAndEnterSetTheLeftPaintAndTheBoxShowsAndSaysIt)
{
    AskAndType({"50", "<Enter>"});
    const Paint half = Paint::Of(QBColor(12), 128);
    EXPECT_EQ(shownLeft, QStringLiteral("100"));
    EXPECT_EQ(form->LeftColor->BackColor(), half);
    EXPECT_EQ(form->RightColor->BackColor(), QBColor(9));
    EXPECT_TRUE(ShowsOverChecker(form->LeftColor, half));
    EXPECT_EQ(form->LeftColor->accessibleName(), leftName + QStringLiteral(" al 50 %"));
    EXPECT_EQ(form->RightColor->accessibleName(), rightName);
    EXPECT_TRUE(problems.isEmpty());

    // Asked again, it shows what it set; the right one is reached by Tab.
    AskAndType({"<Tab>", "25", "<Enter>"});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'|').toStdString();
    EXPECT_EQ(shownLeft, QStringLiteral("50"));
    EXPECT_EQ(form->LeftColor->BackColor(), half);
    EXPECT_EQ(form->RightColor->BackColor(), Paint::Of(QBColor(9), 64));
    EXPECT_EQ(form->RightColor->accessibleName(), rightName + QStringLiteral(" al 25 %"));

    // A stroke lays it, colour and opacity both; X swaps the two paints.
    DragCells(1, 2, 2, 4, 2);
    EXPECT_EQ(Image().Pixel(2, 2), half.Straight());
    EXPECT_EQ(Image().Pixel(4, 2), half.Straight());
    Press(Qt::Key_X);
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Of(QBColor(9), 64));
    EXPECT_EQ(form->RightColor->BackColor(), half);
    EXPECT_EQ(form->RightColor->accessibleName(), rightName + QStringLiteral(" al 50 %"));

    // 100 % is opaque again, and named as the design names it.
    AskAndType({"100", "<Tab>", "100", "<Enter>"});
    EXPECT_EQ(form->LeftColor->BackColor(), QBColor(9));
    EXPECT_EQ(form->RightColor->BackColor(), QBColor(12));
    EXPECT_EQ(form->LeftColor->accessibleName(), leftName);
}

TEST_F(Opacity, EscapeAndEveryFieldThatIsNoPercentageChangeNothing)
{
    AskAndType({"7", "<Escape>"});
    EXPECT_EQ(form->LeftColor->BackColor(), QBColor(12));
    for (const char* wrong : {"101", "-1", "50.5", "mitad", "", "+5", "1e2"}) {
        SCOPED_TRACE(wrong);
        problems.clear();
        const QString typed = QString::fromUtf8(wrong);
        AskAndType({typed.isEmpty() ? QStringLiteral("<Backspace>") : typed, "<Enter>", "<Escape>"});
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems.front(), QStringLiteral("«%1» no es una opacidad: escriba un número entero de 0 a 100.").arg(typed));
        EXPECT_EQ(form->LeftColor->BackColor(), QBColor(12));
        EXPECT_EQ(form->RightColor->BackColor(), QBColor(9));
    }
    // The bounds themselves are opacities, a sign after them too.
    AskAndType({"0", "<Tab>", "100 %", "<Enter>"});
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Transparent());
    EXPECT_EQ(form->RightColor->BackColor(), QBColor(9));
    EXPECT_EQ(form->LeftColor->accessibleName(), leftName + QStringLiteral(": Transparente"));
}

TEST_F(Opacity, APercentageLeftAsShownKeepsThePaintsOwnOpacity)
{
    // The eyedropper's 127 shows as 50 %; accepting leaves it 127, not 128.
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 200, 127));
    Image().SetPicture(picture);
    form->RefreshGrid();
    const int b = form->grid->BorderWidth();
    QCursor::setPos(form->grid->mapToGlobal(QPoint(b + 5, b + 5)));
    Press(Qt::Key_I);
    ASSERT_EQ(form->LeftColor->BackColor(), Paint::Of(RGB(0, 0, 200), 127));
    AskAndType({"<Enter>"});
    EXPECT_EQ(shownLeft, QStringLiteral("50"));
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Of(RGB(0, 0, 200), 127));
    // A system colour at an opacity is that colour resolved.
    form->RightColor->SetBackColor(TitleBarTextColour);
    AskAndType({"<Tab>", "50", "<Enter>"});
    EXPECT_EQ(form->RightColor->BackColor(), Paint::Of(ResolveColour(TitleBarTextColour), 128));
}
